/*
 * Lists a player's heroes as copies or read-only views, and levels up or inserts a hero by name in
 * one find-then-insert method.
 */
#include "FakeServer/Database/HeroUI.h"

#include <string>
#include <utility>

#include "FakeServer/Database/TableBase.h"

namespace {
using Table = TableBase<HeroData, TableId::HeroData>;
}

RowCopies<HeroData> HeroUI::GetAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

RowViews<HeroData> HeroUI::ViewAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->ListViews(gid);
}

Ref<HeroData> HeroUI::AddHero(int64_t gid, std::string_view heroName) {
  auto table = Table::Open();
  if (!table) return nullptr;
  Ref<HeroData> owned =
      table->FindStored(gid, [&](const HeroData& h) { return table_rows::NameEquals(h.Name, heroName); });
  // The answer differs by branch: an owned hero at Level 3 becomes 4 and is answered as a copy,
  // while a new hero's answer is the table's own object, so writing to it changes the table.
  if (owned) {
    owned->Level = table_rows::Inc(owned->Level);
    return TypedTable<HeroData>::Copy(owned);
  }
  auto fresh = New<HeroData>();
  fresh->Name = std::string(heroName);
  fresh->Level = 1;
  return table->InsertRow(gid, std::move(fresh));
}
