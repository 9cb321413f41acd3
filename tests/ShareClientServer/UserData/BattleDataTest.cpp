// The battle record: JSON keys and the day length of a new record, the
// hero's base attack, the boss test over the waves and what copies share.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

Ref<StatModWrapper> Mod(StatKind stat, ModKind kind, int64_t val) {
  return New<StatModWrapper>(StatMod{stat, kind, val});
}

// A wave whose units have these names (nullopt: a unit without a name).
Ref<WaveData> Wave(std::vector<Text> units) {
  auto wave = New<WaveData>();
  // A new WaveData has no unit list, so one is attached before the first push_back. The boss test
  // uses the bare state as its wave without units.
  wave->Units = NewList<Ref<WaveUnitData>>();
  for (auto& name : units) {
    auto unit = New<WaveUnitData>();
    // The vector came in by value, so moving the name out empties only this function's copy. A
    // nullopt stays nullopt and gives the nameless unit.
    unit->Unit = std::move(name);
    wave->Units->push_back(unit);
  }
  return wave;
}

TEST(BattleDataTest, NewRecordWritesEveryKeyWithADayOf90Seconds) {
  const std::string zero = "\"0001-01-01T00:00:00.0000000Z\"";
  // The whole text is compared, so key order and the keys written as null are fixed along with the
  // values. Adding, renaming or moving a member of the record means changing this string too.
  const std::string expected =
      R"({"ID":null,"GID":0,"map":null,"Mod":0,"ChapID":0,"LvlIdx":0,"STime":)" + zero + R"(,"ETime":)" + zero +
      R"(,"Status":0,"bTime":90,"hero":null,"hgear":null,"chiSoNguoiChoi":null,"vuKhi":null,)"
      R"("ruongVuKhi":null,"luotHS":0,"chiSoQuai":null,"waves":null,"reward":null,"pets":null,"tk":null})";
  EXPECT_EQ(engine::ToJson(BattleData{}), expected);
  // A missing key must leave the default alone: bTime comes back as 90 here, not as 0.
  EXPECT_EQ(engine::ToJson(engine::FromJson<BattleData>("{}")), expected);
}

TEST(BattleDataTest, RoundTripKeepsEveryPart) {
  BattleData battle;
  battle.ID = "b1";
  battle.GID = 5;
  battle.map = "forest";
  battle.Mod = BattleMod::ThoRen;
  battle.ChapID = 2;
  battle.LvlIdx = 3;
  battle.STime = engine::DateTime(2024, 6, 1, 10, 0, 0);
  // The last argument sets a part below one second, which a writer that stops at whole seconds
  // would lose.
  battle.ETime = engine::DateTime(2024, 6, 1, 10, 5, 0, 1);
  battle.Status = 3;
  battle.bTime = 120;
  battle.hero = "Cat";
  // Empty, not null. The text comparison at the end fails if reading or writing turns one into the
  // other.
  battle.hgear = "";
  battle.chiSoNguoiChoi = NewList<Ref<StatModWrapper>>({Mod(StatKind::ATK, ModKind::ADD, 100)});
  battle.vuKhi = NewList<Text>({"Gun", std::nullopt});
  battle.ruongVuKhi = NewList<Text>({"Axe"});
  battle.luotHS = 1;
  battle.chiSoQuai = NewList<Ref<StatModWrapper>>({Mod(StatKind::HP, ModKind::MUL, 150000)});
  battle.waves = NewList<Ref<WaveData>>({Wave({"Zombie", "BossZombie"})});
  battle.reward = New<CardReward>(CardReward{{"Gold", 10}, {"Gem", 1}});
  battle.pets = NewMap<std::string, int32_t>();
  battle.pets->insert_or_assign("Dog", 3);
  battle.tk = NewMap<std::string, int64_t>();
  // This is 2^53 + 1, the first whole number a double cannot hold. A reader or writer that went
  // through double would give 9007199254740992.
  battle.tk->insert_or_assign("kills", 9007199254740993);

  const std::string json = engine::ToJson(battle);
  EXPECT_NE(json.find(R"("Mod":100,)"), std::string::npos) << "the mode travels as its number";
  EXPECT_NE(json.find(R"("vuKhi":["Gun",null],"ruongVuKhi":["Axe"],)"), std::string::npos) << json;
  // Gold before Gem is the order of insertion; a sorted map would put Gem first. The last brace
  // closes the record itself, so tk must also stay the final key.
  EXPECT_NE(json.find(R"("reward":{"Gold":10,"Gem":1},"pets":{"Dog":3},"tk":{"kills":9007199254740993}})"),
            std::string::npos)
      << json;
  const auto back = engine::FromJson<BattleData>(json);
  EXPECT_EQ(engine::ToJson(back), json);
  // Holds only if the waves, their units and the name "BossZombie" were all read back as objects,
  // not just as matching text.
  EXPECT_TRUE(back.HasBoss());
}

// An entry counts only when its stat is ATK and its kind is ADD. In the mixed case 50000, 10000,
// 500 and 7 each fail one of the two tests, which leaves 40. Negative entries lower the sum: 100 -
// 30 = 70. The last case needs an addition that stops at the limit, since kMax + kMax in plain
// signed arithmetic is undefined behaviour.
TEST(BattleDataTest, BaseAttackSumsFlatAttackOnly) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* what;
    ListRef<Ref<StatModWrapper>> mods;
    int64_t atk;
  } cases[] = {
      {"no modifiers", nullptr, 0},
      {"an empty list", NewList<Ref<StatModWrapper>>(), 0},
      {"flat attack entries add up",
       NewList<Ref<StatModWrapper>>({Mod(StatKind::ATK, ModKind::ADD, 100), Mod(StatKind::ATK, ModKind::ADD, -30)}),
       70},
      {"MUL, BUFF and other stats are ignored",
       NewList<Ref<StatModWrapper>>({Mod(StatKind::ATK, ModKind::MUL, 50000), Mod(StatKind::ATK, ModKind::BUFF, 10000),
                                     Mod(StatKind::HP, ModKind::ADD, 500), Mod(StatKind::DEF, ModKind::ADD, 7),
                                     Mod(StatKind::ATK, ModKind::ADD, 40)}),
       40},
      {"null entries are skipped", NewList<Ref<StatModWrapper>>({nullptr, Mod(StatKind::ATK, ModKind::ADD, 5)}), 5},
      {"the sum saturates",
       NewList<Ref<StatModWrapper>>({Mod(StatKind::ATK, ModKind::ADD, kMax), Mod(StatKind::ATK, ModKind::ADD, kMax)}),
       kMax},
  };
  for (const auto& c : cases) {
    BattleData battle;
    battle.chiSoNguoiChoi = c.mods;
    EXPECT_EQ(battle.GetBaseATK(), c.atk) << c.what;
  }
}

TEST(BattleDataTest, HasBossLooksAtEveryUnitOfEveryWave) {
  // The marker sits between other letters, so HasBoss has to search inside the name; comparing the
  // whole name or just its start would miss it. Building the name from the constant keeps the test
  // valid if the marker's text changes.
  const std::string boss = "Big" + std::string(consts::BossUnitMarker) + "Rat";
  auto noUnits = New<WaveData>();  // a wave without a unit list
  struct Case {
    const char* what;
    ListRef<Ref<WaveData>> waves;
    bool hasBoss;
  } cases[] = {
      {"no waves", nullptr, false},
      {"an empty wave list", NewList<Ref<WaveData>>(), false},
      {"no unit with the marker", NewList<Ref<WaveData>>({Wave({"Zombie", "Rat"}), Wave({"Bat"})}), false},
      {"one boss in the last wave", NewList<Ref<WaveData>>({Wave({"Zombie"}), Wave({"Bat", boss})}), true},
      {"waves and units without a list or a name are skipped",
       NewList<Ref<WaveData>>({nullptr, noUnits, Wave({std::nullopt}), Wave({boss})}), true},
      {"only gaps", NewList<Ref<WaveData>>({nullptr, noUnits, Wave({std::nullopt, ""})}), false},
  };
  // In the case with gaps the boss comes last, behind a null wave, a wave without a list and a
  // nameless unit. A search that gave up at the first gap instead of skipping it would answer
  // false there.
  for (const auto& c : cases) {
    BattleData battle;
    battle.waves = c.waves;
    EXPECT_EQ(battle.HasBoss(), c.hasBoss) << c.what;
  }
}

TEST(BattleDataTest, CopiesShareArraysMapsAndTheReward) {
  BattleData battle;
  battle.reward = New<CardReward>();
  battle.vuKhi = NewList<Text>();
  battle.pets = NewMap<std::string, int32_t>();
  battle.chiSoQuai = NewList<Ref<StatModWrapper>>();
  // The containers are created before the clone is made. Had they still been null, the copy would
  // hold null as well, and a list attached to it later would belong to the copy alone.
  const auto clone = battle.Clone();

  clone->reward->AddGold(10);
  clone->vuKhi->push_back("Gun");
  clone->pets->insert_or_assign("Dog", 1);
  clone->chiSoQuai->push_back(Mod(StatKind::ATK, ModKind::ADD, 1));
  // Status is held by value, so this write stays in the clone, while the four calls before it
  // reach objects that both records point to.
  clone->Status = 1;

  EXPECT_EQ(battle.reward->GetGold(), 10) << "the reward is shared";
  EXPECT_EQ(battle.vuKhi->size(), 1u);
  EXPECT_EQ(battle.pets->size(), 1u);
  EXPECT_EQ(battle.chiSoQuai->size(), 1u);
  EXPECT_EQ(battle.Status, 0) << "plain fields are copied";
}

}  // namespace
