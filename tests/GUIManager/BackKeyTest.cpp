/*
 * Drives the back key through a real runtime, canvas and UI driver, and checks who gets it. A
 * popup on the back stack comes first, then the current screen's own hook, and last the screen
 * manager, which returns to the screen it left. Screens and popups are built from templates
 * registered by the fixture, and the screens write their hooks into one shared list that the tests
 * read and empty. Both template tables and the raw input are static, so the fixture clears them
 * when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Input/RawInput.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UiDriver.h"
#include "Engine/UI/UiTestScene.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/PopupBase.h"
#include "GUIManager/PopupManager.h"
#include "GUIManager/ScreenBase.h"

namespace {

using engine::GameObject;

// Records its hooks; handles the back key itself while `keepsBack`.
class Page : public ScreenBase {
 public:
  // Shared by all pages and set by the fixture before a screen is made, since the hooks write
  // through it unchecked.
  inline static std::vector<std::string>* log = nullptr;
  bool keepsBack = false;
  int backs = 0;
  void OnActive() override { log->push_back(gameObject().name() + " active"); }
  void OnDeactive() override { log->push_back(gameObject().name() + " inactive"); }
  bool OnBackBtnClick() override {
    ++backs;
    return keepsBack;
  }
};

class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() {
    engine::RawInput::Clear();
    Page::log = &hooks;
    for (const char* name : {"A", "B", "C"})
      GUIManager::RegisterTemplate(name, [](GameObject& root) { root.AddComponent<Page>(); });
    PopupManager::RegisterTemplate("Dialog", [](GameObject& root) { root.AddComponent<PopupBase>(); });
    PopupManager::RegisterTemplate("Modal", [](GameObject& root) { root.AddComponent<PopupBase>()->isModal = true; });
    // Hiding this popup leaves it alive, so a test may keep its pointer and show it again.
    PopupManager::RegisterTemplate("Kept", [](GameObject& root) {
      root.AddComponent<PopupBase>()->hideIsDestroy = false;
    });
  }
  ~BackKeyTest() override {
    GUIManager::ClearTemplates();
    PopupManager::ClearTemplates();
    engine::RawInput::Clear();
  }
  // The cast holds because the templates A, B and C each add a Page; use it only for those names.
  Page* Screen(const std::string& name) { return static_cast<Page*>(gui->SetScreen(name)); }
  PopupBase* Popup(const std::string& name) { return popups->GetPopup(name)->GetComponent<PopupBase>(); }
  // Hands over the hooks so far and leaves the list empty, so each check sees only what happened
  // since the last one.
  std::vector<std::string> TakeHooks() { return std::exchange(hooks, {}); }

  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  GUIManager* gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
  // The popup manager sits on a rect with its container name under the canvas, so the canvas
  // member has to be declared before this one.
  PopupManager* popups = [this] {
    auto& rect = engine::UiRect::Create(std::string(PopupManager::kContainerName), &canvas.gameObject());
    return rect.gameObject().AddComponent<PopupManager>();
  }();
  engine::UiDriver ui{runtime};
  std::vector<std::string> hooks;
};

TEST_F(BackKeyTest, BackReturnsToTheScreenLeftAndThenBackAgain) {
  EXPECT_EQ(engine::Platform::Current().targetFrameRate(), GUIManager::kTargetFrameRate);
  Page* a = Screen("A");
  Page* b = Screen("B");
  TakeHooks();
  // Going back is a normal screen change: current B and last A swap places, which is why a second
  // key leads to B again and not further back.
  ui.Back();
  EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"ScreenB inactive", "ScreenA active"}));
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(gui->CurrentScreen, "A");
  EXPECT_EQ(gui->LastScreen, "B");
  ui.Back();
  EXPECT_EQ(gui->CurrentScreen, "B") << "the second back returns to the screen the first one left";

  // The same name twice refreshes the screen and keeps LastScreen.
  TakeHooks();
  EXPECT_EQ(Screen("B"), b);
  EXPECT_EQ(TakeHooks(), std::vector<std::string>{"ScreenB active"});
  EXPECT_EQ(gui->LastScreen, "A");

  // A manager disabled and enabled again still goes back once per key.
  gui->SetEnabled(false);
  gui->SetEnabled(true);
  // The names are B and A at this point. If enabling had hooked up the key a second time, one
  // press would go to A and straight back to B, and the two checks below would fail.
  ui.Back();
  EXPECT_EQ(gui->CurrentScreen, "A");
  EXPECT_EQ(gui->LastScreen, "B");
}

TEST_F(BackKeyTest, APopupOnTheBackStackTakesTheKeyBeforeTheScreens) {
  Screen("A");
  Page* b = Screen("B");
  PopupBase* modal = Popup("Modal");
  ui.Back();
  ui.Back();
  EXPECT_TRUE(modal->gameObject().activeSelf()) << "a modal popup swallows the key";
  EXPECT_EQ(b->backs, 0) << "the screen below is not asked";
  EXPECT_EQ(gui->CurrentScreen, "B");
  modal->Hide();

  // Hiding a Dialog destroys it, so weak references are used to see it go. The newest popup closes
  // first, one for each key press.
  const engine::WeakRef<PopupBase> first(Popup("Dialog"));
  const engine::WeakRef<PopupBase> second(Popup("Dialog"));
  ui.Back();
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
  ui.Back();
  EXPECT_FALSE(first);
  EXPECT_EQ(gui->CurrentScreen, "B");
  ui.Back();
  EXPECT_EQ(gui->CurrentScreen, "A") << "no popup left: the screens";

  // A kept popup shown again closes with the back key again.
  PopupBase* kept = Popup("Kept");
  ui.Back();
  EXPECT_FALSE(kept->gameObject().activeSelf());
  // Showing the popup again must put it back on the back stack. If it did not, the next key would
  // reach the screens and switch from A to B, which the last check would catch.
  kept->gameObject().SetActive(true);
  ui.Back();
  EXPECT_FALSE(kept->gameObject().activeSelf());
  EXPECT_EQ(gui->CurrentScreen, "A");
}

TEST_F(BackKeyTest, AScreenMayKeepTheKeyAndWithNowhereToGoNothingHappens) {
  Page* a = Screen("A");
  ui.Back();
  // The screen is asked even though there is nowhere to go back to.
  EXPECT_EQ(a->backs, 1);
  EXPECT_EQ(gui->CurrentScreen, "A") << "LastScreen is empty";
  // LastScreen is A now, so only the screen's own answer keeps the key from going there.
  Screen("B")->keepsBack = true;
  ui.Back();
  EXPECT_EQ(gui->CurrentScreen, "B") << "the screen handled it";
  gui->LastScreen = "B";
  // The screen lets the key through again, so that the equal names alone are what stops the
  // change.
  static_cast<Page*>(gui->GetCurrentScreen())->keepsBack = false;
  ui.Back();
  EXPECT_EQ(gui->CurrentScreen, "B") << "LastScreen equals CurrentScreen";

  gui->ClearScreen();
  // A step passes after the screen is cleared and before the key arrives; the name B stays
  // although no screen is up.
  ui.Step();
  ui.Back();  // no current screen: nothing
  EXPECT_EQ(gui->CurrentScreen, "B");
}

TEST_F(BackKeyTest, AScreenThatCannotBeMadeKeepsTheOldOne) {
  Screen("A");
  Page* b = Screen("B");
  TakeHooks();
  engine::ScopedLogCapture log;
  // The new screen has to be made before the old one is deactivated or either name changes. Here
  // the names stay B and A after the failure, so the next back still leads to A.
  EXPECT_EQ(gui->SetScreen("Missing"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing"));
  EXPECT_TRUE(TakeHooks().empty()) << "the old screen was not deactivated";
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(gui->CurrentScreen, "B");
  EXPECT_EQ(gui->LastScreen, "A");
  ui.Back();
  EXPECT_EQ(gui->CurrentScreen, "A") << "and the back key still knows where it came from";
}

}  // namespace
