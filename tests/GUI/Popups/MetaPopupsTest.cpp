// The meta-game popups the client opens, through its openers: one open copy
// each, replaced by the next; the common reward's on-closed action runs once
// when it is closed and not when it is replaced; the combat-power notice
// waits for its delay of real time and closes itself.
#include <gtest/gtest.h>

#include "BaseGame/ClientPopups.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "GUI/Popups/MetaPopupOpeners.h"
#include "GUI/Popups/PopupListItem.h"
#include "GUI/Popups/PopupNhanThuongChung.h"
#include "GUI/Popups/PopupTrangBi.h"
#include "GUI/Popups/PopupUpdateChienLuc.h"
#include "GUI/Popups/PopupWorldBoss.h"
#include "GUIManager/PopupManager.h"

namespace {

// The constructor installs the openers and the destructor takes them and the popup templates away
// again, because both are static and would otherwise reach the next test. The runtime is a member,
// so it exists before the constructor body runs and outlives the destructor body.
class MetaPopupsTest : public ::testing::Test {
 protected:
  MetaPopupsTest() { MetaPopupOpeners::Install(); }
  ~MetaPopupsTest() override {
    ClientPopups::Uninstall();
    PopupManager::ClearTemplates();
  }
  engine::Runtime runtime;
  engine::ScopedLogCapture quiet;
};

Ref<ItemData> Item(const char* name) {
  auto item = std::make_shared<ItemData>();
  item->ID = std::string(name) + "-id";
  item->Name = name;
  return item;
}

TEST_F(MetaPopupsTest, EachOpensOneCopyThatTheNextReplaces) {
  ClientPopups::ShowItemList(NewList<Ref<ItemData>>({Item("a"), Item("b")}));
  PopupListItem* first = PopupListItem::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->items()->size(), 2u);
  ClientPopups::ShowItemList(NewList<Ref<ItemData>>({Item("c")}));
  ASSERT_NE(PopupListItem::instance(), nullptr);
  // The old pointer is only compared here, not followed, since its popup has been replaced.
  EXPECT_NE(PopupListItem::instance(), first);
  EXPECT_EQ(PopupListItem::instance()->items()->size(), 1u);
  // No runtime step has run since the second call, so the replaced copy must leave the active list
  // within the opener's own call.
  EXPECT_EQ(PopupManager::instance()->activePopups().size(), 1u);

  const Ref<ItemData> worn = Item("old");
  const Ref<ItemData> item = Item("new");
  ClientPopups::ShowEquipment(worn, item, false);
  ASSERT_NE(PopupTrangBi::instance(), nullptr);
  EXPECT_EQ(PopupTrangBi::instance()->worn(), worn);
  EXPECT_EQ(PopupTrangBi::instance()->item(), item);
  EXPECT_FALSE(PopupTrangBi::instance()->chainNext());

  auto group = std::make_shared<WorldBossGroup>();
  group->GroupID = "g-1";
  ClientPopups::ShowWorldBossLobby(group);
  ASSERT_NE(PopupWorldBoss::instance(), nullptr);
  EXPECT_EQ(PopupWorldBoss::instance()->group(), group);
  EXPECT_TRUE(quiet.Contains(engine::LogLevel::Info, "PopupWorldBoss: the group g-1"));
}

TEST_F(MetaPopupsTest, TheCommonRewardRunsItsActionOnceWhenClosed) {
  int closed = 0;
  auto reward = std::make_shared<CardReward>();
  reward->AddGold(50);
  ClientPopups::ShowCommonReward(reward, [&] { ++closed; });
  // The two actions add different amounts so that the total tells which one ran: 10 means the
  // second ran once, 1 or 11 would mean the replaced one ran, and 20 would mean the second click
  // ran it again.
  ClientPopups::ShowCommonReward(reward, [&] { closed += 10; });
  EXPECT_EQ(closed, 0) << "a replaced popup runs no action";
  PopupNhanThuongChung* popup = PopupNhanThuongChung::instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->reward(), reward);
  popup->OnCloseBtnClick();
  popup->OnCloseBtnClick();
  EXPECT_EQ(closed, 10);
  ClientPopups::ShowCommonReward(reward, {});
  PopupNhanThuongChung::instance()->OnCloseBtnClick();  // no action: nothing happens
  EXPECT_EQ(closed, 10);
}

TEST_F(MetaPopupsTest, TheCombatPowerNoticeWaitsForItsDelay) {
  ClientPopups::ShowPowerChange(100, 250, 1.5f);
  PopupUpdateChienLuc* notice = PopupUpdateChienLuc::instance();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->oldPower(), 100);
  EXPECT_EQ(notice->newPower(), 250);
  // Fourteen steps of 0.1 make 1.4 seconds, just short of the 1.5 second delay; the 0.2 step after
  // them reaches 1.6 and the notice shows.
  for (int i = 0; i < 14; ++i) runtime.Step(0.1);
  EXPECT_FALSE(notice->shown());
  runtime.Step(0.2);
  EXPECT_TRUE(notice->shown());
  for (int i = 0; i < 21; ++i) runtime.Step(0.1);
  // Another 2.1 seconds have passed since the notice showed. The static instance is asked instead
  // of the notice pointer, which may not be followed once the popup has closed.
  EXPECT_EQ(PopupUpdateChienLuc::instance(), nullptr) << "it closes itself";
}

}  // namespace
