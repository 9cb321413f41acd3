/*
 * Checks the SDL platform layer: which addresses it agrees to open, how it derives the culture
 * name from the environment, and how Quit reaches the runtime or the event queue.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "Engine/Runtime.h"
#include "Engine/Sdl/SdlPlatform.h"

namespace {

using engine::SdlPlatform;

TEST(SdlPlatform, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* address;
    bool web;
  };
  // The scheme matches in either case, but something must follow it, and a line break spoils an
  // otherwise good address.
  const Case cases[] = {
      {"https://example.org/pelko", true}, {"HTTP://example.org", true}, {"https://", false},
      {"file:///etc/passwd", false},        {"javascript:alert(1)", false}, {"/usr/bin/xterm", false},
      {"", false},                          {"https://example.org/\n--x", false},
  };
  SdlPlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(SdlPlatform::IsWebAddress(c.address), c.web);
    // Accepted addresses are not passed on, so the test never launches a browser.
    if (!c.web) {
      EXPECT_FALSE(platform.OpenUrl(c.address));  // refused before reaching the browser
    }
  }
}

TEST(SdlPlatform, CultureFromThePreferredLocales) {
  const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LANGUAGE"), std::getenv("LANG")};
  // Copies the text, since changing the environment may invalidate getenv's pointers; afterwards
  // those only tell whether a variable was set.
  const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
  unsetenv("LC_ALL");
  unsetenv("LANGUAGE");
  setenv("LANG", "vi_VN.UTF-8", 1);
  EXPECT_EQ(SdlPlatform().CultureName(), "vi-VN");
  const char* names[] = {"LC_ALL", "LANGUAGE", "LANG"};
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) setenv(names[i], keep[i].c_str(), 1);
    else unsetenv(names[i]);
  }
}

TEST(SdlPlatform, QuitEndsTheFrameLoopThroughTheEventQueue) {
  engine::Runtime runtime;
  SdlPlatform platform;
  platform.Quit();  // no event queue yet: the runtime quits at once
  EXPECT_TRUE(runtime.quitRequested());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  // quitRequested is already true from the first call, so this one is proved by the SDL_QUIT event
  // instead.
  platform.Quit();
  SDL_Event e;
  bool sawQuit = false;
  while (SDL_PollEvent(&e)) sawQuit = sawQuit || e.type == SDL_QUIT;
  EXPECT_TRUE(sawQuit);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
