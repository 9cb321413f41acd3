// The login and player operations against the real local server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "Engine/Json.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUIManager/ScreenBase.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/LoginOperations.h"

namespace {

// An empty screen is enough for both templates, since the tests tell screens apart by the template
// name in CurrentScreen.
class Screen : public ScreenBase {};

// The search runs over the subtags after the language. For "zh-Hans-CN", "Hans" has four letters
// and is passed over, which leaves "CN". "en" alone has no further subtag and gives the empty
// string, as does "es-419", whose subtag is digits. Encoding and modifier suffixes (".UTF-8",
// "@euro") are cut off, and "gb" comes back in upper case.
TEST(RegionCodeTest, TheLastTwoLetterSubtagOfTheCulture) {
  const std::pair<const char*, const char*> cases[] = {
      {"en-US", "US"}, {"en", ""},         {"zh-Hans-CN", "CN"}, {"vi_VN.UTF-8", "VN"}, {"C", ""},
      {"", ""},        {"POSIX", ""},      {"de_DE@euro", "DE"}, {"es-419", ""},       {"en-gb", "GB"},
      {"sr-Latn", ""}, {"pt_BR", "BR"},
  };
  for (const auto& [culture, region] : cases) EXPECT_EQ(ServerLayer::RegionCode(culture), region) << culture;
}

class LoginRequestsTest : public ClientFixture {
 protected:
  // Both templates are registered before SetScreen asks for one. Starting on "Loading" makes a
  // successful login visible as a change to "Main", and a failed one as no change.
  LoginRequestsTest() {
    GUIManager::RegisterTemplate("Main", [](engine::GameObject& root) { root.AddComponent<Screen>(); });
    GUIManager::RegisterTemplate("Loading", [](engine::GameObject& root) { root.AddComponent<Screen>(); });
    LoadConfiguration();
    scene.gui->SetScreen("Loading");
  }
  // The templates are registered through static calls, so they would outlive this fixture and
  // reach later tests if they were not cleared.
  ~LoginRequestsTest() override { GUIManager::ClearTemplates(); }

  // Records the requests of a command on their way to the real handler.
  struct Tap {
    // The handler captures this Tap's address, so a Tap has to stay where it was built and must
    // not be copied or moved.
    Tap(const char* command, HandlerRegistry::Handler real)
        : scoped(command, [this, real](const std::string& data) {
            // Recorded before the answer is chosen, so requests that get a replacement answer are
            // counted too.
            requests.push_back(data);
            return replacement ? *replacement : real(data);
          }) {}
    std::vector<std::string> requests;
    // Unset and empty differ: unset passes the request to the real handler, while an engaged empty
    // string is itself the answer and leads to the error callback.
    std::optional<std::string> replacement;  // answered instead of the real handler
    // Declared last on purpose of order: members are built top down and destroyed bottom up, so
    // the lists the handler writes to exist before it is registered and until it is gone.
    ScopedHandler scoped;
  };

  std::vector<bool> reports;
  // Results pile up in one list for the whole test, so the expectations below check the order of
  // all logins so far, not just the latest.
  ServerLayer::OnFinished Report() {
    return [this](bool ok) { reports.push_back(ok); };
  }
};

TEST_F(LoginRequestsTest, ADeviceLoginFillsTheCacheOpensTheMainScreenAndSavesEverything) {
  // Set before the login, because the region code "VN" in the request is derived from it.
  culture = "vi_VN.UTF-8";
  Tap tap("RequestLogin", FakeGameServer::RequestLogin);
  layer().LoginDevice("device-1", Report());
  ASSERT_EQ(tap.requests.size(), 1u) << "the handler runs inside the send";
  EXPECT_NE(PopupNetworkLoading::instance(), nullptr) << "a login covers the screen";
  const auto request = engine::FromJson<LoginRequest>(tap.requests[0]);
  EXPECT_EQ(request.DeviceID, "device-1");
  ASSERT_TRUE(request.Datas);
  EXPECT_EQ(*request.Datas, (std::vector<Text>{"", "VN"})) << "the placeholder name and the region code";
  EXPECT_EQ(request.ver, 104);
  EXPECT_EQ(request.configVer, "1.0.0");
  // The handler has already run, but its answer is delivered on the next frame, so no report may
  // have arrived yet.
  EXPECT_TRUE(reports.empty());

  Frame();
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_EQ(scene.gui->CurrentScreen, "Main");
  EXPECT_EQ(saves, std::vector<std::string>{"ALL"});
  EXPECT_GT(client().GID(), 0);
  ASSERT_TRUE(client().Token());
  ASSERT_TRUE(client().UserInfo->Gamer);
  EXPECT_EQ(client().UserInfo->Gamer->Token, client().Token());
  ASSERT_TRUE(client().UserInfo->Display);
  EXPECT_EQ(client().UserInfo->Display->Ava, "VN") << "the region code is the new account's avatar";
  EXPECT_EQ(client().deviceID, "device-1");
  EXPECT_EQ(client().socialID, "");
  // The offset is in ticks and may have either sign. One minute of tolerance absorbs the time that
  // passes between the two clock readings.
  EXPECT_LT(std::abs(client().ServerTimeOffset()), 60 * engine::TimeSpan::TicksPerSecond)
      << "the server's clock is the device's";

  // The next login carries the token; the kept copy never does.
  layer().LoginDevice("device-1", Report());
  ASSERT_EQ(tap.requests.size(), 2u);
  EXPECT_TRUE(engine::FromJson<LoginRequest>(tap.requests[1]).token.has_value());
  const std::string kept = store->GetString(std::string(ServerLayer::kLastLoginKey));
  const auto keptLogin = engine::FromJson<LoginRequest>(kept);
  EXPECT_EQ(keptLogin.DeviceID, "device-1");
  EXPECT_FALSE(keptLogin.token.has_value());
  // The raw text is searched as well, which would also catch a token stored under some other
  // field.
  EXPECT_EQ(kept.find(*client().Token()), std::string::npos) << "no token in the preference store";
  Frame();
  EXPECT_EQ(reports, (std::vector<bool>{true, true}));
}

TEST_F(LoginRequestsTest, LoginsThatAreRefusedOrUnansweredReportFalse) {
  Tap tap("RequestLogin", FakeGameServer::RequestLogin);
  ExDataBase refusal;
  tap.replacement = FakeGameServer::MakeError(refusal, ERROR_CODE::DISPLAY_MESSAGE, "closed");
  // A marker value that no login here sends, so an untouched id can be told from one that was
  // overwritten or emptied.
  client().deviceID = "before";
  client().socialID = "before";
  layer().LoginDevice("device-2", Report());
  Frame();
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_EQ(client().deviceID, "before") << "a refused device login leaves the client alone";
  EXPECT_EQ(scene.gui->CurrentScreen, "Loading");
  EXPECT_TRUE(saves.empty());

  layer().LoginSocial("social-9", "device-2", "Kitty", Report());
  const auto social = engine::FromJson<LoginRequest>(tap.requests.back());
  // The one social id goes into both provider fields.
  EXPECT_EQ(social.AppleID, "social-9");
  EXPECT_EQ(social.GoogleID, "social-9");
  EXPECT_EQ((*social.Datas)[0], "Kitty");
  Frame();
  EXPECT_EQ(reports, (std::vector<bool>{false, false}));
  EXPECT_EQ(client().deviceID, "device-2") << "a refused social login sets the device id";
  EXPECT_EQ(client().socialID, "");

  tap.replacement = std::string();  // the error callback
  client().deviceID = "before";
  // Unlike the refused device login above, an unanswered one does take over the new device id and
  // empties the social id.
  layer().LoginDevice("device-3", Report());
  Frame();
  EXPECT_EQ(reports, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(client().deviceID, "device-3");
  EXPECT_EQ(client().socialID, "");

  // From here the real handler answers again, so the same social login now succeeds and keeps both
  // ids.
  tap.replacement.reset();
  layer().LoginSocial("social-9", "device-4", "Kitty", Report());
  Frame();
  EXPECT_EQ(reports.back(), true);
  EXPECT_EQ(client().socialID, "social-9");
  EXPECT_EQ(client().deviceID, "device-4");
  EXPECT_EQ(scene.gui->CurrentScreen, "Main");
}

TEST_F(LoginRequestsTest, PlayerOperationsMergeAndSaveTheirParts) {
  layer().LoginDevice("device-5", Report());
  Frame();
  // The login has already recorded its own "ALL"; without clearing it, the exact comparisons below
  // would fail.
  saves.clear();

  layer().RequestDoiTen("Whiskers");
  Frame();
  ASSERT_TRUE(client().UserInfo->Display);
  EXPECT_EQ(client().UserInfo->Display->Name, "Whiskers");
  // One string stands for one save, with its parts joined by commas, so this also proves that
  // there was a single save.
  EXPECT_EQ(saves, std::vector<std::string>{"Gamer,Display"});

  saves.clear();
  layer().RequestChonAvatar("JP");
  Frame();
  EXPECT_EQ(client().UserInfo->Display->Ava, "JP");
  EXPECT_EQ(saves, std::vector<std::string>{"Gamer,Display"});

  saves.clear();
  layer().RequestIncreaseTutStep(3);
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr) << "the tutorial step shows no cover";
  Frame();
  EXPECT_EQ(client().UserInfo->Gamer->TutStep, 3);
  EXPECT_EQ(saves, std::vector<std::string>{"Gamer"});

  saves.clear();
  layer().RequestGetUserInfo(PropertyList{"Gamer", "ListItems"}, true);
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr) << "in the background: no cover";
  Frame();
  layer().RequestGetUserInfo(UserInfo::ALL_PROPS, false);
  EXPECT_NE(PopupNetworkLoading::instance(), nullptr);
  Frame();
  // The first entry keeps the order of the requested list, and ALL_PROPS is recorded as "ALL".
  EXPECT_EQ(saves, (std::vector<std::string>{"Gamer,ListItems", "ALL"})) << "the very list asked for";

  // A refused rename shows the server's message and changes nothing.
  saves.clear();
  layer().RequestDoiTen("!");
  Frame();
  EXPECT_EQ(client().UserInfo->Display->Name, "Whiskers");
  EXPECT_TRUE(saves.empty());
}

TEST_F(LoginRequestsTest, TheRemoteOnlyOperationsEndInTheirErrorCallbacks) {
  std::vector<std::string> got;
  engine::ScopedLogCapture log;
  layer().RequestAssetBundlesInfo([&](const Text& t) { got.push_back("success " + t.value_or("null")); },
                                  [&](const Text& t) { got.push_back("fail " + t.value_or("null")); });
  // This operation takes no callback, so its failure is observed through the captured log and the
  // server list that stays empty.
  layer().RequestGetServerInfo();
  Frame();
  EXPECT_EQ(got, std::vector<std::string>{"fail null"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "server list"));
  EXPECT_TRUE(client().Servers().empty());
}

}  // namespace
