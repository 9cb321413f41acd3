/*
 * Drives buttons, toggles, sliders, scrollbars, input fields and dropdowns as a player would and
 * checks values, events and visible state. Input reaches them in two ways: the driver finds an
 * object by its path and clicks or types, or a test queues raw events and lets Step deliver them.
 * Raw positions are worked out from the boxes' coordinates on the canvas, so moving a box means
 * changing the pointer numbers too. Listeners record into local counters and lists, which also
 * shows events that come twice or should not come at all.
 */
#include <gtest/gtest.h>

#include "Engine/Input/InputAction.h"
#include "Engine/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiDriver.h"
#include "Engine/UI/UiGroup.h"
#include "support/UiTestScene.h"
#include "Engine/UI/UiText.h"

namespace {

using engine::GameObject;
using engine::RawInput;
using engine::UiRect;
using uitest::Box;

class WidgetsTest : public ::testing::Test {
 protected:
  // Raw input is static and would carry over between tests, so it is cleared on both sides of each
  // one. The members below are already built when this runs.
  void SetUp() override {
    RawInput::Clear();
    engine::Fonts::Install(nullptr);
  }
  void TearDown() override { RawInput::Clear(); }
  // Members are built in the order declared: the canvas has to exist before root is taken from it,
  // and the runtime before the driver that is given it.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  GameObject& root = canvas.gameObject();
  engine::UiDriver ui{runtime};

  // The label is a child covering the whole button, so a press in the middle meets the label first
  // and has to find its way up to the Button on the parent.
  engine::Button& MakeButton(GameObject& parent, const std::string& name, float x, float y) {
    engine::UiImage& image = Box(parent, name, x, y, 200, 80);
    UiRect& label = uitest::Node(image.gameObject(), "Label", 0, 0, 200, 80);
    label.gameObject().AddComponent<engine::UiText>()->SetText(name);
    return *image.gameObject().AddComponent<engine::Button>();
  }
  engine::Slider& MakeSlider(float x, float y, float width) {
    engine::UiImage& back = Box(root, "Slider", x, y, width, 40);
    // Both areas span the full width of the slider, so a pointer's x maps straight to the value:
    // (x - left) / width.
    UiRect& fillArea = uitest::Node(back.gameObject(), "Fill Area", 0, 0, width, 40);
    UiRect& fill = UiRect::Create("Fill", fillArea);
    fill.gameObject().AddComponent<engine::UiImage>();
    // With no size delta the fill's extent comes from its anchors alone, and those are what the
    // slider moves.
    fill.SetSizeDelta({0, 0});
    UiRect& slideArea = uitest::Node(back.gameObject(), "Handle Slide Area", 0, 0, width, 40);
    UiRect& handle = UiRect::Create("Handle", slideArea);
    handle.SetSizeDelta({40, 0});
    handle.gameObject().AddComponent<engine::UiImage>();
    auto* slider = back.gameObject().AddComponent<engine::Slider>();
    slider->SetFillRect(&fill);
    slider->SetHandleRect(&handle);
    return *slider;
  }
};

TEST_F(WidgetsTest, ButtonClicksUnlessCoveredOrDisabled) {
  engine::Button& ok = MakeButton(root, "Ok", 100, 100);
  int clicks = 0;
  ok.onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(ui.Click("Canvas/Ok/Label")) << "the label passes the press to its button";
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.TextOf("Canvas/Ok"), "Ok");

  // A popup's full-screen backdrop made later covers the button.
  engine::UiImage& popup = Box(root, "Popup", 0, 0, 1080, 1920, engine::Color::Clear());
  // The backdrop has a clear colour and still takes the press, so Click reports that the button
  // was not reached.
  EXPECT_FALSE(ui.Click("Canvas/Ok"));
  EXPECT_EQ(clicks, 1);
  popup.gameObject().SetActive(false);

  auto* group = ok.gameObject().AddComponent<engine::UiGroup>();
  group->SetInteractable(false);
  EXPECT_FALSE(ok.IsInteractable());
  EXPECT_EQ(ok.currentState(), engine::Selectable::State::Disabled);
  // Click tells where the press landed, not whether the widget acted on it; the click count shows
  // that.
  EXPECT_TRUE(ui.Click("Canvas/Ok")) << "the press lands on the button";
  EXPECT_EQ(clicks, 1) << "but a disabled group keeps it from working";
  group->SetInteractable(true);
  EXPECT_TRUE(ui.Click("Canvas/Ok"));
  EXPECT_EQ(clicks, 2);

  EXPECT_FALSE(ui.Click("Canvas/Missing"));
  EXPECT_NE(ui.lastMessage().find("Canvas/Missing"), std::string::npos);
}

TEST_F(WidgetsTest, TogglesInAGroupAreExclusive) {
  auto* group = root.AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    engine::UiImage& box = Box(root, "T" + std::to_string(i), 100.f + 300 * i, 500, 100, 100);
    engine::UiImage& check = Box(box.gameObject(), "Check", 25, 25, 50, 50);
    auto* t = box.gameObject().AddComponent<engine::Toggle>();
    t->SetGraphic(&check);
    // The starting state is set before the toggle joins the group and before the listener is
    // added, so the log begins empty with T0 on.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  ui.Click("Canvas/T2");
  // The toggle that loses its place reports before the one that was pressed.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
  // The check mark of a toggle that is off is faded to alpha 0.
  EXPECT_FLOAT_EQ(toggles[0]->gameObject().FindChild("Check")->GetComponent<engine::UiImage>()->fadeColor().a, 0);
  log.clear();
  ui.Click("Canvas/T2");
  EXPECT_TRUE(toggles[2]->isOn()) << "the one on cannot be switched off";
  EXPECT_TRUE(log.empty());
  group->allowSwitchOff = true;
  ui.Click("Canvas/T2");
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, SliderFollowsItsPointerAndIgnoresASecondFinger) {
  engine::Slider& slider = MakeSlider(100, 100, 400);
  slider.SetRange(0, 10);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  RawInput::PointerDown(1, {200, 120});  // a quarter of the way
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  UiRect& fill = *slider.fillRect();
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(slider.handleRect()->anchorMin().x, 0.25f);

  // Obeying this finger would have given 8.75 at x 450 and 9.5 at 480.
  RawInput::PointerDown(2, {450, 120});  // a second finger on the same slider
  RawInput::PointerMove(2, {480, 120});
  RawInput::PointerUp(2, {480, 120});
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 2.5f) << "the second finger is ignored";

  RawInput::PointerMove(1, {400, 120});
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  // x 900 is 800 / 400 = 2 widths along the slider, which would be 20 without the limit.
  RawInput::PointerMove(1, {900, 120});
  RawInput::PointerUp(1, {900, 120});
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 10.f) << "held to the range";
  // Three changes and no more: neither the second finger nor the release added an event.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.f}));

  slider.SetWholeNumbers(true);
  slider.SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider.value(), 3.f);
}

TEST_F(WidgetsTest, ScrollbarDragsItsHandleAndPagesBesideIt) {
  engine::UiImage& track = Box(root, "Bar", 100, 100, 40, 500);
  UiRect& area = uitest::Node(track.gameObject(), "Sliding Area", 0, 0, 40, 500);
  UiRect& handle = UiRect::Create("Handle", area);
  handle.SetSizeDelta({0, 0});
  handle.gameObject().AddComponent<engine::UiImage>();
  auto* bar = track.gameObject().AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::SliderDirection::BottomToTop);
  bar->SetHandleRect(&handle);
  // The handle is 0.2 * 500 = 100 tall, which leaves 400 of the track for it to travel.
  bar->SetSize(0.2f);
  // The handle covers y 100..200 at value 0; pressing above it pages up.
  ui.Click("Canvas/Bar/Sliding Area");
  EXPECT_FLOAT_EQ(bar->value(), 0.2f);
  // The lower anchor is value * (1 - size) = 0.2 * 0.8 = 0.16, so the handle starts at y 100 +
  // 0.16 * 500 = 180.
  EXPECT_FLOAT_EQ(handle.anchorMin().y, 0.16f);
  // Drag the handle (now at y 180..280) up by 200 of the 400 it can travel.
  RawInput::PointerDown(0, {120, 230});
  RawInput::PointerMove(0, {120, 330});
  RawInput::PointerMove(0, {120, 430});
  RawInput::PointerUp(0, {120, 430});
  ui.Step();
  // 200 / 400 adds 0.5 to the 0.2 the drag started from. The handle keeps its distance to the
  // pointer and does not jump to centre on it.
  EXPECT_NEAR(bar->value(), 0.7f, 1e-4f);
  // Three steps allow 0, 0.5 and 1, and the current 0.7 is moved to the nearest at once.
  bar->SetNumberOfSteps(3);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(WidgetsTest, InputFieldTakesTypedAndComposedText) {
  engine::UiImage& box = Box(root, "Name", 100, 800, 600, 80);
  UiRect& textRect = uitest::Node(box.gameObject(), "Text", 10, 0, 580, 80);
  auto* text = textRect.gameObject().AddComponent<engine::UiText>();
  UiRect& hintRect = uitest::Node(box.gameObject(), "Placeholder", 10, 0, 580, 80);
  auto* hint = hintRect.gameObject().AddComponent<engine::UiText>();
  hint->SetText("Your name");
  auto* field = box.gameObject().AddComponent<engine::InputField>();
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  // The limit counts characters, not bytes: "Xin chào" is exactly 8 characters but longer in
  // UTF-8, and it has to fit whole.
  field->characterLimit = 8;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  EXPECT_TRUE(ui.Type("Canvas/Name", "Xin chào"));
  EXPECT_EQ(field->text(), "Xin chào");
  EXPECT_FALSE(hint->gameObject().activeSelf());
  // These events are handled in the order queued within one Step: Backspace makes room under the
  // limit, Home moves the caret, and "a" fills the eighth place.
  RawInput::KeyPress(engine::Key::Backspace);
  RawInput::KeyPress(engine::Key::Home);
  RawInput::Text("a");
  RawInput::Composition("ươ", 2);
  ui.Step();
  EXPECT_EQ(field->text(), "aXin chà") << "one character off the end, one in front";
  EXPECT_EQ(text->text(), "aươXin chà") << "the composition shows at the caret, not in the text";
  RawInput::Text("ư");  // the input method commits; the limit of 8 keeps it out
  RawInput::KeyPress(engine::Key::Enter);
  ui.Step();
  EXPECT_EQ(field->text(), "aXin chà");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"aXin chà"});

  field->contentType = engine::InputField::ContentType::IntegerNumber;
  field->SetText("");
  // The letter is dropped, and so is the second minus, since a sign is accepted just at the front.
  ui.Type("Canvas/Name", "-12a3-4", true);
  EXPECT_EQ(field->text(), "-1234");
  // Pressing elsewhere ends the edit too.
  ui.Type("Canvas/Name", "5");
  ui.Click("Canvas");
  EXPECT_FALSE(field->isFocused());
  // Typing again adds to the text the field already holds: "-1234" and "5".
  EXPECT_EQ(ended.back(), "-12345");
}

TEST_F(WidgetsTest, DropdownOpensPicksAndCloses) {
  engine::UiImage& box = Box(root, "Language", 100, 1200, 400, 80);
  UiRect& captionRect = uitest::Node(box.gameObject(), "Caption", 0, 0, 400, 80);
  auto* caption = captionRect.gameObject().AddComponent<engine::UiText>();
  auto* dropdown = box.gameObject().AddComponent<engine::Dropdown>();
  dropdown->SetCaptionText(caption);
  dropdown->AddOptions({"English", "Tiếng Việt", "Third"});
  std::vector<int> picked;
  dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  EXPECT_EQ(caption->text(), "English");

  // Something drawn later would cover the list, but the list sorts above all.
  Box(root, "Later", 0, 0, 1080, 1100);
  // The box just added ends at y 1100, below the dropdown's own box at 1200, so this click still
  // reaches the dropdown.
  ui.Click("Canvas/Language");
  ASSERT_TRUE(dropdown->isExpanded());
  // Items are named by their index from 0 and their text; the index is the value the listener
  // gets.
  EXPECT_TRUE(ui.Click("Canvas/Language/Dropdown List/Viewport/Content/Item 1: Tiếng Việt"));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(picked, std::vector<int>{1});
  EXPECT_EQ(ui.TextOf("Canvas/Language/Caption"), "Tiếng Việt");
  // The dropdown counts as closed right after the click, but its list and blocker are looked for
  // again after a further step.
  ui.Step();
  EXPECT_EQ(ui.Find("Canvas/Language/Dropdown List"), nullptr);
  EXPECT_EQ(ui.Find("Canvas/Blocker"), nullptr);

  // Opened again, a press beside the list closes it without a change.
  ui.Click("Canvas/Language");
  ASSERT_TRUE(ui.Find("Canvas/Blocker"));
  // This point lies outside the dropdown and over the "Later" box, so the blocker has to catch the
  // press.
  RawInput::PointerDown(0, {900, 100});
  RawInput::PointerUp(0, {900, 100});
  ui.Step(2);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(picked, std::vector<int>{1});
}

TEST_F(WidgetsTest, DriverStepsUntilAndPressesBack) {
  engine::InputAction back("back");
  back.AddBinding(engine::Input::KeyPath(engine::Key::Back));
  back.Enable();
  int backs = 0;
  back.performed.AddListener([&](const engine::InputAction&) { ++backs; });
  ui.Back();
  EXPECT_EQ(backs, 1);
  const double start = runtime.time().unscaledTime;
  // The condition needs 0.5 and the limit is 1.0, so it is met in time; the call after it can end
  // by its limit alone and returns false.
  EXPECT_TRUE(ui.StepUntil([&] { return runtime.time().unscaledTime - start >= 0.5; }, 1.0));
  EXPECT_FALSE(ui.StepUntil([] { return false; }, 0.1));
}

}  // namespace
