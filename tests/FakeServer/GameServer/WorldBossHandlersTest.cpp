// The world boss: joining a group with simulated rivals, the battles that
// score in it and the claim of the ranking reward, driven through the local
// server with the shipped configuration, a frozen clock and a seeded
// generator.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServer/Database/WorldBossUI.h"
#include "FakeServer/GameServer/BattleSupport.h"
#include "FakeServer/GameServer/BattleTestSupport.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/Operations/ActivityOperations.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"

namespace {

constexpr int kOk = 0;
// Join and claim refusals answer with this code and start refusals with kInvalid. A finish can
// give either, depending on whether the battle is already finished or belongs to another mode.
constexpr int kDisplay = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalid = static_cast<int>(ERROR_CODE::INVALID_REQUEST);

const std::string kTheGioi(consts::BossTypeTheGioi);

// Event and Mode look up the static configuration at each call, so they see values a test has
// swapped in. A reference obtained before a swap still refers to the earlier object.
const WorldBossConfig& Event() { return *ConfigManager::WorldBoss; }
const BossHuntConfig& Mode() { return *ConfigManager::BossHunts->at(consts::BossTypeTheGioi); }

// Replaces the world boss's ranking rewards (restored with the
// configuration state).
void SetRankRewards(ListRef<Ref<CardReward>> rewards) {
  // The new map shares the other modes' objects with the old one; only the world boss entry gets
  // its own copy. The loaded map and mode are not modified, so restoring the configuration brings
  // the old rewards back.
  auto modes = NewMap<std::string, Ref<BossHuntConfig>>();
  for (const auto& [key, mode] : *ConfigManager::BossHunts) modes->insert_or_assign(key, mode);
  auto changed = New<BossHuntConfig>(Mode());
  changed->rewards = std::move(rewards);
  modes->insert_or_assign(kTheGioi, changed);
  ConfigManager::BossHunts = modes;
}

// The helpers are public because the case tables call them through a WorldBossHandlersTest
// reference. A test body is a member of a derived class, and C++ would not let it reach protected
// members through a base reference.
class WorldBossHandlersTest : public BattleFixture {
 public:
  // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. After an
  // error the test goes on with whatever the answer parses to, and the printed answer explains the
  // failure.
  JoinWorldBossResponse Join(const ServerSession& player) {
    const std::string answer = SendAs(player, "RequestJoinWorldBoss");
    EXPECT_EQ(ErrorCode(answer), kOk) << answer;
    return Parse<JoinWorldBossResponse>(answer);
  }
  Ref<BattleData> StartRun(const ServerSession& player) {
    return Started<StartBossHuntResponse>(SendBossStart(player, "RequestStartWorldBoss", kTheGioi));
  }
  std::string FinishRun(const ServerSession& player, const Ref<BattleData>& battle, MapRef<std::string, int64_t> tk) {
    return SendFinish(player, "RequestFinishWorldBossBattle", battle->ID, 1, std::move(tk));
  }
  static MapRef<std::string, int64_t> Score(int64_t score) {
    return Tally({{std::string(consts::WorldBossScoreKey), score}});
  }
  // Reads the stored group, not the one in a response, so tests can tell what was saved. Gives
  // nullptr when there is no entry or the entry names no group, which is also the state after a
  // claim.
  static Ref<WorldBossGroup> GroupOf(int64_t gid) {
    const Ref<WorldBossData> entry = WorldBossUI::GetData(gid);
    return entry && entry->GroupID ? WorldBossUI::GetGroup(*entry->GroupID) : nullptr;
  }
  // Scores are keyed by the id as decimal text, for players and rivals alike: the first rival is
  // found under "-1000". The id must be present, so this does not suit a player removed from the
  // scores.
  static int64_t ScoreIn(const WorldBossGroup& group, int64_t id) { return group.ScoreDics->at(std::to_string(id)); }
  // The clock moved to a minute after the instant.
  void MoveTo(engine::DateTime at) { clock.Set(at + engine::TimeSpan::FromMinutes(1)); }
};

// ---- RequestJoinWorldBoss -----------------------------------------------------

TEST_F(WorldBossHandlersTest, JoinMakesAGroupOfThisEventWithItsRivals) {
  const ServerSession player = NewPlayer("device-1");
  const engine::DateTime now = clock.Now();
  const auto response = Join(player);
  ASSERT_TRUE(response.group);
  const WorldBossGroup& group = *response.group;

  const engine::DateTime start = WorldBossUI::PeriodStart(now);
  EXPECT_EQ(group.startTime, start);
  // The times derive from the start of the event period, not from the moment of joining. Joining
  // closes LockJoinMinutes before the end.
  EXPECT_EQ(group.endTime, start + engine::TimeSpan::FromHours(Event().Duration));
  EXPECT_EQ(group.lockTime, group.endTime - engine::TimeSpan::FromMinutes(Event().LockJoinMinutes));
  const int32_t lampLevel = StoredLamp(player.gid)->Level;
  EXPECT_EQ(group.CapThanDen, lampLevel);
  // The boss names are chosen by lamp level, with the level used directly as the index, so the
  // list needs an entry for this level.
  const auto& bosses = *(*Mode().levelNameTheoCapThanDen)[static_cast<std::size_t>(lampLevel)]->names;
  EXPECT_NE(std::find(bosses.begin(), bosses.end(), group.BossName), bosses.end());

  ASSERT_TRUE(group.CheatUsers && group.ScoreDics);
  ASSERT_EQ(static_cast<int32_t>(group.CheatUsers->size()), Event().CheatCount);
  // Rivals count as users, so a new group already holds CheatCount + 1.
  EXPECT_EQ(group.userCount, Event().CheatCount + 1);
  EXPECT_EQ(ScoreIn(group, player.gid), 0);
  const int64_t scale = Mode().GetScaleStat(lampLevel);
  for (std::size_t i = 0; i < group.CheatUsers->size(); ++i) {
    const UserCheatWB& rival = (*group.CheatUsers)[i];
    SCOPED_TRACE(rival.ID);
    // Rivals get ids counting down from -1000: -1000, -1001 and so on. The list position fixes the
    // id, and the negative sign keeps it apart from the player's.
    EXPECT_EQ(rival.ID, -1000 - static_cast<int64_t>(i));
    // The configured bounds are multiplied by the scale for the lamp level before the fraction is
    // cut off. The lower bound can be reached, the upper one cannot.
    EXPECT_GE(rival.cheatScore, static_cast<int64_t>(Event().MinScore * scale));
    EXPECT_LT(rival.cheatScore, static_cast<int64_t>(Event().MaxScore * scale));
    EXPECT_GE(rival.updateTime, start);
    EXPECT_LT(rival.updateTime, group.endTime);
    // A rival's final score is fixed at creation but shown only once its moment is strictly before
    // now. Until then it stands at 0, so the ranking appears to develop during the event.
    EXPECT_EQ(ScoreIn(group, rival.ID), rival.updateTime < now ? rival.cheatScore : 0);
    ASSERT_TRUE(rival.display);
    EXPECT_EQ(rival.display->GID, rival.ID);
    EXPECT_NE(std::find(Event().PoolAvatar->begin(), Event().PoolAvatar->end(), rival.display->Ava),
              Event().PoolAvatar->end());
    EXPECT_FALSE(TextOf(rival.display->Name).empty());
  }
  // The answer shows the player's profile, then the rivals'.
  ASSERT_TRUE(group.userDisplays);
  ASSERT_EQ(group.userDisplays->size(), group.CheatUsers->size() + 1);
  EXPECT_EQ((*group.userDisplays)[0].GID, player.gid);
  EXPECT_EQ((*group.userDisplays)[1].GID, -1000);

  // The entry names the group; joining again answers the same group.
  const Ref<WorldBossData> entry = WorldBossUI::GetData(player.gid);
  EXPECT_EQ(entry->GroupID, group.GroupID);
  EXPECT_EQ(entry->BossName, group.BossName);
  EXPECT_EQ(entry->CapThanDen, lampLevel);
  EXPECT_EQ(entry->endTime, group.endTime);
  ASSERT_TRUE(response.UInfo && response.UInfo->WorldBoss);
  EXPECT_EQ(response.UInfo->WorldBoss->GroupID, group.GroupID);
  // The second join finds the group through the entry. The unchanged user count shows that the
  // player was not added twice.
  const auto again = Join(player);
  EXPECT_EQ(again.group->GroupID, group.GroupID);
  EXPECT_EQ(again.group->userCount, group.userCount);
}

TEST_F(WorldBossHandlersTest, ARivalShowsItsFinalScoreOnceItsMomentHasPassed) {
  const ServerSession player = NewPlayer("device-1");
  const auto first = Join(player);
  const auto& rivals = *first.group->CheatUsers;
  // Picks a rival still hidden at this moment, using the negation of the strict comparison by
  // which scores are shown.
  const auto later =
      std::find_if(rivals.begin(), rivals.end(), [&](const UserCheatWB& r) { return !(r.updateTime < clock.Now()); });
  // Which rivals are still hidden depends on the seed and the start time. A change to either can
  // leave none, and the test then stops here instead of reading past the list.
  ASSERT_NE(later, rivals.end()) << "every rival of this seed shows already";
  EXPECT_EQ(ScoreIn(*first.group, later->ID), 0);

  MoveTo(later->updateTime);
  // Joining again also brings the scores of the existing group up to date, so a player who is
  // already in sees the rival's result.
  const auto second = Join(player);
  EXPECT_EQ(ScoreIn(*second.group, later->ID), later->cheatScore);
  EXPECT_EQ(ScoreIn(*GroupOf(player.gid), later->ID), later->cheatScore);  // stored too
}

TEST_F(WorldBossHandlersTest, AFullGroupTakesNoOneAndTheSameSeedMakesTheSameRivals) {
  // Places left for real players once the rivals have taken theirs.
  const int32_t players = Event().MaxPlayer - Event().CheatCount;
  ASSERT_GT(players, 0);
  std::vector<ServerSession> sessions;
  // Creates one session more than fits. They are made before seeding, so that anything drawn while
  // creating players cannot shift the sequence used for the rivals.
  for (int32_t i = 0; i <= players; ++i) sessions.push_back(NewPlayer("device-" + std::to_string(i)));

  // Only the join that makes a group should use this sequence, so the generator is seeded right
  // before it and again before the overflow join.
  RandomUtils::Seed(7);
  const auto first = Join(sessions[0]);
  for (int32_t i = 1; i < players; ++i) EXPECT_EQ(Join(sessions[i]).group->GroupID, first.group->GroupID);
  EXPECT_EQ(GroupOf(sessions[0].gid)->userCount, Event().MaxPlayer);

  RandomUtils::Seed(7);
  const auto second = Join(sessions[players]);  // the first group is full
  // The ids must differ although boss, rivals and scores repeat, so a group id cannot depend on
  // the seeded generator alone.
  EXPECT_NE(second.group->GroupID, first.group->GroupID);
  EXPECT_EQ(second.group->BossName, first.group->BossName);
  ASSERT_EQ(second.group->CheatUsers->size(), first.group->CheatUsers->size());
  for (std::size_t i = 0; i < first.group->CheatUsers->size(); ++i) {
    const UserCheatWB& a = (*first.group->CheatUsers)[i];
    const UserCheatWB& b = (*second.group->CheatUsers)[i];
    EXPECT_EQ(a.cheatScore, b.cheatScore);
    // Equal update times also rely on the frozen clock, as both groups belong to the same event
    // period.
    EXPECT_EQ(a.updateTime, b.updateTime);
    EXPECT_EQ(a.display->Name, b.display->Name);
    EXPECT_EQ(a.display->Ava, b.display->Ava);
  }
}

TEST_F(WorldBossHandlersTest, LampLevelsOfOneBandShareGroups) {
  const auto& bands = *Event().LevelGroup;
  // The expectations assume that level 2 falls in the band of 1 and that 3 starts another. The
  // test stops if either key is missing from the configuration.
  ASSERT_TRUE(bands.contains("1") && bands.contains("3"));
  const ServerSession a = NewPlayer("device-a");
  const ServerSession b = NewPlayer("device-b");
  const ServerSession c = NewPlayer("device-c");
  SetLampLevel(a.gid, 1);
  SetLampLevel(b.gid, 2);  // band of 1
  SetLampLevel(c.gid, 3);  // another band
  const auto groupA = Join(a).group;
  const auto groupB = Join(b).group;
  const auto groupC = Join(c).group;
  EXPECT_EQ(groupB->GroupID, groupA->GroupID);
  // One group holds both players, so the rivals are counted once and the users are CheatCount + 2.
  EXPECT_EQ(groupB->userCount, Event().CheatCount + 2);
  EXPECT_NE(groupC->GroupID, groupA->GroupID);
  EXPECT_EQ(groupC->CapThanDen, 3);
}

TEST_F(WorldBossHandlersTest, JoinWithoutTheLampBuildingIsRefusedAndMakesNoGroup) {
  const ServerSession player = NewPlayer("device-1");
  RemoveLampBuilding(player.gid);
  const std::string answer = SendAs(player, "RequestJoinWorldBoss");
  EXPECT_EQ(ErrorCode(answer), kDisplay);
  EXPECT_EQ(Message(answer), std::string(consts::ActivityDataMissingText));
  EXPECT_FALSE(GroupOf(player.gid));
  // GroupOf only follows the player's entry. This second look would catch a group that was stored
  // but not linked to the entry.
  EXPECT_FALSE(WorldBossUI::FindOpenGroup({0, 1, 2, 3}));
}

// ---- RequestStartWorldBoss ---------------------------------------------------------

TEST_F(WorldBossHandlersTest, StartPlaysTheGroupsBossWithOneOfTheDaysRuns) {
  const ServerSession player = NewPlayer("device-1");
  const Ref<WorldBossGroup> group = Join(player).group;
  // One free and one ad run, so the counts at the end show that the free run is spent first and
  // the ad run stays.
  SetRuns(player.gid, kTheGioi, 1, 1);
  const Ref<BattleData> battle = StartRun(player);

  // The level is found by the boss type, a separator and the name of the group's boss. The
  // battle's map must come from that level.
  const Ref<LevelConfig> level = ConfigManager::GetLevelConfig(kTheGioi + std::string(consts::BossLevelSeparator) +
                                                               std::string(TextOf(group->BossName)));
  ASSERT_TRUE(level);
  EXPECT_EQ(battle->Mod, BattleMod::TheGioi);
  // The level index and the scale below follow the lamp level recorded in the group.
  EXPECT_EQ(battle->LvlIdx, group->CapThanDen);
  EXPECT_EQ(battle->map, level->mapEnv);
  const int64_t scale = Mode().GetScaleStat(group->CapThanDen);
  EXPECT_EQ((*battle->chiSoQuai)[1]->Val, scale);
  EXPECT_TRUE(BossBattleUI::Get(TextOf(battle->ID)));
  const Ref<BossHuntData> runs = Runs(player.gid, kTheGioi);
  EXPECT_EQ(runs->freeNumToday, 0);
  EXPECT_EQ(runs->adNumToday, 1);
  EXPECT_EQ(runs->playCount, 1);
}

// A refused start spends no run.
TEST_F(WorldBossHandlersTest, RefusedStartSpendsNoRun) {
  // One refusal per row. The setup may be empty and runs after the optional join, since it may
  // need the player's group. The key is a text key that goes through Localized before being
  // compared.
  struct Case {
    const char* name;
    std::string bossType;
    bool join;
    std::function<void(WorldBossHandlersTest&, int64_t gid)> setup;
    std::string_view key;
  };
  const Case cases[] = {
      {"not joined", kTheGioi, false, nullptr, consts::MsgUnavailable},
      {"another boss type", std::string(consts::BossTypeThoRen), true, nullptr, consts::MsgUnavailable},
      {"the group has locked", kTheGioi, true,
       [](WorldBossHandlersTest& t, int64_t gid) { t.MoveTo(GroupOf(gid)->lockTime); }, consts::MsgWorldBossClosed},
      {"no runs left", kTheGioi, true, [](WorldBossHandlersTest&, int64_t gid) { SetRuns(gid, kTheGioi, 0, 0); },
       consts::MsgNoRunsLeft},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The locked case moves the clock forward, so each case starts again from the same time, with
    // a new device and thus a new player.
    clock.Set(StartTime());
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    if (c.join) Join(player);
    if (c.setup) c.setup(*this, player.gid);
    // Copied by value after the setup, which may itself have set the runs to 0. The Tho Ren counts
    // are kept too, because one case names that boss type and must not spend its runs either.
    const BossHuntData before = *Runs(player.gid, kTheGioi);
    const BossHuntData thoRen = *Runs(player.gid, consts::BossTypeThoRen);
    const std::string answer = SendBossStart(player, "RequestStartWorldBoss", c.bossType);
    EXPECT_EQ(ErrorCode(answer), kInvalid) << answer;
    EXPECT_EQ(Message(answer), Localized(c.key));
    for (const auto& [type, runs] :
         {std::pair{kTheGioi, before}, std::pair{std::string(consts::BossTypeThoRen), thoRen}}) {
      const Ref<BossHuntData> after = Runs(player.gid, type);
      EXPECT_EQ(after->freeNumToday, runs.freeNumToday) << type;
      EXPECT_EQ(after->adNumToday, runs.adNumToday) << type;
      EXPECT_EQ(after->playCount, runs.playCount) << type;
    }
    // A refused start must also leave no battle behind that could be finished later.
    EXPECT_TRUE(BossBattleUI::GetAll(player.gid)->empty());
  }
}

// ---- RequestFinishWorldBossBattle ------------------------------------------------------

TEST_F(WorldBossHandlersTest, FinishPaysTheRunAndKeepsTheBestScoreUntilTheLock) {
  const ServerSession player = NewPlayer("device-1");
  Join(player);
  SetRuns(player.gid, kTheGioi, 5, 0);
  std::vector<Ref<BattleData>> battles;
  // The battles are started up front, one for each step, because a start is refused once the group
  // has locked while the last step finishes after the lock.
  for (int i = 0; i < 5; ++i) battles.push_back(StartRun(player));
  const int64_t runGold = Mode().rewardPlay->GetGold();
  struct Step {
    const char* name;
    MapRef<std::string, int64_t> tk;
    bool afterLock;
    // The score expected in the group after the step. It stays at 500 throughout: 200 is lower, a
    // missing or negative score does not count, and 900 arrives after the lock.
    int64_t best;
  };
  const Step steps[] = {
      {"first score", Score(500), false, 500},
      {"a lower score", Score(200), false, 500},
      {"no score", Tally({}), false, 500},
      {"a negative score", Score(-1), false, 500},
      {"a higher score after the lock", Score(900), true, 500},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.name);
    if (s.afterLock) MoveTo(GroupOf(player.gid)->lockTime);
    const int64_t gold = Gamer(player.gid)->Gold;
    const std::string answer = FinishRun(player, battles[i], s.tk);
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    // The reward for playing is paid whatever the score does, even after the lock. Only the
    // ranking is closed by then.
    EXPECT_EQ(*Parse<FinishBattleResponse>(answer).Battle->reward, *Mode().rewardPlay);
    EXPECT_EQ(Gamer(player.gid)->Gold, gold + runGold);
    EXPECT_EQ(ScoreIn(*GroupOf(player.gid), player.gid), s.best);
  }
}

TEST_F(WorldBossHandlersTest, FinishRefusals) {
  const ServerSession player = NewPlayer("device-1");
  Join(player);
  SetRuns(player.gid, kTheGioi, 2, 0);
  const Ref<BattleData> run = StartRun(player);
  ASSERT_EQ(ErrorCode(FinishRun(player, run, Score(10))), kOk);
  // A battle of another mode that belongs to the same player, so the refusal below is due to the
  // mode and not to the owner.
  const Ref<BattleData> bossHunt =
      Started<StartBossHuntResponse>(SendBossStart(player, "RequestStartBossHunt", consts::BossTypeThoRen));
  // Read after the valid finish has paid out, so a change from here on could only come from the
  // refused ones.
  const int64_t gold = Gamer(player.gid)->Gold;

  const std::string again = FinishRun(player, run, Score(99));
  EXPECT_EQ(ErrorCode(again), kDisplay);
  EXPECT_EQ(Message(again), Localized(consts::MsgAlreadyFinished));
  const std::string other = FinishRun(player, bossHunt, Score(99));
  EXPECT_EQ(ErrorCode(other), kInvalid);
  // The battle keeps status 0, so the refused request did not mark it as finished.
  EXPECT_EQ(BossBattleUI::Get(TextOf(bossHunt->ID))->Status, 0);
  EXPECT_EQ(Gamer(player.gid)->Gold, gold);
  // Both refused finishes offered 99, so a remaining 10 shows that neither reached the scores.
  EXPECT_EQ(ScoreIn(*GroupOf(player.gid), player.gid), 10);
}

// ---- the whole event and RequestClaimWorldBoss ------------------------------------------

TEST_F(WorldBossHandlersTest, JoinScoreAndClaimTheRankReward) {
  const ServerSession player = NewPlayer("device-1");
  const Ref<WorldBossGroup> joined = Join(player).group;

  // A score between the rivals' final scores.
  std::vector<int64_t> rivals;
  for (const UserCheatWB& rival : *joined->CheatUsers) rivals.push_back(rival.cheatScore);
  std::sort(rivals.begin(), rivals.end(), std::greater<>());
  // One above the middle rival. With final scores 900, 700 and 400 the player would get 701, one
  // rival would stand at or above it, and the rank would be 1, counted from 0.
  const int64_t score = rivals[rivals.size() / 2] + 1;
  // Final scores can be used here although some are still hidden: a rival's moment lies before the
  // end of the event, so they show by the time of the claim.
  const auto rank =
      static_cast<std::size_t>(std::count_if(rivals.begin(), rivals.end(), [&](int64_t s) { return s >= score; }));
  ASSERT_EQ(ErrorCode(FinishRun(player, StartRun(player), Score(score))), kOk);

  const std::string early = SendAs(player, "RequestClaimWorldBoss");
  EXPECT_EQ(ErrorCode(early), kDisplay);
  EXPECT_EQ(Message(early), std::string(consts::WorldBossNotOverText));

  MoveTo(joined->endTime);
  // Gems and tickets are read after the run has been finished, so its reward does not mix with the
  // ranking reward.
  const int64_t gems = Gamer(player.gid)->Gem;
  const int32_t tickets = Material(player.gid, consts::LampTicketName);
  const std::string answer = SendAs(player, "RequestClaimWorldBoss");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<ClaimWorldBossResponse>(answer);
  // The rank counted from 0 is the index into the rewards, so this line needs a configured list
  // longer than the rank.
  const CardReward& expected = *(*Mode().rewards)[rank];
  ASSERT_TRUE(response.reward);
  EXPECT_EQ(*response.reward, expected);
  EXPECT_EQ(Gamer(player.gid)->Gem, gems + expected.GetGem());
  EXPECT_EQ(Material(player.gid, consts::LampTicketName), tickets + expected.GetReward(consts::LampTicketName));
  const Ref<WorldBossData> entry = WorldBossUI::GetData(player.gid);
  // The claim clears the group from the entry. That is what refuses the second claim below and
  // frees the player for a new group.
  EXPECT_FALSE(entry->GroupID);
  ASSERT_TRUE(response.UInfo && response.UInfo->WorldBoss);
  EXPECT_FALSE(response.UInfo->WorldBoss->GroupID);

  const std::string second = SendAs(player, "RequestClaimWorldBoss");
  EXPECT_EQ(ErrorCode(second), kDisplay);
  EXPECT_EQ(Message(second), std::string(consts::ActivityDataMissingText));
  EXPECT_EQ(Gamer(player.gid)->Gem, gems + expected.GetGem());

  // The next join starts a group of the new event.
  const auto next = Join(player);
  EXPECT_NE(next.group->GroupID, joined->GroupID);
  // Events follow one another without a gap: the new one starts at the very moment the old one
  // ended.
  EXPECT_EQ(next.group->startTime, joined->endTime);
}

TEST_F(WorldBossHandlersTest, ARankWithoutARewardEntryTakesTheLastOneAndStillClearsTheEntry) {
  struct Case {
    const char* name;
    // With a score of 0 the player ranks behind the rivals, beyond a list of one entry, so that
    // entry's 7 gems are paid. An empty list and a null one both pay nothing, but the claim still
    // succeeds.
    ListRef<Ref<CardReward>> rewards;
    int64_t gems;
  };
  const Case cases[] = {
      {"one entry", NewList<Ref<CardReward>>({New<CardReward>(CardReward{{std::string(consts::GemCard), 7}})}), 7},
      {"no entries", NewList<Ref<CardReward>>(), 0},
      {"no list", nullptr, 0},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the shipped rewards at the end of each case, since SetRankRewards replaces shared
    // configuration.
    ConfigManager::ScopedState config;
    clock.Set(StartTime());
    SetRankRewards(c.rewards);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    const Ref<WorldBossGroup> group = Join(player).group;  // score 0: below every rival
    MoveTo(group->endTime);
    const int64_t gems = Gamer(player.gid)->Gem;
    const std::string answer = SendAs(player, "RequestClaimWorldBoss");
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    // Read without a null check: an answer carries a reward object even when there is nothing to
    // pay.
    EXPECT_EQ(Parse<ClaimWorldBossResponse>(answer).reward->GetGem(), c.gems);
    EXPECT_EQ(Gamer(player.gid)->Gem, gems + c.gems);
    EXPECT_FALSE(WorldBossUI::GetData(player.gid)->GroupID);
    EXPECT_EQ(ErrorCode(SendAs(player, "RequestClaimWorldBoss")), kDisplay);
  }
}

TEST_F(WorldBossHandlersTest, ClaimRefusalsChangeNothing) {
  // Setups run before the state is recorded, so a row may damage the stored data and the
  // comparison still shows only what the claim did.
  struct Case {
    const char* name;
    std::function<void(WorldBossHandlersTest&, const ServerSession&)> setup;
    std::string_view text;
  };
  const Case cases[] = {
      {"not joined", nullptr, consts::ActivityDataMissingText},
      {"before the end", [](WorldBossHandlersTest& t, const ServerSession& p) { t.Join(p); },
       consts::WorldBossNotOverText},
      {"the group is gone",
       [](WorldBossHandlersTest& t, const ServerSession& p) {
         t.Join(p);
         auto entry = WorldBossUI::GetData(p.gid);
         // An id that no group has. The clock is not moved, so a missing group is reported as
         // missing data without waiting for the end of the event.
         entry->GroupID = std::string("no-such-group");
         WorldBossUI::SaveData(entry);
       },
       consts::ActivityDataMissingText},
      {"not among the scores",
       [](WorldBossHandlersTest& t, const ServerSession& p) {
         const Ref<WorldBossGroup> group = t.Join(p).group;
         // Removes the player from the answer's copy of the group and then stores that copy over
         // the saved one.
         group->ScoreDics->erase(std::to_string(p.gid));
         WorldBossUI::SaveGroup(group);
         // The end must have passed, or the claim would be refused as too early and this case
         // would not be reached.
         t.MoveTo(group->endTime);
       },
       consts::ActivityDataMissingText},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock.Set(StartTime());
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    if (c.setup) c.setup(*this, player);
    const Ref<WorldBossData> entry = WorldBossUI::GetData(player.gid);
    const int64_t gems = Gamer(player.gid)->Gem;
    const std::string answer = SendAs(player, "RequestClaimWorldBoss");
    EXPECT_EQ(ErrorCode(answer), kDisplay) << answer;
    EXPECT_EQ(Message(answer), std::string(c.text));
    EXPECT_EQ(WorldBossUI::GetData(player.gid)->GroupID, entry->GroupID);
    EXPECT_EQ(Gamer(player.gid)->Gem, gems);
  }
}

TEST(SortKeysByValueTest, HighestFirstAndEqualScoresKeepTheirOrder) {
  // The keys b and d share the score 3 and must keep their insertion order, which calls for a
  // stable sort. The negative score goes last.
  engine::OrderedMap<std::string, int64_t> scores{{"a", 1}, {"b", 3}, {"c", -2}, {"d", 3}, {"e", 2}};
  EXPECT_EQ(battle_rules::SortKeysByValue(scores), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
  EXPECT_TRUE(battle_rules::SortKeysByValue({}).empty());
}

}  // namespace
