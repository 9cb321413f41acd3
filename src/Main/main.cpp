// The game's entry point.
//
//   pelko [--headless] [--frames N] [--screenshot PATH] [--battle] [--dev] [--ui-demo]
//
// With a display it opens the game's window and shows the start screen while
// the game starts: it opens the player's store and assembles the client's
// scene (client, request layer, bundle loader, the local server's database
// and dispatch, the screen and popup managers, the sign-in), whose loading
// screen loads the configuration and logs the device in until the main
// screen is reached; then it runs until the window is closed (or N frames).
// Without a display, or with --headless, it runs the same start without a
// window, says so, prints the screen it reached and exits (after N frames,
// or once the main screen is reached). --screenshot renders the screen
// reached offscreen into a PNG and exits. A failure exits non-zero:
// 1 when the game cannot start (the player's store is in use by another
// program, say, or the main screen is not reached), StoreGuard::kExitCode when the player's store could not be
// read in full or not saved (said plainly; nothing more is written).
// The main screen lists the chapter's levels and starts the next one; the
// battle then shows in the window. --battle starts it by itself once the
// main screen is reached and, headless, steers the hero in a circle (with
// --frames and --screenshot: a picture of the battle).
// --dev turns the developer's battle tools on (Tab on the battle screen
// opens their menu) with the local server's developer commands.
// --ui-demo shows the UI framework's demo screen instead of the game (no
// store, no server), headless for N frames (default 150) or in the window.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "App/StoreGuard.h"
#include "Battle/DonViChienDau.h"
#include "Battle/PlayerMovement.h"
#include "Battle/QuanlyManchoi.h"
#include "BattleUI/BattleStartPanel.h"
#include "BattleUI/BattleUi.h"
#include "BattleUI/PopupCheatBattle.h"
#include "BattleUI/PopupChonBuff.h"
#include "BattleUI/ScreenBattle.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/UI/UiRect.h"
#include "BaseGame/ClientScene.h"
#include "BaseGame/ClientServices.h"
#include "BaseGame/GUI/Screens/ScreenLoading.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "Engine/Application.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudio.h"
#include "Engine/Input/RawInput.h"
#include "Engine/Platform.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Screenshot.h"
#include "Engine/Sdl/SdlAudio.h"
#include "Engine/Sdl/SdlFontProvider.h"
#include "Engine/Sdl/SdlPlatform.h"
#include "Engine/Sdl/SdlWindow.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUI/Popups/MetaPopupOpeners.h"
#include "GUI/Screens/ScreenMain/ResourceFlightReceivers.h"
#include "GUI/Screens/ScreenMain/ScreenMain.h"
#include "GUIManager/GUIManager.h"
#include "Services/SocialManager.h"
#include "StartScreen.h"
#include "UiDemoScreen.h"

namespace {

struct Options {
  bool headless = false;
  std::optional<int> frames;
  std::string screenshot;
  bool uiDemo = false;
  bool battle = false;
  bool dev = false;
};

constexpr double kFrameDelta = 1.0 / 60;
// Headless screenshots use half the reference portrait.
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n < 0 || n > 100000000) {
        std::fprintf(stderr, "pelko: --frames needs a whole number of frames, not %s\n", argv[i]);
        return false;
      }
      options.frames = static_cast<int>(n);
    } else if (a == "--screenshot" && i + 1 < argc) {
      options.screenshot = argv[++i];
    } else if (a == "--ui-demo") {
      options.uiDemo = true;
    } else if (a == "--battle") {
      options.battle = true;
    } else if (a == "--dev") {
      options.dev = true;
    } else {
      std::fprintf(stderr,
                   "pelko: unknown option %s\nusage: pelko [--headless] [--frames N] [--screenshot PATH] [--battle] [--dev] [--ui-demo]\n",
                   a.c_str());
      return false;
    }
  }
  return true;
}

// Opens the player's store and assembles the client's scene, whose database
// loads the store at once; answers 0, or the exit code (said on stderr) when
// one fails.
int StartGame(engine::Runtime& runtime, std::shared_ptr<engine::PreferenceStore>& store,
              std::optional<ClientScene>& scene, std::string& storePath) {
  storePath = (std::filesystem::path(engine::Application::persistentDataPath()) / "prefs.sqlite").string();
  std::string error;
  // Locked for the game's life: a second game (or tool) on the store would
  // lose this one's writes, and is refused at once.
  engine::PreferenceStore::Options storeOptions;
  storeOptions.lock = true;
  store = engine::PreferenceStore::Open(storePath, storeOptions, &error);
  if (!store) {
    std::fprintf(stderr, "pelko: cannot open the player's store %s: %s\n", storePath.c_str(), error.c_str());
    return 1;
  }
  engine::PreferenceStore::SetCurrent(store);
  std::printf("pelko: player's store %s\n", storePath.c_str());

  ScreenLoading::Register();
  // The main screen with the battle's start on it.
  GUIManager::RegisterTemplate(std::string(GameClient::kMainScreen), [](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->Stretch();
    root.AddComponent<ScreenMain>();
    BattleStartPanel::Create(*rect);
  });
  MetaPopupOpeners::Install();
  ResourceFlightReceivers::Install();
  scene = ClientScene::Build();
  BattleUi::Install(runtime, *scene->gui, *scene->popups);
  engine::GameObject::Create("SocialManager")->AddComponent<SocialManager>();
  if (!scene->database->IsLoaded()) {
    std::fprintf(stderr, "pelko: the local server's database did not load\n");
    return 1;
  }
  // No screen shows text yet: in a window too the failure is said here.
  if (const std::string report = StoreGuard::CheckLoad(*scene->database, storePath); !report.empty()) {
    std::fprintf(stderr, "pelko: %s\n", report.c_str());
    return StoreGuard::kExitCode;
  }
  std::printf("pelko: local server database loaded\n");
  std::printf("pelko: local server ready, %zu commands registered\n", FakeGameServer::Handlers().size());
  return 0;
}

// The start screen's progress bar follows the loading screen's start-up:
// the configuration, then the login's answer on the main screen.
void FollowStartUp(StartScreen& screen, const ClientScene& scene, engine::SdlWindow* window) {
  if (scene.gui->CurrentScreen == GameClient::kMainScreen) {
    if (screen.ready()) return;
    screen.ShowReady();
    const GameClient* client = GameClient::instance();
    std::printf("pelko: configuration %s loaded from %s\n", client->configVersion.value_or("?").c_str(),
                engine::Resources::root().c_str());
    std::printf("pelko: device logged in as player %lld\n", static_cast<long long>(client->GID()));
    std::printf("pelko: reached ScreenMain\n");
    return;
  }
  screen.SetProgress(LoaderBundleManager::IsLoaded > 0 ? 0.7f : 0.3f);
  if (window) window->RenderNow();
}

// Renders the screen reached offscreen into the PNG (the window's size, or
// half the reference portrait headless).
bool WriteScreenshot(engine::Runtime& runtime, const engine::SdlWindow* window, const std::string& path,
                     const char* screenName) {
  const int w = window ? engine::Screen::width() : kShotWidth, h = window ? engine::Screen::height() : kShotHeight;
  std::string error;
  if (!engine::RenderToPng(runtime, w, h, path, &error)) {
    std::fprintf(stderr, "pelko: cannot write the screenshot: %s\n", error.c_str());
    return false;
  }
  std::printf("pelko: screenshot of the %s screen written to %s (%dx%d)\n", screenName, path.c_str(), w, h);
  return true;
}

bool BackPressed() {
  for (const auto& e : engine::RawInput::Take())
    if (e.type == engine::RawEventType::KeyDown && e.key == engine::Key::Back) return true;
  return false;
}

// The UI framework's demo screen in place of the game.
int RunUiDemo(engine::Runtime& runtime, engine::SdlWindow* window, const Options& options) {
  constexpr int kDemoFrames = 150;
  // Headless, the screen is the screenshot's size.
  if (!window) engine::Screen::SetSize(kShotWidth, kShotHeight);
  UiDemoScreen* demo = UiDemoScreen::Create();
  int frames = 0;
  if (window && options.screenshot.empty()) {
    const int limit = options.frames.value_or(-1);
    runtime.RunRealTime(engine::Platform::Current().effectiveFrameRate(), [&] {
      return !BackPressed() && !window->closeRequested() && (limit < 0 || frames++ < limit);
    });
  } else {
    frames = options.frames.value_or(kDemoFrames);
    runtime.RunFrames(frames, kFrameDelta);
  }
  std::printf("pelko: ui demo after %d frames: %s\n", frames, demo->Status().c_str());
  if (!options.screenshot.empty() && !WriteScreenshot(runtime, window, options.screenshot, "ui demo")) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;

  engine::Runtime runtime;
  ClientServices::Install();

  // A window when there is a display and one is wanted; else headless.
  std::unique_ptr<engine::SdlWindow> window;
  std::string why = "--headless";
  if (options.headless || !engine::SdlWindow::DisplayAvailable(&why)) {
    std::printf("pelko: running headless, without a window (%s)\n", why.c_str());
  } else {
    std::string error;
    window = engine::SdlWindow::Open({}, &error);
    if (!window) {
      std::fprintf(stderr, "pelko: %s\n", error.c_str());
      return 1;
    }
    window->Attach(runtime);
    engine::Platform::Install(std::make_unique<engine::SdlPlatform>());
    std::printf("pelko: window open (%dx%d pixels, %s renderer)\n", engine::Screen::width(),
                engine::Screen::height(), window->rendererName().c_str());
  }
  if (!engine::SpriteAtlas::Main()) {
    std::fprintf(stderr, "pelko: the game's art is missing from %s (the build draws it)\n",
                 engine::SpriteAtlas::ArtRoot().c_str());
    return 1;
  }
  // Texts are laid out with the real font, headless too (SDL_ttf needs no display).
  if (std::string error; !engine::SdlFontProvider::InstallDefault(&error)) {
    std::fprintf(stderr, "pelko: %s\n", error.c_str());
    return 1;
  }

  // Sound through the mixer in a window; headless, sounds are only logged.
  engine::RecordingAudio silent;
  std::unique_ptr<engine::SdlAudio> mixer;
  if (window) {
    std::string error;
    mixer = engine::SdlAudio::Open(&error);
    if (!mixer) std::printf("pelko: playing without sound (%s)\n", error.c_str());
  }
  engine::Audio::SetBackend(mixer ? static_cast<engine::AudioBackend*>(mixer.get()) : &silent);
  if (options.uiDemo) {
    const int code = RunUiDemo(runtime, window.get(), options);
    runtime.Quit();
    engine::Audio::SetBackend(nullptr);
    return code;
  }

  // Headless, the screen is the screenshot's size (the canvas scales to it).
  if (!window) engine::Screen::SetSize(kShotWidth, kShotHeight);
  StartScreen* screen = StartScreen::Create();
  std::shared_ptr<engine::PreferenceStore> store;
  std::optional<ClientScene> scene;
  std::string storePath;
  auto finish = [&](int code) {
    FakeServerDataBase* database = scene ? scene->database : nullptr;
    // The final save, once; a failed one is said and fails the run.
    if (database && database->IsLoaded() && !database->savingStopped()) {
      if (const std::string report = StoreGuard::SaveAtQuit(*database, storePath); !report.empty()) {
        std::fprintf(stderr, "pelko: %s\n", report.c_str());
        code = StoreGuard::kExitCode;
      }
    }
    runtime.Quit();
    engine::Audio::SetBackend(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    return code;
  };
  screen->SetProgress(0.05f);
  if (window) window->RenderNow();
  BattleDevTools::SetEnabled(options.dev);
  if (const int code = StartGame(runtime, store, scene, storePath); code != 0) return finish(code);
  const auto onMain = [&] { return scene->gui->CurrentScreen == GameClient::kMainScreen; };
  // The start screen's art and music give way to the battle.
  BattleUi::onBattleScreen() = [screen](bool battle) { screen->gameObject().SetActive(!battle); };
  bool battleAsked = false;
  int battleFrames = 0;
  // --battle: the battle starts once the main screen is up; headless, the
  // hero walks in a circle.
  const auto driveBattle = [&] {
    if (!options.battle) return;
    if (!battleAsked && onMain()) {
      battleAsked = true;
      if (BattleStartPanel* panel = BattleStartPanel::instance()) panel->OnBtnPlay();
    }
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
    auto* movement = hero ? hero->gameObject().GetComponent<PlayerMovement>() : nullptr;
    if (window || !movement || ++battleFrames % 20 != 0) return;
    // Headless, each offer is taken a second after it shows (the first card).
    if (PopupChonBuff* choice = PopupChonBuff::instance(); choice && battleFrames % 60 == 0) choice->PickBuff(0);
    const float t = static_cast<float>(battleFrames) / 120.f;
    movement->OnMove({std::cos(t), std::sin(t)});
  };

  int frames = 0;
  if (window && options.screenshot.empty()) {
    const int limit = options.frames.value_or(-1);
    runtime.RunRealTime(engine::Platform::Current().effectiveFrameRate(), [&] {
      FollowStartUp(*screen, *scene, window.get());
      driveBattle();
      // Back on the start screen leaves the game (no screen lies behind it
      // yet); once the main screen is up the keys and touches are the game's.
      if (!onMain() && !battleAsked && BackPressed()) return false;
      return !window->closeRequested() && (limit < 0 || frames++ < limit);
    });
  } else if (options.frames) {
    for (frames = 0; frames < *options.frames; ++frames) {
      runtime.Step(kFrameDelta);
      FollowStartUp(*screen, *scene, window.get());
      driveBattle();
    }
  } else {
    // Until the main screen is reached: ten seconds of frames at most.
    constexpr int kMaxStartFrames = 600;
    while (!onMain() && frames < kMaxStartFrames) {
      runtime.Step(kFrameDelta);
      FollowStartUp(*screen, *scene, window.get());
      ++frames;
    }
    if (!onMain()) {
      std::fprintf(stderr, "pelko: the main screen was not reached after %d frames (on the %s screen)\n", frames,
                   scene->gui->CurrentScreen.c_str());
      return finish(1);
    }
  }
  const bool inBattle = scene->gui->CurrentScreen == ScreenBattle::kScreenName;
  std::printf("pelko: reached the %s screen after %d frames, %.3f s of game time\n",
              onMain() ? "main" : inBattle ? "battle" : screen->screenName(), frames, engine::Time::time());

  if (!options.screenshot.empty() &&
      !WriteScreenshot(runtime, window.get(), options.screenshot, inBattle ? "battle" : screen->screenName()))
    return finish(1);
  return finish(0);
}
