#include "Engine/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "Engine/Log.h"

namespace engine {
namespace {

// One row per key. `kind` is a PreferenceKind; `value` has no declared type
// so SQLite keeps what is bound: a BLOB for texts (no text conversions ever
// touch it), an INTEGER for ints, a REAL for floats (NULL for a NaN, which
// SQLite cannot store as a REAL).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences("
    " key TEXT NOT NULL PRIMARY KEY,"
    " kind INTEGER NOT NULL,"
    " value)";

constexpr const char* kGetSql = "SELECT kind, value FROM preferences WHERE key = ?1";
constexpr const char* kHasSql = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM preferences";
constexpr const char* kBeginSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";
constexpr const char* kRollbackSql = "ROLLBACK";

// SQLite binds a null pointer as SQL NULL, even with a zero length; an empty
// key or text must stay an empty value.
const char* NonNull(std::string_view s) { return s.data() ? s.data() : ""; }

// Concatenates message fragments (g++ 12 warns falsely about some chains of
// std::string operator+).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

std::string Quoted(std::string_view key) {
  std::string out;
  out.reserve(key.size() + 2);
  out += '\'';
  out += key;
  out += '\'';
  return out;
}

// Resets a cached statement and drops its bindings (which may point into the
// caller's buffers) when a call is done with it.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

// Versions of every store of the process, so that two stores never share one.
uint64_t NextVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

std::mutex& CurrentMutex() {
  static std::mutex m;
  return m;
}

// A text column, empty when it is null.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::shared_ptr<PreferenceStore>& CurrentStore() {
  static std::shared_ptr<PreferenceStore> store;
  return store;
}

// SQLite copies the write-ahead log back into the database file (a
// checkpoint) once the log holds 1,000 pages after a commit. A store whose
// one batch writes more than that (a large account's full save) would copy
// every page it wrote at every commit, each time paying for the pages of the
// whole save again. The log may instead grow to a few times the database
// file before it is copied back, so that a checkpoint copies each page once
// for several commits and its cost stays in proportion to what is written.
// Every commit is on disk in the log either way (synchronous=FULL).
constexpr int kCheckpointFrames = 1000;
constexpr sqlite3_int64 kLogPerDatabase = 4;

int CheckpointWhenLogOutgrowsDatabase(void* pageSize, sqlite3* db, const char* schema, int frames) {
  if (frames < kCheckpointFrames) return SQLITE_OK;
  // The database file's size; when it cannot be learnt, the log is copied
  // back as SQLite itself would.
  sqlite3_int64 databaseBytes = 0;
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods || file->pMethods->xFileSize(file, &databaseBytes) != SQLITE_OK)
    databaseBytes = 0;
  const sqlite3_int64 logBytes = static_cast<sqlite3_int64>(frames) * *static_cast<const int*>(pageSize);
  if (logBytes >= kLogPerDatabase * databaseBytes)
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

enum class WriteOp { Set, Delete, DeleteAll };

struct WriteRequest {
  WriteOp op = WriteOp::Set;
  std::string_view key;
  PreferenceKind kind = PreferenceKind::String;
  std::string_view text;
  int32_t integer = 0;
  float real = 0.0f;
};

const char* OpName(WriteOp op) {
  switch (op) {
    case WriteOp::Set: return "write of";
    case WriteOp::Delete: return "delete of";
    case WriteOp::DeleteAll: return "delete of all keys";
  }
  return "write of";
}

}  // namespace

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  int lockFd = -1;  // the held lock file, -1 when none
  int pageSize = 4096;  // the database's, for the log's checkpoints
  mutable std::recursive_mutex mutex;
  WriteFault writeFault;
  CommitHook commitHook;
  uint64_t openBatch = 0;  // id of the open batch, 0 when none
  uint64_t nextBatch = 1;
  // Versions of the keys asked about (Version), and of the last change of
  // possibly every key (DeleteAll, rollback).
  std::unordered_map<std::string, uint64_t> keyVersions;
  uint64_t everyKeyVersion = NextVersion();
  std::string lastError;

  ~Impl() {
    for (sqlite3_stmt* s : {get, has, set, del, delAll, begin, commit, rollback})
      sqlite3_finalize(s);
    if (db && sqlite3_close(db) != SQLITE_OK)
      Log::Error(std::string("preference store: closing the database failed: ") +
                 sqlite3_errmsg(db));
    if (lockFd >= 0) close(lockFd);  // releases the lock
  }

  // Records and logs a failure of the current call.
  void Fail(std::string message) {
    lastError = "preference store: " + std::move(message);
    Log::Error(lastError);
  }

  std::string SqliteMessage(int rc) const {
    std::string m = sqlite3_errmsg(db);
    const char* generic = sqlite3_errstr(rc);
    if (generic && m != generic) {
      m += " (";
      m += generic;
      m += ')';
    }
    return m;
  }

  bool Prepare(const char* sql, sqlite3_stmt** out, std::string* error) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc != SQLITE_OK) {
      *error = SqliteMessage(rc);
      return false;
    }
    return true;
  }

  // Runs a statement that answers one row and hands it to take; false with
  // the reason when it cannot be prepared or answers no row.
  template <class Take>
  bool ReadOneRow(const char* sql, Take&& take, std::string* error) {
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare(sql, &stmt, error)) return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
      take(stmt);
    else
      *error = SqliteMessage(rc);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW;
  }

  // Runs a statement that answers no rows (or whose rows are ignored).
  int StepToDone(sqlite3_stmt* stmt) {
    StatementUse use(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    return rc;
  }

  bool InTransaction() const { return sqlite3_get_autocommit(db) == 0; }

  void RollbackOpenTransaction(std::string_view why) {
    everyKeyVersion = NextVersion();
    if (!InTransaction()) return;  // SQLite already rolled it back itself
    int rc = StepToDone(rollback);
    if (rc != SQLITE_DONE)
      Log::Error("preference store: rolling back " + std::string(why) +
                 " failed: " + SqliteMessage(rc));
  }

  void AbortBatch() {
    RollbackOpenTransaction("a failed batch");
    openBatch = 0;
  }

  int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text64(stmt, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  // One entry write. `batch` is 0 for a write made directly on the store.
  bool Write(const WriteRequest& w, uint64_t batch) {
    if (w.op == WriteOp::DeleteAll) {
      everyKeyVersion = NextVersion();
    } else if (!keyVersions.empty()) {
      if (auto it = keyVersions.find(std::string(w.key)); it != keyVersions.end()) it->second = NextVersion();
    }
    std::string what = OpName(w.op);
    if (w.op != WriteOp::DeleteAll) what += " " + Quoted(w.key);

    if (batch == 0 && openBatch != 0) {
      Fail(what + " refused: a batch is open on this store");
      return false;
    }
    if (batch != 0 && openBatch != batch) {
      lastError = "preference store: " + what + " refused: the batch is not open";
      Log::Warning(lastError);
      return false;
    }

    bool ok = false;
    if (writeFault && writeFault(w.key)) {
      Fail(what + " failed: injected write fault");
    } else {
      ok = Execute(w, what);
    }
    if (!ok && batch != 0) AbortBatch();
    return ok;
  }

  bool Execute(const WriteRequest& w, const std::string& what) {
    sqlite3_stmt* stmt = w.op == WriteOp::Set      ? set
                         : w.op == WriteOp::Delete ? del
                                                   : delAll;
    StatementUse use(stmt);
    int rc = SQLITE_OK;
    if (w.op != WriteOp::DeleteAll) rc = BindKey(stmt, w.key);
    if (rc == SQLITE_OK && w.op == WriteOp::Set) {
      rc = sqlite3_bind_int(stmt, 2, static_cast<int>(w.kind));
      if (rc == SQLITE_OK) {
        switch (w.kind) {
          case PreferenceKind::String:
            rc = sqlite3_bind_blob64(stmt, 3, NonNull(w.text), w.text.size(), SQLITE_STATIC);
            break;
          case PreferenceKind::Int:
            rc = sqlite3_bind_int(stmt, 3, w.integer);
            break;
          case PreferenceKind::Float:
            rc = std::isnan(w.real) ? sqlite3_bind_null(stmt, 3)
                                    : sqlite3_bind_double(stmt, 3, w.real);
            break;
        }
      }
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) return true;
    }
    Fail(what + " failed: " + SqliteMessage(rc));
    return false;
  }

  // Looks `key` up and hands the row's value column to `read` when its kind
  // is `wanted`. Answers whether `read` was called.
  template <typename ReadValue>
  bool Read(std::string_view key, PreferenceKind wanted, ReadValue&& read) {
    lastError.clear();
    StatementUse use(get);
    int rc = BindKey(get, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
      Fail("read of " + Quoted(key) + " failed: " + SqliteMessage(rc));
      return false;
    }
    if (sqlite3_column_int(get, 0) != static_cast<int>(wanted)) return false;
    if (!read(get)) {
      Fail("read of " + Quoted(key) + " failed: the stored value does not match its kind");
      return false;
    }
    return true;
  }
};

PreferenceStore::PreferenceStore(std::string path, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

PreferenceStore::~PreferenceStore() = default;

std::shared_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path,
                                                       std::string* error) {
  return Open(path, Options{}, error);
}

std::shared_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path,
                                                       const Options& options,
                                                       std::string* error) {
  auto impl = std::make_unique<Impl>();
  std::string reason;
  auto fail = [&](std::string why) -> std::shared_ptr<PreferenceStore> {
    std::string message = "preference store: cannot open " + Quoted(path) + ": " + why;
    Log::Error(message);
    if (error) *error = std::move(message);
    return nullptr;  // `impl` closes whatever was opened
  };

  const bool inMemoryPath = path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0;
  if (!inMemoryPath) {
    if (options.lock) {
      const std::string lockPath = LockPath(path);
      impl->lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (impl->lockFd < 0) return fail("cannot open its lock file " + Quoted(lockPath) + ": " + std::strerror(errno));
      if (flock(impl->lockFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
          return fail("it is in use by another program (the lock file " + Quoted(lockPath) +
                      " is held); close the other game or tool first");
        return fail("cannot lock " + Quoted(lockPath) + ": " + std::strerror(errno));
      }
    }
    // Created private before SQLite opens it; an existing file loses the
    // group's and others' access.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
      struct stat info {};
      if (fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) fchmod(fd, info.st_mode & 0700);
      close(fd);
    }
  }

  int rc = sqlite3_open_v2(path.c_str(), &impl->db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    if (!impl->db) return fail(sqlite3_errstr(rc));
    return fail(impl->SqliteMessage(rc));
  }
  sqlite3_extended_result_codes(impl->db, 1);
  rc = sqlite3_busy_timeout(impl->db, options.busyTimeoutMs);
  if (rc != SQLITE_OK) return fail(impl->SqliteMessage(rc));

  // journal_mode answers the mode really in force; a file that cannot do WAL
  // (or is not a database at all) is refused here.
  {
    std::string mode;
    if (!impl->ReadOneRow(
            "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* stmt) { mode = ColumnText(stmt, 0); }, &reason))
      return fail(reason);
    const char* file = sqlite3_db_filename(impl->db, "main");
    bool inMemory = !file || !*file;
    if (mode != "wal" && !inMemory) return fail("journal mode is '" + mode + "', not 'wal'");
  }

  // Room in SQLite's page cache for a large player's tables (its default of
  // 2 MB reads overwritten pages back from the file on every save); pages are
  // taken only as they are used. Deleted content is zeroed where that costs
  // no extra writes (SQLite as built here would also zero, and so write
  // again, every page a replaced long text leaves: twice the log for every
  // changed table).
  for (const char* sql :
       {"PRAGMA synchronous=FULL", "PRAGMA cache_size=-65536", "PRAGMA secure_delete=FAST", kSchema}) {
    sqlite3_stmt* stmt = nullptr;
    if (!impl->Prepare(sql, &stmt, &reason)) return fail(reason);
    rc = impl->StepToDone(stmt);
    if (rc != SQLITE_DONE) reason = impl->SqliteMessage(rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(reason);
  }

  if (!impl->ReadOneRow(
          "PRAGMA page_size",
          [&](sqlite3_stmt* stmt) {
            if (const int size = sqlite3_column_int(stmt, 0); size > 0) impl->pageSize = size;
          },
          &reason))
    return fail(reason);
  sqlite3_wal_hook(impl->db, CheckpointWhenLogOutgrowsDatabase, &impl->pageSize);

  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {kGetSql, &impl->get},       {kHasSql, &impl->has},       {kSetSql, &impl->set},
      {kDeleteSql, &impl->del},    {kDeleteAllSql, &impl->delAll}, {kBeginSql, &impl->begin},
      {kCommitSql, &impl->commit}, {kRollbackSql, &impl->rollback},
  };
  for (const auto& [sql, out] : statements)
    if (!impl->Prepare(sql, out, &reason)) return fail(reason);

  if (error) error->clear();
  return std::shared_ptr<PreferenceStore>(new PreferenceStore(path, std::move(impl)));
}

std::string PreferenceStore::LockPath(const std::string& path) { return path + ".lock"; }

std::shared_ptr<PreferenceStore> PreferenceStore::Current() {
  std::lock_guard lock(CurrentMutex());
  return CurrentStore();
}

std::shared_ptr<PreferenceStore> PreferenceStore::SetCurrent(
    std::shared_ptr<PreferenceStore> store) {
  std::lock_guard lock(CurrentMutex());
  return std::exchange(CurrentStore(), std::move(store));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  impl_->lastError.clear();
  WriteRequest w;
  w.key = key;
  w.kind = PreferenceKind::String;
  w.text = value;
  return impl_->Write(w, 0);
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
  std::lock_guard lock(impl_->mutex);
  impl_->lastError.clear();
  WriteRequest w;
  w.key = key;
  w.kind = PreferenceKind::Int;
  w.integer = value;
  return impl_->Write(w, 0);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(impl_->mutex);
  impl_->lastError.clear();
  WriteRequest w;
  w.key = key;
  w.kind = PreferenceKind::Float;
  w.real = value;
  return impl_->Write(w, 0);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  impl_->lastError.clear();
  WriteRequest w;
  w.op = WriteOp::Delete;
  w.key = key;
  return impl_->Write(w, 0);
}

bool PreferenceStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  impl_->lastError.clear();
  WriteRequest w;
  w.op = WriteOp::DeleteAll;
  return impl_->Write(w, 0);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  std::string out;
  bool found = impl_->Read(key, PreferenceKind::String, [&](sqlite3_stmt* stmt) {
    int type = sqlite3_column_type(stmt, 1);
    if (type != SQLITE_BLOB && type != SQLITE_TEXT) return false;
    const void* data = sqlite3_column_blob(stmt, 1);
    int size = sqlite3_column_bytes(stmt, 1);
    if (data && size > 0) out.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return true;
  });
  return found ? out : std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  int32_t out = defaultValue;
  impl_->Read(key, PreferenceKind::Int, [&](sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return false;
    sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return false;
    out = static_cast<int32_t>(v);
    return true;
  });
  return out;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  float out = defaultValue;
  impl_->Read(key, PreferenceKind::Float, [&](sqlite3_stmt* stmt) {
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_NULL:
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
      case SQLITE_FLOAT:
      case SQLITE_INTEGER:
        out = static_cast<float>(sqlite3_column_double(stmt, 1));
        return true;
      default:
        return false;
    }
  });
  return out;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  impl_->lastError.clear();
  StatementUse use(impl_->has);
  int rc = impl_->BindKey(impl_->has, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(impl_->has);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    impl_->Fail("lookup of " + Quoted(key) + " failed: " + impl_->SqliteMessage(rc));
  return false;
}

PreferenceStore::Batch PreferenceStore::BeginBatch() {
  std::lock_guard lock(impl_->mutex);
  impl_->lastError.clear();
  if (impl_->openBatch != 0) {
    impl_->Fail("cannot begin a batch: another batch is open on this store");
    return Batch(shared_from_this(), 0);
  }
  int rc = impl_->StepToDone(impl_->begin);
  if (rc != SQLITE_DONE) {
    impl_->Fail("cannot begin a batch: " + impl_->SqliteMessage(rc));
    impl_->RollbackOpenTransaction("a batch that did not begin");
    return Batch(shared_from_this(), 0);
  }
  impl_->openBatch = impl_->nextBatch++;
  return Batch(shared_from_this(), impl_->openBatch);
}

std::string PreferenceStore::LastError() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->lastError;
}

uint64_t PreferenceStore::Version(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  auto [it, added] = impl_->keyVersions.try_emplace(std::string(key), 0);
  if (added) it->second = NextVersion();
  return std::max(it->second, impl_->everyKeyVersion);
}

PreferenceStore::Settings PreferenceStore::QuerySettings() const {
  std::lock_guard lock(impl_->mutex);
  Settings settings;
  auto query = [&](const char* sql, auto&& take) {
    std::string reason;
    if (!impl_->ReadOneRow(sql, take, &reason)) impl_->Fail(Join({sql, " failed: ", reason}));
  };
  query("PRAGMA journal_mode", [&](sqlite3_stmt* s) { settings.journalMode = ColumnText(s, 0); });
  query("PRAGMA synchronous",
        [&](sqlite3_stmt* s) { settings.synchronous = sqlite3_column_int(s, 0); });
  query("PRAGMA busy_timeout",
        [&](sqlite3_stmt* s) { settings.busyTimeoutMs = sqlite3_column_int(s, 0); });
  return settings;
}

void PreferenceStore::SetWriteFault(WriteFault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->writeFault = std::move(fault);
}

void PreferenceStore::SetCommitHook(CommitHook hook) {
  std::lock_guard lock(impl_->mutex);
  impl_->commitHook = std::move(hook);
}

// --- Batch -----------------------------------------------------------------

PreferenceStore::Batch::Batch(std::shared_ptr<PreferenceStore> store, uint64_t id)
    : store_(std::move(store)), id_(id) {}

PreferenceStore::Batch::Batch(Batch&& other) noexcept
    : store_(std::move(other.store_)), id_(std::exchange(other.id_, 0)) {}

PreferenceStore::Batch& PreferenceStore::Batch::operator=(Batch&& other) noexcept {
  if (this != &other) {
    Rollback();
    store_ = std::move(other.store_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

PreferenceStore::Batch::~Batch() {
  if (!IsOpen()) return;
  Log::Warning("preference store: a batch was abandoned without commit; rolled back");
  Rollback();
}

bool PreferenceStore::Batch::SetString(std::string_view key, std::string_view value) {
  if (!store_) return false;
  std::lock_guard lock(store_->impl_->mutex);
  store_->impl_->lastError.clear();
  WriteRequest w;
  w.key = key;
  w.kind = PreferenceKind::String;
  w.text = value;
  return store_->impl_->Write(w, id_);
}

bool PreferenceStore::Batch::SetInt(std::string_view key, int32_t value) {
  if (!store_) return false;
  std::lock_guard lock(store_->impl_->mutex);
  store_->impl_->lastError.clear();
  WriteRequest w;
  w.key = key;
  w.kind = PreferenceKind::Int;
  w.integer = value;
  return store_->impl_->Write(w, id_);
}

bool PreferenceStore::Batch::SetFloat(std::string_view key, float value) {
  if (!store_) return false;
  std::lock_guard lock(store_->impl_->mutex);
  store_->impl_->lastError.clear();
  WriteRequest w;
  w.key = key;
  w.kind = PreferenceKind::Float;
  w.real = value;
  return store_->impl_->Write(w, id_);
}

bool PreferenceStore::Batch::Delete(std::string_view key) {
  if (!store_) return false;
  std::lock_guard lock(store_->impl_->mutex);
  store_->impl_->lastError.clear();
  WriteRequest w;
  w.op = WriteOp::Delete;
  w.key = key;
  return store_->impl_->Write(w, id_);
}

bool PreferenceStore::Batch::DeleteAll() {
  if (!store_) return false;
  std::lock_guard lock(store_->impl_->mutex);
  store_->impl_->lastError.clear();
  WriteRequest w;
  w.op = WriteOp::DeleteAll;
  return store_->impl_->Write(w, id_);
}

bool PreferenceStore::Batch::Commit() {
  if (!store_) {
    Log::Error("preference store: commit of a batch that has no store");
    return false;
  }
  Impl& impl = *store_->impl_;
  std::lock_guard lock(impl.mutex);
  impl.lastError.clear();
  if (id_ == 0 || impl.openBatch != id_) {
    id_ = 0;
    impl.Fail("commit refused: the batch is not open (it never began, already ended, or an "
              "earlier write failed and rolled it back)");
    return false;
  }
  id_ = 0;
  if (impl.commitHook) impl.commitHook(false);
  int rc = impl.StepToDone(impl.commit);
  if (rc != SQLITE_DONE) {
    impl.Fail("commit of a batch failed: " + impl.SqliteMessage(rc));
    impl.AbortBatch();
    return false;
  }
  impl.openBatch = 0;
  if (impl.commitHook) impl.commitHook(true);
  return true;
}

void PreferenceStore::Batch::Rollback() {
  if (!store_ || id_ == 0) return;
  Impl& impl = *store_->impl_;
  std::lock_guard lock(impl.mutex);
  if (impl.openBatch == id_) {
    impl.RollbackOpenTransaction("a batch");
    impl.openBatch = 0;
  }
  id_ = 0;
}

bool PreferenceStore::Batch::IsOpen() const {
  if (!store_ || id_ == 0) return false;
  std::lock_guard lock(store_->impl_->mutex);
  return store_->impl_->openBatch == id_;
}

// --- ScopedCurrent ---------------------------------------------------------

PreferenceStore::ScopedCurrent::ScopedCurrent(std::shared_ptr<PreferenceStore> store)
    : previous_(PreferenceStore::SetCurrent(std::move(store))) {}

PreferenceStore::ScopedCurrent::~ScopedCurrent() {
  PreferenceStore::SetCurrent(std::move(previous_));
}

}  // namespace engine
