// The frame every operation follows, seen through a test operation whose
// handler answers what each case needs: the error dispatch, the merge, the
// operation's steps, the report, the combat-power popup and the saves, in
// their order; and the values each kind of completion callback receives.
#include "BaseGame/Network/ServerLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/Network/HTTPClient.h"
#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/NetworkDataSync.h"
#include "Engine/Json.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUIManager/ScreenBase.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

// It adds nothing to ScreenBase; the tests only need screens that can be current under different
// names.
class Screen : public ScreenBase {};

// Records its notices in the shared order.
class OrderListener : public NetworkDataSync {
 public:
  // Not owned. While it is null, notices are ignored, so a test points it at its own list before
  // it sends.
  std::vector<std::string>* order = nullptr;
  void OnDataChanged() override {
    if (order) order->push_back("merge");
  }
};

class ServerLayerTest : public ClientFixture {
 protected:
  ServerLayerTest() {
    // Two names are registered because the power popup depends on which screen is current. The
    // registry is static, so the destructor empties it for the next test.
    GUIManager::RegisterTemplate("Main", [](engine::GameObject& root) { root.AddComponent<Screen>(); });
    GUIManager::RegisterTemplate("Loading", [](engine::GameObject& root) { root.AddComponent<Screen>(); });
  }
  ~ServerLayerTest() override { GUIManager::ClearTemplates(); }

  // The test operation: its handler answers `answer`.
  ClientOperation Operation() {
    // Each call builds a new value, so a test can change the lists, the popup or the cover of its
    // copy without touching another's. The command must equal the name given to the handler below,
    // or the request would not reach it.
    ClientOperation op;
    op.name = "TestOperation";
    op.command = "RequestTestAnswer";
    op.save = SaveKind::Lists;
    op.lists = {PropertyList{"Gamer"}};
    return op;
  }
  // The handler reads this field when it is called, not when it is installed. A test therefore
  // picks the reply by assigning here before it sends.
  std::string answer;
  ScopedHandler handler{"RequestTestAnswer", [this](const std::string&) { return answer; }};

  // A null message leaves ErrorMessage at its default, and a gid of 0 leaves UInfo null, which is
  // an answer without player data. The cast lets a test send a code that has no name, such as 99.
  static std::string UserInfoAnswer(int code, const char* message, int64_t gid) {
    UserInfoResponse response;
    response.ErrorCode = static_cast<ERROR_CODE>(code);
    if (message) response.ErrorMessage = message;
    if (gid) {
      response.UInfo = std::make_shared<UserInfo>();
      response.UInfo->GID = gid;
    }
    return engine::ToJson(response);
  }
  // The toast is switched off, not destroyed, so ToastText also checks that it is active.
  // Otherwise a message from an earlier case would be read again.
  static void HideToast() {
    if (PopupMessage* toast = PopupMessage::instance()) toast->gameObject().SetActive(false);
  }
  static std::string ToastText() {
    const PopupMessage* toast = PopupMessage::instance();
    return toast && toast->gameObject().activeSelf() ? toast->message() : std::string();
  }
  // Closes dialogs until Instance() finds none. CloseDialog has to take the dialog out of
  // Instance() at once, or the loop would not end.
  static void CloseDialogs() {
    while (PopupConfirm* dialog = PopupConfirm::Instance()) PopupConfirm::CloseDialog(dialog);
  }
};

TEST_F(ServerLayerTest, TheErrorCodeDecidesPopupDialogAndResult) {
  // The codes fall into two groups. Codes 1 to 6 and 9 refuse: false is reported, nothing is
  // merged and nothing is saved. The others, the unnamed 99 included, count as success. Within the
  // refusals the message decides what is shown: code 3 shows nothing for an empty text and looks
  // up the key after "@local:", while code 6 opens its dialog for the store address but not for
  // another host.
  struct Case {
    const char* name;
    std::string answer;
    bool result;         // what the callback receives
    bool answerGiven;    // the callback receives the parsed answer
    std::string toast;   // the message shown ("" none)
    std::string dialog;  // the dialog's message ("" none)
    bool merged;         // the answer's GID reached the client
  } cases[] = {
      {"OK", UserInfoAnswer(0, nullptr, 42), true, true, "", "", true},
      {"UNKNOW_ERROR", UserInfoAnswer(1, "boom", 42), false, true, "boom", "", false},
      {"UNKNOW_ERROR empty", UserInfoAnswer(1, "", 42), false, true, Localization::Get("UNKNOW_ERROR"), "", false},
      {"INVALIDATE_ACCESS_TOKEN", UserInfoAnswer(2, "x", 42), false, true, "", Localization::Get("msg_login_invalid"), false},
      {"DISPLAY_MESSAGE", UserInfoAnswer(3, "not now", 42), false, true, "not now", "", false},
      {"DISPLAY_MESSAGE empty", UserInfoAnswer(3, "", 42), false, true, "", "", false},
      {"DISPLAY_MESSAGE key", UserInfoAnswer(3, "@local:txt_cancel", 42), false, true, Localization::Get("txt_cancel"), "", false},
      {"DISPLAY_MESSAGE_AND_QUIT", UserInfoAnswer(4, "Closed for today", 42), false, true, "", "Closed for today", false},
      {"CONFIG_VERSION_INVALID", UserInfoAnswer(5, "", 42), false, true, "", Localization::Get("txt_restart_prompt"), false},
      {"GAME_VERSION_INVALID", UserInfoAnswer(6, "https://play.google.com/store/x", 42), false, true, "",
       Localization::Get("txt_update"), false},
      {"GAME_VERSION_INVALID elsewhere", UserInfoAnswer(6, "https://evil.example/x", 42), false, true, "", "", false},
      {"IAP_PACKAGE_NOT_TRUE", UserInfoAnswer(7, "", 42), true, true, "", "", true},
      {"IAP_TRANSACTION_EXISTED", UserInfoAnswer(8, "", 42), true, true, "", "", true},
      {"INVALID_REQUEST", UserInfoAnswer(9, "no such plot", 42), false, true, "no such plot", "", false},
      {"NOT_FINISHED_BATTLE", UserInfoAnswer(10, "", 42), true, true, "", "", true},
      {"INVALID_INSTALL", UserInfoAnswer(11, "", 42), true, true, "", "", true},
      {"another code", UserInfoAnswer(99, "", 42), true, true, "", "", true},
      {"not JSON", "this is not JSON", false, false, "", "", false},
      {"not a record", "[1,2]", false, false, "", "", false},
  };
  for (const auto& c : cases) {
    answer = c.answer;
    // The client starts each case as player 7 while the answers carry 42, so the GID afterwards
    // tells whether the merge took place.
    client().SetIdentity(7, "t");
    HideToast();
    CloseDialogs();
    saves.clear();
    // A list, not a flag, so that a callback that runs twice is noticed.
    std::vector<std::pair<bool, bool>> reports;
    engine::ScopedLogCapture quiet;
    request::Send<UserInfoResponse>(layer(), Operation(), "{}",
                                    ServerLayer::OnUserInfo([&](bool ok, const Ref<UserInfoResponse>& r) {
                                      reports.emplace_back(ok, r != nullptr);
                                    }),
                                    {});
    // The callback must not run inside Send, so a caller can finish its own work before the result
    // arrives.
    EXPECT_TRUE(reports.empty()) << c.name << ": answered on a later frame";
    Frame();
    // ASSERT leaves the test here, because the next lines read reports[0].
    ASSERT_EQ(reports.size(), 1u) << c.name;
    EXPECT_EQ(reports[0].first, c.result) << c.name;
    // A refusal still hands over the parsed answer, so the callback can look at its code. The
    // pointer is null only in the two cases whose text cannot be read as a record.
    EXPECT_EQ(reports[0].second, c.answerGiven) << c.name;
    EXPECT_EQ(ToastText(), c.toast) << c.name;
    const PopupConfirm* dialog = PopupConfirm::Instance();
    EXPECT_EQ(dialog ? dialog->content() : std::string(), c.dialog) << c.name;
    EXPECT_EQ(client().GID(), c.merged ? 42 : 7) << c.name;
    // One save named "Gamer" is expected on success, from the single list in Operation(). A
    // refusal must save nothing.
    EXPECT_EQ(saves, c.result ? std::vector<std::string>{"Gamer"} : std::vector<std::string>{}) << c.name;
  }
}

TEST_F(ServerLayerTest, TheLoginNoLongerValidDialogRestartsTheClient) {
  answer = UserInfoAnswer(2, "", 0);
  // OnDone() without a function is allowed, so an operation can be sent without waiting for its
  // result.
  request::Send<UserInfoResponse>(layer(), Operation(), "{}", ServerLayer::OnDone(), {});
  Frame();
  PopupConfirm* dialog = PopupConfirm::Instance();
  ASSERT_NE(dialog, nullptr);
  // There is no cancel button, so the dialog's buttons offer just the accept one, and accepting it
  // starts the restart.
  EXPECT_FALSE(dialog->cancelShown());
  EXPECT_EQ(dialog->acceptLabel(), Localization::Get("txt_ok"));
  dialog->OnYesClick();
  EXPECT_TRUE(client().restarting());
}

TEST_F(ServerLayerTest, AnAnswerWithoutPlayerDataMergesNothing) {
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<OrderListener>();
  std::vector<std::string> order;
  listener->order = &order;
  client().SetIdentity(7, "t");
  // The text is written as a UserInfoResponse but read as a StartBattleResponse. It has neither
  // player data nor a battle, and it must still parse.
  answer = UserInfoAnswer(0, nullptr, 0);
  std::vector<bool> reports;
  // Starts as a real object, so the null found later must have come from the callback.
  Ref<BattleData> battle = std::make_shared<BattleData>();
  request::Steps<StartBattleResponse> steps;
  // The frame takes the callback's battle from the call values. This step is what moves it there
  // from the answer, before the report is made.
  steps.beforeReport = [](const StartBattleResponse& r, request::CallValues& v) { v.battle = r.Battle; };
  request::Send<StartBattleResponse>(layer(), Operation(), "{}",
                                     ServerLayer::OnBattle([&](bool ok, const Ref<BattleData>& b) {
                                       reports.push_back(ok);
                                       battle = b;
                                     }),
                                     steps);
  Frame();
  // Success follows from the error code alone; a missing battle does not turn it into false.
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_EQ(battle, nullptr) << "the answer carries no battle";
  EXPECT_TRUE(order.empty()) << "no one is told";
  EXPECT_EQ(client().GID(), 7);
  EXPECT_EQ(client().Token(), "t");
}

TEST_F(ServerLayerTest, MergeScreenStepReportPopupAndSavesComeInThisOrder) {
  scene.gui->SetScreen("Main");
  client().UserInfo->Gamer = std::make_shared<GamerData>();
  // This is the power before the answer, against the 250 that the answer brings. The two must
  // differ for the popup to appear.
  client().UserInfo->Gamer->BattlePoint = 100;
  std::vector<std::string> order;
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<OrderListener>();
  listener->order = &order;
  // This replaces the sink that fills saves, so the writes land in the same list as the other
  // steps and their place can be checked.
  ServerLayer::SetSaveSink([&](const PropertyList& props) { order.push_back("save " + Describe(props)); });
  ClientPopups::Install({.showPowerChange = [&](int64_t a, int64_t b, float) {
    order.push_back("popup " + std::to_string(a) + " " + std::to_string(b));
  }});

  UserInfoResponse response;
  response.UInfo = std::make_shared<UserInfo>();
  response.UInfo->GID = 42;
  response.UInfo->Gamer = std::make_shared<GamerData>();
  response.UInfo->Gamer->BattlePoint = 250;
  answer = engine::ToJson(response);
  ClientOperation op = Operation();
  // Each list becomes a save of its own, in the order given here.
  op.lists = {PropertyList{"Gamer", "ListItems"}, PropertyList{"BattleUI"}};
  op.powerPopup = true;
  request::Steps<UserInfoResponse> steps;
  steps.beforeReport = [&](const UserInfoResponse&, request::CallValues&) { order.push_back("screen"); };
  request::Send<UserInfoResponse>(layer(), op, "{}", ServerLayer::OnFinished([&](bool ok) {
                                    order.push_back(ok ? "callback true" : "callback false");
                                  }),
                                  steps);
  Frame();
  // The callback runs after the merge, so it already sees the new data, and the saves come last.
  // The popup shows 100 although the client holds 250 by then, so the old power has to be read
  // before the merge.
  EXPECT_EQ(order, (std::vector<std::string>{"merge", "screen", "callback true", "popup 100 250",
                                             "save Gamer,ListItems", "save BattleUI"}));

  // The same power, or another screen: no popup.
  order.clear();
  // With saving off and no callback or step, "merge" and "popup" are the only entries that can
  // still appear.
  op.save = SaveKind::None;
  op.lists.clear();
  // The client already holds 250 and the answer says 250 again, so there is no change to show.
  request::Send<UserInfoResponse>(layer(), op, "{}", ServerLayer::OnFinished(), {});
  Frame();
  scene.gui->SetScreen("Loading");
  // The power does change here, from 250 to 300, so the missing popup can only be due to the
  // Loading screen.
  response.UInfo->Gamer->BattlePoint = 300;
  answer = engine::ToJson(response);
  request::Send<UserInfoResponse>(layer(), op, "{}", ServerLayer::OnFinished(), {});
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"merge", "merge"}));
}

TEST_F(ServerLayerTest, EachKindOfCallbackGetsItsValuesInEachOutcome) {
  request::CallValues v;
  // Not 0, so a slot passed on cannot be mistaken for a default value.
  v.slot = 3;
  // All the values are filled in. A null in the results is then a decision of Report and not a
  // value that was missing. This one object serves both the OnUserInfo and the OnClaim lines.
  v.answer = std::make_shared<ClaimRrewardResponse>();
  v.battle = std::make_shared<BattleData>();
  v.reward = std::make_shared<GeneralReward>();
  v.card = std::make_shared<CardReward>();
  v.texts = NewList<Text>({"a"});
  using request::Completion;
  using request::Outcome;
  std::vector<std::string> got;
  const auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
  const auto some = [](const auto& p) { return std::string(p ? "value" : "null"); };
  // Three outcomes with nine kinds of callback give 27 entries, in the order of the expected list.
  for (const Outcome o : {Outcome::Success, Outcome::Refusal, Outcome::Empty}) {
    Completion<ServerLayer::OnBattle>::Report([&](bool b, const Ref<BattleData>& x) { got.push_back(yes(b) + " " + some(x)); }, o, v);
    Completion<ServerLayer::OnSlot>::Report([&](bool b, int32_t s) { got.push_back(yes(b) + " " + std::to_string(s)); }, o, v);
    Completion<ServerLayer::OnUserInfo>::Report([&](bool b, const Ref<UserInfoResponse>& x) { got.push_back(yes(b) + " " + some(x)); }, o, v);
    Completion<ServerLayer::OnClaim>::Report([&](bool b, const Ref<ClaimRrewardResponse>& x) { got.push_back(yes(b) + " " + some(x)); }, o, v);
    Completion<ServerLayer::OnFinished>::Report([&](bool b) { got.push_back(yes(b)); }, o, v);
    Completion<ServerLayer::OnReward>::Report([&](bool b, const Ref<GeneralReward>& x) { got.push_back(yes(b) + " " + some(x)); }, o, v);
    Completion<ServerLayer::OnCard>::Report([&](const Ref<CardReward>& x) { got.push_back(some(x)); }, o, v);
    Completion<ServerLayer::OnTexts>::Report([&](const ListRef<Text>& x) { got.push_back(some(x)); }, o, v);
    Completion<ServerLayer::OnDone>::Report([&] { got.push_back("called"); }, o, v);
  }
  // The slot arrives in all three outcomes, since it comes from the caller and not from the
  // answer. OnUserInfo and OnClaim receive the answer on a refusal but null when it was empty,
  // which is how they tell the two apart. OnCard and OnTexts have no flag, so null is their sign
  // of failure, and OnDone learns nothing about the outcome.
  const std::vector<std::string> expected = {
      // success
      "true value", "true 3", "true value", "true value", "true", "true value", "value", "value", "called",
      // refusal
      "false null", "false 3", "false value", "false value", "false", "false null", "null", "null", "called",
      // empty answer
      "false null", "false 3", "false null", "false null", "false", "false null", "null", "null", "called"};
  EXPECT_EQ(got, expected);
}

TEST_F(ServerLayerTest, AnEmptyAnswerReportsItsEmptyValuesAndShowsNothing) {
  answer.clear();
  std::vector<std::string> got;
  request::Steps<UserInfoResponse> steps;
  // This step runs before the callback when the answer is empty, so an operation can tidy up
  // before its caller hears of the failure.
  steps.empty = [&] { got.push_back("empty step"); };
  request::Send<UserInfoResponse>(layer(), Operation(), "{}", ServerLayer::OnSlot([&](bool ok, int32_t slot) {
                                    got.push_back((ok ? "true " : "false ") + std::to_string(slot));
                                  }),
                                  steps, {}, request::CallValues{.slot = 4});
  Frame();
  // The 4 was handed to Send with the call values. It reaches the callback although the server
  // sent nothing back.
  EXPECT_EQ(got, (std::vector<std::string>{"empty step", "false 4"}));
  EXPECT_EQ(ToastText(), "");
  // Operation() asks for a save, but an empty answer must not trigger it.
  EXPECT_TRUE(saves.empty());
}

TEST_F(ServerLayerTest, TheCoverStaysUpWhileAnyCoveredOperationIsPending) {
  answer = UserInfoAnswer(0, nullptr, 42);
  ClientOperation covered = Operation();
  ClientOperation uncovered = Operation();
  uncovered.showLoading = false;
  request::Send<UserInfoResponse>(layer(), covered, "{}", ServerLayer::OnDone(), {});
  // The cover is already up when Send returns, before any frame has run.
  ASSERT_NE(PopupNetworkLoading::instance(), nullptr);
  Frame();
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);

  // Two covered operations and one without the cover, answered in the order
  // they were sent: the cover stays up while a covered one is pending.
  std::vector<std::string> seen;
  // Builds a callback that notes whether the cover is up at the moment it runs. The name is
  // captured as a pointer, which is fine for the string literals passed here.
  const auto look = [&](const char* who) {
    return ServerLayer::OnDone([&seen, who] {
      seen.push_back(std::string(who) + (PopupNetworkLoading::instance() ? " covered" : " bare"));
    });
  };
  request::Send<UserInfoResponse>(layer(), covered, "{}", look("first"), {});
  request::Send<UserInfoResponse>(layer(), uncovered, "{}", look("uncovered"), {});
  request::Send<UserInfoResponse>(layer(), covered, "{}", look("second"), {});
  // All three answers arrive in this one frame, so the state in between can be seen only from
  // inside the callbacks.
  Frame();
  // Two covered operations are pending at first. The first answer leaves one, so the cover stays.
  // The uncovered answer changes nothing. The second covered answer leaves none, and the cover is
  // gone before its callback runs, hence "bare".
  EXPECT_EQ(seen, (std::vector<std::string>{"first covered", "uncovered covered", "second bare"}));
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);

  // A cover shown directly (the restart) is taken down by an uncovered
  // answer no more, and by the next covered one.
  PopupNetworkLoading::ShowLoading("restarting", 20.f);
  // This operation never raised the cover, so its answer must not take it down.
  request::Send<UserInfoResponse>(layer(), uncovered, "{}", ServerLayer::OnDone(), {});
  Frame();
  EXPECT_NE(PopupNetworkLoading::instance(), nullptr);
  request::Send<UserInfoResponse>(layer(), covered, "{}", ServerLayer::OnDone(), {});
  EXPECT_EQ(PopupNetworkLoading::instance()->text(), "restarting") << "a live cover keeps its text";
  Frame();
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
  // The count must return to zero; a leftover would keep the cover up after later operations have
  // ended.
  EXPECT_EQ(PopupNetworkLoading::pendingRequests(), 0);
}

}  // namespace

namespace {

TEST_F(ServerLayerTest, TheTransportOnTheLayersObjectGetsTheStoredAddress) {
  EXPECT_EQ(scene.layer->httpClient.get(), scene.http);
  // The target follows from whether an address is stored: AMAZON without one, LOCAL with one.
  EXPECT_EQ(scene.layer->targetServer, ServerLayer::TargetServer::AMAZON) << "nothing stored";
  EXPECT_EQ(scene.http->baseUrl(), HTTPClient::DefaultBaseUrl);
  struct Case {
    const char* stored;
    const char* used;  // the transport's base address after waking
  };
  // The cases below keep pointers into this string, so it has to outlive the loop.
  const std::string fallback(HTTPClient::DefaultBaseUrl);
  engine::ScopedLogCapture quiet;
  for (const Case c : {Case{"https://game.example:8443", "https://game.example:8443"},
                       Case{"http://game.example", fallback.c_str()},  // only https is taken
                       Case{"ftp://game.example", fallback.c_str()}, Case{"game.example", fallback.c_str()}}) {
    // Stored before the object becomes active, because the layer reads the address when it wakes.
    store->SetString(ServerLayer::kServerUrlKey, c.stored);
    auto* object = engine::GameObject::Create("Layer");
    // The object stays inactive while its parts are added, so the layer does not wake before the
    // setup is complete. Activating it afterwards lets the layer find the transport on the same
    // object.
    object->SetActive(false);
    auto* http = object->AddComponent<HTTPClient>();
    auto* layer = object->AddComponent<ServerLayer>();
    object->SetActive(true);
    EXPECT_EQ(http->baseUrl(), c.used) << c.stored;
    // LOCAL is expected even where the address was refused and the transport kept its default, so
    // targetServer does not tell which address is in use.
    EXPECT_EQ(layer->targetServer, ServerLayer::TargetServer::LOCAL) << c.stored;
    // Each pass removes its object, so layers from earlier cases do not pile up beside the next
    // one.
    engine::GameObject::Destroy(object);
  }
}

}  // namespace
