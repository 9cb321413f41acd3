#pragma once
// Test support for the local server database: a private in-memory store that
// is the current store while the fixture lives, a way to make the database
// component on it, and a recorder of the store's entry writes (which can
// also fail the k-th write).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/ServerTables.h"

// Records every entry write the store is asked for (its key), in order;
// fails write number failAt (counting from 1) and, with failRest, every
// later one too.
class StoreRecorder {
 public:
  explicit StoreRecorder(engine::PreferenceStore& store) : store_(store) {
    store_.SetWriteFault([this](std::string_view key) {
      keys.emplace_back(key);
      const int n = static_cast<int>(keys.size());
      return failAt > 0 && (n == failAt || (failRest && n > failAt));
    });
  }
  ~StoreRecorder() { store_.SetWriteFault({}); }
  StoreRecorder(const StoreRecorder&) = delete;
  StoreRecorder& operator=(const StoreRecorder&) = delete;

  // The keys written, as table entry keys (entries of other names as they are).
  std::vector<std::string> TableKeys() const {
    const std::string prefix = ServerTables::EntryName(std::string_view());
    std::vector<std::string> out;
    for (const auto& k : keys) out.push_back(k.rfind(prefix, 0) == 0 ? k.substr(prefix.size()) : k);
    return out;
  }
  void Reset() {
    keys.clear();
    failAt = 0;
    failRest = false;
  }

  std::vector<std::string> keys;
  int failAt = 0;
  bool failRest = false;

 private:
  engine::PreferenceStore& store_;
};

class DatabaseTest : public ::testing::Test {
 protected:
  // The database component, made on a new scene object; it loads at once.
  FakeServerDataBase* MakeDatabase(const char* name = "FakeServerDataBase") {
    return engine::GameObject::Create(name)->AddComponent<FakeServerDataBase>();
  }
  // Destroys the database's object (disable notice, full save) at once.
  void DestroyDatabase(FakeServerDataBase* db) {
    engine::GameObject::Destroy(&db->gameObject());
    runtime.Step(1.0 / 60);
  }
  void Frame() { runtime.Step(1.0 / 60); }

  std::string Entry(TableId id) const { return store->GetString(ServerTables::EntryName(id)); }
  void SetEntry(TableId id, std::string_view text) { ASSERT_TRUE(store->SetString(ServerTables::EntryName(id), text)); }

  std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(":memory:");
  engine::PreferenceStore::ScopedCurrent current{store};
  engine::Runtime runtime;
};
