#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "FakeServer/Database/TableBase.h"
#include "FakeServer/Database/TestDatabase.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/GamerData.h"
#include "ShareClientServer/UserData/PlayerRecords.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using S = std::vector<std::string>;

// A record for a table the database leaves to its table class.
struct LateRow {
  Text ID;
  int64_t GID = 0;
  int64_t Count = 0;
  ENGINE_JSON_RECORD(LateRow)
};
ENGINE_JSON_DEFINE(LateRow, ID, GID, Count)

void PutGamer(ServerTables& t, int64_t gid, int64_t gold) {
  auto g = New<GamerData>();
  g->GID = gid;
  g->Gold = gold;
  TypedTable<GamerData>(t[TableId::GamerData]).Put(PlayerKey(gid), g);
}

TEST_F(DatabaseTest, AFreshDeviceLoadsEveryTableEmptyAtEnable) {
  FakeServerDataBase* db = MakeDatabase();
  EXPECT_EQ(FakeServerDataBase::instance, db);
  ASSERT_TRUE(db->IsLoaded());
  ASSERT_NE(db->Tables(), nullptr);
  EXPECT_EQ(FakeServerDataBase::CurrentTables(), db->Tables());
  for (TableId id : ServerTables::LoadOrder()) EXPECT_TRUE((*db->Tables())[id].empty()) << ServerTables::EntryKey(id);
  EXPECT_EQ(ServerTables::LoadOrder().size(), kServerTableCount);
  EXPECT_EQ(ServerTables::EntryName(TableId::GamerData), "LocalServer/GamerData");
}

TEST_F(DatabaseTest, TablesComeBackFromTheirEntriesAfterARestart) {
  FakeServerDataBase* db = MakeDatabase();
  PutGamer(*db->Tables(), 123, 50);
  auto battle = New<BattleData>();
  battle->ID = std::string("b1");
  battle->GID = 123;
  battle->Mod = BattleMod::ThoRen;
  TypedTable<BattleData>((*db->Tables())[TableId::BossBattle]).Insert("b1", battle);
  ASSERT_TRUE(db->SaveTables(PropertyList{consts::PROP_GAMER, consts::PROP_BOSS_BATTLE}));
  EXPECT_EQ(Entry(TableId::GamerData).substr(0, 23), R"({"123":{"GID":123,"SID")");
  DestroyDatabase(db);

  db = MakeDatabase();
  TypedTable<GamerData> gamers((*db->Tables())[TableId::GamerData]);
  ASSERT_NE(gamers.GetStored("123"), nullptr);
  EXPECT_EQ(gamers.GetStored("123")->Gold, 50);
  TypedTable<BattleData> bosses((*db->Tables())[TableId::BossBattle]);
  ASSERT_NE(bosses.GetStored("b1"), nullptr);
  EXPECT_EQ(bosses.GetStored("b1")->Mod, BattleMod::ThoRen);
  EXPECT_TRUE((*db->Tables())[TableId::BattleData].empty()) << "campaign battles are a table of their own";
}

// A loaded table matches its entry only when its rows would be written back
// as that very text: a text in another form is written anew by the next save.
TEST_F(DatabaseTest, ALoadedTableMatchesItsEntryOnlyWhenWrittenBackTheSame) {
  FakeServerDataBase* db = MakeDatabase();
  PutGamer(*db->Tables(), 123, 50);
  ASSERT_TRUE(db->SaveTables(PropertyList{consts::PROP_GAMER}));
  const std::string canonical = Entry(TableId::GamerData);
  DestroyDatabase(db);

  db = MakeDatabase();
  const ServerTable& gamers = (*db->Tables())[TableId::GamerData];
  ASSERT_NE(gamers.MatchingStoredText(), nullptr) << "the writer's own text";
  EXPECT_EQ(*gamers.MatchingStoredText(), canonical);
  DestroyDatabase(db);

  // The same row, spaced out by hand.
  std::string spaced = canonical;
  spaced.insert(1, " ");
  SetEntry(TableId::GamerData, spaced);
  db = MakeDatabase();
  EXPECT_EQ((*db->Tables())[TableId::GamerData].MatchingStoredText(), nullptr);
  ASSERT_TRUE(db->SaveTables(PropertyList{consts::PROP_GAMER}));
  EXPECT_EQ(Entry(TableId::GamerData), canonical) << "written anew in the writer's form";
}

// A save after a save writes what changed in between, whichever way it was
// changed: through a view kept from before, a stored row kept from before
// (changed after a new access), or a copy's shared parts.
TEST_F(DatabaseTest, AChangeMadeAfterASaveThroughAnyAccessIsSavedByTheNext) {
  FakeServerDataBase* db = MakeDatabase();
  ServerTable& table = (*db->Tables())[TableId::ItemData];
  TypedTable<ItemData> items(table);
  auto item = New<ItemData>();
  item->Name = std::string("sword");
  item->Stats = NewList<Ref<StatModWrapper>>();
  const std::string id = *items.InsertRow(1, item)->ID;
  int32_t level = 0;
  struct Case {
    const char* how;
    std::function<void()> change;
  } cases[] = {
      {"stored row", [&] { items.GetStored(id)->Level = ++level; }},
      {"kept stored row after an access",
       [&] {
         items.Get(id);
         item->Level = ++level;
       }},
      {"listed stored row", [&] { items.ListStored(1)->at(0)->Level = ++level; }},
      {"found stored row", [&] { items.FindStored(1, [](const ItemData&) { return true; })->Level = ++level; }},
      {"Modify", [&] { items.Modify(id, [&](ItemData& r) { r.Level = ++level; }); }},
      {"ForEachStored", [&] { items.ForEachStored([&](const std::string&, const Ref<ItemData>& r) { r->Level = ++level; }); }},
      {"a copy's shared stats", [&] { items.Get(id)->Stats->push_back(New<StatModWrapper>()); }},
      {"a listed copy's shared stats", [&] { items.List(1)->at(0)->Stats->clear(); }},
      {"Insert", [&] { items.Insert("extra", New<ItemData>()); }},
      {"Remove", [&] { items.Remove("extra"); }},
      {"a new view", [&] { TypedTable<ItemData>(table).GetStored(id)->Level = ++level; }},
      {"a request", [&] {
         RequestTransaction transaction;
         items.GetStored(id)->Level = ++level;
         ASSERT_TRUE(transaction.Commit());
       }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(db->SaveTables(PropertyList{consts::PROP_ITEMS})) << c.how;
    const std::string before = Entry(TableId::ItemData);
    c.change();
    ASSERT_TRUE(db->SaveTables(PropertyList{consts::PROP_ITEMS})) << c.how;
    EXPECT_NE(Entry(TableId::ItemData), before) << c.how;
    EXPECT_EQ(Entry(TableId::ItemData), table.ToJsonText()) << c.how;
  }
}

// A refused request after a stored one puts back the stored state.
TEST_F(DatabaseTest, ARolledBackRequestAfterACommittedOnePutsBackTheCommittedRows) {
  FakeServerDataBase* db = MakeDatabase();
  PutGamer(*db->Tables(), 5, 10);
  {
    RequestTransaction committed;
    TypedTable<GamerData>((*db->Tables())[TableId::GamerData]).GetStored(PlayerKey(5))->Gold = 20;
    ASSERT_TRUE(committed.Commit());
  }
  const std::string stored = Entry(TableId::GamerData);
  {
    RequestTransaction refused;
    TypedTable<GamerData>((*db->Tables())[TableId::GamerData]).GetStored(PlayerKey(5))->Gold = 30;
    refused.Rollback();
  }
  EXPECT_EQ(TypedTable<GamerData>((*db->Tables())[TableId::GamerData]).GetStored(PlayerKey(5))->Gold, 20);
  EXPECT_EQ((*db->Tables())[TableId::GamerData].ToJsonText(), stored);
}

TEST_F(DatabaseTest, SaveTablesStoresTheTablesOfItsKeysInRuleOrder) {
  FakeServerDataBase* db = MakeDatabase();
  const S gamer = {"GamerData",   "GTTG",         "MerchantData", "BossHuntData",
                   "QuestData",   "MaterialData", "DailyCounter", "DailyRewardOfferData"};
  auto with = [](S a, const S& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    PropertyList props;
    S written;
  } cases[] = {
      {"items", {consts::PROP_ITEMS}, {"GamerData", "ItemData", "EquipmentData"}},
      {"gamer and heroes", {consts::PROP_GAMER, consts::PROP_HEROES}, with(gamer, {"EquipmentData", "HeroData"})},
      {"heroes then gamer", {consts::PROP_HEROES, consts::PROP_GAMER}, with(gamer, {"EquipmentData", "HeroData"})},
      {"world boss", {consts::PROP_WORLDBOSS}, {"BossHuntData", "WorldBossData", "WorldBossGroup"}},
      {"afk", {consts::PROP_AFK, consts::PROP_PROGRESS}, {"ProgressData", "AFKRewardData"}},
      {"server-only tables",
       {consts::PROP_ADS_CHEST, consts::PROP_TICHLUY, consts::PROP_GAMER_COUNTER},
       {"GamerCounter", "TichLuyData", "RewardAdsChest"}},
      {"battles", {consts::PROP_BOSS_BATTLE, consts::PROP_BATTLE}, {"BattleData", "BossBattle"}},
      {"keys without tables", {consts::PROP_UNUSED_1, consts::PROP_UNUSED_2, "NoSuchKey"}, {}},
      {"nothing", {}, {}},
      {"battle props", UserInfo::BATTLE_PROPS,
       with(gamer, {"ItemData", "EquipmentData", "BuildingData", "HeroData", "ProgressData", "PetData",
                    "PetEquipData", "ZomDexData", "VuonData", "VuonGamer", "DanhHieuData"})},
  };
  // Every entry gone, and every table told that its entry holds something
  // else, so that a save has to write each table it covers.
  auto forgetEntries = [&] {
    for (TableId id : ServerTables::LoadOrder()) {
      store->DeleteKey(ServerTables::EntryName(id));
      (*db->Tables())[id].SetStoredText("gone");
    }
  };
  auto storedTables = [&] {
    S out;
    for (TableId id : ServerTables::LoadOrder())
      if (store->HasKey(ServerTables::EntryName(id))) {
        EXPECT_EQ(Entry(id), (*db->Tables())[id].ToJsonText()) << ServerTables::EntryKey(id);
        out.emplace_back(ServerTables::EntryKey(id));
      }
    std::sort(out.begin(), out.end());
    return out;
  };
  for (const auto& c : cases) {
    S rule;
    for (TableId id : ServerTables::TablesFor(c.props)) rule.emplace_back(ServerTables::EntryKey(id));
    EXPECT_EQ(rule, c.written) << c.name << ": the rule's tables in rule order, each once";
    forgetEntries();
    EXPECT_TRUE(db->SaveTables(c.props)) << c.name;
    S sorted = c.written;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(storedTables(), sorted) << c.name;
  }
  forgetEntries();
  EXPECT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
  EXPECT_EQ(storedTables().size(), kServerTableCount) << "every table";
  EXPECT_EQ(Entry(TableId::ZomDexData), "{}");
}

// The store is not written where it holds the table's text already: a save
// of unchanged tables, a request asking for such a save, a change undone
// before the save; a changed table alone is written.
TEST_F(DatabaseTest, ASaveWritesOnlyTheTablesWhoseEntryHoldsOtherText) {
  FakeServerDataBase* db = MakeDatabase();
  PutGamer(*db->Tables(), 5, 10);
  ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
  TypedTable<GamerData> gamers((*db->Tables())[TableId::GamerData]);
  struct Case {
    const char* how;
    std::function<void()> run;
    S written;
  } cases[] = {
      {"a save of unchanged tables", [&] { EXPECT_TRUE(db->SaveTables(UserInfo::ALL_PROPS)); }, {}},
      {"a request asking for that save",
       [&] {
         RequestTransaction request;
         gamers.GetStored(PlayerKey(5));
         EXPECT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
         EXPECT_TRUE(request.Commit());
       },
       {}},
      {"a change undone before the save",
       [&] {
         gamers.GetStored(PlayerKey(5))->Gold = 11;
         gamers.GetStored(PlayerKey(5))->Gold = 10;
         EXPECT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
       },
       {}},
      {"a change",
       [&] {
         gamers.GetStored(PlayerKey(5))->Gold = 12;
         EXPECT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
       },
       {"GamerData"}},
      {"a request with a change",
       [&] {
         RequestTransaction request;
         gamers.GetStored(PlayerKey(5))->Gold = 13;
         EXPECT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
         EXPECT_TRUE(request.Commit());
       },
       {"GamerData"}},
  };
  for (const auto& c : cases) {
    StoreRecorder recorder(*store);
    c.run();
    EXPECT_EQ(recorder.TableKeys(), c.written) << c.how;
    EXPECT_EQ(Entry(TableId::GamerData), (*db->Tables())[TableId::GamerData].ToJsonText()) << c.how;
  }
}

// A read that hands out copies marks its table only when the copies share
// parts with the stored rows; a stored row handed out marks it. A marked
// table is part of the running request and no longer matches its entry.
TEST_F(DatabaseTest, ReadsOfCopiesThatShareNothingMarkNoTable) {
  FakeServerDataBase* db = MakeDatabase();
  ServerTables& t = *db->Tables();
  PutGamer(t, 5, 10);
  auto pet = New<PetData>();
  pet->Name = std::string("cat");
  TypedTable<PetData>(t[TableId::PetData]).InsertRow(5, pet);
  auto item = New<ItemData>();
  item->Stats = NewList<Ref<StatModWrapper>>();
  const std::string itemId = *TypedTable<ItemData>(t[TableId::ItemData]).InsertRow(5, item)->ID;
  item.reset();
  pet.reset();
  struct Case {
    const char* how;
    TableId id;
    std::function<void()> read;
    bool marks;
  } cases[] = {
      {"a gamer copy", TableId::GamerData,
       [&] { TypedTable<GamerData>(t[TableId::GamerData]).Get(PlayerKey(5)); }, false},
      {"listed pet copies", TableId::PetData, [&] { TypedTable<PetData>(t[TableId::PetData]).List(5); }, false},
      {"a found pet copy", TableId::PetData,
       [&] { TypedTable<PetData>(t[TableId::PetData]).Find(5, [](const PetData&) { return true; }); }, false},
      {"the stored gamer row", TableId::GamerData,
       [&] { TypedTable<GamerData>(t[TableId::GamerData]).GetStored(PlayerKey(5)); }, true},
      {"listed stored pets", TableId::PetData, [&] { TypedTable<PetData>(t[TableId::PetData]).ListStored(5); }, true},
      {"an item copy, which shares its stats", TableId::ItemData,
       [&] { TypedTable<ItemData>(t[TableId::ItemData]).Get(itemId); }, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS)) << c.how;
    ASSERT_NE(t[c.id].MatchingStoredText(), nullptr) << c.how;
    RequestTransaction request;
    c.read();
    EXPECT_EQ(request.touchedCount(), c.marks ? 1u : 0u) << c.how;
    EXPECT_EQ(t[c.id].MatchingStoredText() == nullptr, c.marks) << c.how;
    request.Rollback();
  }
}

// A stored row, or a copy's shared part, held outside the table while it is
// saved can be changed later without any access: the save does not take the
// rows for the stored text then, so the change reaches the store with the
// next save (in every build). Rows held by the table's player index alone do
// not count.
TEST_F(DatabaseTest, ARowHeldAcrossASaveIsSavedWhenChangedWithoutAnAccess) {
  FakeServerDataBase* db = MakeDatabase();
  ServerTables& t = *db->Tables();
  PutGamer(t, 5, 10);
  auto item = New<ItemData>();
  item->Stats = NewList<Ref<StatModWrapper>>();
  const std::string itemId = *TypedTable<ItemData>(t[TableId::ItemData]).InsertRow(5, item)->ID;
  item.reset();

  Ref<GamerData> keptGamer = TypedTable<GamerData>(t[TableId::GamerData]).GetStored(PlayerKey(5));
  Ref<ItemData> keptCopy = TypedTable<ItemData>(t[TableId::ItemData]).Get(itemId);
  ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
  EXPECT_EQ(t[TableId::GamerData].MatchingStoredText(), nullptr) << "a stored row is held outside";
  EXPECT_EQ(t[TableId::ItemData].MatchingStoredText(), nullptr) << "a copy holds the row's stats";
  keptGamer->Gold = 99;
  keptCopy->Stats->push_back(New<StatModWrapper>());
  ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
  EXPECT_EQ(Entry(TableId::GamerData), t[TableId::GamerData].ToJsonText());
  EXPECT_NE(Entry(TableId::GamerData).find("\"Gold\":99"), std::string::npos);
  EXPECT_EQ(Entry(TableId::ItemData), t[TableId::ItemData].ToJsonText());

  keptGamer.reset();
  keptCopy.reset();
  TypedTable<ItemData>(t[TableId::ItemData]).ListStored(5);  // the index keeps the rows
  ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
  EXPECT_NE(t[TableId::GamerData].MatchingStoredText(), nullptr);
  EXPECT_NE(t[TableId::ItemData].MatchingStoredText(), nullptr);
}

// Nothing writes over what could not be read. A text that is no table at
// all sets the table aside whole: it starts empty and saves leave its entry
// as it is. A row its record type cannot read is set aside alone: the
// readable rows load, and saves write the bad row back as it was. Either
// way the text is also kept under the quarantine entry, and the load names
// the table among its problems.
TEST_F(DatabaseTest, AnUnreadableEntryIsSetAsideAndNoSaveWritesOverIt) {
  const std::string goodItem = R"("b":{"ID":"b","GID":1,"Name":"axe","Level":2})";
  struct Case {
    TableId id;
    std::string text;
    const char* why;         // part of the warning
    bool whole;              // the table is set aside whole
    std::size_t rowsLoaded;  // readable rows
    std::string savedText;   // the entry after a full save
    std::string kept;        // the quarantine: the whole text, or the set-aside rows
  } cases[] = {
      {TableId::GamerData, R"({"1":{"GID":1,"Gold":)", "invalid JSON", true, 0, R"({"1":{"GID":1,"Gold":)",
       R"({"1":{"GID":1,"Gold":)"},
      {TableId::ItemData, R"({"a":{"ID":"a", "Level":"high"},)" + goodItem + "}", "Level", false, 1, "",
       R"({"a":{"ID":"a","Level":"high"}})"},
      {TableId::BattleData, "[]", "object", true, 0, "[]", "[]"},
      {TableId::TichLuyData, R"({"a":7})", "row", false, 0, R"({"a":7})", R"({"a":7})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ServerTables::EntryKey(c.id)));
    SetEntry(c.id, c.text);
    SetEntry(TableId::ProgressData, R"({"1":{"GID":1,"Chap":3}})");
    engine::ScopedLogCapture log;
    FakeServerDataBase* db = MakeDatabase();
    const std::string key(ServerTables::EntryKey(c.id));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string(consts::TableUnreadableWarning) + key));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.why));
    ServerTable& table = (*db->Tables())[c.id];
    EXPECT_EQ(table.size(), c.rowsLoaded);
    EXPECT_EQ(table.writeProtected(), c.whole);
    EXPECT_EQ((*db->Tables())[TableId::ProgressData].size(), 1u) << "only the bad table is touched";
    const std::string quarantine = ServerTables::QuarantineName(key, 1);
    EXPECT_EQ(store->GetString(quarantine), c.kept);
    ASSERT_EQ(db->loadProblems().size(), 1u);
    EXPECT_NE(db->loadProblems()[0].find(key), std::string::npos) << db->loadProblems()[0];
    EXPECT_NE(db->loadProblems()[0].find(quarantine), std::string::npos) << db->loadProblems()[0];

    // A full save writes the other tables and nothing over the bad text.
    ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
    EXPECT_EQ(Entry(TableId::ProgressData).substr(0, 6), R"({"1":{)");
    if (c.id == TableId::ItemData) {
      // The readable row in its saved form, the bad one as it was.
      const std::string saved = Entry(c.id);
      EXPECT_NE(saved.find(R"("b":{"ID":"b","GID":1)"), std::string::npos) << saved;
      EXPECT_NE(saved.find(R"("a":{"ID":"a","Level":"high"})"), std::string::npos) << saved;
    } else {
      EXPECT_EQ(Entry(c.id), c.savedText);
    }
    EXPECT_EQ(store->GetString(quarantine), c.kept) << "saves never write the quarantine";
    DestroyDatabase(db);
    db = MakeDatabase();
    EXPECT_EQ(store->GetString(quarantine), c.kept);
    EXPECT_EQ((*db->Tables())[c.id].size(), c.rowsLoaded) << "the same after a restart";
    EXPECT_FALSE(store->HasKey(ServerTables::QuarantineName(key, 2))) << "kept once";

    // Another bad text later does not overwrite the first.
    DestroyDatabase(db);
    SetEntry(c.id, "also bad");
    db = MakeDatabase();
    EXPECT_EQ(store->GetString(quarantine), c.kept);
    EXPECT_EQ(store->GetString(ServerTables::QuarantineName(key, 2)), "also bad");
    DestroyDatabase(db);
    EXPECT_EQ(Entry(c.id), "also bad");
    ASSERT_TRUE(store->DeleteKey(ServerTables::EntryName(c.id)));
  }
}

// No row takes the key of a set-aside row, so nothing replaces it before it
// is repaired; a request that tries fails and keeps nothing.
TEST_F(DatabaseTest, ASetAsideRowKeepsItsKey) {
  SetEntry(TableId::GamerData, R"({"1":{"GID":1,"Gold":"lots"},"2":{"GID":2,"Gold":5}})");
  FakeServerDataBase* db = MakeDatabase();
  ServerTable& gamers = (*db->Tables())[TableId::GamerData];
  EXPECT_TRUE(gamers.IsSetAside("1"));
  EXPECT_EQ(gamers.size(), 1u);
  EXPECT_THROW(PutGamer(*db->Tables(), 1, 10), SetAsideRowError);
  PutGamer(*db->Tables(), 3, 10);
  {
    RequestTransaction transaction;
    PutGamer(*db->Tables(), 2, 50);
    transaction.Rollback();
  }
  EXPECT_TRUE(gamers.IsSetAside("1")) << "a rolled back request puts the set-aside row back too";
  EXPECT_EQ(TypedTable<GamerData>(gamers).GetStored("2")->Gold, 5);
}

TEST_F(DatabaseTest, TablesBoundLaterPassThroughAndAreQuarantinedWhenTheirRowsAreUnreadable) {
  const std::string good = R"({"x":{"ID":"x","GID":1,"Count":2}})";
  const std::string bad = R"({"y":{"ID":"y","GID":1,"Count":"lots"}})";
  FakeServerDataBase* probe = MakeDatabase();
  std::vector<TableId> late;
  for (TableId id : ServerTables::LoadOrder())
    if (!(*probe->Tables())[id].bound()) late.push_back(id);
  DestroyDatabase(probe);
  if (late.size() < 2) GTEST_SKIP() << "every table is bound when made";

  SetEntry(late[0], good);
  SetEntry(late[1], bad);
  FakeServerDataBase* db = MakeDatabase();
  ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
  EXPECT_EQ(Entry(late[0]), good) << "an unbound table is written back as it was";
  EXPECT_EQ(Entry(late[1]), bad);

  engine::ScopedLogCapture log;
  TypedTable<LateRow> rows((*db->Tables())[late[0]]);
  EXPECT_EQ(rows.GetStored("x")->Count, 2);
  TypedTable<LateRow> broken((*db->Tables())[late[1]]);
  EXPECT_EQ(broken.size(), 0u);
  const std::string key(ServerTables::EntryKey(late[1]));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, key));
  EXPECT_EQ(store->GetString(ServerTables::QuarantineName(key, 1)), bad);
}

TEST_F(DatabaseTest, AStoreFailingPartWayLeavesEveryTableOldOrEveryTableNew) {
  FakeServerDataBase* db = MakeDatabase();
  auto change = [&](int64_t gold) {
    PutGamer(*db->Tables(), 1, gold);
    auto item = New<ItemData>();
    item->Level = static_cast<int32_t>(gold);
    TypedTable<ItemData>((*db->Tables())[TableId::ItemData]).Put("i", item);
    auto eq = New<EquipmentData>();
    eq->GID = gold;
    TypedTable<EquipmentData>((*db->Tables())[TableId::EquipmentData]).Put("1", eq);
  };
  const PropertyList items{consts::PROP_ITEMS};
  change(1);
  ASSERT_TRUE(db->SaveTables(items));
  const S old = {Entry(TableId::GamerData), Entry(TableId::ItemData), Entry(TableId::EquipmentData)};
  change(2);
  StoreRecorder recorder(*store);
  for (int k = 1; k <= 3; ++k) {
    recorder.Reset();
    recorder.failAt = k;
    engine::ScopedLogCapture log;
    EXPECT_FALSE(db->SaveTables(items)) << k;
    EXPECT_FALSE(db->lastSaveError().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not saved")) << k;
    EXPECT_EQ((S{Entry(TableId::GamerData), Entry(TableId::ItemData), Entry(TableId::EquipmentData)}), old) << k;
  }
  recorder.Reset();
  EXPECT_TRUE(db->SaveTables(items));
  EXPECT_TRUE(db->lastSaveError().empty());
  EXPECT_NE(Entry(TableId::GamerData), old[0]);
  EXPECT_NE(Entry(TableId::ItemData), old[1]);
  EXPECT_NE(Entry(TableId::EquipmentData), old[2]);
}

TEST_F(DatabaseTest, ASecondDatabaseTakesNoPart) {
  FakeServerDataBase* first = MakeDatabase();
  StoreRecorder recorder(*store);
  FakeServerDataBase* second = MakeDatabase("Second");
  EXPECT_EQ(FakeServerDataBase::instance, first);
  EXPECT_FALSE(second->IsLoaded());
  Frame();  // the second object goes
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  EXPECT_TRUE(recorder.keys.empty()) << "the second one saved nothing when destroyed";
  EXPECT_EQ(FakeServerDataBase::instance, first);
  EXPECT_TRUE(first->IsLoaded());
}

TEST_F(DatabaseTest, PauseAndDisableStoreEveryTable) {
  FakeServerDataBase* db = MakeDatabase();
  for (TableId id : ServerTables::LoadOrder())
    ASSERT_FALSE(store->HasKey(ServerTables::EntryName(id))) << "a fresh device";
  runtime.SetPaused(true);
  for (TableId id : ServerTables::LoadOrder())
    EXPECT_EQ(Entry(id), (*db->Tables())[id].ToJsonText()) << ServerTables::EntryKey(id);
  PutGamer(*db->Tables(), 7, 70);
  const std::string gamers = (*db->Tables())[TableId::GamerData].ToJsonText();
  StoreRecorder recorder(*store);
  runtime.SetPaused(false);
  EXPECT_TRUE(recorder.keys.empty()) << "resuming writes nothing";
  DestroyDatabase(db);
  EXPECT_EQ(Entry(TableId::GamerData), gamers) << "the change made after the pause";
  EXPECT_EQ(FakeServerDataBase::instance, nullptr);
}

TEST_F(DatabaseTest, RequestSaveWritesAtOnceThenQueuesBehindTheLastSave) {
  FakeServerDataBase* db = MakeDatabase();
  // A save writes only tables whose entry holds other text: every table is
  // told its entry holds something else, so that each save shows.
  auto forget = [&] {
    for (TableId id : ServerTables::LoadOrder()) (*db->Tables())[id].SetStoredText("gone");
  };
  StoreRecorder recorder(*store);
  db->RequestSave(PropertyList{consts::PROP_ITEMS});
  EXPECT_EQ(recorder.TableKeys(), (S{"GamerData", "ItemData", "EquipmentData"})) << "the first save runs at once";
  recorder.Reset();
  db->RequestSave(PropertyList{consts::PROP_PETS});
  db->RequestSave(PropertyList{consts::PROP_ZOMDEX});
  EXPECT_TRUE(recorder.keys.empty()) << "later saves wait for the running one";
  Frame();
  EXPECT_EQ(recorder.TableKeys(), (S{"PetData", "PetEquipData", "ZomDexData"}));
  recorder.Reset();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(recorder.keys.empty());

  // The same keys in another list are no full save: they queue like any other.
  forget();
  db->RequestSave(PropertyList{consts::PROP_ITEMS});  // the last save has ended: at once
  EXPECT_EQ(recorder.keys.size(), 3u);
  recorder.Reset();
  db->RequestSave(PropertyList{consts::PROP_PETS});
  db->RequestSave(PropertyList(UserInfo::ALL_PROPS.Keys()));
  EXPECT_TRUE(recorder.keys.empty());
  Frame();
  // The pets, then every other table but the three of the items' save, whose
  // entries hold their text by then (as the pets' do).
  const S queued = recorder.TableKeys();
  ASSERT_EQ(queued.size(), kServerTableCount - 3);
  EXPECT_EQ(S(queued.begin(), queued.begin() + 2), (S{"PetData", "PetEquipData"}));

  // The full list itself drops the waiting saves and writes everything now.
  for (int i = 0; i < 3; ++i) Frame();
  forget();
  db->RequestSave(PropertyList{consts::PROP_ITEMS});
  recorder.Reset();
  forget();
  db->RequestSave(PropertyList{consts::PROP_PETS});
  db->RequestSave(UserInfo::ALL_PROPS);
  EXPECT_EQ(recorder.keys.size(), kServerTableCount);
  recorder.Reset();
  forget();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(recorder.keys.empty()) << "the waiting save was dropped";

  // A list without table keys writes nothing, ever.
  db->RequestSave(PropertyList{consts::PROP_UNUSED_1});
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(recorder.keys.empty());
}

TEST_F(DatabaseTest, WithoutAStoreTheTablesStartEmptyAndSavesFail) {
  engine::PreferenceStore::ScopedCurrent none(nullptr);
  engine::ScopedLogCapture log;
  FakeServerDataBase* db = MakeDatabase();
  EXPECT_TRUE(db->IsLoaded());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no preference store"));
  EXPECT_FALSE(db->SaveTables(PropertyList{consts::PROP_GAMER}));
  EXPECT_TRUE(db->SaveTables(PropertyList{}));
}

}  // namespace
