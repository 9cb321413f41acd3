// Feature records: JSON keys and defaults, regeneration by time, buildings,
// milestone passes, world boss scores, the zombie index, which copies are
// deep and which share, and the offer's configuration lookup.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/Config/ActivityConfigs.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// "@" in an expected text stands for the JSON of the zero date-time.
std::string WithZeroDates(std::string text) {
  // The zero date-time is tick 0, written with seven fraction digits because a tick is 100 ns.
  const std::string zero = "\"0001-01-01T00:00:00.0000000Z\"";
  // The search goes on behind the inserted text, so that text is not scanned again. An expected
  // text can't use "@" for anything else.
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + zero.size())) {
    text.replace(at, 1, zero);
  }
  return text;
}

// Holds two ways to an untouched record: constructing it and reading it from an empty object. They
// are functions so that the loop can run them one by one and name the record that fails.
struct DefaultCase {
  const char* record;
  std::function<std::string()> fresh;
  std::function<std::string()> fromEmpty;
  std::string expected;
};

// The lambdas capture nothing; the type argument alone picks the record, which must be default
// constructible and readable from JSON.
template <class T>
DefaultCase Defaults(const char* record, const char* expected) {
  return {record, [] { return engine::ToJson(T{}); }, [] { return engine::ToJson(engine::FromJson<T>("{}")); },
          WithZeroDates(expected)};
}

TEST(ActivityRecordsTest, NewRecordsWriteTheirKeysInOrder) {
  // The clock has to stay in scope until the loop ends, because MailData takes its sendTime when
  // it is constructed. MinValue makes that time match the zero date-time in the expected text.
  TimeUtils::FrozenClock clock(DateTime::MinValue);  // a new mail is sent "now"
  // The whole text is compared, so spelling, order and defaults are all part of the stored form. A
  // key such as UpradeTime has to keep its spelling, or data already written would no longer be
  // found under it. Unset strings, lists and maps are written as null, not as empty ones.
  const DefaultCase cases[] = {
      Defaults<GTTG>("GTTG", R"({"ID":null,"GID":0,"Name":null,"Val":0,"MaxVal":0,"LastUpdate":@})"),
      Defaults<BuildingData>("BuildingData",
                             R"({"ID":null,"GID":0,"Name":null,"Level":0,"EXP":0,"UpradeTime":@})"),
      Defaults<AFKRewardData>(
          "AFKRewardData",
          R"({"GID":0,"lastClaimTime":@,"lastDropMatTime":@,"lastDropSeedTime":@,"afkRewards":null})"),
      Defaults<BayNgayData>("BayNgayData", R"({"GID":0,"claimProgress":0,"lastClaimTime":@})"),
      Defaults<GrownUpData>("GrownUpData",
                            R"({"ID":null,"GID":0,"Name":null,"VIP":false,"SUPER":false,"status":null,)"
                            R"("claimeds":null,"allDone":false,"allDoneTime":@})"),
      Defaults<BossHuntData>("BossHuntData",
                             R"({"ID":null,"GID":0,"Name":null,"level":0,"freeNumToday":0,"adNumToday":0,)"
                             R"("playCount":0})"),
      Defaults<QuestData>("QuestData", R"({"GID":0,"questIdx":0,"progress":0})"),
      Defaults<WorldBossData>("WorldBossData",
                              R"({"GID":0,"GroupID":null,"BossName":null,"CapThanDen":0,"endTime":@})"),
      Defaults<UserCheatWB>("UserCheatWB", R"({"ID":0,"display":null,"cheatScore":0,"updateTime":@})"),
      Defaults<WorldBossGroup>("WorldBossGroup",
                               R"({"GroupID":null,"CapThanDen":0,"BossName":null,"userCount":0,)"
                               R"("ScoreDics":null,"userDisplays":null,"CheatUsers":null,"startTime":@,)"
                               R"("lockTime":@,"endTime":@})"),
      Defaults<ZomDexData>("ZomDexData", R"({"GID":0,"zomStatus":null})"),
      Defaults<DailyRewardOfferData>("DailyRewardOfferData",
                                     R"({"ID":null,"GID":0,"Name":null,"lastIndex":0,"lastClaim":@,)"
                                     R"("allClaimed":false})"),
      Defaults<DailyCounter>("DailyCounter", R"({"ID":null,"GID":0,"Name":null,"Count":0,"Date":@})"),
      Defaults<MerchantData>("MerchantData",
                             R"({"GID":0,"lastRefresh":@,"items":null,"prices":null,"purchased":null,)"
                             R"("refreshCount":0})"),
      Defaults<DanhHieuData>("DanhHieuData",
                             R"({"GID":0,"DanhHieuIdx":0,"CurATKIdx":0,"CurDEFIdx":0,"CurHPIdx":0})"),
      Defaults<VuonData>("VuonData",
                         R"({"ID":null,"GID":0,"Slot":0,"Plant":null,"STime":@,"Duration":0,"Status":0})"),
      Defaults<VuonGamer>("VuonGamer", R"({"GID":0,"LoaiDebuff":0,"MinuteGetDebuff":@,"Reward":null})"),
      Defaults<AutoXoaDenData>("AutoXoaDenData", R"({"GID":0,"MaxNum":0,"MinRarity":0})"),
      Defaults<UserDisplay>("UserDisplay", R"({"GID":0,"Name":null,"Ava":null,"Progress":0})"),
      Defaults<MailContent>("MailContent", R"({"text":null,"reward":null,"link":null})"),
      Defaults<MailData>("MailData",
                         R"({"ID":null,"GID":0,"name":null,"fromGID":0,"content":null,"status":0,)"
                         R"("sendTime":@,"clientVersion":0})"),
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.fresh(), c.expected) << c.record;
    // Keys missing from the input must keep the values the constructor gave them.
    EXPECT_EQ(c.fromEmpty(), c.expected) << c.record;
  }
}

TEST(ActivityRecordsTest, NewMailIsSentNow) {
  const DateTime now(2024, 5, 6, 7, 8, 9);
  TimeUtils::FrozenClock clock(now);
  EXPECT_EQ(MailData{}.sendTime, now);
  // Reading starts from a constructed record, so a mail stored without a sendTime gets the time of
  // reading. A stored time replaces it, as the next check shows.
  EXPECT_EQ(engine::FromJson<MailData>("{}").sendTime, now);
  EXPECT_EQ(engine::FromJson<MailData>(R"({"sendTime":"2020-01-01T00:00:00Z"})").sendTime, DateTime(2020, 1, 1));
}

TEST(ActivityRecordsTest, MailStatusTravelsAsItsNumber) {
  struct MailCase {
    MailStatus status;
    int number;
  } mails[] = {{MailStatus::Unread, 0}, {MailStatus::Read, 1}, {MailStatus::Received, 2}};
  for (const auto& c : mails) {
    MailData mail;
    mail.status = c.status;
    const std::string json = engine::ToJson(mail);
    // The comma closes the number, so that 1 could not match the start of 12. This relies on
    // status not being the last key of the record.
    EXPECT_NE(json.find("\"status\":" + std::to_string(c.number) + ","), std::string::npos) << json;
    EXPECT_EQ(engine::FromJson<MailData>(json).status, c.status);
  }
}

TEST(ActivityRecordsTest, NestedRecordsRoundTrip) {
  GrownUpData pass;
  pass.Name = std::string(GrownUpData::GrownUpType[1]);
  pass.status = std::vector<bool>{true, false};
  // The map is optional and starts out null, so it has to be created before it is indexed. One
  // tier below gets a list and another a null list, since both must survive the trip.
  pass.claimeds.emplace();
  (*pass.claimeds)[std::string(GrownUpData::Tier[0])] = std::vector<bool>{true, false};
  (*pass.claimeds)[std::string(GrownUpData::Tier[2])] = std::nullopt;
  pass.allDoneTime = DateTime(2024, 1, 2, 3, 4, 5, 6);

  WorldBossGroup group;
  group.ScoreDics.emplace();
  // The score is 2^53 + 1, the smallest positive integer a double cannot hold. Passing through a
  // double would turn it into 9007199254740992.
  group.ScoreDics->insert_or_assign("9007199254740993", int64_t{9007199254740993});
  group.userDisplays = std::vector<UserDisplay>{UserDisplay{1, "a", "av1", 5}};
  UserCheatWB rival;
  rival.ID = 77;
  // A display inside a rival, with a null picture, checks that null survives two levels down.
  rival.display = UserDisplay{0, "bot", std::nullopt, 0};
  rival.cheatScore = 1234;
  group.CheatUsers = std::vector<UserCheatWB>{rival};

  MerchantData merchant;
  // The second item is null and must come back as null in the same place, not be dropped from the
  // array.
  merchant.items = std::vector<Ref<CardReward>>{New<CardReward>(CardReward{{"Sword", 1}}), nullptr};
  merchant.prices = std::vector<Ref<CardReward>>{New<CardReward>(CardReward{{"Gem", 50}, {"Gold", 10}})};
  merchant.purchased = std::vector<bool>{false, true};

  MailData mail;
  mail.content = New<MailContent>();
  mail.content->text = "hello";
  mail.content->reward = New<GeneralReward>(CardReward{{"Gold", 5}});
  // A reward is written as a plain map of amounts, so this name is lost when the mail is stored
  // and read again.
  mail.content->reward->Name = "not carried";
  mail.status = MailStatus::Received;

  ZomDexData dex;
  dex.zomStatus.emplace();
  // Z2 goes in before Z1 so that insertion order differs from sorted order.
  dex.zomStatus->insert_or_assign("Z2", 2);
  dex.zomStatus->insert_or_assign("Z1", 1);

  struct Case {
    const char* record;
    std::string json;
    // Each function reads the text into its own record type and writes it again. Comparing texts
    // needs no equality operator on the records, but it can't notice a field that is not written
    // at all, so some texts are also checked literally below.
    std::function<std::string(const std::string&)> roundTrip;
  } cases[] = {
      {"GrownUpData", engine::ToJson(pass),
       [](const std::string& j) { return engine::ToJson(engine::FromJson<GrownUpData>(j)); }},
      {"WorldBossGroup", engine::ToJson(group),
       [](const std::string& j) { return engine::ToJson(engine::FromJson<WorldBossGroup>(j)); }},
      {"MerchantData", engine::ToJson(merchant),
       [](const std::string& j) { return engine::ToJson(engine::FromJson<MerchantData>(j)); }},
      {"MailData", engine::ToJson(mail),
       [](const std::string& j) { return engine::ToJson(engine::FromJson<MailData>(j)); }},
      {"ZomDexData", engine::ToJson(dex),
       [](const std::string& j) { return engine::ToJson(engine::FromJson<ZomDexData>(j)); }},
  };
  for (const auto& c : cases) EXPECT_EQ(c.roundTrip(c.json), c.json) << c.record;

  // The indexes follow the order of the table above; a case inserted there shifts them.
  EXPECT_NE(cases[0].json.find(R"("status":[true,false],"claimeds":{"Free":[true,false],"Super":null})"),
            std::string::npos)
      << cases[0].json;
  EXPECT_NE(cases[2].json.find(R"("items":[{"Sword":1},null],"prices":[{"Gem":50,"Gold":10}],)"
                               R"("purchased":[false,true])"),
            std::string::npos)
      << cases[2].json;
  EXPECT_NE(cases[3].json.find(R"("content":{"text":"hello","reward":{"Gold":5},"link":null})"), std::string::npos)
      << "a mail's reward travels as its amounts: " << cases[3].json;
  EXPECT_NE(cases[4].json.find(R"({"Z2":2,"Z1":1})"), std::string::npos) << "insertion order kept";
}

// ---- Regenerating values ------------------------------------------------------

TEST(ActivityRecordsTest, UpdateByTime) {
  const DateTime start(2024, 6, 1, 12, 0, 0);
  // Cycles are the whole seconds elapsed divided by the cycle length: 250 s at 100 s makes 2.
  // LastUpdate moves on by 200 s and not 250, so the remaining 50 s count toward the next cycle.
  struct Case {
    const char* what;
    int32_t val;
    int32_t maxVal;
    // Given in ticks so that a case can stop one tick short of 200 s. That is 199 whole seconds,
    // hence 1 cycle and not 2.
    int64_t elapsedTicks;
    int64_t cycleSeconds;
    int32_t valAfter;
    // Time moves on even when the value is full. Otherwise the time spent at the maximum would pay
    // out at once as soon as the value drops below it.
    int64_t advancedSeconds;
  } cases[] = {
      {"250 s of 100 s cycles", 3, 5, 250 * TimeSpan::TicksPerSecond, 100, 5, 200},
      {"gain below the maximum", 1, 10, 250 * TimeSpan::TicksPerSecond, 100, 3, 200},
      {"a full value keeps its value but advances", 5, 5, 250 * TimeSpan::TicksPerSecond, 100, 5, 200},
      {"a value above the maximum is not cut", 7, 5, 250 * TimeSpan::TicksPerSecond, 100, 7, 200},
      {"the fraction of a second is dropped", 3, 5, 200 * TimeSpan::TicksPerSecond - 1, 100, 4, 100},
      {"exactly one cycle", 3, 5, 100 * TimeSpan::TicksPerSecond, 100, 4, 100},
      {"less than a cycle", 3, 5, 99 * TimeSpan::TicksPerSecond, 100, 3, 0},
      {"no time", 3, 5, 0, 100, 3, 0},
      {"many more cycles than the maximum", 0, 5, 86400 * TimeSpan::TicksPerSecond, 60, 5, 86400},
      {"the clock set back counts no cycle", 3, 5, -250 * TimeSpan::TicksPerSecond, 100, 3, 0},
      {"the clock set back on a full value", 5, 5, -250 * TimeSpan::TicksPerSecond, 100, 5, 0},
      {"a cycle of 0 changes nothing", 3, 5, 250 * TimeSpan::TicksPerSecond, 0, 3, 0},
      {"a negative cycle changes nothing", 3, 5, 250 * TimeSpan::TicksPerSecond, -100, 3, 0},
      {"a cycle longer than any time", 3, 5, 250 * TimeSpan::TicksPerSecond, INT64_MAX, 3, 0},
      {"a maximum below 0 never lowers the value", -3, -1, 250 * TimeSpan::TicksPerSecond, 100, -3, 200},
  };
  for (const auto& c : cases) {
    GTTG value;
    value.Val = c.val;
    value.MaxVal = c.maxVal;
    value.LastUpdate = start;
    const int64_t cycles = value.UpdateByTime(start.AddTicks(c.elapsedTicks), c.cycleSeconds);
    EXPECT_EQ(value.Val, c.valAfter) << c.what;
    EXPECT_EQ(value.LastUpdate, start + TimeSpan::FromTicks(c.advancedSeconds * TimeSpan::TicksPerSecond)) << c.what;
    // The result counts elapsed cycles, not points gained: a day of 60 s cycles returns 1440 while
    // the value rises by 5. The condition keeps the test itself from dividing by a cycle of 0.
    EXPECT_EQ(cycles, c.cycleSeconds > 0 ? c.advancedSeconds / c.cycleSeconds : 0) << c.what;
  }
}

TEST(ActivityRecordsTest, UpdateByTimeOverTheWholeCalendar) {
  GTTG value;
  value.Val = 0;
  value.MaxVal = INT32_MAX;
  value.LastUpdate = DateTime::MinValue;
  // The calendar spans more than 300 billion seconds, far beyond 32 bits. The count must stay
  // 64-bit, and the new value must be limited to MaxVal before it is narrowed.
  const int64_t cycles = value.UpdateByTime(DateTime::MaxValue, 1);
  EXPECT_EQ(cycles, DateTime::MaxTicks / TimeSpan::TicksPerSecond);
  EXPECT_EQ(value.Val, INT32_MAX);
  // MinValue is tick 0, so the new LastUpdate is simply the cycles counted in ticks. The last
  // fraction of a second of the calendar is left over.
  EXPECT_EQ(value.LastUpdate.Ticks(), cycles * TimeSpan::TicksPerSecond);
}

TEST(ActivityRecordsTest, UpdateByTimeAfterTheClockReturns) {
  // Setting the clock back and forth again must not lose the running cycle.
  const DateTime start(2024, 6, 1);
  GTTG value;
  value.Val = 0;
  value.MaxVal = 10;
  value.LastUpdate = start;
  // A day back must leave LastUpdate at start. If it moved back too, the next call would see 86750
  // s, count 867 cycles and fill the value to 10.
  value.UpdateByTime(start - TimeSpan(1, 0, 0, 0), 100);
  // 350 s hold 3 cycles, and the other 50 s remain for later.
  value.UpdateByTime(start + TimeSpan(0, 0, 0, 350), 100);
  EXPECT_EQ(value.Val, 3);
  EXPECT_EQ(value.LastUpdate, start + TimeSpan(0, 0, 0, 300));
}

TEST(ActivityRecordsTest, IsFull) {
  // Full means at or above the maximum. A value over it counts, and so does 0 of 0, which is what
  // a new record holds.
  struct Case {
    int32_t val, maxVal;
    bool full;
  } cases[] = {{4, 5, false}, {5, 5, true}, {6, 5, true}, {0, 0, true}};
  for (const auto& c : cases) {
    GTTG value;
    value.Val = c.val;
    value.MaxVal = c.maxVal;
    EXPECT_EQ(value.IsFull(), c.full) << c.val << "/" << c.maxVal;
  }
}

// ---- Buildings ----------------------------------------------------------------

TEST(ActivityRecordsTest, BuildingLevelDuringAnUpgrade) {
  const DateTime end(2024, 6, 1, 10, 0, 0);
  // UpradeTime is the moment the upgrade ends, and Level already holds the level being built.
  // Until then the level in force is one lower, so 4 reads as 3; the end itself counts as
  // finished.
  struct Case {
    const char* what;
    DateTime now;
    int32_t level;
    bool upgrading;
    // Going one below INT32_MIN would overflow, so that level is returned as it is.
    int32_t current;
  } cases[] = {
      {"before the end", end.AddTicks(-1), 4, true, 3},
      {"exactly at the end", end, 4, false, 4},
      {"after the end", end + TimeSpan(0, 1, 0, 0), 4, false, 4},
      {"the lowest level while upgrading", end.AddTicks(-1), INT32_MIN, true, INT32_MIN},
  };
  for (const auto& c : cases) {
    BuildingData building;
    building.Level = c.level;
    building.UpradeTime = end;
    EXPECT_EQ(building.IsUpgrading(c.now), c.upgrading) << c.what;
    EXPECT_EQ(building.GetCurrentLevel(c.now), c.current) << c.what;
  }
}

// ---- Milestone passes ---------------------------------------------------------

class ActivityRecordsGrownUpTest : public ::testing::Test {
 protected:
  // Milestones 0 and 2 are reached and 1 is not, and a single claim is set, for Tier[1] at index
  // 2. A mixed-up index or tier therefore gives a different answer in the tests below.
  void SetUp() override {
    pass.Name = std::string(GrownUpData::GrownUpType[0]);
    pass.status = std::vector<bool>{true, false, true};
    pass.claimeds.emplace();
    for (auto tier : GrownUpData::Tier) (*pass.claimeds)[std::string(tier)] = std::vector<bool>{false, false, false};
    (*(*pass.claimeds)[std::string(GrownUpData::Tier[1])])[2] = true;
  }
  GrownUpData pass;
};

TEST_F(ActivityRecordsGrownUpTest, StatusAtIndex) {
  // An index outside the list answers false instead of throwing, both one past the end and below
  // zero.
  struct Case {
    int32_t index;
    bool reached;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {-1, false}};
  for (const auto& c : cases) EXPECT_EQ(pass.GetStatusAtIndex(c.index), c.reached) << c.index;
  pass.status.reset();
  // A null list counts as nothing reached.
  EXPECT_FALSE(pass.GetStatusAtIndex(0));
}

TEST_F(ActivityRecordsGrownUpTest, ClaimsAtIndexNeedTheTierAndTheIndex) {
  EXPECT_TRUE(pass.GetClaimsAtIndex(GrownUpData::Tier[1], 2));
  EXPECT_FALSE(pass.GetClaimsAtIndex(GrownUpData::Tier[0], 2));
  // Claims are stricter than statuses: a lookup that finds no entry throws, because false would
  // read as "not claimed yet".
  EXPECT_THROW(pass.GetClaimsAtIndex("NoSuchTier", 0), std::out_of_range);
  EXPECT_THROW(pass.GetClaimsAtIndex(GrownUpData::Tier[0], 3), std::out_of_range);
  EXPECT_THROW(pass.GetClaimsAtIndex(GrownUpData::Tier[0], -1), std::out_of_range);
  (*pass.claimeds)[std::string(GrownUpData::Tier[2])].reset();
  // The key is still in the map but its list is null. This has to end in the same exception, as
  // does the null map after it, since reading an empty optional is undefined behaviour.
  EXPECT_THROW(pass.GetClaimsAtIndex(GrownUpData::Tier[2], 0), std::out_of_range);
  pass.claimeds.reset();
  EXPECT_THROW(pass.GetClaimsAtIndex(GrownUpData::Tier[0], 0), std::out_of_range);
}

TEST_F(ActivityRecordsGrownUpTest, CopiesOwnTheirListsAndMap) {
  // Clone and the copy constructor are separate ways to a copy, and both are taken before the
  // source changes. A list or map still shared with the source would show one of the edits that
  // follow.
  const auto clone = pass.Clone();
  GrownUpData copy = pass;
  (*pass.status)[1] = true;
  (*(*pass.claimeds)[std::string(GrownUpData::Tier[0])])[0] = true;
  pass.claimeds->insert_or_assign("Extra", std::vector<bool>{});
  for (const GrownUpData* c : {clone.get(), &copy}) {
    EXPECT_FALSE(c->GetStatusAtIndex(1));
    EXPECT_FALSE(c->GetClaimsAtIndex(GrownUpData::Tier[0], 0));
    // The three tiers from SetUp; "Extra" was added to the source after copying.
    EXPECT_EQ(c->claimeds->size(), 3u);
  }
  GrownUpData empty;
  EXPECT_FALSE(empty.Clone()->status.has_value()) << "null lists stay null";
  EXPECT_FALSE(empty.Clone()->claimeds.has_value());
}

TEST(ActivityRecordsTest, ClassNamesAreDistinct) {
  EXPECT_NE(GrownUpData::GrownUpType[0], GrownUpData::GrownUpType[1]);
  for (auto a : GrownUpData::Tier) {
    for (auto b : GrownUpData::Tier) {
      if (a != b) {
        // No tier name may be the ending of another, so a text ending in a tier name points to one
        // tier only.
        EXPECT_FALSE(a.ends_with(b)) << a << " ends with " << b;
      }
    }
  }
  EXPECT_NE(BossHuntData::BossType[0], BossHuntData::BossType[1]);
}

// ---- World boss ---------------------------------------------------------------

TEST(ActivityRecordsTest, UpdateUserScoreStoresTheLatestScore) {
  WorldBossGroup group;
  group.UpdateUserScore("1", 50);  // a null map is created
  group.UpdateUserScore("2", 80);
  group.UpdateUserScore("1", 20);  // lower than the stored one: stored anyway
  ASSERT_TRUE(group.ScoreDics.has_value());
  // Overwriting a score keeps the user's place: "1" stays ahead of "2" although it was written
  // last.
  EXPECT_EQ(engine::ToJson(*group.ScoreDics), R"({"1":20,"2":80})");
}

TEST(ActivityRecordsTest, WorldBossCopiesOwnScoresDisplaysAndRivals) {
  WorldBossGroup group;
  group.UpdateUserScore("1", 50);
  group.userDisplays = std::vector<UserDisplay>{UserDisplay{1, "a", "av", 3}};
  UserCheatWB rival;
  rival.display = UserDisplay{0, "bot", "av2", 1};
  group.CheatUsers = std::vector<UserCheatWB>{rival};

  // The clone is taken first, and then the source changes at several depths: a score overwritten,
  // a user added, names changed inside displays, a rival appended. Sharing at one of these levels
  // would show up in the checks below.
  const auto clone = group.Clone();
  group.UpdateUserScore("1", 99);
  group.UpdateUserScore("3", 1);
  (*group.userDisplays)[0].Name = "changed";
  (*group.CheatUsers)[0].display->Name = "changed";
  group.CheatUsers->emplace_back();

  EXPECT_EQ(clone->ScoreDics->at("1"), 50);
  EXPECT_EQ(clone->ScoreDics->size(), 1u);
  EXPECT_EQ((*clone->userDisplays)[0].Name, "a");
  // Stops the test here if the size is wrong, before the first element is read.
  ASSERT_EQ(clone->CheatUsers->size(), 1u);
  EXPECT_EQ((*clone->CheatUsers)[0].display->Name, "bot");

  // A rival cloned by itself must own its display too, not just one cloned along with its group.
  const auto rivalClone = rival.Clone();
  rival.display->Ava = "changed";
  EXPECT_EQ(rivalClone->display->Ava, "av2");
}

// ---- Zombie index -------------------------------------------------------------

TEST(ActivityRecordsTest, ZombieStatusOnlyRises) {
  ZomDexData dex;
  // The steps run in order on one record, and each builds on what the earlier ones stored, so they
  // can't be reordered freely.
  struct Step {
    const char* code;
    int32_t status;
    // Tells whether anything was stored. Repeating a status or sending a lower one answers false,
    // while a new code answers true even with status 0.
    bool changed;
    int32_t stored;
  } steps[] = {
      {"Z1", 1, true, 1},   // added (the null map is created)
      {"Z1", 1, false, 1},  // already there
      {"Z1", 2, true, 2},   // raised
      {"Z1", 1, false, 2},  // a lower one is ignored
      {"Z2", 0, true, 0},   // another code is added
  };
  for (const auto& s : steps) {
    EXPECT_EQ(dex.UpdateZomStatus(s.code, s.status), s.changed) << s.code << " " << s.status;
    EXPECT_EQ(dex.zomStatus->at(s.code), s.stored) << s.code << " " << s.status;
  }
  // Both a raised status and a new code are applied after cloning, so a shared map would fail one
  // of the checks.
  const auto clone = dex.Clone();
  dex.UpdateZomStatus("Z2", 2);
  dex.UpdateZomStatus("Z3", 1);
  EXPECT_EQ(clone->zomStatus->at("Z2"), 0) << "a copy owns its map";
  EXPECT_FALSE(clone->zomStatus->contains("Z3"));
}

TEST(ActivityRecordsTest, HasZomCanClaim) {
  ZomDexConfig config;
  config.zomCodeNames = NewMap<std::string, int32_t>();
  config.zomCodeNames->insert_or_assign("Z1", 1);
  config.zomCodeNames->insert_or_assign("B1", 2);
  // Status 2 is the one that can be claimed: neither 1 nor 3 counts. The code must also be in the
  // configuration, so a leftover "Old" at 2 does not light up the claim.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int32_t>> statuses;
    // A pointer, so that null can stand for a configuration that is not loaded. The answer is then
    // false even though Z1 is at 2.
    const ZomDexConfig* config;
    bool canClaim;
  } cases[] = {
      {"no configuration loaded", {{"Z1", 2}}, nullptr, false},
      {"a known monster ready", {{"Z1", 1}, {"B1", 2}}, &config, true},
      {"ready only for a monster the index no longer has", {{"Old", 2}, {"Z1", 1}}, &config, false},
      {"nothing ready", {{"Z1", 1}, {"B1", 3}}, &config, false},
      {"no statuses", {}, &config, false},
  };
  for (const auto& c : cases) {
    ZomDexData dex;
    // Statuses go in through the same method the record uses elsewhere. With an empty list the
    // loop does nothing and the map stays null.
    for (const auto& [code, status] : c.statuses) dex.UpdateZomStatus(code, status);
    EXPECT_EQ(dex.HasZomCanClaim(c.config), c.canClaim) << c.what;
  }
  EXPECT_FALSE(ZomDexData{}.HasZomCanClaim(&config)) << "a null map";
}

// ---- Copies that share --------------------------------------------------------

TEST(ActivityRecordsTest, MerchantCopiesGetNewArraysOfSharedRewards) {
  MerchantData merchant;
  merchant.items = std::vector<Ref<CardReward>>{New<CardReward>(CardReward{{"Sword", 1}})};
  merchant.prices = std::vector<Ref<CardReward>>{New<CardReward>(CardReward{{"Gem", 5}})};
  merchant.purchased = std::vector<bool>{false};
  const auto clone = merchant.Clone();

  // An append, a clear and a changed flag touch the arrays themselves, and these must stay with
  // the source.
  merchant.items->push_back(nullptr);
  merchant.prices->clear();
  (*merchant.purchased)[0] = true;
  EXPECT_EQ(clone->items->size(), 1u);
  EXPECT_EQ(clone->prices->size(), 1u);
  EXPECT_FALSE((*clone->purchased)[0]);

  (*merchant.items)[0]->AddReward("Sword", 1);
  // 1 + 1 = 2 is read through the clone, because the new array still refers to the same
  // CardReward. Code that changes a reward after cloning changes it for both records.
  EXPECT_EQ((*clone->items)[0]->GetReward("Sword"), 2) << "the rewards themselves are shared";

  MerchantData empty;
  EXPECT_FALSE(empty.Clone()->items.has_value()) << "null arrays stay null";
}

TEST(ActivityRecordsTest, OtherCopiesShareWhatTheyReferTo) {
  // These records hold their rewards and contents by reference, and Clone copies the reference and
  // not the object behind it. To change one copy alone, a caller must first give it an object of
  // its own.
  AFKRewardData afk;
  afk.afkRewards = New<CardReward>();
  VuonGamer farm;
  farm.Reward = New<CardReward>();
  MailData mail;
  mail.content = New<MailContent>();
  mail.content->reward = New<GeneralReward>();

  const auto afkClone = afk.Clone();
  const auto farmClone = farm.Clone();
  // The two clones differ in depth. Cloning the mail shares its whole content, while cloning the
  // content makes a new one that still shares the reward inside.
  const auto mailClone = mail.Clone();
  const auto contentClone = mail.content->Clone();
  // The changes come after cloning and go through the originals, so whatever the clones show of
  // them has reached them by sharing.
  afk.afkRewards->AddGold(5);
  farm.Reward->AddGem(2);
  mail.content->text = "changed";
  mail.content->reward->AddCoin(3);

  EXPECT_EQ(afkClone->afkRewards->GetGold(), 5);
  EXPECT_EQ(farmClone->Reward->GetGem(), 2);
  // Even a plain text field changes in the cloned mail, because the content around it is one
  // shared object.
  EXPECT_EQ(mailClone->content->text, "changed");
  EXPECT_EQ(contentClone->reward->GetCoin(), 3);
  // The text was still null when the content was cloned, so the later "changed" must not appear
  // here.
  EXPECT_FALSE(contentClone->text.has_value()) << "the content's own fields are copied";
}

}  // namespace
