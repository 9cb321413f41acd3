// The world-boss tables: periods, the open-group search, what a group's
// save may change, and the bound on groups kept.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FakeServer/Database/TableClassTest.h"
#include "FakeServer/Database/WorldBossUI.h"

namespace {

using engine::DateTime;

class WorldBossUITest : public TableClassTest {
 protected:
  WorldBossUITest() { Configure(24, 5); }

  static void Configure(int32_t duration, int32_t maxPlayer) {
    auto config = New<WorldBossConfig>();
    config->Duration = duration;
    config->MaxPlayer = maxPlayer;
    ConfigManager::WorldBoss = config;
  }

  // A group of the current period unless told otherwise.
  Ref<WorldBossGroup> Group(const std::string& id, int32_t level, int32_t members, DateTime start) {
    auto g = New<WorldBossGroup>();
    g->GroupID = id;
    g->CapThanDen = level;
    g->BossName = std::string("Boss" + id);
    g->userCount = members;
    g->startTime = start;
    g->lockTime = start.AddHours(23);
    g->endTime = start.AddHours(24);
    return g;
  }
  Ref<WorldBossGroup> Current(const std::string& id, int32_t level, int32_t members = 1) {
    return Group(id, level, members, WorldBossUI::PeriodStart(clock.Now()));
  }
  void Join(int64_t gid, const std::string& group) {
    auto entry = New<WorldBossData>();
    entry->GID = gid;
    entry->GroupID = group;
    WorldBossUI::SaveData(entry);
  }
  void Claim(int64_t gid) {
    auto entry = New<WorldBossData>();
    entry->GID = gid;
    WorldBossUI::SaveData(entry);
  }
  std::vector<std::string> GroupIds() {
    std::vector<std::string> ids;
    Rows<WorldBossGroup>(TableId::WorldBossGroup).ForEachStored([&](const std::string& key, const auto&) { ids.push_back(key); });
    return ids;
  }
};

TEST_F(WorldBossUITest, PeriodsStartAtWholeMultiplesOfTheDuration) {
  const DateTime t(2030, 6, 15, 15, 30, 0);
  struct Case {
    int32_t duration;
    DateTime t, start;
  } cases[] = {
      {24, t, DateTime(2030, 6, 15)},
      {12, t, DateTime(2030, 6, 15, 12, 0, 0)},
      {1, t, DateTime(2030, 6, 15, 15, 0, 0)},
      {24, DateTime(2030, 6, 15), DateTime(2030, 6, 15)},  // a start is its own period's
      {7 * 24, DateTime(1, 1, 8, 0, 0, 1), DateTime(1, 1, 8)},  // counted from year 1
      {0, t, t},   // no period length: every instant starts one
      {-3, t, t},
      {std::numeric_limits<int32_t>::max(), t, DateTime()},  // periods longer than the calendar
  };
  for (const Case& c : cases) EXPECT_EQ(WorldBossUI::PeriodStart(c.t, c.duration), c.start) << c.duration << " h";
  clock.Set(t);
  EXPECT_EQ(WorldBossUI::PeriodStart(t), DateTime(2030, 6, 15)) << "the configured 24 hours";
  ConfigManager::WorldBoss = nullptr;
  EXPECT_EQ(WorldBossUI::PeriodStart(t), t);
}

TEST_F(WorldBossUITest, AnOpenGroupIsOfTheLevelsThisPeriodAndNotFull) {
  const DateTime previous = WorldBossUI::PeriodStart(clock.Now()).AddHours(-24);
  WorldBossUI::SaveGroup(Group("old", 3, 1, previous));
  WorldBossUI::SaveGroup(Current("full", 3, 5));
  WorldBossUI::SaveGroup(Current("other level", 9, 1));
  EXPECT_EQ(WorldBossUI::FindOpenGroup({3}), nullptr) << "previous period, full, other level";
  EXPECT_EQ(WorldBossUI::FindOpenGroup({}), nullptr);

  WorldBossUI::SaveGroup(Current("open", 4, 4));
  WorldBossUI::SaveGroup(Current("open too", 3, 0));
  Ref<WorldBossGroup> found = WorldBossUI::FindOpenGroup({3, 4});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GroupID, "open") << "the first in table order";
  EXPECT_EQ(WorldBossUI::FindOpenGroup({9})->GroupID, "other level");

  Configure(24, 4);
  EXPECT_EQ(WorldBossUI::FindOpenGroup({4}), nullptr) << "4 members of 4 is full";
  ConfigManager::WorldBoss = nullptr;
  EXPECT_EQ(WorldBossUI::FindOpenGroup({3, 4, 9}), nullptr) << "no configuration: no group has room";
}

TEST_F(WorldBossUITest, SavingAKnownGroupChangesOnlyItsScoresAndMembers) {
  Ref<WorldBossGroup> group = Current("g", 3);
  group->CheatUsers.emplace(std::vector<UserCheatWB>(2));
  WorldBossUI::SaveGroup(group);

  auto update = Group("g", 8, 2, DateTime(2031, 1, 1));
  update->BossName = std::string("AnotherBoss");
  update->ScoreDics.emplace();
  update->ScoreDics->insert_or_assign("7", 120);
  update->userDisplays.emplace(std::vector<UserDisplay>(1));
  WorldBossUI::SaveGroup(update);

  Ref<WorldBossGroup> stored = WorldBossUI::GetGroup("g");
  EXPECT_EQ(stored->BossName, "Bossg");
  EXPECT_EQ(stored->CapThanDen, 3);
  EXPECT_EQ(stored->startTime, group->startTime);
  EXPECT_EQ(stored->CheatUsers->size(), 2u);
  EXPECT_EQ(stored->userCount, 2);
  EXPECT_EQ(stored->ScoreDics->at("7"), 120);
  EXPECT_EQ(stored->userDisplays->size(), 1u);

  auto unnamed = New<WorldBossGroup>();
  EXPECT_THROW(WorldBossUI::SaveGroup(unnamed), std::invalid_argument);
}

// Groups whose period has ended are dropped once no player has to claim
// from them; the current period's groups and those still to be claimed
// stay, so the table does not grow with every period.
TEST_F(WorldBossUITest, EndedGroupsNoPlayerHasToClaimAreDropped) {
  WorldBossUI::SaveGroup(Current("day1", 3));
  Join(1, "day1");
  Join(2, "day1");
  WorldBossUI::SaveGroup(Current("day1-alone", 5));
  Join(3, "day1-alone");

  // Player 4 plays every day and claims the next day, once the group's
  // period has ended: each claim lets its group go.
  for (int day = 1; day <= 30; ++day) {
    const std::string id = "p4-day" + std::to_string(day);
    WorldBossUI::SaveGroup(Current(id, 7));
    Join(4, id);
    clock.Advance(engine::TimeSpan::FromDays(1));
    Claim(4);
  }
  EXPECT_EQ(GroupIds(), (std::vector<std::string>{"day1", "day1-alone"})) << "players 1 to 3 have still to claim";

  Claim(1);
  EXPECT_EQ(GroupIds(), (std::vector<std::string>{"day1", "day1-alone"})) << "player 2 has still to claim";
  Claim(2);
  EXPECT_EQ(GroupIds(), (std::vector<std::string>{"day1-alone"}));

  // A group of the current period stays while it runs, joined or not.
  WorldBossUI::SaveGroup(Current("today", 3));
  EXPECT_EQ(WorldBossUI::RemoveEndedGroups(), 0);
  clock.Advance(engine::TimeSpan::FromDays(1));
  EXPECT_EQ(WorldBossUI::RemoveEndedGroups(), 1);
  EXPECT_EQ(GroupIds(), (std::vector<std::string>{"day1-alone"}));
  Claim(3);
  EXPECT_TRUE(GroupIds().empty());
}

TEST_F(WorldBossUITest, ANewGroupIsNeverDroppedBySavingIt) {
  // A group whose period has already ended (a broken configuration) is still
  // inserted: its players have not been entered yet.
  Ref<WorldBossGroup> ended = Group("late", 3, 1, clock.Now().AddHours(-48));
  WorldBossUI::SaveGroup(ended);
  EXPECT_EQ(GroupIds(), (std::vector<std::string>{"late"}));
  Join(1, "late");
  EXPECT_EQ(GroupIds(), (std::vector<std::string>{"late"}));
  WorldBossUI::SaveGroup(Current("next", 3));
  EXPECT_EQ(GroupIds(), (std::vector<std::string>{"late", "next"}));
}

}  // namespace
