// The local server's commands and the records they carry: every command with
// its request and response type, and every record type with its JSON keys
// (in order), its defaults and a round trip of non-default values.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/Operations/Operations.h"

namespace {

namespace bj = boost::json;

// The fields view string literals, which live as long as the program, so the table needs no
// copies. The record names are compared with what the record types report through Name().
struct ExpectedCommand {
  std::string_view name;
  std::string_view request;
  std::string_view response;
};

// The registry's commands in its order, with the records of each.
const ExpectedCommand kCommands[] = {
    // battles
    {"RequestStartCheatBattle", "StartCheatBattleRequest", "StartBattleResponse"},
    {"RequestStartBattle", "StartBattleRequest", "StartBattleResponse"},
    {"RequestFinishBattle", "FinishBattleRequest", "FinishBattleResponse"},
    {"RequestHoiSinhBattle", "FinishBattleRequest", "FinishBattleResponse"},
    {"RequestHoiSinhAds", "WatchAdsRequest", "FinishBattleResponse"},
    {"RequestExtraRewardBattle", "FinishBattleRequest", "FinishBattleResponse"},
    {"RequestStartBossHunt", "StartBossHuntRequest", "StartBossHuntResponse"},
    {"RequestFinishBossHuntBattle", "FinishBattleRequest", "FinishBattleResponse"},
    {"RequestExtraRewardBossHuntBattle", "FinishBattleRequest", "FinishBattleResponse"},
    {"RequestStartWorldBoss", "StartBossHuntRequest", "StartBossHuntResponse"},
    {"RequestFinishWorldBossBattle", "FinishBattleRequest", "FinishBattleResponse"},
    // gamer and activities
    {"RequestPurchaseTheLucByGem", "GIDRequest", "UserInfoResponse"},
    {"RequestPurchaseTheLucByAd", "GIDRequest", "UserInfoResponse"},
    {"RequestClaimZomDex", "ClaimZomDexRequest", "UserInfoResponse"},
    {"RequestClaimDailyRewardOffer", "ClaimDailyOfferRewardRequest", "ClaimDailyOfferRewardResponse"},
    {"RequestClaimBayNgay", "ClaimBayNgayRequest", "ClaimBayNgayResponse"},
    {"RequestClaimGrowUp", "ClaimGrowUpRequest", "ClaimGrowUpResponse"},
    {"RequestClaimQuest", "GIDRequest", "ClaimQuestResponse"},
    {"RequestJoinWorldBoss", "GIDRequest", "JoinWorldBossResponse"},
    {"RequestClaimWorldBoss", "GIDRequest", "ClaimWorldBossResponse"},
    // lamp and items
    {"RequestXoaThanDen", "GIDRequest", "UserInfoResponse"},
    {"RequestXoaNhieuThanDen", "GIDRequest", "UserInfoResponse"},
    {"RequestAutoSellItem", "GIDRequest", "UserInfoResponse"},
    {"RequestBuyEXPThanDen", "GIDRequest", "UserInfoResponse"},
    {"RequestNangCapThanDen", "GIDRequest", "UserInfoResponse"},
    {"RequestSkipUpgradeThanDenByGem", "GIDRequest", "UserInfoResponse"},
    {"RequestSkipUpgradeThanDenByAds", "GIDRequest", "UserInfoResponse"},
    {"RequestEquipItem", "EquipItemRequest", "UserInfoResponse"},
    {"RequestSellItem", "EquipItemRequest", "UserInfoResponse"},
    {"RequestGetAFKReward", "GIDRequest", "UserInfoResponse"},
    {"RequestClaimAFKReward", "ClaimAFKRewardResquest", "UserInfoResponse"},
    {"RequestBuyHero", "BuyHeroRequest", "UserInfoResponse"},
    {"RequestSelectHero", "SelectHeroRequest", "UserInfoResponse"},
    {"RequestUpdateAutoXoaDen", "UpdateAutoXoaDenDataRequest", "UserInfoResponse"},
    // login and profile
    {"RequestLogin", "LoginRequest", "LoginResponse"},
    {"RequestGetUserInfo", "GetUserInfoRequest", "UserInfoResponse"},
    {"RequestIncreaseTutStep", "IncreaseTutStepRequest", "UserInfoResponse"},
    {"RequestDoiTen", "DoiTenRequest", "UserInfoResponse"},
    {"RequestChonAvatar", "DoiTenRequest", "UserInfoResponse"},
    // merchant
    {"RequestPurchaseMerchantItem", "PurchaseMerchantItemRequest", "PurchaseMerchantItemResponse"},
    {"RequestRefreshMerchant", "GIDRequest", "UserInfoResponse"},
    {"RequestClaimFreeDailyGold", "GIDRequest", "UserInfoResponse"},
    {"RequestClaimAdDailyGold", "GIDRequest", "UserInfoResponse"},
    // pets
    {"RequestGachaPet", "GachaPetRequest", "GachaPetResponse"},
    {"RequestEquipPet", "EquipPetRequest", "UserInfoResponse"},
    {"RequestAutoUpgradePet", "GIDRequest", "UserInfoResponse"},
    {"RequestUpgradePet", "UpgradePetRequest", "UserInfoResponse"},
    // shop
    {"RequestBuyOrderStore", "PurchaseRequestBase", "PurchaseResponse"},
    {"RequestPurchaseOfferHero", "PurchaseRequestBase", "PurchaseResponse"},
    {"RequestPurchasePremiumOffer", "PurchaseRequestBase", "PurchaseResponse"},
    {"RequestPurchaseFarmerOffer", "PurchaseRequestBase", "PurchaseResponse"},
    {"RequestBuyOrderByGem", "PurchaseRequestBase", "PurchaseResponse"},
    // farm and kitchen
    {"RequestPlantFarm", "FarmPlantRequest", "UserInfoResponse"},
    {"RequestWaterFarm", "FarmPlantRequest", "UserInfoResponse"},
    {"RequestGatLuaFarm", "FarmPlantRequest", "UserInfoResponse"},
    {"RequestUnlockFarm", "FarmPlantRequest", "UserInfoResponse"},
    {"RequestNauAn", "FarmPlantRequest", "UserInfoResponse"},
    {"RequestGetAFKBug", "FarmPlantRequest", "UserInfoResponse"},
    {"RequestMuaHatAds", "WatchAdsRequest", "ClaimRrewardResponse"},
    {"RequestMuaHatGem", "FarmPlantRequest", "ClaimRrewardResponse"},
    {"RequestRefillBinhNuoc", "GIDRequest", "UserInfoResponse"},
};

// One JSON key of a record: a value to send through it and the value a new
// record writes.
struct Key {
  // The sample and the fresh value are JSON texts, not plain strings: a text value carries its own
  // quotes, and null is written as the word. Both are parsed before they are compared, so spacing
  // inside them does not matter.
  std::string_view name;
  std::string_view sample;
  std::string_view fresh;
};

// The base decides which common keys come first. A UserInfoResponse has the two response keys and
// then UInfo, so it is a response as well; only the value Request marks a request.
enum class Base { Request, Response, UserInfoResponse };

// An empty key list is valid and means that the record adds nothing to its base, as with
// GIDRequest. The order of the keys is part of the expectation, because the tests compare the
// names as a sequence.
struct RecordCase {
  std::string_view name;
  Base base;
  std::vector<Key> keys;  // the record's own keys, after those of its base
};

// The order here is the order in which a request must write its common keys. GID and rqTime use
// integers that a double cannot hold exactly, so a reader or writer that passed them through
// floating point would change their digits and fail the round trip.
const std::vector<Key> kRequestKeys = {
    {"GID", "9007199254740993", "0"},  // 2^53 + 1: not a double
    {"SID", "2", "0"},
    {"token", R"("tk")", "null"},
    {"rqTime", "638712345678901234", "0"},
    {"ver", "104", "0"},
    {"configVer", R"("1.0.3")", "null"},
    {"platform", R"("Android")", "null"},
    {"lang", R"("vi")", "null"},
    {"coGP", "true", "false"},
    {"arg0", "-7", "0"},
    {"arg1", R"("a1")", "null"},
    {"arg2", R"("a2")", "null"},
    {"instName", R"("in")", "null"},
    {"instMode", R"("im")", "null"},
    {"pkgName", R"("pk")", "null"},
};
// The result keys come before UInfo and before a record's own keys. A new response writes an error
// code of 0 and a null message.
const std::vector<Key> kResponseKeys = {
    {"ErrorMessage", R"("why")", "null"},
    {"ErrorCode", "3", "0"},
};
// The sample gives only a few members of the nested objects. The written record may hold more of
// them, which is why the round trip looks for containment and not for equality.
const Key kUInfo = {"UInfo", R"({"GID":5,"Gamer":{"Gold":7,"Lvl":3},"ListOffers":[]})", "null"};

// Three battle responses share this key and the claim responses share the next one, so a change to
// either sample reaches several records at once. Both are copied into the rows below and have to
// be defined above them.
const Key kBattle = {"Battle", R"({"ID":"b-1","Mod":100,"bTime":45,"reward":{"Gold":10}})", "null"};
const Key kReward = {"reward", R"({"Gem":3,"M_TicketPet":1})", "null"};

// The table must have one row for each type that CommandTable::RecordTypes() returns: a new record
// type without a row fails the count and also the lookup by name. Types that belong to no command,
// such as CloseMailBoxRequest, need a row too. The order of the rows does not matter, since they
// are found by name.
const RecordCase kRecords[] = {
    {"GIDRequest", Base::Request, {}},
    {"GetUserInfoRequest", Base::Request, {{"Props", R"(["Gamer","ListItems"])", "null"}}},
    {"DoiTenRequest", Base::Request, {{"newName", R"("Meo")", "null"}}},
    {"LoginRequest",
     Base::Request,
     {{"DeviceID", R"("dev-1")", "null"},
      {"AppleID", R"("ap")", "null"},
      {"GoogleID", R"("go")", "null"},
      {"Datas", R"(["Tom","ava3"])", "null"}}},
    {"PurchaseRequestBase",
     Base::Request,
     {{"puchaseTime", R"("2024-02-29T13:05:09.1234567Z")", R"("0001-01-01T00:00:00.0000000Z")"},
      {"transID", R"("t-9")", "null"},
      {"packageName", R"("pack.gem1")", "null"},
      {"receipt", R"("r-1")", "null"}}},
    {"WatchAdsRequest",
     Base::Request,
     {{"adsId", R"("ad-1")", "null"}, {"param1", R"("b-7")", "null"}, {"param2", R"("0")", "null"}}},
    {"EquipItemRequest", Base::Request, {{"ItemID", R"("it-3")", "null"}, {"Slot", "2", "0"}}},
    {"IncreaseTutStepRequest", Base::Request, {{"Step", "12", "0"}}},
    {"ClaimAFKRewardResquest", Base::Request, {{"afkRewardData", R"({"GID":7,"afkRewards":{"Gold":120}})", "null"}}},
    {"SelectHeroRequest", Base::Request, {{"HName", R"("HeroX")", "null"}}},
    {"BuyHeroRequest", Base::Request, {{"HName", R"("HeroY")", "null"}}},
    {"StartBattleRequest", Base::Request, {{"BattleID", R"("Chap1_Lv3")", "null"}}},
    {"StartCheatBattleRequest",
     Base::Request,
     {{"BattleID", R"("b-4")", "null"}, {"chapter", "4", "0"}, {"level", "9", "0"}}},
    {"FinishBattleRequest",
     Base::Request,
     {{"BattleID", R"("b-1")", "null"},
      {"Status", "1", "0"},
      {"Mod", R"("ThoRen")", "null"},
      {"Tk", R"({"kills":12,"big":9007199254740993})", "null"}}},
    {"GachaPetRequest", Base::Request, {{"gachaIndex", "1", "0"}}},
    {"EquipPetRequest", Base::Request, {{"petEquipData", R"({"Pet1":"Miu","Pet3":"Bo"})", "null"}}},
    {"UpgradePetRequest", Base::Request, {{"petName", R"("Miu")", "null"}}},
    {"ClaimBayNgayRequest", Base::Request, {{"dayIdx", "3", "0"}}},
    {"ClaimGrowUpRequest",
     Base::Request,
     {{"grownUp", R"("g1")", "null"}, {"tier", R"("Vip")", "null"}, {"idx", "2", "0"}}},
    {"StartBossHuntRequest",
     Base::Request,
     {{"BattleID", R"("boss-2")", "null"}, {"BossType", R"("ThoRen")", "null"}, {"costType", R"("Gem")", "null"}}},
    {"ClaimZomDexRequest", Base::Request, {{"zomName", R"("Zom01")", "null"}}},
    {"ClaimDailyOfferRewardRequest", Base::Request, {{"packageName", R"("daily.1")", "null"}, {"idx", "6", "0"}}},
    {"CloseMailBoxRequest", Base::Request, {{"listMails", R"([{"ID":"m1","status":2}])", "null"}}},
    {"ClaimMailRewardRequest", Base::Request, {{"claimMailData", R"({"ID":"m1","name":"Gift"})", "null"}}},
    {"PurchaseMerchantItemRequest", Base::Request, {{"index", "5", "0"}}},
    {"UpdateAutoXoaDenDataRequest", Base::Request, {{"data", R"({"MaxNum":10,"MinRarity":2})", "null"}}},
    {"FarmPlantRequest", Base::Request, {{"Slot", "3", "0"}, {"Name", R"("HatCaRot")", "null"}}},

    {"ExDataBase", Base::Response, {}},
    {"UserInfoResponse", Base::UserInfoResponse, {}},
    {"LoginResponse", Base::UserInfoResponse, {{"Token", R"("tok")", "null"}, {"BattleID", R"("b-2")", "null"}}},
    {"PurchaseResponse", Base::UserInfoResponse, {{"transID", R"("t-1")", "null"}, {"checkMail", "true", "false"}}},
    {"StartBattleResponse", Base::UserInfoResponse, {kBattle}},
    {"FinishBattleResponse", Base::UserInfoResponse, {kBattle}},
    {"StartBossHuntResponse", Base::UserInfoResponse, {kBattle}},
    {"GachaPetResponse", Base::UserInfoResponse, {{"petNames", R"(["Miu","Bo","Miu"])", "null"}}},
    {"JoinWorldBossResponse", Base::UserInfoResponse, {{"group", R"({"GroupID":"g-1","ScoreDics":{"42":9}})", "null"}}},
    {"ClaimBayNgayResponse", Base::UserInfoResponse, {kReward}},
    {"ClaimGrowUpResponse", Base::UserInfoResponse, {kReward}},
    {"ClaimQuestResponse", Base::UserInfoResponse, {kReward}},
    {"ClaimWorldBossResponse", Base::UserInfoResponse, {kReward}},
    {"ClaimDailyOfferRewardResponse", Base::UserInfoResponse, {kReward}},
    {"PurchaseMerchantItemResponse", Base::UserInfoResponse, {kReward}},
    {"ClaimRrewardResponse", Base::UserInfoResponse, {kReward}},
    {"AssetBundleConfigResponse", Base::Response, {{"data", R"("[]")", "null"}, {"version", "3", "0"}}},
    {"ListServerResponse", Base::Response, {{"servers", R"([{"ID":1,"Name":"S1","Desc":"new"}])", "[]"}}},
};

// The pointer leads into the static table and stays valid for the whole run. A null result means
// that a type has no row, and the callers stop at it with ASSERT_NE before they read the case.
const RecordCase* FindCase(std::string_view name) {
  for (const RecordCase& c : kRecords) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The base keys followed by the record's own.
std::vector<Key> AllKeys(const RecordCase& c) {
  // The base list is copied, so adding to it leaves the shared one untouched. For LoginResponse
  // the result is ErrorMessage, ErrorCode, UInfo, Token, BattleID.
  std::vector<Key> keys = c.base == Base::Request ? kRequestKeys : kResponseKeys;
  if (c.base == Base::UserInfoResponse) keys.push_back(kUInfo);
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  return keys;
}

std::vector<std::string> KeysOf(const bj::object& o) {
  std::vector<std::string> keys;
  // A Boost.JSON object iterates in insertion order, so for a parsed text this is the order of the
  // keys in that text. Comparing two objects directly would ignore the order, hence the separate
  // list of names.
  for (const auto& member : o) keys.emplace_back(member.key());
  return keys;
}

// Every member of `part` is in `whole` with a value that contains it.
::testing::AssertionResult Contains(const bj::value& whole, const bj::value& part, const std::string& at) {
  // Objects are matched one way: a member in the whole that the part does not name is accepted.
  // The check goes down through nested values and extends the path on the way, so a mismatch deep
  // in the battle sample is reported as Battle.reward.Gold.
  if (part.is_object()) {
    if (!whole.is_object()) return ::testing::AssertionFailure() << at << ": expected an object, got " << whole;
    for (const auto& member : part.get_object()) {
      const bj::value* got = whole.get_object().if_contains(member.key());
      if (!got) return ::testing::AssertionFailure() << at << "." << member.key() << " is missing";
      auto r = Contains(*got, member.value(), at + "." + std::string(member.key()));
      // The first mismatch ends the search and is handed up unchanged, with its full path.
      if (!r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (part.is_array()) {
    // An array must have the same length and order as the sample; only objects inside it may hold
    // extra members. For ListOffers the sample is an empty array, so the written one must be empty
    // too.
    if (!whole.is_array() || whole.get_array().size() != part.get_array().size()) {
      return ::testing::AssertionFailure() << at << ": expected " << part << ", got " << whole;
    }
    for (std::size_t i = 0; i < part.get_array().size(); ++i) {
      auto r = Contains(whole.get_array()[i], part.get_array()[i], at + "[" + std::to_string(i) + "]");
      if (!r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  // Numbers, strings, booleans and null have to be equal, with no tolerance for numbers.
  if (whole == part) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << at << ": expected " << part << ", got " << whole;
}

TEST(CommandTableTest, HoldsTheSixtyOneCommandsInRegistryOrderWithTheirRecords) {
  const auto all = CommandTable::All();
  // The sizes must agree before the loop, because the index taken from one table is used in the
  // other.
  ASSERT_EQ(all.size(), std::size(kCommands));
  // The fixed number also catches a command that is added to, or removed from, both tables
  // together.
  ASSERT_EQ(all.size(), 61u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(std::string(kCommands[i].name));
    EXPECT_EQ(all[i].name, kCommands[i].name);
    // Both pointers are dereferenced below, so a missing record type has to stop the test here.
    ASSERT_NE(all[i].request, nullptr);
    ASSERT_NE(all[i].response, nullptr);
    EXPECT_EQ(all[i].request->Name(), kCommands[i].request);
    EXPECT_EQ(all[i].response->Name(), kCommands[i].response);
    // The names alone would not show a request and a response type that are swapped in kind, so
    // the kind is checked as well.
    EXPECT_TRUE(all[i].request->IsRequest());
    EXPECT_FALSE(all[i].response->IsRequest());
    // The addresses are compared, not the contents: Find must lead to the very entry that All()
    // shows, not to a copy or to another entry of the same name.
    EXPECT_EQ(CommandTable::Find(kCommands[i].name), &all[i]);
  }
}

TEST(CommandTableTest, FindsExactNamesOnly) {
  EXPECT_NE(CommandTable::Find("RequestStartBattle"), nullptr);
  // The names differ from a real one in case, lack the prefix or are empty. The last two are built
  // from records that exist as types but are tied to no command.
  for (std::string_view name : {"requeststartbattle", "RequestStartbattle", "StartBattle", "", "RequestCloseMailBox",
                                "RequestClaimMailReward"}) {
    EXPECT_EQ(CommandTable::Find(name), nullptr) << name;
  }
  EXPECT_EQ(CommandTable::FindRecordType("startbattlerequest"), nullptr);
  // Looking a type up by its name and asking for it by its C++ type must give the same object,
  // since other tests compare RecordType pointers to tell the types apart.
  EXPECT_EQ(CommandTable::FindRecordType("StartBattleRequest"), &CommandTable::TypeOf<StartBattleRequest>());
}

TEST(CommandTableTest, EveryRecordTypeIsListedOnceAndCovered) {
  const auto types = CommandTable::RecordTypes();
  // The count finds a row in kRecords whose type is gone, while the loop finds a type that has no
  // row.
  EXPECT_EQ(types.size(), std::size(kRecords));
  for (const RecordType* type : types) {
    SCOPED_TRACE(std::string(type->Name()));
    const RecordCase* c = FindCase(type->Name());
    ASSERT_NE(c, nullptr) << "no expected keys for this record";
    // The lookup must return this same pointer, so two different types cannot share one name: one
    // of them would get the other back.
    EXPECT_EQ(CommandTable::FindRecordType(type->Name()), type);
    EXPECT_EQ(type->IsRequest(), c->base == Base::Request);
    // This is true only for responses that carry UInfo. ExDataBase, AssetBundleConfigResponse and
    // ListServerResponse are responses without it.
    EXPECT_EQ(type->CarriesUserInfo(), c->base == Base::UserInfoResponse);
  }
  // The remote-only records are known as types but belong to no command.
  for (std::string_view name : {"CloseMailBoxRequest", "ClaimMailRewardRequest", "AssetBundleConfigResponse",
                                "ListServerResponse"}) {
    EXPECT_NE(CommandTable::FindRecordType(name), nullptr) << name;
    for (const CommandInfo& command : CommandTable::All()) {
      EXPECT_NE(command.request->Name(), name);
      EXPECT_NE(command.response->Name(), name);
    }
  }
}

// A new record writes its keys in order (base keys first, UInfo right after
// the result code) with its defaults.
TEST(CommandTableTest, NewRecordsWriteTheirKeysInOrderWithTheirDefaults) {
  // The loop goes over the registered types and not over kRecords, so a type that has just been
  // added is tested at once and fails until its expected keys are written down.
  for (const RecordType* type : CommandTable::RecordTypes()) {
    SCOPED_TRACE(std::string(type->Name()));
    const RecordCase* c = FindCase(type->Name());
    ASSERT_NE(c, nullptr);
    const bj::value tree = engine::ParseJsonTree(type->DefaultJson());
    // get_object() below requires an object, so anything else must end the test here.
    ASSERT_TRUE(tree.is_object());
    const std::vector<Key> keys = AllKeys(*c);
    std::vector<std::string> expected;
    for (const Key& k : keys) expected.emplace_back(k.name);
    // This compares the whole sequence, so a missing key, an extra key and a wrong position all
    // fail.
    EXPECT_EQ(KeysOf(tree.get_object()), expected);
    for (const Key& k : keys) {
      const bj::value* got = tree.get_object().if_contains(k.name);
      // A missing key has already been reported by the comparison of the names, so here it is only
      // passed over and the other defaults are still checked.
      if (got) {
        // Defaults are compared for full equality, unlike the samples of the round trip. An unset
        // object must be written as null and not as an empty object, while the server list of a
        // new ListServerResponse is an empty array.
        EXPECT_EQ(*got, engine::ParseJsonTree(k.fresh)) << k.name;
      }
    }
  }
}

// Values sent through every key come back, in key order; unknown keys are
// dropped.
TEST(CommandTableTest, RecordsReadAndWriteEveryKey) {
  for (const RecordType* type : CommandTable::RecordTypes()) {
    SCOPED_TRACE(std::string(type->Name()));
    const RecordCase* c = FindCase(type->Name());
    ASSERT_NE(c, nullptr);
    const std::vector<Key> keys = AllKeys(*c);
    bj::object input;
    // The unknown key goes in first and does not appear in the expected names, so the comparison
    // below fails if it is kept.
    input["NotAKey"] = 1;
    for (const Key& k : keys) input[k.name] = engine::ParseJsonTree(k.sample);

    // The text is read into the typed record and written out again below, so a key that is only
    // read or only written is lost on the way and shows up as missing.
    const ProtocolRecord record = type->Parse(engine::WriteJsonTree(input));
    // The record keeps the type that parsed it, as the same object and not only as an equal name.
    EXPECT_EQ(&record.Type(), type);
    const bj::value out = engine::ParseJsonTree(record.ToJson());
    ASSERT_TRUE(out.is_object());
    std::vector<std::string> expected;
    for (const Key& k : keys) expected.emplace_back(k.name);
    EXPECT_EQ(KeysOf(out.get_object()), expected);
    for (const Key& k : keys) {
      const bj::value* got = out.get_object().if_contains(k.name);
      // The pointer is dereferenced in the next check, so a lost key has to stop the test.
      ASSERT_NE(got, nullptr) << k.name;
      // Nested records may write members that the sample leaves out, so only the values that were
      // sent are looked for. The key is the start of the path in the failure message.
      EXPECT_TRUE(Contains(*got, engine::ParseJsonTree(k.sample), std::string(k.name)));
    }
  }
}

TEST(CommandTableTest, RecordsReachTheirCommonKeysAndTheirType) {
  const CommandInfo* login = CommandTable::Find("RequestLogin");
  ASSERT_NE(login, nullptr);
  // Only two keys are given: one from the common request part and one of the login's own. Keys
  // left out are no error.
  const ProtocolRecord request = login->request->Parse(R"({"GID":77,"DeviceID":"d"})");
  ASSERT_NE(request.AsRequest(), nullptr);
  EXPECT_EQ(request.AsRequest()->GID, 77);
  EXPECT_EQ(request.AsResponse(), nullptr);
  ASSERT_NE(request.As<LoginRequest>(), nullptr);
  EXPECT_EQ(request.As<LoginRequest>()->DeviceID, "d");
  // GIDRequest adds no keys of its own, so it would fit the data of a login request; As still
  // returns null because the record was parsed as a LoginRequest. A caller that needs only the
  // common keys uses AsRequest instead.
  EXPECT_EQ(request.As<GIDRequest>(), nullptr) << "As<T> asks for the exact type";

  // The code arrives as the number 9 and is read as the enum value INVALID_REQUEST. As with
  // requests, the accessor for the other kind gives null instead of a wrongly typed pointer.
  const ProtocolRecord response = login->response->Parse(R"({"ErrorCode":9,"Token":"t"})");
  ASSERT_NE(response.AsResponse(), nullptr);
  EXPECT_EQ(response.AsResponse()->ErrorCode, ERROR_CODE::INVALID_REQUEST);
  EXPECT_EQ(response.AsRequest(), nullptr);
}

TEST(CommandTableTest, TextThatIsNotTheRecordFailsWithTheReadersError) {
  // Three stages can fail: the text is no JSON, it is JSON but not an object, or a member has the
  // wrong type, here a word where Status takes a number. A caller can handle them alike, since the
  // same exception type comes out.
  const RecordType& type = CommandTable::TypeOf<FinishBattleRequest>();
  EXPECT_THROW(type.Parse("not json"), engine::JsonError);
  EXPECT_THROW(type.Parse("[1,2]"), engine::JsonError);
  EXPECT_THROW(type.Parse(R"({"Status":"won"})"), engine::JsonError);
}

TEST(OperationRecordsTest, AnEmptyStatisticsMapIsAnEmptyObject) {
  FinishBattleRequest request;
  // A new request leaves Tk unset and writes it as null. An empty map has to stay distinct from
  // that and be written as an object without members.
  request.Tk = NewMap<std::string, int64_t>();
  const bj::value tree = engine::ParseJsonTree(engine::ToJson(request));
  EXPECT_EQ(tree.at("Tk"), bj::value(bj::object()));
}

TEST(OperationRecordsTest, RewardResponsesCarryAGeneralRewardAsItsAmounts) {
  ClaimRrewardResponse response;
  // The reward gets an amount and a name, but only the amount is expected in the JSON. The
  // comparison at the end is for equality, so a Name key or an amount written as zero would fail
  // it.
  auto granted = New<GeneralReward>();
  granted->AddGold(40);
  granted->Name = "Seeds";
  response.reward = granted;
  const bj::value tree = engine::ParseJsonTree(engine::ToJson(response));
  EXPECT_EQ(tree.at("reward"), engine::ParseJsonTree(R"({"Gold":40})"));
}

}  // namespace
