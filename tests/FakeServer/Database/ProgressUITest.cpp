// Campaign progress and the quest line.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

// Checks the campaign position, a pair of chapter and level, and the quest row of a player.
// Campaign cases run from a table, each starting from a known row or from none, and compare the
// answer as well as the stored row.
constexpr int64_t kGid = 7;

using ProgressUITest = TableClassTest;

std::vector<int32_t> ChapLevel(const Ref<ProgressData>& p) { return {p->Chap, p->Level}; }

TEST_F(ProgressUITest, TheCampaignAdvancesByLevelAndByChapter) {
  // `before` is empty for a player without a row. Advancing the chapter sets the level to 0, so
  // {2, 4} becomes {3, 0}. Without a row, advancing the level gives {0, 1}, the same as a first
  // Get, not {0, 2}.
  struct Case {
    const char* op;
    std::optional<std::vector<int32_t>> before;  // chapter, level
    std::function<Ref<ProgressData>()> run;
    std::vector<int32_t> want;
  } cases[] = {
      {"Get of a new player", std::nullopt, [] { return ProgressUI::Get(kGid); }, {0, 1}},
      {"Get again", std::vector<int32_t>{0, 1}, [] { return ProgressUI::Get(kGid); }, {0, 1}},
      {"AdvanceLevel", std::vector<int32_t>{2, 4}, [] { return ProgressUI::AdvanceLevel(kGid); }, {2, 5}},
      {"AdvanceChapter", std::vector<int32_t>{2, 4}, [] { return ProgressUI::AdvanceChapter(kGid); }, {3, 0}},
      {"AdvanceLevel of a new player", std::nullopt, [] { return ProgressUI::AdvanceLevel(kGid); }, {0, 1}},
      {"AdvanceChapter of a new player", std::nullopt, [] { return ProgressUI::AdvanceChapter(kGid); }, {1, 0}},
      {"Set", std::vector<int32_t>{2, 4}, [] { return ProgressUI::Set(kGid, -1, 9); }, {-1, 9}},
      {"Set of a new player", std::nullopt, [] { return ProgressUI::Set(kGid, 5, 2); }, {5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    auto rows = Rows<ProgressData>(TableId::ProgressData);
    // Clears the previous case's row. Without this, Insert would throw on the used key and the
    // new-player cases would find a row.
    rows.Remove(PlayerKey(kGid));
    if (c.before) {
      auto p = New<ProgressData>();
      p->GID = kGid;
      p->Chap = (*c.before)[0];
      p->Level = (*c.before)[1];
      rows.Insert(PlayerKey(kGid), p);
    }
    EXPECT_EQ(ChapLevel(c.run()), c.want);
    EXPECT_EQ(ChapLevel(rows.GetStored(PlayerKey(kGid))), c.want);
  }
}

TEST_F(ProgressUITest, QuestRowsAreMadeByTheirFirstUpdate) {
  EXPECT_EQ(QuestUI::Get(kGid), nullptr);
  auto quest = New<QuestData>();
  quest->GID = kGid;
  quest->questIdx = 3;
  quest->progress = 40;
  QuestUI::Update(quest);
  Ref<QuestData> got = QuestUI::Get(kGid);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->questIdx, 3);
  EXPECT_EQ(got->progress, 40);
  // The same object is sent again with one changed value; the row is updated, so the count stays
  // at 1.
  quest->progress = 41;
  QuestUI::Update(quest);
  EXPECT_EQ(QuestUI::Get(kGid)->progress, 41);
  EXPECT_EQ(RowCount(TableId::QuestData), 1u);
}

}  // namespace
