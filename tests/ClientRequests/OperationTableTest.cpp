// Every operation of the request layer, called as its callers call it, on a
// local server whose handlers answer what each case needs: the command it
// sends, whether it covers the screen, the parts it saves in order, and what
// its completion callback receives on a success, a refusal and an empty
// answer. This one table holds the facts of every operation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/Network/RequestFrame.h"
#include "ClientRequests/ClientOperations.h"
#include "Engine/Json.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/Operations/Operations.h"

namespace {

using K = CallbackKind;
using Got = std::vector<std::string>;

// What the callbacks receive, as text.
std::string Yes(bool ok) { return ok ? "true" : "false"; }
// Tells only whether a response was passed on, not what is in it. It fits whatever type can be
// tested as a condition.
template <class T>
std::string Some(const T& p) {
  return p ? "value" : "null";
}

// Like the builders below, this returns a callback that holds a reference to the caller's list.
// The list must therefore live until the answer has been delivered, some frames after the call. A
// battle without an ID would show as "?", which keeps it distinct from a missing battle.
ServerLayer::OnBattle Battle(Got& got) {
  return [&got](bool ok, const Ref<BattleData>& b) { got.push_back(Yes(ok) + " " + (b ? b->ID.value_or("?") : "null")); };
}
ServerLayer::OnSlot Slot(Got& got) {
  // The slot is written out on failure too, because the caller gets back the slot it asked for
  // whatever the outcome.
  return [&got](bool ok, int32_t slot) { got.push_back(Yes(ok) + " " + std::to_string(slot)); };
}
ServerLayer::OnUserInfo Answer(Got& got) {
  return [&got](bool ok, const Ref<UserInfoResponse>& r) { got.push_back(Yes(ok) + " " + Some(r)); };
}
ServerLayer::OnClaim Claim(Got& got) {
  return [&got](bool ok, const Ref<ClaimRrewardResponse>& r) { got.push_back(Yes(ok) + " " + Some(r)); };
}
ServerLayer::OnFinished Finished(Got& got) {
  return [&got](bool ok) { got.push_back(Yes(ok)); };
}
// The gold amount identifies which reward was handed over: in kSuccess the player data's reward
// holds 5 and the separate "reward" field holds 9, so mixing up the two sources would change the
// text.
ServerLayer::OnReward Reward(Got& got) {
  return [&got](bool ok, const Ref<GeneralReward>& r) {
    got.push_back(Yes(ok) + " " + (r ? std::to_string(r->GetGold()) + " gold" : "null"));
  };
}
// There is no success flag in this kind; a null reward is the sole sign of failure.
ServerLayer::OnCard Card(Got& got) {
  return [&got](const Ref<CardReward>& r) { got.push_back(r ? std::to_string(r->GetGold()) + " gold" : "null"); };
}
ServerLayer::OnTexts Texts(Got& got) {
  return [&got](const ListRef<Text>& t) { got.push_back(t ? std::to_string(t->size()) + " texts" : "null"); };
}
// This kind carries no outcome at all, so a caller cannot tell a refusal from a success by it.
ServerLayer::OnDone Done(Got& got) {
  return [&got] { got.push_back("called"); };
}

// What each kind receives: on a success, a refusal and an empty answer.
struct KindValues {
  // K::None has no row in kKinds. The lookup then finds nothing, and the test demands that no
  // callback was recorded.
  K kind;
  const char* success;
  // Refusal and empty answer are kept apart because the kinds that pass on the whole response
  // differ here: a refused response still arrives as "false value", while an empty answer leaves
  // nothing to pass on and gives "false null".
  const char* refusal;
  const char* empty;
};
// The values follow from kSuccess and from the arguments in Operations(). "true b-1" is the
// battle's ID, "true 5 gold" the first reward of the player data, "9 gold" the "reward" field and
// "1 texts" the single pet name. The 3 of the Slot row is the slot that both farm calls of that
// kind pass, so a new Slot operation must be called with 3 as well.
constexpr KindValues kKinds[] = {
    {K::Battle, "true b-1", "false null", "false null"},
    {K::Slot, "true 3", "false 3", "false 3"},
    {K::UserInfo, "true value", "false value", "false null"},
    {K::Claim, "true value", "false value", "false null"},
    {K::Finished, "true", "false", "false"},
    {K::Reward, "true 5 gold", "false null", "false null"},
    {K::Card, "9 gold", "null", "null"},
    {K::Texts, "1 texts", "null", "null"},
    {K::Done, "called", "called", "called"},
};

struct Op {
  // The key under which ClientOperations::Find looks up the row. It can differ from the command:
  // EquipItem sends RequestEquipItem, and both AutoEquipPet and EquipPet send RequestEquipPet.
  const char* name;
  const char* command;
  // Whether the loading popup is up right after the call, while the answer is still outstanding.
  bool covered;
  // One element is one save, its parts joined by commas. {kBattle, "BattleUI"} therefore means two
  // saves, and merging them into one string would describe a different behaviour.
  Got saves;  // on success, in order
  K kind;
  // Makes the call with a callback that writes into the given list. Operations of kind K::None
  // take no callback and leave the list unused.
  std::function<void(ServerLayer&, Got&)> call;
};

// Saves are compared as text, so the order of the parts matters as much as their presence.
const std::string kBattle = "Gamer,GTTGs,ListItems,ListMaterials,ListHeroes,Progress,ListPets,ListBuilding,ZomDex,ListVuons,DanhHieu";

// Lists 53 operations, one row each. The handlers do not look at the request when they answer, so
// the arguments need only get each operation as far as sending; the slot number is the exception,
// since Slot callbacks hand it back. A new operation with a command needs a row here, or the count
// check in the test fails.
std::vector<Op> Operations() {
  return {
      // battles
      {"RequestStartBattle", "RequestStartBattle", true, {kBattle, "BattleUI"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestStartBattle(); }},
      {"RequestStartCheatBattle", "RequestStartCheatBattle", true, {kBattle, "BattleUI"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestStartCheatBattle(2, 3); }},
      {"RequestFinishBattle", "RequestFinishBattle", false, {kBattle, "BattleUI"}, K::Battle,
       [](ServerLayer& l, Got& g) { l.RequestFinishBattle("b-1", 1, Battle(g)); }},
      {"RequestExtraRewardBattle", "RequestExtraRewardBattle", true, {kBattle}, K::Battle,
       [](ServerLayer& l, Got& g) { l.RequestExtraRewardBattle("b-1", Battle(g)); }},
      {"RequestHoiSinhBattle", "RequestHoiSinhBattle", true, {kBattle}, K::Battle,
       [](ServerLayer& l, Got& g) { l.RequestHoiSinhBattle("b-1", "Normal", Battle(g)); }},
      {"RequestHoiSinhAds", "RequestHoiSinhAds", true, {kBattle}, K::Battle,
       [](ServerLayer& l, Got& g) { l.RequestHoiSinhAds("b-1", "Normal", Battle(g)); }},
      {"RequestStartBossHunt", "RequestStartBossHunt", true, {kBattle, "BossHunt,BossBattleUI"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestStartBossHunt("ThoRen", "Free"); }},
      {"RequestFinishBossHunt", "RequestFinishBossHuntBattle", false, {kBattle, "BossHunt,BossBattleUI"}, K::Battle,
       [](ServerLayer& l, Got& g) { l.RequestFinishBossHunt("b-1", 2, Battle(g)); }},
      {"RequestExtraRewardBossBattle", "RequestExtraRewardBossHuntBattle", true, {kBattle, "BossHunt,BossBattleUI"},
       K::Battle, [](ServerLayer& l, Got& g) { l.RequestExtraRewardBossBattle("b-1", Battle(g)); }},
      {"RequestStartWorldBoss", "RequestStartWorldBoss", true, {kBattle, "BossHunt,WorldBoss,BossBattleUI"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestStartWorldBoss("Gem"); }},
      {"RequestFinishWorldBoss", "RequestFinishWorldBossBattle", false, {kBattle, "BossHunt,WorldBoss,BossBattleUI"},
       K::Battle, [](ServerLayer& l, Got& g) { l.RequestFinishWorldBoss("b-1", 1, Battle(g)); }},
      // farm, kitchen and stamina
      {"RequestPlantFarm", "RequestPlantFarm", true, {"Gamer,ListMaterials,ListVuons"}, K::Slot,
       [](ServerLayer& l, Got& g) { l.RequestPlantFarm(3, "Seed", Slot(g)); }},
      {"RequestWaterFarm", "RequestWaterFarm", true, {"Gamer,ListMaterials,ListVuons"}, K::Slot,
       [](ServerLayer& l, Got& g) { l.RequestWaterFarm(3, Slot(g)); }},
      {"RequestGatLuaFarm", "RequestGatLuaFarm", true, {"Gamer,ListMaterials,ListVuons"}, K::UserInfo,
       [](ServerLayer& l, Got& g) { l.RequestGatLuaFarm(3, Answer(g)); }},
      {"RequestUnlockFarm", "RequestUnlockFarm", true, {"Gamer,ListMaterials,ListVuons"}, K::UserInfo,
       [](ServerLayer& l, Got& g) { l.RequestUnlockFarm(3, Answer(g)); }},
      {"RequestGetAFKBug", "RequestGetAFKBug", true, {"Gamer,Progress,ListMaterials,ListVuons"}, K::UserInfo,
       [](ServerLayer& l, Got& g) { l.RequestGetAFKBug(Answer(g)); }},
      {"RequestMuaHatGem", "RequestMuaHatGem", true, {"Gamer,Progress,ListMaterials,ListVuons"}, K::Claim,
       [](ServerLayer& l, Got& g) { l.RequestMuaHatGem(Claim(g)); }},
      {"RequestMuaHatAds", "RequestMuaHatAds", true, {"Gamer,Progress,ListMaterials,ListVuons"}, K::Claim,
       [](ServerLayer& l, Got& g) { l.RequestMuaHatAds("ad-1", Claim(g)); }},
      {"RequestNauAn", "RequestNauAn", true, {"Gamer,ListItems,ListHeroes,ListPets,ListMaterials,Progress,DanhHieu"},
       K::UserInfo, [](ServerLayer& l, Got& g) { l.RequestNauAn(3, Answer(g)); }},
      {"RequestRefillBinhNuoc", "RequestRefillBinhNuoc", true, {"Gamer,GTTGs,ListMaterials,Counters"}, K::UserInfo,
       [](ServerLayer& l, Got& g) { l.RequestRefillBinhNuoc(Answer(g)); }},
      {"RequestPurchaseTheLucByGem", "RequestPurchaseTheLucByGem", true, {"Gamer,ListMaterials,GTTGs"}, K::Done,
       [](ServerLayer& l, Got& g) { l.RequestPurchaseTheLucByGem(Done(g)); }},
      {"RequestPurchaseTheLucByAd", "RequestPurchaseTheLucByAd", true, {"Gamer,ListMaterials,GTTGs"}, K::Done,
       [](ServerLayer& l, Got& g) { l.RequestPurchaseTheLucByAd(Done(g)); }},
      // heroes, idle reward, lamp and items
      {"RequestSelectHero", "RequestSelectHero", true, {"Gamer,ListHeroes"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.RequestSelectHero("Cat", Finished(g)); }},
      {"RequestBuyHero", "RequestBuyHero", true, {"Gamer,ListHeroes,DanhHieu"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.RequestBuyHero("Cat", Finished(g)); }},
      {"RequestGetAFKReward", "RequestGetAFKReward", true, {"Gamer,Progress,AFKReward"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.RequestGetAFKReward(Finished(g)); }},
      {"RequestClaimAFKReward", "RequestClaimAFKReward", true, {"Gamer,Progress,AFKReward"}, K::Reward,
       [](ServerLayer& l, Got& g) { l.RequestClaimAFKReward(std::make_shared<AFKRewardData>(), Reward(g)); }},
      {"RequestBuyEXPThanDen", "RequestBuyEXPThanDen", true, {"Gamer,ListBuilding,ListMaterials,ListItems"},
       K::Finished, [](ServerLayer& l, Got& g) { l.RequestBuyEXPThanDen(Finished(g)); }},
      {"RequestNangCapThanDen", "RequestNangCapThanDen", true, {"Gamer,ListBuilding,ListMaterials,ListItems"},
       K::Finished, [](ServerLayer& l, Got& g) { l.RequestNangCapThanDen(Finished(g)); }},
      {"RequestSkipUpgradeThanDenByGem", "RequestSkipUpgradeThanDenByGem", true,
       {"Gamer,ListBuilding,ListMaterials,ListItems"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.RequestSkipUpgradeThanDenByGem(Finished(g)); }},
      {"RequestSkipUpgradeThanDenByAds", "RequestSkipUpgradeThanDenByAds", true,
       {"Gamer,ListBuilding,ListMaterials,ListItems"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.RequestSkipUpgradeThanDenByAds(Finished(g)); }},
      {"EquipItem", "RequestEquipItem", true, {"Gamer,ListItems"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.EquipItem("i-1", 2, Finished(g)); }},
      {"SellItem", "RequestSellItem", true, {"Gamer,ListItems,GTTGs"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.SellItem("i-1", Finished(g)); }},
      {"RequestXoaThanDen", "RequestXoaThanDen", true, {"Gamer,ListBuilding,ListMaterials,ListItems,TichLuyUI"},
       K::None, [](ServerLayer& l, Got&) { l.RequestXoaThanDen(); }},
      {"RequestXoaNhieuThanDen", "RequestXoaNhieuThanDen", true,
       {"Gamer,ListBuilding,ListMaterials,ListItems,AutoXoaDenData,TichLuyUI"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestXoaNhieuThanDen(); }},
      {"RequestUpdateAutoXoaDen", "RequestUpdateAutoXoaDen", true, {"Gamer,AutoXoaDenData"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestUpdateAutoXoaDen(std::make_shared<AutoXoaDenData>()); }},
      {"RequestAutoSellItem", "RequestAutoSellItem", true, {"Gamer,GTTGs,ListItems,AutoXoaDenData"}, K::Done,
       [](ServerLayer& l, Got& g) { l.RequestAutoSellItem(Done(g)); }},
      // activities and claims
      {"RequestClaimZomDex", "RequestClaimZomDex", true, {"Gamer,ListMaterials,ZomDex"}, K::Done,
       [](ServerLayer& l, Got& g) { l.RequestClaimZomDex("Zom", Done(g)); }},
      {"RequestClaimDailyRewardOffer", "RequestClaimDailyRewardOffer", true,
       {"Gamer,ListMaterials,GTTGs,DailyRewardOffers"}, K::Done,
       [](ServerLayer& l, Got& g) { l.RequestClaimDailyRewardOffer("offer", 1, Done(g)); }},
      {"RequestClaimBayNgay", "RequestClaimBayNgay", true, {"Gamer,ListMaterials,BayNgay"}, K::Card,
       [](ServerLayer& l, Got& g) { l.RequestClaimBayNgay(0, Card(g)); }},
      {"RequestClaimGrowUp", "RequestClaimGrowUp", true, {"Gamer,ListMaterials,GrownUp"}, K::Card,
       [](ServerLayer& l, Got& g) { l.RequestClaimGrowUp("GrownUpThanDen", "free", 0, Card(g)); }},
      {"RequestClaimQuest", "RequestClaimQuest", true, {"Gamer,ListMaterials,Quest"}, K::Card,
       [](ServerLayer& l, Got& g) { l.RequestClaimQuest(Card(g)); }},
      {"RequestJoinBossTheGioi", "RequestJoinWorldBoss", true, {"Gamer,ListBuilding,WorldBoss"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestJoinBossTheGioi(); }},
      {"RequestClaimWorldBoss", "RequestClaimWorldBoss", true, {"Gamer,ListMaterials,ListBuilding,WorldBoss"},
       K::Card, [](ServerLayer& l, Got& g) { l.RequestClaimWorldBoss(Card(g)); }},
      // pets
      {"RequestGachaPet", "RequestGachaPet", true, {"Gamer,ListBuilding,ListMaterials,ListPets"}, K::Texts,
       [](ServerLayer& l, Got& g) { l.RequestGachaPet(1, Texts(g)); }},
      {"AutoEquipPet", "RequestEquipPet", true, {"Gamer,ListPets,Progress"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.AutoEquipPet(Finished(g)); }},
      {"AutoUpgradePet", "RequestAutoUpgradePet", true, {"Gamer,ListPets"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.AutoUpgradePet(Finished(g)); }},
      {"UpgradePet", "RequestUpgradePet", true, {"Gamer,ListPets"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.UpgradePet(Finished(g), "Pet_1"); }},
      {"EquipPet", "RequestEquipPet", true, {"Gamer,ListPets"}, K::Finished,
       [](ServerLayer& l, Got& g) { l.EquipPet(Finished(g), std::make_shared<PetEquipData>()); }},
      // shop and merchant
      {"RequestBuyOrderByGem", "RequestBuyOrderByGem", true, {"Gamer,ListMaterials"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestBuyOrderByGem("gem_1", "t", "r", "shop"); }},
      {"RequestPurchaseMerchantItem", "RequestPurchaseMerchantItem", true,
       {"Gamer,ListBuilding,Merchant,ListMaterials"}, K::Done,
       [](ServerLayer& l, Got& g) { l.RequestPurchaseMerchantItem(0, Done(g)); }},
      {"RequestRefreshMerchant", "RequestRefreshMerchant", true, {"Gamer,ListBuilding,Merchant,ListMaterials"},
       K::None, [](ServerLayer& l, Got&) { l.RequestRefreshMerchant(); }},
      {"RequestClaimFreeDailyGold", "RequestClaimFreeDailyGold", true, {"Gamer,ListMaterials"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestClaimFreeDailyGold(); }},
      {"RequestClaimAdDailyGold", "RequestClaimAdDailyGold", true, {"Gamer,ListMaterials"}, K::None,
       [](ServerLayer& l, Got&) { l.RequestClaimAdDailyGold(); }},
  };
}

class OperationTableTest : public ClientFixture {
 protected:
  // Puts a recording handler in place for each command of the table, so no request of these tests
  // reaches the real server logic, and a command sent by mistake is recorded under its own name.
  OperationTableTest() {
    for (const CommandInfo& command : CommandTable::All()) {
      const std::string name(command.name);
      // The name is copied into the handler because the local string ends with each pass of the
      // loop. The command is captured by reference, so this relies on the table's entries
      // outliving the handlers.
      handlers.push_back(std::make_unique<ScopedHandler>(name, [this, name, &command](const std::string& data) {
        sent.push_back(name);
        requests.push_back(data);
        // Normalise passes the shared text through the response type of this command, which lets
        // one text serve operations with different responses. An empty answer skips that step and
        // is returned as it is, because the empty text itself is the case under test.
        return answer.empty() ? std::string() : command.response->Normalise(answer);
      }));
    }
    // Some pets, so that the automatic equipping has something to send.
    auto pet = std::make_shared<PetData>();
    pet->Name = "Pet_1";
    pet->Rarity = 2;
    // Set on the client directly, before any request, since the automatic equipping works from the
    // pets the client already holds.
    client().UserInfo->ListPets = NewList<Ref<PetData>>({pet});
  }

  // The answers: every record's own fields are read from one text.
  static constexpr const char* kSuccess =
      R"({"ErrorCode":0,"UInfo":{"GID":42,"Rewards":[{"Gold":5}]},"Battle":{"ID":"b-1"},"reward":{"Gold":9},)"
      R"("petNames":["Pet_2"],"group":{"GroupID":"g-1"}})";
  // The error code is not zero, but the text is still a complete response. That is what separates
  // a refusal from the empty answer, which gives the callbacks no response to receive.
  static constexpr const char* kRefusal = R"({"ErrorCode":3,"ErrorMessage":"not now"})";

  // Owned by the fixture, so the registrations last for the whole test and end with it.
  std::vector<std::unique_ptr<ScopedHandler>> handlers;
  std::string answer;
  std::vector<std::string> sent;
  std::vector<std::string> requests;
};

TEST_F(OperationTableTest, EveryOperationSendsItsCommandCoversAndSavesInOrder) {
  // Captures the log over all operations and outcomes; the check after the loops reads it once for
  // the entire run.
  engine::ScopedLogCapture quiet;
  const std::vector<Op> ops = Operations();
  size_t tableRows = 0;
  // Rows without a command add nothing, so operations that send nothing do not have to appear in
  // Operations().
  for (const ClientOperation& row : ClientOperations::All()) tableRows += row.Command() ? 1 : 0;
  // With the 53 rows above, the table must hold 59 operations with a command. A new one therefore
  // fails here until it is given a row, or the 6 is raised because it is covered elsewhere.
  EXPECT_EQ(ops.size(), tableRows - 6) << "every operation that the local server answers, but the six of login and player (LoginRequestsTest)";

  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    const ClientOperation* row = ClientOperations::Find(op.name);
    // Has to be an ASSERT: the next check reads through the pointer, so the test must stop if the
    // name is unknown.
    ASSERT_NE(row, nullptr);
    // Ties this table to the one in ClientOperations, so a kind changed in just one of them is
    // noticed.
    EXPECT_EQ(row->callback, op.kind);
    // Stays null for K::None, which selects the branch below that expects no callback.
    const KindValues* kind = nullptr;
    for (const KindValues& k : kKinds)
      if (k.kind == op.kind) kind = &k;

    for (const char* outcome : {"success", "refusal", "empty"}) {
      SCOPED_TRACE(outcome);
      // Chosen before the call, because the handler reads the answer while the request is being
      // sent. Comparing with a std::string compares the characters; two bare char pointers would
      // compare addresses.
      answer = outcome == std::string("success") ? kSuccess : outcome == std::string("refusal") ? kRefusal : "";
      sent.clear();
      saves.clear();
      // A fresh list for each outcome. It outlives the frames stepped below, as the callbacks hold
      // a reference to it.
      Got got;
      layer().lastLampRubTime = -1e9;  // each rub passes the throttle
      op.call(layer(), got);
      // Checks that exactly one command was sent, and that it went out during the call itself. It
      // stops the test on a mismatch, since the later checks would then describe some other
      // request.
      ASSERT_EQ(sent, std::vector<std::string>{op.command});
      // Must be read before frames are stepped, while the answer is still pending. It also relies
      // on the cover of the previous outcome having gone during its 40 frames; a cover left behind
      // would fail the next operation that expects none.
      EXPECT_EQ(PopupNetworkLoading::instance() != nullptr, op.covered);
      EXPECT_TRUE(got.empty()) << "answered on a later frame";
      Frames(40);  // a lamp rub shows its result 0.55 s after it was sent
      const bool success = outcome == std::string("success");
      // A refusal and an empty answer must both leave the save list empty, so a failed request
      // writes nothing to the store.
      EXPECT_EQ(saves, success ? op.saves : Got{});
      if (kind) {
        const char* expected = success ? kind->success : outcome == std::string("refusal") ? kind->refusal : kind->empty;
        // Comparing with a list of one element also proves that the callback ran exactly once, on
        // failures as well as on success.
        EXPECT_EQ(got, Got{expected});
      } else {
        EXPECT_TRUE(got.empty());
      }
    }
  }
  EXPECT_FALSE(quiet.Contains(engine::LogLevel::Error, "ServerLayer: the operation")) << "every row fits its records";
}

TEST_F(OperationTableTest, TheMailOperationsSendNothingAndNeverCallBack) {
  int calls = 0;
  // Callbacks are passed in although none should run, so the counter can prove that they stay
  // uncalled.
  layer().RequestClaimMail(std::make_shared<MailData>(), [&] { ++calls; });
  layer().RequestCloseMailBox([&] { ++calls; });
  // An answer would arrive on a later frame, so some frames must pass before the absence of a
  // callback means anything.
  Frames(3);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(calls, 0);
}

}  // namespace
