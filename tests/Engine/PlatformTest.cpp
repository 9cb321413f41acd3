/*
 * Covers the services that connect the engine to its host: culture names derived from locales, the
 * replaceable platform object, UUID texts, and the queue that carries work from other threads to
 * the main thread. Tests that need a platform or frames create a Runtime first, and queued actions
 * run when it steps. Failures inside the engine are observed through a captured log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Log.h"
#include "Engine/MainThreadDispatcher.h"
#include "Engine/Platform.h"
#include "Engine/Runtime.h"
#include "Engine/Uuid.h"

namespace {

using namespace engine;

// The encoding after the dot and the modifier after the at sign are dropped, and the underscore
// becomes a hyphen. The C and POSIX locales name no culture and give an empty text.
TEST(PlatformTest, CultureNamesFromLocales) {
  struct Case {
    const char* locale;
    const char* culture;
  } cases[] = {{"en_US.UTF-8", "en-US"}, {"vi_VN", "vi-VN"}, {"de_DE@euro", "de-DE"},
               {"vi", "vi"},             {"C", ""},          {"POSIX", ""},
               {"C.UTF-8", ""},          {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CultureFromLocale(c.locale), c.culture) << c.locale;
}

TEST(PlatformTest, HeadlessAnswersAndAnInstalledPlatformReplacesThem) {
  Runtime runtime;
  // This reference is used again after another platform was installed and removed, so the headless
  // platform must stay alive while it is replaced.
  Platform& headless = Platform::Current();
  const std::string id = headless.DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id, headless.DeviceUniqueIdentifier()) << "stable";
  EXPECT_EQ(headless.Reachability(), NetworkReachability::ViaLocalAreaNetwork);
  {
    ScopedLogCapture log;
    EXPECT_FALSE(headless.OpenUrl("https://example.org/update"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "https://example.org/update"));
  }
  // Set before the replacement is installed, so that the check for a carried-over rate has a value
  // to find.
  headless.SetTargetFrameRate(30);

  struct Fake : Platform {
    std::vector<std::string> opened;
    bool OpenUrl(std::string_view address) override {
      opened.emplace_back(address);
      return true;
    }
    std::string CultureName() override { return "vi-VN"; }
  };
  // The raw pointer is kept for comparisons; Install takes over the ownership. It returns null
  // here because no platform had been installed before.
  auto* fake = new Fake;
  EXPECT_EQ(Platform::Install(std::unique_ptr<Platform>(fake)), nullptr);
  EXPECT_EQ(&Platform::Current(), fake);
  EXPECT_EQ(Platform::Current().targetFrameRate(), 30) << "carried over";
  EXPECT_TRUE(Platform::Current().OpenUrl("x"));
  EXPECT_EQ(Platform::Current().CultureName(), "vi-VN");
  Platform::Current().Quit();  // not overridden: the headless quit
  EXPECT_TRUE(runtime.quitRequested());

  // Installing null brings the headless platform back and hands the ownership of the fake to this
  // variable, which deletes it at the end of the test.
  auto back = Platform::Install(nullptr);
  EXPECT_EQ(back.get(), fake);
  EXPECT_EQ(&Platform::Current(), &headless);
  EXPECT_EQ(headless.effectiveFrameRate(), 30);
  // A rate of -1 sets no rate of its own, and the effective one becomes 60.
  headless.SetTargetFrameRate(-1);
  EXPECT_EQ(headless.effectiveFrameRate(), 60);
}

TEST(PlatformTest, UuidsAreVersionFourTexts) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string t = Uuid::NewV4Text();
    ASSERT_EQ(t.size(), 36u);
    for (size_t k = 0; k < t.size(); ++k) {
      if (k == 8 || k == 13 || k == 18 || k == 23)
        ASSERT_EQ(t[k], '-') << t;
      else
        ASSERT_TRUE((t[k] >= '0' && t[k] <= '9') || (t[k] >= 'a' && t[k] <= 'f')) << t;
    }
    // In the 8-4-4-4-12 layout index 14 starts the third group and holds the version. Index 19
    // starts the fourth, whose first digit is limited to 8, 9, a or b by the variant bits.
    ASSERT_EQ(t[14], '4') << t;
    ASSERT_NE(std::string("89ab").find(t[19]), std::string::npos) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 1000u);
  Uuid::Seed(5);
  const std::string a = Uuid::NewV4Text();
  Uuid::Seed(5);
  EXPECT_EQ(Uuid::NewV4Text(), a) << "a seeded run repeats";
}

TEST(PlatformTest, DispatcherRunsOtherThreadsWorkInTheNextFrame) {
  Runtime runtime;
  const auto mainThread = std::this_thread::get_id();
  constexpr int kThreads = 4, kEach = 500;
  // Needs no lock: the actions that append to it run on the main thread, and the threads that
  // queue them do not touch it.
  std::vector<std::vector<int>> order(kThreads);  // touched on the main thread only
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // The action copies t and i because it runs after this loop and its thread have ended; a
      // reference to either would dangle.
      for (int i = 0; i < kEach; ++i)
        MainThreadDispatcher::Enqueue([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          order[static_cast<size_t>(t)].push_back(i);
        });
    });
  // Joining first guarantees that all 2000 actions are queued before the single step that has to
  // run them.
  for (auto& th : threads) th.join();
  EXPECT_TRUE(order[0].empty()) << "nothing runs inside Enqueue";
  runtime.Step(0.02);
  EXPECT_EQ(offMain.load(), 0);
  // Order is promised within one thread. How the four threads mix is left open, so each has its
  // own list.
  for (const auto& o : order) {
    ASSERT_EQ(o.size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(o[static_cast<size_t>(i)], i) << "each thread's actions in order";
  }

  // Queued while running: next frame. A throwing action does not stop the rest.
  std::vector<std::string> log;
  // Moving work queued by an action to the next frame keeps a step finite even if an action queues
  // itself again.
  MainThreadDispatcher::Enqueue([&] {
    log.push_back("first");
    MainThreadDispatcher::Enqueue([&] { log.push_back("later"); });
  });
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
  MainThreadDispatcher::Enqueue([&] { log.push_back("after the throw"); });
  ScopedLogCapture capture;
  runtime.Step(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "after the throw"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
  runtime.Step(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "after the throw", "later"}));
  EXPECT_EQ(MainThreadDispatcher::pendingCount(), 0u);
}

}  // namespace
