/*
 * Carries the player's progress through a battle: experience, power-ups, drops, chests, revival
 * and the way out. A kill registers drops on the ground, Update collects those in reach, and after
 * a short flight their experience goes through Grant, which turns it into pending level-ups. A
 * coroutine offers these as decisions on the battle manager, and the answers come back through the
 * methods at the end. This object outlives the battle scene while the manager goes with it, so the
 * manager is looked up anew and its absence is handled or waited out.
 */
#include "Battle/QuanlyNguoichoi.h"

#include <algorithm>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleHooks.h"
#include "Battle/BattleRandom.h"
#include "Battle/BattleScheduler.h"
#include "Battle/BattleSeams.h"
#include "Battle/ChestElite.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/UnitDropMovement.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

// Weak, so instance() gives null once the object is gone instead of a dangling pointer.
engine::WeakRef<QuanlyNguoichoi> g_instance;

constexpr int kDropGrain = 256;  // drops per chunk of the pick-up scan

const GameConfig& Rules() {
  static const GameConfig defaults;
  return ConfigManager::Game ? *ConfigManager::Game : defaults;
}

// Without a level table the count is 0, which the callers treat as being at the level cap.
int32_t LevelCount() { return Rules().LevelExp ? static_cast<int32_t>(Rules().LevelExp->size()) : 0; }

// Drops and chests are part of the battle scene: under the battle manager's root.
engine::GameObject* BattleRoot() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? &manager->gameObject().root() : nullptr;
}

// Unit and team are sent as 0, since these events belong to no unit. With no battle manager the
// event is dropped.
void Publish(BattleEventKind kind, int64_t a = 0, int64_t b = 0, float x = 0, float y = 0) {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->Events().Publish(kind, 0, 0, a, b, x, y);
}

}  // namespace

QuanlyNguoichoi* QuanlyNguoichoi::instance() { return g_instance.get(); }

QuanlyNguoichoi::QuanlyNguoichoi() = default;
QuanlyNguoichoi::~QuanlyNguoichoi() = default;

// The first instance stays and its root survives scene changes. A later one switches itself off
// and destroys itself without touching g_instance.
void QuanlyNguoichoi::Awake() {
  if (g_instance && g_instance.get() != this) {
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  g_instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject().root());
}

void QuanlyNguoichoi::OnDestroy() {
  // The comparison matters when a duplicate is destroyed: it must not clear the reference to the
  // instance that stays.
  if (g_instance.get() == this) g_instance.reset();
}

QuanlyManchoi* QuanlyNguoichoi::Manager() const { return QuanlyManchoi::instance(); }

DonViChienDau* QuanlyNguoichoi::Hero() const {
  QuanlyManchoi* manager = Manager();
  return manager ? manager->GetHero() : nullptr;
}

// ---- Start and end -------------------------------------------------------------------------

void QuanlyNguoichoi::StartBattle(Ref<BattleData> battle) {
  StartBattleNoEvent(battle);
  // The battle has been started by now; only its log entry is limited to normal battles with a
  // chapter above 0. The level index is logged from one, so LvlIdx 0 appears as 1.
  if (!battle || battle->Mod != BattleMod::Normal || battle->ChapID <= 0) return;
  const BattleHooks& hooks = BattleHooks::Get();
  if (hooks.logBattleStart)
    hooks.logBattleStart(battle->ChapID, battle->LvlIdx + 1, hooks.battlePoint ? hooks.battlePoint() : 0,
                         battle->GetBaseATK());
}

void QuanlyNguoichoi::StartBattleNoEvent(Ref<BattleData> battle) {
  if (!battle) return;
  chestsOpened_ = 0;
  reviveCount_ = battle->luotHS;
  battle_ = battle;
  // Every battle draws from streams of its own seed.
  seed_ = BattleRandom::SeedOf(*battle);
  // Offers have a stream of their own, so random draws made elsewhere do not shift them, and the
  // same seed gives the same sequence.
  offers_ = engine::Random::Stream(seed_, BattleRandom::kOffers);
  StartCoroutine(LoadBattle(battle));
}

// Waits frame by frame until the battle scene has brought its manager. The progress is reset after
// that wait, and the preload hook runs before StartManChoi sets the battle going.
engine::Routine QuanlyNguoichoi::LoadBattle(Ref<BattleData> battle) {
  while (!QuanlyManchoi::instance()) co_await engine::NextFrame{};
  chestsOpened_ = 0;
  battleExp_ = 0;
  battleLevel_ = 1;
  pendingLevelUps_ = 0;
  chosenBuffs_.clear();
  reservedSlots_.clear();
  dropSerial_ = 0;
  for (int t = 0; t < static_cast<int>(BuffType::END_OF_BUFF_TYPE); ++t) HideBuffEffect(static_cast<BuffType>(t));
  if (const auto& hook = BattleHooks::Get().preloadWaveUnits) hook(*battle);
  QuanlyManchoi::instance()->StartManChoi(battle);
}

void QuanlyNguoichoi::FinishBattle(Ref<CardReward> reward, std::string_view placement) {
  const BattleHooks& hooks = BattleHooks::Get();
  // An ad comes first only if all three hooks are set, the chapter is high enough and ads are not
  // off for today. The unloading then waits for the callback, which holds a weak reference because
  // this object may be gone by then.
  if (hooks.showInterstitial && hooks.playerChapter && hooks.noAdToday &&
      hooks.playerChapter() >= ConfigManager::GetAdMinChapter() && !hooks.noAdToday()) {
    engine::WeakRef<QuanlyNguoichoi> self(this);
    hooks.showInterstitial(placement, [self, reward] {
      if (QuanlyNguoichoi* player = self.get()) player->UnloadBattle(reward);
    });
    return;
  }
  UnloadBattle(std::move(reward));
}

engine::RoutineHandle QuanlyNguoichoi::UnloadBattle(Ref<CardReward> reward) {
  return StartCoroutine(UnloadRoutine(std::move(reward)));
}

// The reward shows last, after the cleanup has seen the manager go and the screen has changed. A
// null reward leaves just the screen change.
engine::Routine QuanlyNguoichoi::UnloadRoutine(Ref<CardReward> reward) {
  if (QuanlyManchoi* manager = Manager()) manager->ClosePause();
  co_await CleanUpBattle();
  if (const auto& hook = BattleHooks::Get().showScreen) hook(false);
  if (reward)
    if (const auto& hook = BattleHooks::Get().showReward) hook(reward);
}

engine::RoutineHandle QuanlyNguoichoi::CleanUpBattle() { return StartCoroutine(CleanUpRoutine()); }

engine::Routine QuanlyNguoichoi::CleanUpRoutine() {
  // Both lists are needed: a drop in flight has already left groundDrops_, and its visual would
  // otherwise be missed.
  for (auto* list : {&groundDrops_, &flyingDrops_}) {
    for (const auto& drop : *list) {
      if (!drop) continue;
      for (std::size_t i = drop->Visuals.size(); i-- > 0;) {
        if (engine::GameObject* visual = drop->Visuals[i].get()) engine::GameObject::Destroy(visual);
        drop->Visuals[i].reset();
      }
    }
    list->clear();
  }
  for (const auto& chest : chests_)
    if (engine::GameObject* c = chest.get()) engine::GameObject::Destroy(c);
  chests_.clear();
  for (int t = 0; t < static_cast<int>(BuffType::END_OF_BUFF_TYPE); ++t) HideBuffEffect(static_cast<BuffType>(t));
  // A hook takes over the unloading when set; otherwise the manager's root is destroyed here.
  // Either way the loop below waits until the manager is really gone.
  if (const auto& hook = BattleHooks::Get().unloadBattleScene) {
    hook();
  } else if (QuanlyManchoi* manager = Manager()) {
    engine::GameObject::Destroy(&manager->gameObject().root());
  }
  while (QuanlyManchoi::instance()) co_await engine::NextFrame{};
  // Reset after the manager has gone, so that slow motion or a pause from the battle does not
  // carry over.
  engine::Time::SetTimeScale(1.f);
}

// ---- Experience and power-ups ------------------------------------------------------------

void QuanlyNguoichoi::GetExp(int64_t amount) { Grant(amount, true); }

// battleExp_ is a running total that a level-up does not reduce, and ExpToReachLevel is compared
// with that total. While blockLvlUp is set the amount is lost, not saved for later.
void QuanlyNguoichoi::Grant(int64_t amount, bool halveInTutorial) {
  if (blockLvlUp) return;
  if (halveInTutorial && battle_ && IsHalfExpBattle(*battle_)) amount /= 2;
  battleExp_ += amount;
  const GameConfig& rules = Rules();
  const int32_t levels = LevelCount();
  // One grant can pass several levels. If level 1 needs 100 and level 2 needs 250, a total of 260
  // lifts level 1 to 3 and leaves two choices pending, provided the table is long enough.
  while (battleLevel_ < levels && battleExp_ >= rules.ExpToReachLevel(battleLevel_)) {
    ++battleLevel_;
    ++pendingLevelUps_;
    Publish(BattleEventKind::LevelUp, battleLevel_, pendingLevelUps_);
  }
  if (battleLevel_ < levels) {
    const int64_t need = rules.ExpToReachLevel(battleLevel_);
    // The share is measured from zero, not from the last threshold: 150 of 250 gives 600. At the
    // cap no progress is published.
    const int64_t permille = need > 0 ? static_cast<int64_t>(static_cast<__int128>(battleExp_) * 1000 / need) : 0;
    Publish(BattleEventKind::ExpProgress, permille, battleLevel_);
  }
  StartOfferLoop();
}

void QuanlyNguoichoi::StartOfferLoop() {
  if (gameObject().activeInHierarchy()) StartCoroutine(OfferPendingLevelUps());
}

// Runs until no level-up is pending, the manager is gone or the state has passed NightTimeOver.
// Grant and Revive can each start another loop beside a running one; the IsOpen test keeps them
// from opening two choices at once. Without a screen hook the battle screen counts as current.
engine::Routine QuanlyNguoichoi::OfferPendingLevelUps() {
  for (;;) {
    QuanlyManchoi* manager = Manager();
    if (pendingLevelUps_ <= 0 || !manager || manager->State() > BattleState::NightTimeOver) co_return;
    const auto& current = BattleHooks::Get().isBattleScreenCurrent;
    if ((!current || current()) && !manager->Decisions().IsOpen(DecisionKind::PowerUpChoice))
      manager->Decisions().Open(DecisionKind::PowerUpChoice);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
}

void QuanlyNguoichoi::ChooseBuff(const BuffData& buff) {
  if (pendingLevelUps_ <= 0) return;
  --pendingLevelUps_;
  const BuffStat row = GetBuffStat(buff.Buff);
  DonViChienDau* hero = Hero();
  // A pick over the kind's cap uses the level-up up and gives nothing.
  if (row.MaxCount <= 0 || (hero && hero->CountBuff(buff.Buff) < row.MaxCount)) ApplyBuff(buff);
}

void QuanlyNguoichoi::ApplyBuff(const BuffData& buff) {
  // Recorded even without a hero, so chosenBuffs_ lists the picks applied and not what the hero
  // holds.
  chosenBuffs_.push_back(buff);
  if (DonViChienDau* hero = Hero()) {
    hero->InvulnerableTime = Rules().ThoiGianBatTu;
    hero->AddBuff(buff);
  }
  RefreshBuffEffect(buff.Buff);
}

std::optional<BuffData> QuanlyNguoichoi::RemoveChosenBuff(int index) {
  if (index < 0 || index >= static_cast<int>(chosenBuffs_.size())) return std::nullopt;
  // Copied, not referenced, because the erase below would leave a reference pointing at another
  // entry or past the end.
  const BuffData buff = chosenBuffs_[static_cast<std::size_t>(index)];
  chosenBuffs_.erase(chosenBuffs_.begin() + index);
  if (DonViChienDau* hero = Hero()) hero->RemoveBuff(buff.Buff);
  // Comes after the hero's removal because it reads the count that is left; with another copy
  // still held, the visual is judged anew and not simply hidden.
  RefreshBuffEffect(buff.Buff);
  return buff;
}

// With no table the result is an empty row of the asked type. With a table that lacks the type it
// is the first row, whose Type then differs from the one asked for.
BuffStat QuanlyNguoichoi::GetBuffStat(BuffType type) const {
  const GameConfig& rules = Rules();
  if (!rules.Buffs || rules.Buffs->empty()) {
    BuffStat none;
    none.Type = type;
    return none;
  }
  for (const BuffStat& row : *rules.Buffs)
    if (row.Type == type) return row;
  return rules.Buffs->front();
}

// LINKEN is the one type with a visual here. Holding the buff is not enough: the visual follows
// the effect on the hero, and an event goes out only when that changes.
void QuanlyNguoichoi::RefreshBuffEffect(BuffType type) {
  DonViChienDau* hero = Hero();
  if (!hero || hero->CountBuff(type) <= 0) {
    HideBuffEffect(type);
    return;
  }
  if (type != BuffType::LINKEN) return;
  const bool shown = hero->GetEffects().HasEffect(EffectType::Linken);
  bool& current = buffShown_[static_cast<int>(type)];
  if (current == shown) return;
  current = shown;
  Publish(BattleEventKind::BuffVisual, static_cast<int64_t>(type), shown ? 1 : 0);
}

// Can be called for any type, as the loops over all types do at load and cleanup; it publishes
// only if the visual was showing.
void QuanlyNguoichoi::HideBuffEffect(BuffType type) {
  if (type != BuffType::LINKEN) return;
  bool& current = buffShown_[static_cast<int>(type)];
  if (!current) return;
  current = false;
  Publish(BattleEventKind::BuffVisual, static_cast<int64_t>(type), 0);
}

bool QuanlyNguoichoi::IsBuffEffectShown(BuffType type) const {
  const int t = static_cast<int>(type);
  return t >= 0 && t < static_cast<int>(BuffType::END_OF_BUFF_TYPE) && buffShown_[t];
}

int QuanlyNguoichoi::RandomInt(int n) { return offers_.Range(0, n); }

// ---- Drops and chests ------------------------------------------------------------------------

std::shared_ptr<UnitDrop> QuanlyNguoichoi::RegisterDrop(std::shared_ptr<UnitDrop> drop, ExpDropType size) {
  if (!drop) return drop;
  if (drop->DropType == DropKind::Exp) {
    engine::GameObject* visual =
        engine::GameObject::Create(size == ExpDropType::Big ? "BigExpDrop" : "ExpDrop", BattleRoot());
    // Parked far from the battle until the caller places it, which keeps it out of the hero's
    // reach meanwhile.
    visual->transform().SetPosition(glm::vec3(1000.f, 1000.f, 0.f));
    visual->AddComponent<UnitDropMovement>();
    drop->Visuals.emplace_back(visual);
  }
  // Raised before use, so a battle's first drop is number 1. The spawned, picked and credited
  // events carry this serial, which lets a listener match them.
  drop->serial = ++dropSerial_;
  groundDrops_.push_back(drop);
  return drop;
}

float QuanlyNguoichoi::PickUpRadius() const {
  float radius = Rules().RangePick;
  DonViChienDau* hero = Hero();
  // Once, however many are held; the share is exact (150 is x1.5).
  if (hero && hero->CountBuff(BuffType::RANGE_UP) > 0)
    radius *= static_cast<float>(GetBuffStat(BuffType::RANGE_UP).Param(1)) / 100.f;
  return radius;
}

void QuanlyNguoichoi::PickUpDrops() {
  DonViChienDau* hero = Hero();
  if (!hero || hero->CurrentHP <= 0) return;
  const float radius = PickUpRadius();
  const glm::vec2 h = hero->Position();
  // Which drops lie in reach is found on the workers (each reads only its
  // own visual); they are then taken one after the other, newest first.
  const std::size_t n = groundDrops_.size();
  // Sized before the scan starts, so the workers just fill in their own index and the vector does
  // not grow under them.
  inReach_.resize(n);
  engine::jobs::ParallelFor(static_cast<int>(n), kDropGrain, [this, h, radius](int k) {
    const UnitDrop* drop = groundDrops_[static_cast<std::size_t>(k)].get();
    const engine::GameObject* visual = drop && !drop->Visuals.empty() ? drop->Visuals.front().get() : nullptr;
    bool near = false;
    if (visual) {
      const glm::vec3 p = visual->transform().position();
      const float dx = p.x - h.x, dy = p.y - h.y;
      // Squares are compared to save the root. With a radius of 3, a drop 2 across and 2 up gives
      // 8 against 9 and is near; one exactly at the radius is not.
      near = !(dx * dx + dy * dy >= radius * radius);
    }
    inReach_[static_cast<std::size_t>(k)] = near;
  });
  // Going backwards keeps the flags matched to the drops: erasing entry 2 shifts only the later
  // ones, which are done, while 0 and 1 keep their places.
  for (std::size_t i = std::min(n, groundDrops_.size()); i-- > 0;) {
    if (!inReach_[i]) continue;
    // This copy holds the drop through the erase, which may release the list's own reference.
    std::shared_ptr<UnitDrop> drop = groundDrops_[i];
    groundDrops_.erase(groundDrops_.begin() + static_cast<std::ptrdiff_t>(i));
    Publish(BattleEventKind::DropPicked, 0, drop->serial);
    ConsumDrop(drop);
  }
}

engine::RoutineHandle QuanlyNguoichoi::ConsumDrop(std::shared_ptr<UnitDrop> drop) {
  return StartCoroutine(ConsumRoutine(std::move(drop)));
}

// The drop is taken by value so that it lives through the wait, although it has already left
// groundDrops_. Its experience counts after that wait, not at the moment of pick-up.
engine::Routine QuanlyNguoichoi::ConsumRoutine(std::shared_ptr<UnitDrop> drop) {
  if (!drop) co_return;
  DonViChienDau* hero = Hero();
  if (!hero || drop->DropType != DropKind::Exp) {
    ReleaseDrop(*drop);  // nothing to fly to: the visuals go back
    co_return;
  }
  for (const auto& ref : drop->Visuals)
    if (engine::GameObject* visual = ref.get()) AttractDrop(*visual, kPickUpFlightSeconds);
  // Listed while in flight so that CleanUpRoutine can find the visuals if the battle ends before
  // the credit.
  flyingDrops_.push_back(drop);
  // Real time, so the hero's slow motion does not hold up the credit.
  co_await BattleScheduler::Wait(BattleClock::Real, kCreditDelaySeconds);
  const int64_t exp = static_cast<const UnitExpDrop&>(*drop).EXP;
  Publish(BattleEventKind::DropCredited, exp, drop->serial);
  GetExp(exp);
  ReleaseDrop(*drop);
}

void QuanlyNguoichoi::AttractDrop(engine::GameObject& visual, float time) {
  DonViChienDau* hero = Hero();
  auto* movement = visual.GetComponent<UnitDropMovement>();
  if (!movement) movement = visual.AddComponent<UnitDropMovement>();
  movement->RandomRadius = 0;
  movement->OnCollectorReached(time, hero ? &hero->transform() : nullptr);
}

// The erase may drop the list's reference to this very drop, so the caller has to hold its own, as
// ConsumRoutine does. A drop that was not flying is simply not found in the list.
void QuanlyNguoichoi::ReleaseDrop(UnitDrop& drop) {
  for (auto& ref : drop.Visuals) {
    if (engine::GameObject* visual = ref.get()) {
      visual->SetActive(false);
      engine::GameObject::Destroy(visual);
    }
    ref.reset();
  }
  std::erase_if(flyingDrops_, [&](const std::shared_ptr<UnitDrop>& d) { return d.get() == &drop; });
}

// Gives the next chest weapon to the first slot that is neither filled nor reserved, and otherwise
// pays in experience.
void QuanlyNguoichoi::OpenWeaponChest(glm::vec2 position) {
  DonViChienDau* hero = Hero();
  HeroWeaponSlots* slots = hero ? hero->gameObject().GetComponent<HeroWeaponSlots>() : nullptr;
  const int chestWeapons = battle_ && battle_->ruongVuKhi ? static_cast<int>(battle_->ruongVuKhi->size()) : 0;
  if (slots) {
    for (int slot = 0; slot < slots->SlotCount(); ++slot) {
      // A slot promised to a chest whose weapon is still flying is not free.
      if (slots->HasWeapon(slot) ||
          std::find(reservedSlots_.begin(), reservedSlots_.end(), slot) != reservedSlots_.end())
        continue;
      // Tested after a free slot is found, so running out of weapons also leads to the experience
      // below.
      if (chestsOpened_ >= chestWeapons) break;
      ++chestsOpened_;
      reservedSlots_.push_back(slot);
      // The counter is already raised, hence the minus one: the third weapon chest takes entry 2.
      // The test above keeps this index inside the list.
      const Text& weapon = (*battle_->ruongVuKhi)[static_cast<std::size_t>(chestsOpened_ - 1)];
      Publish(BattleEventKind::ChestOpened, slot, chestsOpened_ - 1, position.x, position.y);
      slots->SpawnWeaponFromChest(std::string(TextOf(weapon)), slot, position);
      return;
    }
  }
  // No free slot or no chest weapon left: the experience missing to the
  // next level, exactly (not halved); nothing at the level cap.
  Publish(BattleEventKind::ChestOpened, -1, -1, position.x, position.y);
  if (battleLevel_ >= LevelCount()) return;
  const int64_t need = Rules().ExpToReachLevel(battleLevel_);
  // With 250 needed and 180 held, 70 is granted, which lifts the level by at least one. Passing
  // false matters, as halving would fall short of the threshold.
  if (battleExp_ < need) Grant(need - battleExp_, false);
}

ChestElite* QuanlyNguoichoi::SpawnEliteChestAtUnit(DonViChienDau& unit) {
  return SpawnEliteChestAt(unit.transform().position());
}

ChestElite* QuanlyNguoichoi::SpawnEliteChestAt(glm::vec3 position) {
  engine::GameObject* object = engine::GameObject::Create("ChestElite", BattleRoot());
  object->transform().SetPosition(position);
  auto* chest = object->AddComponent<ChestElite>();
  chest->SetOpen(false);
  chests_.emplace_back(object);
  Publish(BattleEventKind::ChestSpawned, 0, 0, position.x, position.y);
  return chest;
}

// ---- Death and revive -------------------------------------------------------------------------

void QuanlyNguoichoi::OnHeroDied() {
  if (!battle_) return;
  engine::WeakRef<QuanlyNguoichoi> self(this);
  // A revive is offered only while none has been used or declined, and not in the tutorial or a
  // TheGioi battle; those go to the end popup after 2 seconds. The delays use real time because
  // the fall has slowed the game clock.
  if (reviveCount_ > 0 || IsHalfExpBattle(*battle_) || battle_->Mod == BattleMod::TheGioi) {
    BattleScheduler::After(*this, BattleClock::Real, 2.0, [self] {
      if (QuanlyNguoichoi* player = self.get()) player->ShowEndPopup();
    });
    return;
  }
  BattleScheduler::After(*this, BattleClock::Real, 1.0, [] {
    if (QuanlyManchoi* manager = QuanlyManchoi::instance(); manager && !manager->Decisions().IsOpen(DecisionKind::Revive))
      manager->Decisions().Open(DecisionKind::Revive);
  });
}

// The raised count sends the next final death straight to the end popup. OnReviveAccepted comes
// before the offer loop, which would stop at once if the state were still past NightTimeOver.
void QuanlyNguoichoi::Revive() {
  ++reviveCount_;
  if (QuanlyManchoi* manager = Manager()) manager->OnReviveAccepted();
  // The level-ups that waited through the fall are offered again.
  StartOfferLoop();
}

void QuanlyNguoichoi::DeclineRevive() {
  ++reviveCount_;
  engine::WeakRef<QuanlyNguoichoi> self(this);
  BattleScheduler::After(*this, BattleClock::Real, 0.5, [self] {
    if (QuanlyNguoichoi* player = self.get()) player->ShowEndPopup();
  });
}

void QuanlyNguoichoi::ShowEndPopup() { ShowDefeat({}); }

void QuanlyNguoichoi::ShowDefeat(std::string text) {
  // Boss-hunt and world-boss battles end on their own popup, without a text.
  if (battle_ && battle_->Mod != BattleMod::Normal) text.clear();
  OpenEndDecision(2, std::move(text));
}

void QuanlyNguoichoi::OpenEndDecision(int result, std::string text) {
  if (QuanlyManchoi* manager = Manager()) manager->OpenEnd(result, std::move(text));
}

// Used for two rules: Grant halves the experience in this battle, and OnHeroDied offers no revive
// in it.
bool QuanlyNguoichoi::IsHalfExpBattle(const BattleData& battle) {
  return TextOf(battle.ID) == consts::TutorialBattleId;
}

void QuanlyNguoichoi::AutoUseHeroSkill() {
  DonViChienDau* hero = Hero();
  HeroSkillHolder* skills = hero ? hero->gameObject().GetComponent<HeroSkillHolder>() : nullptr;
  if (skills && skills->CanActivate(0)) skills->ActivateSkill(0);
}

// ---- Answers to the decisions -----------------------------------------------------------------

void QuanlyNguoichoi::PickPowerUp(const BuffData& buff) {
  QuanlyManchoi* manager = Manager();
  if (!manager || !manager->Decisions().IsOpen(DecisionKind::PowerUpChoice)) return;
  // The pending count drops before the decision closes, so the offer loop does not open another
  // choice for the level-up just answered.
  ChooseBuff(buff);
  manager->Decisions().CloseKind(DecisionKind::PowerUpChoice);
}

void QuanlyNguoichoi::AcceptRevive() {
  QuanlyManchoi* manager = Manager();
  if (!manager || !manager->Decisions().IsOpen(DecisionKind::Revive) || !battle_) return;
  // The answer may arrive long after the request, so player, manager and decision are all checked
  // again. A second answer finds the decision closed and revives nobody twice. A refusal leaves
  // the decision open.
  auto granted = [](bool ok) {
    QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
    QuanlyManchoi* m = QuanlyManchoi::instance();
    if (!ok || !player || !m || !m->Decisions().IsOpen(DecisionKind::Revive)) return;
    player->Revive();
    m->Decisions().CloseKind(DecisionKind::Revive);
  };
  // Without a request hook the revive is granted on the spot.
  if (const auto& request = BattleHooks::Get().requestRevive) {
    request(*battle_, granted);
  } else {
    granted(true);
  }
}

void QuanlyNguoichoi::RefuseRevive() {
  QuanlyManchoi* manager = Manager();
  if (!manager || !manager->Decisions().IsOpen(DecisionKind::Revive)) return;
  DeclineRevive();
  manager->Decisions().CloseKind(DecisionKind::Revive);
}

void QuanlyNguoichoi::ContinueFromEnd(std::string_view placement) {
  QuanlyManchoi* manager = Manager();
  const BattleDecision* end = manager ? manager->Decisions().Find(DecisionKind::End) : nullptr;
  if (!end) return;
  // Only what the finish granted: a failed finish hands over no reward at all
  // (the opening record's reward was never granted).
  Ref<CardReward> reward = end->answer ? end->answer->reward : nullptr;
  // The reward has been taken out of the end record by now, which matters because the cleanup that
  // follows removes the manager holding that record.
  FinishBattle(std::move(reward), placement);
}

// Pick-up is the only work done per frame here; offers, flights and credits run in their own
// coroutines.
void QuanlyNguoichoi::Update() { PickUpDrops(); }
