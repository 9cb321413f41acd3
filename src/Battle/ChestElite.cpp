/*
 * Measures the hero's distance on each update while the chest is closed, then flips the visuals
 * and hands the chest's position to the player manager, with the open flag set first so the weapon
 * is requested once.
 */
#include "Battle/ChestElite.h"

#include <glm/geometric.hpp>

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"

void ChestElite::SetOpen(bool open) {
  isOpen_ = open;
  if (engine::GameObject* o = openVisual.get()) o->SetActive(open);
  if (engine::GameObject* c = closeVisual.get()) c->SetActive(!open);
}

void ChestElite::Update() {
  if (isOpen_) return;
  engine::GameObject* closed = closeVisual.get();
  // A hidden closed visual holds the chest shut; an unset one does not.
  if (closed && !closed->activeSelf()) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;
  const glm::vec3 d = hero->transform().position() - transform().position();
  // Squared lengths avoid a root; at exactly 5 units it stays closed.
  if (glm::dot(d, d) >= kOpenDistance * kOpenDistance) return;
  SetOpen(true);
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) {
    const glm::vec3 p = transform().position();
    player->OpenWeaponChest(glm::vec2(p.x, p.y));
  }
}
