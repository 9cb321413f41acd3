/*
 * Runs the milestone and quest updates of QuestProgress against a test database and a small
 * configuration built in SetUp. The tests store a player's state through the table classes, pass
 * in a UserInfo that holds just the GID, and look at both the returned object and the stored row,
 * because an update has to keep the two alike. A track's name serves twice: as the key of its
 * configuration and as the Name of its stored row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TestDatabase.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

const std::string kLampTrack(GrownUpData::GrownUpType[0]);
const std::string kChapterTrack(GrownUpData::GrownUpType[1]);

class QuestProgressTest : public DatabaseTest {
 protected:
  void SetUp() override {
    MakeDatabase();
    gid = GamerUI::CreateGamer(std::string("Tom"), std::string("English"), std::string("Android"))->GID;

    ConfigManager::GrownUps = NewMap<std::string, Ref<GrownUpConfig>>();
    auto lamp = New<GrownUpConfig>();
    // Two milestones, at lamp levels 2 and 4, so a lamp row carries two flags: level 2 gives
    // {true, false}, level 4 gives {true, true}.
    lamp->target = NewList<int64_t>({2, 4});
    ConfigManager::GrownUps->insert_or_assign(kLampTrack, lamp);
    auto chapter = New<GrownUpConfig>();
    // One milestone made of a pair: target holds the chapter (3) and param the level inside it
    // (5).
    chapter->target = NewList<int64_t>({3});
    chapter->param = NewList<int64_t>({5});
    ConfigManager::GrownUps->insert_or_assign(kChapterTrack, chapter);

    // Quest i is of type kQuestTypes[i]; the chapter quest asks for 1-1.
    auto quests = New<QuestConfig>();
    // The three lists are read by the same index. Six entries make 6 the first index without a
    // quest, which NextQuest is tried with below.
    quests->questType = NewList<QuestType>({QuestType::EquipPet, QuestType::LevelPlayer, QuestType::PlayThoRen,
                                            QuestType::LevelLoRen, QuestType::Chapter, QuestType::BanItem});
    quests->param1 = NewList<int64_t>({0, 0, 0, 0, 1, 0});
    quests->param2 = NewList<int64_t>({0, 0, 0, 0, 1, 0});
    ConfigManager::Quests = quests;
  }

  // Only the GID is filled in, so whatever else a test finds in the returned UserInfo was put
  // there by the update.
  Ref<UserInfo> Info() const {
    auto info = New<UserInfo>();
    info->GID = gid;
    return info;
  }
  // Reads the table anew on each call; nullptr means the player has no row for that track.
  Ref<GrownUpData> StoredTrack(const std::string& track) const {
    const auto rows = GrownUpUI::GetAll(gid);
    for (const auto& row : *rows)
      if (row->Name == track) return row;
    return nullptr;
  }
  // An upgradeEnd later than the clock means the upgrade is still running, and level is then the
  // level being built, not the finished one.
  void AddLamp(int32_t level, DateTime upgradeEnd) const {
    auto lamp = New<BuildingData>();
    lamp->GID = gid;
    lamp->Name = std::string(consts::LampBuildingName);
    lamp->Level = level;
    lamp->UpradeTime = upgradeEnd;
    BuildingUI::Add(lamp);
  }

  ConfigManager::ScopedState config;
  // Time stands still, so an end set one span after clock.Now() stays in the future for the whole
  // test.
  TimeUtils::FrozenClock clock{DateTime(2024, 6, 10, 12, 0, 0)};
  int64_t gid = 0;
};

TEST_F(QuestProgressTest, ChapterMilestoneIsPassedOnlyBeyondItsChapterAndLevel) {
  // 9-9 lies far beyond the milestone, so the false flag below comes from the row being new and
  // not from the progress.
  ProgressUI::Set(gid, 9, 9);
  QuestProgress::UpdateGrowUpByProgress(Info());
  ASSERT_NE(StoredTrack(kChapterTrack), nullptr) << "the first update creates the row";
  EXPECT_EQ(StoredTrack(kChapterTrack)->status, std::vector<bool>{false}) << "... and sets no flag yet";

  // The milestone is 3-5 and has to be exceeded: 3-5 itself fails, 3-6 passes, and 4-0 passes
  // because a higher chapter counts whatever its level. The cases share one row, so 2-9 after 4-0
  // also shows that a set flag is worked out again and can go back to false.
  struct Case {
    int32_t chap, level;
    bool reached;
  } cases[] = {{3, 5, false}, {3, 6, true}, {4, 0, true}, {2, 9, false}, {3, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chapter " << c.chap << " level " << c.level);
    ProgressUI::Set(gid, c.chap, c.level);
    Ref<UserInfo> info = QuestProgress::UpdateGrowUpByProgress(Info());
    EXPECT_EQ(StoredTrack(kChapterTrack)->status, std::vector<bool>{c.reached});
    ASSERT_NE(info->Progress, nullptr) << "the progress it used is loaded into the UserInfo";
    EXPECT_EQ(info->Progress->Chap, c.chap);
  }
}

// Unlike the chapter track, this one makes its row and sets the flags in a single update, and a
// level equal to the target is enough: 4 reaches both 2 and 4.
TEST_F(QuestProgressTest, LampMilestonesFollowTheStoredLampLevel) {
  QuestProgress::UpdateGrowUpByLamp(Info());
  EXPECT_EQ(StoredTrack(kLampTrack), nullptr) << "without the lamp building nothing is made";

  // Level 4 while its upgrade runs: the stored level already counts.
  AddLamp(4, clock.Now() + TimeSpan(0, 1, 0, 0));
  Ref<UserInfo> info = QuestProgress::UpdateGrowUpByLamp(Info());
  ASSERT_NE(StoredTrack(kLampTrack), nullptr) << "made and set in the same update";
  EXPECT_EQ(StoredTrack(kLampTrack)->status, (std::vector<bool>{true, true}));
  ASSERT_EQ(info->GrownUp->size(), 1u);
  EXPECT_EQ((*info->GrownUp)[0]->status, (std::vector<bool>{true, true}));
}

TEST_F(QuestProgressTest, AChangedMilestoneCountResizesEveryList) {
  AddLamp(2, DateTime());
  QuestProgress::UpdateGrowUpByLamp(Info());
  Ref<GrownUpData> row = StoredTrack(kLampTrack);
  (*row->claimeds)[std::string(GrownUpData::Tier[1])] = std::vector<bool>{true};  // a list one short
  row->claimeds->erase(std::string(GrownUpData::Tier[2]));                       // a tier missing
  // Written back so that the next update starts from the uneven claim lists.
  GrownUpUI::Update(row);
  // The third target, 6, is above lamp level 2, so the status grows from {true, false} to {true,
  // false, false}.
  ConfigManager::GrownUps->at(kLampTrack)->target = NewList<int64_t>({2, 4, 6});

  QuestProgress::UpdateGrowUpByLamp(Info());
  row = StoredTrack(kLampTrack);
  EXPECT_EQ(row->status, (std::vector<bool>{true, false, false}));
  for (std::string_view tier : GrownUpData::Tier) {
    SCOPED_TRACE(tier);
    ASSERT_TRUE(row->claimeds->contains(std::string(tier)));
    EXPECT_EQ(row->claimeds->at(std::string(tier))->size(), 3u);
  }
  EXPECT_TRUE(row->GetClaimsAtIndex(GrownUpData::Tier[1], 0)) << "what was claimed stays claimed";
}

TEST_F(QuestProgressTest, AMissingTrackConfigurationFails) {
  ConfigManager::GrownUps->erase(kChapterTrack);
  EXPECT_THROW(QuestProgress::UpdateGrowUpByProgress(Info()), std::runtime_error);
}

// Each quest type takes its starting progress from another table. Pets in slots 1 and 3 give 3,
// which matches the last filled slot and not the count of two. The lamp quest gives 2 because only
// the finished level counts here, while the lamp milestones already count the level being built.
TEST_F(QuestProgressTest, NextQuestStartsFromThePlayersState) {
  auto slots = New<PetEquipData>();
  slots->GID = gid;
  slots->Pet1 = std::string("Pet_Ca");
  slots->Pet3 = std::string("Pet_Ho");
  PetEquipUI::Set(slots);
  GamerUI::SetExpLevel(gid, 0, 7);
  auto hunt = New<BossHuntData>();
  hunt->GID = gid;
  hunt->Name = std::string(BossHuntData::BossType[0]);
  hunt->playCount = 2;
  BossHuntUI::Update(hunt);
  AddLamp(3, clock.Now() + TimeSpan(0, 1, 0, 0));  // upgrading from 2 to 3
  ProgressUI::Set(gid, 1, 1);

  struct Case {
    int32_t questIdx;
    int64_t progress;
  } cases[] = {{0, 3}, {1, 7}, {2, 2}, {3, 2}, {4, 4}, {5, 0}, {6, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "quest " << c.questIdx);
    auto quest = New<QuestData>();
    quest->GID = gid;
    quest->questIdx = c.questIdx;
    // No configured quest in the cases starts at 9, so a value left over would show. Index 6 has
    // no quest, and there the 9 has to stay.
    quest->progress = 9;
    QuestUI::Update(quest);
    Ref<UserInfo> info = QuestProgress::NextQuest(Info());
    EXPECT_EQ(info->Quest->progress, c.progress);
    EXPECT_EQ(QuestUI::Get(gid)->progress, c.progress) << "stored";
  }
}

TEST_F(QuestProgressTest, QuestProgressChangesOnlyForTheCurrentQuestsType) {
  // No quest yet: it is made (quest 0, EquipPet, no pets: progress 0).
  Ref<UserInfo> info = QuestProgress::UpdateQuestProgress(Info(), QuestType::BanItem, 5);
  ASSERT_NE(QuestUI::Get(gid), nullptr);
  EXPECT_EQ(QuestUI::Get(gid)->progress, 0);

  // The type now matches quest 0, so the value reaches both the returned object and the stored
  // row; the BanItem call before it left the progress at 0.
  info = QuestProgress::UpdateQuestProgress(Info(), QuestType::EquipPet, 2);
  EXPECT_EQ(info->Quest->progress, 2);
  EXPECT_EQ(QuestUI::Get(gid)->progress, 2);

  EXPECT_EQ(QuestProgress::UpdateQuestProgress(nullptr, QuestType::EquipPet, 1), nullptr);
}

}  // namespace
