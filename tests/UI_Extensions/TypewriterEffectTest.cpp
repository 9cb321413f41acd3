/*
 * Pins down the frames on which the typewriter effect shows its characters and reports completion.
 * Make builds a label with a fresh effect and hooks its two events, the test starts the typing,
 * and the listeners stamp completions with a frame count that Step keeps. Tests compare
 * differences between those counts, since the count runs on when a second label is made within a
 * test.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/UiDriver.h"
#include "Engine/UI/UiText.h"
#include "UI_Extensions/TypewriterEffect.h"
#include "support/UiTestScene.h"

namespace {

// Frames of 1/60 s: a plain character's wait is 3 frames, a punctuation
// pause 30, the completion delay 15.
class TypewriterEffectTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Fonts::Install(nullptr); }
  void TearDown() override { engine::Time::SetTimeScale(1); }
  // A label with a typewriter (in place of the one before); settings
  // applied before it wakes.
  TypewriterEffect& Make(const std::string& text, const std::function<void(TypewriterEffect&)>& settings = {}) {
    if (label) engine::GameObject::Destroy(label->gameObject().parent());
    revealed.clear();
    completeFrames.clear();
    engine::GameObject* holder = engine::GameObject::Create("Holder", &canvas.gameObject());
    // Components under an inactive holder do not wake, so the text and settings are in place when
    // SetActive(true) wakes them.
    holder->SetActive(false);
    label = uitest::Node(*holder, "Label", 0, 0, 2000, 100).gameObject().AddComponent<engine::UiText>();
    label->SetText(text);
    typewriter = label->gameObject().AddComponent<TypewriterEffect>();
    if (settings) settings(*typewriter);
    holder->SetActive(true);
    // Early enough to miss nothing, as the caller starts the typing after Make returns.
    typewriter->CharacterRevealed.AddListener([this](char32_t c) {
      revealed.push_back(c);
      revealFrames.push_back(frame);
    });
    typewriter->CompleteTextRevealed.AddListener([this] { completeFrames.push_back(frame); });
    return *typewriter;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the step, so that a listener called during it records this frame.
      ++frame;
      ui.Step();
    }
  }
  // Steps until the label shows n characters; answers the frame.
  int FrameShowing(int n) {
    // The cap stops a stalled effect from hanging the test. A label already showing n characters
    // answers the current frame without a step.
    for (int i = 0; i < 1000 && label->maxVisibleCharacters() < n; ++i) Step();
    return frame;
  }

  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  engine::UiDriver ui{runtime};
  engine::UiText* label = nullptr;
  TypewriterEffect* typewriter = nullptr;
  std::u32string revealed;
  std::vector<int> revealFrames, completeFrames;
  int frame = 0;
};

TEST_F(TypewriterEffectTest, TenCharactersGiveNineEventsAndCompletionSevenTenthsAfterTheFirst) {
  Make("abcdefghij").StartTyping();
  EXPECT_EQ(label->maxVisibleCharacters(), 0);
  Step();
  EXPECT_EQ(label->maxVisibleCharacters(), 1) << "the first character one frame after the start";
  const int first = frame;
  EXPECT_EQ(FrameShowing(2), first + 3) << "then one every 0.05 s";
  // Nine waits of 3 frames lead to the tenth character; 15 more give the 42 below.
  EXPECT_EQ(FrameShowing(10), first + 27);
  Step(60);
  EXPECT_EQ(revealed, U"abcdefghi") << "no event for the last character";
  ASSERT_EQ(completeFrames.size(), 1u);
  EXPECT_EQ(completeFrames[0], first + 42) << "0.45 s of characters and 0.25 s to completion";
  EXPECT_TRUE(typewriter->readyForNewText());
}

TEST_F(TypewriterEffectTest, PunctuationPausesButNotAtTheLastCharacter) {
  Make("Hello, cat.").StartTyping();
  const int first = FrameShowing(1);
  // The comma is the sixth character, 5 x 3 = 15 frames after the first; the space after it waits
  // another 30.
  EXPECT_EQ(FrameShowing(7), first + 5 * 3 + 30) << "half a second after the comma";
  Step(120);
  EXPECT_EQ(revealed, U"Hello, cat");
  ASSERT_EQ(completeFrames.size(), 1u);
  // Eleven characters have ten waits: nine plain ones and the comma's pause, 57 frames, then 15 to
  // completion.
  EXPECT_EQ(completeFrames[0], first + 9 * 3 + 30 + 15) << "the full stop is last: no pause of its own";
}

TEST_F(TypewriterEffectTest, CountsCodePointsNotBytes) {
  Make("Mèo đẹp").StartTyping();
  Step(200);
  EXPECT_EQ(revealed, U"Mèo đẹ");
  // Seven code points, though the text takes 11 bytes in UTF-8.
  EXPECT_EQ(label->maxVisibleCharacters(), 7);
}

TEST_F(TypewriterEffectTest, StandsStillWhileTheGameIsPaused) {
  Make("abcdefghij").StartTyping();
  Step();
  engine::Time::SetTimeScale(0);
  // Two seconds of frames, against the 42 the whole text would need.
  Step(120);
  EXPECT_EQ(label->maxVisibleCharacters(), 1);
  EXPECT_TRUE(completeFrames.empty());
  engine::Time::SetTimeScale(1);
  Step(60);
  EXPECT_EQ(completeFrames.size(), 1u);
}

TEST_F(TypewriterEffectTest, SkipHurriesOrShowsAllAtOnce) {
  Make("abc, defghijklmnop").StartTyping();
  FrameShowing(2);
  typewriter->Skip(false);
  EXPECT_TRUE(typewriter->CurrentlySkipping);
  const int from = FrameShowing(3);
  // At normal speed the same two characters would take 3 + 30 frames.
  EXPECT_EQ(FrameShowing(5), from + 2) << "one a frame at 100 a second, no pause after the comma";
  // The text has 18 characters, so at 17 one is left.
  FrameShowing(17);
  Step();
  EXPECT_FALSE(typewriter->CurrentlySkipping) << "hurrying ends with one character left";

  Make("a long text to show", [](TypewriterEffect& t) { t.quickSkip = true; }).StartTyping();
  FrameShowing(3);
  typewriter->Skip(true);
  EXPECT_EQ(label->maxVisibleCharacters(), 19);
  EXPECT_EQ(completeFrames.size(), 1u) << "in the same call";
  EXPECT_TRUE(typewriter->readyForNewText());
}

TEST_F(TypewriterEffectTest, RestartsFromTheFirstCharacterAndHandlesEmptyTextAndNoSpeed) {
  Make("abcdefghij").StartTyping();
  FrameShowing(5);
  typewriter->StartTyping();
  EXPECT_EQ(label->maxVisibleCharacters(), 0);
  EXPECT_EQ(typewriter->currentVisibleCharacterIndex(), 0);
  Step();
  EXPECT_EQ(label->maxVisibleCharacters(), 1);
  Step(100);
  // Had the first reveal run on, a second completion would be counted here.
  EXPECT_EQ(completeFrames.size(), 1u) << "the abandoned reveal ends without an event";

  Make("").StartTyping();
  Step();
  const int shown = frame;
  // Even with nothing to show the count goes to 1, and completion follows after the usual 15
  // frames.
  EXPECT_EQ(label->maxVisibleCharacters(), 1);
  Step(20);
  ASSERT_EQ(completeFrames.size(), 1u);
  EXPECT_EQ(completeFrames[0], shown + 15);

  // No speed would wait for ever: the text shows at once.
  Make("abcdef", [](TypewriterEffect& t) { t.charactersPerSecond = 0; }).StartTyping();
  Step();
  EXPECT_EQ(label->maxVisibleCharacters(), 6);
  Step(20);
  EXPECT_EQ(completeFrames.size(), 1u);
}

}  // namespace
