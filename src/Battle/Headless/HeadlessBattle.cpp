/*
 * Runs a whole battle without a screen, one fixed step at a time, and sums it up in a report. The
 * constructor builds the objects, Start hands over the battle, and Tick or Run then advances it
 * until its End decision is answered. Within a tick the stick is set before the step, while events
 * are drained and decisions answered after it, so an answer shows its effect from the next step
 * on. The counters come from the battle's event log, which Drain reads from where it last stopped.
 */
#include "Battle/Headless/HeadlessBattle.h"

#include <chrono>
#include <cstdio>

#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/Headless/BattleContent.h"
#include "Battle/Joystick.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/PowerUpGroup.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/SoundFXController.h"
#include "Battle/VuskWaveSpawner.h"
#include "Engine/GameObject.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

// A revive whose request never grants it is refused after this many ticks.
constexpr int kReviveAnswerTicks = 600;

}  // namespace

std::string HeadlessBattleReport::Line() const {
  char line[384];
  // snprintf cuts a line that is too long instead of writing past the buffer. The casts make the
  // 64-bit values match their formats on platforms where int64_t is not long long.
  std::snprintf(line, sizeof line,
                "%s time=%.2f waves=%d kills=%lld level=%d powerups=%d chests=%d revives=%d damage=%lld hp=%lld "
                "ticks=%d ms/tick=%.4f hash=%016llx",
                result == 1 ? "win" : result == 2 ? "lose" : "unfinished", simulatedSeconds, waves,
                static_cast<long long>(kills), level, powerUps, chests, revives, static_cast<long long>(damageTaken),
                static_cast<long long>(heroHP), ticks, msPerTick, static_cast<unsigned long long>(hash));
  return line;
}

HeadlessBattle::HeadlessBattle(engine::Runtime* runtime) {
  if (!runtime) {
    // Without a runtime from the caller the battle owns one, and the destructor uses that to tell
    // who must clean up.
    ownRuntime_ = std::make_unique<engine::Runtime>();
    runtime = ownRuntime_.get();
  }
  runtime_ = runtime;
  // The time scale is shared state, so a value left by an earlier battle must not carry over.
  engine::Time::SetTimeScale(1.f);
  BattleContent::SetLayerCollisions();
  playerObject_ = engine::GameObject::Create("QuanlyNguoichoi");
  player_ = playerObject_->AddComponent<QuanlyNguoichoi>();
  scene_ = engine::GameObject::Create("BattleScene");
  manager_ = scene_->AddComponent<QuanlyManchoi>();
  spawner_ = engine::GameObject::Create("Spawner", scene_)->AddComponent<VuskWaveSpawner>();
  manager_->spawner = spawner_;
  moveSystem_ = engine::GameObject::Create("SimpleMoveSystem", scene_)->AddComponent<SimpleMoveSystem>();
  moveSystem_->MapRegion = kMapRegion;
  // Inset by 2 on each side, hence 4 less in width and height: a width of 40 would leave 36.
  moveSystem_->SmallerCombatMapRegion = engine::Rect{kMapRegion.x + 2, kMapRegion.y + 2, kMapRegion.width - 4,
                                                     kMapRegion.height - 4};
  engine::GameObject::Create("BattlePool", scene_)->AddComponent<BattlePool>();
  engine::GameObject::Create("SoundFX", scene_)->AddComponent<SoundFXController>();
  offers_ = engine::GameObject::Create("PowerUpGroup", scene_)->AddComponent<PowerUpGroup>();
  scene_->AddComponent<BattlePetController>();
}

HeadlessBattle::~HeadlessBattle() {
  // The control's value is also shared; without this a stick still held at the end would steer the
  // next battle.
  engine::Input::WriteControl(Joystick::kDefaultControlPath, glm::vec2(0.f));
  engine::Time::SetTimeScale(1.f);
  if (ownRuntime_) return;  // the runtime takes its objects with it
  engine::GameObject::Destroy(scene_);
  engine::GameObject::Destroy(playerObject_);
  runtime_->Step(kStep);
}

void HeadlessBattle::CrowdWaves(BattleData& battle, int monsters, int perGroup) {
  if (!battle.waves) return;
  int total = 0;
  for (const auto& wave : *battle.waves)
    for (const auto& unit : *wave->Units) total += unit->Num;
  // Also guards the division below against a total of 0.
  if (total <= 0) return;
  auto waves = NewList<Ref<WaveData>>({});
  for (const auto& wave : *battle.waves) {
    // Works on copies and swaps in a new list at the end, so wave data shared with other battles
    // is not changed.
    auto copy = New<WaveData>(*wave);
    copy->SpawnTime = 0;
    copy->Units = NewList<Ref<WaveUnitData>>({});
    for (const auto& unit : *wave->Units) {
      auto scaled = New<WaveUnitData>(*unit);
      // Whole-number division rounds down: three groups of 10 scaled to 100 get 10 * 100 / 30 = 33
      // each, 99 in all. A small group can drop to 0.
      scaled->Num = unit->Num * monsters / total;
      scaled->Interval = 0.01f;
      scaled->IntervalNum = perGroup;
      copy->Units->push_back(scaled);
    }
    waves->push_back(copy);
  }
  battle.waves = waves;
}

void HeadlessBattle::Start(Ref<BattleData> battle) {
  drained_ = 0;
  ticks_ = 0;
  simulatedSeconds_ = tickSeconds_ = 0;
  kills_ = damageTaken_ = 0;
  player_->StartBattle(std::move(battle));
  // This step is not counted in ticks_, but its events are drained like those of other steps.
  runtime_->Step(kStep);  // the player manager hands the battle over
  Drain();
}

bool HeadlessBattle::Ended() const {
  const BattleDecision* end = manager_->Decisions().Find(DecisionKind::End);
  // An End decision that is merely open does not end the battle; it must have been answered.
  return end && end->answered;
}

bool HeadlessBattle::Tick(BattleInput& input) {
  if (Ended()) return false;
  // The measured time includes the input's own thinking and the event sink, not just the
  // simulation step.
  const auto begin = std::chrono::steady_clock::now();
  const glm::vec2 stick = input.Stick(*this);
  // The stick performs its action only when its value changes, as a finger does.
  if (stick != stick_) {
    stick_ = stick;
    engine::Input::WriteControl(Joystick::kDefaultControlPath, stick);
  }
  runtime_->Step(kStep);
  ++ticks_;
  // Time before the first act runs in ticks but is left out of the simulated seconds.
  if (manager_->State() >= BattleState::FirstAct) simulatedSeconds_ += engine::Time::deltaTime();
  Drain();
  AnswerDecisions(input);
  tickSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return !Ended();
}

HeadlessBattleReport HeadlessBattle::Run(BattleInput& input, int maxTicks) {
  // The limit is a total since Start, not per call: after Run with 1000, a second call with 1500
  // adds at most 500 ticks.
  while (ticks_ < maxTicks && Tick(input)) {
  }
  return Report();
}

void HeadlessBattle::Drain() {
  const BattleEventLog& log = manager_->Events();
  log.ForEachSince(drained_, [&](const BattleEvent& e) {
    if (e.kind == BattleEventKind::Killed) ++kills_;
    // Only hits on unit 0 of the player's team count as damage taken; hits on other units of that
    // team are left out.
    if (e.kind == BattleEventKind::Hit && e.team == battle::kPlayerTeam && e.unit == 0) damageTaken_ += e.a;
    if (sink_) sink_(e);
  });
  // Moves the mark past what was read, so the next call does not count or forward the same events
  // again.
  drained_ = log.count();
}

void HeadlessBattle::AnswerDecisions(BattleInput& input) {
  BattleDecisions& decisions = manager_->Decisions();
  if (decisions.IsOpen(DecisionKind::PowerUpChoice)) {
    // Prepare has to come before the offers are read, and the pick is an index into that same
    // list.
    offers_->Prepare(PowerUpGroup::kOfferCount);
    const int pick = input.PickOffer(*this, offers_->offeredBuffs());
    offers_->PickBuff(pick);
  }
  if (const BattleDecision* revive = decisions.Find(DecisionKind::Revive)) {
    // The input is asked once per request, told apart by its id. While the same request stays open
    // only the waiting time is checked: one asked at tick 100 is refused from tick 701 on.
    if (revive->id != reviveAsked_) {
      reviveAsked_ = revive->id;
      reviveAskedTick_ = ticks_;
      if (input.AcceptRevive(*this))
        player_->AcceptRevive();
      else
        player_->RefuseRevive();
    } else if (ticks_ - reviveAskedTick_ > kReviveAnswerTicks) {
      player_->RefuseRevive();
    }
  }
}

HeadlessBattleReport HeadlessBattle::Report() const {
  HeadlessBattleReport r;
  // May be called in mid-battle: without an End decision the result keeps its default.
  if (const BattleDecision* end = manager_->Decisions().Find(DecisionKind::End)) {
    r.result = end->result;
    r.answer = end->answer;
  }
  r.ticks = ticks_;
  r.simulatedSeconds = simulatedSeconds_;
  // Counts the waves that have started, whether or not they were cleared.
  r.waves = static_cast<int>(spawner_->startedWaves().size());
  r.kills = kills_;
  r.level = player_->battleLevel();
  r.powerUps = static_cast<int>(player_->GetChosenBuffs().size());
  r.chests = player_->GetChestCount();
  r.revives = player_->reviveCount();
  r.damageTaken = damageTaken_;
  const DonViChienDau* hero = manager_->GetHero();
  r.heroHP = hero ? hero->CurrentHP : 0;
  // Average real time per tick: 1.5 s over 3000 ticks gives 0.5 ms. Before the first tick it is 0
  // instead of a division by zero.
  r.msPerTick = ticks_ > 0 ? tickSeconds_ * 1000.0 / ticks_ : 0;
  r.hash = manager_->Events().hash();
  r.events = manager_->Events().count();
  return r;
}
