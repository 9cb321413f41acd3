/*
 * Shows floating damage numbers and takes them back when their time is up. ShowDamage makes room,
 * picks a template, gets an object from the battle pool or builds one, and hands it to
 * DMGText::Show. From then on the number's own LateUpdate moves and fades it, and at the end calls
 * RemoveNumber on its controller. Both sides meet in active_, the list of numbers on screen, which
 * holds weak references because the objects can be destroyed elsewhere.
 */
#include "BattleUI/DMGIndicatorCtrl.h"

#include <algorithm>

#include "Battle/BattlePool.h"
#include "Battle/BattleTemplates.h"
#include "Engine/Render/Camera.h"
#include "Engine/Time.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"

namespace {

engine::WeakRef<DMGIndicatorCtrl> g_instance;

// Over the default life of 0.8 s a number climbs 72 units.
constexpr float kRiseSpeed = 90.f;  // canvas units per game second

engine::TemplatePtr NumberTemplate(const std::string& name, int size, engine::Color color) {
  return engine::Templates::Make(name, [size, color](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->SetSizeDelta({360, 100});
    auto* text = root.AddComponent<engine::UiText>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* number = root.AddComponent<DMGText>();
    number->dmgTxt = text;
  });
}

}  // namespace

DMGIndicatorCtrl* DMGIndicatorCtrl::instance() { return g_instance.get(); }

void DMGIndicatorCtrl::Awake() {
  g_instance = this;
  // A template that was assigned before Awake is kept; the built-in look fills just the empty
  // ones.
  if (!norDmg) norDmg = NumberTemplate("DmgNormal", 44, engine::Color::White());
  if (!norRedDmg) norRedDmg = NumberTemplate("DmgRed", 48, engine::Color::FromHex(0xff4a3a));
  if (!critDmg) critDmg = NumberTemplate("DmgCrit", 64, engine::Color::FromHex(0xffd23a));
}

void DMGIndicatorCtrl::OnEnable() { active_.clear(); }

void DMGIndicatorCtrl::RemoveAll() {
  while (!active_.empty()) {
    engine::GameObject* number = active_.front().get();
    if (!number) {
      // RemoveNumber ignores null, so a dead reference has to be erased here or the loop would
      // never end.
      active_.erase(active_.begin());
      continue;
    }
    RemoveNumber(number);
  }
}

void DMGIndicatorCtrl::OnDestroy() {
  // Another controller may have awakened since and taken the place; its reference must stay.
  if (g_instance.get() == this) g_instance.reset();
}

void DMGIndicatorCtrl::ShowDamage(glm::vec3 world, const std::string& text, bool critical, bool red) {
  // Dead references go first: they would count toward numMax, and the loop below could not get rid
  // of one, since RemoveNumber does nothing for null.
  std::erase_if(active_, [](const engine::WeakRef<engine::GameObject>& n) { return !n; });
  while (!active_.empty() && static_cast<int>(active_.size()) >= numMax) RemoveNumber(active_.front().get());
  const engine::TemplatePtr& tmpl = red ? norRedDmg : critical ? critDmg : norDmg;
  if (!tmpl) return;
  BattlePool* pool = BattlePool::instance();
  engine::GameObject* object = pool ? pool->Spawn(tmpl.get(), &gameObject()) : nullptr;
  // With no pool, or none to be had from it, the number is built directly from the template and
  // has to be activated by hand.
  if (!object) {
    object = BattleTemplates::Instantiate(*tmpl, &gameObject());
    object->SetActive(true);
  }
  object->SetAsLastSibling();
  auto* number = object->GetComponent<DMGText>();
  // Set before Show, because Show places the number at once and Place takes the controller's
  // camera.
  number->controler = this;
  number->Show(text, world);
  active_.emplace_back(object);
}

void DMGIndicatorCtrl::RemoveNumber(engine::GameObject* number) {
  if (!number) return;
  auto it = std::find_if(active_.begin(), active_.end(),
                         [&](const engine::WeakRef<engine::GameObject>& n) { return n.get() == number; });
  // A number that is no longer listed is left alone, so a second call cannot return the same
  // object to the pool twice.
  if (it == active_.end()) return;
  active_.erase(it);
  if (auto* text = number->GetComponent<DMGText>()) text->Forget();
  if (BattlePool* pool = BattlePool::instance()) {
    pool->Unspawn(number);
  } else {
    number->SetActive(false);
    engine::GameObject::Destroy(number);
  }
}

void DMGText::Show(const std::string& text, glm::vec3 world) {
  if (engine::UiText* label = dmgTxt.get()) {
    label->SetText(text);
    // A reused label still has the alpha its last fade left, so it is made opaque again.
    engine::Color c = label->color();
    c.a = 1.f;
    label->SetColor(c);
  }
  world_ = world;
  rise_ = 0;
  lifeLeft_ = lifeTime;
  transform().localScale = glm::vec3(1.4f, 1.4f, 1.f);
  Place();
}

// Turns the viewport point, 0 to 1 across the screen, into an offset from the canvas centre. On a
// 1080 wide canvas, 0.75 gives 810 - 540 = 270. The height gets 60 more units plus the rise so
// far. Without a camera or parent rectangle the number stays where it is.
void DMGText::Place() {
  DMGIndicatorCtrl* owner = controler.get();
  const engine::Camera* camera = owner && owner->viewCamera ? owner->viewCamera.get() : engine::Camera::main();
  auto* rect = gameObject().GetComponent<engine::UiRect>();
  const engine::UiRect* canvas = rect ? rect->parentUiRect() : nullptr;
  if (!camera || !canvas) return;
  const glm::vec3 v = camera->WorldToViewportPoint(world_);
  const glm::vec2 size = canvas->size();
  rect->SetAnchoredPosition({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2 + 60.f + rise_});
}

void DMGText::LateUpdate() {
  if (lifeLeft_ <= 0) return;
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  lifeLeft_ -= dt;
  rise_ += kRiseSpeed * dt;
  // A quick pop from 1.4 to 1, then a fade over the last third.
  const float s = std::max(1.f, transform().localScale.x - 4.f * dt);
  transform().localScale = glm::vec3(s, s, 1.f);
  if (engine::UiText* label = dmgTxt.get()) {
    engine::Color c = label->color();
    // With a lifeTime of 0.8 the fade begins at about 0.27 s left; at 0.13 s left alpha is about
    // one half.
    c.a = std::clamp(lifeLeft_ / (lifeTime / 3.f), 0.f, 1.f);
    label->SetColor(c);
  }
  Place();
  if (lifeLeft_ <= 0) {
    lifeLeft_ = 0;
    if (DMGIndicatorCtrl* owner = controler.get()) owner->RemoveNumber(&gameObject());
  }
}
