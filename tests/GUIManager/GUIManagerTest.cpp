/*
 * Checks the screen manager by calling it directly, without input or popups. Screens come from
 * templates registered by name, are made on first use and are kept for reuse until they are
 * cleared. Each screen writes its activation hooks into the fixture's list, so the tests can check
 * the order of the calls as well as the resulting names. The templates are static and are cleared
 * after each test.
 */
#include "GUIManager/GUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "GUIManager/ScreenBase.h"

namespace {

// Records its hooks as "<name> active" / "<name> inactive".
class RecordingScreen : public ScreenBase {
 public:
  inline static std::vector<std::string>* log = nullptr;
  void OnActive() override { log->push_back(gameObject().name() + " active"); }
  void OnDeactive() override { log->push_back(gameObject().name() + " inactive"); }
};

class GUIManagerTest : public ::testing::Test {
 protected:
  GUIManagerTest() {
    RecordingScreen::log = &hooks;
    for (const char* name : {"A", "B"})
      GUIManager::RegisterTemplate(name, [](engine::GameObject& root) { root.AddComponent<RecordingScreen>(); });
    // This template builds an object without a screen component, which makes SetScreen fail in a
    // different way from a name that was not registered.
    GUIManager::RegisterTemplate("NoScreen", [](engine::GameObject&) {});
  }
  ~GUIManagerTest() override { GUIManager::ClearTemplates(); }

  engine::Runtime runtime;
  GUIManager* gui = engine::GameObject::Create("GUIManager")->AddComponent<GUIManager>();
  std::vector<std::string> hooks;
};

TEST_F(GUIManagerTest, SwitchingScreensDeactivatesTheOldOneAndRemembersIt) {
  EXPECT_EQ(GUIManager::Instance(), gui);
  ScreenBase* a = gui->SetScreen("A");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject().activeSelf());
  ScreenBase* b = gui->SetScreen("B");
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(gui->CurrentScreen, "B");
  EXPECT_EQ(gui->LastScreen, "A");
  EXPECT_EQ(gui->GetCurrentScreen(), b);

  int called = 0;
  // The callback runs even when the named screen is already up.
  EXPECT_EQ(gui->SetScreen("B", [&] { ++called; }), b);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(gui->LastScreen, "A") << "the same name twice leaves LastScreen";
  EXPECT_EQ(gui->SetScreen("A"), a) << "a registered screen is reused";
  // Four calls give six entries: the first A activates, B deactivates A and activates itself, the
  // second B only activates again, and the last A deactivates B before its own activation.
  EXPECT_EQ(hooks, (std::vector<std::string>{"ScreenA active", "ScreenA inactive", "ScreenB active",
                                             "ScreenB active", "ScreenB inactive", "ScreenA active"}));
}

TEST_F(GUIManagerTest, AScreenThatCannotBeMadeLeavesTheCurrentOneUp) {
  ScreenBase* a = gui->SetScreen("A");
  engine::ScopedLogCapture log;
  EXPECT_EQ(gui->SetScreen("Missing"), nullptr);
  EXPECT_EQ(gui->SetScreen("NoScreen"), nullptr) << "a template without a screen";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing"));
  EXPECT_EQ(gui->CurrentScreen, "A");
  // Only A was ever shown, so neither failed name may end up here.
  EXPECT_EQ(gui->LastScreen, "");
  EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, AfterClearScreenTheCurrentNameMakesANewScreen) {
  ScreenBase* a = gui->SetScreen("A");
  // A plain pointer cannot tell whether the old screen is gone, because a new one may get the same
  // address; the weak reference can.
  const engine::WeakRef<ScreenBase> old(a);
  gui->ClearScreen();
  // The raw pointer is read before the next step, while the destroyed screen is still in memory.
  // It must not be used after the step below.
  EXPECT_TRUE(a->isDestroyed());
  EXPECT_EQ(gui->CurrentScreen, "A") << "the names stay";
  EXPECT_EQ(gui->GetCurrentScreen(), nullptr);
  runtime.Step(1.0 / 60);
  // Drops the entry of the first activation, so that the last check sees only what the new copy
  // does. With no current screen left there is nothing to deactivate.
  hooks.clear();
  ScreenBase* again = gui->SetScreen("A");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(old) << "the old copy is gone (its memory may hold the new one)";
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_EQ(hooks, std::vector<std::string>{"ScreenA active"}) << "nothing deactivated";
}

TEST_F(GUIManagerTest, ASecondManagerDestroysItself) {
  auto* second = engine::GameObject::Create("GUIManager 2")->AddComponent<GUIManager>();
  // The second manager gives way as soon as it is added, and the first stays the instance. Its
  // object can still be asked here because no step has run since.
  EXPECT_TRUE(second->gameObject().isDestroyed());
  EXPECT_EQ(GUIManager::Instance(), gui);
}

}  // namespace
