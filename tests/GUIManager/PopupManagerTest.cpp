/*
 * Checks the popup manager's basic promises with no canvas and no frames run: it is made on first
 * use, lists shown popups in order, closes the topmost on the back key, and answers an unknown
 * name with null and an error. One test walks a single manager through all of these, so each step
 * starts from the state the previous one left.
 */
#include "GUIManager/PopupManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "GUIManager/PopupBase.h"

namespace {

class CountingPopup : public PopupBase {
 public:
  int cleanUps = 0;
  void OnCleanUp() override { ++cleanUps; }
};

class PopupManagerTest : public ::testing::Test {
 protected:
  PopupManagerTest() {
    PopupManager::RegisterTemplate("P", [](engine::GameObject& root) { root.AddComponent<CountingPopup>(); });
    PopupManager::RegisterTemplate("Modal", [](engine::GameObject& root) {
      root.AddComponent<CountingPopup>()->isModal = true;
    });
  }
  ~PopupManagerTest() override { PopupManager::ClearTemplates(); }

  CountingPopup* Show(const char* name) { return manager->GetPopup(name)->GetComponent<CountingPopup>(); }

  engine::Runtime runtime;
  // Asking for the instance creates the manager here, so the runtime has to be declared above it.
  PopupManager* manager = PopupManager::instance();
};

TEST_F(PopupManagerTest, ShownPopupsAreListedAndLeaveTheListsWhenHidden) {
  ASSERT_NE(manager, nullptr) << "made on first use";
  EXPECT_EQ(manager->gameObject().name(), "PopupContainer");
  CountingPopup* a = Show("P");
  CountingPopup* b = Show("P");
  CountingPopup* c = Show("P");
  EXPECT_EQ(manager->backStackPopups(), (std::vector<PopupBase*>{a, b, c}));
  b->OnCloseBtnClick();
  // The second click must change nothing: the count stays at 1 and the lists lose only b.
  b->OnCloseBtnClick();
  EXPECT_EQ(b->cleanUps, 1) << "a popup closes once";
  EXPECT_EQ(manager->backStackPopups(), (std::vector<PopupBase*>{a, c})) << "the others keep their order";
  EXPECT_EQ(manager->activePopups(), (std::vector<PopupBase*>{a, c}));

  manager->OnBackBtnClick();
  EXPECT_TRUE(c->isDestroyed()) << "the back key closes the topmost";
  CountingPopup* modal = Show("Modal");
  manager->OnBackBtnClick();
  EXPECT_FALSE(modal->isDestroyed()) << "a modal popup swallows the back key";
  EXPECT_FALSE(a->isDestroyed());

  manager->ClearAll();
  EXPECT_TRUE(manager->activePopups().empty());
  EXPECT_FALSE(manager->HaveBackStackPopup());
  // Opened after the earlier steps, so the error found must come from the call below.
  engine::ScopedLogCapture log;
  EXPECT_EQ(manager->GetPopup("Missing"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing"));
}

}  // namespace
