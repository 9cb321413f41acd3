#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh2D.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Screenshot.h"
#include "support/ScreenshotProbe.h"

namespace {

using engine::GameObject;
using engine::Sprite2D;

// A battle as the game's art shows it, at night: ground, the hero among
// zombies and a boss, drops, bullets, an explosion, sparks and the night
// ring. The picture is for a person to look at; the probes check that the
// art was found and drawn where it was put.
TEST(ArtScene, BattleAtNightWithTheGeneratedArt) {
  engine::Runtime runtime;
  engine::SpriteAtlas::SetArtRoot(PELKO_ART_DIR);
  ASSERT_NE(engine::SpriteAtlas::Main(), nullptr);
  engine::SortingLayers::Reset();
  const int ground = engine::SortingLayers::Define("Ground");
  const int units = engine::SortingLayers::Define("Units", true);
  const int fx = engine::SortingLayers::Define("Effects");
  const int night = engine::SortingLayers::Define("Night");

  auto* cam = GameObject::Create("camera")->AddComponent<engine::Camera>();
  cam->orthographicSize = 9.6f;
  cam->transform().localPosition = {0, 0, -10};
  auto add = [](const std::string& key, glm::vec2 at, int layer, float scale = 1.f) {
    auto* s = GameObject::Create(key)->AddComponent<Sprite2D>();
    s->sprite = engine::SpriteAtlas::Get(key);
    EXPECT_NE(s->sprite, nullptr) << key;
    s->sortingLayer = layer;
    s->transform().localPosition = {at, 0};
    s->transform().localScale = {scale, scale, 1};
    return s;
  };
  for (int y = -4; y <= 3; ++y)
    for (int x = -3; x <= 2; ++x) add(engine::art::Map("Map_SaMac"), {x * 3.2f + 1.6f, y * 3.2f + 1.6f}, ground, 1.01f);
  add(engine::art::Unit("HeroMeoDen") + "/attack/1", {0, -1}, units, 1.6f);
  add(engine::art::Weapon("KiemVang"), {0.9f, -0.2f}, units, 0.8f)->sortingOrder = 1;
  const char* zombies[] = {"ZomThuong", "ZomNhanh", "ZomBeo", "ZomNem", "ZomNo", "ZomThuongManh"};
  for (int i = 0; i < 6; ++i) {
    const float a = i * 1.05f;
    Sprite2D* z = add(engine::art::Unit(zombies[i]) + "/run/" + std::to_string(i % 4), {3.6f * std::cos(a), 3.6f * std::sin(a) - 1}, units, 1.3f);
    z->flipX = std::cos(a) > 0;
  }
  Sprite2D* boss = add(engine::art::Unit("BossZomVua") + "/attack/1", {-0.5f, 5}, units, 1.3f);
  boss->tint = engine::Color::Red();
  boss->tintAmount = 0.25f;  // preparing a skill
  Sprite2D* hit = add(engine::art::Unit("ZomBeo") + "/idle/0", {3.f, -7.f}, units, 1.3f);
  hit->tint = engine::Color::White();
  hit->tintAmount = 1.f;  // the hit flash
  for (int i = 0; i < 5; ++i) add(i % 2 ? "drop/exp" : "drop/exp_big", {-3.5f + i * 0.7f, -4.2f - (i % 2) * 0.4f}, fx);
  add("drop/gold", {2, -3.5f}, fx);
  add("chest/weapon", {-3.2f, 2.2f}, units);
  for (int i = 0; i < 3; ++i) {
    Sprite2D* b = add("projectile/bullet", {0.8f + i * 0.9f, 0.1f + i * 0.7f}, fx);
    b->transform().localRotation = glm::angleAxis(0.7f, glm::vec3(0, 0, 1));
  }
  add("effect/explosion/play/2", {2.8f, 2.3f}, fx);
  add(engine::art::PowerUp("SUPER_CRIT"), {-2.8f, 7.6f}, fx, 0.8f);
  auto* sparks = GameObject::Create("sparks")->AddComponent<engine::ParticleEmitter>();
  sparks->SetSeed(3);
  sparks->sprite = engine::SpriteAtlas::Get("particle/spark");
  sparks->renderMode = engine::ParticleRenderMode::Stretched;
  sparks->rateOverTime = 0;
  sparks->bursts = {{0.f, 24}};
  sparks->startSpeed = {2, 5};
  sparks->startSize = {0.12f, 0.2f};
  sparks->startColor = engine::Color::FromHex(0xffe14a);
  sparks->lengthScale = 3;
  sparks->sortingLayer = fx;
  sparks->transform().localPosition = {2.8f, 2.3f, 0};
  auto* ring = GameObject::Create("night")->AddComponent<engine::Mesh2D>();
  ring->sortingLayer = night;
  ring->SetRing({0, -1}, 3.5f, 12.5f, 48, {0.05f, 0.05f, 0.2f, 0.f}, {0.05f, 0.05f, 0.2f, 0.9f});

  engine::Screen::SetSize(540, 960);
  const std::string path = ScreenshotPath("battle_scene.png");
  // Daylight first: the flashed zombie is white in its middle, a unit above its feet.
  std::string error;
  ring->gameObject().SetActive(false);
  ASSERT_TRUE(engine::RenderToPng(runtime, 540, 960, path, &error)) << error;
  EXPECT_GT(Picture(path).At(270 + 3 * 50, 480 + 6 * 50).sum(), 3 * 240);
  // Night, a moment later: the sparks are simulated only when drawn; the
  // ring darkens the corners and leaves the hero in the light.
  ring->gameObject().SetActive(true);
  runtime.Step(0.15);
  ASSERT_TRUE(engine::RenderToPng(runtime, 540, 960, path, &error)) << error;
  EXPECT_GT(sparks->particleCount(), 0);
  const Picture atNight(path);
  EXPECT_LT(2 * atNight.At(5, 5).sum(), atNight.At(270 + 50, 480 + 100).sum());
  engine::Screen::Reset();
  engine::SortingLayers::Reset();
  engine::SpriteAtlas::SetMain(nullptr);
}

}  // namespace
