// JSON form of the configuration records: defaults of missing keys, key
// order, and enumeration numbers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Engine/Json.h"
#include "ShareClientServer/Config/ActivityConfigs.h"
#include "ShareClientServer/Config/ChapterConfig.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/Config/PetConfig.h"

namespace {

// Reads a record from text and writes it straight back. As a template on the record type with one
// plain signature, its instances can be stored as function pointers, which lets tables of unlike
// records share one loop.
template <class T>
std::string ReadWrite(std::string_view text) {
  return engine::ToJson(engine::FromJson<T>(text));
}

// One table row: a record type and the text it has to write. In kDefaults the text is what {}
// produces; in kFullRecords it is both the input and the expected output. Records such as
// BuffStat, WaveUnitData, ListName and PlayerName have a row of their own only among the defaults
// and are covered in full inside the record that holds them.
struct RecordCase {
  const char* type;
  // Must be the ReadWrite instance of the type named above; the compiler does not tie the two
  // together.
  std::string (*readWrite)(std::string_view);
  // Compared as exact text: member order, null against an empty list and the way a number is
  // written (3.0 against 3) count, so a new or reordered member has to be changed here too.
  const char* json;
};

// What a record read from {} writes: every default, keys in declaration order.
const RecordCase kDefaults[] = {
    {"GameConfig", &ReadWrite<GameConfig>,
     R"({"Buffs":null,"LevelExp":null,"IncBossATK":100,"RangePick":3.0,"ThoiGianBatTu":1.0,)"
     R"("ThoiGianBatTuHoiSinh":2.0,"BanKinhNoHoiSinh":10.0,"ThoiGianBanDem":60,"ChiSoBanDau":null})"},
    {"BuffStat", &ReadWrite<BuffStat>, R"({"Type":0,"MaxCount":0,"RandomRate":0,"Params":null,"ChapUnlock":0})"},
    {"LevelConfig", &ReadWrite<LevelConfig>,
     R"({"levelStat":100000,"playTime":60,"mapEnv":null,"waves":null,"reward":null})"},
    {"WaveData", &ReadWrite<WaveData>, R"({"Units":null,"SpawnTime":0.0})"},
    {"WaveUnitData", &ReadWrite<WaveUnitData>,
     R"({"Unit":null,"Num":0,"Interval":0.0,"IntervalNum":1,"IntervalRadius":0,"MinDis":0.0,"MaxDis":0.0,)"
     R"("SpawnPosMode":0,"HaveVkChest":false})"},
    {"CauHinhChapters", &ReadWrite<CauHinhChapters>,
     R"({"MaxChap":8,"Chapters":null,"Rewards":null,"BGMaps":null})"},
    {"ChapterConfig", &ReadWrite<ChapterConfig>, R"({"Levels":null,"Stats":null})"},
    {"HeroConfig", &ReadWrite<HeroConfig>, R"({"chienLucStats":null,"statSoHuu":null,"offer":null,"cost":0})"},
    {"CauHinhTrangBi", &ReadWrite<CauHinhTrangBi>, R"({"Loai":0,"Pham":0})"},
    {"PetConfig", &ReadWrite<PetConfig>, R"({"rarity":0,"stats":null,"chienLucStats":null})"},
    {"PetRarityConfig", &ReadWrite<PetRarityConfig>,
     R"({"cardRequires":null,"buffStats":null,"slotUnlockChapter":null,"slotUnlockLevel":null})"},
    {"GachaConfig", &ReadWrite<GachaConfig>, R"({"ExpByLevel":null,"rates":null,"ticketCosts":null,"cardNums":null})"},
    {"QuestConfig", &ReadWrite<QuestConfig>,
     R"({"questType":null,"param1":null,"param2":null,"gold":null,"gem":null,"veThanDen":null,"ticketPet":null})"},
    {"BayNgayConfig", &ReadWrite<BayNgayConfig>, R"({"rewards":null})"},
    {"BossHuntConfig", &ReadWrite<BossHuntConfig>,
     R"({"freeNum":0,"adNum":0,"levelName":null,"levelNameTheoCapThanDen":null,"scaleStats":null,"bossType":0,)"
     R"("rewards":null,"rewardPlay":null})"},
    {"ListName", &ReadWrite<ListName>, R"({"names":null})"},
    {"GrownUpConfig", &ReadWrite<GrownUpConfig>,
     R"({"des":null,"target":null,"param":null,"bossName":null,"rewards":null,"expandDays":0})"},
    {"MerchantConfig", &ReadWrite<MerchantConfig>,
     R"({"RefreshMinutes":0.0,"RefreshNumPerCircle":0,"NumItem":0,"BuffRatio":0.0,"MaxTicketThanDen":0.0,)"
     R"("CostRate":0.0,"BuaQuyDoiGem":0})"},
    {"WorldBossConfig", &ReadWrite<WorldBossConfig>,
     R"({"Duration":0,"MaxPlayer":0,"LockJoinMinutes":0,"LockPlayMinutes":0,"LevelGroup":null,"CheatCount":0,)"
     R"("MinScore":0.0,"MaxScore":0.0,"PoolAvatar":null})"},
    {"ZomDexConfig", &ReadWrite<ZomDexConfig>,
     R"({"mobReward":null,"bossReward":null,"zomCodeNames":null,"realCodename":null})"},
    {"ThanDenConfig", &ReadWrite<ThanDenConfig>,
     R"({"ExpByLevel":null,"CoinPerExpByLevel":null,"SecondUpgradeByLevel":null,"ratesByLoai":null,"rates":null,)"
     R"("numStatsByRarity":null,"MinStatByType":null,"MaxStatByType":null,"RateStatsByType":null})"},
    {"VuonConfig", &ReadWrite<VuonConfig>,
     R"({"SanLuong":null,"PhutTruongThanh":null,"HatRarity":null,"HatSanPham":null,"GemUnlock":null,)"
     R"("SoLuongBanDau":3,"BinhNuocTime":5,"LuotMuaHatByAd":3,"SoHatPackShop":5,"CostMuaHat":30,)"
     R"("SeedDropRate":null,"MinMinuteDebuff":10,"MaxMinuteDebuff":20,"RewardDebuff":null})"},
    {"AFKConfig", &ReadWrite<AFKConfig>, R"({"GoldPerHour":null,"TicketPerHour":null,"MatsPerHour":null})"},
    {"DanhHieuDauBepConfig", &ReadWrite<DanhHieuDauBepConfig>,
     R"({"Cong":null,"Hoa":null,"Thu":null,"Cu":null,"Mau":null,"Qua":null,"Tong":null})"},
    {"UserCheatName", &ReadWrite<UserCheatName>, R"({"ListCheatName":null})"},
    {"PlayerName", &ReadWrite<PlayerName>, R"({"_id":null,"name":null,"used":false})"},
};

// One record of each kind with every key set. Map keys are out of
// alphabetical order, and lists hold null entries where the type allows.
const RecordCase kFullRecords[] = {
    {"GameConfig", &ReadWrite<GameConfig>,
     R"({"Buffs":[{"Type":5,"MaxCount":3,"RandomRate":20,"Params":[10,-2],"ChapUnlock":2}],"LevelExp":[0,10,25],)"
     R"("IncBossATK":150,"RangePick":3.5,"ThoiGianBatTu":1.25,"ThoiGianBatTuHoiSinh":2.5,"BanKinhNoHoiSinh":12.0,)"
     R"("ThoiGianBanDem":90,"ChiSoBanDau":[{"Stat":1,"Mod":1,"Val":120000}]})"},
    {"LevelConfig", &ReadWrite<LevelConfig>,
     R"({"levelStat":150000,"playTime":90,"mapEnv":"Forest","waves":[{"Units":[{"Unit":"Zom1","Num":5,)"
     R"("Interval":1.5,"IntervalNum":2,"IntervalRadius":3,"MinDis":4.0,"MaxDis":8.5,"SpawnPosMode":2,)"
     R"("HaveVkChest":true},null],"SpawnTime":12.0},null],"reward":{"Gold":100,"Gem":5}})"},
    {"CauHinhChapters", &ReadWrite<CauHinhChapters>,
     R"({"MaxChap":12,"Chapters":{"Chap2":{"Levels":["L2_1","L2_Boss"],"Stats":[100000,120000]},)"
     R"("Chap1":{"Levels":[null],"Stats":[]},"Chap3":null},"Rewards":{"Gold":[100,200],"EXPLevel":[5],"Gem":null},)"
     R"("BGMaps":["bg1",null]})"},
    {"HeroConfig", &ReadWrite<HeroConfig>,
     R"({"chienLucStats":[{"Stat":0,"Mod":0,"Val":[10,20]}],"statSoHuu":[{"Stat":6,"Mod":2,"Val":[]}],)"
     R"("offer":"Gem","cost":9007199254740993})"},
    {"CauHinhTrangBi", &ReadWrite<CauHinhTrangBi>, R"({"Loai":3,"Pham":4})"},
    {"PetConfig", &ReadWrite<PetConfig>,
     R"({"rarity":2,"stats":[{"Stat":18,"Mod":0,"Val":[1500]}],"chienLucStats":[{"Stat":0,"Mod":0,"Val":[7]}]})"},
    {"PetRarityConfig", &ReadWrite<PetRarityConfig>,
     R"({"cardRequires":{"Rare":[0,2,5],"Common":null},"buffStats":{"Fire":[{"Stat":22,"Mod":2,"Val":[100,200]}]},)"
     R"("slotUnlockChapter":[1,2],"slotUnlockLevel":[0,5]})"},
    {"GachaConfig", &ReadWrite<GachaConfig>,
     R"({"ExpByLevel":[10,20],"rates":{"Rare":[0.25],"Common":[60.5,50.0]},"ticketCosts":[1,10,0],)"
     R"("cardNums":[1,10,1]})"},
    {"QuestConfig", &ReadWrite<QuestConfig>,
     R"({"questType":[1,2,10],"param1":[1,50,1],"param2":[3,0,0],"gold":[100,0,5],"gem":[0,10,0],)"
     R"("veThanDen":[1,2,3],"ticketPet":[0,0,1]})"},
    {"BayNgayConfig", &ReadWrite<BayNgayConfig>, R"({"rewards":[{"Gold":10},{},null]})"},
    {"BossHuntConfig", &ReadWrite<BossHuntConfig>,
     R"({"freeNum":2,"adNum":1,"levelName":["BossA","BossB"],"levelNameTheoCapThanDen":[{"names":["X",null]},)"
     R"({"names":null},null],"scaleStats":[100000,150000],"bossType":1,"rewards":[{"Gem":50},{"Gem":20}],)"
     R"("rewardPlay":{"Gold":5}})"},
    {"GrownUpConfig", &ReadWrite<GrownUpConfig>,
     R"({"des":["d1"],"target":[5,10],"param":[1,2],"bossName":["ZomKing",null],)"
     R"("rewards":{"Vip":[{"Gem":2},null],"Free":[{"Gold":1}]},"expandDays":7})"},
    {"MerchantConfig", &ReadWrite<MerchantConfig>,
     R"({"RefreshMinutes":240.0,"RefreshNumPerCircle":3,"NumItem":6,"BuffRatio":1.5,"MaxTicketThanDen":20.0,)"
     R"("CostRate":80.0,"BuaQuyDoiGem":15})"},
    {"WorldBossConfig", &ReadWrite<WorldBossConfig>,
     R"({"Duration":24,"MaxPlayer":20,"LockJoinMinutes":30,"LockPlayMinutes":10,"LevelGroup":{"3":[3,4],"1":[1]},)"
     R"("CheatCount":15,"MinScore":0.5,"MaxScore":1.75,"PoolAvatar":["vn","us"]})"},
    {"ZomDexConfig", &ReadWrite<ZomDexConfig>,
     R"({"mobReward":{"Gem":5},"bossReward":{"Gem":20},"zomCodeNames":{"Zom2":1,"Boss1":2},)"
     R"("realCodename":{"Zom2_elite":"Zom2","x":null}})"},
    {"ThanDenConfig", &ReadWrite<ThanDenConfig>,
     R"({"ExpByLevel":[3,5],"CoinPerExpByLevel":[100,200,300],"SecondUpgradeByLevel":[60],)"
     R"("ratesByLoai":{"VuKhi":0.5,"Giap":0.25},"rates":{"Rare":[10.0,20.0]},"numStatsByRarity":{"Epic":2,"Common":0},)"
     R"("MinStatByType":{"CRIT":[1000,2000]},"MaxStatByType":{"CRIT":[3000,4000]},)"
     R"("RateStatsByType":{"CRIT":[0.0,1.5],"Bogus":null}})"},
    {"VuonConfig", &ReadWrite<VuonConfig>,
     R"({"SanLuong":[3,5],"PhutTruongThanh":[60,120],"HatRarity":{"HatNgo":3,"HatCaChua":0},)"
     R"("HatSanPham":{"HatNgo":"M_Ngo","HatCaChua":null},"GemUnlock":[0,50],"SoLuongBanDau":4,"BinhNuocTime":6,)"
     R"("LuotMuaHatByAd":2,"SoHatPackShop":7,"CostMuaHat":40,"SeedDropRate":[70,30],"MinMinuteDebuff":5,)"
     R"("MaxMinuteDebuff":15,"RewardDebuff":[{"Gold":10},null]})"},
    {"AFKConfig", &ReadWrite<AFKConfig>,
     R"({"GoldPerHour":[60,120],"TicketPerHour":[0.5,1.0],"MatsPerHour":{"M_Go":[2.0,2.5],"M_Da":null}})"},
    {"DanhHieuDauBepConfig", &ReadWrite<DanhHieuDauBepConfig>,
     R"({"Cong":[10,20],"Hoa":[1,2],"Thu":[5],"Cu":[1],"Mau":[100],"Qua":[3],"Tong":[{"Stat":0,"Mod":1,"Val":105000}]})"},
    {"UserCheatName", &ReadWrite<UserCheatName>,
     R"({"ListCheatName":[{"_id":"n1","name":"Meo","used":true},null]})"},
};

// With no key present, the text shows what the members are initialised to. Lists, maps and texts
// come out as null rather than as empty ones, so code reading a missing list has to expect null.
// Some numbers do not start at zero, such as MaxChap 8, levelStat 100000 and IntervalNum 1, and
// changing one alters configurations that leave the key out.
TEST(ConfigRecordsJsonTest, EmptyObjectKeepsEveryDefault) {
  for (const auto& c : kDefaults) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.readWrite("{}"), c.json);
  }
}

// A key the record does not read would be missing from the output, and a map sorted on the way
// would put Chap1 before Chap2. HeroConfig's cost, 9007199254740993, is 2^53 + 1, which a double
// cannot hold; passing through one would end in 992. Null entries and empty lists have to stay
// distinct as well.
TEST(ConfigRecordsJsonTest, FullRecordRoundTripsInKeyOrder) {
  for (const auto& c : kFullRecords) {
    SCOPED_TRACE(c.type);
    // The same text is input and expectation, so a row has to be in the writer's own form already:
    // no spaces, enumerations as numbers, and whole floating values with .0. The fractions used,
    // like 0.25 or 8.5, are exact in binary, so the result does not depend on rounding.
    EXPECT_EQ(c.readWrite(c.json), c.json);
  }
}

// Missing keys keep their defaults at two depths here: in the level itself and in a unit nested in
// its waves.
TEST(ConfigRecordsJsonTest, LevelAssetWithoutScaleAndTimeKeepsTheirDefaults) {
  const auto level = engine::FromJson<LevelConfig>(R"({"mapEnv":"Desert","waves":[{"Units":[{"Unit":"Z"}]}]})");
  EXPECT_EQ(level.levelStat, 100000);
  EXPECT_EQ(level.playTime, 60);
  ASSERT_TRUE(level.waves && level.waves->size() == 1);
  // The rest of the path is not checked for null: the text above supplies one wave with one unit,
  // and at(0) throws if the unit list is empty.
  const auto& unit = (*level.waves)[0]->Units->at(0);
  EXPECT_EQ(unit->IntervalNum, 1) << "a wave entry without IntervalNum spawns one unit per slot";
}

// The records write enumerations as numbers, so the numbers are part of the format: inserting an
// enumerator in the middle would shift those after it and change what existing data means. The end
// markers, Rarity::Max at 8 and END_OF_BUFF_TYPE at 16, are pinned as well, so an addition that
// moves them fails here.
TEST(ConfigRecordsJsonTest, EnumerationsKeepTheirNumbers) {
  struct Case {
    int32_t value;
    int32_t number;
    // An owned copy of what engine::EnumName answers, so the check against expectedName compares
    // content; two character pointers would be compared by address.
    std::string name;
    const char* expectedName;
  };
// Takes the enumerator once and derives its value, its looked-up name and its spelled name from
// it, so a row cannot pair the name of one with the value of another. #v turns the token into
// text; the macro is undefined again after the table.
#define CASE(E, v, n) {static_cast<int32_t>(E::v), n, engine::EnumName(E::v), #v}
  const Case cases[] = {
      CASE(Rarity, Common, 0),         CASE(Rarity, Legend, 4),          CASE(Rarity, Divine, 7),
      CASE(Rarity, Max, 8),            CASE(EquipSlot, VuKhi, 0),        CASE(EquipSlot, Chan, 4),
      CASE(QuestType, Chapter, 1),     CASE(QuestType, LevelLoRen, 9),   CASE(QuestType, EquipPet, 10),
      CASE(BuffType, MELEE_BUILD, 0),  CASE(BuffType, EVASION_BUILD, 12), CASE(BuffType, END_OF_BUFF_TYPE, 16),
  };
#undef CASE
  for (const auto& c : cases) {
    // The spelled name goes into the message, since the two bare numbers would not say which
    // enumerator moved.
    EXPECT_EQ(c.value, c.number) << c.expectedName;
    EXPECT_EQ(c.name, c.expectedName);
  }

  // Numbers are the field form; names read too.
  const auto quests = engine::FromJson<QuestConfig>(R"({"questType":["Chapter",8,"EquipPet"]})");
  ASSERT_EQ(quests.questType->size(), 3u);
  EXPECT_EQ((*quests.questType)[0], QuestType::Chapter);
  // The middle entry is a plain number between two names: both forms may stand in one list.
  EXPECT_EQ((*quests.questType)[1], QuestType::QuayPet);
  EXPECT_EQ((*quests.questType)[2], QuestType::EquipPet);
  // Writing goes one way: names read in come out as 1 and 10. A round-trip row therefore has to
  // hold numbers; one with names would not come back equal.
  EXPECT_EQ(engine::ToJson(quests.questType), "[1,8,10]");

  const auto farm = engine::FromJson<VuonConfig>(R"({"HatRarity":{"A":"Mythic","B":6}})");
  // Map values follow the same rule as list entries, one by name and one by number: 6 reads as
  // Immortal, and at throws if a key was lost.
  EXPECT_EQ(farm.HatRarity->at("A"), Rarity::Mythic);
  EXPECT_EQ(farm.HatRarity->at("B"), Rarity::Immortal);
}

}  // namespace
