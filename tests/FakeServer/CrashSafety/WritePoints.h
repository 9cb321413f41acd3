#pragma once
// Write points of a process that saves through the preference store, at two
// levels, for crash tests: the process counts the points it passes and kills
// itself with SIGKILL (raise, no clean-up of any kind) at a chosen one.
//
//   Store level  every entry write of the preference store (before it runs,
//                through the store's write fault hook), and every batch
//                commit, just before it and just after it (its commit hook).
//   File level   every xWrite, xSync and xTruncate that SQLite makes on any
//                of its files (database, WAL, journal), through a small file
//                system shim registered as SQLite's default one: it forwards
//                every call to the real "unix" file system and counts these
//                three before they run.
//
// One counter for the process: Arm(k) starts counting from 0 and kills the
// process as it reaches point k (never when k < 0); Passed() answers the
// points passed so far. Points before Arm are not counted.
//
//   WritePoints::InstallFileLevel();               // before the store opens
//   auto store = engine::PreferenceStore::Open(path);
//   WritePoints::Arm(k);
//   ... the action ...
//
// Meant for a forked child: the shim stays installed for the rest of the
// process, and the store hooks for the store's lifetime.

#include <cstdint>

namespace engine {
class PreferenceStore;
}

namespace WritePoints {

enum class Level { Store, File };
const char* Name(Level level);

// Makes the counting shim SQLite's default file system (once per process).
void InstallFileLevel();
// Installs the store level's hooks on the store.
void InstallStoreLevel(engine::PreferenceStore& store);

void Arm(int64_t killAt);
int64_t Passed();

}  // namespace WritePoints
