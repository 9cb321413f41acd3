/*
 * Checks the client singleton: its lifetime and identity, the cached user data that server answers
 * are folded into, and the restart and prompts built on it. The first fixture adds the component
 * by hand in a bare runtime, while the cache and restart fixtures take a ready client and scene
 * from ClientFixture. There an answer enters through ApplyServerAnswer, which updates the cache,
 * tells the listeners and may show one waiting reward. The outcome is read from client() and from
 * recorders such as rewardsShown, buyPopups, opened and quits.
 */
#include "BaseGame/GameClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/NetworkDataSync.h"
#include "BaseGame/PelkoGameVersion.h"
#include "Engine/Application.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "GUIManager/ScreenBase.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

// Starts with a runtime but no client, which is why instance() is null until a test calls
// CreateClient.
class GameClientTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;

  // Adding the component is what makes the client the instance, so a second call with another name
  // produces the duplicate case.
  static GameClient* CreateClient(const char* name = "GameClient") {
    return engine::GameObject::Create(name)->AddComponent<GameClient>();
  }
  void Frame() { runtime.Step(1.0 / 60); }
};

TEST_F(GameClientTest, FirstComponentIsTheInstanceWithAnEmptyIdentity) {
  ASSERT_EQ(GameClient::instance(), nullptr);
  GameClient* client = CreateClient();
  EXPECT_EQ(GameClient::instance(), client);
  EXPECT_EQ(client->GID(), 0);
  EXPECT_FALSE(client->Token().has_value());
  EXPECT_FALSE(client->configVersion.has_value());
  EXPECT_EQ(client->platform, engine::Application::platform());
  EXPECT_TRUE(client->gameObject().keepAlive()) << "survives scene changes";
  EXPECT_EQ(PelkoGameVersion::Code(), 104);
  EXPECT_EQ(GameClient::VersionCode(), 104);
  EXPECT_EQ(GameClient::VersionText(), "1.0.4");
  ASSERT_NE(client->UserInfo, nullptr) << "an empty cache at enable";
  EXPECT_EQ(client->UserInfo->Gamer, nullptr);

  // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. If the GID
  // passed through a double anywhere, it would come back as 9007199254740992.
  client->SetIdentity(9007199254740993, "token-1");
  EXPECT_EQ(GameClient::instance()->GID(), 9007199254740993);
  EXPECT_EQ(GameClient::instance()->Token(), "token-1");
}

TEST_F(GameClientTest, SecondCopyDestroysItselfAndTheFirstStays) {
  GameClient* first = CreateClient();
  GameClient* second = CreateClient("GameClient (copy)");
  EXPECT_EQ(GameClient::instance(), first);
  EXPECT_TRUE(second->gameObject().isDestroyed());
  // The frame lets the duplicate's destruction finish. Its clean-up must not clear the instance,
  // which belongs to the first client.
  Frame();
  EXPECT_EQ(GameClient::instance(), first);

  engine::GameObject::Destroy(&first->gameObject());
  Frame();
  EXPECT_EQ(GameClient::instance(), nullptr);
}

TEST_F(GameClientTest, InstanceEndsWithTheRuntime) {
  {
    // This inner runtime ends at the closing brace while the fixture's own lives on. Nothing
    // destroys the client explicitly, so the cleared instance() has to come from the end of the
    // runtime that held it.
    engine::Runtime inner;
    CreateClient();
    ASSERT_NE(GameClient::instance(), nullptr);
  }
  EXPECT_EQ(GameClient::instance(), nullptr);
}

TEST_F(GameClientTest, ConfigMajorVersionIsThePartBeforeTheFirstDot) {
  GameClient* client = CreateClient();
  // Null and empty versions both give an empty text. Without a dot the whole text counts ("12"),
  // and a leading dot leaves nothing before it (".5").
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, ""}, {"", ""}, {"1.0.0", "1"}, {"12", "12"}, {".5", ""}, {"3.", "3"}};
  for (const auto& [version, major] : cases) {
    client->configVersion = version;
    EXPECT_EQ(client->ConfigMajorVersion(), major) << version.value_or("(null)");
  }
}

// ---- the cache ------------------------------------------------------------

// Counts its notices.
class CountingListener : public NetworkDataSync {
 public:
  int notices = 0;
  // Runs inside the notice, which lets a test disable or destroy listeners while the client is
  // still walking through them.
  std::function<void()> onNotice;
  void OnDataChanged() override {
    ++notices;
    if (onNotice) onNotice();
  }
};

class TestScreen : public ScreenBase {};

// Two screens are registered because rewards show on "Main" and have to wait on "Other".
class GameClientCacheTest : public ClientFixture {
 protected:
  GameClientCacheTest() {
    GUIManager::RegisterTemplate("Main", [](engine::GameObject& root) { root.AddComponent<TestScreen>(); });
    GUIManager::RegisterTemplate("Other", [](engine::GameObject& root) { root.AddComponent<TestScreen>(); });
  }
  ~GameClientCacheTest() override { GUIManager::ClearTemplates(); }

  // Source is the mark by which rewardsShown and the pending queue are compared in the tests.
  static Ref<GeneralReward> Reward(const char* source) {
    auto reward = std::make_shared<GeneralReward>();
    reward->Source = source;
    reward->insert_or_assign(std::string(consts::GemCard), 5);
    return reward;
  }
  // The tick equals the frozen local time, which means a server offset of 0 unless the test moves
  // it. No Gamer or offer list is set, so those parts count as absent.
  Ref<UserInfo> Answer(int64_t gid) {
    auto answer = std::make_shared<UserInfo>();
    answer->GID = gid;
    answer->ServerTimeTick = clock.Now().Ticks();
    return answer;
  }

  // Frozen time makes the tick differences exact. It moves when a test calls Advance, not while
  // frames run.
  TimeUtils::FrozenClock clock{engine::DateTime(2024, 5, 1, 12, 0, 0)};
  CountingListener* listener = engine::GameObject::Create("Listener")->AddComponent<CountingListener>();
};

TEST_F(GameClientCacheTest, AnAnswerIsFoldedInTheOrderOfItsParts) {
  // The cache before every case: GID 5, a Gamer with token t0, one offer,
  // the server clock 2 s ahead.
  const auto prime = [this] {
    // A new record and a cleared identity are needed here because an answer keeps the cached value
    // of a part it lacks. The priming answer alone could leave remains of the case before.
    client().UserInfo = std::make_shared<UserInfo>();
    client().SetIdentity(0, std::nullopt);
    auto first = Answer(5);
    first->ServerTimeTick = clock.Now().Ticks() + 2 * engine::TimeSpan::TicksPerSecond;
    first->Gamer = std::make_shared<GamerData>();
    first->Gamer->Token = "t0";
    first->ListOffers = NewList<Ref<OfferStoreData>>({std::make_shared<OfferStoreData>()});
    client().ApplyServerAnswer(first);
  };
  const engine::TimeSpan twoSeconds = engine::TimeSpan::FromSeconds(2);

  prime();
  // Holding the shared pointer lets the check below compare identity: the very same record must
  // stay, not one with equal contents.
  const Ref<GamerData> gamer = client().UserInfo->Gamer;
  client().ApplyServerAnswer(Answer(5));
  EXPECT_EQ(client().Token(), "t0") << "no Gamer: the token stays";
  EXPECT_EQ(client().UserInfo->Gamer, gamer) << "no Gamer: the cached one stays";

  prime();
  // A GID of 0 is a value like another and replaces 5, whereas a server tick of 0 further down
  // counts as absent.
  client().ApplyServerAnswer(Answer(0));
  EXPECT_EQ(client().GID(), 0) << "GID 0 is taken over";
  EXPECT_EQ(client().UserInfo->GID, 0);

  prime();
  const auto offers = client().UserInfo->ListOffers;
  auto empty = Answer(5);
  // The list exists but has no elements, which is treated like a missing list. The case after this
  // one shows that a single offer is enough to replace the cached list.
  empty->ListOffers = NewList<Ref<OfferStoreData>>();
  client().ApplyServerAnswer(empty);
  EXPECT_EQ(client().UserInfo->ListOffers, offers) << "an empty offer list keeps the cached list";

  prime();
  auto one = Answer(5);
  one->ListOffers = NewList<Ref<OfferStoreData>>({std::make_shared<OfferStoreData>()});
  client().ApplyServerAnswer(one);
  EXPECT_EQ(client().UserInfo->ListOffers, one->ListOffers) << "one offer replaces the list, the answer's own";

  prime();
  EXPECT_EQ(client().ServerNow() - clock.Now(), twoSeconds);
  auto ahead = Answer(5);
  // The offset is the answer's tick minus the local time when it is applied, here 5 s. It replaces
  // the primed 2 s and is not added to it.
  ahead->ServerTimeTick = clock.Now().Ticks() + 5 * engine::TimeSpan::TicksPerSecond;
  client().ApplyServerAnswer(ahead);
  EXPECT_EQ(client().ServerNow() - clock.Now(), engine::TimeSpan::FromSeconds(5));
  // Both clocks move together: what is stored is the offset, not a server time, so three minutes
  // later the difference is still 5 s.
  clock.Advance(engine::TimeSpan::FromMinutes(3));
  EXPECT_EQ(client().ServerNow() - clock.Now(), engine::TimeSpan::FromSeconds(5)) << "until the next answer";

  prime();
  auto noTick = Answer(5);
  // Taken as a time, 0 would give an offset of minus the whole local tick count.
  noTick->ServerTimeTick = 0;
  client().ApplyServerAnswer(noTick);
  EXPECT_EQ(client().ServerNow() - clock.Now(), twoSeconds) << "a tick of 0 leaves the offset";
  EXPECT_EQ(client().LastSyncTime(), clock.Now()) << "the answer is applied all the same";
}

TEST_F(GameClientCacheTest, AMissingAnswerChangesNothingAndTellsNoOne) {
  auto first = Answer(5);
  // One second ahead gives an offset other than zero, so a null answer that reset the offset would
  // be noticed.
  first->ServerTimeTick += engine::TimeSpan::TicksPerSecond;
  first->Gamer = std::make_shared<GamerData>();
  first->Gamer->Token = "t0";
  client().ApplyServerAnswer(first);
  const int notices = listener->notices;
  const engine::DateTime synced = client().LastSyncTime();
  // The local clock moves on after the sync, so a null answer that touched LastSyncTime would
  // leave a value different from the saved one.
  clock.Advance(engine::TimeSpan::FromSeconds(30));

  client().ApplyServerAnswer(nullptr);
  EXPECT_EQ(listener->notices, notices);
  EXPECT_EQ(client().GID(), 5);
  EXPECT_EQ(client().Token(), "t0");
  EXPECT_EQ(client().ServerTimeOffset(), engine::TimeSpan::TicksPerSecond);
  EXPECT_EQ(client().LastSyncTime(), synced);
}

TEST_F(GameClientCacheTest, RewardsAreShownNewestFirstOnlyOnTheMainScreen) {
  scene.gui->SetScreen("Other");
  auto answer = Answer(5);
  // Two rewards arrive in one answer and are queued in list order, so "second" counts as the
  // newer.
  answer->Rewards->push_back(Reward("first"));
  answer->Rewards->push_back(Reward("second"));
  client().ApplyServerAnswer(answer);
  EXPECT_TRUE(rewardsShown.empty()) << "another screen: both wait";
  EXPECT_EQ(client().PendingRewards().size(), 2u);

  scene.gui->SetScreen("Main");
  // This answer brings no reward of its own. Its notice alone takes one from the queue, the last
  // one, and "first" waits for the next notice.
  client().ApplyServerAnswer(Answer(5));
  EXPECT_EQ(rewardsShown, std::vector<std::string>{"second"}) << "one notice shows one reward, the newest";
  client().NotifyDataChanged();
  EXPECT_EQ(rewardsShown, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(client().ShowNextReward()) << "the queue is empty";

  auto two = Answer(5);
  two->Rewards->push_back(Reward("third"));
  two->Rewards->push_back(Reward("fourth"));
  // The queue becomes third, fourth. The notice of this same answer takes fourth from the end,
  // which leaves third at index 0.
  client().ApplyServerAnswer(two);
  EXPECT_EQ(rewardsShown.back(), "fourth") << "on the main screen the newest shows at once";
  ASSERT_EQ(client().PendingRewards().size(), 1u);
  EXPECT_EQ(client().PendingRewards()[0]->Source, "third");
}

TEST_F(GameClientCacheTest, ListenersAreToldNewestFirstFromASnapshot) {
  // The creation order a, b, c makes c the first to be told. The fixture's own listener is told as
  // well but has no hook, so it leaves no mark in order.
  std::vector<std::string> order;
  auto* a = engine::GameObject::Create("A")->AddComponent<CountingListener>();
  auto* b = engine::GameObject::Create("B")->AddComponent<CountingListener>();
  auto* c = engine::GameObject::Create("C")->AddComponent<CountingListener>();
  a->onNotice = [&] { order.push_back("a"); };
  b->onNotice = [&] { order.push_back("b"); };
  bool first = true;
  c->onNotice = [&] {
    order.push_back("c");
    // exchange returns true on the first notice and false afterwards, so the changes to a and b
    // are made once and later notices just record "c".
    if (!std::exchange(first, false)) return;
    b->SetEnabled(false);  // disabled during the walk: still told in this one
    engine::GameObject::Destroy(&a->gameObject());  // destroyed: not told
  };
  client().NotifyDataChanged();
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b"}));
  order.clear();
  // The frame completes the destruction of a. The next notice takes a new snapshot, in which the
  // disabled b is missing too.
  Frame();
  client().NotifyDataChanged();
  EXPECT_EQ(order, std::vector<std::string>{"c"}) << "the disabled one is not told again";
}

TEST_F(GameClientCacheTest, HasEnoughOpensTheBuyPopupOrTheMessageOnlyWhenAsked) {
  // The cache holds 100 gold, 7 gems, 2 lamp tickets and 3 seeds. The cases ask for exactly what
  // is held or one more, the two sides of the limit.
  auto answer = Answer(5);
  answer->Gamer = std::make_shared<GamerData>();
  answer->Gamer->Gold = 100;
  answer->Gamer->Gem = 7;
  auto ticket = std::make_shared<MaterialData>();
  ticket->Name = std::string(consts::LampTicketName);
  ticket->Num = 2;
  auto seed = std::make_shared<MaterialData>();
  seed->Name = "M_HatCaRot";
  seed->Num = 3;
  answer->ListMaterials = NewList<Ref<MaterialData>>({ticket, seed});
  client().ApplyServerAnswer(answer);

  // With offer false a shortfall shows in the return value alone. With offer true, gold and gems
  // open a buy popup for the missing amount: 101 asked of 100 gives "gold 1", 8 of 7 gives "gem
  // 1". Tickets open a popup of their own, and the seeds, which have none, bring the message.
  struct Case {
    const char* id;
    int64_t amount;
    bool offer;
    bool enough;
    const char* popup;    // buy popup opened, or ""
    bool message;         // a not-enough message shown
  } cases[] = {
      {"Gold", 100, true, true, "", false},          {"Gold", 101, false, false, "", false},
      {"Gold", 101, true, false, "gold 1", false},   {"Gem", 8, true, false, "gem 1", false},
      {"M_TicketThanDen", 3, true, false, "lamp ticket", false},
      {"M_HatCaRot", 3, true, true, "", false},      {"M_HatCaRot", 4, true, false, "", true},
      {"M_Missing", 1, false, false, "", false},
  };
  for (const auto& c : cases) {
    buyPopups.clear();
    // The message popup can outlive its case. Switching it off first makes activeSelf() below
    // speak for the current case.
    if (PopupMessage* toast = PopupMessage::instance()) toast->gameObject().SetActive(false);
    engine::ScopedLogCapture quiet;
    EXPECT_EQ(client().HasEnough(c.id, c.amount, c.offer), c.enough) << c.id << " " << c.amount;
    EXPECT_EQ(buyPopups, c.popup[0] ? std::vector<std::string>{c.popup} : std::vector<std::string>{}) << c.id;
    const PopupMessage* toast = PopupMessage::instance();
    EXPECT_EQ(toast && toast->gameObject().activeSelf(), c.message) << c.id << " " << c.amount;
  }
}

TEST_F(GameClientCacheTest, PowerWithItemLeavesTheCacheAsItWas) {
  // The items carry no more than an ID and a name, so anything else about them has to be looked up
  // in the configuration by name.
  LoadConfiguration();
  auto answer = Answer(5);
  answer->Gamer = std::make_shared<GamerData>();
  answer->Equipment = std::make_shared<EquipmentData>();
  auto sword = std::make_shared<ItemData>();
  sword->ID = "owned-sword";
  sword->Name = "KiemGo";
  answer->ListItems = NewList<Ref<ItemData>>({sword});
  // Equipment slots hold item IDs, not names. The ID must match an entry of ListItems for the slot
  // to mean an owned item.
  answer->Equipment->Vk1 = "owned-sword";
  client().ApplyServerAnswer(answer);
  const Ref<EquipmentData> equipment = client().UserInfo->Equipment;
  const auto items = client().UserInfo->ListItems;

  auto better = std::make_shared<ItemData>();
  better->ID = "new-sword";
  better->Name = "KiemKimCuong";
  // The item is new and slot 1 is taken, so the trial has two things to undo afterwards: the entry
  // added to the list and the ID in Vk1.
  const int64_t power = client().PowerWithItem(better, 1);
  EXPECT_GE(power, 0);
  // The pointers are compared because a copy with equal contents would pass a check by value, yet
  // leave holders of the old record with a stale one.
  EXPECT_EQ(client().UserInfo->Equipment, equipment) << "the same equipment record is put back";
  EXPECT_EQ(equipment->Vk1, "owned-sword");
  EXPECT_EQ(client().UserInfo->ListItems, items);
  EXPECT_EQ(items->size(), 1u) << "the item it added is gone again";

  // The other branch: the item is already in the list and slot 2 is empty. Nothing may be added or
  // removed, and Vk2 must be empty again afterwards.
  client().PowerWithItem(sword, 2);
  EXPECT_EQ(items->size(), 1u) << "an owned item is not added twice";
  EXPECT_EQ(equipment->Vk2, std::nullopt);
}

TEST_F(GameClientCacheTest, EquipToSlotFillsTheSlotOfTheItemsKind) {
  // The kind of an item is found through its name, so the configuration has to be loaded first.
  // Without a match, as with "NoSuchItem", no slot is filled.
  LoadConfiguration();
  client().UserInfo->Equipment = std::make_shared<EquipmentData>();
  const auto item = [](const char* id, const char* name) {
    auto i = std::make_shared<ItemData>();
    i->ID = id;
    i->Name = name;
    return i;
  };
  // The slot number matters for the sword: 1 and 4 lead to Vk1 and Vk4, while 0 and 5 are out of
  // range and change nothing. The other kinds have one field each and ignore the number, so
  // "GiapVai" with slot 9 still fills Giap.
  struct Case {
    Ref<ItemData> item;
    int32_t slot;
    // A pointer to member names the one field the case should change, which lets a single loop
    // build the expectation for every kind.
    Text EquipmentData::*field;  // null: nothing changes
  } cases[] = {
      {item("w1", "KiemGo"), 1, &EquipmentData::Vk1},   {item("w4", "KiemGo"), 4, &EquipmentData::Vk4},
      {item("w5", "KiemGo"), 5, nullptr},               {item("w0", "KiemGo"), 0, nullptr},
      {item("a", "GiapVai"), 9, &EquipmentData::Giap},  {item("h", "MuVai"), 1, &EquipmentData::Mu},
      {item("g", "GangVai"), 1, &EquipmentData::Tay},   {item("b", "GiayVai"), 1, &EquipmentData::Chan},
      {item("x", "NoSuchItem"), 1, nullptr},            {nullptr, 1, nullptr},
  };
  for (const auto& c : cases) {
    // The equipment is not reset between cases, so filled slots pile up. The copy taken here is
    // the base to which the one expected change is applied.
    const EquipmentData before = *client().UserInfo->Equipment;
    client().EquipToSlot(c.item, c.slot);
    EquipmentData expected = before;
    if (c.field) expected.*c.field = c.item->ID;
    // Comparing the whole record as JSON also catches a write to a wrong slot, and for the null
    // cases any write that shows in the JSON.
    EXPECT_EQ(engine::ToJson(*client().UserInfo->Equipment), engine::ToJson(expected))
        << (c.item ? c.item->Name.value_or("") : "null") << " slot " << c.slot;
  }
}

// ---- restart and prompts -------------------------------------------------

class GameClientRestartTest : public GameClientCacheTest {};

TEST_F(GameClientRestartTest, RestartWaitsForTheBattleThenClearsAndOpensTheLoadingScreen) {
  // A plain TestScreen takes the place of the loading screen, so the restart ends there and no
  // start-up sequence loads or signs in again.
  GUIManager::RegisterTemplate("Loading", [](engine::GameObject& root) { root.AddComponent<TestScreen>(); });
  scene.gui->SetScreen("Main");
  // An open popup and the three flags below start in the state opposite to the one expected after
  // the restart, which makes each reset visible.
  PopupConfirm::Ask("a question", {});
  LoaderBundleManager::IsLoading = true;
  LoaderBundleManager::IsLoaded = 1;
  ConfigManager::loaded = true;

  // The battle's clean-up takes three frames.
  bool cleaningUp = false;
  // The hook hands back the handle of a running coroutine, and the restart must wait for that to
  // finish before it clears anything.
  GameClient::SetBattleCleanUp([&] {
    cleaningUp = true;
    // The flag is passed as a parameter, not captured. Captures live in the lambda object, a
    // temporary that is gone when the coroutine resumes, while parameters are kept in the
    // coroutine frame. cleaningUp itself is a local of the test and outlives the frames run below.
    return client().StartCoroutine([](bool& flag) -> engine::Routine {
      for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
      flag = false;
    }(cleaningUp));
  });
  GameClient::RestartGame();
  GameClient::RestartGame();  // under way: ignored
  ASSERT_NE(PopupNetworkLoading::instance(), nullptr);
  EXPECT_EQ(PopupNetworkLoading::instance()->text(), Localization::Get(GameClient::kRestartTextKey));
  EXPECT_FLOAT_EQ(PopupNetworkLoading::instance()->TimeOut, 20.f);
  EXPECT_TRUE(cleaningUp);
  Frames(2);
  EXPECT_EQ(scene.gui->CurrentScreen, "Main") << "waits for the battle's clean-up";
  EXPECT_NE(PopupConfirm::Instance(), nullptr);
  // Five frames in all cover the three of the clean-up and the steps that follow it: popups
  // closed, flags reset, screen changed.
  Frames(3);
  EXPECT_FALSE(cleaningUp);
  EXPECT_EQ(scene.gui->CurrentScreen, "Loading");
  EXPECT_EQ(scene.gui->LastScreen, "Main");
  EXPECT_FALSE(LoaderBundleManager::IsLoading);
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 0);
  EXPECT_FALSE(ConfigManager::loaded);
  EXPECT_TRUE(scene.popups->activePopups().empty()) << "every popup closed";
  EXPECT_EQ(PopupConfirm::Instance(), nullptr);
  EXPECT_EQ(client().GID(), 0) << "the identity is kept (the next login refreshes it)";
  Frame();
  EXPECT_FALSE(client().restarting());
}

TEST_F(GameClientRestartTest, ALanguageChangeRestartsTheClient) {
  GUIManager::RegisterTemplate("Loading", [](engine::GameObject& root) { root.AddComponent<TestScreen>(); });
  ConfigManager::supportLangues = {"English", "Vietnamese"};
  // Nothing here calls RestartGame: the accepted change of language sets off the restart by
  // itself.
  EXPECT_TRUE(ConfigManager::SetLanguage("Vietnamese"));
  EXPECT_TRUE(client().restarting());
  Frames(2);
  EXPECT_EQ(scene.gui->CurrentScreen, "Loading");
}

TEST_F(GameClientRestartTest, PromptsHaveOneButtonAndActOnlyWhenConfirmed) {
  client().ConfirmQuit("Bye now");
  PopupConfirm* quit = PopupConfirm::Instance();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->content(), "Bye now");
  EXPECT_FALSE(quit->cancelShown());
  EXPECT_EQ(quits, 0);
  // The prompt offers no way out but its button, so the back key must neither close it nor count
  // as a confirmation.
  quit->OnBackBtnClick();
  EXPECT_EQ(PopupConfirm::Instance(), quit) << "no cancel button: the back key does nothing";
  quit->OnYesClick();
  EXPECT_EQ(quits, 1);

  client().ConfirmRestart();
  PopupConfirm* restart = PopupConfirm::Instance();
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->acceptLabel(), Localization::Get(PopupConfirm::kAcceptLabelKey)) << "the default label";
  EXPECT_EQ(restart->title(), Localization::Get(GameClient::kRestartTitleKey));
  EXPECT_FALSE(client().restarting());
  restart->OnYesClick();
  EXPECT_TRUE(client().restarting());
}

TEST_F(GameClientRestartTest, OnlyHttpsAddressesOfAllowedHostsAreOffered) {
  struct Case {
    const char* url;
    bool offered;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=com.pelko.cats", true},
      {"HTTPS://PLAY.GOOGLE.COM/x", true},
      {"https://play.google.com:443/x", true},
      {"https://play.google.com", true},
      {"http://play.google.com/x", false},
      {"https://evil.example/x", false},
      {"https://play.google.com.evil.example/x", false},
      {"https://play.google.com@evil.example/x", false},
      {"https://play.google.com/x y", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // opened gathers addresses over the whole test, so it is emptied to make the exact comparison
    // below hold for one case.
    opened.clear();
    engine::ScopedLogCapture log;
    client().ConfirmOpenUrl(c.url);
    // A refused case expects null here. That works after an offered case because OnYesClick at the
    // end of the loop closes its dialog.
    PopupConfirm* dialog = PopupConfirm::Instance();
    EXPECT_EQ(dialog != nullptr, c.offered) << c.url;
    if (!c.offered) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused")) << c.url;
      continue;
    }
    EXPECT_EQ(dialog->content(), Localization::Get(GameClient::kUpdateTextKey));
    EXPECT_TRUE(opened.empty()) << "nothing opens before the player confirms";
    dialog->OnYesClick();
    // The address reaches the opener just as it was given, so the upper-case one is not rewritten
    // after the comparison.
    EXPECT_EQ(opened, std::vector<std::string>{c.url});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.url)) << "the address is logged";
  }
  // Assigning the list replaces the former hosts, and the next prompt is already judged by the new
  // one.
  client().allowedUrlHosts = {"pelko.example"};
  client().ConfirmOpenUrl("https://pelko.example/update");
  EXPECT_NE(PopupConfirm::Instance(), nullptr) << "the allow-list is a setting";
}

}  // namespace
