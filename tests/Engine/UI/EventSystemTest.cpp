/*
 * Feeds raw pointer, scroll and key events to a running engine and checks which UI object is hit
 * and which handler calls follow. Input goes into the static RawInput and is dispatched when Frame
 * steps the runtime, so several events given before one Frame are all handled in order in that
 * step. Raycasts are asked of the event system directly, without a step. Small handler components
 * turn the calls they receive into strings, so a test can compare the whole sequence, including
 * calls that must not occur. The input action test writes controls directly and counts callbacks
 * instead.
 */
#include <gtest/gtest.h>

#include "Engine/Input/InputSystem.h"
#include "Engine/Runtime.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiGroup.h"
#include "support/UiTestScene.h"

namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;
using engine::RawInput;
using uitest::Box;

class EventSystemTest : public ::testing::Test {
 protected:
  // RawInput is static and outlives the fixture, so it is cleared on both sides of a test; a key
  // or pointer left down would otherwise carry over.
  void SetUp() override { RawInput::Clear(); }
  void TearDown() override { RawInput::Clear(); }
  // Members are initialised in the order they are declared: the runtime exists before the canvas
  // is made in it, and before the event system is looked up from it. Keep it first.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  GameObject& root = canvas.gameObject();
  EventSystem& events = EventSystem::Of(runtime);
  void Frame() { runtime.Step(1.0 / 60); }
};

TEST_F(EventSystemTest, HitTestTable) {
  Box(root, "back", 0, 0, 1080, 1920);
  Box(root, "under", 100, 100, 200, 200);
  Box(root, "over", 200, 200, 200, 200);  // made later: drawn, and hit, above
  Box(root, "target", 500, 100, 100, 100);
  Box(root, "label", 500, 100, 100, 100).SetRaycastTarget(false);
  // The switch sits on the parent, and the pane inside must inherit it: a ray at (800, 200) passes
  // through the pane to the back box.
  engine::UiRect& glass = uitest::Node(root, "glass", 700, 100, 200, 200);
  glass.gameObject().AddComponent<engine::UiGroup>()->SetBlocksRaycasts(false);
  Box(glass.gameObject(), "pane", 0, 0, 200, 200);
  engine::UiRect& disabled = uitest::Node(root, "disabled", 700, 400, 200, 200);
  disabled.gameObject().AddComponent<engine::UiGroup>()->SetInteractable(false);
  Box(disabled.gameObject(), "greyed", 0, 0, 200, 200);
  engine::UiRect& viewport = uitest::Node(root, "viewport", 100, 500, 200, 100);
  viewport.gameObject().AddComponent<engine::UiClip>();
  // The coordinates run upwards: the row spans y 550 to 700 while the viewport ends at 600. So
  // (200, 580) hits the row and (200, 650), inside the row but outside the clip, falls to the back
  // box.
  Box(viewport.gameObject(), "row", 0, 50, 200, 150);  // sticks out above the viewport
  engine::UiRect& hidden = uitest::Node(root, "hidden", 100, 800, 100, 100);
  Box(hidden.gameObject(), "child", 0, 0, 100, 100);
  hidden.gameObject().SetActive(false);

  struct Case {
    glm::vec2 point;
    const char* expected;
    const char* why;
  };
  const Case cases[] = {
      {{150, 150}, "under", "only the lower box is there"},
      {{250, 250}, "over", "overlap: the later box is in front"},
      {{300, 300}, "over", "an edge counts as inside"},
      {{550, 150}, "target", "raycast off: the label lets the pointer through"},
      {{800, 200}, "back", "a group that does not block raycasts lets it through"},
      {{800, 500}, "greyed", "a non-interactable group is still hit"},
      {{200, 580}, "row", "inside the mask"},
      {{200, 650}, "back", "a row clipped by its mask is not hit there"},
      {{150, 850}, "back", "children of an inactive parent are not hit"},
      {{-5, 10}, "", "outside the screen nothing is hit"},
  };
  for (const Case& c : cases) {
    const EventSystem::Hit hit = events.Raycast(c.point);
    // A hit is tested before its object is used, because a miss has no object to take a name from.
    EXPECT_EQ(hit ? hit.object()->name() : std::string(), c.expected) << c.why;
  }
  EXPECT_EQ(events.RaycastAll({250, 250}).size(), 3u) << "over, under and back";
}

TEST_F(EventSystemTest, CanvasesHitInSortingOrderAndNestedOverridesTakeTheirOwnPlace) {
  Box(root, "base", 0, 0, 500, 500);
  engine::UiCanvas& top = uitest::MakeCanvas("Top", 5);
  Box(top.gameObject(), "over", 0, 0, 500, 500);
  engine::UiCanvas& later = uitest::MakeCanvas("Later", 1);  // made last, sorted below Top
  Box(later.gameObject(), "under", 0, 0, 500, 500);
  engine::UiCanvas& world = uitest::MakeCanvas("CameraCanvas", 100);
  // The mode outranks the number: with sorting order 100 this canvas still comes behind the
  // overlay canvases, whose highest order is 5.
  world.SetRenderMode(engine::UiCanvas::RenderMode::ScreenSpaceCamera);
  Box(world.gameObject(), "behind", 0, 0, 500, 500);
  EXPECT_EQ(events.Raycast({100, 100}).object()->name(), "over");
  std::vector<std::string> order;
  for (const auto& hit : events.RaycastAll({100, 100})) order.push_back(hit.object()->name());
  EXPECT_EQ(order, (std::vector<std::string>{"over", "under", "base", "behind"}))
      << "overlays by sorting order above camera-mode canvases";

  // A nested canvas that overrides sorting leaves its parent's place.
  engine::UiImage& popup = Box(later.gameObject(), "popup", 0, 0, 500, 500);
  auto* nested = popup.gameObject().AddComponent<engine::UiCanvas>();
  // Order 10 now counts among all canvases and beats Top's 5. With the override off, the popup is
  // sorted with Later, whose 1 is below 5, even though the nested order is still 10.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(10);
  EXPECT_EQ(events.Raycast({100, 100}).object()->name(), "popup");
  nested->SetOverrideSorting(false);
  EXPECT_EQ(events.Raycast({100, 100}).object()->name(), "over") << "back in Later's place";
}

// Records the events it receives.
struct Clicks : engine::Component,
                engine::IPointerDownHandler,
                engine::IPointerUpHandler,
                engine::IPointerClickHandler {
  // Calls are appended as they arrive, so comparing the whole vector checks order and number at
  // once, and an extra call fails too.
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData& d) override { log.push_back("down" + std::to_string(d.pointerId)); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
};
// Adds dragging and scrolling to the click handlers. Tests that need presses alone use Clicks,
// which has no drag handlers.
struct Recorder : Clicks,
                  engine::IBeginDragHandler,
                  engine::IDragHandler,
                  engine::IEndDragHandler,
                  engine::IScrollHandler {
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  // The cast drops the fraction: a delta of 10.5 and one of 10 both read "drag 10".
  void OnDrag(PointerEventData& d) override { log.push_back("drag " + std::to_string(static_cast<int>(d.delta.x))); }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
  void OnScroll(PointerEventData& d) override { log.push_back("scroll " + std::to_string(int(d.scrollDelta.y))); }
};

TEST_F(EventSystemTest, DragThresholdJustBelowAndJustAbove) {
  engine::UiImage& panel = Box(root, "panel", 100, 100, 300, 300);
  auto* recorder = panel.gameObject().AddComponent<Recorder>();
  Box(panel.gameObject(), "icon", 10, 10, 50, 50);  // the handler is the nearest ancestor
  events.SetPixelDragThreshold(10);

  // The three events are given before a single step, and the press, release and click must all
  // come out of it. The press lands on the icon, which covers 110 to 160 on both axes and has no
  // handler, so the panel records it.
  RawInput::PointerDown(0, {120, 120});
  RawInput::PointerMove(0, {129.5f, 120});
  RawInput::PointerUp(0, {129.5f, 120});
  Frame();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"down0", "up", "click"})) << "9.5 pixels: still a click";

  recorder->log.clear();
  RawInput::PointerDown(0, {120, 120});
  RawInput::PointerMove(0, {130.5f, 120});
  RawInput::PointerMove(0, {140.5f, 120});
  Frame();
  // The release comes in a frame of its own. The expected order puts the pointer-up before the end
  // of the drag, and the drag suppresses the click.
  RawInput::PointerUp(0, {140.5f, 120});
  Frame();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"down0", "begin", "drag 10", "drag 10", "up", "end"}))
      << "10.5 pixels: a drag, and no click";

  recorder->log.clear();
  RawInput::Scroll(0, {200, 200}, {0, 2});
  Frame();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"scroll 2"}));
}

TEST_F(EventSystemTest, EachPointerKeepsItsOwnPressAndTheMouseIsOne) {
  auto* left = Box(root, "left", 0, 0, 500, 500).gameObject().AddComponent<Clicks>();
  auto* right = Box(root, "right", 580, 0, 500, 500).gameObject().AddComponent<Clicks>();
  // The two presses overlap in time, so state kept per event system instead of per pointer id
  // would mix up the targets.
  RawInput::PointerDown(1, {100, 100});
  RawInput::PointerDown(2, {700, 100});
  RawInput::PointerUp(1, {100, 100});
  RawInput::PointerUp(2, {700, 100});
  Frame();
  EXPECT_EQ(left->log, (std::vector<std::string>{"down1", "up", "click"}));
  EXPECT_EQ(right->log, (std::vector<std::string>{"down2", "up", "click"}));

  left->log.clear();
  RawInput::PointerDown(0, {100, 100}, 0);
  // Four raw events must give one press: the second button adds neither a down nor an up or click
  // of its own.
  RawInput::PointerDown(0, {100, 100}, 1);  // a second button of the same mouse
  RawInput::PointerUp(0, {100, 100}, 1);
  RawInput::PointerUp(0, {100, 100}, 0);
  Frame();
  EXPECT_EQ(left->log, (std::vector<std::string>{"down0", "up", "click"}));

  // Released somewhere else: up, but no click.
  left->log.clear();
  RawInput::PointerDown(0, {100, 100});
  // This point lies over the right box, but the up still goes to the left one, which took the
  // press; a click needs both on the same object.
  RawInput::PointerUp(0, {1000, 100});
  Frame();
  EXPECT_EQ(left->log, (std::vector<std::string>{"down0", "up"}));
}

TEST_F(EventSystemTest, ValueActionsFireOnEveryChangeAndButtonsOncePerPress) {
  engine::InputAction move("move", engine::InputAction::Type::Value);
  move.AddBinding("<Gamepad>/leftStick");
  engine::InputAction back("back", engine::InputAction::Type::Button);
  back.AddBinding(engine::Input::KeyPath(engine::Key::Back));
  std::vector<glm::vec2> moves;
  int backs = 0;
  move.performed.AddListener([&](const engine::InputAction& a) { moves.push_back(a.ReadVec2()); });
  back.performed.AddListener([&](const engine::InputAction&) { ++backs; });
  // Written while the action is disabled: the value is kept by the control, not reported. Enabling
  // picks it up for ReadVec2 but adds no callback either, as the first recorded move below is
  // (0.5, 0.5).
  engine::Input::WriteControl("<Gamepad>/leftStick", {1, 0});
  EXPECT_TRUE(moves.empty()) << "a disabled action does not fire";
  move.Enable();
  back.Enable();
  EXPECT_EQ(move.ReadVec2(), glm::vec2(1, 0)) << "it starts from the control's value";

  engine::Input::WriteControl("<Gamepad>/leftStick", {0.5f, 0.5f});
  engine::Input::WriteControl("<Gamepad>/leftStick", {0.5f, 0.5f});  // no change
  engine::Input::WriteControl("<Gamepad>/leftStick", {0, 0});
  EXPECT_EQ(moves, (std::vector<glm::vec2>{{0.5f, 0.5f}, {0, 0}})) << "the change back to zero fires too";

  // A full press, then a down that is held, then a repeat of it: two presses. The key is left down
  // on purpose, so IsPressed is true until the action is disabled.
  RawInput::KeyPress(engine::Key::Back);
  RawInput::KeyDown(engine::Key::Back);
  RawInput::KeyDown(engine::Key::Back, true);
  Frame();
  EXPECT_EQ(backs, 2) << "two presses; the held key's repeat is no press";
  EXPECT_TRUE(back.IsPressed());
  back.Disable();
  // With the action disabled, neither the release nor a complete new press may reach the listener.
  RawInput::KeyUp(engine::Key::Back);
  RawInput::KeyPress(engine::Key::Back);
  Frame();
  EXPECT_EQ(backs, 2);
}

}  // namespace
