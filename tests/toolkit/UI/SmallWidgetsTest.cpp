/*
 * Checks small UI components one by one: sprite animation, slider colours and masks, sprite
 * swapping, image and text syncing, toggle effects and click sounds. The widget tests share a
 * fixture that builds a runtime, a canvas and a driver. A test adds components to boxes on that
 * canvas, steps the driver in fixed frames and then reads back what the component wrote. Fields
 * are often assigned after AddComponent, so several tests switch the component off and on to run
 * its enable step again with the fields in place. The sound test stands apart, because it needs
 * its own audio backend and preference store around the runtime.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Audio/RecordingAudio.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Texture.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiDriver.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiText.h"
#include "GUIManager/SoundManager.h"
#include "support/UiTestScene.h"
#include "toolkit/Internal/KelvoTools.h"
#include "toolkit/Tweening/TweenScale.h"
#include "toolkit/UI/ColorSlider.h"
#include "toolkit/UI/PelkoImageAnimation.h"
#include "toolkit/UI/PelkoSliderByRectMask.h"
#include "toolkit/UI/SelectableSound.h"
#include "toolkit/UI/SelectableSpriteSwap.h"
#include "toolkit/UI/SyncImageWhenEnable.h"
#include "toolkit/UI/SyncTextSize.h"
#include "toolkit/UI/ToggleFollow.h"
#include "toolkit/UI/ToggleTween.h"

namespace {

using engine::UiRect;

// Member order matters: the runtime is built first, since the canvas and the driver are made after
// it and the driver holds on to it, and it is destroyed last.
class SmallWidgetsTest : public ::testing::Test {
 protected:
  // Cuts the 16 by 4 texture into four 4 by 4 sprites side by side, at x = 0, 4, 8 and 12. The
  // sprites get a bare pointer, so the fixture's shared pointer has to keep the texture alive as
  // long as they are in use.
  SmallWidgetsTest() {
    for (int i = 0; i < 4; ++i) {
      sprites[i].name = "frame" + std::to_string(i);
      sprites[i].texture = texture.get();
      sprites[i].rect = {i * 4, 0, 4, 4};
    }
  }
  // The time scale is static and outlives the fixture. Without this reset, a test that stops game
  // time would leave the next one frozen.
  void TearDown() override { engine::Time::SetTimeScale(1); }
  engine::UiImage& Image(const std::string& name) { return uitest::Box(canvas.gameObject(), name, 0, 0, 50, 50); }

  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  // Frames of 1/16 s: sums of them are exact.
  engine::UiDriver ui{runtime, 1.0 / 16};
  // Four bytes for each of the 16 x 4 pixels, 256 in all, each 255.
  std::shared_ptr<engine::Texture> texture =
      std::make_shared<engine::Texture>("frames", 16, 4, std::vector<uint8_t>(16 * 4 * 4, 255));
  engine::Sprite sprites[4];
};

TEST_F(SmallWidgetsTest, ImageAnimationFrameTiming) {
  engine::UiImage& image = Image("Anim");
  auto* anim = image.gameObject().AddComponent<PelkoImageAnimation>();
  anim->sprites = {&sprites[0], &sprites[1], &sprites[2], &sprites[3]};
  // Frames each sprite shows for, starting with the first frame.
  auto shown = [&](int frames) {
    // Reads the image after each step, so the first entry is the state after one frame. The index
    // comes from the distance to sprites[0], which only means something while the image shows an
    // element of that array.
    std::vector<int> order;
    for (int i = 0; i < frames; ++i) {
      ui.Step();
      order.push_back(static_cast<int>(image.sprite() - &sprites[0]));
    }
    return order;
  };
  // No frame times: a cycle a second, 0.25 s (4 frames) a sprite.
  EXPECT_EQ(shown(17), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0}));

  // frameTime[k] is the time before sprite k shows: 0, 1 and 2 stay
  // 0.125 s (2 frames), 3 stays 0.5 s (8 frames).
  auto* timed = Image("Timed").gameObject().AddComponent<PelkoImageAnimation>();
  // Two times serve four sprites. In the order expected below, sprites 2 and 3 also arrive after
  // 0.125 s, so the last entry stands for the sprites beyond the list. One round takes 2 + 2 + 2 +
  // 8 = 14 frames, and the fifteenth shows sprite 0 again.
  timed->frameTime = {0.5f, 0.125f};
  timed->sprites = anim->sprites;
  anim->SetEnabled(false);
  image.SetSprite(nullptr);
  // The test never assigns img: the component has to have found the image on its own object by
  // now.
  engine::UiImage& timedImage = *timed->img.get();
  std::vector<int> order;
  for (int i = 0; i < 15; ++i) {
    ui.Step();
    order.push_back(static_cast<int>(timedImage.sprite() - &sprites[0]));
  }
  EXPECT_EQ(order, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 0}));

  // Game time stops it, real time does not; a disable keeps its place.
  engine::Time::SetTimeScale(0);
  // Eight frames would be 0.5 s, far more than the 0.125 s before sprite 1, yet sprite 0 stays
  // because scaled time does not advance.
  ui.Step(8);
  EXPECT_EQ(timedImage.sprite(), &sprites[0]);
  timed->ignoreTimeScale = true;
  timed->SetEnabled(false);
  timed->SetEnabled(true);
  // Three real frames are 0.1875 s. Sprite 0 had already shown for one, so sprite 1 is due and
  // sprite 2 is not yet.
  ui.Step(3);
  EXPECT_EQ(timedImage.sprite(), &sprites[1]) << "went on where it stood";
}

TEST_F(SmallWidgetsTest, ColorSliderBySliderValue) {
  engine::UiImage& fill = Image("Fill");
  engine::UiImage& frame = Image("Slider");
  auto* slider = frame.gameObject().AddComponent<engine::Slider>();
  slider->SetRange(0, 100);
  auto* colour = frame.gameObject().AddComponent<ColorSlider>();
  colour->sliderFill = &fill;
  // The fill was assigned after the component had been added, so it is enabled again to colour the
  // fill without any change of the slider.
  colour->SetEnabled(false);
  colour->SetEnabled(true);
  EXPECT_EQ(fill.color(), colour->colorLoading) << "applied on enable";
  EXPECT_EQ(colour->colorFull, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
  // Without blending the colour switches to full once the value reaches 1. With blending the value
  // itself is the blend factor, capped at 1. A value of 60 tells the two readings apart: as a
  // fraction of 0 to 100 it would be 0.6, which is still loading.
  struct Case {
    float value;
    bool lerp;
    engine::Color expected;
  } cases[] = {
      {0.5f, false, colour->colorLoading},
      {1, false, colour->colorFull},
      {60, false, colour->colorFull},  // the slider's own value, not its fraction of the range
      {0.5f, true, engine::Color::Lerp(colour->colorLoading, colour->colorFull, 0.5f)},
      {60, true, colour->colorFull},
  };
  for (const auto& c : cases) {
    // Set before the value, because the colour is worked out when the slider reports a change.
    // Neighbouring cases use different values (0.5, 1, 60, 0.5, 60), so each one does change the
    // slider.
    colour->lerpColor = c.lerp;
    slider->SetValue(c.value);
    for (int ch = 0; ch < 4; ++ch)
      EXPECT_NEAR((&fill.color().r)[ch], (&c.expected.r)[ch], 1e-6f) << c.value << (c.lerp ? " blended" : "");
  }
  // The last case left the fill at the full colour. If the component still listened, the value 0
  // would bring the loading colour back.
  colour->SetEnabled(false);
  slider->SetValue(0);
  EXPECT_NEAR(fill.color().g, colour->colorFull.g, 1e-6f) << "not listening while disabled";
}

TEST_F(SmallWidgetsTest, RectMaskSliderCutsThePaddingFromTheStartSide) {
  engine::UiImage& bar = Image("Bar");
  bar.rectTransform().SetSizeDelta({200, 40});
  auto* mask = bar.gameObject().AddComponent<engine::UiClip>();
  auto* slider = bar.gameObject().AddComponent<PelkoSliderByRectMask>();
  slider->rectMask = mask;
  // Out of range on purpose: the value is held at 1.
  slider->SetValue(1.5f);
  EXPECT_EQ(slider->value(), 1);
  EXPECT_EQ(mask->padding(), glm::vec4(0.f)) << "full: no padding";
  slider->SetValue(0);
  EXPECT_EQ(mask->padding(), glm::vec4(0, 0, 200, 0)) << "empty: the whole rect cut away";
  // The padding is ordered left, bottom, right, top. At 0.75 a quarter is cut from the side the
  // bar fills towards: 200 x 0.25 = 50 across or 40 x 0.25 = 10 up and down.
  struct Case {
    engine::SliderDirection direction;
    glm::vec4 padding;
  } cases[] = {
      {engine::SliderDirection::LeftToRight, {0, 0, 50, 0}},
      {engine::SliderDirection::RightToLeft, {50, 0, 0, 0}},
      {engine::SliderDirection::BottomToTop, {0, 0, 0, 10}},
      {engine::SliderDirection::TopToBottom, {0, 10, 0, 0}},
  };
  for (const auto& c : cases) {
    // Changing the direction is followed by SetValue to get the padding written. From the second
    // case on the value is already 0.75, so SetValue must write it even when the value stays the
    // same.
    slider->direction = c.direction;
    slider->SetValue(0.75f);
    EXPECT_EQ(mask->padding(), c.padding) << static_cast<int>(c.direction);
  }
  // The direction is still top to bottom, which depends on the height alone, so a width of 400
  // leaves the padding at 40 x 0.25 = 10.
  bar.rectTransform().SetSizeDelta({400, 40});
  EXPECT_EQ(mask->padding(), glm::vec4(0, 10, 0, 0)) << "written again for the new size";
}

TEST_F(SmallWidgetsTest, SpriteSwapFollowsTheEffectiveInteractableState) {
  engine::UiImage& image = Image("Button");
  image.SetSprite(&sprites[0]);
  image.gameObject().AddComponent<engine::Button>();
  auto* swap = image.gameObject().AddComponent<SelectableSpriteSwap>();
  swap->Target = &image;
  swap->DisableSprite = &sprites[1];
  swap->SetEnabled(false);
  swap->SetEnabled(true);  // learns the normal sprite now
  EXPECT_EQ(swap->NormalSprite, &sprites[0]);
  // The group sits on the canvas, above the button, and the button's own flag is never touched.
  // The swap therefore has to look at the combined state, which it does by the next step.
  auto* group = canvas.gameObject().AddComponent<engine::UiGroup>();
  group->SetInteractable(false);
  ui.Step();
  EXPECT_EQ(image.sprite(), &sprites[1]) << "a blocking group counts";
  group->SetInteractable(true);
  ui.Step();
  EXPECT_EQ(image.sprite(), &sprites[0]);

  // Both empty: only the state it was first enabled in is learned.
  engine::UiImage& other = Image("Other");
  other.SetSprite(&sprites[2]);
  auto* otherButton = other.gameObject().AddComponent<engine::Button>();
  // Locked before the component learns anything, so the current sprite is taken as the disabled
  // one and the normal one stays empty.
  otherButton->SetInteractable(false);
  auto* learner = other.gameObject().AddComponent<SelectableSpriteSwap>();
  learner->Target = &other;
  learner->SetEnabled(false);
  learner->SetEnabled(true);
  EXPECT_EQ(learner->DisableSprite, &sprites[2]);
  EXPECT_EQ(learner->NormalSprite, nullptr);
  otherButton->SetInteractable(true);
  ui.Step();
  EXPECT_EQ(other.sprite(), &sprites[2]) << "no normal sprite: no change";
}

TEST_F(SmallWidgetsTest, SyncImageCopiesSpriteMultiplierAndSizeWhenEnabled) {
  engine::UiImage& source = Image("Source");
  source.SetSprite(&sprites[3]);
  source.SetPixelsPerUnitMultiplier(2);
  source.rectTransform().SetSizeDelta({70, 30});
  engine::UiImage& copy = Image("Copy");
  // Inactive while the component is added, so its enable step waits until target and syncRectSize
  // are set. Activating the object below then copies at once, with no step in between.
  copy.gameObject().SetActive(false);
  auto* sync = copy.gameObject().AddComponent<SyncImageWhenEnable>();
  sync->target = &source;
  sync->syncRectSize = true;
  copy.gameObject().SetActive(true);
  EXPECT_EQ(copy.sprite(), &sprites[3]);
  EXPECT_EQ(copy.pixelsPerUnitMultiplier(), 2);
  EXPECT_EQ(copy.rectTransform().sizeDelta(), glm::vec2(70, 30));
  source.SetSprite(&sprites[1]);
  ui.Step();
  EXPECT_EQ(copy.sprite(), &sprites[3]) << "only when enabled";
}

TEST_F(SmallWidgetsTest, SharedTextSizeIsTheSmallestBestFitInCanvasUnits) {
  engine::Fonts::Install(nullptr);  // every glyph half its size wide
  canvas.SetScaleFactor(2);
  // One line, limited by its height: labels 24 and 18.5 units high fit 40
  // and 31 pixels at most (a scale of 2).
  auto label = [&](const std::string& name, float height, int minSize) {
    // At 40 pixels "abcd" is 4 x 20 = 80 pixels wide, far less than the 1000 the label offers, so
    // the width never decides the size.
    auto* text =
        uitest::Node(canvas.gameObject(), name, 0, 0, 500, height).gameObject().AddComponent<engine::UiText>();
    text->SetText("abcd");
    text->SetWrap(false);
    text->SetBestFit(true);
    text->SetMinSize(minSize);
    text->SetMaxSize(100);
    return text;
  };
  engine::UiText* wide = label("Wide", 24, 1);
  engine::UiText* narrow = label("Narrow", 18.5f, 1);
  // Its minimum of 20 lies above the shared size of 16 worked out below, so it shows which of the
  // two wins.
  engine::UiText* stubborn = label("Stubborn", 40, 20);
  ASSERT_EQ(wide->fontSizeUsedForBestFit(), 40);
  ASSERT_EQ(narrow->fontSizeUsedForBestFit(), 31);
  auto* sync = canvas.gameObject().AddComponent<SyncTextSize>();
  sync->texts = {wide, narrow, stubborn};
  ui.Step();
  EXPECT_EQ(wide->maxSize(), 100) << "0.1 s of real time first";
  // One frame is 0.0625 s, short of the 0.1 s wait; three are 0.1875 s, past it.
  ui.Step(2);
  EXPECT_EQ(sync->curMinSize, 16) << "ceil(31 / 2)";
  EXPECT_EQ(wide->maxSize(), 16);
  EXPECT_EQ(narrow->maxSize(), 16);
  EXPECT_EQ(stubborn->maxSize(), 20) << "never below its own minimum";

  // Shorter texts do not grow the labels back.
  narrow->SetText("a");
  // The new size is read without a step, so the call itself has to write it.
  sync->RecalculateSize();
  EXPECT_EQ(narrow->maxSize(), 16);
  // A canvas scale of 0 gives nothing to divide by: the size stays.
  canvas.SetScaleFactor(0);
  EXPECT_EQ(sync->GetMinSize(), 16);
}

TEST_F(SmallWidgetsTest, ToggleFollowMovesTheMarkerUnlessSwitchedOffWithinItsDelay) {
  engine::UiImage& marker = Image("Marker");
  engine::UiImage& box = uitest::Box(canvas.gameObject(), "Tab", 300, 200, 100, 60);
  auto* toggle = box.gameObject().AddComponent<engine::Toggle>();
  auto* follow = box.gameObject().AddComponent<ToggleFollow>();
  follow->follower = &marker.gameObject();
  // The tab's corner at (300, 200) plus this offset gives the target (350, 230); after the move to
  // x = 600 it is 650.
  follow->anchorOffset = {50, 30};  // the tab's centre from its lower left pivot
  ui.Step();
  engine::Time::SetTimeScale(0);  // a real-time glide
  const glm::vec3 start = marker.transform().position();
  toggle->SetIsOn(true);
  ui.Step();
  const float x = marker.transform().position().x;
  EXPECT_TRUE(x > start.x && x < 350) << "glides from where it is in the world, no jump: " << x;
  ui.Step(3);
  EXPECT_NEAR(marker.transform().position().x, 350, 1e-3f);
  EXPECT_NEAR(marker.transform().position().y, 230, 1e-3f);

  follow->delay = 0.5f;
  uitest::Place(box.rectTransform(), 600, 200, 100, 60);
  // The toggle is already on, so it must go off first for the second call to count as a change.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  ui.Step(2);
  toggle->SetIsOn(false);  // within the delay
  // A whole second, twice the delay. A move still pending from the earlier switch would have
  // happened by now.
  ui.Step(16);
  EXPECT_NEAR(marker.transform().position().x, 350, 1e-3f) << "did not move";
  toggle->SetIsOn(true);
  ui.Step(16);
  EXPECT_NEAR(marker.transform().position().x, 650, 1e-3f) << "moved after the delay";
}

TEST_F(SmallWidgetsTest, ToggleTweenPlaysForwardOnAndBackwardOffFromWhereItStands) {
  engine::UiImage& box = Image("Switch");
  auto* toggle = box.gameObject().AddComponent<engine::Toggle>();
  engine::UiImage& knob = Image("Knob");
  auto* grow = TweenScale::Begin(&knob.gameObject(), 1.f, glm::vec3(2.f));
  grow->from = glm::vec3(1.f);
  // Begin has set the tween up to run at once. Stopping it and putting its factor back to 0 leaves
  // the knob's tween waiting at scale 1 for the toggle.
  grow->SetEnabled(false);
  grow->SetTweenFactor(0);
  auto* tween = box.gameObject().AddComponent<ToggleTween>();
  tween->tweeners = {grow};
  toggle->SetIsOn(true);
  ui.Step(8);  // half a second of the one-second tween
  // Halfway from 1 to 2 is 1.5; the bounds leave some room around it.
  const float halfWay = knob.transform().localScale.x;
  EXPECT_GT(halfWay, 1.3f);
  EXPECT_LT(halfWay, 1.7f);
  toggle->SetIsOn(false);
  // Two frames back must land below the halfway scale. Jumping to the end first and playing back
  // from 2 would still be above it.
  ui.Step(2);
  EXPECT_LT(knob.transform().localScale.x, halfWay) << "back from where it stood";
  // A full tween length, more than the way back needs, so the scale comes to rest at exactly 1.
  ui.Step(16);
  EXPECT_FLOAT_EQ(knob.transform().localScale.x, 1);
}

TEST(SelectableSoundTest, PlaysOnClickWhileTheSoundSwitchIsOnInteractableOrNot) {
  engine::RecordingAudio audio;
  // The backend is a pointer to a local object. The inner block destroys the runtime first, and
  // only then is the backend cleared, before the recorder goes away.
  engine::Audio::SetBackend(&audio);
  KelvoTools::ReloadSoundVolume();
  {
    // Made before the runtime and so destroyed after it, which keeps the in-memory store current
    // for as long as the components live.
    engine::PreferenceStore::ScopedCurrent store{engine::PreferenceStore::Open(":memory:")};
    engine::Runtime runtime;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::UiDriver ui(runtime);
    engine::UiCanvas& canvas = uitest::MakeCanvas();
    engine::UiImage& face = uitest::Box(canvas.gameObject(), "Button", 0, 0, 200, 100);
    auto* button = face.gameObject().AddComponent<engine::Button>();
    auto* click = face.gameObject().AddComponent<SelectableSound>();
    click->sound = std::make_shared<engine::AudioClip>("click", "click.wav", 0.05, false);
    // Counts the effects in the whole log, which is never cleared, so the expected numbers add up
    // over the clicks: 0, 1, 2, 2.
    auto heard = [&] {
      int n = 0;
      for (const auto& e : audio.log) n += e.what == engine::RecordingAudio::What::Effect ? 1 : 0;
      return n;
    };
    ASSERT_TRUE(ui.Click("Canvas/Button"));
    EXPECT_EQ(heard(), 0) << "no sound manager: nothing";
    auto* manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    ui.Step(12);
    ASSERT_TRUE(ui.Click("Canvas/Button"));
    EXPECT_EQ(heard(), 1);
    button->SetInteractable(false);
    ui.Step(12);
    ui.Click("Canvas/Button");
    EXPECT_EQ(heard(), 2) << "a locked button clicks too";
    // The button is still locked, but the click before this one was heard in the same state, so
    // the silence now comes from this switch alone.
    manager->SoundEnable = false;
    ui.Step(12);
    ui.Click("Canvas/Button");
    EXPECT_EQ(heard(), 2) << "the player's sound setting is off";
  }
  engine::Audio::SetBackend(nullptr);
  KelvoTools::ReloadSoundVolume();
}

}  // namespace
