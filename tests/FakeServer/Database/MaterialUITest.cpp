// Materials: one row per name, counts without a floor, held at the 32-bit
// range.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <limits>
#include <string>

#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

constexpr int64_t kGid = 7;
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

using MaterialUITest = TableClassTest;

TEST_F(MaterialUITest, CountsChangeByTheirRules) {
  // Spending has no floor: 3 - 5 gives -2, and a missing row counts as 0, so 0 - 5 gives -5.
  // Adding zero or less changes nothing and makes no row. Sums are held at the range: kMax32 - 1 +
  // 5 answers kMax32. A delta of 2^32 would become 0 if cut to 32 bits before the check, so it
  // must be held while still 64 bits wide.
  struct Case {
    const char* what;
    std::optional<int32_t> held;  // the row before, if any
    std::function<Ref<MaterialData>()> run;
    std::optional<int32_t> want;  // the row after, if any (and the answer's count)
  } cases[] = {
      {"spend 5 of 3", 3, [] { return MaterialUI::SpendMaterial(kGid, "M", 5, "test"); }, -2},
      {"spend 5 of none", std::nullopt, [] { return MaterialUI::SpendMaterial(kGid, "M", 5, "test"); }, -5},
      {"add 0 of none", std::nullopt, [] { return MaterialUI::AddMaterial(kGid, "M", 0); }, std::nullopt},
      {"add -1 of none", std::nullopt, [] { return MaterialUI::AddMaterial(kGid, "M", -1); }, std::nullopt},
      {"add -1 of 4", 4, [] { return MaterialUI::AddMaterial(kGid, "M", -1); }, 4},
      {"spend 0 of 4", 4, [] { return MaterialUI::SpendMaterial(kGid, "M", 0, "test"); }, 4},
      {"add 2 of 4", 4, [] { return MaterialUI::AddMaterial(kGid, "M", 2); }, 6},
      {"change by 0 of none", std::nullopt, [] { return MaterialUI::ChangeCount(kGid, "M", 0); }, std::nullopt},
      {"a sum past the range is held", kMax32 - 1, [] { return MaterialUI::AddMaterial(kGid, "M", 5); }, kMax32},
      {"a delta past the range is held", 0, [] { return MaterialUI::ChangeCount(kGid, "M", int64_t{1} << 32); }, kMax32},
      {"a new row of a huge negative delta", std::nullopt,
       [] { return MaterialUI::ChangeCount(kGid, "M", std::numeric_limits<int64_t>::min()); }, kMin32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto rows = Rows<MaterialData>(TableId::MaterialData);
    // The cases share one player and one database, so each first clears the rows left by the case
    // before it.
    const StoredRows<MaterialData> old = rows.ListStored(kGid);
    for (const auto& m : *old) rows.RemoveRow(*m->ID);
    if (c.held) {
      auto m = New<MaterialData>();
      m->Name = std::string("M");
      m->Num = *c.held;
      // The starting row is inserted through the table itself, so the count held before does not
      // depend on the MaterialUI calls being tested.
      rows.InsertRow(kGid, m);
    }
    Ref<MaterialData> got = c.run();
    Ref<MaterialData> stored = rows.FindStored(kGid, [](const MaterialData& m) { return m.Name == "M"; });
    ASSERT_EQ(got != nullptr, c.want.has_value());
    ASSERT_EQ(stored != nullptr, c.want.has_value());
    // Both pointers are null here, as just asserted, so there is no count to read.
    if (!c.want) continue;
    EXPECT_EQ(got->Num, *c.want);
    EXPECT_EQ(stored->Num, *c.want);
    EXPECT_EQ(rows.ListStored(kGid)->size(), 1u);
  }
}

TEST_F(MaterialUITest, ANewAccountsMaterialsAreAddedInTheirOrder) {
  // The names stand in reverse alphabetical order, so finding M_TicketThanDen first shows that
  // insertion order is kept and nothing is sorted.
  engine::OrderedMap<std::string, int32_t> start;
  start.insert_or_assign("M_TicketThanDen", 5);
  start.insert_or_assign("M_LuotFreeGold", 1);
  start.insert_or_assign("M_HatCaRot", 3);
  MaterialUI::AddMany(kGid, start);
  RowCopies<MaterialData> all = MaterialUI::GetAll(kGid);
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ(all->at(0)->Name, "M_TicketThanDen");
  EXPECT_EQ(all->at(2)->Num, 3);
  EXPECT_EQ(MaterialUI::Get(kGid, "M_LuotFreeGold")->Num, 1);
  EXPECT_EQ(MaterialUI::Get(kGid, "M_Unknown"), nullptr);
}

}  // namespace
