#pragma once
// Drives the UI the way a player does, for tests and bots: it finds objects
// by path and injects pointer and key events at their place on the screen,
// then steps frames. What covers an object (a popup, a blocker) takes the
// press instead, and a control a UI group disables ignores it, exactly as
// for a player.
//
//   engine::UiDriver ui(runtime);
//   EXPECT_TRUE(ui.Click("Canvas/Popup/Ok"));
//   EXPECT_TRUE(ui.StepUntil([&] { return !ui.Find("Canvas/Popup"); }, 2.0));

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class GameObject;
class Runtime;

class UiDriver {
 public:
  explicit UiDriver(Runtime& runtime, double frameSeconds = 1.0 / 60);

  // Names from a root object down, joined by '/'; active objects only.
  GameObject* Find(std::string_view path) const;
  // The screen point at the centre of the object's rectangle.
  glm::vec2 ScreenCenterOf(const GameObject& object) const;

  // Each injects its events and steps frames; it answers whether the press
  // reached the object: the pointer landed on it, on something inside it,
  // or on something whose click goes to the same handler. False (with a
  // message) also when the path finds nothing.
  bool Click(std::string_view path);
  bool Click(GameObject& object);
  // Press at the centre, move by delta in steps (a frame each), release.
  bool Drag(std::string_view path, glm::vec2 delta, int steps = 8);
  // Wheel turns over the object (y above 0: away from the player).
  bool Scroll(std::string_view path, glm::vec2 wheel);
  // Clicks the field, types the text and, with submit, presses Enter.
  // Answers whether the field took the focus.
  bool Type(std::string_view path, std::string_view text, bool submit = false);
  // The back key (Escape, the phone's back button).
  void Back();

  // The text of the label (or field) at the object or first below it;
  // empty when there is none.
  std::string TextOf(std::string_view path) const;

  void Step(int frames = 1);
  // Steps frames until the condition holds, at most maxSeconds of frames;
  // answers whether it held.
  bool StepUntil(const std::function<bool()>& condition, double maxSeconds);

  // The pointer the driver presses with: 0 the mouse, from 1 a finger.
  int pointerId = 0;
  const std::string& lastMessage() const { return message_; }

 private:
  bool Reached(GameObject& target, glm::vec2 at) const;
  GameObject* Require(std::string_view path);

  Runtime& runtime_;
  double frame_;
  std::string message_;
};

}  // namespace engine
