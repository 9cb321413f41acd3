/*
 * Connects the battle, the client and the screen by filling two tables of hooks: one the client
 * calls to start a battle, one the battle calls to finish, revive, show ads and play sounds. A
 * start raises the cover, finds or loads the battle scene and then hands the battle data to the
 * player manager. Inside the scene, decisions raised by the battle manager open and close popups,
 * and server answers go back through the callbacks the battle passed in. The runtime, the GUI and
 * the canvas are shared through file-level references, which Install sets before any hook and
 * Uninstall clears.
 */
#include "BattleUI/BattleUi.h"

#include <string>

#include "BaseGame/ClientBattleHooks.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "BaseGame/Monetization/PelkoAdsManager.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Battle/BattleHooks.h"
#include "Battle/BattlePool.h"
#include "Battle/Headless/BattleContent.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/SoundFXController.h"
#include "Battle/VuskWaveSpawner.h"
#include "BattleUI/BattleEndPopups.h"
#include "BattleUI/BattleLooks.h"
#include "BattleUI/BattleView.h"
#include "BattleUI/PopupBattleLoading.h"
#include "BattleUI/PopupBattlePause.h"
#include "BattleUI/PopupDisplayReward.h"
#include "BattleUI/PopupChonBuff.h"
#include "BattleUI/PopupHoiSinh.h"
#include "BattleUI/ScreenBattle.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiRect.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/PopupManager.h"
#include "GUIManager/SoundManager.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

// A plain pointer, unlike the two weak references after it, so the runtime must stay alive until
// Uninstall clears it.
engine::Runtime* g_runtime = nullptr;
engine::WeakRef<GUIManager> g_gui;
engine::WeakRef<engine::UiRect> g_canvas;

const UserInfo* Player() {
  const GameClient* client = GameClient::instance();
  return client && client->UserInfo ? client->UserInfo.get() : nullptr;
}

ServerLayer* Server() {
  GameClient* client = GameClient::instance();
  return client ? client->SrvConn : nullptr;
}

int64_t BattlePoint() {
  const UserInfo* info = Player();
  return info && info->Gamer ? info->Gamer->BattlePoint : 0;
}

// Names the mode for the revive requests. A mode without a case of its own goes out as Normal.
std::string ModeName(BattleMod mod) {
  switch (mod) {
    case BattleMod::ThoRen:
      return "ThoRen";
    case BattleMod::TheGioi:
      return "TheGioi";
    default:
      return "Normal";
  }
}

// The battle may be null: the unload hook raises the cover with no battle to show.
void ShowCover(const Ref<BattleData>& battle) {
  if (PopupManager::instance()) PopupBattleLoading::ShowCover(battle);
}

// The battle scene beside the main scene (once), made the active scene.
void LoadBattleScene() {
  if (!g_runtime) return;
  // A scene still loaded or loading from an earlier start is used again. One that is known but in
  // neither state is loaded anew.
  engine::Scene* scene = g_runtime->FindScene(BattleUi::kSceneName);
  if (!scene || !(scene->isLoaded() || scene->isLoading())) scene = &g_runtime->LoadSceneAdditive(std::string(BattleUi::kSceneName));
  g_runtime->SetActiveScene(*scene);
}

void Start(const Ref<BattleData>& battle, bool withEvent) {
  QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  // Checked before the cover goes up, because it is ShowScreen that fades the cover and a start
  // that stops here would not lead to it.
  if (!player || !battle) return;
  // The battle's content for the loaded configuration (what is there stays).
  BattleContent::SetLayerCollisions();
  BattleContent::RegisterMissing();
  ShowCover(battle);
  LoadBattleScene();
  withEvent ? player->StartBattle(battle) : player->StartBattleNoEvent(battle);
}

void ShowScreen(bool battle) {
  GUIManager* gui = g_gui.get();
  // Without a GUI the screen stays as it is, but the cover still fades and the listener still
  // runs. The listener comes last, when the new screen is already set.
  if (gui) gui->SetScreen(std::string(battle ? ScreenBattle::kScreenName : GameClient::kMainScreen));
  PopupBattleLoading::FadeOut();
  if (const auto& listener = BattleUi::onBattleScreen()) listener(battle);
}

// Sends the result by the request that fits the mode and passes the server's answer to done.
// Without a server, done runs at once with false and no battle, so the caller still gets an
// answer.
void Finish(const BattleData& battle, int result, const BattleHooks::Counters&,
            std::function<void(bool, Ref<BattleData>)> done) {
  ServerLayer* server = Server();
  if (!server) {
    done(false, nullptr);
    return;
  }
  const std::string id(TextOf(battle.ID));
  // Holds done by value, since the answer can arrive after Finish has returned.
  auto answered = [done](bool ok, const Ref<BattleData>& answer) { done(ok, answer); };
  switch (battle.Mod) {
    case BattleMod::TheGioi:
      server->RequestFinishWorldBoss(id, result, answered);
      break;
    case BattleMod::ThoRen:
      server->RequestFinishBossHunt(id, result, answered);
      break;
    default:
      // Only the modes without a case of their own are logged here. A result of 1 counts as a win
      // and any other value as a loss, whatever the server answers later. The level is logged from
      // 1, so index 4 becomes level 5.
      if (result == 1) {
        AnalyticsManager::LogBattleWin(battle.ChapID, battle.LvlIdx + 1, BattlePoint(), battle.GetBaseATK());
      } else {
        AnalyticsManager::LogBattleLose(battle.ChapID, battle.LvlIdx + 1, BattlePoint(), battle.GetBaseATK());
      }
      server->RequestFinishBattle(id, result, answered);
      break;
  }
}

void Revive(const BattleData& battle, std::function<void(bool)> done) {
  ServerLayer* server = Server();
  if (!server) {
    // The battle hears the answer before the popup does, and the server's answer keeps the same
    // order.
    done(false);
    PopupHoiSinh::OnReviveAnswer(false);
    return;
  }
  auto answered = [done](bool ok, const Ref<BattleData>&) {
    done(ok);
    PopupHoiSinh::OnReviveAnswer(ok);
  };
  const std::string id(TextOf(battle.ID));
  // The hook's parameters do not say how the player chose to revive, so the way is read from the
  // popup at the moment of the request.
  if (PopupHoiSinh::pendingWay() == PopupHoiSinh::Way::Ad) {
    server->RequestHoiSinhAds(id, ModeName(battle.Mod), answered);
  } else {
    server->RequestHoiSinhBattle(id, ModeName(battle.Mod), answered);
  }
}

void BuildCanvas(GUIManager& gui, PopupManager& popups) {
  engine::UiRect& canvas = engine::UiRect::Create("GameCanvas");
  // The canvas must outlive scene changes, because the same one carries the main screen, the
  // battle screen and the popups.
  engine::GameObject::DontDestroyOnLoad(&canvas.gameObject());
  canvas.gameObject().AddComponent<engine::UiCanvas>()->SetSortingOrder(10);
  canvas.gameObject().AddComponent<engine::UiScaler>()->matchWidthOrHeight = 0.5f;
  g_canvas = &canvas;
  engine::UiRect& screens = engine::UiRect::Create("Screens", canvas);
  screens.Stretch();
  gui.ScreenContainerObject = &screens.gameObject();
  engine::GameObject& container = popups.gameObject();
  auto* rect = container.GetComponent<engine::UiRect>();
  // The popup container may come without a UiRect, and one is needed to stretch it over the
  // canvas.
  if (!rect) rect = container.AddComponent<engine::UiRect>();
  container.SetParent(&canvas.gameObject(), false);
  rect->Stretch();
}

}  // namespace

std::function<void(bool)>& BattleUi::onBattleScreen() {
  // Made on first use, so the game can set its listener before Install, which leaves it untouched.
  // Uninstall empties it.
  static std::function<void(bool)> listener;
  return listener;
}

engine::UiRect* BattleUi::Canvas() { return g_canvas.get(); }

void BattleUi::Install(engine::Runtime& runtime, GUIManager& gui, PopupManager& popups) {
  g_runtime = &runtime;
  g_gui = &gui;
  BuildCanvas(gui, popups);
  ScreenBattle::Register();
  // Only registers the builder. The objects are made when LoadBattleScene loads the scene by this
  // name.
  runtime.RegisterScene(std::string(kSceneName), [] { BuildBattleScene(); });
  // Made only when there is none yet. Uninstall does not destroy it, so a later Install may find
  // one to keep.
  if (!QuanlyNguoichoi::instance()) engine::GameObject::Create("QuanlyNguoichoi")->AddComponent<QuanlyNguoichoi>();

  ClientBattleHooks& client = ClientBattleHooks::Get();
  client.startBattle = [](const Ref<BattleData>& battle) { Start(battle, true); };
  client.startBattleNoEvent = [](const Ref<BattleData>& battle) { Start(battle, false); };
  client.battleCounters = []() -> MapRef<std::string, int64_t> {
    // Null means that no battle manager exists. Otherwise the caller gets a copy, which it can
    // keep while the counters change or after the battle scene is gone.
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    if (!manager) return nullptr;
    auto copy = NewMap<std::string, int64_t>();
    for (const auto& [key, value] : manager->GetCounters()) (*copy)[key] = value;
    return copy;
  };

  BattleHooks& hooks = BattleHooks::Get();
  hooks.requestFinish = Finish;
  hooks.requestRevive = Revive;
  hooks.showInterstitial = [](std::string_view placement, std::function<void()> done) {
    PelkoAdsManager* ads = PelkoAdsManager::instance();
    // With no ads manager done runs at once, so whatever follows the ad still happens. The text
    // the ad reports is ignored.
    if (!ads) {
      done();
      return;
    }
    ads->ShowInterstitial([done](const std::string&) { done(); }, placement);
  };
  hooks.playerChapter = [] {
    const UserInfo* info = Player();
    return info && info->Progress ? info->Progress->Chap : 0;
  };
  hooks.noAdToday = [] {
    const UserInfo* info = Player();
    // Missing player data answers true, so an unknown player is treated like one for whom
    // IsNoAdToday holds.
    return !info || UserInfoUtils::IsNoAdToday(*info);
  };
  hooks.battlePoint = BattlePoint;
  hooks.logBattleStart = AnalyticsManager::LogBattleStart;
  hooks.showScreen = ShowScreen;
  hooks.isBattleScreenCurrent = [] {
    const GUIManager* gui = g_gui.get();
    return gui && gui->CurrentScreen == ScreenBattle::kScreenName;
  };
  hooks.showReward = [](const Ref<CardReward>& reward) {
    if (PopupManager::instance()) PopupDisplayReward::Show(reward);
  };
  hooks.unloadBattleScene = [] {
    ShowCover(nullptr);
    // Popups draw on the persistent canvas, so unloading the scene alone would leave an open pause
    // behind.
    PopupBattlePause::ClosePause();
    // When no loaded scene is found, a battle may still stand on its own. Destroying the manager's
    // root then removes its children too, such as the view, the spawner and the pool.
    engine::Scene* scene = g_runtime ? g_runtime->FindScene(kSceneName) : nullptr;
    if (scene && scene->isLoaded()) {
      g_runtime->UnloadScene(*scene);
    } else if (QuanlyManchoi* manager = QuanlyManchoi::instance()) {
      engine::GameObject::Destroy(&manager->gameObject().root());
    }
  };
  hooks.soundEnabled = [] {
    const SoundManager* sound = SoundManager::instance();
    return sound && sound->SoundEnable;
  };
  hooks.playSound = [](const engine::AudioClipRef& clip, float volume) {
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySound(clip, volume);
  };
  BattleLooks::Install();
}

void BattleUi::Uninstall() {
  BattleLooks::Uninstall();
  // Replaces the whole table, so hooks set elsewhere are dropped along with those from Install.
  // The next line does the same for the battle's table.
  ClientBattleHooks::Get() = {};
  BattleHooks::Get() = {};
  onBattleScreen() = {};
  g_runtime = nullptr;
  g_gui.reset();
  g_canvas.reset();
}

void BattleUi::BuildBattleScene() {
  auto* root = engine::GameObject::Create("BattleScene");
  // Kept inactive while the parts are added, and switched on as the last step. By then the manager
  // has its spawner and its decision listeners, so no part has to start half wired.
  root->SetActive(false);
  auto* manager = root->AddComponent<QuanlyManchoi>();
  BattleView* view = engine::GameObject::Create("BattleView", root)->AddComponent<BattleView>();
  // The view's region is the one source for the spawner and the movers, so a new map size has to
  // be set there.
  const engine::Rect map = view->mapRegion;
  auto* spawner = engine::GameObject::Create("Spawner", root)->AddComponent<VuskWaveSpawner>();
  // Spawns keep one unit inside each edge. The default region, from -20 to 20, gives a centre of 0
  // and extents of 19.
  spawner->spawnBounds.center = glm::vec3(map.x + map.width / 2, map.y + map.height / 2, 0);
  spawner->spawnBounds.extents = glm::vec3(map.width / 2 - 1, map.height / 2 - 1, 0);
  manager->spawner = spawner;
  auto* movers = engine::GameObject::Create("SimpleMoveSystem", root)->AddComponent<SimpleMoveSystem>();
  movers->MapRegion = map;
  // Two units narrower on each side: -18 to 18 for the default region.
  movers->SmallerCombatMapRegion = engine::Rect{map.x + 2, map.y + 2, map.width - 4, map.height - 4};
  engine::GameObject::Create("BattlePool", root)->AddComponent<BattlePool>();
  engine::GameObject::Create("SoundFX", root)->AddComponent<SoundFXController>();
  root->AddComponent<BattlePetController>();
  manager->Decisions().onOpened.Add(OnDecisionOpened);
  manager->Decisions().onClosed.Add(OnDecisionClosed);
  root->SetActive(true);
}

void BattleUi::OnDecisionOpened(const BattleDecision& decision) {
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  // Null when there is no player manager or it has no battle, and the popups are then opened with
  // null.
  const Ref<BattleData> battle = player ? player->GetBattleData() : nullptr;
  switch (decision.kind) {
    case DecisionKind::PowerUpChoice:
      PopupChonBuff::ShowChoice(battle);
      break;
    case DecisionKind::Revive:
      PopupHoiSinh::ShowRevive(battle);
      break;
    case DecisionKind::End:
      // A choice or pause left open gives way to the end.
      PopupChonBuff::CloseChoice();
      PopupBattlePause::ClosePause();
      BattleEndPopup::ShowEnd(battle, decision.result, decision.text);
      break;
    case DecisionKind::Pause:
      PopupBattlePause::ShowPause(battle);
      break;
  }
}

void BattleUi::OnDecisionClosed(const BattleDecision& decision) {
  // An End decision may already have closed the choice or the pause, so these calls can reach a
  // popup that is gone.
  switch (decision.kind) {
    case DecisionKind::PowerUpChoice:
      PopupChonBuff::CloseChoice();
      break;
    case DecisionKind::Revive:
      PopupHoiSinh::CloseRevive();
      break;
    case DecisionKind::Pause:
      PopupBattlePause::ClosePause();
      break;
    // The end popup is left open here, unlike the other three.
    case DecisionKind::End:
      break;
  }
}
