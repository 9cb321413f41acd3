/*
 * Tests the table that holds rows by key and the typed view through which they are read and
 * changed. A table starts without a row type and keeps its text as it is; the first view binds it
 * to one type and parses the rows. From there the tests follow what callers rely on: which reads
 * answer copies, how listings use a per-player index, when the last saved text may still stand for
 * the rows, and what happens to rows that cannot be read. Snapshots bring rows and binding back to
 * an earlier state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Json.h"
#include "FakeServer/Database/ServerTable.h"
#include "FakeServer/Database/TableBase.h"

namespace {

// A row-id record: a value field, and a list that copies share.
struct TestRow {
  // InsertRow fills this in with the row's key. Rows stored by Insert or Put keep what they carry,
  // which may be null.
  Text ID;
  int64_t GID = 0;
  Text Name;
  int32_t Num = 0;
  ListRef<int32_t> Shared;
  ENGINE_JSON_RECORD(TestRow)
};

// A second row type, needed to show that a bound table refuses a view of another type.
struct OtherRow {
  int32_t X = 0;
  ENGINE_JSON_RECORD(OtherRow)
};

ENGINE_JSON_DEFINE(TestRow, ID, GID, Name, Num, Shared)

// TestRow's copies share Shared: the table counts its holders before it
// takes the rows for their stored text.
}  // namespace

// Stands outside the unnamed namespace because an explicit specialization must be declared in a
// namespace enclosing its template, and before any use that would instantiate it.
template <>
bool table_detail::PartsHeldElsewhere<TestRow>(const void* row) {
  const auto& shared = static_cast<const TestRow*>(row)->Shared;
  // The row's own reference counts as 1. A copy from Get that is still alive makes it 2, and its
  // holder could change the list without going through the table. A null list is held by nobody.
  return shared && shared.use_count() > 1;
}

namespace {
ENGINE_JSON_DEFINE(OtherRow, X)

Ref<TestRow> Row(int64_t gid, const char* name, int32_t num) {
  // ID stays null. Callers of InsertRow pass 0 for the player, since that call sets GID itself.
  auto r = New<TestRow>();
  r->GID = gid;
  r->Name = std::string(name);
  r->Num = num;
  r->Shared = NewList<int32_t>({1});
  return r;
}

std::vector<std::string> Names(const ListRef<Ref<TestRow>>& rows) {
  std::vector<std::string> names;
  for (const auto& r : *rows) names.push_back(std::string(TextOf(r->Name)));
  return names;
}

class ServerTableTest : public ::testing::Test {
 protected:
  // Must be declared before `rows`: members are initialised in this order, and the view binds the
  // table as it is built.
  ServerTable table{"TestRows"};
  TypedTable<TestRow> rows{table};
};

TEST_F(ServerTableTest, ReadsAnswerCopiesAndStoredReadsAnswerTheRow) {
  rows.Insert("a", Row(7, "sword", 1));
  struct Case {
    const char* op;
    std::function<Ref<TestRow>()> read;
    // True when the read hands out the row itself, so that changes to the answer reach the table.
    bool stored;
  } cases[] = {
      {"Get", [&] { return rows.Get("a"); }, false},
      {"List", [&] { return rows.List(7)->at(0); }, false},
      {"Find", [&] { return rows.Find(7, [](const TestRow& r) { return r.Num >= 1; }); }, false},
      {"GetStored", [&] { return rows.GetStored("a"); }, true},
      {"ListStored", [&] { return rows.ListStored(7)->at(0); }, true},
      {"FindStored", [&] { return rows.FindStored(7, [](const TestRow& r) { return r.Num >= 1; }); }, true},
  };
  for (const auto& c : cases) {
    // Read anew for each case because Num is never reset: it is 1 until the stored reads raise it
    // to 101, 201 and 301.
    const int32_t before = rows.GetStored("a")->Num;
    Ref<TestRow> got = c.read();
    ASSERT_NE(got, nullptr) << c.op;
    got->Num += 100;
    got->Name = std::string("changed");
    EXPECT_EQ(rows.GetStored("a")->Num, c.stored ? before + 100 : before) << c.op;
    EXPECT_EQ(TextOf(rows.GetStored("a")->Name), c.stored ? "changed" : "sword") << c.op;
    // Undoes the rename made through a stored read, so that the next case again expects "sword".
    rows.GetStored("a")->Name = std::string("sword");
  }
  // A copy shares what the record refers to, as the record's copy does.
  rows.Get("a")->Shared->push_back(2);
  // The temporary copy is gone, but its push_back went into the common list: {1} became {1, 2}.
  EXPECT_EQ(rows.GetStored("a")->Shared->size(), 2u);
}

TEST_F(ServerTableTest, MissingRowsAnswerNothing) {
  EXPECT_EQ(rows.Get("nope"), nullptr);
  EXPECT_EQ(rows.GetStored("nope"), nullptr);
  EXPECT_EQ(rows.Find(1, [](const TestRow&) { return true; }), nullptr);
  EXPECT_FALSE(rows.Modify("nope", [](TestRow& r) { r.Num = 1; }));
  EXPECT_FALSE(rows.Remove("nope"));
  EXPECT_TRUE(rows.List(1)->empty());
}

TEST_F(ServerTableTest, InsertRefusesADuplicateKeyAndPutReplaces) {
  rows.Insert("k", Row(1, "a", 1));
  EXPECT_THROW(rows.Insert("k", Row(1, "b", 2)), DuplicateKeyError);
  // The refused insert leaves the first row in place.
  EXPECT_EQ(TextOf(rows.GetStored("k")->Name), "a");
  rows.Put("k", Row(1, "c", 3));
  EXPECT_EQ(TextOf(rows.GetStored("k")->Name), "c");
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_THROW(rows.Insert("n", nullptr), std::invalid_argument);
  auto made = rows.GetOrCreateStored("g", [] { return Row(2, "made", 0); });
  // The key exists by now, so the answer is the row made before and "again" is not stored.
  EXPECT_EQ(rows.GetOrCreateStored("g", [] { return Row(2, "again", 0); }), made);
}

TEST_F(ServerTableTest, ListingGoesThroughThePlayerIndex) {
  // Rows from an earlier run: the first listing scans, later ones use the index.
  table.ReadJsonText(R"({"r1":{"ID":"r1","GID":5,"Name":"a"},"r2":{"ID":"r2","GID":6,"Name":"x"},)"
                     R"("r3":{"ID":"r3","GID":5,"Name":"b"}})");
  // Reading text does not build the index; the listing on the next line does.
  EXPECT_EQ(table.IndexOf(5), nullptr);
  EXPECT_EQ(Names(rows.List(5)), (std::vector<std::string>{"a", "b"}));
  ASSERT_NE(table.IndexOf(5), nullptr);
  EXPECT_EQ(*table.IndexOf(5), (std::vector<std::string>{"r1", "r3"}));

  // A player without rows: empty every time, no entry left behind.
  EXPECT_TRUE(rows.List(9)->empty());
  EXPECT_EQ(table.IndexOf(9), nullptr);

  // A row inserted after the first listing comes after the older rows.
  auto added = rows.InsertRow(5, Row(0, "c", 0));
  // The row was built with player 0; the player passed to InsertRow wins. The new id is also the
  // key under which the row is found.
  EXPECT_EQ(added->GID, 5);
  ASSERT_TRUE(added->ID.has_value());
  EXPECT_EQ(rows.GetStored(*added->ID), added);
  EXPECT_EQ(Names(rows.List(5)), (std::vector<std::string>{"a", "b", "c"}));

  // Removed by row id: gone from the listing and the entry; removed behind
  // the view's back: skipped.
  EXPECT_TRUE(rows.RemoveRow("r1"));
  EXPECT_EQ(*table.IndexOf(5), (std::vector<std::string>{"r3", *added->ID}));
  table.Erase("r3");
  EXPECT_EQ(Names(rows.List(5)), (std::vector<std::string>{"c"}));

  // Inserting for a player with no entry yet still lists the older rows.
  rows.InsertRow(6, Row(0, "y", 0));
  // Player 6 was never listed, so "x" is known from the text alone. An index started with just the
  // new row would hide it.
  EXPECT_EQ(Names(rows.List(6)), (std::vector<std::string>{"x", "y"}));
}

TEST_F(ServerTableTest, ListedRowsFollowRowsReplacedOrAddedLater) {
  rows.InsertRow(5, Row(0, "a", 1));
  const std::string b = *rows.InsertRow(5, Row(0, "b", 2))->ID;
  EXPECT_EQ(Names(rows.ListStored(5)), (std::vector<std::string>{"a", "b"}));
  // Replaced through the view and behind its back: the listing answers the
  // row now in the table.
  auto replaced = Row(5, "b2", 3);
  rows.Put(b, replaced);
  EXPECT_EQ(rows.ListStored(5)->back(), replaced);
  auto behind = Row(5, "b3", 4);
  table.Put(b, behind);
  EXPECT_EQ(rows.ListStored(5)->back(), behind);
  rows.InsertRow(5, Row(0, "c", 5));
  // A replaced row keeps its place in the listing: "b3" stays second and the new row comes last.
  EXPECT_EQ(Names(rows.ListStored(5)), (std::vector<std::string>{"a", "b3", "c"}));
}

// The stored text stands for the rows only until something could change
// them: any access of a view (kept from before, as here), or a change of the
// table itself.
TEST_F(ServerTableTest, StoredTextMatchesOnlyUntilTheRowsCanChange) {
  const std::string id = *rows.InsertRow(7, Row(0, "a", 1))->ID;
  // Every case returns to this state, including those that empty the table.
  const ServerTable::Snapshot start = table.TakeSnapshot();
  struct Case {
    const char* op;
    std::function<void()> access;
  } cases[] = {
      {"Get", [&] { rows.Get(id); }},
      {"GetStored", [&] { rows.GetStored(id); }},
      {"List", [&] { rows.List(7); }},
      {"ListStored", [&] { rows.ListStored(7); }},
      {"Find", [&] { rows.Find(7, [](const TestRow&) { return true; }); }},
      {"FindStored", [&] { rows.FindStored(7, [](const TestRow&) { return true; }); }},
      {"Modify", [&] { rows.Modify(id, [](TestRow& r) { r.Num = 9; }); }},
      {"ForEachStored", [&] { rows.ForEachStored([](const std::string&, const Ref<TestRow>&) {}); }},
      {"GetOrCreateStored", [&] { rows.GetOrCreateStored(id, [] { return Row(7, "x", 0); }); }},
      {"Insert", [&] { rows.Insert("other", Row(7, "o", 0)); }},
      {"Put", [&] { rows.Put(id, Row(7, "p", 0)); }},
      {"Remove", [&] { rows.Remove(id); }},
      {"InsertRow", [&] { rows.InsertRow(7, Row(0, "n", 0)); }},
      {"table Touch", [&] { table.Touch(); }},
      {"table Put", [&] { table.Put(id, Row(7, "q", 0)); }},
      {"table Erase", [&] { table.Erase(id); }},
      {"table Clear", [&] { table.Clear(); }},
      {"table ReadJsonText", [&] { table.ReadJsonText("{}"); }},
      {"table Restore", [&] { table.Restore(start); }},
  };
  for (const auto& c : cases) {
    // Restore comes first because the previous case may have removed the row; MarkStored then
    // declares the present text to be the saved one, which gives the match that the access must
    // end.
    table.Restore(start);
    table.MarkStored(table.ToJsonText());
    ASSERT_NE(table.MatchingStoredText(), nullptr) << c.op;
    EXPECT_EQ(*table.MatchingStoredText(), start.text) << c.op;
    c.access();
    // Even plain reads such as Get end the match, since a copy shares the list and can change it
    // unseen.
    EXPECT_EQ(table.MatchingStoredText(), nullptr) << c.op;
    EXPECT_EQ(table.CurrentText(), table.ToJsonText()) << c.op;
    ASSERT_NE(table.storedText(), nullptr) << c.op;
    EXPECT_EQ(*table.storedText(), start.text) << c.op << ": the entry's text is still known";
  }
}

// The text of the same rows written by a table that has never been saved.
std::string WrittenAfresh(const ServerTable& table) {
  // Has no stored text to copy from, so every row is written out anew. That makes it the yardstick
  // for a table that reuses saved text. It takes the rows in the other table's order, so the two
  // texts can be compared directly.
  ServerTable fresh("TestRows");
  TypedTable<TestRow> view(fresh);
  for (const auto& [key, row] : table.rows()) fresh.Put(key, row);
  return fresh.ToJsonText();
}

// After a save the table copies the texts of the rows nobody accessed since
// from the stored text and writes the others again: its text is always that
// of its rows as they are, however they changed, and after a second save.
TEST_F(ServerTableTest, TextAfterASaveIsThatOfTheRowsAsTheyAre) {
  for (const char* name : {"a", "b", "c"}) rows.Insert(name, Row(7, name, 1));
  const ServerTable::Snapshot start = table.TakeSnapshot();
  Ref<TestRow> held;
  struct Case {
    const char* op;
    // Marks the case where the row is fetched before the save and changed after it.
    bool holdOverSave;
    std::function<void()> change;
  } cases[] = {
      {"Modify", false, [&] { rows.Modify("b", [](TestRow& r) { r.Num = 20; }); }},
      {"GetStored, changed in place", false, [&] { rows.GetStored("b")->Name = std::string("bb"); }},
      {"a copy's shared part", false, [&] { rows.Get("a")->Shared->push_back(5); }},
      {"every row", false,
       [&] { rows.ForEachStored([](const std::string&, const Ref<TestRow>& r) { r->Num += 1; }); }},
      {"Insert", false, [&] { rows.Insert("d", Row(7, "d", 4)); }},
      {"Remove", false, [&] { rows.Remove("b"); }},
      {"Remove, then Modify the next", false, [&] {
         rows.Remove("a");
         rows.Modify("b", [](TestRow& r) { r.Num = 3; });
       }},
      {"Put", false, [&] { rows.Put("a", Row(7, "new", 9)); }},
      {"Remove, then Insert the key again", false, [&] {
         rows.Remove("a");
         rows.Insert("a", Row(7, "again", 2));
       }},
      {"a stored row held over the save", true, [&] { held->Num = 77; }},
  };
  for (const auto& c : cases) {
    table.Restore(start);
    // Fetched before MarkStored, so no table call after the save announces the change to 77. The
    // text must show it all the same.
    held = c.holdOverSave ? rows.GetStored("b") : nullptr;
    table.MarkStored(table.ToJsonText());
    c.change();
    EXPECT_EQ(table.ToJsonText(), WrittenAfresh(table)) << c.op;
    // Lets go of the row so that the second round runs without an outside holder.
    held = nullptr;
    table.MarkStored(table.ToJsonText());
    // Touches "c" alone. The rows changed in the first round must now appear in their new form,
    // taken from the second save and not from the first.
    rows.Modify("c", [](TestRow& r) { r.Num = 30; });
    EXPECT_EQ(table.ToJsonText(), WrittenAfresh(table)) << c.op << ", after a second save";
  }
}

TEST_F(ServerTableTest, StoredFormIsOneObjectOfRowsByKey) {
  auto r = Row(3, "axe", 2);
  r->ID = std::string("id1");
  rows.Insert("id1", r);
  rows.Insert("id0", Row(4, "bow", 0));
  // Rows are written in insertion order, not sorted: "id1" precedes "id0". The key is independent
  // of the ID field, which is null in the second row.
  EXPECT_EQ(table.ToJsonText(),
            R"({"id1":{"ID":"id1","GID":3,"Name":"axe","Num":2,"Shared":[1]},)"
            R"("id0":{"ID":null,"GID":4,"Name":"bow","Num":0,"Shared":[1]}})");
  ServerTable again("TestRows");
  TypedTable<TestRow> view(again);
  again.ReadJsonText(table.ToJsonText());
  EXPECT_EQ(again.ToJsonText(), table.ToJsonText());
}

TEST_F(ServerTableTest, UnreadableTextIsRefusedAndLeavesTheTableAsItWas) {
  rows.Insert("keep", Row(1, "kept", 1));
  const std::string before = table.ToJsonText();
  // The Num value 4294967296 is 2^32, one more than 32 bits can hold; it must be refused, not
  // wrapped to 0. The others fail on syntax, on a list in place of the table, or on a value of the
  // wrong type.
  const char* bad[] = {
      "not json", "[1,2]", R"({"a":5})", R"({"a":{"GID":"five"}})", R"({"a":{"Num":4294967296}})", "",
  };
  for (const char* text : bad) {
    EXPECT_THROW(table.ReadJsonText(text), engine::JsonError) << text;
    EXPECT_EQ(table.ToJsonText(), before) << text;
  }
  // Null members hold no row.
  table.ReadJsonText(R"({"a":null,"b":{"Num":2}})");
  // A successful read replaces the contents: "keep" is gone, "a" is null and makes no row, so "b"
  // alone is left.
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(rows.GetStored("b")->Num, 2);
}

TEST(ServerTableBindingTest, UnboundTablesKeepTheirTextAndBindOnFirstUse) {
  ServerTable t("Later");
  // "Extra" is no field of the row type. It survives while the table is unbound and does not stop
  // the row from being read at binding.
  const std::string text = R"({"k":{"Num":3,"Extra":[1,{"deep":true}]}})";
  t.ReadJsonText(text);
  EXPECT_FALSE(t.bound());
  EXPECT_EQ(t.ToJsonText(), text) << "passed through as it is";
  // Without a row type there are no parsed rows to hand out, so this is an error and not an empty
  // answer.
  EXPECT_THROW(t.Find("k"), TableTypeError);

  TypedTable<TestRow> view(t);
  EXPECT_TRUE(t.bound());
  EXPECT_EQ(view.GetStored("k")->Num, 3);
  EXPECT_THROW(TypedTable<OtherRow>{t}, TableTypeError);
}

TEST(ServerTableBindingTest, RowsUnreadableAtBindingGoToTheHandlerAndAreSetAside) {
  ServerTable t("Later");
  const std::string text = R"({"k":{"Num":"many"},"r":{"Num":2}})";
  t.ReadJsonText(text);
  std::string seenText, seenError;
  // Set before the view is made, because binding is what parses the text. The handler gets the
  // whole text and an error that names the failing field.
  t.SetUnreadableHandler([&](ServerTable& table, std::string_view s, std::string_view e) {
    EXPECT_EQ(&table, &t);
    seenText = s;
    seenError = e;
  });
  TypedTable<TestRow> view(t);
  EXPECT_EQ(seenText, text);
  EXPECT_NE(seenError.find("Num"), std::string::npos) << seenError;
  EXPECT_TRUE(t.bound());
  EXPECT_EQ(t.size(), 1u) << "the readable row stays";
  EXPECT_EQ(view.GetStored("r")->Num, 2);
  EXPECT_TRUE(t.IsSetAside("k"));
  EXPECT_EQ(view.GetStored("k"), nullptr);
  // The key stays reserved: a read finds nothing, but a write is refused, as it would otherwise
  // take the place of the kept text.
  EXPECT_THROW(view.Put("k", New<TestRow>()), SetAsideRowError);
  // "r" was parsed, so it is written with all its fields, while "k" is repeated word for word and
  // moves behind it.
  EXPECT_EQ(t.ToJsonText(), R"({"r":{"ID":null,"GID":0,"Name":null,"Num":2,"Shared":null},"k":{"Num":"many"}})")
      << "written back as it was, after the readable rows";
}

TEST(ServerTableBindingTest, ReadingSettingAsideKeepsTheReadableRowsAndReportsTheOthers) {
  ServerTable t("T");
  TypedTable<TestRow> view(t);
  const ServerTable::SetAsideReport report =
      t.ReadJsonTextSettingAside(R"({"a":{"Num":"x"},"b":{"Num":1},"c":7,"d":null})");
  // "a" has a wrong value and "c" is no object, so both are reported, in text order. "d" is null,
  // which is neither a row nor an error, and "b" stays.
  EXPECT_EQ(report.keys, (std::vector<std::string>{"a", "c"}));
  EXPECT_NE(report.error.find("Num"), std::string::npos) << report.error;
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(t.setAsideRows().size(), 2u);
  EXPECT_THROW(t.ReadJsonTextSettingAside("[]"), engine::JsonError) << "not a table at all";
  // Clear drops the rows set aside as well as the readable ones.
  t.Clear();
  EXPECT_TRUE(t.setAsideRows().empty());
}

TEST(ServerTableSnapshotTest, RestorePutsBackRowsBindingAndDropsTheIndex) {
  ServerTable t("T");
  t.ReadJsonText(R"({"r1":{"ID":"r1","GID":1,"Name":"a","Num":1}})");
  const ServerTable::Snapshot unbound = t.TakeSnapshot();
  {
    // Lives in this block alone, so that no view is left when the restore below unbinds the table.
    TypedTable<TestRow> view(t);
    view.List(1);
    view.GetStored("r1")->Num = 50;          // changed in place
    view.GetStored("r1")->Shared = NewList<int32_t>({9});
    view.InsertRow(1, Row(0, "b", 2));
  }
  const ServerTable::Snapshot bound = t.TakeSnapshot();
  t.Restore(unbound);
  EXPECT_FALSE(t.bound());
  EXPECT_EQ(t.ToJsonText(), unbound.text);
  // The index built above also lists the row "b", which the restored table lacks, so it has to go
  // and be built again by a listing.
  EXPECT_EQ(t.IndexOf(1), nullptr);

  t.Restore(bound);
  EXPECT_TRUE(t.bound());
  TypedTable<TestRow> view(t);
  EXPECT_EQ(Names(view.List(1)), (std::vector<std::string>{"a", "b"}));
  // The snapshot taken while bound includes changes made in place, so Num is 50, not the 1 from
  // the text.
  EXPECT_EQ(view.GetStored("r1")->Num, 50);
}

}  // namespace
