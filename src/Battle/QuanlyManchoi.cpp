/*
 * Carries a battle from its record to its result by stepping a state that decides which calls
 * still act. StartRoutine resets the log and the random streams before it spawns anything, and
 * BeginFirstAct then releases the clock. From there Update advances day and night, ramps the
 * monsters' time factor, stamps it on the registered units and looks for victory once none has
 * been alive for over two seconds. Registration also keeps the bookkeeping that lets ForEachTarget
 * choose between the collision grid and a plain scan. Victory, quitting and running out of time
 * move the state to Ended, which stops the clock and makes the victory checks refuse.
 */
#include "Battle/QuanlyManchoi.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/BattleHooks.h"
#include "Battle/BattleMath.h"
#include "Battle/BattlePool.h"
#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/LayersMan.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/VuskWaveSpawner.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Log.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Time.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

constexpr int kUnitGrain = 512;  // units per chunk of the time factor's loop

// Set by the latest OnEnable and left in place by OnDisable, so a disabled manager still answers.
// The reference is weak: callers of instance() must allow for null.
engine::WeakRef<QuanlyManchoi> g_instance;

// Looks at the loaded config on each call, so one loaded later takes over; until then the static
// defaults keep the returned reference valid.
const GameConfig& Rules() {
  static const GameConfig defaults;
  return ConfigManager::Game ? *ConfigManager::Game : defaults;
}

// A null list gives an empty vector. The vector is sized before the copy, one slot per wrapper.
std::vector<StatMod> ModsOf(const ListRef<Ref<StatModWrapper>>& wrappers) {
  std::vector<StatMod> mods(wrappers ? wrappers->size() : 0);
  if (wrappers) StatModWrapper::CopyToArray(mods, *wrappers);
  return mods;
}

}  // namespace

QuanlyManchoi* QuanlyManchoi::instance() { return g_instance.get(); }

BattlePool* QuanlyManchoi::GetPool() { return BattlePool::instance(); }

QuanlyManchoi::QuanlyManchoi() = default;

QuanlyManchoi::~QuanlyManchoi() = default;

double QuanlyManchoi::FrameTime() { return engine::Time::deltaTime(); }

void QuanlyManchoi::OnEnable() {
  g_instance = this;
  engine::Time::SetFixedDeltaTime(battle::kContactStepSeconds);
  // A failed load is logged and not passed on: the battle can still run, with Rules() answering
  // the defaults.
  if (!ConfigManager::loaded && !ConfigManager::Game) {
    try {
      ConfigManager::LoadAll();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("QuanlyManchoi: ") + e.what());
    }
  }
  // StartRoutine refuses every state above None, so an ended manager that is enabled again can
  // take another battle.
  if (state_ == BattleState::Ended) state_ = BattleState::None;
}

void QuanlyManchoi::OnDisable() {}

// Gives the clock readable values before a battle exists; StartRoutine sets both again.
void QuanlyManchoi::Start() {
  dayElapsed_ = 0;
  nightLeft_ = Rules().ThoiGianBanDem;
}

engine::Component& QuanlyManchoi::DelayHost() {
  QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  if (player && player->gameObject().activeInHierarchy()) return *player;
  return *this;
}

// Setting the current state again publishes nothing, so the log holds real changes only.
void QuanlyManchoi::SetState(BattleState state) {
  if (state_ == state) return;
  state_ = state;
  events_.Publish(BattleEventKind::StateChanged, 0, 0, static_cast<int64_t>(state));
}

void QuanlyManchoi::SetTimeScale(float scale) {
  engine::Time::SetTimeScale(scale);
  events_.Publish(BattleEventKind::TimeScale, 0, 0, 0, 0, scale);
}

// ---- Start and clock ------------------------------------------------------------------

engine::RoutineHandle QuanlyManchoi::StartManChoi(Ref<BattleData> battle) {
  return StartCoroutine(StartRoutine(std::move(battle)));
}

engine::Routine QuanlyManchoi::StartRoutine(Ref<BattleData> battle) {
  // A second start, or one without a record, ends here before anything is reset.
  if (state_ > BattleState::None || !battle) co_return;
  battle_ = battle;
  // The log is emptied before the first SetState, so the change to Started is kept, and the
  // streams are seeded before the spawns below can draw from them.
  events_.Reset();
  random_.Reseed(BattleRandom::SeedOf(*battle));
  SetState(BattleState::Started);
  // A pause opened while the battle was loading keeps it paused.
  SetPaused(!decisions_.open().empty());
  dayLength_ = battle->bTime;
  dayElapsed_ = 0;
  lastUnitId_ = 0;
  bossesKilled_ = 0;
  nightLeft_ = Rules().ThoiGianBanDem;
  SpawnHeroAndWeapons();
  if (VuskWaveSpawner* s = spawner.get()) s->SetWaves(battle->waves, ModsOf(battle->chiSoQuai));
  // An installed hook replaces the pet controller; with neither, the pets are skipped.
  if (const auto& hook = BattleHooks::Get().setupPets)
    hook(battle->pets);
  else if (BattlePetController* pets = BattlePetController::instance())
    pets->Setup(battle->pets);
  events_.Publish(BattleEventKind::Screen, 0, 0, 1);
  if (const auto& hook = BattleHooks::Get().showScreen) hook(true);
  // Cleared last, so whatever was counted while the hero, waves and pets were set up is dropped.
  // scoreSlot_ points into this map and has to be forgotten with it.
  counters_.clear();
  scoreSlot_ = nullptr;
}

void QuanlyManchoi::SpawnHeroAndWeapons() {
  const std::vector<StatMod> mods = ModsOf(battle_->chiSoNguoiChoi);
  DonViChienDau* hero = nullptr;
  if (const auto& hook = BattleHooks::Get().spawnHero)
    hero = hook(*battle_, mods);
  else
    hero = SpawnHero(battle_->hero.value_or(""), battle_->hgear.value_or(""), battle_->vuKhi, mods);
  hero_ = hero;
  // The battle goes on without a hero, which is why users of hero_ test it for null.
  if (!hero) engine::Log::Warning("QuanlyManchoi: the battle has no hero");
}

// Update returns early below FirstAct, so this change is what sets the clock going. Later calls
// find another state and do nothing.
void QuanlyManchoi::BeginFirstAct() {
  if (state_ != BattleState::Started) return;
  SetState(BattleState::FirstAct);
  resumeTimeScale_ = 1;
  SetTimeScale(1);
}

void QuanlyManchoi::SetPaused(bool paused) {
  resumeTimeScale_ = paused ? 0.f : 1.f;
  SetTimeScale(resumeTimeScale_);
}

// Rounding up keeps the day alive until it has fully elapsed: with 90 s of day, 89.2 s elapsed
// still gives 1, and 90 gives 0.
int QuanlyManchoi::GetDayTimeLeft() const {
  return std::max(0, static_cast<int>(std::ceil(static_cast<double>(dayLength_) - dayElapsed_)));
}

int QuanlyManchoi::GetNightTimeLeft() const { return std::max(0, static_cast<int>(std::floor(nightLeft_))); }

// 45 s of a 90 s day give 50; 88 s would give 97.8 and are held at 95. A day without length
// answers 95 and avoids the division by zero.
float QuanlyManchoi::GetProgressPercent() const {
  if (dayLength_ <= 0) return 95.f;
  return std::min(static_cast<float>(dayElapsed_ * 100.0 / dayLength_), 95.f);
}

void QuanlyManchoi::Update() {
  if (state_ < BattleState::FirstAct) return;
  // Stands ahead of the Ended check so that the overlay keeps following the hero after the battle
  // is over.
  if (engine::GameObject* night = mNightEff.get(); night && night->activeInHierarchy()) {
    // Only where there is a hero to follow.
    if (DonViChienDau* hero = hero_.get()) night->transform().SetPosition(hero->transform().position());
  }
  if (state_ == BattleState::Ended) return;
  const double dt = FrameTime();
  // Read on both sides of the clock step, so nightfall is caught in the one frame that crosses it:
  // 0.01 s left reads 1, and after a step of 0.02 s it reads 0.
  const int before = GetDayTimeLeft();
  dayElapsed_ += dt;
  const int after = GetDayTimeLeft();
  if (before <= 0 && after > 0) {
    BeginDay();
  } else if (before > 0 && after <= 0) {
    // A world-boss battle has no night: the end of its day is the end of the battle.
    if (battle_ && battle_->Mod == BattleMod::TheGioi) {
      EndWorldBossDay();
    } else {
      BeginNight();
    }
  }
  // Runs before the units are stamped, so they get this frame's factor.
  RampStep(dt);
  // The upper bound on the state keeps the night from running on when EndWorldBossDay has just
  // ended the battle in this same frame.
  if (after <= 0 && state_ <= BattleState::NightTimeOver) {
    nightLeft_ -= dt;
    // The last three seconds have their own state, in which OpenPause refuses. Because of the
    // else, even a frame that jumps from 4 s to below 0 passes through that state first, and the
    // night runs out on a later frame.
    if (nightLeft_ <= 3 && state_ < BattleState::NightTimeOver) {
      SetState(BattleState::NightTimeOver);
    } else if (nightLeft_ <= 0) {
      OnNightTimeUp();
    }
  }
  // Every live unit takes the time factor, on the workers: each writes
  // only its own unit.
  std::atomic<bool> anyAlive{false};
  const float scale = unitTimeScale_;
  const auto stamp = [this, scale, &anyAlive](int begin, int end) {
    bool alive = false;
    for (int i = begin; i < end; ++i) {
      DonViChienDau* unit = units_[static_cast<std::size_t>(i)];
      if (unit && unit->IsAlive()) {
        unit->TimeScale = scale;
        alive = true;
      }
    }
    // Written at most once per chunk, so the workers hardly contend for the flag. Relaxed order is
    // enough because the flag publishes no other data.
    if (alive) anyAlive.store(true, std::memory_order_relaxed);
  };
  // Passed by reference: the loop's function keeps it without allocating.
  engine::jobs::ParallelForRanges(static_cast<int>(units_.size()), kUnitGrain,
                                  [&stamp](int begin, int end) { stamp(begin, end); });
  if (anyAlive.load()) {
    noEnemyTime_ = 0;
    return;
  }
  noEnemyTime_ += dt;
  // The wait is in game seconds and any living unit restarts it. While the field stays empty the
  // check repeats each frame, until the waves are done as well.
  if (noEnemyTime_ > 2) CheckVictory();
}

// Snaps to the target once progress reaches 1 or the factor is already there. Otherwise the factor
// comes from the progress before this frame's share is added, so a ramp's first step yields its
// starting value.
void QuanlyManchoi::RampStep(double dt) {
  if (scaleProgress_ >= 1 || battle::Approximately(unitTimeScale_, scaleTo_)) {
    unitTimeScale_ = scaleTo_;
    scaleProgress_ = 1;
    return;
  }
  unitTimeScale_ = scaleFrom_ + (scaleTo_ - scaleFrom_) * std::clamp(scaleProgress_, 0.f, 1.f);
  scaleProgress_ += static_cast<float>(dt / transitionDuration_);
}

void QuanlyManchoi::BeginNight() {
  scaleFrom_ = 1;
  scaleTo_ = NightTimeScale;
  // Starts the ramp where the factor stands now, so a nightfall during the way back to day does
  // not jump. With a night factor of 2, a current 1.5 gives progress 0.5 and leaves half of
  // TransitionTime to go. A night factor of 1 would divide by zero.
  scaleProgress_ = (unitTimeScale_ - 1) / (NightTimeScale - 1);
  transitionDuration_ = TransitionTime;
  events_.Publish(BattleEventKind::NightStarted);
  onNightStart_.Raise();
  if (engine::GameObject* night = mNightEff.get()) night->SetActive(true);
}

void QuanlyManchoi::BeginDay() {
  scaleFrom_ = NightTimeScale;
  scaleTo_ = 1;
  // The same mapping in reverse: from 1.5 with a night factor of 2, (1.5 - 2) / (1 - 2) = 0.5, so
  // half of the one-second ramp remains.
  scaleProgress_ = (unitTimeScale_ - NightTimeScale) / (1 - NightTimeScale);
  transitionDuration_ = 1;
  events_.Publish(BattleEventKind::DayStarted);
  onDayStart_.Raise();
}

// ---- Registry --------------------------------------------------------------------------

int QuanlyManchoi::RegisterUnit(DonViChienDau& unit) {
  unit.IsHidden = false;
  unit.UnitID = ++lastUnitId_;
  units_.push_back(&unit);
  // Ids index the table directly: id 1 needs two slots, and slot 0 stays null.
  if (unitsById_.size() <= static_cast<std::size_t>(unit.UnitID)) unitsById_.resize(unit.UnitID + 1, nullptr);
  unitsById_[static_cast<std::size_t>(unit.UnitID)] = &unit;
  const engine::Collider2D* box = unit.HitBox.get();
  if (box && box->layer() == LayersMan::EnemyHit()) {
    // Only ever grows, also when the unit with the farthest box leaves. Too large a reach merely
    // widens the grid query; too small a one would miss units.
    hitBoxReach_ = std::max(hitBoxReach_, glm::length(box->bounds().center() - unit.Position()));
  } else {
    // A single entry here sends every target query to the full scan, since the grid could not find
    // this unit.
    unboxed_.push_back(unit.UnitID);
  }
  const glm::vec2 p = unit.Position();
  events_.Publish(BattleEventKind::UnitSpawned, unit.UnitID, unit.TeamID, unit.BossType, 0, p.x, p.y);
  return unit.UnitID;
}

bool QuanlyManchoi::UnregisterUnit(DonViChienDau* unit) {
  if (!unit) return false;
  const auto it = std::find(units_.begin(), units_.end(), unit);
  if (it == units_.end()) return false;
  // Erasing in place keeps the rest in registration order.
  units_.erase(it);
  std::erase(unboxed_, unit->UnitID);
  // The slot is emptied only if it still holds this very unit.
  if (IsRegistered(unit)) unitsById_[static_cast<std::size_t>(unit->UnitID)] = nullptr;
  events_.Publish(BattleEventKind::UnitRemoved, unit->UnitID, unit->TeamID);
  return true;
}

// Compares the pointer as well as the id. It reads the id from the unit, so the pointer must refer
// to a live object.
bool QuanlyManchoi::IsRegistered(const DonViChienDau* unit) const {
  return unit && unit->UnitID > 0 && static_cast<std::size_t>(unit->UnitID) < unitsById_.size() &&
         unitsById_[static_cast<std::size_t>(unit->UnitID)] == unit;
}

DonViChienDau* QuanlyManchoi::GetUnit(int id, int team) const {
  if (team == battle::kPlayerTeam) return hero_.get();
  return id > 0 && static_cast<std::size_t>(id) < unitsById_.size() ? unitsById_[static_cast<std::size_t>(id)] : nullptr;
}

namespace {

// The query buffer holds this many hit boxes; a fuller answer is scanned.
constexpr std::size_t kQueryCapacity = 10000;
// Below this many units a scan is cheaper than the grid.
constexpr std::size_t kGridMinUnits = 32;
// The grid's snapshot is taken at a frame's first query: units pushed or
// walking later in the frame are found if they moved less than this.
constexpr float kQueryDriftMargin = 1.0f;

bool Targetable(const DonViChienDau* unit) { return unit && unit->IsAlive() && !unit->IsHidden; }
float SquaredDistance(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

// The callback must not register or remove units, nor start another target query: the scan walks
// units_ itself and the grid path shares one buffer. Its return value counts only for the calls
// with a null unit.
template <class F>
void QuanlyManchoi::ForEachTarget(glm::vec2 point, float radius, F&& f) const {
  const float r2 = radius * radius;
  if (units_.size() >= kGridMinUnits && unboxed_.empty()) {
    if (queryBuffer_.size() < kQueryCapacity) queryBuffer_.resize(kQueryCapacity);
    // A hit box's centre lies within `slack` of its unit: every unit inside
    // the radius has its box inside the wider circle.
    const float slack = hitBoxReach_ + kQueryDriftMargin;
    const int n = engine::Physics2D::OverlapCircle(point, radius + slack, LayersMan::EnemyHitLayerMask(), queryBuffer_);
    // A completely filled buffer may have cut the answer short, so that case falls through to the
    // scan.
    if (static_cast<std::size_t>(n) < queryBuffer_.size()) {
      for (int i = 0; i < n; ++i) {
        DonViChienDau* unit = DonViChienDau::Of(*queryBuffer_[static_cast<std::size_t>(i)]);
        if (!unit) continue;
        // Example for the bound below: with a slack of 1.5, a unit 4 away has its box at least 2.5
        // away. Later boxes are no nearer, so their units are at least 1 away, and the callback is
        // told 0.999.
        const float d = SquaredDistance(unit->Position(), point);
        // The boxes come nearest first: a later one's unit lies at least
        // this one's distance less twice the slack away.
        if (!f(nullptr, std::sqrt(d) - 2 * slack - 1e-3f)) return;
        // The widened circle also brings in boxes of units beyond the radius, dead, hidden or no
        // longer registered.
        if (Targetable(unit) && IsRegistered(unit) && d < r2) f(unit, d);
      }
      return;
    }
  }
  for (DonViChienDau* unit : units_) {
    if (!Targetable(unit)) continue;
    const float d = SquaredDistance(unit->Position(), point);
    if (d < r2) f(unit, d);
  }
}

DonViChienDau* QuanlyManchoi::FindNearestEnemy(glm::vec2 point, float radius) const {
  // Ids grow with registration: the lower id of a tie is the earlier in units.
  DonViChienDau* best = nullptr;
  float bestD = 0;
  ForEachTarget(point, radius, [&](DonViChienDau* unit, float d) {
    // Equality keeps the walk going, because a unit at the same distance with a lower id may still
    // follow. With the best at 2, a bound of 2 continues and one of 2.1 stops.
    if (!unit) return !best || d <= std::sqrt(bestD);  // d: the least distance of the units still to come
    if (!best || d < bestD || (d == bestD && unit->UnitID < best->UnitID)) {
      best = unit;
      bestD = d;
    }
    return true;
  });
  return best;
}

// Takes every candidate, never ending the walk early. An empty result returns before the draw, so
// it uses up nothing from the target stream.
DonViChienDau* QuanlyManchoi::FindRandomEnemy(glm::vec2 point, float radius) {
  std::vector<DonViChienDau*> candidates;
  ForEachTarget(point, radius, [&](DonViChienDau* unit, float) {
    if (unit) candidates.push_back(unit);
    return true;
  });
  if (candidates.empty()) return nullptr;
  // In registration order, whichever way they were found; a unit with two
  // hit boxes counts once.
  std::sort(candidates.begin(), candidates.end(),
            [](const DonViChienDau* a, const DonViChienDau* b) { return a->UnitID < b->UnitID; });
  // Removes neighbouring duplicates only, so it relies on the sort above; a repeated unit would
  // otherwise have a double chance.
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  return candidates[static_cast<std::size_t>(
      random_.Stream(BattleRandom::kTargets).Range(0, static_cast<int>(candidates.size())))];
}

// The unit stays registered and goes on counting as alive; only the target queries pass over it.
void QuanlyManchoi::HideUnit(DonViChienDau& unit) {
  unit.IsHidden = true;
  unit.HideVisual();
}

void QuanlyManchoi::ShowUnit(DonViChienDau& unit) {
  unit.IsHidden = false;
  unit.ShowVisual();
}

namespace {
// Falls back to the given name when the dex is not loaded or has no code for it.
std::string CodeName(std::string_view unitName) {
  if (const auto& dex = ConfigManager::ZomDex; dex && dex->HasRealCodename(unitName)) {
    if (const Text code = dex->GetRealCodename(unitName)) return *code;
  }
  return std::string(unitName);
}
}  // namespace

// Marks the kind rather than counting kills: try_emplace leaves an existing entry alone, so three
// kills of one kind still give 1.
void QuanlyManchoi::RecordZomKilled(std::string_view unitName) {
  counters_.try_emplace(CodeName(unitName) + std::string(consts::ZombieKilledSuffix), 1);
}

void QuanlyManchoi::RecordZomSeen(std::string_view unitName) {
  counters_.try_emplace(CodeName(unitName) + std::string(consts::ZombieSeenSuffix), 1);
}

// Hidden units count here, unlike in the target queries, so victory waits for them too.
bool QuanlyManchoi::NoEnemyAlive() const {
  for (const DonViChienDau* unit : units_)
    if (unit && unit->IsAlive()) return false;
  return true;
}

// ---- Ends -------------------------------------------------------------------------------

void QuanlyManchoi::QuitBattle() {
  if (state_ >= BattleState::Ended) return;
  SetTimeScale(battle::kSlowMotionTimeScale);
  SetState(BattleState::Ended);
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->ShowDefeat({});
}

bool QuanlyManchoi::OpenPause() {
  if (state_ >= BattleState::NightTimeOver || decisions_.IsOpen(DecisionKind::Pause)) return false;
  decisions_.Open(DecisionKind::Pause);
  return true;
}

void QuanlyManchoi::ClosePause() { decisions_.CloseKind(DecisionKind::Pause); }

void QuanlyManchoi::OnReviveAccepted() {
  // Update does nothing for the clock in Ended, so the state has to step back. This holds at night
  // as well: the night branch goes by the time left, and with 3 s or less the next running frame
  // moves on to NightTimeOver.
  if (state_ == BattleState::Ended) SetState(BattleState::FirstAct);
  SetTimeScale(battle::kSlowMotionTimeScale);
  if (DonViChienDau* hero = hero_.get(); hero && !hero->IsAlive()) hero->StartReviveDelay();
}

void QuanlyManchoi::CheckVictory() {
  if (state_ > BattleState::NightTimeOver) return;
  const VuskWaveSpawner* s = spawner.get();
  // Without a spawner the waves count as done.
  if ((!s || s->AllWavesDone()) && NoEnemyAlive()) Victory();
}

void QuanlyManchoi::CheckBossesDead() {
  // Asking for a killed boss keeps a battle whose bosses have not appeared yet from being won at
  // once.
  if (state_ > BattleState::NightTimeOver || bossesKilled_ <= 0) return;
  for (const DonViChienDau* unit : units_)
    if (unit && unit->IsAlive() && unit->IsBoss()) return;
  // Later waves may still bring bosses.
  if (const VuskWaveSpawner* s = spawner.get(); s && !s->BossWavesDone()) return;
  Victory();
}

void QuanlyManchoi::Victory() {
  // Ending the state first makes CheckVictory and CheckBossesDead refuse during the wait, so they
  // cannot schedule a second popup.
  SetState(BattleState::Ended);
  // The wait may run on the player manager and outlast this object, hence the weak reference.
  engine::WeakRef<QuanlyManchoi> self(this);
  BattleScheduler::After(DelayHost(), BattleClock::Real, 2.0, [self] {
    if (QuanlyManchoi* manager = self.get()) manager->ShowVictoryPopup();
  });
}

void QuanlyManchoi::ShowVictoryPopup() { OpenEnd(1, {}); }

void QuanlyManchoi::OpenEnd(int result, std::string text) {
  // The first end stands; a later one is dropped and sends no second request.
  if (decisions_.IsOpen(DecisionKind::End)) return;
  const int id = decisions_.Open(DecisionKind::End, result, std::move(text));
  const auto& finish = BattleHooks::Get().requestFinish;
  // With nobody to send the result to, the decision counts as answered at once, so nothing waits
  // for a reply.
  if (!finish || !battle_) {
    if (BattleDecision* d = decisions_.Find(DecisionKind::End)) d->answered = true;
    return;
  }
  engine::WeakRef<QuanlyManchoi> self(this);
  finish(*battle_, result, counters_, [self, id](bool ok, Ref<BattleData> answer) {
    QuanlyManchoi* manager = self.get();
    if (!manager) return;
    for (const BattleDecision& open : manager->decisions_.open()) {
      // A reply may come late: only the decision this request opened is answered, not a newer one.
      if (open.id != id) continue;
      BattleDecision* d = manager->decisions_.Find(DecisionKind::End);
      // A failed request is marked answered too, but leaves the answer unset.
      d->answered = true;
      if (ok) d->answer = std::move(answer);
    }
  });
}

void QuanlyManchoi::OnNightTimeUp() {
  if (state_ == BattleState::Ended) return;
  // Set before the wait, so Update does not call this again during the half second. The player
  // manager is looked up only when the wait ends, as it may be gone by then.
  SetState(BattleState::Ended);
  SetTimeScale(battle::kSlowMotionTimeScale);
  BattleScheduler::After(DelayHost(), BattleClock::Real, 0.5, [] {
    if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->ShowDefeat(std::string(battle::kNightOverTextKey));
  });
}

void QuanlyManchoi::EndWorldBossDay() {
  if (state_ >= BattleState::Ended) return;
  SetTimeScale(battle::kSlowMotionTimeScale);
  SetState(BattleState::Ended);
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->ShowDefeat({});
}
