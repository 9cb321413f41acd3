/*
 * Launches flying reward icons and passes their arrivals on to callbacks. A flight turns its
 * amount into shares, and FlyShares asks SpawnAt for one pooled icon per share; SpawnIcon uses the
 * same step for a single icon that carries no amount. The arrival methods look up a callback and
 * call it when it is set. The callbacks sit in one static set that every spawner shares, so they
 * outlast any single spawner. The current spawner is held only by a weak reference, claimed in
 * Awake and given up in OnDestroy.
 */
#include "SpawnResource/SpawnResourceController.h"

#include <algorithm>
#include <utility>

#include "Engine/HookTable.h"
#include "Engine/Random.h"
#include "Engine/UI/UiCanvas.h"
#include "pools/ObjectPoolManager.h"

namespace {

engine::WeakRef<SpawnResourceController> g_instance;

// A static inside the function is built on first use, so Install works however early it is called.
SpawnResourceController::Receivers& Installed() {
  static SpawnResourceController::Receivers receivers;
  return receivers;
}

}  // namespace

SpawnResourceController::Receivers SpawnResourceController::Install(Receivers receivers) {
  Receivers& installed = Installed();
  // A copy, not a reference, because the next statement changes the installed set in place.
  Receivers before = installed;
  engine::TakeGiven(installed, receivers, &Receivers::showChange, &Receivers::addLampTickets, &Receivers::refreshStamina,
                    &Receivers::notifyDataChanged, &Receivers::createMaterialAvatar, &Receivers::setMaterial);
  return before;
}

void SpawnResourceController::Uninstall() { Installed() = {}; }

SpawnResourceController* SpawnResourceController::instance() {
  SpawnResourceController* spawner = g_instance.get();
  // A spawner that is already destroyed counts as none, which lets the next one take its place in
  // Awake.
  return spawner && !spawner->isDestroyed() ? spawner : nullptr;
}

void SpawnResourceController::Awake() {
  if (!instance()) g_instance = this;
}

void SpawnResourceController::OnDestroy() {
  // A second spawner that never became the instance must not clear it when it goes.
  if (g_instance.get() == this) g_instance = nullptr;
}

// With at most 5 icons, 23 gives 4 each and the remaining 3 go to the first: 7, 4, 4, 4, 4. An
// amount of 3 or 5 gives that many ones.
std::vector<int64_t> SpawnResourceController::Split(int64_t amount, int32_t maxCount) {
  std::vector<int64_t> shares;
  if (amount > maxCount) {
    // Keeps the division below from dividing by zero and a negative count from turning into a huge
    // size.
    if (maxCount < 1) return shares;
    shares.assign(static_cast<size_t>(maxCount), amount / maxCount);
    shares.front() += amount % maxCount;
  } else if (amount >= 1) {
    shares.assign(static_cast<size_t>(amount), 1);
  }
  return shares;
}

// The result is still in world space; SpawnIcon converts it to the spawner's own space. Without a
// canvas, or with a root canvas that is not drawn through a camera, the object's plain world
// position is used.
glm::vec3 SpawnResourceController::TargetPoint(const engine::GameObject& target) const {
  const glm::vec3 world = target.transform().position();
  const engine::UiCanvas* canvas = engine::UiCanvas::Of(target);
  const engine::UiCanvas* root = canvas ? &canvas->rootCanvas() : nullptr;
  if (!root || root->renderMode() != engine::UiCanvas::RenderMode::ScreenSpaceCamera || !root->worldCamera())
    return world;
  // Every canvas lays its world out as the screen in pixels, so the
  // counter's point on the screen is its world point; it is taken into the
  // plane of the spawner's own rectangle.
  const float depth = gameObject().transform().position().z;
  return glm::vec3(world.x, world.y, depth);
}

FlyResource* SpawnResourceController::SpawnAt(const FlyTemplate& tmpl, const glm::vec3& local, float scale,
                                             int64_t share, engine::GameObject* target) {
  ObjectPoolManager* pools = ObjectPoolManager::instance();
  if (!tmpl || !pools) return nullptr;
  engine::GameObject* icon = pools->Spawn(tmpl.object, local, glm::quat(1.f, 0.f, 0.f, 0.f), &gameObject());
  FlyResource* fly = icon ? icon->GetComponent<FlyResource>() : nullptr;
  if (!fly) return nullptr;
  // Set up while hidden: showing it launches it.
  icon->SetActive(false);
  icon->transform().localScale = glm::vec3(scale);
  // Share and target must be in place before SetActive(true), since the flight starts there.
  fly->amount = share;
  if (target) fly->settings.target = target;
  icon->SetActive(true);
  return fly;
}

std::vector<FlyResource*> SpawnResourceController::FlyShares(const FlyTemplate& tmpl,
                                                             const std::vector<int64_t>& shares) {
  // An icon that could not be spawned is left out, so the list can be shorter than the shares and
  // need not match them by index. Read an icon's share from its amount, as FlyMaterial does.
  std::vector<FlyResource*> icons;
  const glm::vec3 at(spawnRange.x, spawnRange.y, 0.f);
  for (int64_t share : shares)
    if (FlyResource* icon = SpawnAt(tmpl, at, engine::Random::Range(startScale.x, startScale.y), share))
      icons.push_back(icon);
  return icons;
}

void SpawnResourceController::FlyGold(int64_t amount) { FlyShares(flyGold, Split(amount, flyGold.settings.FlyItemMaxCount)); }
void SpawnResourceController::FlyGems(int64_t amount) { FlyShares(flyGem, Split(amount, flyGem.settings.FlyItemMaxCount)); }
void SpawnResourceController::FlyPetTickets(int64_t amount) {
  FlyShares(flyTicketPet, Split(amount, flyTicketPet.settings.FlyItemMaxCount));
}
void SpawnResourceController::FlyThanDenTickets(int64_t amount) {
  FlyShares(flyTicketThanDen, Split(amount, flyTicketThanDen.settings.FlyItemMaxCount));
}

void SpawnResourceController::FlyHearts(int64_t amount) {
  // Asked for before the split, so the refresh happens even when the amount yields no icon.
  if (const auto& refresh = Installed().refreshStamina) refresh(kHeartRefreshDelay);
  FlyShares(flyHeart, Split(amount, flyHeart.settings.FlyItemMaxCount));
}

void SpawnResourceController::FlyMaterial(std::string_view materialId, int64_t amount) {
  // With a maximum of 10, an amount of 10 gives ten icons without a number, while 11 gives a 2 and
  // nine 1s, all with their number shown.
  const std::vector<int64_t> shares = Split(amount, flyMat.settings.FlyItemMaxCount);
  // Split icons show their share; icons of one each do not.
  const bool showQuantity = amount > flyMat.settings.FlyItemMaxCount;
  for (FlyResource* icon : FlyShares(flyMat, shares)) {
    engine::GameObject& object = icon->gameObject();
    // The list is copied first, so destroying a child cannot disturb the loop.
    const std::vector<engine::GameObject*> children = object.children();
    // A pooled icon may still hold the avatar of an earlier flight.
    for (engine::GameObject* child : children) engine::GameObject::Destroy(child);
    const Receivers& receivers = Installed();
    engine::GameObject* avatar = receivers.createMaterialAvatar ? receivers.createMaterialAvatar(materialId, object) : nullptr;
    if (avatar && receivers.setMaterial) receivers.setMaterial(*avatar, materialId, icon->amount, showQuantity);
  }
}

void SpawnResourceController::FlyExp(int64_t amount) {
  // Compared in 64 bits, so a very large amount is not cut short before the limit applies.
  const int64_t count = std::min<int64_t>(amount, flyEXP.settings.FlyItemMaxCount);
  if (count < 1) return;
  // Shares of 0: the number of icons is only for show.
  FlyShares(flyEXP, std::vector<int64_t>(static_cast<size_t>(count), 0));
}

// The braces make a list with one share of 0, hence one icon.
void SpawnResourceController::FlyVip() { FlyShares(flyVIP, {0}); }

engine::GameObject* SpawnResourceController::SpawnIcon(const FlyTemplate& tmpl, engine::GameObject* source,
                                                       engine::GameObject* target, bool unitScale) {
  glm::vec3 at(spawnRange.x, spawnRange.y, 0.f);
  if (source) {
    // SpawnAt takes a position in the spawner's space, so the world point goes through the inverse
    // matrix; the 1 in the fourth component makes the translation count.
    const glm::mat4 toLocal = glm::inverse(gameObject().transform().LocalToWorld());
    at = glm::vec3(toLocal * glm::vec4(TargetPoint(*source), 1.f));
  }
  const float scale = unitScale ? 1.f : engine::Random::Range(startScale.x, startScale.y);
  FlyResource* icon = SpawnAt(tmpl, at, scale, 0, target);
  return icon ? &icon->gameObject() : nullptr;
}

void SpawnResourceController::PlusGold(int64_t amount) {
  if (const auto& show = Installed().showChange) show(GOLD, amount);
}
void SpawnResourceController::PlusGem(int64_t amount) {
  if (const auto& show = Installed().showChange) show(GEM, amount);
}
void SpawnResourceController::PlusHeart(int64_t amount) {
  if (const auto& show = Installed().showChange) show(THELUC, amount);
}
void SpawnResourceController::PlusTicketPet(int64_t amount) {
  if (const auto& show = Installed().showChange) show(TICKET, amount);
}
// Lamp tickets have a receiver of their own instead of a counter flag.
void SpawnResourceController::PlusTicketThanDen(int64_t amount) {
  if (const auto& add = Installed().addLampTickets) add(amount);
}
// Carries no amount; listeners are only told that data changed.
void SpawnResourceController::PlusEXP() {
  if (const auto& notify = Installed().notifyDataChanged) notify();
}
