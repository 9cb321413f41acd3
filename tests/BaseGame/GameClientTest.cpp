#include "BaseGame/GameClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/PelkoGameVersion.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"

namespace {

class GameClientTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;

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

  client->SetIdentity(9007199254740993, "token-1");
  EXPECT_EQ(GameClient::instance()->GID(), 9007199254740993);
  EXPECT_EQ(GameClient::instance()->Token(), "token-1");
}

TEST_F(GameClientTest, SecondCopyDestroysItselfAndTheFirstStays) {
  GameClient* first = CreateClient();
  GameClient* second = CreateClient("GameClient (copy)");
  EXPECT_EQ(GameClient::instance(), first);
  EXPECT_TRUE(second->gameObject().isDestroyed());
  Frame();
  EXPECT_EQ(GameClient::instance(), first);

  engine::GameObject::Destroy(&first->gameObject());
  Frame();
  EXPECT_EQ(GameClient::instance(), nullptr);
}

TEST_F(GameClientTest, InstanceEndsWithTheRuntime) {
  {
    engine::Runtime inner;
    CreateClient();
    ASSERT_NE(GameClient::instance(), nullptr);
  }
  EXPECT_EQ(GameClient::instance(), nullptr);
}

TEST_F(GameClientTest, RestartRunsTheRestartAction) {
  {
    engine::ScopedLogCapture log;
    GameClient::RestartGame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "restart")) << "without an action it only logs";
  }
  int restarts = 0;
  const auto previous = GameClient::SetRestartAction([&] { ++restarts; });
  EXPECT_FALSE(previous);
  CreateClient();
  GameClient::RestartGame();
  GameClient::instance()->RestartGame();
  EXPECT_EQ(restarts, 2);
  GameClient::SetRestartAction({});
  GameClient::RestartGame();
  EXPECT_EQ(restarts, 2);
}

// ---- Text assets of the loaded bundle ---------------------------------------

TEST(LoaderBundleManagerTest, AssetNameIsThePartAfterTheLastSlashUnlessItLeads) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"GameConfig", "GameConfig"},       {"Configs/GameConfig", "GameConfig"}, {"a/b/GameConfig", "GameConfig"},
      {"/GameConfig", "/GameConfig"},     {"//GameConfig", "GameConfig"},       {"Configs/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LoaderBundleManager::AssetName(c.path), c.name) << c.path;
}

TEST(LoaderBundleManagerTest, TextAssetsComeFromTheLoadedBundleOnly) {
  EXPECT_EQ(LoaderBundleManager::loadedBundle(), nullptr);
  EXPECT_EQ(LoaderBundleManager::GetTextAsset("GameConfig"), nullptr) << "no bundle loaded";

  auto bundle = std::make_shared<AssetBundle>("config_bundle");
  bundle->AddText("GameConfig", R"({"a":1})").AddText("/Rooted", "rooted");
  bundle->Add(std::make_shared<BundleAsset>("HeroPrefab"));  // not a text asset
  {
    LoaderBundleManager::ScopedBundle loaded(bundle);
    struct Case {
      const char* request;
      const char* text;  // null: no asset
    } cases[] = {
        {"GameConfig", R"({"a":1})"}, {"Configs/GameConfig", R"({"a":1})"}, {"x/y/GameConfig", R"({"a":1})"},
        {"/Rooted", "rooted"},        {"Configs/Rooted", nullptr},          {"HeroPrefab", nullptr},
        {"Missing", nullptr},         {"gameconfig", nullptr},
    };
    for (const auto& c : cases) {
      const auto asset = LoaderBundleManager::GetTextAsset(c.request);
      if (!c.text) {
        EXPECT_EQ(asset, nullptr) << c.request;
        continue;
      }
      ASSERT_NE(asset, nullptr) << c.request;
      EXPECT_EQ(asset->text(), c.text) << c.request;
    }
  }
  EXPECT_EQ(LoaderBundleManager::loadedBundle(), nullptr) << "the scope restores the bundle loaded before";
  EXPECT_EQ(LoaderBundleManager::GetTextAsset("GameConfig"), nullptr);
}

}  // namespace
