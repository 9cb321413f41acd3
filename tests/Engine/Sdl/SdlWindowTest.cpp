/*
 * Drives an SDL window through a Runtime: synthetic events go into SDL's own queue, one Step pumps
 * them and draws, and the results are read back from Screen, RawInput and the quit flags. Screen
 * and RawInput are global, so the fixture clears them around each test to keep one test's size or
 * events out of the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "Engine/Input/RawInput.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/SdlWindow.h"

namespace {

using engine::RawEventType;
using engine::RawInput;

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver that the environment already names. This has to come before Open,
    // because SDL reads the variable when it starts video.
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // no display needed
    std::string error;
    window = engine::SdlWindow::Open({"test", 270, 480, false}, &error);
    // A fatal failure here skips the test body, but TearDown still runs and resets a null pointer
    // harmlessly.
    ASSERT_TRUE(window) << error;
    window->Attach(runtime);
    RawInput::Clear();
  }
  void TearDown() override {
    // The window goes while the runtime it is attached to still exists.
    window.reset();
    engine::Screen::Reset();
    RawInput::Clear();
  }

  // SDL_PushEvent copies the event and returns 1 only when it was queued; 0 means an event filter
  // dropped it.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  engine::Runtime runtime;
  std::unique_ptr<engine::SdlWindow> window;
};

TEST_F(SdlWindowTest, ReportsTheScreenAndDrawsEachFrame) {
  EXPECT_EQ(engine::Screen::width(), 270);
  EXPECT_EQ(engine::Screen::height(), 480);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_FALSE(engine::Screen::isMobile());
  ASSERT_EQ(engine::Renderer::Current(), window->renderer());
  runtime.Step(1.0 / 60);
  EXPECT_EQ(window->renderer()->stats().drawCalls, 0);  // nothing in the scene yet
  // The new size reaches Screen during the next Step, so the size checks come after it.
  SDL_SetWindowSize(window->window(), 480, 270);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(engine::Screen::width(), 480);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
}

TEST_F(SdlWindowTest, MouseAndFingersBecomePointersWithIds) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30));
  Push(Mouse(SDL_MOUSEBUTTONUP, 10, 30, SDL_TOUCH_MOUSEID));  // a touch's mouse copy: ignored
  Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 88, 0.f, 1.f));
  Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 99, 1.f, 0.f));  // takes the lowest free id again
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  key.key.keysym.sym = SDLK_AC_BACK;
  Push(key);
  runtime.Step(1.0 / 60);

  const auto events = RawInput::Take();
  // Eight events are pushed and one is ignored, which leaves seven.
  ASSERT_EQ(events.size(), 7u);
  // SDL counts y downwards, so the mouse at y 30 becomes 480 - 30 = 450. Fingers come as fractions
  // of the window: (0.5, 0.25) becomes 0.5 * 270 = 135 and (1 - 0.25) * 480 = 360.
  struct Want {
    RawEventType type;
    int pointer;
    glm::vec2 at;
  };
  // Positions are screen pixels from the lower-left corner.
  const Want want[] = {
      {RawEventType::PointerDown, 0, {10, 450}},  {RawEventType::PointerDown, 1, {135, 360}},
      {RawEventType::PointerDown, 2, {0, 0}},     {RawEventType::PointerUp, 1, {135, 360}},
      {RawEventType::PointerDown, 1, {270, 480}},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].type, want[i].type);
    EXPECT_EQ(events[i].pointerId, want[i].pointer);
    EXPECT_FLOAT_EQ(events[i].position.x, want[i].at.x);
    EXPECT_FLOAT_EQ(events[i].position.y, want[i].at.y);
  }
  EXPECT_EQ(events[5].key, engine::Key::Back);  // Escape
  EXPECT_EQ(events[6].key, engine::Key::Back);  // the platform's back key
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheFrameLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  int frames = 0;
  // The callback returns true for its first 99 calls, so a count below 5 shows that the quit event
  // ended the loop.
  runtime.RunRealTime(1000, [&] { return ++frames < 100; });
  EXPECT_TRUE(window->closeRequested());
  EXPECT_TRUE(runtime.quitRequested());
  EXPECT_LT(frames, 5);
}

}  // namespace
