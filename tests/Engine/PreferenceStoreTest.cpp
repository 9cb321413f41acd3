/*
 * Tests a store of typed preferences in a SQLite file, from single values to the sudden death of
 * the process. Shared helpers put a key to all the getters, so a value that changed its kind is
 * noticed. Batches are ended by commit, rollback, destruction, an injected failure or the exit of
 * a forked child, and the entries are then compared with the full state before or after, so a
 * half-applied batch fails. Most file tests close the store and open it again to prove that the
 * data reached the disk. The rest covers locking, file modes, log growth and connection settings.
 */
#include "Engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceKind;
using engine::PreferenceStore;
using engine::ScopedLogCapture;
using namespace std::string_literals;

// No test stores one of these three defaults, so a getter that returns one has found no value of
// its kind.
constexpr const char* kDefaultText = "<default>";
constexpr int32_t kDefaultInt = -777;
constexpr float kDefaultFloat = 9.25f;

// The same seed gives the same bytes on each run. Zero bytes and invalid UTF-8 can occur, which
// suits a store that must keep texts unchanged.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(rng() & 0xff);
  return out;
}

// One value of one kind, and what each getter must answer for it.
struct Value {
  // Decides which of the three fields counts; the other two keep their defaults. The factory
  // functions below set both together.
  PreferenceKind kind;
  std::string text;
  int32_t integer = 0;
  float real = 0;

  static Value Text(std::string s) { return {PreferenceKind::String, std::move(s)}; }
  static Value Int(int32_t v) { return {PreferenceKind::Int, {}, v}; }
  static Value Float(float v) { return {PreferenceKind::Float, {}, 0, v}; }

  bool WriteTo(PreferenceStore& store, const std::string& key) const {
    switch (kind) {
      case PreferenceKind::String: return store.SetString(key, text);
      case PreferenceKind::Int: return store.SetInt(key, integer);
      case PreferenceKind::Float: return store.SetFloat(key, real);
    }
    return false;
  }
  // Mirrors the overload above for writes inside a batch. A new kind has to be added to both, or
  // its write falls through to false.
  bool WriteTo(PreferenceStore::Batch& batch, const std::string& key) const {
    switch (kind) {
      case PreferenceKind::String: return batch.SetString(key, text);
      case PreferenceKind::Int: return batch.SetInt(key, integer);
      case PreferenceKind::Float: return batch.SetFloat(key, real);
    }
    return false;
  }
};

// Compares bits, because == would call 0.0f and -0.0f equal although the sign must survive. NaN is
// handled first: two NaNs count as the same whatever their bits.
bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Checks every getter against `value`: its own kind's getter answers the
// value, the others their defaults.
void ExpectHolds(const PreferenceStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key '" + key + "'");
  EXPECT_TRUE(store.HasKey(key));
  std::string text = store.GetString(key, kDefaultText);
  if (value.kind == PreferenceKind::String) {
    EXPECT_EQ(text.size(), value.text.size());
    // EXPECT_TRUE keeps a failure message short; EXPECT_EQ would print both texts, and one of them
    // is 5 MB long.
    EXPECT_TRUE(text == value.text) << "text differs";
  } else {
    EXPECT_EQ(text, kDefaultText);
  }
  EXPECT_EQ(store.GetInt(key, kDefaultInt),
            value.kind == PreferenceKind::Int ? value.integer : kDefaultInt);
  float real = store.GetFloat(key, kDefaultFloat);
  EXPECT_TRUE(SameFloat(real, value.kind == PreferenceKind::Float ? value.real : kDefaultFloat))
      << "float read back as " << real;
  // Asking for the wrong kind is not an error. A read that succeeds also clears the error of an
  // earlier failed write, so a test that wants to see LastError must do so before calling this
  // helper.
  EXPECT_EQ(store.LastError(), "");
}

// A missing key looks the same to each getter as a value of another kind; HasKey is what tells the
// two apart. It is not an error either.
void ExpectMissing(const PreferenceStore& store, const std::string& key) {
  SCOPED_TRACE("key '" + key + "'");
  EXPECT_FALSE(store.HasKey(key));
  EXPECT_EQ(store.GetString(key, kDefaultText), kDefaultText);
  EXPECT_EQ(store.GetInt(key, kDefaultInt), kDefaultInt);
  EXPECT_TRUE(SameFloat(store.GetFloat(key, kDefaultFloat), kDefaultFloat));
  EXPECT_EQ(store.LastError(), "");
}

// A store on a file in a fresh temp directory, reopened at will.
class PreferenceStoreFileTest : public testing::Test {
 protected:
  // Reports a failure without stopping the test, so callers still have to assert the pointer
  // before they use it.
  std::shared_ptr<PreferenceStore> Open(PreferenceStore::Options options = {}) {
    std::string error;
    auto store = PreferenceStore::Open(path_, options, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  // Closes the store (it must be the only owner) and opens the file again.
  void Reopen(std::shared_ptr<PreferenceStore>& store) {
    // Another owner would keep the old connection open past the reset, and the file would not
    // really have been closed before it is read again.
    ASSERT_EQ(store.use_count(), 1);
    store.reset();
    store = Open();
    ASSERT_TRUE(store);
  }

  // Must stay above path_, which is built from it: members are initialised in the order of their
  // declaration.
  TempDir dir_{"prefstore"};
  std::string path_ = (dir_.path() / "prefs.db").string();
};

// --- values ------------------------------------------------------------------

const std::vector<std::pair<std::string, Value>>& KindCases() {
  // The names double as keys. Several values could easily lose their kind on the way: "42" must
  // not turn into a number, 3.0f must not turn into an int, and -0.0f must keep its sign.
  static const std::vector<std::pair<std::string, Value>> cases = {
      {"text", Value::Text("hello")},
      {"empty text", Value::Text("")},
      {"numeric text", Value::Text("42")},
      {"int zero", Value::Int(0)},
      {"int max", Value::Int(std::numeric_limits<int32_t>::max())},
      {"int min", Value::Int(std::numeric_limits<int32_t>::min())},
      {"float fraction", Value::Float(0.1f)},
      {"float integral", Value::Float(3.0f)},
      {"float negative zero", Value::Float(-0.0f)},
      {"float smallest denormal", Value::Float(std::numeric_limits<float>::denorm_min())},
      {"float max", Value::Float(std::numeric_limits<float>::max())},
      {"float infinity", Value::Float(-std::numeric_limits<float>::infinity())},
      {"float nan", Value::Float(std::numeric_limits<float>::quiet_NaN())},
  };
  return cases;
}

TEST_F(PreferenceStoreFileTest, EachValueKeepsItsKindAndOtherGettersAnswerTheirDefault) {
  auto store = Open();
  ASSERT_TRUE(store);
  for (const auto& [key, value] : KindCases()) {
    ASSERT_TRUE(value.WriteTo(*store, key)) << key;
    ExpectHolds(*store, key, value);
  }
  ExpectMissing(*store, "never set");

  // The first round read through the connection that wrote; after this the same checks have just
  // the file to go by.
  Reopen(store);
  for (const auto& [key, value] : KindCases()) ExpectHolds(*store, key, value);
  ExpectMissing(*store, "never set");
}

TEST(PreferenceStoreTest, SettingAKeyReplacesItsValueAndKind) {
  auto store = PreferenceStore::Open(":memory:");
  ASSERT_TRUE(store);
  // Every case written over the previous one under the same key.
  for (const auto& [name, value] : KindCases()) {
    SCOPED_TRACE(name);
    // Successive cases also switch kind under the one key, for instance from "42" to the int 0,
    // after which GetString must fall back to its default.
    ASSERT_TRUE(value.WriteTo(*store, "shared"));
    ExpectHolds(*store, "shared", value);
  }
}

TEST_F(PreferenceStoreFileTest, TextsAndKeysAreKeptByteForByte) {
  std::string allBytes;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  // The s suffix keeps the text beyond a zero byte: "before\0after"s has 12 bytes, while the plain
  // literal read as a C string would end after 6.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"empty", ""},
      {"embedded nul", "before\0after"s},
      {"only nuls", "\0\0\0"s},
      {"trailing nul", "end\0"s},
      {"every byte", allBytes},
      {"utf-8", "Mèo đánh thây ma — 猫 🐱"},
      {"invalid utf-8", "\xff\xfe\xc3\x28\xa0"},
      {"json", R"({"1":{"Id":1,"Name":"Cat \"Pelko\""}})"},
      {"5 MB", RandomBytes(5 * 1024 * 1024, 7)},
  };
  auto store = Open();
  ASSERT_TRUE(store);
  for (const auto& [name, text] : texts) {
    ASSERT_TRUE(store->SetString(name, text)) << name;
    ExpectHolds(*store, name, Value::Text(text));
  }

  // A default-constructed view (null data) is the empty text and the empty key.
  ASSERT_TRUE(store->SetString("null view", std::string_view{}));
  ExpectHolds(*store, "null view", Value::Text(""));
  // The empty key is a valid key like others. It holds this float until the loop over the keys
  // below replaces it with the int 0.
  ASSERT_TRUE(store->SetFloat(std::string_view{}, 1.5f));
  ExpectHolds(*store, "", Value::Float(1.5f));

  // Keys that differ only past a NUL or in their encoding are distinct.
  const std::vector<std::string> keys = {"", "k", "k\0"s, "k\0x"s, "K", "k\xff", "mèo", "me\xcc\x80o"};
  // Each key gets its own index, so two keys that were wrongly treated as one would show the later
  // number. The last two look the same on screen but spell the accented letter in one or in two
  // code points.
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i)));

  Reopen(store);
  for (const auto& [name, text] : texts) ExpectHolds(*store, name, Value::Text(text));
  for (size_t i = 0; i < keys.size(); ++i)
    ExpectHolds(*store, keys[i], Value::Int(static_cast<int>(i)));
}

TEST_F(PreferenceStoreFileTest, DeleteKeyAndDeleteAll) {
  auto store = Open();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetString("a", "x"));
  ASSERT_TRUE(store->SetInt("b", 2));
  ASSERT_TRUE(store->SetFloat("c", 3.5f));

  EXPECT_TRUE(store->DeleteKey("b"));
  ExpectMissing(*store, "b");
  ExpectHolds(*store, "a", Value::Text("x"));
  EXPECT_TRUE(store->DeleteKey("b")) << "deleting a missing key succeeds";

  // Shows that the deletion itself reached the file and that the neighbouring keys were not taken
  // along.
  Reopen(store);
  ExpectMissing(*store, "b");
  ExpectHolds(*store, "c", Value::Float(3.5f));

  EXPECT_TRUE(store->DeleteAll());
  for (const char* key : {"a", "b", "c"}) ExpectMissing(*store, key);
  ASSERT_TRUE(store->SetInt("a", 1)) << "the store stays usable after DeleteAll";
  Reopen(store);
  ExpectHolds(*store, "a", Value::Int(1));
  ExpectMissing(*store, "c");
}

// --- batches -----------------------------------------------------------------

// Entries of a batch fixture: what is on file before, and what the batch
// writes (nullopt: the batch deletes the key).
struct BatchEntry {
  std::string key;
  std::optional<Value> before;
  std::optional<Value> after;
};

const std::vector<BatchEntry>& BatchEntries() {
  // Between them the entries replace a value, change a kind, delete a key and create one. The two
  // texts of 300 KB are far larger than a database page, so the batch is spread over many pages.
  static const std::vector<BatchEntry> entries = {
      {"UserTable", Value::Text(R"({"1":{"Gold":10}})"), Value::Text(R"({"1":{"Gold":25}})")},
      {"HeroTable", Value::Text(RandomBytes(300 * 1024, 1)), Value::Text(RandomBytes(300 * 1024, 2))},
      {"Version", Value::Int(3), Value::Int(4)},
      {"Volume", Value::Float(0.5f), Value::Float(0.75f)},
      {"KindChange", Value::Int(1), Value::Text("one")},
      {"Obsolete", Value::Text("gone soon"), std::nullopt},
      {"Fresh", std::nullopt, Value::Int(99)},
  };
  return entries;
}

class PreferenceBatchTest : public PreferenceStoreFileTest {
 protected:
  // Keys without an earlier value are deleted, not skipped. The state is therefore right even if a
  // previous round on the same file left the batch's values behind.
  void WriteBefore(PreferenceStore& store) {
    for (const auto& e : BatchEntries()) {
      if (e.before)
        ASSERT_TRUE(e.before->WriteTo(store, e.key));
      else
        ASSERT_TRUE(store.DeleteKey(e.key));
    }
  }
  // Writes entry `i`'s new state into the batch.
  static bool WriteAfter(PreferenceStore::Batch& batch, size_t i) {
    const auto& e = BatchEntries()[i];
    return e.after ? e.after->WriteTo(batch, e.key) : batch.Delete(e.key);
  }
  // Checks the complete table for one of two states, so a batch that was applied in part fails
  // whichever state is expected.
  static void ExpectState(const PreferenceStore& store, bool after) {
    SCOPED_TRACE(after ? "expecting the batch's values" : "expecting the values before");
    for (const auto& e : BatchEntries()) {
      const auto& value = after ? e.after : e.before;
      if (value)
        ExpectHolds(store, e.key, *value);
      else
        ExpectMissing(store, e.key);
    }
  }
};

TEST_F(PreferenceBatchTest, CommittedBatchIsVisibleAfterReopen) {
  auto store = Open();
  ASSERT_TRUE(store);
  WriteBefore(*store);
  {
    auto batch = store->BeginBatch();
    ASSERT_TRUE(batch.IsOpen());
    for (size_t i = 0; i < BatchEntries().size(); ++i) ASSERT_TRUE(WriteAfter(batch, i));
    // Reads on the store see the open batch's writes.
    ExpectState(*store, true);
    ASSERT_TRUE(batch.Commit());
    EXPECT_FALSE(batch.IsOpen());
    ScopedLogCapture log;
    // Refused because the first commit closed the batch. The call returns false and logs, and the
    // committed values stay, as the reopened store shows.
    EXPECT_FALSE(batch.Commit()) << "a batch commits once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "commit refused"));
  }
  Reopen(store);
  ExpectState(*store, true);
}

TEST_F(PreferenceBatchTest, InjectedFailureAtAnyWriteLeavesEveryEntryAsBefore) {
  auto store = Open();
  ASSERT_TRUE(store);
  WriteBefore(*store);
  const size_t n = BatchEntries().size();
  // Moves the fault through the batch, one write per round. With k = 2 the first two writes
  // succeed, the third fails and the remaining four are refused.
  for (size_t k = 0; k < n; ++k) {
    SCOPED_TRACE("fault at write " + std::to_string(k));
    size_t calls = 0;
    std::string faultedKey;
    // Returning true makes the write fail. The hook refers to variables of this round of the loop,
    // so it has to be removed before the round ends.
    store->SetWriteFault([&](std::string_view key) {
      if (calls++ != k) return false;
      faultedKey = key;
      return true;
    });
    ScopedLogCapture log;
    auto batch = store->BeginBatch();
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(WriteAfter(batch, i), i < k) << "write " << i;
    // For k = 2 the hook is called 3 times: twice for writes that pass and once for the one that
    // fails.
    EXPECT_EQ(calls, k + 1) << "writes after the failure are refused before the hook";
    EXPECT_EQ(faultedKey, BatchEntries()[k].key);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'" + faultedKey + "'"));
    // The failed write has already ended the batch; no call to Rollback is needed to get the old
    // values back.
    EXPECT_FALSE(batch.IsOpen());
    EXPECT_FALSE(batch.Commit());
    // Has to come before ExpectState, whose successful reads clear the error.
    EXPECT_NE(store->LastError(), "");
    store->SetWriteFault({});
    ExpectState(*store, false);
  }
  // Nothing was left half-open: the store takes writes and batches again.
  EXPECT_TRUE(store->SetInt("after", 1));
  Reopen(store);
  ExpectState(*store, false);
}

// Crash tests stop the process inside the hook: just before the commit
// another connection must not see the batch yet, just after it must.
TEST_F(PreferenceBatchTest, CommitHookRunsJustBeforeAndJustAfterTheCommit) {
  auto store = Open();
  ASSERT_TRUE(store);
  auto reader = Open();
  ASSERT_TRUE(reader);
  std::vector<std::pair<bool, std::string>> seen;  // committed, what the other connection read
  // The reader is a connection of its own and sees committed data, whereas the writing store would
  // already answer "batch" before the commit.
  store->SetCommitHook([&](bool committed) { seen.emplace_back(committed, reader->GetString("k", "none")); });
  ASSERT_TRUE(store->SetString("k", "single"));  // not a batch: no call
  auto batch = store->BeginBatch();
  ASSERT_TRUE(batch.SetString("k", "batch"));
  ASSERT_TRUE(batch.Commit());
  // Exactly two calls are expected, the first with the old value and the second with the new one.
  // A call for the single write would add an entry and fail the comparison.
  EXPECT_EQ(seen, (std::vector<std::pair<bool, std::string>>{{false, "single"}, {true, "batch"}}));
}

TEST_F(PreferenceBatchTest, BatchEndedWithoutCommitLeavesEveryEntryAsBefore) {
  auto store = Open();
  ASSERT_TRUE(store);
  WriteBefore(*store);
  // Each ending receives the open batch after its writes were made and has to leave it closed.
  const std::vector<std::pair<std::string, std::function<void(PreferenceStore::Batch&)>>> endings = {
      {"destroyed", [](PreferenceStore::Batch& b) { auto gone = std::move(b); }},
      {"rolled back", [](PreferenceStore::Batch& b) { b.Rollback(); }},
      // The second BeginBatch is refused (one is open); assigning its batch
      // over the open one rolls that back.
      {"assigned over", [&](PreferenceStore::Batch& b) { b = store->BeginBatch(); }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    ScopedLogCapture log;
    auto batch = store->BeginBatch();
    for (size_t i = 0; i < BatchEntries().size(); ++i) ASSERT_TRUE(WriteAfter(batch, i));
    end(batch);
    // The handle is spent by now, whether it was moved from, rolled back or assigned over. Commit
    // must refuse and must not bring the writes back.
    EXPECT_FALSE(batch.Commit());
    ExpectState(*store, false);
  }
  Reopen(store);
  ExpectState(*store, false);
}

TEST_F(PreferenceBatchTest, WhileABatchIsOpenDirectWritesAndASecondBatchAreRefused) {
  auto store = Open();
  ASSERT_TRUE(store);
  WriteBefore(*store);
  ScopedLogCapture log;
  auto batch = store->BeginBatch();
  ASSERT_TRUE(batch.IsOpen());
  // The store's reads see the open batch, so a direct write let through here would become part of
  // it and vanish if the batch were rolled back. Refusing it tells the caller at once.
  EXPECT_FALSE(store->SetInt("Version", 100));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Version'"));
  EXPECT_FALSE(store->DeleteKey("UserTable"));
  EXPECT_FALSE(store->DeleteAll());
  auto second = store->BeginBatch();
  // The refused call still returns a batch object, but a closed one, whose writes and commit fail
  // as well.
  EXPECT_FALSE(second.IsOpen());
  EXPECT_FALSE(second.SetInt("Version", 101));
  EXPECT_FALSE(second.Commit());

  EXPECT_TRUE(batch.IsOpen()) << "the refused calls leave the open batch alone";
  batch.Rollback();
  // The rolled-back batch wrote nothing itself, so old values here also prove that the refused
  // DeleteKey and DeleteAll had no effect.
  ExpectState(*store, false);
  EXPECT_TRUE(store->SetInt("Version", 5));
}

// The child process begins a batch on its own connection and dies at once
// (no commit, no close, no destructors); the parent reopens the file.
TEST_F(PreferenceBatchTest, ProcessDeathKeepsOnlyCommittedWrites) {
  struct Case {
    const char* name;
    bool batch;
    size_t writes;  // entries written before death
    bool commit;
    bool expectAfter;
  };
  // With 7 entries, n / 2 + 1 makes the first case stop after 4 writes. The last case expects the
  // new values without a commit because a write outside a batch is complete when it returns.
  const size_t n = BatchEntries().size();
  const Case cases[] = {
      {"death in the middle of a batch", true, n / 2 + 1, false, false},
      {"death with every write of the batch done but no commit", true, n, false, false},
      {"death right after commit", true, n, true, true},
      {"death right after single writes", false, n, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The block closes the parent's store before the fork; a SQLite connection must not be
      // carried into a child process.
      auto store = Open();
      ASSERT_TRUE(store);
      WriteBefore(*store);
    }
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      auto store = PreferenceStore::Open(path_);
      // Codes 2 and 3 separate a store that did not open from a write that failed. The parent
      // accepts 0, so a child that never did its writes cannot pass as one that lost them.
      if (!store) _exit(2);
      bool ok = true;
      if (c.batch) {
        auto batch = store->BeginBatch();
        // The write stands before && so that it is carried out even after an earlier one failed.
        for (size_t i = 0; i < c.writes; ++i) ok = WriteAfter(batch, i) && ok;
        if (c.commit) ok = batch.Commit() && ok;
        // Exits while the batch is still in scope. Leaving the scope first would run its
        // destructor, which rolls back in an orderly way instead of simulating a death.
        _exit(ok ? 0 : 3);
      }
      for (size_t i = 0; i < c.writes; ++i) {
        const auto& e = BatchEntries()[i];
        ok = (e.after ? e.after->WriteTo(*store, e.key) : store->DeleteKey(e.key)) && ok;
      }
      _exit(ok ? 0 : 3);
    }
    int status = 0;
    // Waits until the child is gone, so that the store opened below meets the file as the death
    // left it.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child's writes failed";
    auto store = Open();
    ASSERT_TRUE(store);
    ExpectState(*store, c.expectAfter);
  }
}

// Readers keep a value while its key's version holds: a write of the key,
// DeleteAll and a rollback change it; reads and writes of other keys do not;
// no two stores share one.
TEST(PreferenceStoreTest, KeyVersionChangesWithTheWritesThatMayChangeTheKey) {
  // Each ":memory:" store is a separate database, so nothing but the version scheme itself could
  // make the two versions equal.
  auto store = PreferenceStore::Open(":memory:");
  auto other = PreferenceStore::Open(":memory:");
  ASSERT_TRUE(store && other);
  EXPECT_NE(store->Version("k"), other->Version("k"));
  // Wraps one write in a batch of its own and commits it.
  const auto writeK = [&](std::function<void(PreferenceStore::Batch&)> write) {
    auto batch = store->BeginBatch();
    write(batch);
    batch.Commit();
  };
  struct Case {
    const char* op;
    std::function<void()> write;
    bool changes;
  } cases[] = {
      {"SetString", [&] { store->SetString("k", "v"); }, true},
      {"SetInt", [&] { store->SetInt("k", 1); }, true},
      {"SetFloat", [&] { store->SetFloat("k", 1.0f); }, true},
      {"DeleteKey", [&] { store->DeleteKey("k"); }, true},
      {"DeleteAll", [&] { store->DeleteAll(); }, true},
      {"batch write", [&] { writeK([](PreferenceStore::Batch& b) { b.SetInt("k", 2); }); }, true},
      {"batch rolled back", [&] {
         auto batch = store->BeginBatch();
         // The batch touches another key, yet its rollback changes the version of "k" too. A
         // reader may then fetch a value again needlessly, but does not keep one that was undone.
         batch.SetInt("other", 3);
         batch.Rollback();
       }, true},
      {"failed write", [&] {
         // The write fails and the value stays, but the version still changes: it marks writes
         // that may have changed the key, not those that did.
         store->SetWriteFault([](std::string_view) { return true; });
         ScopedLogCapture log;
         store->SetInt("k", 4);
         store->SetWriteFault({});
       }, true},
      {"another key", [&] { store->SetInt("other", 5); }, false},
      {"another key in a batch", [&] { writeK([](PreferenceStore::Batch& b) { b.SetString("other", "x"); }); }, false},
      {"reads", [&] {
         store->GetInt("k");
         store->GetString("k");
         store->HasKey("k");
       }, false},
  };
  for (const auto& c : cases) {
    // Versions are compared for equality alone; nothing here relies on them growing.
    const uint64_t before = store->Version("k");
    c.write();
    EXPECT_EQ(store->Version("k") != before, c.changes) << c.op;
    EXPECT_NE(store->Version("k"), other->Version("k")) << c.op;
  }
}

// --- errors ------------------------------------------------------------------

TEST(PreferenceStoreTest, InjectedFaultFailsSingleWritesAndLeavesTheValue) {
  auto store = PreferenceStore::Open(":memory:");
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetString("k", "old"));
  std::vector<std::string> consulted;
  // Fails each write and notes the key it was asked about.
  store->SetWriteFault([&](std::string_view key) {
    consulted.emplace_back(key);
    return true;
  });
  const std::vector<std::pair<std::string, std::function<bool()>>> writes = {
      {"SetString", [&] { return store->SetString("k", "new"); }},
      {"SetInt", [&] { return store->SetInt("k", 1); }},
      {"SetFloat", [&] { return store->SetFloat("k", 1.0f); }},
      {"DeleteKey", [&] { return store->DeleteKey("k"); }},
      {"DeleteAll", [&] { return store->DeleteAll(); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    ScopedLogCapture log;
    EXPECT_FALSE(write());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "injected write fault"));
    EXPECT_NE(store->LastError().find("injected"), std::string::npos);
    // Read after LastError was checked, since this success clears it. The old text must outlive
    // the failed deletions as well as the failed writes.
    ExpectHolds(*store, "k", Value::Text("old"));
  }
  // One call for each of the five writes. DeleteAll concerns no single key, so the hook receives
  // an empty one.
  EXPECT_EQ(consulted, (std::vector<std::string>{"k", "k", "k", "k", ""}));
  store->SetWriteFault({});
  EXPECT_TRUE(store->SetString("k", "new"));
  EXPECT_EQ(store->GetString("k"), "new");
}

// A real SQLite failure: another connection holds the file's write lock.
TEST_F(PreferenceStoreFileTest, LockedDatabaseIsReportedWithSqliteMessageAndKey) {
  PreferenceStore::Options options;
  // A blocked write waits this long before it gives up, so a short time keeps the test quick.
  options.busyTimeoutMs = 20;
  auto store = Open(options);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("Version", 1));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once, without having to write anything.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    ScopedLogCapture log;
    EXPECT_FALSE(store->SetInt("Version", 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Version'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "database is locked"));
    EXPECT_NE(store->LastError().find("database is locked"), std::string::npos);

    // The lock is already missing when the batch begins, so the batch comes back closed and its
    // later calls fail without touching the file.
    auto batch = store->BeginBatch();
    EXPECT_FALSE(batch.IsOpen());
    EXPECT_FALSE(batch.SetInt("Version", 3));
    EXPECT_FALSE(batch.Commit());
    // In WAL mode a writer does not block readers, and the value is still the one from before the
    // refused writes.
    EXPECT_EQ(store->GetInt("Version"), 1) << "reads still work under another writer";
  }
  // Ends the foreign transaction and frees the lock. The next write proves that the failures left
  // the store usable.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->SetInt("Version", 4));
  EXPECT_EQ(store->GetInt("Version"), 4);
}

TEST(PreferenceStoreTest, UnopenablePathIsReported) {
  TempDir dir("prefstore");
  const fs::path garbage = dir.path() / "garbage.db";
  // Lacks the header of a SQLite database. The temporary stream closes at the end of the
  // statement, so the file is complete before it is opened.
  std::ofstream(garbage) << std::string(8192, 'x');
  const std::vector<std::pair<std::string, fs::path>> paths = {
      {"a directory", dir.path()},
      {"inside a missing directory", dir.path() / "missing" / "prefs.db"},
      {"not a database", garbage},
  };
  for (const auto& [name, path] : paths) {
    SCOPED_TRACE(name);
    ScopedLogCapture log;
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(path.string(), &error), nullptr);
    // The caller's error text and the log must both name the path, so that either is enough to
    // find the file.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
  }
}

// --- the file ----------------------------------------------------------------

// The exit code of a child that opens the locked store: 0 when refused at
// once with the error that says why.
int OpenInChild(const std::string& path) {
  pid_t pid = fork();
  if (pid == 0) {
    // The expected refusal logs an error; this sink drops the messages in the child, and the
    // parent keeps its own.
    engine::Log::SetSink([](LogLevel, std::string_view) {});
    PreferenceStore::Options options;
    options.lock = true;
    std::string error;
    auto store = PreferenceStore::Open(path, options, &error);
    // A refusal for some other reason gives 1, so the caller knows that it was the lock that kept
    // the store closed.
    _exit(!store && error.find("in use by another program") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  // Also covers a child ended by a signal. The value -1 is neither of the child's own codes, so
  // the caller's comparison with 0 fails.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(PreferenceStoreFileTest, ALockedStoreRefusesASecondOpenAtOnceUntilItIsClosed) {
  PreferenceStore::Options locked;
  locked.lock = true;
  auto first = Open(locked);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->SetString("k", "v"));

  EXPECT_EQ(OpenInChild(path_), 0) << "another process is refused";
  {
    ScopedLogCapture log;
    std::string error;
    // A lock that belongs to the process as a whole would let this second open through, so this
    // case is checked apart from the child's.
    EXPECT_EQ(PreferenceStore::Open(path_, locked, &error), nullptr) << "so is a second store in this process";
    // The error names the lock file, which is separate from the database.
    EXPECT_NE(error.find(PreferenceStore::LockPath(path_)), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in use by another program"));
  }
  // Another SQLite connection (a test reading the file) is not hindered.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // Reads a real table, since opening alone would not show whether the connection can get at the
  // data.
  EXPECT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM preferences", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(reader);

  // Closed, the store can be opened again (a restart in this process).
  first.reset();
  auto again = Open(locked);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetString("k"), "v");
  // Must be released before the fork below, or the child that is meant to hold the lock would be
  // refused itself.
  again.reset();

  // A process killed while it holds the lock leaves nothing stale.
  int ready[2];
  // Lets the child report that it holds the lock. Without this the next open could run before the
  // child has taken it and succeed by accident.
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  if (holder == 0) {
    auto store = PreferenceStore::Open(path_, locked);
    const char ok = store ? 1 : 0;
    (void)!write(ready[1], &ok, 1);
    // Keeps the child alive with the store open until the parent kills it.
    pause();
    _exit(0);
  }
  char ok = 0;
  // Blocks until the child has tried to open the store; the byte is 1 if it succeeded.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(OpenInChild(path_), 0) << "held by the child";
  // SIGKILL cannot be caught, so the child gets no chance to clean up. Waiting for it afterwards
  // makes sure that the system has released what it held before the last open.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(Open(locked));
}

TEST_F(PreferenceStoreFileTest, StoreFilesArePrivateToTheUser) {
  // With this mask newly created files would commonly be readable by others, so a mode of 0600 has
  // to come from the store. The mask belongs to the whole process and is put back at the end.
  const mode_t previous = umask(022);
  // Gives the permission bits alone, or -1 for a file that does not exist, which fails the
  // comparison as well.
  auto mode = [](const std::string& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
  };
  {
    auto store = Open();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("token", "secret"));
    EXPECT_EQ(mode(path_), 0600);
    // The two side files are checked while the store is open, because SQLite normally removes them
    // when the last connection closes. They can hold the same values as the database.
    EXPECT_EQ(mode(path_ + "-wal"), 0600);
    EXPECT_EQ(mode(path_ + "-shm"), 0600);
  }
  // A file made by an earlier version, readable by everyone.
  ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
  // Opening is enough to tighten the mode; no write is needed. The returned store is dropped at
  // the end of the statement, which leaves the file free for the locked open below.
  EXPECT_TRUE(Open());
  EXPECT_EQ(mode(path_), 0600);
  PreferenceStore::Options locked;
  locked.lock = true;
  EXPECT_TRUE(Open(locked));
  EXPECT_EQ(mode(PreferenceStore::LockPath(path_)), 0600);
  umask(previous);
}

// The log may grow past SQLite's own 1,000 pages for a large store, but it is
// copied back into the database file as it grows: it does not grow without
// end, and the database file comes to hold the data.
TEST_F(PreferenceStoreFileTest, TheLogIsCopiedBackIntoTheDatabaseAsItGrows) {
  auto store = Open();
  ASSERT_TRUE(store);
  // One MiB, so each round's commit adds at least that much to the log.
  const std::string large = RandomBytes(1 << 20, 11);
  std::string last;
  uintmax_t largestLog = 0;
  for (unsigned round = 0; round < 24; ++round) {
    // A text of another length each time: SQLite rewrites a text of the
    // same length in place, page by changed page.
    last = large + std::string(round, 'x');
    auto batch = store->BeginBatch();
    ASSERT_TRUE(batch.SetString("table", last));
    ASSERT_TRUE(batch.SetInt("round", static_cast<int32_t>(round)));
    ASSERT_TRUE(batch.Commit());
    // Measured right after each commit with the store still open, to catch the log at its largest.
    largestLog = std::max(largestLog, fs::file_size(path_ + "-wal"));

  }
  // 24 MB written; copied back at least once the log held 1,000 pages.
  EXPECT_LT(largestLog, uintmax_t{12} << 20);
  // Checked before Reopen, so it was the running store and not the closing of it that moved the
  // data into the database file.
  EXPECT_GE(fs::file_size(path_), uintmax_t{1} << 20);
  Reopen(store);
  EXPECT_TRUE(store->GetString("table") == last);
  EXPECT_EQ(store->GetInt("round"), 23);
}

// --- settings and the current store -----------------------------------------

TEST_F(PreferenceStoreFileTest, ConnectionRunsInWalModeWithFullSync) {
  PreferenceStore::Options options;
  // An unusual number, so that finding it again shows that the option reached the connection.
  options.busyTimeoutMs = 1234;
  auto store = Open(options);
  ASSERT_TRUE(store);
  auto settings = store->QuerySettings();
  EXPECT_EQ(settings.journalMode, "wal");
  // SQLite reports its synchronous levels as numbers, and 2 stands for FULL.
  EXPECT_EQ(settings.synchronous, 2) << "FULL";
  EXPECT_EQ(settings.busyTimeoutMs, 1234);
  EXPECT_EQ(store->LastError(), "");

  // An in-memory database cannot use WAL, so the sync level alone is compared here.
  auto memory = PreferenceStore::Open(":memory:");
  ASSERT_TRUE(memory);
  EXPECT_EQ(memory->QuerySettings().synchronous, 2);
}

TEST(PreferenceStoreTest, ScopedCurrentReplacesAndRestoresTheCurrentStore) {
  auto outer = PreferenceStore::Open(":memory:");
  auto inner = PreferenceStore::Open(":memory:");
  ASSERT_TRUE(outer && inner);
  // SetCurrent returns the store it replaces. The test gives that one back at the end, because the
  // current store is shared by the whole process.
  auto before = PreferenceStore::SetCurrent(outer);
  {
    PreferenceStore::ScopedCurrent scope(inner);
    EXPECT_EQ(PreferenceStore::Current(), inner);
  }
  // The end of the scope must bring back the store that was current when it began, not leave the
  // place empty.
  EXPECT_EQ(PreferenceStore::Current(), outer);
  PreferenceStore::SetCurrent(before);
}

}  // namespace
