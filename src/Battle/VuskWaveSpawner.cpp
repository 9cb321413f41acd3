/*
 * Turns the battle's timed wave list into monsters on the map. Update records a due wave in
 * startedWaves_ and launches SpawnWaveAsync, which keeps the index in runningWaves_ until the
 * routine ends or is cancelled; AllWavesDone and BossWavesDone are worked out from those two
 * lists. Wave monsters and those asked for by id both go through SpawnUnit, but only wave points
 * are clamped and kept off the hero. SetWaves has to come first, since Update does nothing without
 * a wave list.
 */
#include "Battle/VuskWaveSpawner.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/BattleRandom.h"
#include "Battle/BattleScheduler.h"
#include "Battle/BattleTemplates.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "ShareClientServer/GameConstants.h"

namespace {

engine::Rng& WaveStream(QuanlyManchoi& manager) { return manager.Random().Stream(BattleRandom::kWaves); }

// A vector of length 1e-5 or less becomes zero, so a near-zero draw never leads to a division by
// zero.
glm::vec2 Normalized(glm::vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length <= 1e-5f ? glm::vec2(0.f) : v / length;
}

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The unit id of an entry: one of a listed set, drawn once for the entry.
std::string UnitOf(const std::string& unit, engine::Rng& rng) {
  // An id without a comma is returned as it stands, untrimmed, and takes no number from the
  // stream.
  if (unit.find(VuskWaveSpawner::kUnitListMarker) == std::string::npos) return unit;
  std::vector<std::string_view> parts;
  std::string_view rest = unit;
  for (;;) {
    const auto comma = rest.find(',');
    // Empty parts are dropped before the draw: "A,, B" leaves "A" and " B", Range(0, 2) picks
    // index 0 or 1, and the pick is trimmed to "A" or "B". For the last part comma is npos, so
    // substr takes all that remains.
    if (std::string_view part = rest.substr(0, comma); !part.empty()) parts.push_back(part);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (parts.empty()) return {};
  return std::string(Trimmed(parts[static_cast<std::size_t>(rng.Range(0, static_cast<int>(parts.size())))]));
}

}  // namespace

// Forgets which waves were started but does not stop routines already running; those read the new
// unitStats_ from their next monster on.
void VuskWaveSpawner::SetWaves(ListRef<Ref<WaveData>> waves, std::vector<StatMod> unitStats) {
  waves_ = std::move(waves);
  unitStats_ = std::move(unitStats);
  wavesSet_ = true;
  startedWaves_.clear();
}

// Comparing sizes works because Update records an index at most once. Before SetWaves the answer
// is false; an empty list with nothing running gives true.
bool VuskWaveSpawner::AllWavesDone() const {
  return waves_ && runningWaves_.empty() && startedWaves_.size() >= waves_->size();
}

bool VuskWaveSpawner::WaveHoldsBoss(int index) const {
  if (!waves_ || index < 0 || index >= static_cast<int>(waves_->size())) return false;
  const Ref<WaveData>& wave = (*waves_)[static_cast<std::size_t>(index)];
  if (!wave || !wave->Units) return false;
  for (const Ref<WaveUnitData>& entry : *wave->Units)
    if (entry && entry->Unit && entry->Unit->find(consts::BossUnitMarker) != std::string::npos) return true;
  return false;
}

// A battle without waves, or without a boss in any of them, counts as done, unlike AllWavesDone,
// which is false without a list.
bool VuskWaveSpawner::BossWavesDone() const {
  if (!waves_) return true;
  for (int i = 0; i < static_cast<int>(waves_->size()); ++i) {
    if (!WaveHoldsBoss(i)) continue;
    const bool started = std::find(startedWaves_.begin(), startedWaves_.end(), i) != startedWaves_.end();
    const bool running = std::find(runningWaves_.begin(), runningWaves_.end(), i) != runningWaves_.end();
    if (!started || running) return false;
  }
  return true;
}

// Does not touch startedWaves_; Update records the index itself before calling. The index must be
// valid for waves_, because the routine reads the wave without a range check.
void VuskWaveSpawner::StartWave(int index) { StartCoroutine(SpawnWaveAsync(index)); }

void VuskWaveSpawner::OnDisable() {
  // A disabled spawner cancels its waves (each leaves the running list).
  StopAllCoroutines();
}

// The comparison is strict, so a wave with SpawnTime 0 waits until the clock is above 0. Two waves
// due at the same moment start on successive frames, the lower index first.
void VuskWaveSpawner::Update() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!wavesSet_ || !manager || !waves_ || waves_->empty()) return;
  for (int i = 0; i < static_cast<int>(waves_->size()); ++i) {
    const Ref<WaveData>& wave = (*waves_)[static_cast<std::size_t>(i)];
    if (!wave || !(wave->SpawnTime < manager->dayElapsed())) continue;
    if (std::find(startedWaves_.begin(), startedWaves_.end(), i) != startedWaves_.end()) continue;
    // Recorded before the launch, so later frames skip this index however long its routine runs.
    startedWaves_.push_back(i);
    StartWave(i);
    return;  // one wave a frame
  }
}

engine::TemplatePtr VuskWaveSpawner::TemplateOf(std::string_view unitId) const {
  if (const auto it = PreloadZombie.find(unitId); it != PreloadZombie.end()) return it->second;
  return engine::Templates::Get(std::string(kUnitTemplatePrefix) + std::string(unitId));
}

// Uses the position as given, without Clamped or AwayFromHero, and never makes a chest carrier.
DonViChienDau* VuskWaveSpawner::SpawnByName(const std::string& unitId, glm::vec3 position) {
  const engine::TemplatePtr tmpl = TemplateOf(unitId);
  return tmpl ? SpawnUnit(tmpl.get(), position, false) : nullptr;
}

glm::vec3 VuskWaveSpawner::Clamped(glm::vec3 p) const {
  p.x = std::clamp(p.x, spawnBounds.center.x - spawnBounds.extents.x, spawnBounds.center.x + spawnBounds.extents.x);
  p.y = std::clamp(p.y, spawnBounds.center.y - spawnBounds.extents.y, spawnBounds.center.y + spawnBounds.extents.y);
  return p;
}

// Draws from the stream only when the point is too close. The bounds win over the distance: with
// the default box, a hero at x = 29 and a draw straight to the right give x = 33, clamped to 30.
glm::vec3 VuskWaveSpawner::AwayFromHero(glm::vec3 p) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return p;
  const glm::vec3 h = hero->transform().position();
  if (glm::length(h - p) >= kTooCloseToHero) return p;
  const glm::vec2 d = Normalized(WaveStream(*manager).InsideUnitCircle());
  return Clamped(glm::vec3(h.x + d.x * kAwayFromHero, h.y + d.y * kAwayFromHero, h.z));
}

DonViChienDau* VuskWaveSpawner::SpawnUnit(const engine::Template* tmpl, glm::vec3 position, bool chestCarrier) {
  if (!isActiveAndEnabled() || !tmpl) return nullptr;
  engine::GameObject* object = BattleTemplates::Instantiate(*tmpl);
  // Placed before activation, so whatever runs when the object wakes already sees the spawn
  // position. The result is null when the template has no DonViChienDau, although the object has
  // been made.
  object->transform().SetPosition(position);
  object->SetActive(true);
  auto* unit = object->GetComponent<DonViChienDau>();
  if (auto* monster = object->GetComponent<DonViQuai>()) monster->SetupFromWave(unitStats_);
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (SimpleMove* mover = object->GetComponent<SimpleMove>(); mover && manager && manager->GetHero()) {
    const glm::vec3 h = manager->GetHero()->transform().position();
    const glm::vec2 d = Normalized(glm::vec2(h.x - position.x, h.y - position.y));
    mover->SetLastDir(glm::vec3(d, 0.f));
  }
  if (unit && chestCarrier) unit->SetChestCarrier(true);
  return unit;
}

engine::Routine VuskWaveSpawner::SpawnWaveAsync(int index) {
  runningWaves_.push_back(index);
  // Whatever ends the routine (its end, or a cancel), the wave no longer runs.
  struct Leave {
    // Lives in the coroutine's frame, so destroying a suspended routine runs the destructor too.
    // It removes a single occurrence of the index, so a second run of the same wave stays listed.
    VuskWaveSpawner* self;
    int index;
    ~Leave() {
      auto& running = self->runningWaves_;
      if (const auto it = std::find(running.begin(), running.end(), index); it != running.end()) running.erase(it);
    }
  };
  // Held by value, because SetWaves may replace waves_ while this routine waits.
  const Ref<WaveData> wave = (*waves_)[static_cast<std::size_t>(index)];
  {
    // The block ends before the closing checks, so this wave is already off runningWaves_ when
    // CheckBossesDead is called and when the list is tested for being empty.
    Leave leave{this, index};
    std::vector<glm::vec3> group;
    group.reserve(10);
    for (std::size_t e = 0; wave && wave->Units && e < wave->Units->size(); ++e) {
      const Ref<WaveUnitData> entry = (*wave->Units)[e];
      QuanlyManchoi* manager = QuanlyManchoi::instance();
      if (!entry || !entry->Unit || !manager) continue;
      // Only an entry that makes a single monster can carry the chest: Num 2, or IntervalNum 2 and
      // up, turns it off.
      const bool chest = entry->HaveVkChest && !(entry->Num > 1 || entry->IntervalNum >= 2);
      const std::string unitId = UnitOf(*entry->Unit, WaveStream(*manager));
      engine::TemplatePtr tmpl = PreloadZombie.contains(unitId) ? PreloadZombie.find(unitId)->second : nullptr;
      if (!tmpl) {
        // Loaded from the game's templates: such a load ends on a later frame.
        co_await engine::NextFrame{};
        tmpl = TemplateOf(unitId);
      }
      if (!tmpl) continue;
      const auto mode = static_cast<SpawnPosMode>(entry->SpawnPosMode);
      for (int slot = 0; slot < entry->Num; ++slot) {
        // The manager is looked up again for each slot because the battle may have ended during a
        // wait. Leaving here still runs Leave but skips the closing checks.
        manager = QuanlyManchoi::instance();
        if (!manager) co_return;
        engine::Rng& rng = WaveStream(*manager);
        DonViChienDau* hero = manager->GetHero();
        glm::vec3 base = spawnBounds.center;
        if (mode != SpawnPosMode::Map && hero) base = hero->transform().position();
        const glm::vec2 dir = Normalized(rng.InsideUnitCircle());
        const float distance = rng.Range(entry->MinDis, entry->MaxDis);
        // With the hero at (10, 0), direction (0.6, 0.8) and distance 5, the point is (13, 4). Map
        // mode, or a missing hero, measures from the middle of spawnBounds instead.
        const glm::vec3 center = Clamped(glm::vec3(base.x + dir.x * distance, base.y + dir.y * distance, 0.f));
        if (entry->IntervalNum <= 1) {
          manager->Events().Publish(BattleEventKind::Summoned, 0, 0, chest ? 1 : 0, 0, center.x, center.y);
          co_await BattleScheduler::Wait(BattleClock::Game, kSummonSeconds);
          // AwayFromHero runs after the wait because the hero may have walked onto the announced
          // point in the meantime.
          SpawnUnit(tmpl.get(), AwayFromHero(center), chest);
        } else {
          group.clear();
          const int members = entry->IntervalNum;
          for (int k = 0; k < members; ++k) {
            glm::vec2 offset;
            if (mode == SpawnPosMode::AroundPlayer) {
              // An even ring from straight up, clockwise.
              const float theta = static_cast<float>(k) * 360.f / static_cast<float>(members) * 0.017453292f;
              // With four members, k = 1 is at 90 degrees and gives (1, 0), and k = 2 gives (0,
              // -1).
              offset = Normalized(glm::vec2(std::sin(theta), std::cos(theta)));
            } else {
              // Dropping z leaves a point anywhere inside the circle, so these members form a
              // loose cluster rather than a ring.
              offset = glm::vec2(rng.InsideUnitSphere());
            }
            const float radius = static_cast<float>(entry->IntervalRadius);
            const glm::vec3 at = Clamped(glm::vec3(center.x + offset.x * radius, center.y + offset.y * radius, 0.f));
            group.push_back(at);
            manager->Events().Publish(BattleEventKind::Summoned, 0, 0, 0, 0, at.x, at.y);
          }
          co_await BattleScheduler::Wait(BattleClock::Game, kSummonSeconds);
          for (const glm::vec3& at : group) SpawnUnit(tmpl.get(), AwayFromHero(at), false);
        }
        if (slot + 1 < entry->Num) {
          // The summon wait counts towards Interval: 3 s leaves a gap of 1.8 s, while 1 s leaves
          // none and the next slot follows at once. The gap is rounded up to a whole millisecond.
          const double gap = std::ceil(std::max(0.0, entry->Interval * 1000.0 - kSummonSeconds * 1000.0)) / 1000.0;
          if (gap > 0) co_await BattleScheduler::Wait(BattleClock::Game, gap);
        }
      }
    }
  }
  // A boss killed before its wave had finished wins once the wave is over.
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (manager && WaveHoldsBoss(index)) manager->CheckBossesDead();
  // If another wave is still running, the victory check is left to whichever wave finishes last.
  if (!runningWaves_.empty()) co_return;
  co_await BattleScheduler::Wait(BattleClock::Game, kLastWaveCheckSeconds);
  if (QuanlyManchoi* m = QuanlyManchoi::instance()) m->CheckVictory();
}
