// A headless battle of a crowded level for each of the eight heroes, at a
// fixed seed, played by the bot with the automatic skill use, the hero
// standing its ground after the first 4 s with a single sword so that the
// monsters reach it: the event log shows each hero's skill at work, with
// the shipped configuration's rows.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/BattleRandom.h"
#include "Battle/Headless/BattleBot.h"
#include "Battle/Headless/BattleContent.h"
#include "Battle/Headless/HeadlessBattle.h"
#include "Battle/HeroSkills/TuyetKy.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

// The bot, pressing the skill button whenever the skill is ready, until it
// stands its ground.
class SkillBot : public BattleBot {
 public:
  static constexpr int kStandFromTick = 240;
  glm::vec2 Stick(HeadlessBattle& battle) override {
    battle.player().AutoUseHeroSkill();
    const glm::vec2 stick = BattleBot::Stick(battle);
    return battle.ticks() >= kStandFromTick ? glm::vec2(0.f) : stick;
  }
};

class HeroSkillBattleTest : public ::testing::Test {
 protected:
  HeroSkillBattleTest() {
    {
      engine::Runtime loading;
      ConfigManager::LoadAll();
    }
    engine::Templates::Clear();
    BattleContent::RegisterMissing();
  }
  ~HeroSkillBattleTest() override {
    BattleRandom::SetSeedOverride(std::nullopt);
    engine::Templates::Clear();
  }

  // The level with the hero and a sword, the log's skill records collected
  // as (skill, act).
  HeadlessBattleReport Play(const std::string& heroName, std::set<std::pair<int64_t, int64_t>>& acts) {
    BattleRandom::SetSeedOverride(1);
    const Ref<LevelConfig> config = ConfigManager::GetLevelConfig(kLevel);
    auto battle = New<BattleData>();
    battle->ID = "headless";
    battle->ChapID = 1;
    battle->bTime = config->playTime;
    battle->waves = config->waves;
    battle->hero = heroName;
    battle->vuKhi = NewList<Text>({std::string("KiemGo")});
    HeadlessBattle run;
    run.SetEventSink([&acts](const BattleEvent& e) {
      if (e.kind == BattleEventKind::SkillFired) acts.insert({e.a, e.b});
    });
    run.Start(battle);
    SkillBot bot;
    return run.Run(bot, kTicks);
  }

  static constexpr const char* kLevel = "C3_L6";
  static constexpr int kTicks = 60 * 60;
  ConfigManager::ScopedState config;
  BattleHooks::Scoped hooks;
  engine::ScopedLogCapture quiet;
};

TEST_F(HeroSkillBattleTest, EachHerosSkillFiresInAHeadlessBattle) {
  using Act = TuyetKyAct;
  struct Case {
    std::string hero;
    TuyetKyId skill;
    std::vector<Act> acts;  // each seen at least once
  };
  const std::vector<Case> cases = {
      {"HeroMeoMun", TuyetKyId::Thu, {Act::Started}},
      {"HeroMeoCam", TuyetKyId::Dien, {Act::Reacted}},
      {"HeroMeoDen", TuyetKyId::Bong, {Act::Started, Act::Reacted, Act::Struck}},
      {"HeroMeoTrang", TuyetKyId::Lon, {Act::Activated, Act::Ended}},
      {"HeroMeoXam", TuyetKyId::Can, {Act::Started}},
      {"HeroMeoVang", TuyetKyId::Hen, {Act::Started, Act::Reacted}},
      {"HeroMeoMuop", TuyetKyId::Trainer, {Act::Started}},
      {"HeroMeoDo", TuyetKyId::Vampire, {Act::Started, Act::Reacted}},
  };
  for (const Case& c : cases) {
    std::set<std::pair<int64_t, int64_t>> acts;
    const HeadlessBattleReport report = Play(c.hero, acts);
    std::printf("%s: %s\n", c.hero.c_str(), report.Line().c_str());
    for (Act act : c.acts)
      EXPECT_TRUE(acts.contains({static_cast<int64_t>(c.skill), static_cast<int64_t>(act)}))
          << c.hero << " act " << static_cast<int>(act) << ": " << report.Line();
    for (const auto& [skill, act] : acts) EXPECT_EQ(skill, static_cast<int64_t>(c.skill)) << c.hero << " only its own skill";
  }
}

TEST_F(HeroSkillBattleTest, EveryShippedHeroHasASkillWhoseEntryHoldsEveryValueItReads) {
  const std::vector<std::pair<std::string, int>> valuesRead = {
      {"HeroMeoDen", 5}, {"HeroMeoXam", 1}, {"HeroMeoCam", 2}, {"HeroMeoVang", 2},
      {"HeroMeoTrang", 5}, {"HeroMeoMun", 2}, {"HeroMeoMuop", 1}, {"HeroMeoDo", 3},
  };
  ASSERT_NE(ConfigManager::Heroes, nullptr);
  EXPECT_EQ(ConfigManager::Heroes->size(), valuesRead.size());
  for (const auto& [hero, count] : valuesRead) {
    EXPECT_TRUE(ConfigManager::Heroes->contains(hero)) << hero;
    const boost::json::value* entry = ConfigManager::GetHeroEntry(hero);
    ASSERT_NE(entry, nullptr) << hero;
    const boost::json::array& values = entry->at("values").as_array();
    EXPECT_EQ(values.size(), static_cast<std::size_t>(count)) << hero;
    for (const boost::json::value& v : values) EXPECT_GT(v.to_number<int64_t>(), 0) << hero << ": a value of 0 reads as missing";
  }
}

TEST_F(HeroSkillBattleTest, ABattleWithTheActiveSkillReplaysBitForBit) {
  std::set<std::pair<int64_t, int64_t>> first, second;
  const HeadlessBattleReport a = Play("HeroMeoTrang", first);
  const HeadlessBattleReport b = Play("HeroMeoTrang", second);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.events, b.events);
  EXPECT_EQ(a.heroHP, b.heroHP);
  EXPECT_EQ(first, second);
}

}  // namespace
