/*
 * Counts the writes a process makes and kills it at a chosen one. Both levels lead to the same
 * Point(): the store level through two hooks on the preference store, the file level through a
 * SQLite file system whose Write, Truncate and Sync call it before they forward to the real one.
 * Point() does nothing until Arm is called, so installing a level and opening the store pass no
 * points. The state is a set of plain globals, which gives one count for each process.
 */
#include "FakeServer/CrashSafety/WritePoints.h"

#include <sqlite3.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

#include "Engine/PreferenceStore.h"

namespace WritePoints {
namespace {

bool armed = false;
int64_t passed = 0;
int64_t killAt = -1;

// Tests before it counts, so points are numbered from 0: after Arm(2) the points 0 and 1 go by and
// the third call kills. A run passing n points uses the numbers 0 to n - 1, so k = n, like a
// negative k, matches none.
void Point() {
  if (!armed) return;
  if (passed == killAt) std::raise(SIGKILL);
  ++passed;
}

// ---- the counting file system ---------------------------------------------
//
// Each file of the shim is its own header followed by the real file system's
// file object; every method forwards to the real one.

sqlite3_vfs* realVfs = nullptr;
// Static because SQLite keeps the pointer it is given at registration and makes no copy.
sqlite3_vfs shimVfs;

// base has to be the first member: SQLite knows the file as a sqlite3_file*, and the methods cast
// that pointer back to ShimFile.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};
// The real file object follows the header, aligned as malloc aligns.
static_assert(sizeof(ShimFile) % alignof(std::max_align_t) == 0);

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }
const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return RealMethods(f).xRead(Real(f), buffer, amount, offset);
}
// Counted before the real call: a kill here leaves this write undone and all earlier ones handed
// to the system.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  Point();
  return RealMethods(f).xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Point();
  return RealMethods(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  Point();
  return RealMethods(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f).xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(Real(f)); }
// Changes to the mapped WAL index are plain memory writes that pass through no method here, so
// they are not points.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return RealMethods(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealMethods(f).xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f).xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealMethods(f).xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return RealMethods(f).xUnfetch(Real(f), offset, page); }

// The real unix files are of version 3 (shared memory and memory mapping).
const sqlite3_io_methods shimMethods = {
    3,           Close,      Read,                  Write,  Truncate, Sync,       FileSize,
    Lock,        Unlock,     CheckReservedLock,     FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,      ShmLock,    ShmBarrier,            ShmUnmap, Fetch,  Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // Stays null unless the real open sets its methods, so SQLite does not call Close on a file that
  // has nothing to close.
  shim->base.pMethods = nullptr;
  const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
  // SQLite closes a file whose methods are set, even after a failed open.
  if (shim->real->pMethods) {
    // shimMethods declares version 3, so SQLite may call the shared memory and mapping methods; a
    // lower version has no such entries to forward to. The real file is closed here because the
    // shim's null methods keep SQLite from doing it.
    if (shim->real->pMethods->iVersion < 3) {
      shim->real->pMethods->xClose(shim->real);
      return SQLITE_CANTOPEN;
    }
    shim->base.pMethods = &shimMethods;
  }
  return rc;
}

}  // namespace

const char* Name(Level level) { return level == Level::Store ? "store level" : "file level"; }

void InstallFileLevel() {
  if (realVfs) return;
  sqlite3_vfs* real = sqlite3_vfs_find("unix");
  if (!real) throw std::runtime_error("SQLite has no unix file system");
  realVfs = real;
  shimVfs = *real;  // every other method is the real one's
  shimVfs.zName = "crash-points";
  // SQLite allocates this many bytes for each file, so it must hold the header and the real object
  // behind it.
  shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
  shimVfs.xOpen = Open;
  shimVfs.pNext = nullptr;
  if (sqlite3_vfs_register(&shimVfs, 1) != SQLITE_OK) throw std::runtime_error("the crash-point file system was refused");
}

void InstallStoreLevel(engine::PreferenceStore& store) {
  // False lets the entry write go ahead. The commit hook runs before and after a commit, so a
  // batch of three entries passes 3 + 2 = 5 points.
  store.SetWriteFault([](std::string_view) {
    Point();
    return false;
  });
  store.SetCommitHook([](bool) { Point(); });
}

void Arm(int64_t k) {
  passed = 0;
  killAt = k;
  armed = true;
}

int64_t Passed() { return passed; }

}  // namespace WritePoints
