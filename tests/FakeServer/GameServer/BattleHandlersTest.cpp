// The campaign and boss-hunt battle commands, driven through the local
// server with the shipped configuration.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/ZomDexUI.h"
#include "FakeServer/GameServer/BattleTestSupport.h"
#include "FakeServer/GameServer/DeveloperTools.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"

namespace {

// Error codes are cast to plain ints because the tests compare them with the int that ErrorCode()
// reads from an answer. Across these tests kInvalid marks a request that does not fit the state,
// while kDisplay goes with a finished battle, a missing lamp building or too few gems for a
// revive.
constexpr int kOk = 0;
constexpr int kUnknownError = static_cast<int>(ERROR_CODE::UNKNOW_ERROR);
constexpr int kDisplay = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalid = static_cast<int>(ERROR_CODE::INVALID_REQUEST);

// The wrong-token test loops over this list, so a battle command gets that coverage once its name
// is entered here by hand. Nothing in the test notices a name that was left out.
const std::vector<std::string_view> kBattleCommands = {"RequestStartCheatBattle",
                                                       "RequestStartBattle",
                                                       "RequestFinishBattle",
                                                       "RequestHoiSinhBattle",
                                                       "RequestHoiSinhAds",
                                                       "RequestExtraRewardBattle",
                                                       "RequestStartBossHunt",
                                                       "RequestFinishBossHuntBattle",
                                                       "RequestExtraRewardBossHuntBattle",
                                                       "RequestStartWorldBoss",
                                                       "RequestFinishWorldBossBattle",
                                                       "RequestJoinWorldBoss",
                                                       "RequestClaimWorldBoss"};

// Gives the asset name under which ConfigManager::GetLevelConfig finds a level. The chapter is its
// configured number, starting at 1 in these tests, while the level is a zero-based index into that
// chapter's list. Neither is range-checked here, so callers must pass a configured pair.
std::string LevelName(int32_t chapter, int32_t level) {
  return std::string(TextOf((*ConfigManager::Chapters->GetChapter(chapter)->Levels)[static_cast<std::size_t>(level)]));
}

// Replaces the configuration of chapter 1 by one whose first level has no
// level asset (restored with the fixture's configuration state).
void BreakFirstLevelOfChapter1() {
  // Chapters is swapped for a copy with a fresh map, filled entry by entry, so that replacing
  // chapter 1 does not write into the map the shipped configuration still holds. The new object is
  // published at the very end, once it is complete.
  auto chapters = New<CauHinhChapters>(*ConfigManager::Chapters);
  chapters->Chapters = NewMap<std::string, Ref<ChapterConfig>>();
  for (const auto& [key, chapter] : *ConfigManager::Chapters->Chapters)
    chapters->Chapters->insert_or_assign(key, chapter);
  auto broken = New<ChapterConfig>(*ConfigManager::Chapters->GetChapter(1));
  // The list keeps a single entry, so a new player at level index 0 lands on the name that has no
  // configuration.
  broken->Levels = NewList<Text>({std::string("NoSuchLevel")});
  chapters->Chapters->insert_or_assign(CauHinhChapters::ChapterKey(1), broken);
  ConfigManager::Chapters = chapters;
}

// Replaces the boss configuration of a boss type by a changed copy.
void ChangeBossConfig(std::string_view bossType, const std::function<void(BossHuntConfig&)>& change) {
  // The mode map is rebuilt rather than edited, for the same reason as in
  // BreakFirstLevelOfChapter1: a saved configuration state may still refer to the old map. The
  // at() call needs a configured boss type and throws for an unknown one.
  auto modes = NewMap<std::string, Ref<BossHuntConfig>>();
  for (const auto& [key, mode] : *ConfigManager::BossHunts) modes->insert_or_assign(key, mode);
  auto changed = New<BossHuntConfig>(*ConfigManager::BossHunts->at(bossType));
  // The callback gets a member-wise copy whose lists can still be the ones of the original. It
  // should therefore assign a new list to a field, as the callers here do, and not edit a list in
  // place.
  change(*changed);
  modes->insert_or_assign(std::string(bossType), changed);
  ConfigManager::BossHunts = modes;
}

// Both helpers are for starts that are expected to succeed, as they hand back the battle and drop
// the raw answer. Tests that need the error code or the message send the command themselves.
class BattleHandlersTest : public BattleFixture {
 protected:
  Ref<BattleData> StartCampaign(const ServerSession& player) {
    return Started<StartBattleResponse>(SendAs(player, "RequestStartBattle"));
  }
  // Hunts the ThoRen boss. The cost type matters once the free runs are used up; with the default
  // "Ad" an ad run is taken without spending gems.
  Ref<BattleData> StartBossHunt(const ServerSession& player, std::string_view cost = "Ad") {
    return Started<StartBossHuntResponse>(SendBossStart(player, "RequestStartBossHunt", consts::BossTypeThoRen, cost));
  }
};

// ---- access ------------------------------------------------------------------

TEST_F(BattleHandlersTest, EveryBattleCommandRefusesAWrongToken) {
  ServerSession forged = Login("device-1");
  // The login is genuine and keeps its gid, so the token is the one thing wrong with the session.
  // The commands also go out without arguments, which means the token error has to win over any
  // complaint about the request itself.
  forged.token = "not-the-token";
  for (std::string_view command : kBattleCommands) {
    const std::string answer = SendAs(forged, command);
    EXPECT_EQ(ErrorCode(answer), static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN)) << command << ": " << answer;
  }
}

// ---- RequestStartBattle ---------------------------------------------------------

TEST_F(BattleHandlersTest, StartBattleBuildsTheBattleOfTheCurrentLevelAndChargesEnergy) {
  const ServerSession player = NewPlayer("device-1");
  // Read before the start, because the start itself takes the energy. The check further down
  // expects exactly this value less the configured cost.
  const int32_t energyBefore = Energy(player.gid)->Val;
  const std::string answer = SendAs(player, "RequestStartBattle");
  const Ref<BattleData> battle = Started<StartBattleResponse>(answer);

  const Ref<LevelConfig> level = ConfigManager::GetLevelConfig(LevelName(1, 0));
  // Stats runs parallel to the chapter's Levels: entry 0 holds the monster strength of level index
  // 0. Both monster modifiers checked below derive from this one number.
  const int64_t stat = (*ConfigManager::Chapters->GetChapter(1)->Stats)[0];
  EXPECT_EQ(battle->Mod, BattleMod::Normal);
  EXPECT_EQ(battle->GID, player.gid);
  EXPECT_EQ(battle->ChapID, 1);
  EXPECT_EQ(battle->LvlIdx, 0);
  EXPECT_EQ(battle->Status, 0);
  EXPECT_EQ(battle->luotHS, 0);
  EXPECT_EQ(battle->map, level->mapEnv);
  EXPECT_EQ(battle->bTime, level->playTime);
  ASSERT_TRUE(battle->waves);
  EXPECT_EQ(battle->waves->size(), level->waves->size());
  EXPECT_EQ(battle->hero, std::string(consts::StartingHeroName));
  ASSERT_TRUE(battle->chiSoQuai);
  ASSERT_EQ(battle->chiSoQuai->size(), 2u);
  // Attack is a flat bonus in integer arithmetic, and the product is formed before the division.
  // With a scale of 50000 and a stat of 3, 150000 / 100000 gives 1, whereas dividing first would
  // give 0. Health, the second entry, uses the stat unscaled as a multiplier, so the order of the
  // two entries matters.
  EXPECT_EQ(*(*battle->chiSoQuai)[0],
            StatModWrapper(StatMod{StatKind::ATK, ModKind::ADD, ConfigManager::GetBattleAtkScale() * stat / 100000}));
  EXPECT_EQ(*(*battle->chiSoQuai)[1], StatModWrapper(StatMod{StatKind::HP, ModKind::MUL, stat}));
  ASSERT_TRUE(battle->vuKhi);
  // There are four weapon slots, and a new player has just the first one filled. The remaining
  // slots are expected as empty strings, so the list keeps its full length and a slot's index
  // stays its position.
  ASSERT_EQ(battle->vuKhi->size(), 4u);
  EXPECT_EQ((*battle->vuKhi)[0], ConfigManager::GetLampItemName(0));  // the starting weapon in Vk1
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ((*battle->vuKhi)[i], std::string()) << i;
  ASSERT_TRUE(battle->ruongVuKhi);
  ASSERT_EQ(battle->ruongVuKhi->size(), 2u);
  // The two weapons in the chest are checked by kind and not by name: each must be a configured
  // item that belongs in the weapon slot. The null test comes first in the condition, since the
  // lookup dereferences the name.
  for (const Text& weapon : *battle->ruongVuKhi) {
    ASSERT_TRUE(weapon && ConfigManager::ItemDefs->contains(*weapon)) << weapon.value_or("null");
    EXPECT_EQ(ConfigManager::ItemDefs->at(*weapon).Loai, static_cast<int32_t>(EquipSlot::VuKhi));
  }
  ASSERT_TRUE(battle->chiSoNguoiChoi);
  EXPECT_FALSE(battle->chiSoNguoiChoi->empty());

  // The battle above was parsed from the answer and proves nothing about storage. The table is
  // read as well, because finishing, reviving and the extra reward later look the battle up by its
  // id.
  const Ref<BattleData> stored = BattleUI::Get(TextOf(battle->ID));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GID, player.gid);
  EXPECT_EQ(Energy(player.gid)->Val, energyBefore - ConfigManager::GetBattleEnergyCost());
  EXPECT_EQ(Gamer(player.gid)->TutStep, 5);
  // The tutorial step is checked in the stored player and again in the answer, so a start that
  // saved the step but sent the client an outdated player would fail here.
  const auto response = Parse<StartBattleResponse>(answer);
  ASSERT_TRUE(response.UInfo && response.UInfo->Gamer);
  EXPECT_EQ(response.UInfo->Gamer->TutStep, 5);
}

// Pets are matched by name between the owned pets and the equip slots. Owning a pet is not enough,
// as the slots decide who joins, and a slot naming a pet the player lacks is skipped without
// refusing the start.
TEST_F(BattleHandlersTest, StartBattleTakesThePetsOfTheFilledSlotsWithTheirLevels) {
  const ServerSession player = NewPlayer("device-1");
  EXPECT_TRUE(StartCampaign(player)->pets->empty()) << "no pet equipped";
  for (const auto& [name, level] : {std::pair<const char*, int32_t>{"Pet_Ca", 3}, {"Pet_Chim", 1}, {"Pet_Soi", 2}}) {
    auto pet = New<PetData>();
    pet->GID = player.gid;
    pet->Name = std::string(name);
    pet->Level = level;
    PetUI::Upsert(pet);
  }
  auto slots = New<PetEquipData>();
  slots->GID = player.gid;
  slots->Pet1 = std::string("Pet_Chim");
  slots->Pet2 = std::string("Pet_Ca");
  slots->Pet3 = std::string("Pet_Rong");  // equipped but not owned
  slots->Pet4 = std::string("Pet_Soi");
  PetEquipUI::Set(slots);
  const Ref<BattleData> battle = StartCampaign(player);
  ASSERT_TRUE(battle && battle->pets);
  // Copied into a sorted map so that the comparison does not depend on slot order. Slots 1, 2 and
  // 4 yield Chim 1, Ca 3 and Soi 2, each with the level of the owned pet; slot 3 contributes
  // nothing.
  const std::map<std::string, int32_t> pets(battle->pets->begin(), battle->pets->end());
  EXPECT_EQ(pets, (std::map<std::string, int32_t>{{"Pet_Ca", 3}, {"Pet_Chim", 1}, {"Pet_Soi", 2}}));
}

// An index past the end is clamped, not refused. In a chapter of 10 levels the stored 99 becomes
// 9, and the battle carries the clamped index, which is also the one used to pick the map.
TEST_F(BattleHandlersTest, StartBattleBeyondTheLastLevelPlaysTheLastLevel) {
  const ServerSession player = NewPlayer("device-1");
  ProgressUI::Set(player.gid, 1, 99);
  const Ref<BattleData> battle = StartCampaign(player);
  const int32_t last = static_cast<int32_t>(ConfigManager::Chapters->GetChapter(1)->Levels->size()) - 1;
  EXPECT_EQ(battle->LvlIdx, last);
  EXPECT_EQ(battle->map, ConfigManager::GetLevelConfig(LevelName(1, last))->mapEnv);
}

// A refused start spends nothing: no energy, no tutorial step, no battle.
TEST_F(BattleHandlersTest, RefusedStartSpendsNothing) {
  // The expected message is a function, so its text is looked up when the case runs and not while
  // the table is built. A null message means that just the error code is checked, as for the
  // unconfigured chapter.
  struct Case {
    const char* name;
    std::function<void(int64_t gid)> setup;
    int code;
    std::function<std::string()> message;
  };
  // Taken from the configuration so that the first case sits right at the limit: with a cost of 5
  // the player gets 4 energy, the largest amount that must still be refused.
  const int32_t cost = ConfigManager::GetBattleEnergyCost();
  const Case cases[] = {
      {"energy below the cost", [&](int64_t gid) { SetEnergy(gid, cost - 1); }, kInvalid,
       [] { return Localized(consts::MsgNotEnoughEnergy); }},
      {"level without configuration", [](int64_t) { BreakFirstLevelOfChapter1(); }, kInvalid,
       [] { return Localized(consts::MsgMissingLevel); }},
      {"no lamp building", [](int64_t gid) { RemoveLampBuilding(gid); }, kDisplay,
       [] { return std::string(consts::LampBuildingMissingText); }},
      {"chapter without configuration", [](int64_t gid) { ProgressUI::Set(gid, 99, 0); }, kUnknownError, nullptr},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scoped to one pass of the loop, this puts the configuration back before the next case.
    // Without it the broken chapter 1 would also refuse the later cases, for the wrong reason. It
    // has to be created before the setup runs.
    ConfigManager::ScopedState config;
    // A new device id per case gives each one its own player, so battles, energy and progress from
    // an earlier case cannot blur the result.
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    c.setup(player.gid);
    // Read after the setup, which may itself change the energy. The values are thus those the
    // refused request found, and they must be unchanged afterwards.
    const int32_t energy = Energy(player.gid)->Val;
    const int32_t tutStep = Gamer(player.gid)->TutStep;
    const std::string answer = SendAs(player, "RequestStartBattle");
    EXPECT_EQ(ErrorCode(answer), c.code) << answer;
    if (c.message) {
      EXPECT_EQ(Message(answer), c.message());
    }
    EXPECT_EQ(Energy(player.gid)->Val, energy);
    EXPECT_EQ(Gamer(player.gid)->TutStep, tutStep);
    EXPECT_TRUE(BattleUI::GetAll(player.gid)->empty());
  }
}

TEST_F(BattleHandlersTest, CheatStartPlaysTheChosenLevelWithoutEnergyAndMovesTheProgress) {
  // The cheat command works while the developer tools are switched on. The scoped object limits
  // the switch to this test, and it stays on for the refused start at the end as well.
  const DeveloperTools::Scoped developer(true);
  const ServerSession player = NewPlayer("device-1");
  const int32_t energy = Energy(player.gid)->Val;
  StartCheatBattleRequest request;
  // The request uses the same numbering as LevelName: chapter 2 by its number, level 3 by
  // zero-based index, which makes it the fourth level of that chapter.
  request.chapter = 2;
  request.level = 3;
  const Ref<BattleData> battle =
      Started<StartBattleResponse>(SendAs(player, "RequestStartCheatBattle", engine::ToJson(request)));
  EXPECT_EQ(battle->ChapID, 2);
  EXPECT_EQ(battle->LvlIdx, 3);
  EXPECT_EQ(battle->map, ConfigManager::GetLevelConfig(LevelName(2, 3))->mapEnv);
  EXPECT_EQ(Energy(player.gid)->Val, energy);
  // Progress moves at the start, before any finish. A cheat start therefore repositions the player
  // for good, and later normal starts continue from there.
  EXPECT_EQ(Progress(player.gid)->Chap, 2);
  EXPECT_EQ(Progress(player.gid)->Level, 3);

  // A refused cheat start leaves the progress alone.
  RemoveLampBuilding(player.gid);
  // Chapter 1, level 0 is a valid target and differs from the stored 2 and 3. The refusal can
  // therefore come only from the missing building, and progress written ahead of that check would
  // show.
  request.chapter = 1;
  request.level = 0;
  EXPECT_EQ(ErrorCode(SendAs(player, "RequestStartCheatBattle", engine::ToJson(request))), kDisplay);
  EXPECT_EQ(Progress(player.gid)->Chap, 2);
  EXPECT_EQ(Progress(player.gid)->Level, 3);
}

TEST_F(BattleHandlersTest, CheatStartIsRefusedWithoutTheDeveloperToolsAndForLevelsNotConfigured) {
  const ServerSession player = NewPlayer("device-1");
  // Both bounds come from the configuration and aim at the first value out of range. Chapters
  // count from 1, so with 20 of them 21 is refused; levels count from 0, so with 10 of them index
  // 10 is already too high.
  const int32_t chapters = static_cast<int32_t>(ConfigManager::Chapters->Chapters->size());
  const int32_t levels = static_cast<int32_t>(ConfigManager::Chapters->GetChapter(1)->Levels->size());
  struct Case {
    const char* name;
    bool developerTools;
    int32_t chapter;
    int32_t level;
  };
  // The first case asks for a valid level, which leaves the switched-off tools as the sole reason
  // to refuse. The others keep the tools on and put one number out of range at a time.
  const Case cases[] = {
      {"developer tools off", false, 1, 0},
      {"chapter 0", true, 0, 0},
      {"negative chapter", true, -1, 0},
      {"chapter past the last", true, chapters + 1, 0},
      {"negative level", true, 1, -1},
      {"level past the chapter's last", true, 1, levels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeveloperTools::Scoped developer(c.developerTools);
    StartCheatBattleRequest request;
    request.chapter = c.chapter;
    request.level = c.level;
    // The snapshot is taken after the login, whose own rows would otherwise count as a difference.
    // Comparing the table texts catches side effects that checks on single fields would miss.
    const std::vector<std::string> before = AllTableTexts();
    const std::string answer = SendAs(player, "RequestStartCheatBattle", engine::ToJson(request));
    EXPECT_EQ(ErrorCode(answer), kInvalid) << answer;
    EXPECT_EQ(Message(answer), Localization::Get(consts::MsgInvalidRequest));
    EXPECT_EQ(AllTableTexts(), before);
  }
}

// ---- RequestFinishBattle ------------------------------------------------------------

TEST_F(BattleHandlersTest, WinPaysTheChapterRewardAndAdvancesOneLevelOrChapter) {
  struct Case {
    int32_t level;
    int32_t nextChapter;
    int32_t nextLevel;
  };
  const int32_t last = static_cast<int32_t>(ConfigManager::Chapters->GetChapter(1)->Levels->size()) - 1;
  // The cases cover an ordinary step, the step onto the last level and the step across the chapter
  // border. With 10 levels in chapter 1 they are 0 to 1, 8 to 9, and 9 to chapter 2, level 0.
  const Case cases[] = {{0, 1, 1}, {last - 1, 1, last}, {last, 2, 0}};
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    ProgressUI::Set(player.gid, 1, c.level);
    const Ref<BattleData> battle = StartCampaign(player);
    // Taken between start and finish, so that the difference below is the win's reward alone.
    const int64_t gold = Gamer(player.gid)->Gold;

    const std::string answer = SendFinish(player, "RequestFinishBattle", battle->ID, 1);
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<FinishBattleResponse>(answer);
    EXPECT_EQ(Progress(player.gid)->Chap, c.nextChapter);
    EXPECT_EQ(Progress(player.gid)->Level, c.nextLevel);
    ASSERT_TRUE(response.UInfo->Progress);
    EXPECT_EQ(response.UInfo->Progress->Chap, c.nextChapter);
    EXPECT_EQ(response.UInfo->Progress->Level, c.nextLevel);

    // The reward belongs to the level that was played, not to the one the win has just opened, so
    // it is looked up with the case's own level although progress has moved on by now.
    const int64_t rewardGold = ConfigManager::Chapters->GetChapterReward(consts::GoldCard, 1, c.level);
    ASSERT_TRUE(response.Battle && response.Battle->reward);
    EXPECT_EQ(response.Battle->reward->GetGold(), rewardGold);
    EXPECT_EQ(Gamer(player.gid)->Gold, gold + rewardGold);
    // A win pays the gold to the player and also notes the same amount in the ad chest, from which
    // the extra-reward command later takes it. The equality relies on a new player's chest holding
    // no gold.
    EXPECT_EQ(AdChest(player.gid)->GetGold(), rewardGold);
    EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->Status, 1);
  }
}

TEST_F(BattleHandlersTest, TwoWinsAtOneLevelAdvanceOneLevel) {
  const ServerSession player = NewPlayer("device-1");
  // Both battles must be started before either is finished, or the second would already be played
  // at level 1. The second win then belongs to a level the player has passed: progress goes from 0
  // to 1 and stays there.
  const Ref<BattleData> first = StartCampaign(player);
  const Ref<BattleData> second = StartCampaign(player);
  ASSERT_EQ(first->LvlIdx, second->LvlIdx);
  const int64_t reward = ConfigManager::Chapters->GetChapterReward(consts::GoldCard, 1, 0);

  ASSERT_EQ(ErrorCode(SendFinish(player, "RequestFinishBattle", first->ID, 1)), kOk);
  // Read after the first win, so that the final check measures the second payment by itself.
  const int64_t gold = Gamer(player.gid)->Gold;
  ASSERT_EQ(ErrorCode(SendFinish(player, "RequestFinishBattle", second->ID, 1)), kOk);

  EXPECT_EQ(Progress(player.gid)->Chap, 1);
  EXPECT_EQ(Progress(player.gid)->Level, 1);
  EXPECT_EQ(Gamer(player.gid)->Gold, gold + reward);  // the second win still pays
}

TEST_F(BattleHandlersTest, LossPaysLampTicketsAndCountsTheLoss) {
  const ServerSession player = NewPlayer("device-1");
  const Ref<BattleData> battle = StartCampaign(player);
  const int32_t tickets = Material(player.gid, consts::LampTicketName);
  const std::string answer = SendFinish(player, "RequestFinishBattle", battle->ID, 2);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<FinishBattleResponse>(answer);
  // A loss pays exactly three lamp tickets and nothing else, as the whole reward is compared. A
  // player with 10 tickets ends with 13. The loss is also counted under a name made from chapter
  // and level, which keeps the levels' counts apart.
  EXPECT_EQ(*response.Battle->reward, (CardReward{{std::string(consts::LampTicketName), 3}}));
  EXPECT_EQ(Material(player.gid, consts::LampTicketName), tickets + 3);
  EXPECT_EQ(GamerCounterUI::Get(player.gid, OfferStoreUI::LossCounterName(1, 0))->Count, 1);
  EXPECT_EQ(Progress(player.gid)->Level, 0);
  EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->Status, 2);
}

TEST_F(BattleHandlersTest, FinishRefusals) {
  struct Case {
    const char* name;
    int32_t status;
    // The id is computed from the battle just started, so a case can send the real id or a made-up
    // one. Where the real id is sent, the status or the earlier finish is the reason for refusal.
    std::function<Text(const Ref<BattleData>& battle)> id;
    bool finishFirst;
    int code;
    std::string_view key;
  };
  const Case cases[] = {
      {"status 0", 0, [](const Ref<BattleData>& b) { return b->ID; }, false, kInvalid, consts::MsgInvalidRequest},
      {"empty id", 1, [](const Ref<BattleData>&) { return Text(std::string()); }, false, kInvalid,
       consts::MsgInvalidRequest},
      {"unknown id", 1, [](const Ref<BattleData>&) { return Text(std::string("no-such-battle")); }, false, kInvalid,
       consts::MsgInvalidRequest},
      {"finished already", 1, [](const Ref<BattleData>& b) { return b->ID; }, true, kDisplay,
       consts::MsgAlreadyFinished},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    const Ref<BattleData> battle = StartCampaign(player);
    if (c.finishFirst) {
      ASSERT_EQ(ErrorCode(SendFinish(player, "RequestFinishBattle", battle->ID, 2)), kOk);
    }
    // Read after the optional first finish, so the expected status is 0 for an open battle and 2
    // for the finished one. In the last case a lost battle is sent again as won, and it must stay
    // lost.
    const int32_t status = BattleUI::Get(TextOf(battle->ID))->Status;
    const Ref<ProgressData> progress = Progress(player.gid);
    const std::string answer = SendFinish(player, "RequestFinishBattle", c.id(battle), c.status);
    EXPECT_EQ(ErrorCode(answer), c.code) << answer;
    EXPECT_EQ(Message(answer), Localized(c.key));
    EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->Status, status);
    EXPECT_EQ(Progress(player.gid)->Level, progress->Level);
  }

  // Another player's battle.
  const ServerSession owner = NewPlayer("owner");
  const ServerSession other = NewPlayer("other");
  const Ref<BattleData> battle = StartCampaign(owner);
  // The battle exists and is open, so ownership decides here. The answer has the same code as for
  // an unknown id, and the owner can still finish the battle because its status stays 0.
  EXPECT_EQ(ErrorCode(SendFinish(other, "RequestFinishBattle", battle->ID, 1)), kInvalid);
  EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->Status, 0);
}

TEST_F(BattleHandlersTest, TutorialFinishOpensTheFirstChapterAndPaysWhatItShows) {
  // Uses Login and not NewPlayer, since the tutorial can be finished only while the player has not
  // yet entered the first chapter. The battle is known by a fixed id and has no row in the table,
  // neither before nor after the finish.
  const ServerSession player = Login("device-1");
  const int32_t tickets = Material(player.gid, consts::LampTicketName);
  const std::string answer = SendFinish(player, "RequestFinishBattle", std::string(consts::TutorialBattleId), 1);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<FinishBattleResponse>(answer);
  ASSERT_TRUE(response.Battle && response.Battle->reward);
  EXPECT_EQ(response.Battle->Status, 1);
  // The payment is compared with the amount shown in the answer as well as with the fixed 2, so
  // the display and the balance cannot drift apart.
  const int64_t shown = response.Battle->reward->GetReward(consts::LampTicketName);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(Material(player.gid, consts::LampTicketName), tickets + shown);
  EXPECT_EQ(Progress(player.gid)->Chap, 1);
  EXPECT_EQ(Progress(player.gid)->Level, 0);
  EXPECT_EQ(Gamer(player.gid)->TutStep, 1);
  EXPECT_TRUE(BattleUI::GetAll(player.gid)->empty());

  // Once in a chapter, the tutorial cannot be finished again.
  const std::string again = SendFinish(player, "RequestFinishBattle", std::string(consts::TutorialBattleId), 1);
  EXPECT_EQ(ErrorCode(again), kInvalid);
  EXPECT_EQ(Material(player.gid, consts::LampTicketName), tickets + shown);

  // Nor once its reward was paid, even with the progress back before the
  // first chapter.
  ProgressUI::Set(player.gid, 0, 0);
  const std::string third = SendFinish(player, "RequestFinishBattle", std::string(consts::TutorialBattleId), 1);
  EXPECT_EQ(ErrorCode(third), kInvalid);
  EXPECT_EQ(Material(player.gid, consts::LampTicketName), tickets + shown);
}

// ---- the battle's tallies ------------------------------------------------------------

TEST_F(BattleHandlersTest, TalliesRaiseTheKillQuestAndTheZombieIndex) {
  // Quest 7 of the shipped quest line counts killed zombies.
  constexpr int32_t kZomKilledQuest = 7;
  // Guards the number above: if the shipped quest line is reordered, the test stops here with a
  // clear cause and does not fail later on odd progress values.
  ASSERT_EQ(ConfigManager::Quests->GetQuestType(kZomKilledQuest), QuestType::ZomKilled);
  struct Case {
    const char* name;
    MapRef<std::string, int64_t> tk;
    int64_t questProgress;
    std::vector<std::pair<std::string, int32_t>> raised;  // the other statuses stay as they were
  };
  // Quest progress starts at 10. Five kills make it 15, and a negative count is ignored rather
  // than subtracted. The tallies per zombie kind join a code and a suffix: killed gives status 2,
  // seen gives 1. They do not move the quest, and an unknown code or a bare suffix must not create
  // an entry.
  const Case cases[] = {
      {"no tallies", nullptr, 10, {}},
      {"kills", Tally({{std::string(consts::KillCountKey), 5}}), 15, {}},
      {"negative kills", Tally({{std::string(consts::KillCountKey), -3}}), 10, {}},
      {"zombie kinds",
       Tally({{"ZomThuong" + std::string(consts::ZombieKilledSuffix), 1},
              {"ZomNhanh" + std::string(consts::ZombieSeenSuffix), 1},
              {"NoSuchZombie" + std::string(consts::ZombieKilledSuffix), 1},
              {std::string(consts::ZombieSeenSuffix), 1}}),
       10,
       {{"ZomThuong", 2}, {"ZomNhanh", 1}}},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    auto quest = New<QuestData>();
    quest->GID = player.gid;
    quest->questIdx = kZomKilledQuest;
    quest->progress = 10;
    QuestUI::Update(quest);
    const Ref<BattleData> battle = StartCampaign(player);
    // Cloned so that the finish cannot alter the earlier state through a shared object.
    const Ref<ZomDexData> before = ZomDexUI::GetData(player.gid)->Clone();
    engine::OrderedMap<std::string, int32_t> expected =
        before->zomStatus.value_or(engine::OrderedMap<std::string, int32_t>());
    // The expected index is the old one overlaid with the raised entries, and the whole map is
    // compared. A status changed by mistake therefore fails the test just as a missing one does.
    for (const auto& [code, status] : c.raised) expected.insert_or_assign(code, status);

    // The battle is reported as lost, so this also shows that tallies count whatever the outcome.
    const std::string answer = SendFinish(player, "RequestFinishBattle", battle->ID, 2, c.tk);
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    EXPECT_EQ(QuestUI::Get(player.gid)->progress, c.questProgress);
    const Ref<ZomDexData> after = ZomDexUI::GetData(player.gid);
    ASSERT_TRUE(after && after->zomStatus);
    EXPECT_EQ(*after->zomStatus, expected);
    EXPECT_FALSE(after->zomStatus->contains("NoSuchZombie"));
    EXPECT_FALSE(after->zomStatus->contains(""));
  }
}

// ---- revives --------------------------------------------------------------------------

TEST_F(BattleHandlersTest, ReviveFindsTheBattleInTheTableItsModeNames) {
  struct Case {
    const char* name;
    BattleMod stored;  // Normal: the campaign table, else the boss-battle table
    const char* mode;
    int code;
  };
  // The mode in the request selects the table to search. The last two cases send a real, open
  // battle of the player under the wrong mode, and the lookup must fail instead of falling back to
  // the other table.
  const Case cases[] = {
      {"campaign", BattleMod::Normal, "Normal", kOk},
      {"boss hunt", BattleMod::ThoRen, "ThoRen", kOk},
      {"world boss", BattleMod::TheGioi, "TheGioi", kOk},
      {"boss hunt named as campaign", BattleMod::ThoRen, "Normal", kInvalid},
      {"campaign named as boss hunt", BattleMod::Normal, "ThoRen", kInvalid},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    // The rows are created directly in the tables without a start command, so no level, energy or
    // run is involved. The returned reference is the stored row itself, which is why the revive
    // count can be read from it after the request.
    const Ref<BattleData> battle = c.stored == BattleMod::Normal
                                       ? BattleUI::Create(player.gid, c.stored, BattleUI::New(player.gid))
                                       : BossBattleUI::Create(player.gid, c.stored, BossBattleUI::New(player.gid));
    WatchAdsRequest request;
    request.adsId = std::string("ad-1");
    request.param1 = battle->ID;
    request.param2 = std::string(c.mode);
    const std::string answer = SendAs(player, "RequestHoiSinhAds", engine::ToJson(request));
    EXPECT_EQ(ErrorCode(answer), c.code) << answer;
    EXPECT_EQ(battle->luotHS, c.code == kOk ? 1 : 0);
  }
}

TEST_F(BattleHandlersTest, ReviveForGemsOncePerOpenBattle) {
  const ServerSession player = NewPlayer("device-1");
  const int32_t cost = ConfigManager::GetReviveGemCost();
  // Paying leaves exactly 5 gems, which separates a correct charge from a balance merely set to
  // zero. The second revive is refused as invalid and not for lack of gems, so the one-revive rule
  // is what the player is told about.
  SetGems(player.gid, cost + 5);
  const Ref<BattleData> battle = StartCampaign(player);

  // SendFinish serves the revive and extra-reward commands too, as they take the same kind of
  // request. The status argument has no result to report there and is passed as 0.
  const std::string answer = SendFinish(player, "RequestHoiSinhBattle", battle->ID, 0);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(Parse<FinishBattleResponse>(answer).Battle->luotHS, 1);
  EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->luotHS, 1);
  EXPECT_EQ(Gamer(player.gid)->Gem, 5);
  EXPECT_EQ(Parse<FinishBattleResponse>(answer).UInfo->Gamer->Gem, 5);

  const std::string again = SendFinish(player, "RequestHoiSinhBattle", battle->ID, 0);
  EXPECT_EQ(ErrorCode(again), kInvalid);
  EXPECT_EQ(Gamer(player.gid)->Gem, 5);
}

TEST_F(BattleHandlersTest, ReviveRefusals) {
  struct Case {
    const char* name;
    std::function<void(const ServerSession&, const Ref<BattleData>&)> setup;
    std::function<std::string(BattleFixture&, const ServerSession&, const Ref<BattleData>&)> send;
    int code;
    std::string_view key;
  };
  auto byGems = [](BattleFixture& f, const ServerSession& p, const Ref<BattleData>& b) {
    return f.SendFinish(p, "RequestHoiSinhBattle", b->ID, 0);
  };
  // Builds a sender for the given ad and battle id. A null battle id stands for the battle of the
  // current case, while an empty string is sent as it is. The "no battle id" case depends on that
  // difference between null and empty.
  auto byAd = [](std::string adsId, Text battleId) {
    return [adsId, battleId](BattleFixture& f, const ServerSession& p, const Ref<BattleData>& b) {
      WatchAdsRequest request;
      request.adsId = adsId;
      request.param1 = battleId ? battleId : b->ID;
      return f.SendAs(p, "RequestHoiSinhAds", engine::ToJson(request));
    };
  };
  const int32_t cost = ConfigManager::GetReviveGemCost();
  // Each case leaves one thing wrong. An ad id made of spaces counts as missing, and a finished
  // battle is refused although the player has gems enough to pay.
  const Case cases[] = {
      {"too few gems", [&](const ServerSession& p, const Ref<BattleData>&) { SetGems(p.gid, cost - 1); }, byGems,
       kDisplay, consts::MsgNotEnoughGems},
      {"finished battle",
       [&](const ServerSession& p, const Ref<BattleData>& b) { SendFinish(p, "RequestFinishBattle", b->ID, 2); },
       byGems, kInvalid, consts::MsgInvalidRequest},
      {"blank ad id", nullptr, byAd("  ", Text()), kInvalid, consts::MsgInvalidRequest},
      {"no battle id", nullptr, byAd("ad-1", std::string()), kInvalid, consts::MsgInvalidRequest},
      {"unknown battle", nullptr, byAd("ad-1", std::string("no-such-battle")), kInvalid, consts::MsgInvalidRequest},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    // The gems are set before the case's setup runs, so that the "too few gems" case can lower
    // them again. With the order reversed that player could pay.
    SetGems(player.gid, 100);
    const Ref<BattleData> battle = StartCampaign(player);
    if (c.setup) c.setup(player, battle);
    const int64_t gems = Gamer(player.gid)->Gem;
    const std::string answer = c.send(*this, player, battle);
    EXPECT_EQ(ErrorCode(answer), c.code) << answer;
    EXPECT_EQ(Message(answer), Localized(c.key));
    EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->luotHS, 0);
    EXPECT_EQ(Gamer(player.gid)->Gem, gems);
  }

  // Another player's battle.
  const ServerSession owner = NewPlayer("owner");
  const ServerSession other = NewPlayer("other");
  // Gives the other player enough gems, so that the refusal stems from the battle belonging to
  // someone else.
  SetGems(other.gid, 100);
  const Ref<BattleData> battle = StartCampaign(owner);
  EXPECT_EQ(ErrorCode(SendFinish(other, "RequestHoiSinhBattle", battle->ID, 0)), kInvalid);
}

// ---- RequestExtraRewardBattle ----------------------------------------------------------

TEST_F(BattleHandlersTest, ExtraRewardPaysAWonBattleOnceMore) {
  const ServerSession player = NewPlayer("device-1");
  const Ref<BattleData> battle = StartCampaign(player);
  ASSERT_EQ(ErrorCode(SendFinish(player, "RequestFinishBattle", battle->ID, 1)), kOk);
  // Copied by value, which keeps the comparison independent of what the next command does to the
  // stored battle.
  const CardReward reward = *BattleUI::Get(TextOf(battle->ID))->reward;
  const int64_t gold = Gamer(player.gid)->Gold;
  ASSERT_EQ(AdChest(player.gid)->GetGold(), reward.GetGold());

  const std::string answer = SendFinish(player, "RequestExtraRewardBattle", battle->ID, 0);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(Parse<FinishBattleResponse>(answer).Battle->Status, 3);
  EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->Status, 3);
  // With a reward of 200 gold, the win pays 200 and puts 200 in the ad chest; the extra reward
  // pays another 200 and empties the chest. Status 3 marks the battle as paid twice, and it is
  // what turns the repeated request into "already finished".
  EXPECT_EQ(Gamer(player.gid)->Gold, gold + reward.GetGold());
  EXPECT_EQ(AdChest(player.gid)->GetGold(), 0);  // taken back out of the ad chest

  const std::string again = SendFinish(player, "RequestExtraRewardBattle", battle->ID, 0);
  EXPECT_EQ(ErrorCode(again), kDisplay);
  EXPECT_EQ(Message(again), Localized(consts::MsgAlreadyFinished));
  EXPECT_EQ(Gamer(player.gid)->Gold, gold + reward.GetGold());
}

TEST_F(BattleHandlersTest, ExtraRewardRefusesBattlesThatAreNotWon) {
  struct Case {
    const char* name;
    int32_t finishWith;  // 0: left open
  };
  // Campaign battles give the extra reward for a win alone, unlike boss hunts, where a lost battle
  // qualifies too. The stored status must stay 0 or 2, so an open battle can still be finished
  // after the refusal.
  const Case cases[] = {{"open", 0}, {"lost", 2}};
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    const Ref<BattleData> battle = StartCampaign(player);
    if (c.finishWith != 0) {
      ASSERT_EQ(ErrorCode(SendFinish(player, "RequestFinishBattle", battle->ID, c.finishWith)), kOk);
    }
    // Tickets are watched rather than gold because they are what a lost campaign battle pays. The
    // count is read after the finish, which has already added them.
    const int32_t tickets = Material(player.gid, consts::LampTicketName);
    const std::string answer = SendFinish(player, "RequestExtraRewardBattle", battle->ID, 0);
    EXPECT_EQ(ErrorCode(answer), kInvalid) << answer;
    EXPECT_EQ(BattleUI::Get(TextOf(battle->ID))->Status, c.finishWith);
    EXPECT_EQ(Material(player.gid, consts::LampTicketName), tickets);
  }
}

// ---- boss hunt ---------------------------------------------------------------------------

TEST_F(BattleHandlersTest, BossHuntStartTakesTheFreeRunFirstAndBuildsTheBossBattle) {
  const ServerSession player = NewPlayer("device-1");
  SetGems(player.gid, 100);
  // The three numbers are the free runs, the ad runs and the boss level. One run of each kind is
  // available so that the test can tell which is taken first, and level 1 shows that the stored
  // level picks the stats and the level asset.
  SetRuns(player.gid, consts::BossTypeThoRen, 1, 1, 1);
  const Ref<BattleData> battle = StartBossHunt(player, consts::GemCard);

  const Ref<BossHuntConfig> config = ConfigManager::BossHunts->at(consts::BossTypeThoRen);
  // A boss level's asset name joins the boss type, a separator and the level name from the boss
  // configuration, so the plain level name alone would not find it.
  const Ref<LevelConfig> level =
      ConfigManager::GetLevelConfig(std::string(consts::BossTypeThoRen) + std::string(consts::BossLevelSeparator) +
                                    std::string(TextOf(config->GetLevelName(1))));
  ASSERT_TRUE(level);
  EXPECT_EQ(battle->Mod, BattleMod::ThoRen);
  EXPECT_EQ(battle->LvlIdx, 1);
  EXPECT_EQ(battle->ChapID, 1);
  EXPECT_EQ(battle->map, level->mapEnv);
  EXPECT_EQ(battle->bTime, level->playTime);
  EXPECT_FALSE(battle->reward);
  // Monster strength follows the campaign's formula, with the boss configuration's scale for the
  // stored level in place of the chapter stat: attack is scaled and added, health is multiplied.
  const int64_t scale = config->GetScaleStat(1);
  ASSERT_EQ(battle->chiSoQuai->size(), 2u);
  EXPECT_EQ(*(*battle->chiSoQuai)[0],
            StatModWrapper(StatMod{StatKind::ATK, ModKind::ADD, scale * ConfigManager::GetBattleAtkScale() / 100000}));
  EXPECT_EQ(*(*battle->chiSoQuai)[1], StatModWrapper(StatMod{StatKind::HP, ModKind::MUL, scale}));
  // Boss battles are kept in a table of their own. The finish, revive and extra-reward commands
  // have to search the matching one.
  EXPECT_TRUE(BossBattleUI::Get(TextOf(battle->ID)));
  EXPECT_FALSE(BattleUI::Get(TextOf(battle->ID)));

  const Ref<BossHuntData> runs = Runs(player.gid, consts::BossTypeThoRen);
  EXPECT_EQ(runs->freeNumToday, 0);
  EXPECT_EQ(runs->adNumToday, 1);
  EXPECT_EQ(runs->playCount, 1);
  EXPECT_EQ(Gamer(player.gid)->Gem, 100);  // the free run costs nothing, whatever costType says
}

TEST_F(BattleHandlersTest, BossHuntAdRunsArePaidInGemsOnlyWhenAsked) {
  struct Case {
    const char* costType;
    int64_t gemsSpent;
  };
  const int64_t cost = ConfigManager::GetModeEntryCost(consts::BossTypeThoRen);
  // Both cases start with no free run and one ad run, and both use up that ad run. The cost type
  // decides merely whether gems are charged, so 100 gems stay 100 with "Ad" and become 100 less
  // the entry cost with gems.
  const Case cases[] = {{"Ad", 0}, {consts::GemCard.data(), cost}};
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costType);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    SetGems(player.gid, 100);
    SetRuns(player.gid, consts::BossTypeThoRen, 0, 1);
    StartBossHunt(player, c.costType);
    EXPECT_EQ(Gamer(player.gid)->Gem, 100 - c.gemsSpent);
    EXPECT_EQ(Runs(player.gid, consts::BossTypeThoRen)->adNumToday, 0);
  }
}

// A refused boss-hunt start spends no run and no gems.
TEST_F(BattleHandlersTest, RefusedBossHuntStartSpendsNothing) {
  struct Case {
    const char* name;
    std::string bossType;
    std::string costType;
    std::function<void(int64_t gid)> setup;
    int code;
    std::function<std::string()> message;
  };
  const std::string thoRen(consts::BossTypeThoRen);
  const std::string gem(consts::GemCard);
  const Case cases[] = {
      {"no runs left", thoRen, "Ad", [](int64_t gid) { SetRuns(gid, consts::BossTypeThoRen, 0, 0); }, kInvalid,
       [] { return Localized(consts::MsgNoRunsLeft); }},
      {"too few gems", thoRen, gem,
       [](int64_t gid) {
         // An ad run is left available on purpose; otherwise the missing run would be reported
         // before the gems were looked at.
         SetRuns(gid, consts::BossTypeThoRen, 0, 1);
         SetGems(gid, 1);
       },
       kInvalid, [] { return Localized(consts::MsgNotEnoughGems); }},
      {"unknown boss type", "NoSuchBoss", "Ad", nullptr, kInvalid, [] { return Localized(consts::MsgUnavailable); }},
      {"the world boss", std::string(consts::BossTypeTheGioi), "Ad", nullptr, kInvalid,
       [] { return Localized(consts::MsgUnavailable); }},
      {"boss level without its level", thoRen, "Ad",
       [](int64_t) {
         // The replaced name leads to no level asset, and the start must notice this before it
         // takes a run.
         ChangeBossConfig(consts::BossTypeThoRen, [](BossHuntConfig& c) { c.levelName = NewList<Text>({"Nope"}); });
       },
       kInvalid, [] { return Localized(consts::MsgMissingBoss); }},
      {"boss without its loss reward", thoRen, "Ad",
       [](int64_t) {
         // Keeps the first reward entry, the win's, and drops the second, the loss's. The start
         // checks for both, so a player cannot enter a battle whose loss could not be paid.
         ChangeBossConfig(consts::BossTypeThoRen,
                          [](BossHuntConfig& c) { c.rewards = NewList<Ref<CardReward>>({(*c.rewards)[0]}); });
       },
       kInvalid, [] { return Localized(consts::MsgMissingBoss); }},
      {"no lamp building", thoRen, "Ad", [](int64_t gid) { RemoveLampBuilding(gid); }, kDisplay,
       [] { return std::string(consts::LampBuildingMissingText); }},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigManager::ScopedState config;
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    if (c.setup) c.setup(player.gid);
    // Copied by value, as the runs may be updated in place. The cases with another boss type also
    // compare the ThoRen runs, which a refused request must leave alone.
    const BossHuntData before = *Runs(player.gid, consts::BossTypeThoRen);
    const int64_t gems = Gamer(player.gid)->Gem;
    const std::string answer = SendBossStart(player, "RequestStartBossHunt", c.bossType, c.costType);
    EXPECT_EQ(ErrorCode(answer), c.code) << answer;
    EXPECT_EQ(Message(answer), c.message());
    const Ref<BossHuntData> after = Runs(player.gid, consts::BossTypeThoRen);
    EXPECT_EQ(after->freeNumToday, before.freeNumToday);
    EXPECT_EQ(after->adNumToday, before.adNumToday);
    EXPECT_EQ(after->playCount, before.playCount);
    EXPECT_EQ(Gamer(player.gid)->Gem, gems);
    EXPECT_TRUE(BossBattleUI::GetAll(player.gid)->empty());
  }
}

TEST_F(BattleHandlersTest, BossHuntFinishPaysByResultAndRaisesTheBossLevelAfterAWin) {
  const Ref<BossHuntConfig> config = ConfigManager::BossHunts->at(consts::BossTypeThoRen);
  // Boss levels are indexes into scaleStats, so the highest is its size less one. A win there must
  // leave the level where it is, or the next start would read past the list.
  const int32_t lastLevel = static_cast<int32_t>(config->scaleStats->size()) - 1;
  struct Case {
    const char* name;
    int32_t level;
    int32_t status;
    int rewardEntry;  // -1: none
    int32_t levelAfter;
  };
  // Reward entry 0 is for a win and entry 1 for a loss. Any other status, here 5, is accepted and
  // stored but pays nothing and leaves the boss level as it was.
  const Case cases[] = {
      {"win", 0, 1, 0, 1},
      {"win at the last level", lastLevel, 1, 0, lastLevel},
      {"loss", 0, 2, 1, 0},
      {"other status", 0, 5, -1, 0},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    SetRuns(player.gid, consts::BossTypeThoRen, 1, 0, c.level);
    const Ref<BattleData> battle = StartBossHunt(player);
    const int64_t gold = Gamer(player.gid)->Gold;

    const std::string answer = SendFinish(player, "RequestFinishBossHuntBattle", battle->ID, c.status);
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<FinishBattleResponse>(answer);
    // The case without a reward is sorted out before the index is used, since -1 cast to size_t
    // would be a huge index. Its expected gold is 0 for both the player and the ad chest.
    const int64_t rewardGold =
        c.rewardEntry < 0 ? 0 : (*config->rewards)[static_cast<std::size_t>(c.rewardEntry)]->GetGold();
    if (c.rewardEntry < 0) {
      EXPECT_FALSE(response.Battle->reward);
    } else {
      ASSERT_TRUE(response.Battle->reward);
      EXPECT_EQ(*response.Battle->reward, *(*config->rewards)[static_cast<std::size_t>(c.rewardEntry)]);
    }
    EXPECT_EQ(Gamer(player.gid)->Gold, gold + rewardGold);
    EXPECT_EQ(AdChest(player.gid)->GetGold(), rewardGold);
    EXPECT_EQ(Runs(player.gid, consts::BossTypeThoRen)->level, c.levelAfter);
    EXPECT_EQ(BossBattleUI::Get(TextOf(battle->ID))->Status, c.status);

    // Repeated for each result, so the battle is closed even by the status that paid nothing, and
    // no second finish can pay.
    const std::string again = SendFinish(player, "RequestFinishBossHuntBattle", battle->ID, c.status);
    EXPECT_EQ(ErrorCode(again), kDisplay);
    EXPECT_EQ(Message(again), Localized(consts::MsgAlreadyFinished));
    EXPECT_EQ(Gamer(player.gid)->Gold, gold + rewardGold);
  }
}

TEST_F(BattleHandlersTest, BossHuntFinishRefusesAWorldBossBattle) {
  const ServerSession player = NewPlayer("device-1");
  // World-boss battles share the table with boss hunts, so the lookup by id does find this one.
  // The mode stored in the battle is what must lead to the refusal, leaving it open at status 0.
  const Ref<BattleData> battle = BossBattleUI::Create(player.gid, BattleMod::TheGioi, BossBattleUI::New(player.gid));
  const int64_t gems = Gamer(player.gid)->Gem;
  const std::string answer = SendFinish(player, "RequestFinishBossHuntBattle", battle->ID, 1);
  EXPECT_EQ(ErrorCode(answer), kInvalid) << answer;
  EXPECT_EQ(battle->Status, 0);
  EXPECT_EQ(Gamer(player.gid)->Gem, gems);
  EXPECT_EQ(Runs(player.gid, consts::BossTypeTheGioi)->level, 0);
}

TEST_F(BattleHandlersTest, BossExtraRewardPaysWonAndLostBattlesOnceMore) {
  const Ref<BossHuntConfig> config = ConfigManager::BossHunts->at(consts::BossTypeThoRen);
  struct Case {
    int32_t status;
    int rewardEntry;
  };
  // Status 1 goes with the win's reward entry and status 2 with the loss's, so a lost boss hunt
  // also pays a second time.
  const Case cases[] = {{1, 0}, {2, 1}};
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const ServerSession player = NewPlayer("device-" + std::to_string(++device));
    SetRuns(player.gid, consts::BossTypeThoRen, 2, 0, 0);
    const Ref<BattleData> battle = StartBossHunt(player);
    // Asked for too early, the extra reward is refused without harm to the battle: the finish on
    // the next step must still succeed.
    EXPECT_EQ(ErrorCode(SendFinish(player, "RequestExtraRewardBossHuntBattle", battle->ID, 0)), kInvalid);  // open
    ASSERT_EQ(ErrorCode(SendFinish(player, "RequestFinishBossHuntBattle", battle->ID, c.status)), kOk);
    // Read after the finish has paid, so the increase below is the second payment by itself. The
    // ad chest, filled by that finish, must be back at 0 afterwards.
    const int64_t gold = Gamer(player.gid)->Gold;
    const int64_t rewardGold = (*config->rewards)[static_cast<std::size_t>(c.rewardEntry)]->GetGold();

    const std::string answer = SendFinish(player, "RequestExtraRewardBossHuntBattle", battle->ID, 0);
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    EXPECT_EQ(BossBattleUI::Get(TextOf(battle->ID))->Status, 3);
    EXPECT_EQ(Gamer(player.gid)->Gold, gold + rewardGold);
    EXPECT_EQ(AdChest(player.gid)->GetGold(), 0);

    const std::string again = SendFinish(player, "RequestExtraRewardBossHuntBattle", battle->ID, 0);
    EXPECT_EQ(ErrorCode(again), kDisplay);
    EXPECT_EQ(Gamer(player.gid)->Gold, gold + rewardGold);
  }
}

}  // namespace
