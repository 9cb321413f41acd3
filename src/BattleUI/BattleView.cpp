/*
 * Turns the state and event log of the battle into pictures and sounds, once per frame in
 * LateUpdate. New log records go through Apply, which starts effects, chains and sounds. Then
 * fresh drops get their sprites, running effects grow older, the camera moves to the hero and the
 * night is drawn again around the hero. seen_ marks how far the log has been read, so a record is
 * played once. Effects, chains and chest looks are held by weak references, because their objects
 * may be destroyed elsewhere between frames.
 */
#include "BattleUI/BattleView.h"

#include <algorithm>
#include <cmath>
#include <string>


#include "Battle/ChestElite.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/SoundFXController.h"
#include "BattleUI/DMGIndicatorCtrl.h"
#include "BattleUI/ParticleChain.h"
#include "BattleUI/SpriteVisual.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh2D.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Time.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

engine::WeakRef<BattleView> g_instance;

constexpr float kTile = 3.2f;
constexpr const char* kDefaultMap = "Map_Rung";

// Gives null for a null unit, a look that is gone or a look without a UnitVisual, so callers test
// only the result.
UnitVisual* VisualOf(const DonViChienDau* unit) {
  engine::GameObject* look = unit ? unit->unitVisual.get() : nullptr;
  return look ? look->GetComponent<UnitVisual>() : nullptr;
}

void Sound(const char* name, float cooldown, float volume) {
  SoundFXController* sounds = SoundFXController::instance();
  if (!sounds) return;
  sounds->PlaySFX(engine::AudioClip::Load(std::string("sfx/") + name), cooldown, volume);
}

}  // namespace

BattleView* BattleView::instance() { return g_instance.get(); }

void BattleView::Awake() {
  g_instance = this;
  auto* cameraObject = engine::GameObject::Create("BattleCamera", &gameObject());
  // The world is drawn at z 0, so the camera stands back at -10. Follow has to keep that depth
  // when it moves the camera.
  cameraObject->transform().localPosition = {0, 0, -10};
  auto* cam = cameraObject->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->depth = 10;  // over whatever the main scene draws
  cam->isMain = true;
  cam->backgroundColor = engine::Color::FromHex(0x3f7f33);
  camera_ = cam;
  BuildGround();
  auto* ring = engine::GameObject::Create("Night", &gameObject());
  auto* mesh = ring->AddComponent<engine::Mesh2D>();
  mesh->sortingLayer = engine::SortingLayers::Define("Night");
  nightRing_ = mesh;
  auto* skirt = engine::GameObject::Create("NightSkirt", &gameObject())->AddComponent<engine::Mesh2D>();
  skirt->sortingLayer = mesh->sortingLayer;
  nightSkirt_ = skirt;
  // Gives both meshes a shape and an on or off state before the first LateUpdate. With no hero
  // they stay where they were made.
  UpdateNight(nullptr);
}

void BattleView::OnDestroy() {
  // Clears the reference only if it is still this view, so an old view destroyed late does not
  // unset a newer one.
  if (g_instance.get() == this) g_instance.reset();
}

void BattleView::BuildGround() {
  // The layers are named in the order ground, units, effects, night before this view draws on
  // them. Later Define calls with the same names ask for the same layers.
  const int ground = engine::SortingLayers::Define("Ground");
  SpriteVisual::UnitsLayer();
  engine::SortingLayers::Define("Effects");
  engine::SortingLayers::Define("Night");
  auto* tiles = engine::GameObject::Create("Ground", &gameObject());
  std::string key = engine::art::Map(kDefaultMap);
  // The battle's own map is used only when the atlas has a sprite for it. Without a player, battle
  // data or that sprite, the default map stays.
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance(); player && player->GetBattleData())
    if (const std::string wanted = engine::art::Map(TextOf(player->GetBattleData()->map));
        engine::SpriteAtlas::Get(wanted))
      key = wanted;
  const engine::SpriteRef sprite = engine::SpriteAtlas::Get(key);
  // Runs one tile past the map on each side. The default region starts at -23.2 and ends with a
  // tile at 21.6, so 15 tiles to a row. x and y are a tile's lower left corner, and that corner
  // alone decides whether the tile counts as inside.
  for (float y = mapRegion.y - kTile; y < mapRegion.y + mapRegion.height + kTile; y += kTile)
    for (float x = mapRegion.x - kTile; x < mapRegion.x + mapRegion.width + kTile; x += kTile) {
      auto* tile = engine::GameObject::Create("Tile", tiles);
      tile->transform().localPosition = {x + kTile / 2, y + kTile / 2, 0};
      // A hair larger than their spacing, so no seam shows between neighbours.
      tile->transform().localScale = {1.01f, 1.01f, 1};
      auto* s = tile->AddComponent<engine::Sprite2D>();
      s->sprite = sprite;
      s->sortingLayer = ground;
      // The map's edge reads darker: the hero cannot walk there.
      const bool inside = x >= mapRegion.x && y >= mapRegion.y && x < mapRegion.x + mapRegion.width &&
                          y < mapRegion.y + mapRegion.height;
      if (!inside) s->color = {0.55f, 0.55f, 0.6f, 1.f};
    }
}

void BattleView::Follow(const DonViChienDau* hero) {
  engine::Camera* cam = camera_.get();
  if (!cam || !hero) return;
  cam->orthographicSize = kCameraSize * zoomScale;
  const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
  glm::vec2 at = hero->Position();
  // When the view is larger than the map, lo exceeds hi and std::clamp would be undefined, so the
  // middle is taken. By default halfH is 9.6 and y stays within -10.4 and 10.4: a hero at 15
  // leaves the camera at 10.4. At zoomScale 3, lo is 8.8 and hi -8.8, which gives 0.
  auto clampAxis = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  at.x = clampAxis(at.x, mapRegion.x + halfW, mapRegion.x + mapRegion.width - halfW);
  at.y = clampAxis(at.y, mapRegion.y + halfH, mapRegion.y + mapRegion.height - halfH);
  cam->transform().SetPosition({at.x, at.y, -10.f});
}

void BattleView::UpdateNight(const DonViChienDau* hero) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const float factor = manager ? manager->unitTimeScale() : 1.f;
  // The night is the share of the extra time scale now in force: with NightTimeScale 1.5 and a
  // factor of 1.25, night_ is 0.5 and the darkness 0.425. The small floor avoids a division by
  // zero when NightTimeScale is 1. Without a manager it is day.
  const float full = manager ? std::max(manager->NightTimeScale - 1.f, 1e-3f) : 1.f;
  night_ = std::clamp((factor - 1.f) / full, 0.f, 1.f);
  engine::Mesh2D* ring = nightRing_.get();
  if (!ring) return;
  if (hero) ring->transform().SetPosition({hero->Position().x, hero->Position().y, 0});
  const engine::Color clear{0.02f, 0.03f, 0.12f, 0.f};
  const engine::Color dark{0.02f, 0.03f, 0.12f, 0.85f * night_};
  // Fades from clear at radius 3 to dark at 9, where the skirt goes on in the same colour. The two
  // 9s must change together, or a gap or a double dark band would show.
  ring->SetRing({0, 0}, 3.f, 9.f, 48, clear, dark);
  ring->SetEnabled(night_ > 0);
  // Beyond the ring the night is even.
  if (engine::Mesh2D* skirt = nightSkirt_.get()) {
    if (hero) skirt->transform().SetPosition({hero->Position().x, hero->Position().y, 0});
    skirt->SetRing({0, 0}, 9.f, 40.f, 48, dark, dark);
    skirt->SetEnabled(night_ > 0);
  }
}

void BattleView::Apply(const BattleEvent& e) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return;
  // The unit may be gone by the time its record is read, so the cases allow for null. Effects such
  // as the death take their place from the record itself.
  DonViChienDau* unit = manager->GetUnit(e.unit, e.team);
  switch (e.kind) {
    case BattleEventKind::Hit:
      if (UnitVisual* look = VisualOf(unit)) look->PlayHit();
      // Hits on team 0 get the flash and a sound of their own, but no effect at the aim point.
      if (unit && e.team != 0) PlayEffect("effect/hit", unit->GetAimPoint(), 0.8f);
      Sound(e.team == 0 ? "hurt" : "hit", 0.1f, 0.5f);
      break;
    case BattleEventKind::DamageNumber:
      if (DMGIndicatorCtrl* numbers = DMGIndicatorCtrl::instance(); numbers && unit)
        numbers->ShowDamage(unit->transform().position() + glm::vec3(0, 0.6f, 0), std::to_string(e.a), e.b == 1,
                            e.b == 2);
      break;
    case BattleEventKind::Died:
      if (UnitVisual* look = VisualOf(unit)) look->PlayDie();
      if (e.team != 0) PlayEffect("effect/death", {e.x, e.y}, 1.2f);
      Sound("die", 0.1f, 0.6f);
      break;
    case BattleEventKind::ChainShown:
      if (unit) PlayBeam(*unit, {e.x, e.y}, 1.f);
      break;
    case BattleEventKind::Summoned:
      // The last argument keeps this effect for 1.2 seconds whatever the clip's length. The other
      // effects here leave it out and play their clip once.
      PlayEffect("effect/levelup", {e.x, e.y}, 1.2f, 1.2f);
      break;
    case BattleEventKind::ReviveBlast:
      PlayEffect("effect/explosion", {e.x, e.y}, 3.f);
      Sound("explosion", 0.1f, 0.8f);
      break;
    case BattleEventKind::ChestSpawned:
      DressChests();
      break;
    case BattleEventKind::Revived:
      if (UnitVisual* look = VisualOf(unit)) look->PlayRevive();
      break;
    case BattleEventKind::LevelUp:
      if (const DonViChienDau* hero = manager->GetHero()) PlayEffect("effect/levelup", hero->Position(), 1.5f);
      Sound("levelup", 0.1f, 0.8f);
      break;
    case BattleEventKind::DropCredited:
      Sound("pickup", 0.05f, 0.4f);
      break;
    case BattleEventKind::ChestOpened:
      Sound("chest", 0.1f, 0.8f);
      break;
    default:
      break;
  }
}

void BattleView::PlayEffect(const char* sheet, glm::vec2 at, float scale, float seconds) {
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
  const engine::SpriteClip* clip = atlas ? atlas->FindClip(sheet, "play") : nullptr;
  // A crowd's hits make many at once: the oldest give way.
  constexpr std::size_t kMostEffects = 48;
  // A missing or empty clip draws nothing. StepEffects relies on this, since it divides by the
  // frame count to pick a frame.
  if (!clip || clip->frames.empty()) return;
  if (effects_.size() >= kMostEffects) {
    // New effects are added at the back and removals keep the order, so the front one is the
    // oldest.
    if (engine::GameObject* old = effects_.front().object.get()) engine::GameObject::Destroy(old);
    effects_.erase(effects_.begin());
  }
  auto* object = engine::GameObject::Create("Effect", &gameObject());
  object->transform().SetPosition({at.x, at.y, 0});
  object->transform().localScale = {scale, scale, 1};
  auto* sprite = object->AddComponent<engine::Sprite2D>();
  sprite->sprite = clip->frames.front();
  sprite->sortingLayer = engine::SortingLayers::Define("Effects");
  // The clip still belongs to the atlas, which must outlive the effect.
  effects_.push_back({object, clip, 0.f, seconds});
}

void BattleView::PlayBeam(const DonViChienDau& from, glm::vec2 to, float seconds) {
  // The chain's end is a point: an anchor of its own holds it.
  auto* anchor = engine::GameObject::Create("ChainEnd", &gameObject());
  anchor->transform().SetPosition({to.x, to.y, 0});
  ParticleChain* chain = ParticleChain::Create(gameObject());
  // The chain is tied to the unit's object, so the aim point is given as an offset from the unit's
  // position.
  const glm::vec2 offset = from.GetAimPoint() - from.Position();
  chain->Setup(anchor, {0, 0}, &from.gameObject(), offset);
  chains_.push_back({chain, anchor, seconds});
}

void BattleView::StepEffects() {
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  // A chain keeps its own Age, which is only compared here. The anchor goes with it, even when the
  // chain itself was destroyed earlier.
  std::erase_if(chains_, [](const Chain& c) {
    ParticleChain* chain = c.chain.get();
    if (chain && chain->Age < c.seconds) return false;
    if (chain) engine::GameObject::Destroy(&chain->gameObject());
    if (engine::GameObject* end = c.end.get()) engine::GameObject::Destroy(end);
    return true;
  });
  // Runs backwards, so erasing an entry does not shift the ones still to be visited.
  for (std::size_t i = effects_.size(); i-- > 0;) {
    Effect& fx = effects_[i];
    engine::GameObject* object = fx.object.get();
    // Eight frames at 16 frames a second last 0.5 seconds. The floor of 1 avoids a division by
    // zero. A positive seconds value takes the place of this length.
    const float length = static_cast<float>(fx.clip->frames.size()) / std::max(fx.clip->fps, 1.f);
    fx.age += dt;
    if (!object || fx.age >= (fx.seconds > 0 ? fx.seconds : length)) {
      if (object) engine::GameObject::Destroy(object);
      effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Wraps around for effects kept longer than their clip: at age 0.6 and 16 frames a second,
    // step 9 of an eight-frame clip shows frame 1.
    const auto frame = static_cast<std::size_t>(fx.age * fx.clip->fps) % fx.clip->frames.size();
    if (auto* sprite = object->GetComponent<engine::Sprite2D>()) sprite->sprite = fx.clip->frames[frame];
  }
  // The chests show open once the hero has opened them.
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
  const engine::SpriteClip* chest = atlas ? atlas->FindClip("chest/weapon", "play") : nullptr;
  // Dead references go first, because the loop after it uses each look without a null check.
  std::erase_if(chests_, [](const engine::WeakRef<engine::GameObject>& c) { return !c; });
  for (const auto& ref : chests_) {
    engine::GameObject* look = ref.get();
    const ChestElite* state = look->parent() ? look->parent()->GetComponent<ChestElite>() : nullptr;
    auto* sprite = look->GetComponent<engine::Sprite2D>();
    // Frame 0 is the closed chest and frame 1 the open one. With a shorter clip the sprite stays
    // as DressChests set it.
    if (state && sprite && chest && chest->frames.size() > 1) sprite->sprite = chest->frames[state->isOpen() ? 1 : 0];
  }
}

void BattleView::DressChests() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return;
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
  const engine::SpriteClip* chest = atlas ? atlas->FindClip("chest/weapon", "play") : nullptr;
  for (ChestElite* c : manager->gameObject().root().GetComponentsInChildren<ChestElite>()) {
    // The Look child marks a chest as dressed, so each spawn can search the whole battle without
    // giving a chest a second picture.
    if (c->gameObject().FindChild("Look")) continue;
    auto* look = engine::GameObject::Create("Look", &c->gameObject());
    auto* sprite = look->AddComponent<engine::Sprite2D>();
    sprite->sprite = chest && !chest->frames.empty() ? chest->frames.front() : nullptr;
    sprite->sortingLayer = SpriteVisual::UnitsLayer();
    chests_.emplace_back(look);
  }
}

void BattleView::DressDrops() {
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  if (!player) return;
  for (const auto& drop : player->GroundDrops()) {
    if (!drop) continue;
    for (const auto& ref : drop->Visuals) {
      engine::GameObject* visual = ref.get();
      // Runs every frame, and the sprite itself shows that a visual is done. Only new ones get
      // past this check.
      if (!visual || visual->GetComponent<engine::Sprite2D>()) continue;
      auto* s = visual->AddComponent<engine::Sprite2D>();
      s->sprite = engine::SpriteAtlas::Get(visual->name() == "BigExpDrop" ? "drop/exp_big" : "drop/exp");
      s->sortingLayer = engine::SortingLayers::Define("Ground");
      // Drops share the Ground layer with the tiles, and the higher order lifts them above.
      s->sortingOrder = 5;
    }
  }
}

void BattleView::LateUpdate() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (manager) {
    const BattleEventLog& log = manager->Events();
    if (log.count() < seen_) seen_ = 0;  // the log started again with the battle
    // With seen_ at 40 and a count of 43, three records are played. If the log restarted and holds
    // 2, seen_ went back to 0 and both are played.
    log.ForEachSince(seen_, [&](const BattleEvent& e) { Apply(e); });
    seen_ = log.count();
  }
  DressDrops();
  StepEffects();
  Follow(hero);
  UpdateNight(hero);
}
