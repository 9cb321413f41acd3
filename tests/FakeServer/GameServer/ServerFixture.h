#pragma once
// The local server as the handler tests use it: a runtime, a private
// in-memory preference store (current while the fixture lives), the loaded
// database on it, the shipped configuration from data/ (English), a frozen
// clock, seeded random sources and a FakeGameServer component.
//
//   class MyHandlersTest : public ServerFixture {};
//   TEST_F(MyHandlersTest, ...) {
//     const ServerSession player = Login("device-1");       // a fresh account
//     std::string answer = SendAs(player, "RequestXoaThanDen");
//     auto response = Parse<UserInfoResponse>(answer);
//     clock.Advance(engine::TimeSpan::FromHours(1));        // time moves only when told
//   }
//
// Send runs the request the way the client does (SendRequest, then one
// frame) and answers the text that reached the response callback; the empty
// text when the error callback was called instead. Nothing is written to the
// store unless a test asks the database for it (RequestSave / SaveTables).
//
// ServerHarness(path) works on a store file instead (crash tests).
//
// ServerHarness holds it all for tests that need another base class
// (parameterised tests: `class T : public ServerHarness, public
// ::testing::TestWithParam<P> {}`).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/Json.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/TimeUtils.h"

class FakeGameServer;
class FakeServerDataBase;

// A logged-in player: what the login answered.
struct ServerSession {
  int64_t gid = 0;
  std::string token;
};

class ServerHarness {
 public:
  // The instant the clock stands at when the fixture starts.
  static engine::DateTime StartTime() { return engine::DateTime(2024, 3, 15, 10, 0, 0); }
  static constexpr uint64_t kRandomSeed = 20240315;

  // On a private in-memory store.
  ServerHarness();
  // On the store file at storePath (created when missing).
  explicit ServerHarness(const std::string& storePath);
  virtual ~ServerHarness();
  ServerHarness(const ServerHarness&) = delete;
  ServerHarness& operator=(const ServerHarness&) = delete;

  // One frame of 1/60 s.
  void Frame();
  // Destroys the database (its disable notice writes every table) and makes
  // a new one, which loads from the store: what a restart of the game sees.
  // whileStopped runs in between (a test changes the store there).
  void RestartDatabase(const std::function<void()>& whileStopped = {});

  // Sends the request through FakeGameServer::SendRequest and steps one
  // frame; answers the response text, or "" when the error callback came.
  std::string Send(std::string_view command, std::string_view json);
  // Send with the session's GID and token (and the language "English")
  // written into the request object (json must be an object; its own keys
  // of the same names are replaced).
  std::string SendAs(const ServerSession& session, std::string_view command, std::string_view json = "{}");
  // RequestLogin of the device (with the wanted name when given); fails the
  // test (and answers a session with GID 0) unless the answer is OK.
  ServerSession Login(std::string_view deviceId, std::optional<std::string_view> name = std::nullopt);

  // The answer's result code (-1 for text that is not a response).
  static int ErrorCode(std::string_view answer);
  // Every table's stored text, in load order: the same before and after a
  // request that changed nothing.
  static std::vector<std::string> AllTableTexts();
  template <class Response>
  static Response Parse(std::string_view answer) {
    return engine::FromJson<Response>(answer);
  }

  FakeServerDataBase* database() const { return database_; }
  FakeGameServer* server() const { return server_; }

 protected:
  std::shared_ptr<engine::PreferenceStore> store;

 private:
  engine::PreferenceStore::ScopedCurrent currentStore_{store};
  std::string savedSystemLanguage_;
  ConfigManager::ScopedState configState_;

 public:
  TimeUtils::FrozenClock clock{StartTime()};
  engine::Runtime runtime;

 private:
  FakeServerDataBase* database_ = nullptr;
  FakeGameServer* server_ = nullptr;
};

class ServerFixture : public ServerHarness, public ::testing::Test {};
