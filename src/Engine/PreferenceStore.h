#pragma once
// The device's key-value preference store: named texts, 32-bit ints and floats
// kept in one SQLite database file.
//
//   auto store = engine::PreferenceStore::Open(path);      // null on failure
//   engine::PreferenceStore::SetCurrent(store);            // for game code
//   engine::PreferenceStore::Current()->SetInt("JoystickMode", 1);
//
// Values
//   Each key holds one value of one kind. Setting a key replaces its value and
//   its kind. A getter answers its default when the key is missing or holds
//   another kind (GetInt on a text answers the default, as a phone's
//   preferences do). Texts are kept byte for byte: embedded NULs, any UTF-8,
//   invalid UTF-8 and multi-megabyte texts come back exactly as given. Floats
//   come back bit for bit, except that every NaN reads back as the quiet NaN.
//   Keys are compared byte for byte; the empty key is a key like any other.
//
// Writes and durability
//   Every Set/Delete/DeleteAll on the store is its own SQLite transaction and
//   is on disk when the call returns (WAL journal, synchronous=FULL).
//   BeginBatch() opens one transaction for several writes:
//
//     auto batch = store->BeginBatch();
//     batch.SetString("UserTable", json);
//     batch.SetInt("UserTableVersion", 3);
//     batch.Delete("OldTable");
//     if (!batch.Commit()) { ... nothing of the batch was written ... }
//
//   A batch is all or nothing: when one of its writes fails, the whole batch
//   is rolled back at once, its later writes are refused and Commit() answers
//   false. A batch destroyed without Commit() is rolled back. A process that
//   dies in the middle of a batch leaves the file as it was before the batch.
//   Only one batch is open at a time; while it is open, writes made directly
//   on the store are refused (they would otherwise silently join the batch
//   and lose their own durability), and reads on the store see the batch's
//   uncommitted writes, because both go through the store's one connection.
//   A batch keeps its store alive.
//
// Errors
//   Nothing fails silently. Every SQLite error is logged with engine::Log::Error
//   (SQLite's message and the key concerned) and reported to the caller:
//   Open() answers null (and the message through its optional out parameter),
//   writes and Commit() answer false, getters answer their default. LastError()
//   holds the message of the most recent call's failure and is empty after a
//   call that succeeded, so a caller can tell "missing" from "could not read".
//
// Threads
//   Calls are serialised by an internal mutex, so the store may be shared
//   between threads. The open batch, LastError() and the write fault are
//   per store, not per thread.
//
// The file
//   A store file is private to the user: Open creates it with mode 0600
//   before SQLite opens it (its -wal and -shm files take the same mode), and
//   takes away the group's and others' access from an existing one.
//   Each process keeps its data in memory and writes it whole, so two
//   processes on one file would lose each other's writes: with
//   Options::lock, Open takes an exclusive OS lock (flock) on the lock file
//   beside the store (LockPath) and holds it while the store lives. A
//   second open of a locked store (another process, or another store object
//   in this process) is refused at once with an error that says so. The
//   lock goes with the process, so a crash leaves nothing stale; reading the
//   file over another SQLite connection (tests) is not hindered.
//
// Test facility
//   SetWriteFault() installs a hook consulted before every entry write (each
//   Set/Delete, in a batch or not, with that key; DeleteAll with an empty key).
//   When it answers true that write fails exactly as if SQLite had failed it:
//   logged, reported, and the open batch rolled back. It lets higher layers
//   test "the store fails on its k-th write". It is called with the store's
//   lock held and may read the store, but must not write to it.
//   SetCommitHook() installs a hook called around every batch commit: with
//   false just before the commit runs, with true once it has succeeded. It
//   changes nothing; crash tests use it to stop the process at those two
//   points. Same lock rules as the write fault.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class PreferenceKind : int { String = 1, Int = 2, Float = 3 };

class PreferenceStore : public std::enable_shared_from_this<PreferenceStore> {
 public:
  struct Options {
    // How long a write waits for another connection's lock on the same file
    // before it fails with "database is locked".
    int busyTimeoutMs = 5000;
    // Hold the lock file beside the store (see the header comment); for a
    // file only (":memory:" takes no lock).
    bool lock = false;
  };

  // What the store's connection is really set to (PRAGMA answers).
  struct Settings {
    std::string journalMode;  // "wal" for a file, "memory" for ":memory:"
    int synchronous = -1;     // 2 = FULL
    int busyTimeoutMs = -1;
  };

  using WriteFault = std::function<bool(std::string_view key)>;
  using CommitHook = std::function<void(bool committed)>;

  class Batch;
  class ScopedCurrent;

  // Opens (or creates) the database file at `path`; ":memory:" gives a
  // private in-memory store. Answers null when the file cannot be opened,
  // is not a database, or cannot be switched to WAL; the reason is logged
  // and, when `error` is given, stored there.
  static std::shared_ptr<PreferenceStore> Open(const std::string& path,
                                               std::string* error = nullptr);
  static std::shared_ptr<PreferenceStore> Open(const std::string& path, const Options& options,
                                               std::string* error = nullptr);

  // The process-wide store game code reaches statically. Null until set.
  static std::shared_ptr<PreferenceStore> Current();
  // Replaces the current store (null clears it); answers the previous one.
  static std::shared_ptr<PreferenceStore> SetCurrent(std::shared_ptr<PreferenceStore> store);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  // Deleting a missing key succeeds.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  bool HasKey(std::string_view key) const;

  // Opens a batch. When it cannot (another batch is open, the file is
  // locked, ...) the failure is logged and the answered batch is not open:
  // its writes and Commit() answer false.
  Batch BeginBatch();

  // The message of the most recent call's failure; empty if it succeeded.
  std::string LastError() const;
  // A number that changes whenever the key's value may have changed through
  // this store (a write of the key, in a batch or not, failed or not; every
  // DeleteAll and rollback), and that no other store of this process ever
  // has: a value read under the same version is still the stored one,
  // unless another connection wrote the file.
  uint64_t Version(std::string_view key) const;

  const std::string& path() const { return path_; }
  // The lock file of the store at path: path + ".lock".
  static std::string LockPath(const std::string& path);
  Settings QuerySettings() const;

  // Test facility; see the header comment. An empty function removes it.
  void SetWriteFault(WriteFault fault);
  void SetCommitHook(CommitHook hook);

 private:
  struct Impl;
  PreferenceStore(std::string path, std::unique_ptr<Impl> impl);

  std::string path_;
  std::unique_ptr<Impl> impl_;
};

// A group of writes committed in one transaction; see the header comment.
class PreferenceStore::Batch {
 public:
  Batch(Batch&& other) noexcept;
  Batch& operator=(Batch&& other) noexcept;
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  // Rolls back (with a warning in the log) if neither committed nor rolled back.
  ~Batch();

  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool Delete(std::string_view key);
  bool DeleteAll();

  // Makes every write of the batch durable at once. Answers false, with
  // nothing of the batch written, if the batch is not open (an earlier write
  // failed, it never began, or it already ended) or the commit itself fails.
  bool Commit();
  // Drops every write of the batch. Safe to call on a batch that is not open.
  void Rollback();
  // True while the batch can still take writes and be committed.
  bool IsOpen() const;

 private:
  friend class PreferenceStore;
  Batch(std::shared_ptr<PreferenceStore> store, uint64_t id);

  std::shared_ptr<PreferenceStore> store_;
  uint64_t id_ = 0;  // 0: not open
};

// Makes `store` the current store for its lifetime, then restores the one
// that was current before (tests and start-up code).
class PreferenceStore::ScopedCurrent {
 public:
  explicit ScopedCurrent(std::shared_ptr<PreferenceStore> store);
  ~ScopedCurrent();
  ScopedCurrent(const ScopedCurrent&) = delete;
  ScopedCurrent& operator=(const ScopedCurrent&) = delete;

 private:
  std::shared_ptr<PreferenceStore> previous_;
};

}  // namespace engine
