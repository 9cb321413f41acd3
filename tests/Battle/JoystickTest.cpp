/*
 * Feeds raw finger input to an on-screen joystick and checks what reaches the bound control, the
 * move action and the swipe listeners. SetUp builds the touch area, background and knob, then
 * attaches the stick and the swipe component to the same object. Pointer calls are queued by
 * position and id, and Frame lets the stick handle them; Control then reads the value and sent and
 * swipes record what the listeners got. Distances are given in background radii, so 1 means the
 * edge of the stick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/JoystickSwipeOut.h"
#include "Battle/VariableJoystick.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UiTestScene.h"

namespace {

using engine::RawInput;

constexpr float kRadius = 100;  // the background is 200 pixels wide
const glm::vec2 kCentre{300, 400};

// A joystick whose touch area covers the lower half of a 1080 x 1920
// screen, its background centred at kCentre, and the move action bound to
// its control.
class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Raw input is shared by the whole process, so fingers left down by another test are dropped
    // before this one starts and again in TearDown.
    RawInput::Clear();
    engine::UiRect& area = uitest::Node(canvas.gameObject(), "Joystick", 0, 0, 1080, 960);
    area.gameObject().AddComponent<engine::UiImage>();
    engine::UiRect& back = uitest::Node(area.gameObject(), "Background", 0, 0, 2 * kRadius, 2 * kRadius);
    back.SetPivot({0.5f, 0.5f});
    back.SetAnchoredPosition(kCentre);
    engine::UiRect& knob = uitest::Node(back.gameObject(), "Handle", 0, 0, 80, 80);
    stick = area.gameObject().AddComponent<VariableJoystick>();
    stick->background = &back;
    stick->handle = &knob;
    stick->SetDeadZone(0.1f);
    swipe = area.gameObject().AddComponent<JoystickSwipeOut>();
    swipe->AddSwipeListener([this](glm::vec2 v) { swipes.push_back(v); });
    move.AddBinding(std::string(Joystick::kDefaultControlPath));
    move.performed.AddListener([this](const engine::InputAction& a) { sent.push_back(a.ReadVec2()); });
    move.Enable();
    // The background, handle and dead zone have to be set before this frame, because the stick's
    // own set-up reads them when it starts.
    Frame();  // set-up runs at start
  }
  void TearDown() override { RawInput::Clear(); }
  void Frame(int n = 1) { runtime.RunFrames(n, 1.0 / 60); }
  // The screen point at `radii` background radii from the centre, `degrees` clockwise from up.
  static glm::vec2 At(float radii, float degrees) {
    // Sine goes to x and cosine to y because the angle starts at up and turns clockwise: At(0.5,
    // 90) is 50 pixels to the right, (350, 400).
    const float a = degrees * 3.14159265f / 180.f;
    return kCentre + radii * kRadius * glm::vec2(std::sin(a), std::cos(a));
  }
  glm::vec2 Control() const { return engine::Input::ReadControl(Joystick::kDefaultControlPath); }
  glm::vec2 BackgroundCentre() const {
    const engine::UiRect& back = *stick->background.get();
    return back.LocalToScreenPoint(back.rect().center());
  }

  // Members are built in the order they are declared, so the runtime exists before MakeCanvas is
  // called and is destroyed after the other members.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  VariableJoystick* stick = nullptr;
  JoystickSwipeOut* swipe = nullptr;
  engine::InputAction move{"Move", engine::InputAction::Type::Value};
  std::vector<glm::vec2> sent;
  std::vector<glm::vec2> swipes;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JoystickTest, TheValueIsTheOffsetInRadiiWithTheDeadZoneAndTheCut) {
  struct Case {
    float radii;
    glm::vec2 value;   // what reaches the control
    float rawLength;
  } cases[] = {
      {0.5f, {0.5f * 0.6f, 0.5f * 0.8f}, 0.5f},
      {0.05f, {0, 0}, 0.05f},
      {3.f, {0.6f, 0.8f}, 3.f},
  };
  for (const Case& c : cases) {
    const glm::vec2 dir(0.6f, 0.8f);
    const glm::vec2 at = kCentre + c.radii * kRadius * dir;
    RawInput::PointerDown(1, at);
    Frame();
    ExpectNear(Control(), c.value, "the control at " + std::to_string(c.radii) + " radii");
    EXPECT_NEAR(glm::length(stick->RawInput()), c.rawLength, 1e-4f) << "the raw value keeps its length";
    RawInput::PointerUp(1, at);
    Frame();
    ExpectNear(Control(), {0, 0}, "released");
    // The release must send a zero through the action; without it a listener would keep the last
    // direction and the hero would go on walking.
    ASSERT_FALSE(sent.empty());
    ExpectNear(sent.back(), {0, 0}, "releasing the stick performs the move with zero");
  }
}

TEST_F(JoystickTest, TheAxisOptionZeroesTheOtherAxis) {
  stick->SetAxisOptions(AxisOptions::Horizontal);
  // The offset is (0.3, 0.6) in radii; the vertical 0.6 is dropped and the horizontal part is not
  // rescaled.
  RawInput::PointerDown(1, kCentre + glm::vec2(30, 60));
  Frame();
  ExpectNear(Control(), {0.3f, 0}, "horizontal only");
  EXPECT_FLOAT_EQ(stick->VerticalValue(), 0);
}

TEST_F(JoystickTest, TheSnapIsEightWay) {
  stick->SetSnapX(true);
  stick->SetSnapY(true);
  // 20 degrees still counts as straight up although x is about 0.27, and 80 as straight right. A
  // diagonal gives 1 on both axes, so a snapped direction can be longer than 1.
  const std::pair<float, glm::vec2> cases[] = {{20, {0, 1}}, {45, {1, 1}}, {80, {1, 0}}, {200, {0, -1}}, {-45, {-1, 1}}};
  for (const auto& [degrees, snapped] : cases) {
    RawInput::PointerDown(1, At(0.8f, degrees));
    Frame();
    ExpectNear(stick->StickDirection(), snapped, std::to_string(degrees) + " degrees from up");
    // At 0.8 radii the plain x stays at 0.8 or less, so a value of 1 here would mean that the snap
    // had leaked into the control.
    EXPECT_LT(std::abs(Control().x), 1.f) << "the control is never snapped";
    RawInput::PointerUp(1, At(0.8f, degrees));
    Frame();
  }
}

TEST_F(JoystickTest, ASecondFingerIsIgnoredWhileTheFirstHoldsTheStick) {
  stick->SetMode(JoystickType::Fixed);
  // This finger holds the stick fully right at half strength, (0.5, 0); the second presses on the
  // opposite side, so any influence would flip the sign.
  RawInput::PointerDown(1, At(0.5f, 90));
  Frame();
  const glm::vec2 held = Control();
  RawInput::PointerDown(2, At(0.9f, 270));
  RawInput::PointerMove(2, At(0.7f, 270));
  Frame();
  ExpectNear(Control(), held, "the second finger does not steer");
  RawInput::PointerUp(2, At(0.7f, 270));
  Frame();
  ExpectNear(Control(), held, "lifting the second finger does nothing");
  EXPECT_EQ(stick->CapturedPointer(), 1);
  RawInput::PointerMove(1, At(0.5f, 0));
  Frame();
  ExpectNear(Control(), {0, 0.5f}, "the first finger still steers");
  // The stick put away under the finger lets go: the hero does not walk on.
  stick->SetEnabled(false);
  // Read without running a frame: disabling has to write the zero at once, since a disabled stick
  // handles no further input.
  ExpectNear(Control(), {0, 0}, "disabled while held");
  EXPECT_EQ(stick->CapturedPointer(), engine::kNoPointer);
  stick->SetEnabled(true);
  // Finger 1 was never lifted, so this also shows that its old hold does not block a new press
  // after the stick is enabled again.
  RawInput::PointerDown(3, At(0.5f, 90));
  Frame();
  EXPECT_EQ(stick->CapturedPointer(), 3) << "a new finger takes it";
}

TEST_F(JoystickTest, PlacementsFollowTheirMode) {
  // Read before any mode change, because the floating and dynamic modes move the background away
  // from here.
  const glm::vec2 home = stick->FixedPosition();
  // Floating: the stick appears under the finger and hides when it lifts.
  stick->SetMode(JoystickType::Floating);
  EXPECT_FALSE(stick->background.get()->gameObject().activeSelf());
  // Well away from the home position, so a base that failed to move, or moved when it should not,
  // is noticed.
  const glm::vec2 press{700, 500};
  RawInput::PointerDown(1, press);
  Frame();
  EXPECT_TRUE(stick->background.get()->gameObject().activeSelf());
  ExpectNear(BackgroundCentre(), press, "the floating stick is centred on the press");
  ExpectNear(Control(), {0, 0}, "a press alone does not steer");
  RawInput::PointerUp(1, press);
  Frame();
  EXPECT_FALSE(stick->background.get()->gameObject().activeSelf());

  // Dynamic: dragged to 1.5 radii, the base trails the finger by 0.5 radius.
  stick->SetMode(JoystickType::Dynamic);
  RawInput::PointerDown(1, press);
  // The finger may be at most one radius from the base, so at 150 pixels the base follows by 50
  // and the value stays at the full (1, 0).
  RawInput::PointerMove(1, press + glm::vec2(1.5f * kRadius, 0));
  Frame();
  ExpectNear(BackgroundCentre(), press + glm::vec2(0.5f * kRadius, 0), "the dynamic base trails the finger");
  ExpectNear(Control(), {1, 0}, "cut to length 1");
  RawInput::PointerUp(1, press + glm::vec2(1.5f * kRadius, 0));
  Frame();

  // Fixed: back home and shown, it never moves.
  stick->SetMode(JoystickType::Fixed);
  EXPECT_TRUE(stick->background.get()->gameObject().activeSelf());
  ExpectNear(stick->background.get()->anchoredPosition(), home, "the fixed stick sits at home");
  RawInput::PointerDown(1, press);
  Frame();
  ExpectNear(stick->background.get()->anchoredPosition(), home, "and stays there when pressed elsewhere");
}

TEST_F(JoystickTest, AQuickFarFlickRaisesTheSwipe) {
  stick->SetMode(JoystickType::Fixed);
  struct Case {
    int frames;   // held this long (at 60 Hz)
    float radii;  // released this far out
    bool swipes;
  } cases[] = {{9, 1.5f, true}, {15, 1.5f, false}, {9, 1.2f, false}};
  // At 60 Hz, 9 frames are 0.15 s and 15 are 0.25 s. The rows vary one condition at a time: quick
  // and far swipes, slow and far does not, quick and near does not.
  for (const Case& c : cases) {
    swipes.clear();
    RawInput::PointerDown(1, kCentre);
    Frame();
    RawInput::PointerMove(1, At(c.radii, 90));
    // One frame has already passed since the press, so the finger is held for c.frames frames
    // before it lifts.
    Frame(c.frames - 1);
    RawInput::PointerUp(1, At(c.radii, 90));
    Frame();
    EXPECT_EQ(swipes.size(), c.swipes ? 1u : 0u) << c.frames << " frames to " << c.radii << " radii";
    // The raw value is passed on, so the length is 1.5 and not cut to 1 as the control would be.
    if (c.swipes && !swipes.empty()) ExpectNear(swipes[0], {c.radii, 0}, "the swipe carries the raw value");
  }
  // A full push of the modifier input is a swipe as well; a soft one is not.
  swipe->swipeModAction.AddBinding("<Gamepad>/rightStick");
  swipe->SetEnabled(false);
  swipe->SetEnabled(true);
  swipes.clear();
  // 0.9 squared is 0.81, below 0.95, and raises nothing; 0.99 squared is 0.98 and does. No frame
  // runs in between, so the listener is called during the write itself.
  engine::Input::WriteControl("<Gamepad>/rightStick", glm::vec2(0.9f, 0));
  engine::Input::WriteControl("<Gamepad>/rightStick", glm::vec2(0, 0.99f));
  ASSERT_EQ(swipes.size(), 1u);
  ExpectNear(swipes[0], {0, 0.99f}, "a squared length of 0.95 or more");
}

}  // namespace
