#pragma once
// Crash safety of the local server: an action is killed at each of its write
// points in turn, and the store file it leaves must hold the state before it
// or the state after it, never a mix, and must serve the player again.
//
//   CrashCase c;
//   c.device = "device-1";
//   ServerSession player;
//   c.prepare = [&](ServerHarness& world) { player = world.Login(c.device); };
//   c.act = [&](ServerHarness& world) {
//     return SucceedsWithClientSaves(world, player, "RequestX", json);
//   };
//   RunCrashCase(c);
//
// RunCrashCase, in a fresh temporary directory:
//   1. runs prepare on a server on a new store file, which is then saved in
//      full and closed: the file "before" (without prepare there is no file
//      before: the device's first start, and the making of the file counts
//      with the action);
//   2. for each level of write points (WritePoints.h): a child process runs
//      beforeAct and act on a server on a copy of "before", then quits (the
//      database's closing full save, the store's closing checkpoint), with
//      no kill: the file it leaves is the state "after", and the number of
//      write points n it passed from the start of act is counted;
//   3. for each k from 0 to n: a child does the same on a fresh copy and is
//      killed with SIGKILL at write point k (k = n: it is not killed and
//      finishes). The test then reads every entry of the file and expects
//      it to be wholly "before" or wholly "after" (access tokens masked: they
//      are random per login; a table's entry without rows counts as no
//      entry, both being an empty table), and a fresh server on a copy of
//      the file as the crash left it to log the device in (to the account
//      the state holds for it, if any, whose gamer row must be there) and
//      to answer RequestGetUserInfo of UserInfo::ALL_PROPS with OK.
// Every server runs in a child process, so that each starts from the same
// process state (ids and random draws repeat) and the state "after" can be
// compared as it is. A child reports through its exit status; a gtest
// failure inside it is printed by the child and fails the test.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "FakeServer/GameServer/ServerFixture.h"

struct CrashCase {
  // The device whose login is checked on every file left.
  std::string device;
  // In the test process, on the server of the "before" file (may be empty:
  // no file before).
  std::function<void(ServerHarness&)> prepare;
  // In the child, before write points are counted: what the running server
  // has done in memory only, such as changes not saved yet or the clock
  // moved on (may be empty).
  std::function<void(ServerHarness&)> beforeAct;
  // In the child, counted: the action. False when something it asked for
  // was refused.
  std::function<bool(ServerHarness&)> act;
};

void RunCrashCase(const CrashCase& crashCase);

// Sends the command as the player, and on an OK answer makes the saves the
// client makes after it (every save list of the command), running frames
// until they are written. True when the answer was OK.
bool SucceedsWithClientSaves(ServerHarness& world, const ServerSession& player, std::string_view command,
                             std::string_view json = "{}");
// RequestLogin of the device, then the client's full save.
bool LogsInWithClientSaves(ServerHarness& world, std::string_view device, ServerSession* session = nullptr);
