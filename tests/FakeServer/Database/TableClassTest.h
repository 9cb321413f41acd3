#pragma once
// Test support for the table classes: a loaded database on a private
// in-memory store, a frozen clock, the configuration restored after each
// test, a restart of the database (everything saved, then loaded again from
// the store) and direct access to the stored rows of a table.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FakeServer/Database/TableBase.h"
#include "FakeServer/Database/TestDatabase.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/TimeUtils.h"

class TableClassTest : public DatabaseTest {
 protected:
  static engine::DateTime Start() { return engine::DateTime(2030, 6, 15, 10, 30, 0); }

  TableClassTest() { db = MakeDatabase(); }

  // Saves every table (the disable notice) and loads them again in a new
  // database component, as a restart of the game does.
  void Restart() {
    DestroyDatabase(db);
    db = MakeDatabase();
    ASSERT_TRUE(db->IsLoaded());
  }

  // The table's own rows, read behind the table classes' backs.
  template <class T>
  TypedTable<T> Rows(TableId id) {
    return TypedTable<T>((*FakeServerDataBase::CurrentTables())[id]);
  }
  std::size_t RowCount(TableId id) { return (*FakeServerDataBase::CurrentTables())[id].size(); }

  TimeUtils::FrozenClock clock{Start()};
  ConfigManager::ScopedState config;
  FakeServerDataBase* db = nullptr;
};

// The IDs of a list of rows, in order.
template <class List>
std::vector<std::string> IdsOf(const List& rows) {
  std::vector<std::string> ids;
  if (rows)
    for (const auto& r : *rows) ids.push_back(r->ID.value_or("<null>"));
  return ids;
}
