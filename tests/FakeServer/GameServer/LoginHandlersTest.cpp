/*
 * Sends JSON requests for login, user info, tutorial step, rename and avatar change through the
 * server fixture, then checks the answer against both the in-memory rows and the raw store
 * entries. The usual path is to log a device in, take the GID and token it was given, send further
 * requests as that session, and check the error code before the payload is read. Store, database
 * and clock belong to the fixture and live for a whole test, so rows of a case table that share
 * one account build on each other and their order matters. A second, parameterized suite sends
 * requests with a bad identity to each command in the command table except the login.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/Accounts.h"
#include "FakeServer/GameServer/ClientTexts.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/Operations/LoginOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// Written as plain numbers, so a change to the codes that go out in an answer fails these tests
// instead of being followed silently.
constexpr int kOk = 0;
constexpr int kUnknownError = 1;
constexpr int kInvalidToken = 2;
constexpr int kDisplayMessage = 3;

// Datas is positional: the wanted name first, the avatar second. With no datas the list is not
// created at all, which is a different request from one with an empty name in it.
std::string LoginJson(std::string_view device, std::vector<std::string> datas = {}, std::string_view lang = "English") {
  LoginRequest request;
  request.DeviceID = std::string(device);
  request.lang = std::string(lang);
  request.platform = "Linux";
  if (!datas.empty()) {
    request.Datas = NewList<Text>();
    for (auto& d : datas) request.Datas->push_back(std::move(d));
  }
  return engine::ToJson(request);
}

// Gives the first row of that name and skips null rows. A missing list and a missing row both come
// back as nullptr, so one ASSERT_TRUE on the result covers the two. Duplicates go unnoticed here.
template <class T>
Ref<T> Named(const ListRef<Ref<T>>& list, std::string_view name) {
  if (!list) return nullptr;
  for (const Ref<T>& row : *list)
    if (row && row->Name == name) return row;
  return nullptr;
}

// An empty text passes, because all_of is true for an empty range. Callers therefore check the
// token's length as well.
bool IsLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

class LoginHandlersTest : public ServerFixture {
 protected:
  // Uses EXPECT because the fatal ASSERT macros only work in functions that return void. A refused
  // login is thus recorded as a failure, but its answer is still parsed and returned.
  LoginResponse LoginAnswer(const std::string& json) {
    const std::string answer = Send("RequestLogin", json);
    EXPECT_EQ(ErrorCode(answer), kOk) << answer;
    return Parse<LoginResponse>(answer);
  }
  // Reads the text stored for a device: its account's GID in decimal. The key comes from Accounts,
  // so the tests follow the server's own spelling of it.
  std::string DeviceEntry(std::string_view device) { return store->GetString(Accounts::DeviceAccountEntry(device)); }
  // Expected messages are looked up in English, the language LoginJson sends by default. Refusals
  // of requests that carry no language are compared with the same English text.
  std::string Msg(std::string_view key) { return Localization::Get(key, std::optional<std::string>("English")); }
};

// ---- first login -------------------------------------------------------------

TEST_F(LoginHandlersTest, FirstLoginGivesTheStartingAccount) {
  const LoginResponse login = LoginAnswer(LoginJson("device-1", {"Meo123"}));
  ASSERT_TRUE(login.UInfo);
  const UserInfo& info = *login.UInfo;
  const int64_t gid = info.GID;
  ASSERT_GT(gid, 0);
  // The exact match to the tick holds only while the login takes its time from the fixture's clock
  // and not from the machine's.
  EXPECT_EQ(info.ServerTimeTick, StartTime().Ticks());
  EXPECT_EQ(login.BattleID, std::string());

  // Identity and access.
  ASSERT_TRUE(info.Gamer);
  EXPECT_EQ(info.Gamer->GID, gid);
  EXPECT_EQ(info.Gamer->Name, "Meo123");
  ASSERT_TRUE(login.Token);
  EXPECT_EQ(login.Token->size(), 32u) << "128 bits in hex";
  EXPECT_TRUE(IsLowerHex(*login.Token));
  EXPECT_EQ(info.Gamer->Token, login.Token) << "the client takes the token from Gamer";
  EXPECT_EQ(GamerUI::Get(gid)->Token, login.Token) << "kept in the gamer row";
  EXPECT_EQ(GamerUI::Get(gid)->LastLoginTime, StartTime());

  // Display: the wanted name and the default avatar.
  ASSERT_TRUE(info.Display);
  EXPECT_EQ(info.Display->Name, "Meo123");
  EXPECT_EQ(info.Display->Ava, ConfigManager::DefaultAvatar());

  // Full stamina and water bottle.
  for (std::string_view value : {consts::StaminaName, consts::WaterBottleName}) {
    SCOPED_TRACE(std::string(value));
    const Ref<GTTG> gttg = Named(info.GTTGs, value);
    ASSERT_TRUE(gttg);
    // The maximum is compared with the settings first and the value with that maximum second, so a
    // wrong limit can be told from a value that was not filled up.
    EXPECT_EQ(gttg->MaxVal, ConfigManager::GetTimedValueMax(value));
    EXPECT_EQ(gttg->Val, gttg->MaxVal);
  }

  // The starting weapon in Vk1, the starting hero in use.
  const std::string weaponName = ConfigManager::GetLampItemName(0);
  ASSERT_FALSE(weaponName.empty()) << "the shipped settings name a starting weapon";
  ASSERT_TRUE(info.ListItems);
  // Stops here unless there is exactly one item: front() below needs a non-empty list, and the
  // received-items counter checked further down must come to the same 1.
  ASSERT_EQ(info.ListItems->size(), 1u);
  const ItemData& weapon = *info.ListItems->front();
  EXPECT_EQ(weapon.Name, weaponName);
  EXPECT_EQ(weapon.Slot, 1);
  EXPECT_EQ(weapon.Level, 1);
  EXPECT_EQ(weapon.Rarity, ConfigManager::ItemDefs->at(weaponName).Pham);
  ASSERT_TRUE(info.Equipment);
  EXPECT_EQ(info.Equipment->Vk1, weapon.ID);
  EXPECT_EQ(info.Equipment->Hero, std::string(consts::StartingHeroName));
  EXPECT_EQ(info.Equipment->Mu, std::string());
  ASSERT_TRUE(Named(info.ListHeroes, consts::StartingHeroName));
  EXPECT_EQ(Named(info.ListHeroes, consts::StartingHeroName)->Level, 1);
  EXPECT_EQ(GamerCounterUI::Get(gid, consts::ItemsReceivedCounterName)->Count, 1);

  // Tickets, daily tries, seeds.
  std::vector<std::pair<std::string, int32_t>> materials = {
      {std::string(consts::LampTicketName), 3},
      {std::string(consts::PetTicketName), 3},
      {std::string(consts::DailyPetAdTries), ConfigManager::GetDailyPetAdLimit()},
      {std::string(consts::DailyTheLucGemTries), ConfigManager::GetEnergyGemLimit()},
      {std::string(consts::DailyTheLucAdTries), ConfigManager::GetEnergyAdLimit()},
      {std::string(consts::DailyFreeGoldTries), ConfigManager::FreeDailyGoldTry()},
      {std::string(consts::DailyAdGoldTries), ConfigManager::AdDailyGoldTry()},
  };
  const auto seeds = ConfigManager::GetStartSeedNames();
  const auto seedCounts = ConfigManager::HatGiongStartNum();
  ASSERT_FALSE(seeds.empty()) << "the shipped settings give starting seeds";
  // Names and counts are paired by index and the shorter list ends the pairing: with three names
  // and two counts, only the first two seeds would be expected.
  for (size_t i = 0; i < seeds.size() && i < seedCounts.size(); ++i) materials.emplace_back(seeds[i], seedCounts[i]);
  for (const auto& [name, count] : materials) {
    SCOPED_TRACE(name);
    const Ref<MaterialData> material = Named(info.ListMaterials, name);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Num, count);
  }
  // Named() stops at the first match, so the loop above would miss a second row of the same name
  // or a material nobody expected. Comparing the sizes catches both.
  EXPECT_EQ(info.ListMaterials->size(), materials.size()) << "one row per material";

  // Buildings, pet slots, passes, progress.
  for (std::string_view building : {consts::LampBuildingName, consts::PetGachaBuildingName}) {
    SCOPED_TRACE(std::string(building));
    const Ref<BuildingData> row = Named(info.ListBuilding, building);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Level, 1);
    EXPECT_EQ(row->EXP, 0);
    EXPECT_EQ(row->UpradeTime, StartTime());
  }
  ASSERT_TRUE(info.PetEquipment);
  // An unused pet slot may be null or an empty text; either one passes.
  EXPECT_FALSE(info.PetEquipment->Pet1 && !info.PetEquipment->Pet1->empty());
  ASSERT_TRUE(info.GrownUp);
  EXPECT_TRUE(Named(info.GrownUp, consts::GrownUpTypeLamp));
  EXPECT_TRUE(Named(info.GrownUp, consts::GrownUpTypeChapter));
  ASSERT_TRUE(info.Progress);
  EXPECT_EQ(info.Progress->Level, 1);
  EXPECT_EQ(info.Progress->Chap, 0);

  // The device's number, under its own prefix only.
  EXPECT_EQ(DeviceEntry("device-1"), std::to_string(gid));
  EXPECT_FALSE(store->HasKey("device-1")) << "never under the raw device identity";
}

struct FirstLoginCase {
  const char* label;
  std::vector<std::string> datas;
  std::string gamerName;  // "" stands for the device identity
  std::string displayName;
  std::string avatar;     // "" stands for the default avatar
};

TEST_F(LoginHandlersTest, FirstLoginNamesAndAvatar) {
  // A blank name counts as no name, so the gamer row falls back to the device identity. A name
  // that is merely invalid, such as "ab", does not fall back.
  const std::vector<FirstLoginCase> cases = {
      {"no data", {}, "", "", ""},
      {"empty name", {""}, "", "", ""},
      {"blank name", {"   "}, "", "", ""},
      {"valid name", {"Cat_01"}, "Cat_01", "Cat_01", ""},
      {"name too short", {"ab"}, "ab", "", ""},
      {"name with markup", {"<b>Cat</b>"}, "<b>Cat</b>", "", ""},
      {"name and avatar", {"Cat_02", "US"}, "Cat_02", "Cat_02", "US"},
      {"padded name", {"  Cat_03 "}, "  Cat_03 ", "Cat_03", ""},
      {"empty avatar", {"Cat_04", ""}, "Cat_04", "Cat_04", ""},
      {"blank avatar", {"Cat_05", " \t"}, "Cat_05", "Cat_05", ""},
  };
  int n = 0;
  for (const FirstLoginCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case needs a device of its own. A second login from the same device would reach the
    // existing account, where the name in the request is no longer used.
    const std::string device = "device-case-" + std::to_string(n++);
    const LoginResponse login = LoginAnswer(LoginJson(device, c.datas));
    ASSERT_TRUE(login.UInfo && login.UInfo->Gamer && login.UInfo->Display);
    EXPECT_EQ(login.UInfo->Gamer->Name, c.gamerName.empty() ? device : c.gamerName);
    EXPECT_EQ(login.UInfo->Display->Name, c.displayName);
    EXPECT_EQ(login.UInfo->Display->Ava, c.avatar.empty() ? ConfigManager::DefaultAvatar() : c.avatar);
  }
}

// ---- later logins --------------------------------------------------------------

TEST_F(LoginHandlersTest, LoginAgainReachesTheSameAccountWithANewToken) {
  const ServerSession first = Login("device-1", "Meo123");
  ASSERT_GT(first.gid, 0);
  // Changes name and language in the same request, to show that a later login takes the second and
  // ignores the first.
  const LoginResponse again = LoginAnswer(LoginJson("device-1", {"Other"}, "Vietnamese"));
  ASSERT_TRUE(again.UInfo && again.UInfo->Gamer && again.Token);
  EXPECT_EQ(again.UInfo->GID, first.gid);
  EXPECT_NE(*again.Token, first.token);
  EXPECT_EQ(again.UInfo->Gamer->Token, again.Token);
  EXPECT_EQ(again.UInfo->Display->Name, "Meo123") << "no second account, no rename";
  EXPECT_EQ(again.UInfo->Gamer->Lang, "Vietnamese") << "the language follows the request";
  EXPECT_EQ(GamerUI::Get(first.gid)->Lang, "Vietnamese");

  const ServerSession old = first;
  // Both sessions have the same GID and differ only in the token, so the two answers below depend
  // on the token alone.
  const ServerSession fresh{first.gid, *again.Token};
  const std::string props = R"({"Props":["Gamer"]})";
  EXPECT_EQ(ErrorCode(SendAs(old, "RequestGetUserInfo", props)), kInvalidToken) << "the old token is refused";
  EXPECT_EQ(ErrorCode(SendAs(fresh, "RequestGetUserInfo", props)), kOk);
}

TEST_F(LoginHandlersTest, DevicesHaveAccountsOfTheirOwn) {
  const ServerSession a = Login("device-a");
  const ServerSession b = Login("device-b");
  EXPECT_NE(a.gid, b.gid);
  EXPECT_NE(a.token, b.token);
  EXPECT_EQ(Login("device-a").gid, a.gid);
}

TEST_F(LoginHandlersTest, DeviceIdentityThatLooksLikeAStoreEntryTouchesNoEntry) {
  // A device identity spelled like a table entry or the language setting
  // must not reach those entries.
  const ServerSession victim = Login("device-1");
  // Writes the tables out first, so that the gamer entry really exists in the store when a device
  // identity spelled like its key arrives.
  ASSERT_TRUE(database()->SaveTables(UserInfo::ALL_PROPS));
  const std::string gamerEntry = ServerTables::EntryName(TableId::GamerData);
  const std::string before = store->GetString(gamerEntry);
  // Both identities are real store keys. If the login used the identity as the key without a
  // prefix, it would read the table's JSON as an account number, or write a number over it.
  for (const std::string& device : {gamerEntry, std::string(consts::LanguagePrefKey)}) {
    SCOPED_TRACE(device);
    const ServerSession s = Login(device);
    EXPECT_GT(s.gid, 0);
    EXPECT_NE(s.gid, victim.gid);
  }
  EXPECT_FALSE(store->HasKey(consts::LanguagePrefKey));
  // The entry is one JSON object with the GID in decimal as the row key. Finding the victim's row
  // shows that the entry is still a table and not a bare account number.
  const auto gamers = engine::ParseJsonTree(store->GetString(gamerEntry));
  EXPECT_TRUE(gamers.as_object().contains(std::to_string(victim.gid)))
      << "the table entry still holds the tables' JSON: " << before;
  EXPECT_EQ(Login("device-1").gid, victim.gid);
}

TEST_F(LoginHandlersTest, NumberWithoutAnAccountCountsAsNone) {
  // What a crash between the number and the tables leaves behind.
  for (const char* stale : {"123456789", "not a number", "-5"}) {
    SCOPED_TRACE(stale);
    // Each pass plants its own bad number: one that is well formed but has no account, one that is
    // no number, and one that is negative. The entry is deleted at the end of the pass, so the
    // accounts made here do not carry over to the next.
    ASSERT_TRUE(store->SetString(Accounts::DeviceAccountEntry("device-1"), stale));
    const ServerSession s = Login("device-1");
    ASSERT_GT(s.gid, 0);
    EXPECT_NE(s.gid, 123456789);
    EXPECT_EQ(DeviceEntry("device-1"), std::to_string(s.gid));
    EXPECT_EQ(ErrorCode(SendAs(s, "RequestGetUserInfo", R"({"Props":["Gamer"]})")), kOk);
    ASSERT_TRUE(store->DeleteKey(Accounts::DeviceAccountEntry("device-1")));
  }
}

TEST_F(LoginHandlersTest, FailedCommitOfANewAccountLeavesNeitherRowsNorNumber) {
  // The number goes into the store in one store transaction with the
  // account's rows: whichever write fails, neither is kept.
  const std::string entry = Accounts::DeviceAccountEntry("device-1");
  // A fault gets the key about to be written and returns true to make that write fail. The two
  // cases are complements: the first fails only the device's number, the second fails everything
  // except it, so a rollback that covered just one side would show.
  const struct {
    const char* name;
    std::function<bool(std::string_view)> fault;
  } cases[] = {
      {"the number's write fails", [&](std::string_view key) { return key == entry; }},
      {"a table's write fails", [&](std::string_view key) { return key != entry; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store->SetWriteFault(c.fault);
    const std::vector<std::string> before = ServerHarness::AllTableTexts();
    const std::string answer = Send("RequestLogin", LoginJson("device-1"));
    // An empty function takes the fault away. It has to go before the next pass and before the
    // login after the loop, which needs its writes to succeed.
    store->SetWriteFault({});
    EXPECT_NE(ErrorCode(answer), kOk) << answer;
    EXPECT_FALSE(store->HasKey(entry));
    EXPECT_EQ(ServerHarness::AllTableTexts(), before) << "the new account's rows are rolled back";
  }
  // The same device can log in normally after two failed attempts, so the rollback left nothing
  // behind that blocks a new account.
  const ServerSession s = Login("device-1");
  EXPECT_EQ(DeviceEntry("device-1"), std::to_string(s.gid));
  EXPECT_EQ(ErrorCode(SendAs(s, "RequestGetUserInfo", R"({"Props":["Gamer"]})")), kOk);
}

TEST_F(LoginHandlersTest, AGamerTableThatCouldNotBeReadRefusesEveryLoginAndKeepsTheEntry) {
  // 424242 has no gamer row, and in a readable table such a number would simply be replaced by a
  // new account's. With the table write-protected, a missing row no longer proves that there is no
  // account, so the login has to stop and the number has to stay.
  ASSERT_TRUE(store->SetString(Accounts::DeviceAccountEntry("device-1"), "424242"));
  (*FakeServerDataBase::CurrentTables())[TableId::GamerData].SetWriteProtected(true);
  const std::vector<std::string> before = AllTableTexts();
  // The second device has no number at all and is refused too: no account is made while the gamer
  // table is in this state.
  for (const char* device : {"device-1", "a-new-device"}) {
    SCOPED_TRACE(device);
    const std::string answer = Send("RequestLogin", LoginJson(device));
    EXPECT_EQ(ErrorCode(answer), static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT)) << answer;
    EXPECT_EQ(Parse<LoginResponse>(answer).ErrorMessage, Msg(consts::MsgAccountUnreadable));
  }
  (*FakeServerDataBase::CurrentTables())[TableId::GamerData].SetWriteProtected(false);
  EXPECT_EQ(DeviceEntry("device-1"), "424242") << "the number of an account that could not be read stays";
  EXPECT_FALSE(store->HasKey(Accounts::DeviceAccountEntry("a-new-device")));
  EXPECT_EQ(AllTableTexts(), before);
}

// One unreadable field in a stored row of the device's account: the device
// logs in to its own account or is refused, never gets a new one, and
// nothing of the damaged entry is overwritten, by the login or by the full
// save after it.
TEST_F(LoginHandlersTest, ADamagedRowNeverGivesTheDeviceANewAccount) {
  struct Case {
    const char* label;
    TableId table;
    const char* field;
    // A value of the wrong JSON type for the field: a text where a number belongs, or a number
    // where a text belongs. The rest of the row stays readable.
    boost::json::value bad;
    // Only damage to the gamer row stops the login. With a damaged item or equipment row the
    // player still gets in, to the same GID.
    bool refused;
  };
  const Case cases[] = {
      {"the gamer row", TableId::GamerData, "Gold", boost::json::value("lots"), true},
      {"the equipped weapon", TableId::ItemData, "Level", boost::json::value("high"), false},
      {"the equipment row", TableId::EquipmentData, "Hero", boost::json::value(5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The table's key makes the identity different for each case, so every pass damages a freshly
    // made account.
    const std::string device = "device-" + std::string(ServerTables::EntryKey(c.table));
    const ServerSession s = Login(device, "Meo123");
    ASSERT_GT(s.gid, 0);
    const std::string weapon(TextOf(EquipmentUI::Get(s.gid)->Vk1));
    // Item rows are keyed by the item's ID, the other two tables by GID. The weapon's ID is read
    // above, before the damage, while the equipment row can still be read.
    const std::string rowKey = c.table == TableId::ItemData ? weapon : std::to_string(s.gid);
    ASSERT_TRUE(database()->SaveTables(UserInfo::ALL_PROPS));
    const std::string entry = ServerTables::EntryName(c.table);
    std::string damaged;
    // The entry is edited inside the restart, so the damaged text is what the new database loads.
    // The check of loadProblems() after it makes sure the load did meet the damage; otherwise the
    // case would prove nothing.
    RestartDatabase([&] {
      boost::json::value tree = boost::json::parse(store->GetString(entry));
      // at() throws when the row is missing, so this can only damage the row that exists and never
      // adds a new one. The row's text is then kept in damaged for the comparison after the save.
      tree.as_object().at(rowKey).as_object()[c.field] = c.bad;
      damaged = boost::json::serialize(tree.at(rowKey));
      ASSERT_TRUE(store->SetString(entry, boost::json::serialize(tree)));
    });
    ASSERT_FALSE(database()->loadProblems().empty());

    const std::string answer = Send("RequestLogin", LoginJson(device));
    if (c.refused) {
      EXPECT_EQ(ErrorCode(answer), static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT)) << answer;
      EXPECT_EQ(Parse<LoginResponse>(answer).ErrorMessage, Msg(consts::MsgAccountUnreadable));
    } else {
      ASSERT_EQ(ErrorCode(answer), kOk) << answer.substr(0, 300);
      EXPECT_EQ(Parse<LoginResponse>(answer).UInfo->GID, s.gid) << "its own account";
    }
    EXPECT_EQ(DeviceEntry(device), std::to_string(s.gid));
    if (c.table == TableId::ItemData) {
      EXPECT_EQ(TextOf(EquipmentUI::Get(s.gid)->Vk1), weapon) << "the equipment still points at the set-aside item";
    }

    // A full save right after the login is the moment when a damaged row could be dropped or
    // replaced by defaults.
    ASSERT_TRUE(database()->SaveTables(UserInfo::ALL_PROPS));
    const boost::json::value saved = boost::json::parse(store->GetString(entry));
    ASSERT_TRUE(saved.as_object().contains(rowKey));
    // Both texts come out of the same serializer, so white space in the store makes no difference,
    // while a changed value, a missing field or another field order does.
    EXPECT_EQ(boost::json::serialize(saved.at(rowKey)), damaged) << "the damaged row is written back as it was";
    RestartDatabase([&] { ASSERT_TRUE(store->DeleteKey(entry)); });  // the next case starts clean
  }
}

TEST_F(LoginHandlersTest, LoginWithoutADatabaseIsRefused) {
  engine::GameObject::Destroy(&database()->gameObject());
  Frame();
  // Checked before the login is sent: with a database still in place, the test would exercise an
  // ordinary login instead.
  ASSERT_EQ(FakeServerDataBase::instance, nullptr);
  const std::string answer = Send("RequestLogin", LoginJson("device-1"));
  EXPECT_EQ(ErrorCode(answer), kDisplayMessage) << answer;
  EXPECT_EQ(Parse<LoginResponse>(answer).ErrorMessage, Msg(consts::MsgGeneralFailure));
  EXPECT_FALSE(store->HasKey(Accounts::DeviceAccountEntry("device-1")));
}

TEST_F(LoginHandlersTest, LoginWithoutADeviceIdentityIsRefusedAndMakesNothing) {
  // All such logins would otherwise share the account of the empty identity.
  const std::vector<std::string> before = AllTableTexts();
  // The identity is left out, null, empty and white space only. The first case also carries a
  // name, which must not be enough to make an account.
  for (const char* json : {R"({"Datas":["Nobody"]})", R"({"DeviceID":null})", R"({"DeviceID":""})",
                           R"({"DeviceID":"  \t "})"}) {
    SCOPED_TRACE(json);
    const std::string answer = Send("RequestLogin", json);
    EXPECT_EQ(ErrorCode(answer), kDisplayMessage) << answer;
    EXPECT_EQ(Parse<LoginResponse>(answer).ErrorMessage, Msg(consts::MsgGeneralFailure));
    EXPECT_FALSE(Parse<LoginResponse>(answer).UInfo);
  }
  EXPECT_EQ(AllTableTexts(), before) << "no account was made";
  EXPECT_FALSE(store->HasKey(Accounts::DeviceAccountEntry("")));
}

TEST_F(LoginHandlersTest, AccountSurvivesARestartOfTheDatabase) {
  const ServerSession s = Login("device-1", "Meo123");
  // The save is only requested here, and the frame after it gives it the chance to run. Without
  // the rows in the store, the login after the restart would find no account to return to.
  database()->RequestSave(UserInfo::ALL_PROPS);
  Frame();
  RestartDatabase();
  // This request carries no name, so the "Meo123" checked below can only come from the stored
  // rows.
  const LoginResponse again = LoginAnswer(LoginJson("device-1"));
  EXPECT_EQ(again.UInfo->GID, s.gid);
  EXPECT_EQ(again.UInfo->Display->Name, "Meo123");
}

TEST_F(LoginHandlersTest, UnreadableRequestsAreUnknownErrors) {
  for (const char* command : {"RequestLogin", "RequestGetUserInfo", "RequestIncreaseTutStep", "RequestDoiTen",
                              "RequestChonAvatar"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(ErrorCode(Send(command, "not json")), kUnknownError);
    // Valid JSON this time, with a text where the GID must be a number. Neither request has a
    // token, yet the guarded commands answer 1 and not 2: a request has to be readable before its
    // access is judged.
    EXPECT_EQ(ErrorCode(Send(command, R"({"GID":"seven"})")), kUnknownError);
  }
}

TEST_F(LoginHandlersTest, TokensAreFreshEachTime) {
  std::set<std::string> tokens;
  for (int i = 0; i < 20; ++i) {
    const std::string token = Accounts::NewAccessToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_TRUE(IsLowerHex(token));
    tokens.insert(token);
  }
  // A set drops duplicates, so 20 entries from 20 calls mean that no token came twice.
  EXPECT_EQ(tokens.size(), 20u);
}

TEST_F(LoginHandlersTest, TokensNeverReachTheLog) {
  // Has to be created before the first login, so that whatever is logged while the tokens are
  // handed out is captured too.
  engine::ScopedLogCapture log;
  ASSERT_TRUE(store->SetString(Accounts::DeviceAccountEntry("device-1"), "777"));  // warns
  const ServerSession first = Login("device-1");
  const ServerSession second = Login("device-1");
  SendAs(first, "RequestGetUserInfo", R"({"Props":["Gamer"]})");  // refused: old token
  SendAs(second, "RequestGetUserInfo", R"({"Props":["Gamer"]})");
  // The token travels inside the text of a request that no handler takes. Logging the whole
  // request for an unknown command would give it away here.
  Send("RequestNoSuchCommand", "{\"token\":\"" + second.token + "\"}");
  // Without this, the loop below would pass on an empty log without having checked anything.
  ASSERT_FALSE(log.entries().empty()) << "the stale number and the unknown command are logged";
  for (const auto& entry : log.entries()) {
    EXPECT_EQ(entry.text.find(first.token), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find(second.token), std::string::npos) << entry.text;
  }
}

// ---- access --------------------------------------------------------------------

class AccessTest : public ServerHarness, public ::testing::TestWithParam<std::string> {};

TEST_P(AccessTest, RequestWithoutItsPlayersTokenIsRefusedAndChangesNothing) {
  const std::string& command = GetParam();
  // A command without a handler could be refused for that reason alone, so the test first makes
  // sure that there is one.
  ASSERT_NE(FakeGameServer::Handlers().Find(command), nullptr) << command << " has no handler";
  const ServerSession a = Login("device-a");
  const ServerSession b = Login("device-b");
  const CommandInfo* info = CommandTable::Find(command);
  ASSERT_TRUE(info);
  // The command's own default request can be parsed, which leaves the identity put into it as the
  // reason for a refusal.
  const std::string defaults = info->request->DefaultJson();

  struct Identity {
    const char* label;
    int64_t gid;
    std::optional<std::string> token;
  };
  // "another player's token" is valid, but for a different GID, so the token must be checked
  // against the player named in the request. The last entry is the right token with one more
  // character: a comparison that looked only at the first 32 would accept it.
  const std::vector<Identity> identities = {
      {"wrong token", a.gid, std::string("0123456789abcdef0123456789abcdef")},
      {"no token", a.gid, std::nullopt},
      {"empty token", a.gid, std::string()},
      {"another player's token", b.gid, a.token},
      {"a player without an account", a.gid + 1, a.token},
      {"token of another case", a.gid, a.token + "0"},
  };
  const std::vector<std::string> before = ServerHarness::AllTableTexts();
  for (const Identity& id : identities) {
    SCOPED_TRACE(id.label);
    // Parsed anew for each identity, so nothing from the previous one remains. A missing token is
    // sent as an explicit null.
    boost::json::value tree = engine::ParseJsonTree(defaults);
    tree.as_object()["GID"] = id.gid;
    if (id.token)
      tree.as_object()["token"] = *id.token;
    else
      tree.as_object()["token"] = nullptr;
    const std::string answer = Send(command, engine::WriteJsonTree(tree));
    EXPECT_EQ(ErrorCode(answer), kInvalidToken) << answer;
    // The answer types differ from command to command, so only their common part, which holds the
    // error message, is parsed.
    EXPECT_EQ(Parse<ExDataBase>(answer).ErrorMessage,
              Localization::Get("err_invalid_access", std::optional<std::string>("English")));
  }
  EXPECT_EQ(ServerHarness::AllTableTexts(), before);
}

// Taken from the command table, so a newly added command is covered without touching this file.
// The login is left out because it is the request that hands out the token.
std::vector<std::string> GuardedCommands() {
  std::vector<std::string> names;
  for (const CommandInfo& c : CommandTable::All())
    if (c.name != "RequestLogin") names.emplace_back(c.name);
  return names;
}

// The command's name becomes the end of the test's name. GoogleTest accepts only letters, digits
// and underscores there and no duplicates, so command names have to keep to that.
INSTANTIATE_TEST_SUITE_P(EveryCommand, AccessTest, ::testing::ValuesIn(GuardedCommands()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// Pins the number of parameterized tests: if the table lost commands, their tests would vanish
// without a failure. Adding or removing a command means changing this number.
TEST(AccessCommandsTest, SixtyCommandsAreGuarded) { EXPECT_EQ(GuardedCommands().size(), 60u); }

// ---- RequestGetUserInfo ----------------------------------------------------------

TEST_F(LoginHandlersTest, GetUserInfoAnswersTheAskedParts) {
  const ServerSession s = Login("device-1", "Meo123");
  const std::string answer = SendAs(s, "RequestGetUserInfo", R"({"Props":["Gamer","Display"],"lang":"Vietnamese"})");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  ASSERT_TRUE(response.UInfo);
  EXPECT_EQ(response.UInfo->GID, s.gid);
  ASSERT_TRUE(response.UInfo->Gamer && response.UInfo->Display);
  EXPECT_EQ(response.UInfo->Display->Name, "Meo123");
  // Parts that were not named in Props stay null in the answer; they are not sent as empty lists.
  EXPECT_FALSE(response.UInfo->ListItems);
  EXPECT_FALSE(response.UInfo->Quest);
  EXPECT_EQ(response.UInfo->Gamer->Token, s.token) << "the client keeps its token";
}

TEST_F(LoginHandlersTest, GetUserInfoFollowsTheClientsLanguageAndPlatform) {
  const ServerSession s = Login("device-1");
  // Display only: the stored row follows even when Gamer is not asked for.
  boost::json::value tree = engine::ParseJsonTree(R"({"Props":["Display"]})");
  tree.as_object()["GID"] = s.gid;
  tree.as_object()["token"] = s.token;
  tree.as_object()["lang"] = "Vietnamese";
  tree.as_object()["platform"] = "Android";
  ASSERT_EQ(ErrorCode(Send("RequestGetUserInfo", engine::WriteJsonTree(tree))), kOk);
  EXPECT_EQ(GamerUI::Get(s.gid)->Lang, "Vietnamese");
  EXPECT_EQ(GamerUI::Get(s.gid)->Platform, "Android");
}

TEST_F(LoginHandlersTest, RequestsWithoutLanguageOrPlatformKeepTheStoredOnes) {
  const ServerSession s = Login("device-1");  // English, Linux
  struct Case {
    const char* label;
    boost::json::value lang;
    boost::json::value platform;
    std::string langAfter;
    std::string platformAfter;
  };
  // All rows run on one account, so the expected values carry over. The fourth row stores
  // "Vietnamese", and the fifth, which changes only the platform, still expects it. Moving a row
  // means working out the expected values again.
  const std::vector<Case> cases = {
      {"both left out", nullptr, nullptr, "English", "Linux"},
      {"both empty", "", "", "English", "Linux"},
      {"both white space", " ", "\t", "English", "Linux"},
      {"a new language only", "Vietnamese", nullptr, "Vietnamese", "Linux"},
      {"a new platform only", "", "Android", "Vietnamese", "Android"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    boost::json::value tree = engine::ParseJsonTree(R"({"Props":["Gamer"]})");
    tree.as_object()["GID"] = s.gid;
    tree.as_object()["token"] = s.token;
    tree.as_object()["lang"] = c.lang;
    tree.as_object()["platform"] = c.platform;
    const std::string answer = Send("RequestGetUserInfo", engine::WriteJsonTree(tree));
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const UserInfoResponse response = Parse<UserInfoResponse>(answer);
    EXPECT_EQ(response.UInfo->Gamer->Lang, c.langAfter);
    EXPECT_EQ(response.UInfo->Gamer->Platform, c.platformAfter);
    EXPECT_EQ(GamerUI::Get(s.gid)->Lang, c.langAfter);
    EXPECT_EQ(GamerUI::Get(s.gid)->Platform, c.platformAfter);
  }
  // A login without them keeps them too.
  const std::string answer = Send("RequestLogin", R"({"DeviceID":"device-1","lang":null,"platform":""})");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  // "Vietnamese" and "Android" are what the last two rows of the table left behind.
  EXPECT_EQ(Parse<LoginResponse>(answer).UInfo->Gamer->Lang, "Vietnamese");
  EXPECT_EQ(GamerUI::Get(s.gid)->Platform, "Android");
}

TEST_F(LoginHandlersTest, GetUserInfoWithoutKeysIsRefused) {
  const ServerSession s = Login("device-1");
  // Props left out, null and empty all ask for nothing, and all three are refused instead of being
  // answered with every part or none.
  for (const char* body : {"{}", R"({"Props":null})", R"({"Props":[]})"}) {
    SCOPED_TRACE(body);
    const std::string answer = SendAs(s, "RequestGetUserInfo", body);
    EXPECT_EQ(ErrorCode(answer), kDisplayMessage);
    EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(consts::MsgGeneralFailure));
  }
}

// ---- RequestIncreaseTutStep --------------------------------------------------------

TEST_F(LoginHandlersTest, TutorialStepOnlyGoesUp) {
  const ServerSession s = Login("device-1");
  struct Case {
    int32_t step;
    int32_t expected;
  };
  // The steps go to one account in turn and the highest one so far stays: 5 gives 5, then 3, 5 and
  // -1 leave it at 5, and 6 raises it to 6. A lower step is still answered with OK, not with an
  // error.
  for (const Case c : {Case{5, 5}, Case{3, 5}, Case{5, 5}, Case{-1, 5}, Case{6, 6}}) {
    SCOPED_TRACE(c.step);
    const std::string answer = SendAs(s, "RequestIncreaseTutStep", "{\"Step\":" + std::to_string(c.step) + "}");
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).UInfo->Gamer->TutStep, c.expected);
    EXPECT_EQ(GamerUI::Get(s.gid)->TutStep, c.expected);
  }
}

// ---- RequestDoiTen and RequestChonAvatar -------------------------------------------

TEST_F(LoginHandlersTest, RenameChecksOnlyANewName) {
  // "<bad>" breaks the name rule, so the account starts with an empty display name while its gamer
  // row keeps the text. The first case below depends on that.
  const ServerSession s = Login("device-1", "<bad>");  // stored display name: ""
  struct Case {
    const char* label;
    std::optional<std::string> newName;
    int code;
    std::string displayAfter;
  };
  // One account runs through all rows, so a refused name must leave the one before it: "Tom Cat"
  // stays through the three refusals. The empty name passes in the first row only because it
  // equals the current one. The length is counted without the padding: 2 spaces, 15 letters and 3
  // spaces make 20 characters, but the name is accepted at 15.
  const std::vector<Case> cases = {
      {"the current (empty) name, unchecked", std::string(), kOk, ""},
      {"a valid name", std::string("Tom Cat"), kOk, "Tom Cat"},
      {"the same name again", std::string("Tom Cat"), kOk, "Tom Cat"},
      {"too short", std::string("ab"), kDisplayMessage, "Tom Cat"},
      {"markup", std::string("<i>Tom</i>"), kDisplayMessage, "Tom Cat"},
      {"null", std::nullopt, kDisplayMessage, "Tom Cat"},
      {"vietnamese letters", std::string("Mèo Đen"), kOk, "Mèo Đen"},
      // Kept as the name rule counts it: no padding, never past 15 characters.
      {"padded", std::string("   Tom   \t"), kOk, "Tom"},
      {"15 letters padded to 20", std::string("  abcdefghijklmno   "), kOk, "abcdefghijklmno"},
      {"the kept name padded again", std::string(" abcdefghijklmno "), kOk, "abcdefghijklmno"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DoiTenRequest request;
    request.newName = c.newName;
    const std::string answer = SendAs(s, "RequestDoiTen", engine::ToJson(request));
    ASSERT_EQ(ErrorCode(answer), c.code) << answer;
    if (c.code == kDisplayMessage)
      EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(consts::MsgInvalidName));
    else
      EXPECT_EQ(Parse<UserInfoResponse>(answer).UInfo->Display->Name, c.displayAfter);
    // Reads the name back with a second request. A refused rename is only compared by its message
    // above, so this is where the stored name is shown to be unchanged.
    const std::string props = SendAs(s, "RequestGetUserInfo", R"({"Props":["Display"]})");
    EXPECT_EQ(Parse<UserInfoResponse>(props).UInfo->Display->Name, c.displayAfter);
  }
  EXPECT_EQ(GamerUI::Get(s.gid)->Name, "<bad>") << "the gamer row keeps its first name";
}

TEST_F(LoginHandlersTest, AvatarTakesAnyIdButABlankOne) {
  const ServerSession s = Login("device-1");
  struct Case {
    const char* label;
    std::optional<std::string> id;
    std::string after;
  };
  // The first row sets "US" so that the blank and null ids after it have something other than the
  // default to keep. They are answered with OK and change nothing.
  const std::vector<Case> cases = {
      {"a flag", std::string("US"), "US"},
      {"empty", std::string(), "US"},
      {"white space", std::string(" \t "), "US"},
      {"null", std::nullopt, "US"},
      {"any other id", std::string("ZZ-42"), "ZZ-42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DoiTenRequest request;
    // The avatar command uses the same request type as the rename, with the id in newName.
    request.newName = c.id;
    const std::string answer = SendAs(s, "RequestChonAvatar", engine::ToJson(request));
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).UInfo->Display->Ava, c.after);
  }
}

// Every save rewrites the gamer and display rows: the texts a login and an
// avatar change keep there are bounded. A name is cut (at a character
// boundary), never refused; a device identity over its bound is refused; an
// over-long avatar, language or platform is not taken.
TEST_F(LoginHandlersTest, LoginTextsAreHeldToTheirBounds) {
  // The test texts are sized from the server's own limits: one is built to lie exactly on each
  // limit, and the cases add a character or more to go past it.
  const std::string a64(ClientTexts::kMaxNameBytes, 'a');
  const std::string snow = "\xE2\x98\x83";  // a three-byte character
  // 63 bytes of 'b' then the character: it does not fit whole in 64.
  const std::string split = std::string(ClientTexts::kMaxNameBytes - 1, 'b') + snow;
  const std::string device128(ClientTexts::kMaxDeviceIdBytes, 'd');
  const std::string avatar64(ClientTexts::kMaxAvatarBytes, 'v');
  const std::string lang32(ClientTexts::kMaxClientTagBytes, 'l');
  struct Case {
    const char* label;
    std::string device;
    std::vector<std::string> datas;
    std::string lang;
    int code;
    std::string gamerName;  // the gamer row's Name after an OK login
    std::string avatar;     // the display's Ava after an OK login
    std::string gamerLang;
  };
  const std::string defaultAvatar(TextOf(ConfigManager::DefaultAvatar()));
  // The split name is 63 + 3 + 1 = 67 bytes. A plain cut at 64 would keep one byte of the
  // three-byte character, so the whole character goes and 63 bytes remain. Without a name the
  // device identity takes its place and is cut like one, so 128 bytes of 'd' end as 64 in the
  // gamer row. An over-long language leaves a new account with an empty one, as there is no
  // earlier value to keep.
  const std::vector<Case> cases = {
      {"name at the bound", "dev-a", {a64}, "English", kOk, a64, defaultAvatar, "English"},
      {"name over the bound", "dev-b", {a64 + "zz"}, "English", kOk, a64, defaultAvatar, "English"},
      {"cut before a split character", "dev-c", {split + "x"}, "English", kOk,
       std::string(ClientTexts::kMaxNameBytes - 1, 'b'), defaultAvatar, "English"},
      {"ten megabytes of name", "dev-d", {std::string(10'000'000, 'n')}, "English", kOk,
       std::string(ClientTexts::kMaxNameBytes, 'n'), defaultAvatar, "English"},
      {"device identity at the bound", device128, {}, "English", kOk, device128.substr(0, 64), defaultAvatar,
       "English"},
      {"device identity over the bound", device128 + "d", {}, "English", kDisplayMessage, "", "", ""},
      {"avatar at the bound", "dev-e", {"Meo123", avatar64}, "English", kOk, "Meo123", avatar64, "English"},
      {"avatar over the bound", "dev-f", {"Meo123", avatar64 + "v"}, "English", kOk, "Meo123", defaultAvatar,
       "English"},
      {"language at the bound", "dev-g", {}, lang32, kOk, "dev-g", defaultAvatar, lang32},
      {"language over the bound", "dev-h", {}, lang32 + "l", kOk, "dev-h", defaultAvatar, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string answer = Send("RequestLogin", LoginJson(c.device, c.datas, c.lang));
    ASSERT_EQ(ErrorCode(answer), c.code) << answer.substr(0, 200);
    if (c.code != kOk) {
      EXPECT_EQ(Parse<LoginResponse>(answer).ErrorMessage, Msg(consts::MsgGeneralFailure));
      // The refusal comes before any number is stored for the device, so the over-long identity
      // does not end up as a key either.
      EXPECT_FALSE(store->HasKey(Accounts::DeviceAccountEntry(c.device)));
      continue;
    }
    const LoginResponse response = Parse<LoginResponse>(answer);
    const int64_t gid = response.UInfo->GID;
    EXPECT_EQ(TextOf(GamerUI::Get(gid)->Name), c.gamerName);
    EXPECT_EQ(TextOf(response.UInfo->Display->Ava), c.avatar);
    EXPECT_EQ(TextOf(GamerUI::Get(gid)->Lang), c.gamerLang);
  }

  // A later request's language or platform over the bound keeps the stored one.
  const ServerSession s = Login("dev-later");
  // Language and platform share one limit, so the text sized for the language serves here with one
  // character more.
  boost::json::object request{{"Props", boost::json::array{"Gamer"}}, {"platform", lang32 + "p"}};
  ASSERT_EQ(ErrorCode(SendAs(s, "RequestGetUserInfo", boost::json::serialize(request))), kOk);
  EXPECT_EQ(TextOf(GamerUI::Get(s.gid)->Platform), "Linux");

  // An avatar change over the bound is refused and changes nothing.
  DoiTenRequest change;
  // Here the over-long avatar is an error, unlike at login, where it is passed over for the
  // default and the login still succeeds.
  change.newName = avatar64 + "v";
  const std::vector<std::string> before = AllTableTexts();
  const std::string refused = SendAs(s, "RequestChonAvatar", engine::ToJson(change));
  EXPECT_EQ(ErrorCode(refused), kDisplayMessage) << refused;
  EXPECT_EQ(Parse<UserInfoResponse>(refused).ErrorMessage, Msg(consts::MsgGeneralFailure));
  EXPECT_EQ(AllTableTexts(), before);
  // One byte less is accepted, so the limit itself is still allowed, and the refusal before it
  // came from the length alone.
  change.newName = avatar64;
  EXPECT_EQ(ErrorCode(SendAs(s, "RequestChonAvatar", engine::ToJson(change))), kOk);
}

}  // namespace
