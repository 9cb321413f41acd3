#pragma once
// One run of the game for the road tests, assembled as main() assembles it:
// the player's store at a path, the client's scene and the sign-in; the
// screens and the popup openers are registered by the test.
//
//   GameRun run(storePath);
//   ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); }));

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BaseGame/ClientScene.h"
#include "BaseGame/LoaderBundleManager.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "GUIManager/GUIManager.h"
#include "Services/SocialManager.h"
#include "ShareClientServer/ConfigManager.h"

struct GameRun {
  explicit GameRun(const std::string& storePath) : store(engine::PreferenceStore::Open(storePath)) {
    current.emplace(store);
    scene = ClientScene::Build();
    engine::GameObject::Create("SocialManager")->AddComponent<SocialManager>();
  }
  ~GameRun() {
    LoaderBundleManager::IsLoading = false;
    LoaderBundleManager::IsLoaded = 0;
  }
  // Frames until the condition holds; false after ten seconds of frames.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      runtime.Step(1.0 / 60);
    }
    return done();
  }
  bool OnScreen(const char* name) const { return scene.gui->CurrentScreen == name; }

  engine::Runtime runtime;
  std::shared_ptr<engine::PreferenceStore> store;
  std::optional<engine::PreferenceStore::ScopedCurrent> current;
  ConfigManager::ScopedState config;
  ClientScene scene;
};
