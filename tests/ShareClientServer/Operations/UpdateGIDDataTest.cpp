// How a request takes the player's and the client's identity just before it
// is sent.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "ShareClientServer/ClientContext.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

// Puts a language source in place for the fixture's lifetime.
class ScopedLanguage {
 public:
  // SetLanguageSource hands back the source it replaces, so the swap and the saving of the old one
  // happen in a single step. The lambda holds its own copy of lang, which keeps the value valid
  // after the constructor's argument is gone.
  explicit ScopedLanguage(std::optional<std::string> lang)
      : previous_(GIDRequest::SetLanguageSource([lang] { return lang; })) {}
  // Scopes must end in the reverse order of their creation, since each puts back what it found
  // when it started.
  ~ScopedLanguage() { GIDRequest::SetLanguageSource(std::move(previous_)); }
  // A copy would restore the same previous source a second time, so copying is ruled out.
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  GIDRequest::LanguageSource previous_;
};

// The client's side as a request reads it, installed for its lifetime.
class TestClient : public ClientContext {
 public:
  // Install returns the context that was current before, which the destructor reinstates. With no
  // earlier client that is null, the state the tests without a client rely on.
  TestClient() : previous_(ClientContext::Install(this)) {}
  ~TestClient() override { ClientContext::Install(previous_); }

  int64_t GID() const override { return gid; }
  const std::optional<std::string>& Token() const override { return token; }
  int32_t GameVersion() const override { return 104; }
  const std::optional<std::string>& ConfigVersion() const override { return configVersion; }
  void SetConfigVersion(std::optional<std::string> version) override { configVersion = std::move(version); }
  const std::string& Platform() const override { return platform; }

  // Public and mutable, so a test can change the identity after the context is installed. The
  // value is 2^53 + 1, which would come back as 9007199254740992 if it ever passed through a
  // double.
  int64_t gid = 9007199254740993;
  std::optional<std::string> token = "token-1";
  std::optional<std::string> configVersion = "cfg-7";
  std::string platform = "Android";

 private:
  ClientContext* previous_;
};

class UpdateGIDDataTest : public ::testing::Test {
 protected:
  TestClient client;
  // Time stands still unless a test advances it, so rqTime can be compared exactly. The odd
  // sub-second part would reveal a time rounded to whole seconds or milliseconds.
  TimeUtils::FrozenClock clock{engine::DateTime(2024, 2, 29, 13, 5, 9, 1234567)};
  ScopedLanguage language{"vi"};
};

TEST_F(UpdateGIDDataTest, FillsTheIdentityKeysAndLeavesTheCallersKeys) {
  ASSERT_EQ(ClientContext::Current(), &client);
  StartBattleRequest request;
  request.BattleID = "Chap1_Lv1";
  request.SID = 3;
  request.coGP = true;
  request.arg0 = 11;
  request.arg1 = "one";
  request.arg2 = "two";
  request.instName = "inst";
  request.instMode = "mode";
  request.pkgName = "pkg";
  // Set beforehand to show that the update overwrites lang, unlike the caller's keys above.
  request.lang = "stale";
  request.UpdateGIDData();

  EXPECT_EQ(request.GID, 9007199254740993);
  EXPECT_EQ(request.token, "token-1");
  EXPECT_EQ(request.ver, 104);
  EXPECT_EQ(request.configVer, "cfg-7");
  EXPECT_EQ(request.platform, "Android");
  EXPECT_EQ(request.lang, "vi");
  EXPECT_EQ(request.rqTime, clock.Now().Ticks());

  EXPECT_EQ(request.BattleID, "Chap1_Lv1");
  EXPECT_EQ(request.SID, 3);
  EXPECT_TRUE(request.coGP);
  EXPECT_EQ(request.arg0, 11);
  EXPECT_EQ(request.arg1, "one");
  EXPECT_EQ(request.arg2, "two");
  EXPECT_EQ(request.instName, "inst");
  EXPECT_EQ(request.instMode, "mode");
  EXPECT_EQ(request.pkgName, "pkg");
}

TEST_F(UpdateGIDDataTest, TakesTheIdentityAsItIsWhenTheRequestIsBuilt) {
  GIDRequest first;
  first.UpdateGIDData();
  GIDRequest second;
  second.UpdateGIDData();
  EXPECT_EQ(first.rqTime, second.rqTime) << "two requests in the same tick carry the same time";

  // Nothing is read from the client until the next UpdateGIDData call, so first keeps its earlier
  // values while second picks up these changes.
  client.gid = 42;
  client.token.reset();
  client.configVersion.reset();
  clock.Advance(engine::TimeSpan::FromSeconds(1));
  // Nested over the fixture's "vi" and destroyed at the end of the test body, before the fixture's
  // own member restores its source.
  ScopedLanguage noLanguage(std::nullopt);
  second.UpdateGIDData();
  EXPECT_EQ(second.GID, 42);
  EXPECT_EQ(second.token, std::nullopt) << "a missing token is sent as null";
  EXPECT_EQ(second.configVer, std::nullopt);
  EXPECT_EQ(second.lang, std::nullopt);
  EXPECT_EQ(second.rqTime - first.rqTime, engine::TimeSpan::TicksPerSecond);
}

// A plain TEST without the fixture, so no client is installed. The clock still supplies rqTime,
// while GID and token keep the caller's values and ver stays at its default of 0.
TEST(UpdateGIDDataWithoutClientTest, KeepsTheClientKeysAndFillsTheRest) {
  ASSERT_EQ(ClientContext::Current(), nullptr);
  TimeUtils::FrozenClock clock{engine::DateTime(2025, 1, 1)};
  engine::ScopedLogCapture log;
  GIDRequest request;
  request.GID = 5;
  request.token = "kept";
  request.UpdateGIDData();
  EXPECT_EQ(request.GID, 5);
  EXPECT_EQ(request.token, "kept");
  EXPECT_EQ(request.configVer, std::nullopt);
  EXPECT_EQ(request.ver, 0);
  EXPECT_EQ(request.rqTime, clock.Now().Ticks());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no client context"));
}

// Serialising does not fill in the identity by itself; without a prior UpdateGIDData call the
// defaults go out.
TEST(UpdateGIDDataWithoutClientTest, ARequestSentWithoutItCarriesNoIdentity) {
  const auto tree = engine::ParseJsonTree(engine::ToJson(GIDRequest()));
  EXPECT_EQ(tree.at("GID"), boost::json::value(0));
  EXPECT_TRUE(tree.at("token").is_null());
}

}  // namespace
