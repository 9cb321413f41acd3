/*
 * Steers the hero and picks power-ups from the battle's present state alone, keeping nothing
 * between ticks. Stick settles on one direction in order of urgency: flee, collect, or circle. It
 * then corrects that direction at the map's edge and returns a unit vector, or zero when there is
 * no living hero. PickOffer is independent of it and ranks offers by their place in Priority.
 */
#include "Battle/Headless/BattleBot.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "Battle/ChestElite.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/SimpleMoveSystem.h"

namespace {

// Answers zero for a vector too short to have a direction, instead of dividing by nearly 0; Stick
// relies on that to notice that it has no way to flee.
glm::vec2 Unit(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec2(0.f);
}

glm::vec2 PositionOf(const engine::GameObject& object) {
  const glm::vec3 p = object.transform().position();
  return {p.x, p.y};
}

}  // namespace

const std::vector<BuffType>& BattleBot::Priority() {
  static const std::vector<BuffType> order{
      BuffType::LINKEN,        BuffType::EVASION_BUILD, BuffType::SUPER_CRIT, BuffType::MELEE_BUILD,
      BuffType::RANGE_BUILD,   BuffType::ELEMENT_BUILD, BuffType::BERSERK,    BuffType::WEAPON_MASTER,
      BuffType::ONE_WEAPON,    BuffType::GIANT,         BuffType::RANGE_UP,   BuffType::SLOW_SPELL,
      BuffType::REVIVE,        BuffType::PET_POWER,     BuffType::STATS_UP,   BuffType::STANDING_STILL,
  };
  return order;
}

int BattleBot::PickOffer(HeadlessBattle&, std::span<const BuffData> offers) {
  const auto& order = Priority();
  int best = 0;
  std::ptrdiff_t bestRank = std::numeric_limits<std::ptrdiff_t>::max();
  for (std::size_t i = 0; i < offers.size(); ++i) {
    // The rank is the index in the list, and a kind not listed gets the list's size, 16. For
    // STATS_UP (14) and REVIVE (12) the second offer wins. Equal ranks keep the earlier offer, and
    // no offers at all give 0.
    const std::ptrdiff_t rank = std::find(order.begin(), order.end(), offers[i].Buff) - order.begin();
    if (rank < bestRank) bestRank = rank, best = static_cast<int>(i);
  }
  return best;
}

glm::vec2 BattleBot::Stick(HeadlessBattle& battle) {
  const QuanlyManchoi& manager = battle.manager();
  const DonViChienDau* hero = manager.GetHero();
  if (!hero || !hero->IsAlive()) return glm::vec2(0.f);
  const glm::vec2 h = hero->Position();
  const engine::Rect map = battle.moveSystem().MapRegion;
  const glm::vec2 centre(map.x + map.width / 2, map.y + map.height / 2);

  // Monsters near the hero, and whether a point is guarded by one.
  glm::vec2 crowd(0.f);
  int near = 0;
  for (const DonViChienDau* unit : manager.Units()) {
    if (!unit->IsAlive() || unit->IsHidden) continue;
    const glm::vec2 p = unit->Position();
    const glm::vec2 d = p - h;
    // Compares squared lengths to spare the square root: 5.5 becomes 30.25.
    if (glm::dot(d, d) < kThreatRadius * kThreatRadius) crowd += p, ++near;
  }
  const auto guarded = [&](glm::vec2 point) {
    for (const DonViChienDau* unit : manager.Units()) {
      if (!unit->IsAlive() || unit->IsHidden) continue;
      const glm::vec2 d = unit->Position() - point;
      if (glm::dot(d, d) < kGuardRadius * kGuardRadius) return true;
    }
    return false;
  };

  // Round the map anticlockwise on an ellipse inside its edge.
  const glm::vec2 axes(std::max(1.f, map.width / 2 - kOrbitInset), std::max(1.f, map.height / 2 - kOrbitInset));
  // Dividing by the axes turns the ellipse into a unit circle: r is 1 on it, below 1 inside and
  // above 1 outside. The axes are at least 1, so a small map cannot make them zero or negative.
  const glm::vec2 q = (h - centre) / axes;
  const float r = glm::length(q);
  const glm::vec2 tangent = Unit(glm::vec2(-q.y * axes.x, q.x * axes.y));
  // Adds a pull back to the ellipse: at r = 0.75 it is 0.5 outwards, at r = 1.25 it is 0.5
  // inwards, and it is limited to 1. At the very centre there is no tangent, so the hero sets off
  // to the right.
  const glm::vec2 orbit = Unit(tangent + Unit(q) * std::clamp((1.f - r) * 2.f, -1.f, 1.f) +
                               (r < 1e-3f ? glm::vec2(1.f, 0.f) : glm::vec2(0.f)));

  glm::vec2 dir;
  if (near > 0) {
    // Flees the average position: with monsters at (1, 0) and (3, 0) and the hero at (0, 0), the
    // average is (2, 0) and the direction (-1, 0).
    dir = Unit(h - crowd / static_cast<float>(near));
    if (dir == glm::vec2(0.f)) dir = tangent;
  } else {
    // The nearest drop or closed chest that no monster guards.
    glm::vec2 best(0.f);
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](glm::vec2 p) {
      const glm::vec2 d = p - h;
      const float distance = glm::dot(d, d);
      // The distance is tested first because the guard test walks all units.
      if (distance < bestDistance && !guarded(p)) bestDistance = distance, best = p;
    };
    const QuanlyNguoichoi& player = battle.player();
    for (const auto& drop : player.GroundDrops())
      for (const auto& visual : drop->Visuals)
        if (const engine::GameObject* o = visual.get()) consider(PositionOf(*o));
    for (const auto& chest : player.Chests())
      if (const engine::GameObject* o = chest.get())
        if (const auto* c = o->GetComponent<ChestElite>(); c && !c->isOpen()) consider(PositionOf(*o));
    dir = bestDistance < std::numeric_limits<float>::max() ? Unit(best - h) : orbit;
  }

  // At the edge, slide along it instead of pushing into it.
  bool blocked = false;
  if ((h.x - map.xMin() < kEdgeMargin && dir.x < 0) || (map.xMax() - h.x < kEdgeMargin && dir.x > 0)) dir.x = 0, blocked = true;
  if ((h.y - map.yMin() < kEdgeMargin && dir.y < 0) || (map.yMax() - h.y < kEdgeMargin && dir.y > 0)) dir.y = 0, blocked = true;
  // Little may be left after the cut: (0.95, 0.31) at the right edge becomes (0, 0.31), shorter
  // than 0.5, so the hero takes the orbit's direction instead of being pinned there.
  if (blocked && glm::length(dir) < 0.5f) dir = orbit;
  return Unit(dir);
}
