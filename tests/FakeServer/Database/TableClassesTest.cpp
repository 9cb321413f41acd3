// What every table class shares: which reads hand out copies and which the
// stored rows, which sub-objects a copy shares with the table, that a
// refused request's changes through either are undone, the order of
// row-id rows across a restart, and that every class is inert without a
// loaded database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FakeServer/Database/AfkRewardUI.h"
#include "FakeServer/Database/AutoXoaDenUI.h"
#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/BayNgayUI.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/DanhHieuUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/MerchantUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/TableClassTest.h"
#include "FakeServer/Database/UserDisplayUI.h"
#include "FakeServer/Database/WorldBossUI.h"
#include "FakeServer/Database/ZomDexUI.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// Sets the status on the record it is given and returns that same record, so it can wrap a New
// call inside the argument list of Create. The order test needs this for both battle tables: with
// open battles some of the six rows per player could be dropped, and the count would no longer
// match.
Ref<BattleData> Finished(Ref<BattleData> battle) {
  battle->Status = 1;
  return battle;
}

using T = TableId;

// Builds a record with the player's GID and leaves the other fields at their defaults. The cases
// rely on this: the value a case later writes has to differ from the default, or a change could
// not be told from no change.
template <class R>
Ref<R> Make(int64_t gid) {
  auto r = New<R>();
  r->GID = gid;
  return r;
}

// A reward holding just gold, so that a single number shows whether two holders share it. Bag(1)
// followed by AddGold(5) on a shared reward should read as 6 from the other holder, and as 1 if
// the reward had been copied.
Ref<CardReward> Bag(int64_t gold) {
  auto bag = New<CardReward>();
  bag->AddGold(gold);
  return bag;
}

// Fixture for the tests that need a loaded database. The base class is fully constructed before
// this constructor's body runs, so the config member already exists when the entries below are
// replaced, and the base restores them after the test. Setting these entries outside the fixture
// would let them leak into other tests.
class TableCopyTest : public TableClassTest {
 protected:
  TableCopyTest() {
    // One config for each pass type, keyed by its name, so that rows can be created for whichever
    // pass a case picks. The grow-up cases write entry 1 of the status list and entry 0 of the
    // "Vip" claimed list with at(), which throws if the entry is missing, so take care when
    // shortening the targets.
    auto passes = NewMap<std::string, Ref<GrownUpConfig>>();
    for (std::string_view pass : GrownUpData::GrownUpType) {
      auto config = New<GrownUpConfig>();
      config->target = NewList<int64_t>({10, 20, 30});
      passes->insert_or_assign(std::string(pass), config);
    }
    ConfigManager::GrownUps = passes;
    // The 24 here matches the 24 hours that Group() puts between the start and end time. MaxPlayer
    // 5 leaves room in a group of one user, which the FindOpenGroup case needs in order to get an
    // answer at all.
    auto worldBoss = New<WorldBossConfig>();
    worldBoss->Duration = 24;
    worldBoss->MaxPlayer = 5;
    ConfigManager::WorldBoss = worldBoss;
  }

  // The stored row of a table keyed by player, read without the table class under test. It serves
  // as the reference the answers are compared with, so it must not go through the same code. The
  // cases dereference the result at once, so the row has to exist by then.
  template <class R>
  Ref<R> Stored(TableId id, int64_t gid) {
    return Rows<R>(id).GetStored(PlayerKey(gid));
  }
  // The same for tables whose rows are keyed by an id of their own, here the two battle tables and
  // the world boss groups. The caller has to know the id, which is why some cases keep it in a
  // variable shared by their lambdas.
  template <class R>
  Ref<R> StoredById(TableId id, const std::string& rowId) {
    return Rows<R>(id).GetStored(rowId);
  }
  // The player's first row in a row-id table.
  template <class R>
  Ref<R> FirstOf(TableId id, int64_t gid) {
    // at(0) throws when the player has no row. With several rows it would pick whichever comes
    // first, so the cases use a new player each time, and the first row is then the one that the
    // case itself made.
    return Rows<R>(id).ListStored(gid)->at(0);
  }

  // A world boss group that is open at the frozen time, with one user whose score is 10. The level
  // is a parameter so that a search by level can be aimed at one group: the GetGroup case uses 3
  // and the FindOpenGroup case uses 77, so a search for 77 cannot find the group left by the other
  // case.
  Ref<WorldBossGroup> Group(const std::string& id, int32_t level) {
    auto g = New<WorldBossGroup>();
    g->GroupID = id;
    g->CapThanDen = level;
    // Taken from the table class's own period calculation and the frozen clock, so the group
    // belongs to the period that WorldBossUI works with during the test. A fixed date here would
    // stop matching as soon as the fixture's start time changed.
    g->startTime = WorldBossUI::PeriodStart(clock.Now());
    g->endTime = g->startTime.AddHours(24);
    g->userCount = 1;
    // The optional map has to be created before it is filled. The entry "1" is the one that the
    // GetGroup case overwrites with 99 in its copy, and the stored 10 then shows whether the copy
    // has a map of its own.
    g->ScoreDics.emplace();
    g->ScoreDics->insert_or_assign("1", 10);
    return g;
  }
};

// Each read is made, its answer changed, and the table looked at: the
// change reaches the table exactly for the stored rows and for the
// sub-objects that a copy shares.
TEST_F(TableCopyTest, EachReadAnswersACopyOrTheStoredRowAsDocumented) {
  using Change = std::function<void()>;
  // The lambdas capture this by reference, and the cases run one after another, so a single
  // variable is enough. Each case that reads it sets it first, in its seed or its read, and
  // thereby replaces what an earlier case left there.
  std::string id;  // a row id that a case's read made
  // One row of the test table. The loop runs seed, then read, then stored, then the change that
  // read returned, then stored again. Splitting read from the change lets the table be measured
  // between the two.
  struct Case {
    const char* op;
    // The expected outcome: true when the answer, or the part of it being changed, is the same
    // object that the table holds; false when it is a copy. One operation can have both, as with
    // MerchantUI::Get: its item array is the copy's own, but the rewards in the array are shared.
    bool reachesTable;
    // Prepares the player's row before the read. It is empty where the read itself makes the row.
    std::function<void(int64_t)> seed;
    std::function<Change(int64_t)> read;  // reads; answers how to change the answer
    // Reduces the watched field to one integer so that one comparison fits all cases: texts, maps
    // and lists give their size, dates their ticks and flags 0 or 1. It must look the row up anew
    // on each call and not keep a row from an earlier one.
    std::function<int64_t(int64_t)> stored;
  };
  auto none = [](int64_t) {};
  // Inserts straight into the table because CreateGamer takes no GID as an argument, while the
  // loop needs the row under the GID it chose.
  auto seedGamer = [&](int64_t g) { Rows<GamerData>(T::GamerData).Insert(PlayerKey(g), Make<GamerData>(g)); };
  auto gamerGold = [&](int64_t g) { return Stored<GamerData>(T::GamerData, g)->Gold; };
  // The name has to be set because the FindByName case looks for exactly this text.
  auto seedBoss = [](int64_t g) {
    auto b = Make<BossHuntData>(g);
    b->Name = std::string("ThoRen");
    BossHuntUI::Update(b);
  };
  // The name must match the one the FindByName case asks for. Upsert is used as the seed for both
  // pet cases, so its own answer is ignored here.
  auto seedPet = [](int64_t g) {
    auto p = Make<PetData>(g);
    p->Name = std::string("Pet_A");
    PetUI::Upsert(p);
  };
  // One item with one gold serves both merchant cases. Pushing a second item onto the copy's array
  // must leave the stored size at 1, while adding 5 gold to the item reached through the copy must
  // turn the stored 1 into 6.
  auto seedMerchant = [](int64_t g) {
    auto m = Make<MerchantData>(g);
    m->items.emplace(std::vector<Ref<CardReward>>{Bag(1)});
    MerchantUI::Update(m);
  };
  // Derives the group id from the player's number, for example "G1001" for 1001, so that groups of
  // different cases do not overwrite each other in the same table.
  auto groupKey = [](int64_t g) { return "G" + std::to_string(g); };
  // Measures a text by its length, so the value a case writes must differ in length from the one
  // before. "hat" gives 3 and "Pet_A" gives 5.
  auto textSize = [](const Text& t) { return static_cast<int64_t>(TextOf(t).size()); };

  // When adding a case, let the change write a value that the row cannot already hold. If it wrote
  // the same value, a case expecting false would pass without proving anything and one expecting
  // true would fail. The returned change captures the answer by value, which keeps the object
  // alive after read has returned.
  const std::vector<Case> cases = {
      // Gamer table.
      {"GamerUI::Get", false, seedGamer, [](int64_t g) -> Change { auto a = GamerUI::Get(g); return [a] { a->Gold = 99; }; }, gamerGold},
      {"GamerUI::AddPremiumPass", false, seedGamer,
       [](int64_t g) -> Change { auto a = GamerUI::AddPremiumPass(g); return [a] { a->Gold = 99; }; }, gamerGold},
      {"GamerUI::CreateGamer", true, none,
       [&](int64_t) -> Change {
         auto a = GamerUI::CreateGamer(Text(), Text(), Text());
         // This case ignores the GID from the loop: the new gamer's number is known only from the
         // answer, so the key is built from it and kept for the stored function below.
         id = PlayerKey(a->GID);
         return [a] { a->Gold = 99; };
       },
       [&](int64_t) { return Rows<GamerData>(T::GamerData).GetStored(id)->Gold; }},
      // Feature tables.
      {"AfkRewardUI::GetOrCreate", false, none,
       [](int64_t g) -> Change { auto a = AfkRewardUI::GetOrCreate(g); return [a] { a->lastClaimTime = engine::DateTime(2040, 1, 1); }; },
       [&](int64_t g) { return Stored<AFKRewardData>(T::AFKRewardData, g)->lastClaimTime.Ticks(); }},
      {"AfkRewardUI::GetOrCreate: afkRewards shared", true, none,
       [](int64_t g) -> Change { auto a = AfkRewardUI::GetOrCreate(g); return [a] { a->afkRewards->AddGold(5); }; },
       [&](int64_t g) { return Stored<AFKRewardData>(T::AFKRewardData, g)->afkRewards->GetGold(); }},
      {"AutoXoaDenUI::Get", false, [](int64_t g) { AutoXoaDenUI::Upsert(Make<AutoXoaDenData>(g)); },
       [](int64_t g) -> Change { auto a = AutoXoaDenUI::Get(g); return [a] { a->MaxNum = 9; }; },
       [&](int64_t g) { return Stored<AutoXoaDenData>(T::AutoXoaDenData, g)->MaxNum; }},
      {"AutoXoaDenUI::Upsert", false, none,
       [](int64_t g) -> Change { auto a = AutoXoaDenUI::Upsert(Make<AutoXoaDenData>(g)); return [a] { a->MaxNum = 9; }; },
       [&](int64_t g) { return Stored<AutoXoaDenData>(T::AutoXoaDenData, g)->MaxNum; }},
      {"BayNgayUI::Get", false, [](int64_t g) { BayNgayUI::Update(Make<BayNgayData>(g)); },
       [](int64_t g) -> Change { auto a = BayNgayUI::Get(g); return [a] { a->claimProgress = 9; }; },
       [&](int64_t g) { return Stored<BayNgayData>(T::BayNgayData, g)->claimProgress; }},
      {"BayNgayUI::Update", true, none,
       [](int64_t g) -> Change { auto a = BayNgayUI::Update(Make<BayNgayData>(g)); return [a] { a->claimProgress = 9; }; },
       [&](int64_t g) { return Stored<BayNgayData>(T::BayNgayData, g)->claimProgress; }},
      {"DanhHieuUI::Get, creating the row", false, none,
       [](int64_t g) -> Change { auto a = DanhHieuUI::Get(g); return [a] { a->CurATKIdx = 9; }; },
       [&](int64_t g) { return Stored<DanhHieuData>(T::DanhHieuData, g)->CurATKIdx; }},
      {"DanhHieuUI::Get", false, [](int64_t g) { DanhHieuUI::Get(g); },
       [](int64_t g) -> Change { auto a = DanhHieuUI::Get(g); return [a] { a->CurATKIdx = 9; }; },
       [&](int64_t g) { return Stored<DanhHieuData>(T::DanhHieuData, g)->CurATKIdx; }},
      {"DanhHieuUI::RaiseAtk", false, [](int64_t g) { DanhHieuUI::Get(g); },
       [](int64_t g) -> Change { auto a = DanhHieuUI::RaiseAtk(Make<DanhHieuData>(g)); return [a] { a->CurHPIdx = 9; }; },
       [&](int64_t g) { return Stored<DanhHieuData>(T::DanhHieuData, g)->CurHPIdx; }},
      {"DanhHieuUI::RaiseTitle", false, [](int64_t g) { DanhHieuUI::Get(g); },
       [](int64_t g) -> Change { auto a = DanhHieuUI::RaiseTitle(Make<DanhHieuData>(g)); return [a] { a->CurHPIdx = 9; }; },
       [&](int64_t g) { return Stored<DanhHieuData>(T::DanhHieuData, g)->CurHPIdx; }},
      {"EquipmentUI::Get", false, [](int64_t g) { EquipmentUI::Add(Make<EquipmentData>(g)); },
       [](int64_t g) -> Change { auto a = EquipmentUI::Get(g); return [a] { a->Mu = std::string("hat"); }; },
       [&](int64_t g) { return textSize(Stored<EquipmentData>(T::EquipmentData, g)->Mu); }},
      {"EquipmentUI::Add keeps the record itself", true, none,
       [](int64_t g) -> Change { auto a = Make<EquipmentData>(g); EquipmentUI::Add(a); return [a] { a->Mu = std::string("hat"); }; },
       [&](int64_t g) { return textSize(Stored<EquipmentData>(T::EquipmentData, g)->Mu); }},
      {"UserDisplayUI::Get", false, [](int64_t g) { UserDisplayUI::Save(Make<UserDisplay>(g)); },
       [](int64_t g) -> Change { auto a = UserDisplayUI::Get(g); return [a] { a->Progress = 9; }; },
       [&](int64_t g) { return Stored<UserDisplay>(T::UserDisplay, g)->Progress; }},
      {"UserDisplayUI::GetMany", false, [](int64_t g) { UserDisplayUI::Save(Make<UserDisplay>(g)); },
       [](int64_t g) -> Change { auto a = UserDisplayUI::GetMany({g})->at(0); return [a] { a->Progress = 9; }; },
       [&](int64_t g) { return Stored<UserDisplay>(T::UserDisplay, g)->Progress; }},
      {"UserDisplayUI::Upsert", false, none,
       [](int64_t g) -> Change { auto a = UserDisplayUI::Upsert(Make<UserDisplay>(g)); return [a] { a->Progress = 9; }; },
       [&](int64_t g) { return Stored<UserDisplay>(T::UserDisplay, g)->Progress; }},
      {"ZomDexUI::GetData", true, [](int64_t g) { ZomDexUI::Save(Make<ZomDexData>(g)); },
       [](int64_t g) -> Change { auto a = ZomDexUI::GetData(g); return [a] { a->UpdateZomStatus("Zom1", 1); }; },
       [&](int64_t g) { return static_cast<int64_t>(Stored<ZomDexData>(T::ZomDexData, g)->zomStatus.value_or(engine::OrderedMap<std::string, int32_t>()).size()); }},
      {"ZomDexUI::Save", true, none,
       [](int64_t g) -> Change { auto a = ZomDexUI::Save(Make<ZomDexData>(g)); return [a] { a->UpdateZomStatus("Zom1", 1); }; },
       [&](int64_t g) { return static_cast<int64_t>(Stored<ZomDexData>(T::ZomDexData, g)->zomStatus.value_or(engine::OrderedMap<std::string, int32_t>()).size()); }},
      // List tables.
      {"BossHuntUI::GetAll", false, seedBoss,
       [](int64_t g) -> Change { auto a = BossHuntUI::GetAll(g)->at(0); return [a] { a->level = 9; }; },
       [&](int64_t g) { return FirstOf<BossHuntData>(T::BossHuntData, g)->level; }},
      {"BossHuntUI::FindByName", false, seedBoss,
       [](int64_t g) -> Change { auto a = BossHuntUI::FindByName(g, "ThoRen"); return [a] { a->level = 9; }; },
       [&](int64_t g) { return FirstOf<BossHuntData>(T::BossHuntData, g)->level; }},
      {"BossHuntUI::Update", true, none,
       [](int64_t g) -> Change {
         // Update is called for a name the player does not have yet, so this covers the insertion
         // of a new row. The expected true says that the answer is then the row in the table.
         auto b = Make<BossHuntData>(g);
         b->Name = std::string("ThoRen");
         auto a = BossHuntUI::Update(b);
         return [a] { a->level = 9; };
       },
       [&](int64_t g) { return FirstOf<BossHuntData>(T::BossHuntData, g)->level; }},
      {"BuildingUI::GetAll", false, [](int64_t g) { BuildingUI::Add(Make<BuildingData>(g)); },
       [](int64_t g) -> Change { auto a = BuildingUI::GetAll(g)->at(0); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<BuildingData>(T::BuildingData, g)->Level; }},
      {"BuildingUI::Add keeps the record itself", true, none,
       [](int64_t g) -> Change { auto a = Make<BuildingData>(g); BuildingUI::Add(a); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<BuildingData>(T::BuildingData, g)->Level; }},
      {"DailyRewardOfferUI::GetAll", false, [](int64_t g) { DailyRewardOfferUI::Update(Make<DailyRewardOfferData>(g)); },
       [](int64_t g) -> Change { auto a = DailyRewardOfferUI::GetAll(g)->at(0); return [a] { a->lastIndex = 9; }; },
       [&](int64_t g) { return FirstOf<DailyRewardOfferData>(T::DailyRewardOfferData, g)->lastIndex; }},
      {"VuonUI::GetPlots", false, [](int64_t g) { VuonUI::UpdatePlot(Make<VuonData>(g)); },
       [](int64_t g) -> Change { auto a = VuonUI::GetPlots(g)->at(0); return [a] { a->Status = 9; }; },
       [&](int64_t g) { return FirstOf<VuonData>(T::VuonData, g)->Status; }},
      {"VuonUI::SavePlot", false, none,
       [](int64_t g) -> Change { auto a = VuonUI::SavePlot(Make<VuonData>(g)); return [a] { a->Status = 9; }; },
       [&](int64_t g) { return FirstOf<VuonData>(T::VuonData, g)->Status; }},
      {"VuonUI::GetGamer", false, [](int64_t g) { VuonUI::SaveGamer(Make<VuonGamer>(g)); },
       [](int64_t g) -> Change { auto a = VuonUI::GetGamer(g); return [a] { a->LoaiDebuff = 9; }; },
       [&](int64_t g) { return Stored<VuonGamer>(T::VuonGamer, g)->LoaiDebuff; }},
      {"VuonUI::SaveGamer", false, none,
       [](int64_t g) -> Change { auto a = VuonUI::SaveGamer(Make<VuonGamer>(g)); return [a] { a->LoaiDebuff = 9; }; },
       [&](int64_t g) { return Stored<VuonGamer>(T::VuonGamer, g)->LoaiDebuff; }},
      {"VuonUI::GetGamer: Reward shared", true,
       [](int64_t g) {
         // The reward is put on the record before saving, since the change adds gold through the
         // copy's Reward and needs one to be there. The stored gold goes from 1 to 6 if the copy
         // and the table share it.
         auto v = Make<VuonGamer>(g);
         v->Reward = Bag(1);
         VuonUI::SaveGamer(v);
       },
       [](int64_t g) -> Change { auto a = VuonUI::GetGamer(g); return [a] { a->Reward->AddGold(5); }; },
       [&](int64_t g) { return Stored<VuonGamer>(T::VuonGamer, g)->Reward->GetGold(); }},
      // Battle tables: stored rows throughout.
      {"BattleUI::Create", true, none,
       [&](int64_t g) -> Change {
         // Create has to fill in the ID before it returns, because the next line dereferences it.
         // That ID is then the key under which the stored row is looked up.
         auto a = BattleUI::Create(g, BattleMod::Normal, BattleUI::New(g));
         id = *a->ID;
         return [a] { a->luotHS = 9; };
       },
       [&](int64_t) { return StoredById<BattleData>(T::BattleData, id)->luotHS; }},
      {"BattleUI::Get", true, [&](int64_t g) { id = *BattleUI::Create(g, BattleMod::Normal, BattleUI::New(g))->ID; },
       [&](int64_t) -> Change { auto a = BattleUI::Get(id); return [a] { a->luotHS = 9; }; },
       [&](int64_t) { return StoredById<BattleData>(T::BattleData, id)->luotHS; }},
      {"BossBattleUI::GetAll", true,
       [&](int64_t g) { id = *BossBattleUI::Create(g, BattleMod::ThoRen, BossBattleUI::New(g))->ID; },
       [](int64_t g) -> Change { auto a = BossBattleUI::GetAll(g)->at(0); return [a] { a->luotHS = 9; }; },
       [&](int64_t) { return StoredById<BattleData>(T::BossBattle, id)->luotHS; }},
      // Counters.
      {"GamerCounterUI::Get", false, [](int64_t g) { GamerCounterUI::Set(g, "c", 1); },
       [](int64_t g) -> Change { auto a = GamerCounterUI::Get(g, "c"); return [a] { a->Count = 99; }; },
       [&](int64_t g) { return FirstOf<GamerCounter>(T::GamerCounter, g)->Count; }},
      {"GamerCounterUI::GetAll", false, [](int64_t g) { GamerCounterUI::Set(g, "c", 1); },
       [](int64_t g) -> Change { auto a = GamerCounterUI::GetAll(g)->at(0); return [a] { a->Count = 99; }; },
       [&](int64_t g) { return FirstOf<GamerCounter>(T::GamerCounter, g)->Count; }},
      {"GamerCounterUI::Increment", false, none,
       [](int64_t g) -> Change { auto a = GamerCounterUI::Increment(g, "c", 1); return [a] { a->Count = 99; }; },
       [&](int64_t g) { return FirstOf<GamerCounter>(T::GamerCounter, g)->Count; }},
      {"GamerCounterUI::Set", false, none,
       [](int64_t g) -> Change { auto a = GamerCounterUI::Set(g, "c", 1); return [a] { a->Count = 99; }; },
       [&](int64_t g) { return FirstOf<GamerCounter>(T::GamerCounter, g)->Count; }},
      {"GamerDailyCounterUI::Increment", false, none,
       [](int64_t g) -> Change { auto a = GamerDailyCounterUI::Increment(g, "c", 1); return [a] { a->Count = 99; }; },
       [&](int64_t g) { return FirstOf<DailyCounter>(T::DailyCounter, g)->Count; }},
      {"GamerDailyCounterUI::GetAll", false, [](int64_t g) { GamerDailyCounterUI::Increment(g, "c", 1); },
       [](int64_t g) -> Change { auto a = GamerDailyCounterUI::GetAll(g)->at(0); return [a] { a->Count = 99; }; },
       [&](int64_t g) { return FirstOf<DailyCounter>(T::DailyCounter, g)->Count; }},
      // World boss.
      {"WorldBossUI::GetData", false, [](int64_t g) { WorldBossUI::SaveData(Make<WorldBossData>(g)); },
       [](int64_t g) -> Change { auto a = WorldBossUI::GetData(g); return [a] { a->CapThanDen = 9; }; },
       [&](int64_t g) { return Stored<WorldBossData>(T::WorldBossData, g)->CapThanDen; }},
      {"WorldBossUI::GetGroup: ScoreDics its own", false, [&](int64_t g) { WorldBossUI::SaveGroup(Group(groupKey(g), 3)); },
       [&](int64_t g) -> Change { auto a = WorldBossUI::GetGroup(groupKey(g)); return [a] { a->UpdateUserScore("1", 99); }; },
       [&](int64_t g) { return StoredById<WorldBossGroup>(T::WorldBossGroup, groupKey(g))->ScoreDics->at("1"); }},
      {"WorldBossUI::FindOpenGroup", false, [&](int64_t g) { WorldBossUI::SaveGroup(Group(groupKey(g), 77)); },
       [](int64_t) -> Change { auto a = WorldBossUI::FindOpenGroup({77}); return [a] { a->userCount = 4; }; },
       [&](int64_t g) { return StoredById<WorldBossGroup>(T::WorldBossGroup, groupKey(g))->userCount; }},
      // Possessions.
      {"HeroUI::GetAll", false, [](int64_t g) { HeroUI::AddHero(g, "Cat"); },
       [](int64_t g) -> Change { auto a = HeroUI::GetAll(g)->at(0); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<HeroData>(T::HeroData, g)->Level; }},
      {"HeroUI::AddHero of an owned hero", false, [](int64_t g) { HeroUI::AddHero(g, "Cat"); },
       [](int64_t g) -> Change { auto a = HeroUI::AddHero(g, "Cat"); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<HeroData>(T::HeroData, g)->Level; }},
      {"HeroUI::AddHero of a new hero", true, none,
       [](int64_t g) -> Change { auto a = HeroUI::AddHero(g, "Cat"); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<HeroData>(T::HeroData, g)->Level; }},
      {"ItemUI::GetAll", true, [](int64_t g) { ItemUI::Add(Make<ItemData>(g)); },
       [](int64_t g) -> Change { auto a = ItemUI::GetAll(g)->at(0); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<ItemData>(T::ItemData, g)->Level; }},
      {"ItemUI::AddAndGet", false, none,
       [](int64_t g) -> Change { auto a = ItemUI::AddAndGet(Make<ItemData>(g)); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<ItemData>(T::ItemData, g)->Level; }},
      {"ItemUI::AddAndGet: Stats shared", true, none,
       [](int64_t g) -> Change {
         // Stats starts as an empty list rather than unset, so that the change has a list to
         // append to and the stored function a size to read. The preceding case shows that Level
         // belongs to the copy; here the stored size has to go from 0 to 1, which shows that the
         // list is shared.
         auto item = Make<ItemData>(g);
         item->Stats = NewList<Ref<StatModWrapper>>();
         auto a = ItemUI::AddAndGet(item);
         return [a] { a->Stats->push_back(New<StatModWrapper>()); };
       },
       [&](int64_t g) { return static_cast<int64_t>(FirstOf<ItemData>(T::ItemData, g)->Stats->size()); }},
      {"MaterialUI::GetAll", false, [](int64_t g) { MaterialUI::AddMaterial(g, "M_A", 1); },
       [](int64_t g) -> Change { auto a = MaterialUI::GetAll(g)->at(0); return [a] { a->Num = 99; }; },
       [&](int64_t g) { return FirstOf<MaterialData>(T::MaterialData, g)->Num; }},
      {"MaterialUI::Get", false, [](int64_t g) { MaterialUI::AddMaterial(g, "M_A", 1); },
       [](int64_t g) -> Change { auto a = MaterialUI::Get(g, "M_A"); return [a] { a->Num = 99; }; },
       [&](int64_t g) { return FirstOf<MaterialData>(T::MaterialData, g)->Num; }},
      {"MaterialUI::ChangeCount", false, none,
       [](int64_t g) -> Change { auto a = MaterialUI::ChangeCount(g, "M_A", 1); return [a] { a->Num = 99; }; },
       [&](int64_t g) { return FirstOf<MaterialData>(T::MaterialData, g)->Num; }},
      {"MaterialUI::SpendMaterial", false, [](int64_t g) { MaterialUI::AddMaterial(g, "M_A", 5); },
       [](int64_t g) -> Change { auto a = MaterialUI::SpendMaterial(g, "M_A", 1, "test"); return [a] { a->Num = 99; }; },
       [&](int64_t g) { return FirstOf<MaterialData>(T::MaterialData, g)->Num; }},
      {"PetUI::GetAll", false, seedPet,
       [](int64_t g) -> Change { auto a = PetUI::GetAll(g)->at(0); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<PetData>(T::PetData, g)->Level; }},
      {"PetUI::FindByName", false, seedPet,
       [](int64_t g) -> Change { auto a = PetUI::FindByName(g, "Pet_A"); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return FirstOf<PetData>(T::PetData, g)->Level; }},
      {"PetEquipUI::Get", false, [](int64_t g) { PetEquipUI::Set(Make<PetEquipData>(g)); },
       [](int64_t g) -> Change { auto a = PetEquipUI::Get(g); return [a] { a->Pet1 = std::string("Pet_A"); }; },
       [&](int64_t g) { return textSize(Stored<PetEquipData>(T::PetEquipData, g)->Pet1); }},
      {"PetEquipUI::Set", false, none,
       [](int64_t g) -> Change { auto a = PetEquipUI::Set(Make<PetEquipData>(g)); return [a] { a->Pet1 = std::string("Pet_A"); }; },
       [&](int64_t g) { return textSize(Stored<PetEquipData>(T::PetEquipData, g)->Pet1); }},
      {"PetEquipUI::AddIfMissing keeps the record itself", true, none,
       [](int64_t g) -> Change { auto a = Make<PetEquipData>(g); PetEquipUI::AddIfMissing(a); return [a] { a->Pet1 = std::string("Pet_A"); }; },
       [&](int64_t g) { return textSize(Stored<PetEquipData>(T::PetEquipData, g)->Pet1); }},
      // Progress, quest, merchant, ad chest.
      {"ProgressUI::Get", false, none,
       [](int64_t g) -> Change { auto a = ProgressUI::Get(g); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return Stored<ProgressData>(T::ProgressData, g)->Level; }},
      {"ProgressUI::AdvanceLevel", false, none,
       [](int64_t g) -> Change { auto a = ProgressUI::AdvanceLevel(g); return [a] { a->Level = 9; }; },
       [&](int64_t g) { return Stored<ProgressData>(T::ProgressData, g)->Level; }},
      {"ProgressUI::AdvanceChapter", false, none,
       [](int64_t g) -> Change { auto a = ProgressUI::AdvanceChapter(g); return [a] { a->Chap = 9; }; },
       [&](int64_t g) { return Stored<ProgressData>(T::ProgressData, g)->Chap; }},
      {"ProgressUI::Set", false, none,
       [](int64_t g) -> Change { auto a = ProgressUI::Set(g, 2, 3); return [a] { a->Chap = 9; }; },
       [&](int64_t g) { return Stored<ProgressData>(T::ProgressData, g)->Chap; }},
      {"QuestUI::Get", false, [](int64_t g) { QuestUI::Update(Make<QuestData>(g)); },
       [](int64_t g) -> Change { auto a = QuestUI::Get(g); return [a] { a->progress = 9; }; },
       [&](int64_t g) { return Stored<QuestData>(T::QuestData, g)->progress; }},
      {"MerchantUI::Get: items its own array", false, seedMerchant,
       [](int64_t g) -> Change { auto a = MerchantUI::Get(g); return [a] { a->items->push_back(Bag(2)); }; },
       [&](int64_t g) { return static_cast<int64_t>(Stored<MerchantData>(T::MerchantData, g)->items->size()); }},
      {"MerchantUI::Get: an item's reward shared", true, seedMerchant,
       [](int64_t g) -> Change { auto a = MerchantUI::Get(g); return [a] { a->items->at(0)->AddGold(5); }; },
       [&](int64_t g) { return Stored<MerchantData>(T::MerchantData, g)->items->at(0)->GetGold(); }},
      {"RewardAdsChestUI::Get", false, [](int64_t g) { RewardAdsChestUI::SetRewards(g, Bag(1)); },
       [](int64_t g) -> Change { auto a = RewardAdsChestUI::Get(g); return [a] { a->GID = 1; }; },
       [&](int64_t g) { return Stored<RewardAdsChest>(T::RewardAdsChest, g)->GID; }},
      {"RewardAdsChestUI::Get: Rewards shared", true, [](int64_t g) { RewardAdsChestUI::SetRewards(g, Bag(1)); },
       [](int64_t g) -> Change { auto a = RewardAdsChestUI::Get(g); return [a] { a->Rewards->AddGold(5); }; },
       [&](int64_t g) { return Stored<RewardAdsChest>(T::RewardAdsChest, g)->Rewards->GetGold(); }},
      // Grow-up and regenerating values.
      {"GrownUpUI::Create: status its own", false, none,
       [](int64_t g) -> Change { auto a = GrownUpUI::Create(g, GrownUpData::GrownUpType[0]); return [a] { a->status->at(1) = true; }; },
       [&](int64_t g) { return static_cast<int64_t>(FirstOf<GrownUpData>(T::GrownUpData, g)->status->at(1)); }},
      {"GrownUpUI::GetAll: claimed lists their own", false, [](int64_t g) { GrownUpUI::CreateAll(g); },
       [](int64_t g) -> Change { auto a = GrownUpUI::GetAll(g)->at(0); return [a] { a->claimeds->at("Vip")->at(0) = true; }; },
       [&](int64_t g) { return static_cast<int64_t>(FirstOf<GrownUpData>(T::GrownUpData, g)->claimeds->at("Vip")->at(0)); }},
      {"GTTGUI::GetAll", false, [](int64_t g) { GTTGUI::Create(g, "TheLuc", 5, 10); },
       [](int64_t g) -> Change { auto a = GTTGUI::GetAll(g)->at(0); return [a] { a->Val = 9; }; },
       [&](int64_t g) { return FirstOf<GTTG>(T::GTTG, g)->Val; }},
      {"GTTGUI::Create", true, none,
       [](int64_t g) -> Change { auto a = GTTGUI::Create(g, "TheLuc", 5, 10); return [a] { a->Val = 9; }; },
       [&](int64_t g) { return FirstOf<GTTG>(T::GTTG, g)->Val; }},
  };
  // Raised before use, so the first case runs as player 1001 and each case has a player of its
  // own. Starting well above 1 also matters to the ad chest case, which writes 1 into the GID of
  // its copy and needs this to differ from the real one.
  int64_t gid = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    ++gid;
    c.seed(gid);
    const Change change = c.read(gid);
    // Measured after the read, not before it: for cases without a seed the read creates the row,
    // and measuring earlier would dereference a row that is not there. It also keeps changes made
    // by the read itself, such as a raised counter, out of the comparison.
    const int64_t before = c.stored(gid);
    change();
    // Checks both directions at once. For GamerCounterUI::Get the stored count stays 1 although
    // the copy now says 99, so false is compared with false. For a shared reward that went from 1
    // to 6, true is compared with true.
    EXPECT_EQ(c.stored(gid) != before, c.reachesTable);
  }
}

// A refused request is rolled back: a change made through a stored row or
// a shared sub-object during it is undone with the table.
TEST_F(TableCopyTest, ARolledBackRequestUndoesChangesThroughStoredRowsAndSharedObjects) {
  // A case for the rollback test. It differs from the one above in that reading and changing
  // happen in one step, because both must take place while the request is open.
  struct Case {
    const char* op;
    std::function<void(int64_t)> seed;
    // Fetches the row or copy itself instead of using one from the seed, so that the table class
    // is asked for it during the request. A reference kept from before the request would test
    // something else.
    std::function<void(int64_t)> changeDuringRequest;
    std::function<int64_t(int64_t)> stored;
  };
  // Written by the battle case's seed and read by its other two lambdas, which look the battle up
  // by its ID and not by player.
  std::string battleId;
  const std::vector<Case> cases = {
      {"ItemUI::GetAll row", [](int64_t g) { ItemUI::Add(Make<ItemData>(g)); },
       [](int64_t g) { ItemUI::GetAll(g)->at(0)->Level = 9; },
       [&](int64_t g) { return FirstOf<ItemData>(T::ItemData, g)->Level; }},
      {"BattleUI::Get row", [&](int64_t g) { battleId = *BattleUI::Create(g, BattleMod::Normal, BattleUI::New(g))->ID; },
       [&](int64_t) { BattleUI::Get(battleId)->Status = 1; },
       [&](int64_t) { return StoredById<BattleData>(T::BattleData, battleId)->Status; }},
      {"AfkRewardUI copy's afkRewards", [](int64_t g) { AfkRewardUI::GetOrCreate(g); },
       [](int64_t g) { AfkRewardUI::GetOrCreate(g)->afkRewards->AddGold(5); },
       [&](int64_t g) { return Stored<AFKRewardData>(T::AFKRewardData, g)->afkRewards->GetGold(); }},
      {"RewardAdsChestUI copy's Rewards", [](int64_t g) { RewardAdsChestUI::SetRewards(g, Bag(1)); },
       [](int64_t g) { RewardAdsChestUI::Get(g)->Rewards->AddGold(5); },
       [&](int64_t g) { return Stored<RewardAdsChest>(T::RewardAdsChest, g)->Rewards->GetGold(); }},
      {"ZomDexUI::GetData row", [](int64_t g) { ZomDexUI::Save(Make<ZomDexData>(g)); },
       [](int64_t g) { ZomDexUI::GetData(g)->UpdateZomStatus("Zom1", 2); },
       [&](int64_t g) { return static_cast<int64_t>(Stored<ZomDexData>(T::ZomDexData, g)->zomStatus.value_or(engine::OrderedMap<std::string, int32_t>()).size()); }},
  };
  int64_t gid = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    ++gid;
    // Runs before the transaction starts, so the seeded row is not part of what is rolled back.
    // Inside it, the rollback would remove the row and the last check would have nothing to read.
    c.seed(gid);
    Frame();  // the ad chest's own save request is written
    const int64_t before = c.stored(gid);
    {
      RequestTransaction transaction;
      // Without an active transaction there would be nothing to roll back, and the checks below
      // would fail for a misleading reason, so the test stops here instead.
      ASSERT_TRUE(transaction.active());
      c.changeDuringRequest(gid);
      // Shows that the change really arrived in the table. If it did not, the value after the
      // rollback would equal the earlier one anyway and the test would pass without testing the
      // rollback.
      EXPECT_NE(c.stored(gid), before) << "the change is visible during the request";
      transaction.Rollback();
    }
    // The row is looked up again after the rollback and not through a reference from before it, so
    // the check holds whether the rollback restores the row in place or puts another one there.
    EXPECT_EQ(c.stored(gid), before);
  }
}

// Read-only views are the stored rows themselves and mark nothing: a
// request that only views a table keeps no copy of it for a rollback and
// writes nothing, and the table still matches its entry. A change made
// after the view through the table class marks the table, shows in the
// view and is stored with the request.
TEST_F(TableCopyTest, AViewAloneWritesNothingAndAChangeAfterItIsStored) {
  // A case for the view test. The view function returns a reader, not a value, so the same view
  // can be asked once before and once after the change.
  struct Case {
    const char* table;
    // Selects both the live table and its entry in the store, which the test compares with each
    // other.
    TableId id;
    std::function<void(int64_t)> seed;
    // Views the player's rows; answers the first row's level (or slot) as
    // the view sees it now.
    std::function<std::function<int32_t()>(int64_t)> view;
    // Must change the field that the reader returns, and must do so through the table class's own
    // writing methods, as the test also counts the tables touched by it.
    std::function<void(int64_t)> change;
  };
  auto seedPet = [](int64_t g) {
    auto p = Make<PetData>(g);
    p->Name = std::string("Pet_A");
    // A definite starting level, so that raising it to 2 below is sure to be a difference.
    p->Level = 1;
    PetUI::Upsert(p);
  };
  const std::vector<Case> cases = {
      {"ItemUI", T::ItemData, [](int64_t g) { ItemUI::Add(Make<ItemData>(g)); },
       [](int64_t g) -> std::function<int32_t()> {
         // The view is captured by value in the reader and goes on pointing at the row after this
         // function and the request have ended. The reader fetches Slot on each call, so it shows
         // the present value and not the one at the time of viewing.
         RowView<ItemData> item = ItemUI::ViewAll(g)->at(0);
         return [item] { return item->Slot; };
       },
       [](int64_t g) { ItemUI::SetSlot(*ItemUI::ViewAll(g)->at(0)->ID, 3); }},
      {"PetUI", T::PetData, seedPet,
       [](int64_t g) -> std::function<int32_t()> {
         RowView<PetData> pet = PetUI::ViewAll(g)->at(0);
         return [pet] { return pet->Level; };
       },
       [](int64_t g) {
         // A view cannot be written through, so the change is made on a copy of the row, which
         // carries over its ID and name, and handed to Upsert. The view must then report level 2,
         // which requires Upsert to bring the new values into the row already stored and not to
         // put the copy in its place.
         auto raised = New<PetData>(*PetUI::ViewAll(g)->at(0));
         raised->Level = 2;
         PetUI::Upsert(raised);
       }},
      {"HeroUI", T::HeroData, [](int64_t g) { HeroUI::AddHero(g, "Hero_A"); },
       [](int64_t g) -> std::function<int32_t()> {
         // The change for this table adds the same hero a second time. The test expects that to
         // alter the level of the row that is already there, so the view taken earlier has to show
         // it.
         RowView<HeroData> hero = HeroUI::ViewAll(g)->at(0);
         return [hero] { return hero->Level; };
       },
       [](int64_t g) { HeroUI::AddHero(g, "Hero_A"); }},
  };
  int64_t gid = 3000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ++gid;
    c.seed(gid);
    // Writes the seeded row first, so that table and entry agree at the start. Otherwise the
    // seed's unsaved change could be written by the first commit, and the entry would differ
    // although the request had only viewed the table.
    ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
    const ServerTable& table = (*FakeServerDataBase::CurrentTables())[c.id];
    // A copy of the stored text, kept as the baseline for both halves of the test: it must still
    // equal the entry after the viewing request and must differ from it after the changing one.
    const std::string stored = Entry(c.id);
    // Declared outside the block because the view has to outlive the request in which it was
    // taken; the second request changes the row while this reader still holds it.
    std::function<int32_t()> seen;
    {
      RequestTransaction transaction;
      seen = c.view(gid);
      // Checked before the commit, while the transaction still knows its tables. Zero means that
      // viewing did not register the table for a rollback or a write.
      EXPECT_EQ(transaction.touchedCount(), 0u);
      ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(Entry(c.id), stored);
    EXPECT_NE(table.MatchingStoredText(), nullptr) << "a view leaves the table matching its entry";

    // Read between the two requests, so it is the value that the second one starts from.
    const int32_t before = seen();
    {
      RequestTransaction transaction;
      c.change(gid);
      // Exactly one table: the change registers its own table and no other. For the item and pet
      // cases this also covers the view that the change takes to find its row.
      EXPECT_EQ(transaction.touchedCount(), 1u);
      ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_NE(seen(), before) << "the view is the stored row";
    EXPECT_NE(Entry(c.id), stored);
    // That the entry changed is not enough, since it could hold an incomplete state. Comparing it
    // with the table's present text shows that the commit wrote what the table now contains.
    EXPECT_EQ(Entry(c.id), table.ToJsonText());
  }
}

// Rows of the row-id tables keep their order (creation order, also across
// players that interleave) when the tables are saved and loaded again.
TEST_F(TableCopyTest, RowIdRowsKeepTheirOrderAcrossARestart) {
  // A case for the order test: how to add the i-th row for a player, and how to list that player's
  // row ids through the table class. The ids are compared as text, so they can be kept over a
  // restart.
  struct Case {
    const char* table;
    // The number is used where rows are told apart by a name or slot, because a repeated one would
    // update the earlier row instead of adding another. Tables that take a new row on each call
    // ignore it.
    std::function<void(int64_t gid, int i)> add;
    std::function<std::vector<std::string>(int64_t gid)> ids;
  };
  // Gives "N0" to "N5" for the six rows, a different name for each round. The second player gets
  // the same names, so the cases also show that a name is looked up within one player's rows.
  auto name = [](int i) { return "N" + std::to_string(i); };
  const std::vector<Case> cases = {
      {"ItemUI", [](int64_t g, int) { ItemUI::Add(Make<ItemData>(g)); }, [](int64_t g) { return IdsOf(ItemUI::GetAll(g)); }},
      {"HeroUI", [&](int64_t g, int i) { HeroUI::AddHero(g, name(i)); }, [](int64_t g) { return IdsOf(HeroUI::GetAll(g)); }},
      {"MaterialUI", [&](int64_t g, int i) { MaterialUI::AddMaterial(g, name(i), 1); },
       [](int64_t g) { return IdsOf(MaterialUI::GetAll(g)); }},
      {"PetUI",
       [&](int64_t g, int i) {
         auto p = Make<PetData>(g);
         p->Name = name(i);
         PetUI::Upsert(p);
       },
       [](int64_t g) { return IdsOf(PetUI::GetAll(g)); }},
      // Finished battles: only the last few open ones of a player are kept.
      {"BattleUI", [](int64_t g, int) { BattleUI::Create(g, BattleMod::Normal, Finished(BattleUI::New(g))); },
       [](int64_t g) { return IdsOf(BattleUI::GetAll(g)); }},
      {"BossBattleUI",
       [](int64_t g, int) { BossBattleUI::Create(g, BattleMod::TheGioi, Finished(BossBattleUI::New(g))); },
       [](int64_t g) { return IdsOf(BossBattleUI::GetAll(g)); }},
      {"BossHuntUI",
       [&](int64_t g, int i) {
         auto b = Make<BossHuntData>(g);
         b->Name = name(i);
         BossHuntUI::Update(b);
       },
       [](int64_t g) { return IdsOf(BossHuntUI::GetAll(g)); }},
      {"BuildingUI", [](int64_t g, int) { BuildingUI::Add(Make<BuildingData>(g)); },
       [](int64_t g) { return IdsOf(BuildingUI::GetAll(g)); }},
      {"DailyRewardOfferUI",
       [&](int64_t g, int i) {
         auto o = Make<DailyRewardOfferData>(g);
         o->Name = name(i);
         DailyRewardOfferUI::Update(o);
       },
       [](int64_t g) { return IdsOf(DailyRewardOfferUI::GetAll(g)); }},
      {"VuonUI plots",
       [](int64_t g, int i) {
         // The slot is what sets the plots of one player apart here, so it takes the place of the
         // name used for other tables.
         auto v = Make<VuonData>(g);
         v->Slot = i;
         VuonUI::UpdatePlot(v);
       },
       [](int64_t g) { return IdsOf(VuonUI::GetPlots(g)); }},
      {"GamerCounterUI", [&](int64_t g, int i) { GamerCounterUI::Increment(g, name(i), 1); },
       [](int64_t g) { return IdsOf(GamerCounterUI::GetAll(g)); }},
      {"GamerDailyCounterUI", [&](int64_t g, int i) { GamerDailyCounterUI::Increment(g, name(i), 1); },
       [](int64_t g) { return IdsOf(GamerDailyCounterUI::GetAll(g)); }},
      {"GrownUpUI", [](int64_t g, int i) { GrownUpUI::Create(g, GrownUpData::GrownUpType[i % 2]); },
       [](int64_t g) { return IdsOf(GrownUpUI::GetAll(g)); }},
      {"GTTGUI", [&](int64_t g, int i) { GTTGUI::Create(g, name(i), 1, 2); }, [](int64_t g) { return IdsOf(GTTGUI::GetAll(g)); }},
  };
  // Rows per player and table. The grow-up case alternates between two passes, so each pass is
  // created three times for a player, and the expected six rows mean that creating a pass again
  // adds a row.
  constexpr int kRows = 6;
  // The ids before the restart, one list per case and in the order of the cases. They are plain
  // strings and not rows, because the rows belong to the database that the restart destroys.
  std::vector<std::vector<std::string>> first, second;
  for (const Case& c : cases) {
    for (int i = 0; i < kRows; ++i) {
      c.add(1, i);
      c.add(2, i);  // the other player's rows interleave in the table
      // The frozen clock moves only here, so one player's rows are created a second apart, while
      // the two rows of a round share the same instant. Fourteen tables with six rounds take 84
      // seconds, from 10:30:00 to 10:31:24, so the whole run stays within one day, which matters
      // for the daily counters.
      clock.Advance(engine::TimeSpan::FromSeconds(1));
    }
    // Taken after all rounds for this table, so the list covers the interleaved rows of both
    // players.
    first.push_back(c.ids(1));
    second.push_back(c.ids(2));
  }
  // Done once after all the tables are filled, so they go through a single save and load together.
  // From here on, the lists come from what was in the store.
  Restart();
  // Runs by index because the saved lists are matched to the cases by position. Each table is
  // listed for the first player, then the second, then the first again, so that the first listing
  // after loading and a later one are both compared with the same ids.
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].table);
    // Comes first because two empty lists would also be equal and sorted. Rows that were merged or
    // dropped while adding show up here as a wrong count, not as a confusing difference in order.
    ASSERT_EQ(first[k].size(), static_cast<std::size_t>(kRows));
    // The comparison is by text, so the ids must be built in such a way that a later one does not
    // sort before an earlier one. This is checked on the ids from before the restart, which
    // separates a fault in making ids from one in loading rows.
    EXPECT_TRUE(std::is_sorted(first[k].begin(), first[k].end())) << "ids follow the order of creation";
    EXPECT_EQ(cases[k].ids(1), first[k]);
    EXPECT_EQ(cases[k].ids(2), second[k]);
    EXPECT_EQ(cases[k].ids(1), first[k]) << "listed again, through the index";
  }
}

// Without a loaded database every table class answers nothing and changes
// nothing.
TEST(TableClassesWithoutDatabaseTest, EveryOperationAnswersNothing) {
  // This test uses no fixture, so nothing here loads a database. If one were still loaded, the
  // calls below would change its tables and their answers would mean nothing, so the test stops at
  // once.
  ASSERT_EQ(FakeServerDataBase::CurrentTables(), nullptr);
  // Making a battle record needs no database. It is kept outside the list so that the Create check
  // can look at it afterwards: besides answering null, Create must not have given the record an
  // ID, as it belongs to no table.
  auto battle = BattleUI::New(1);
  // Each check returns true when the operation answered nothing, which depends on its return type:
  // a null reference, false, or a count of 0. Records passed in are real ones with a GID, so the
  // checks do not merely try out null arguments.
  const std::vector<std::pair<const char*, std::function<bool()>>> answersNothing = {
      {"GamerUI::EnsureTable", [] { return !GamerUI::EnsureTable(); }},
      {"GamerUI::Get", [] { return !GamerUI::Get(1); }},
      {"GamerUI::CreateGamer", [] { return !GamerUI::CreateGamer(Text(), Text(), Text()); }},
      {"GamerUI::AddPremiumPass", [] { return !GamerUI::AddPremiumPass(1); }},
      {"AfkRewardUI::GetOrCreate", [] { return !AfkRewardUI::GetOrCreate(1); }},
      {"AutoXoaDenUI::Upsert", [] { return !AutoXoaDenUI::Upsert(Make<AutoXoaDenData>(1)); }},
      {"BayNgayUI::Update", [] { return !BayNgayUI::Update(Make<BayNgayData>(1)); }},
      {"DanhHieuUI::Get", [] { return !DanhHieuUI::Get(1); }},
      {"DanhHieuUI::RaiseTitle", [] { return !DanhHieuUI::RaiseTitle(Make<DanhHieuData>(1)); }},
      {"EquipmentUI::Get", [] { return !EquipmentUI::Get(1); }},
      {"UserDisplayUI::GetMany", [] { return !UserDisplayUI::GetMany({1}); }},
      {"UserDisplayUI::Upsert", [] { return !UserDisplayUI::Upsert(Make<UserDisplay>(1)); }},
      {"ZomDexUI::Save", [] { return !ZomDexUI::Save(Make<ZomDexData>(1)); }},
      {"BossHuntUI::Update", [] { return !BossHuntUI::Update(Make<BossHuntData>(1)); }},
      {"BuildingUI::GetAll", [] { return !BuildingUI::GetAll(1); }},
      {"DailyRewardOfferUI::GetAll", [] { return !DailyRewardOfferUI::GetAll(1); }},
      {"VuonUI::SavePlot", [] { return !VuonUI::SavePlot(Make<VuonData>(1)); }},
      {"VuonUI::SaveGamer", [] { return !VuonUI::SaveGamer(Make<VuonGamer>(1)); }},
      {"BattleUI::Create", [&] { return !BattleUI::Create(1, BattleMod::Normal, battle) && !battle->ID; }},
      {"BossBattleUI::GetAll", [] { return !BossBattleUI::GetAll(1); }},
      {"BattleUI::Remove", [] { return !BattleUI::Remove(1, "x"); }},
      {"BattleUI::Prune", [] { return BattleUI::Prune(1) == 0; }},
      {"GamerCounterUI::Increment", [] { return !GamerCounterUI::Increment(1, "c", 1); }},
      {"GamerDailyCounterUI::ResetAll", [] { return GamerDailyCounterUI::ResetAll(1) == 0; }},
      {"WorldBossUI::GetGroup", [] { return !WorldBossUI::GetGroup("g"); }},
      {"WorldBossUI::FindOpenGroup", [] { return !WorldBossUI::FindOpenGroup({1}); }},
      {"WorldBossUI::RemoveEndedGroups", [] { return WorldBossUI::RemoveEndedGroups() == 0; }},
      {"HeroUI::AddHero", [] { return !HeroUI::AddHero(1, "Cat"); }},
      {"ItemUI::AddAndGet", [] { return !ItemUI::AddAndGet(Make<ItemData>(1)); }},
      {"ItemUI::Remove", [] { return !ItemUI::Remove(Make<ItemData>(1)); }},
      {"MaterialUI::ChangeCount", [] { return !MaterialUI::ChangeCount(1, "M_A", 5); }},
      {"PetUI::FindByName", [] { return !PetUI::FindByName(1, "p"); }},
      {"PetEquipUI::Set", [] { return !PetEquipUI::Set(Make<PetEquipData>(1)); }},
      {"ProgressUI::Get", [] { return !ProgressUI::Get(1); }},
      {"QuestUI::Get", [] { return !QuestUI::Get(1); }},
      {"MerchantUI::Get", [] { return !MerchantUI::Get(1); }},
      {"RewardAdsChestUI::Get", [] { return !RewardAdsChestUI::Get(1); }},
      {"GrownUpUI::Create", [] { return !GrownUpUI::Create(1, "unknown pass"); }},
      {"GTTGUI::Create", [] { return !GTTGUI::Create(1, "TheLuc", 1, 2); }},
  };
  // EXPECT rather than ASSERT, so that one operation answering wrongly is reported by name and the
  // rest are still tried.
  for (const auto& [op, check] : answersNothing) EXPECT_TRUE(check()) << op;
  // The writers without an answer just return.
  GamerUI::AddGold(1, 5);
  // For these calls the test is that they return without a crash, since there is no answer to look
  // at. They are given real records for the same reason as above.
  AfkRewardUI::Update(Make<AFKRewardData>(1));
  EquipmentUI::Add(Make<EquipmentData>(1));
  UserDisplayUI::Save(Make<UserDisplay>(1));
  WorldBossUI::SaveData(Make<WorldBossData>(1));
  // The group gets an ID because groups are stored under it. Without one, SaveGroup might stop for
  // that reason and not because there is no database.
  auto group = New<WorldBossGroup>();
  group->GroupID = std::string("g");
  WorldBossUI::SaveGroup(group);
  ItemUI::AddMany({Make<ItemData>(1)});
  // An empty list of materials, so this call covers just the access to the table and not the
  // handling of single entries.
  MaterialUI::AddMany(1, {});
  PetUI::Upsert(Make<PetData>(1));
  QuestUI::Update(Make<QuestData>(1));
  MerchantUI::Update(Make<MerchantData>(1));
  RewardAdsChestUI::SetRewards(1, Bag(1));
  GrownUpUI::Update(Make<GrownUpData>(1));
  GTTGUI::UpdateValue(Make<GTTG>(1));
  // The same condition as at the start: none of the operations may have brought a database into
  // being as a side effect.
  EXPECT_EQ(FakeServerDataBase::CurrentTables(), nullptr);
}

}  // namespace
