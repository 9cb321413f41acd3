/*
 * Builds the loading screen from sprites under one root object and keeps it moving while the game
 * loads. Create attaches the component and runs Build, which fills the pointers that SetProgress,
 * ShowReady and Update work on. Loading code then reports through SetProgress and finishes with
 * ShowReady, while Update sways the zombies independently of progress.
 */
#include "StartScreen.h"

#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Time.h"

namespace {

constexpr float kBarWidth = 7.f;
constexpr float kBarHeight = 0.42f;
constexpr float kBarY = -6.2f;

}  // namespace

StartScreen* StartScreen::Create() {
  auto* root = engine::GameObject::Create("StartScreen");
  auto* screen = root->AddComponent<StartScreen>();
  screen->Build();
  return screen;
}

engine::Sprite2D* StartScreen::AddSprite(const std::string& name, const std::string& key, glm::vec3 at, float scale) {
  auto* object = engine::GameObject::Create(name, &gameObject());
  object->transform().localPosition = at;
  object->transform().localScale = glm::vec3(scale, scale, 1);
  auto* sprite = object->AddComponent<engine::Sprite2D>();
  sprite->sprite = engine::SpriteAtlas::Get(key);
  return sprite;
}

void StartScreen::Build() {
  // The layers are defined before any sprite is made, because the returned ids are assigned to the
  // sprites below.
  const int ground = engine::SortingLayers::Define("Ground");
  const int units = engine::SortingLayers::Define("Units", /*ySorted=*/true);
  const int ui = engine::SortingLayers::Define("UI");

  // The reference portrait (1080 x 1920 pixels at 100 pixels a unit) fills the height.
  auto* camera = engine::GameObject::Create("MainCamera", &gameObject());
  camera->tag = "MainCamera";
  camera->transform().localPosition = {0, 0, -10};
  auto* cam = camera->AddComponent<engine::Camera>();
  // Half the reference height: 1920 pixels at 100 a unit are 19.2 units.
  cam->orthographicSize = 9.6f;
  cam->backgroundColor = engine::Color::FromHex(0x4fa338);

  // Ground tiles (3.2 units each) across any screen up to twice as wide as tall.
  for (int y = -4; y <= 3; ++y)
    for (int x = -6; x <= 5; ++x) {
      // A hair larger than their spacing, so no seam shows between neighbours.
      auto* tile = AddSprite("Ground", engine::art::Map("Map_Rung"), {x * 3.2f + 1.6f, y * 3.2f + 1.6f, 0}, 1.01f);
      // Tile centres run from -17.6 to 17.6 across, so the edges reach 19.2 on each side, which is
      // twice the camera's half height.
      tile->sortingLayer = ground;
    }

  auto* title = AddSprite("Title", "text/title", {0, 5.6f, 0}, 1.3f);
  title->sortingLayer = ui;
  auto* glow = AddSprite("Glow", "ui/glow", {0, -1.2f, 0}, 5.f);
  glow->sortingLayer = ground;
  glow->sortingOrder = 1;
  glow->color = {1, 1, 0.8f, 0.35f};
  auto* shadow = AddSprite("Shadow", "effect/shadow", {0, -3.05f, 0}, 3.f);
  shadow->sortingLayer = ground;
  shadow->sortingOrder = 2;

  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
  auto animate = [&](engine::Sprite2D* s, const std::string& sheet, bool running) {
    // Without an atlas or this sheet the figure simply stays a still sprite.
    if (!atlas || !atlas->HasSheet(sheet)) return;
    auto* animator = s->gameObject().AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::ForFigure(*atlas, sheet));
    animator->SetBool("running", running);
    // The start screen moves while the game waits on loading.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  };
  auto* hero = AddSprite("Hero", engine::art::Unit("HeroMeoCam"), {0, -3.1f, 0}, 2.4f);
  hero->sortingLayer = units;
  animate(hero, engine::art::Unit("HeroMeoCam"), false);
  const char* zombies[] = {"ZomThuong", "ZomBeo"};
  for (int i = 0; i < 2; ++i) {
    auto* z = AddSprite("Zombie", engine::art::Unit(zombies[i]), {i ? 3.6f : -3.6f, -2.2f, 0}, 1.7f);
    z->sortingLayer = units;
    z->flipX = i == 1;  // both face the hero
    animate(z, engine::art::Unit(zombies[i]), true);
    walkers_[i] = &z->gameObject();
  }

  auto* back = AddSprite("BarBack", "ui/bar_bg", {0, kBarY, 0}, 1.f);
  back->mode = engine::SpriteDrawMode::Sliced;
  // The extra 0.12 leaves a rim of 0.06 around the full bar.
  back->size = {kBarWidth + 0.12f, kBarHeight + 0.12f};
  back->sortingLayer = ui;
  barFill_ = AddSprite("BarFill", "ui/bar_green", {0, kBarY, 0}, 1.f);
  barFill_->mode = engine::SpriteDrawMode::Sliced;
  barFill_->sortingLayer = ui;
  barFill_->sortingOrder = 1;
  label_ = AddSprite("Label", "text/loading", {0, kBarY + 0.9f, 0}, 1.f);
  label_->sortingLayer = ui;
  // Needs barFill_, so it can only run once the bar exists; it starts the bar hidden.
  SetProgress(0);

  // The music is only prepared here; ShowReady starts it.
  music_ = gameObject().AddComponent<engine::AudioSource>();
  music_->clip = engine::AudioClip::Load("music/main");
  music_->loop = true;
  music_->volume = 0.5f;
}

void StartScreen::SetProgress(float progress) {
  progress_ = std::clamp(progress, 0.f, 1.f);
  // The fill is never narrower than it is high: at 0.05 the share would be 0.35, so 0.42 is used.
  // Moving the centre by half the width pins the left end at -3.5; at one half, w is 3.5 and x is
  // -1.75. As the minimum width would show even at zero, alpha hides the fill there.
  const float w = std::max(kBarWidth * progress_, kBarHeight);
  barFill_->size = {w, kBarHeight};
  barFill_->transform().localPosition.x = -kBarWidth / 2 + w / 2;
  barFill_->color.a = progress_ > 0 ? 1.f : 0.f;
}

void StartScreen::ShowReady() {
  SetProgress(1);
  ready_ = true;
  label_->sprite = engine::SpriteAtlas::Get("text/ready");
  // A repeated call does not restart music that is already playing, and a missing clip leaves the
  // screen silent.
  if (music_->clip && !music_->isPlaying()) music_->Play();
}

void StartScreen::Update() {
  // The zombies shuffle toward the hero and back.
  const float t = static_cast<float>(engine::Time::unscaledTime());
  for (int i = 0; i < 2; ++i) {
    if (!walkers_[i]) continue;
    const float side = i ? 1.f : -1.f;
    // Each zombie swings between 2.9 and 3.9 units from the centre on its own side, replacing the
    // x given in Build. Adding i shifts the second one's phase by one radian, so the two do not
    // move as mirror images.
    walkers_[i]->transform().localPosition.x = side * (3.4f + 0.5f * std::sin(t * 1.3f + i));
  }
}
