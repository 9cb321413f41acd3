/*
 * Builds the UserInfo a request asks for: GetUserInfo rejects an unknown player, then runs a
 * Loader step for each requested property against the database tables. The steps fill one shared
 * UserInfo, so a later step can use what an earlier one loaded, and the IfMissing variants keep a
 * part that is already there. Loading also writes: missing rows are created, and timed values and
 * idle rewards are brought up to the current time. When the player row itself is requested, battle
 * points, merchant stock and the daily reset come last, because they work on the parts loaded
 * before them.
 */
#include "FakeServer/GameServer/UserInfoLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/OrderedMap.h"
#include "FakeServer/Database/AfkRewardUI.h"
#include "FakeServer/Database/AutoXoaDenUI.h"
#include "FakeServer/Database/BayNgayUI.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/DanhHieuUI.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/MerchantUI.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/Database/UserDisplayUI.h"
#include "FakeServer/Database/WorldBossUI.h"
#include "FakeServer/Database/ZomDexUI.h"
#include "FakeServer/GameServer/MerchantStock.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Answers the first match; a null list, null rows and rows without a name count as no match.
template <class T>
Ref<T> FindByName(const ListRef<Ref<T>>& rows, std::string_view name) {
  if (!rows) return nullptr;
  for (const Ref<T>& row : *rows)
    if (row && row->Name && *row->Name == name) return row;
  return nullptr;
}

// Turns a null list into a new empty one, so later steps can iterate over it or append to it
// without a null check.
template <class T>
ListRef<Ref<T>> OrEmpty(ListRef<Ref<T>> list) {
  return list ? std::move(list) : NewList<Ref<T>>();
}

// The daily-tries materials with their daily numbers, in order.
std::vector<std::pair<std::string_view, int32_t>> DailyTries() {
  return {
      {consts::DailyPetAdTries, ConfigManager::GetDailyPetAdLimit()},
      {consts::DailyTheLucGemTries, ConfigManager::GetEnergyGemLimit()},
      {consts::DailyTheLucAdTries, ConfigManager::GetEnergyAdLimit()},
      {consts::DailyFreeGoldTries, ConfigManager::FreeDailyGoldTry()},
      {consts::DailyAdGoldTries, ConfigManager::AdDailyGoldTry()},
  };
}

// Throws when the mode has no configuration, so the whole load fails before a row with made-up
// limits could be stored. The reference points into ConfigManager's own entry, not into a copy.
const BossHuntConfig& BossConfig(std::string_view type) {
  if (const auto& modes = ConfigManager::BossHunts) {
    auto it = modes->find(type);
    if (it != modes->end() && it->second) return *it->second;
  }
  throw std::runtime_error("no boss-hunt configuration for '" + std::string(type) + "'");
}

// A double amount truncated toward zero, held at the 64-bit range (NaN: 0).
int64_t TruncToInt64(double v) {
  // NaN is the one value that differs from itself.
  if (!(v == v)) return 0;
  // As a double this literal is 2^63, one past the largest int64_t, so >= catches every value too
  // large for the cast below, which would otherwise be undefined.
  if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// ---- regenerating values (step 3) ----------------------------------------------

void UpdateTimedValues(UserInfo& info, DateTime now) {
  for (const Ref<GTTG>& value : *info.GTTGs) {
    if (!value) continue;
    const std::string_view name = TextOf(value->Name);
    const int32_t maximum = ConfigManager::GetTimedValueMax(name);
    // Suppose a row holds 30 of 30 and the configured maximum is now 20. The answer shows 20, but
    // the full branch writes a clone that still carries 30. A row at 10 takes the first branch and
    // is written with 20.
    const int32_t storedMaximum = value->MaxVal;
    if (value->MaxVal != maximum) value->MaxVal = maximum;
    if (value->Val < maximum) {
      value->UpdateByTime(now, ConfigManager::GetTimedValueSeconds(name));
      GTTGUI::UpdateValue(value);
    } else if (value->LastUpdate != now) {
      // A full value runs no cycle: its next cycle starts when it is spent
      // from, not at a point long past (which would refill it at once).
      value->LastUpdate = now;
      Ref<GTTG> stored = value->Clone();
      stored->MaxVal = storedMaximum;  // a changed maximum of a full value is not stored
      GTTGUI::UpdateValue(stored);
    }
  }
}

// ---- idle rewards (step 10) ----------------------------------------------------

// Accrues one material of the idle reward: whole drops of the rate since the
// last drop, capped at what the largest span yields.
void AccrueDrops(CardReward& pending, std::string_view material, float rate, DateTime end, DateTime now,
                 double spanHours, DateTime& lastDrop) {
  // Written as a negation so that a NaN rate also counts as no rate. It also keeps zero away from
  // the division by r at the end.
  if (!(rate > 0.f)) {
    // Nothing drops; the last drop moves up to now, never back.
    lastDrop = std::max(lastDrop, now);
    return;
  }
  const double r = rate;
  // For a 12-hour span, a rate of 0.5 gives a cap of 6, and a rate of 0.375 gives 4.5, which
  // rounds to 4.
  const int64_t cap = TruncToInt64(std::nearbyint(spanHours * r));  // halves to even
  // A last drop later than the end (the clock was set back) counts no drop.
  const int64_t whole = std::max<int64_t>(0, TruncToInt64(std::floor((end - lastDrop).TotalHours() * r)));
  const int64_t held = pending.GetReward(material);
  // The cap applies to the total, not just to the new drops: holding 5 with 3 more due under a cap
  // of 6 gives 6. An amount already above the cap, for example after the rate fell, comes down to
  // it.
  const int64_t fresh = std::min(checked::Add(held, whole), cap);
  // Leaving lastDrop alone here lets a partly elapsed drop keep growing until a later load finds
  // it whole.
  if (fresh == held) return;
  pending.insert_or_assign(std::string(material), fresh);
  // Advances by the time the whole drops took, not to the end, so the remainder is kept. At 2 an
  // hour, 1 hour 45 minutes yields 3 drops and moves the clock 1.5 hours; the other 15 minutes
  // count next time. Drops cut off by the cap use up their time too.
  lastDrop = lastDrop + TimeSpan::FromHours(static_cast<double>(whole) / r);
}

void AccrueIdleRewards(UserInfo& info, AFKRewardData& afk, DateTime now) {
  if (!afk.afkRewards) afk.afkRewards = New<CardReward>();
  CardReward& pending = *afk.afkRewards;
  const TimeSpan span = ConfigManager::GetAfkMaxSpan();
  const double spanHours = span.TotalHours();
  // Adding the span to a claim time close to the largest DateTime would overflow, so the test
  // subtracts from MaxTicks instead and pins the end to MaxValue.
  const DateTime spanEnd = afk.lastClaimTime.Ticks() > DateTime::MaxTicks - span.Ticks()
                               ? DateTime::MaxValue
                               : afk.lastClaimTime + span;
  // Time beyond the span earns nothing: with a 12-hour span and a claim 20 hours ago, accrual
  // stops at hour 12.
  const DateTime end = std::min(now, spanEnd);

  // Gold: the whole span so far at the hourly rate (none while the clock
  // stands before the last claim).
  const double hours = std::max(0.0, (end - afk.lastClaimTime).TotalHours());
  const int64_t goldPerHour = info.GetAFKGoldPerHour(&ItemRules::GetAfkGoldPerHour);
  // Overwrites instead of adding, because the hours are counted from the last claim each time. At
  // 100 an hour, 2.5 hours give 250 however often the player is loaded; adding would pay the same
  // hours repeatedly.
  pending.insert_or_assign(std::string(CardReward::GOLD_CARD), TruncToInt64(hours * static_cast<double>(goldPerHour)));

  AccrueDrops(pending, consts::LampTicketName, info.GetAFKTicketPerHour(&ItemRules::GetAfkTicketPerHour), end, now,
              spanHours, afk.lastDropMatTime);

  // While the farm feature is locked the rate is 0, which makes AccrueDrops move the seed clock up
  // to now. Unlocking the farm later therefore pays no seeds for the locked time.
  const float seedRate = UserInfoUtils::IsLockingTinhNang(info, consts::FarmFeatureName)
                             ? 0.f
                             : info.GetAFKMatPerHour(consts::AfkSeedMaterial, &ItemRules::GetAfkMatPerHour);
  AccrueDrops(pending, consts::AfkSeedMaterial, seedRate, end, now, spanHours, afk.lastDropSeedTime);
}

// ---- the parts -------------------------------------------------------------------

class Loader {
 public:
  Loader(Ref<UserInfo> info, const PropertyList& props, DateTime now)
      : self_(std::move(info)), info_(*self_), props_(props), gid_(info_.GID), now_(now) {}

  bool Has(std::string_view key) const { return props_.Contains(key); }

  void Gamer() { info_.Gamer = GamerUI::Get(gid_); }
  void GamerIfMissing() {
    if (!info_.Gamer) Gamer();
  }

  void TimedValues() {
    info_.GTTGs = OrEmpty(GTTGUI::GetAll(gid_));
    UpdateTimedValues(info_, now_);
  }

  void ItemsIfMissing() {
    if (!info_.ListItems) info_.ListItems = OrEmpty(table_rows::AnswerList(ItemUI::ViewAll(gid_)));
  }
  void EquipmentIfMissing() {
    if (!info_.Equipment) info_.Equipment = EquipmentUI::Get(gid_);
  }
  void HeroesIfMissing() {
    if (!info_.ListHeroes)
      info_.ListHeroes = OrEmpty(table_rows::AnswerList(HeroUI::ViewAll(info_.Gamer ? info_.Gamer->GID : gid_)));
  }
  void Buildings() { info_.ListBuilding = OrEmpty(BuildingUI::GetAll(gid_)); }
  void BuildingsIfMissing() {
    if (!info_.ListBuilding) Buildings();
  }

  // A player without a row gets a default one, stored at once. The answer carries what Upsert
  // returned, or the default itself if that was null.
  void AutoXoaDen() {
    info_.AutoXoaDenData = AutoXoaDenUI::Get(gid_);
    if (info_.AutoXoaDenData) return;
    auto fresh = New<::AutoXoaDenData>();
    fresh->GID = gid_;
    fresh->MaxNum = 1;
    fresh->MinRarity = static_cast<int32_t>(Rarity::Common);
    Ref<::AutoXoaDenData> stored = AutoXoaDenUI::Upsert(fresh);
    info_.AutoXoaDenData = stored ? stored : fresh;
  }

  void Materials() {
    info_.ListMaterials = OrEmpty(MaterialUI::GetAll(gid_));
    engine::OrderedMap<std::string, int32_t> starting;
    // A map keyed by name gives each material one starting count; a seed with the same name as a
    // daily try would replace its number, since the seeds are assigned second.
    for (const auto& [name, count] : DailyTries()) starting[std::string(name)] = count;
    const std::vector<std::string> seeds = ConfigManager::GetStartSeedNames();
    const std::vector<int32_t> counts = ConfigManager::HatGiongStartNum();
    // Names and counts are paired by position, and the shorter list decides: five names with three
    // counts start only the first three seeds.
    for (std::size_t i = 0; i < std::min(seeds.size(), counts.size()); ++i) starting[seeds[i]] = counts[i];
    for (const auto& [name, count] : starting) {
      // Only an absent row is created. A material spent down to 0 keeps its row, otherwise each
      // load would hand out the starting amount again.
      if (FindByName(info_.ListMaterials, name)) continue;
      if (Ref<MaterialData> made = MaterialUI::AddMaterial(gid_, name, count)) info_.ListMaterials->push_back(made);
    }
  }
  // A plain read: unlike Materials, it creates no starting rows.
  void MaterialsIfMissing() {
    if (!info_.ListMaterials) info_.ListMaterials = OrEmpty(MaterialUI::GetAll(gid_));
  }

  void Progress() { info_.Progress = ProgressUI::Get(gid_); }
  void ProgressIfMissing() {
    if (!info_.Progress) Progress();
  }

  void IdleRewards() {
    ProgressIfMissing();
    info_.AFKReward = AfkRewardUI::GetOrCreate(gid_);
    if (!info_.AFKReward) return;
    AccrueIdleRewards(info_, *info_.AFKReward, now_);
    // Written on each load, because gold and the drop clocks may have moved even when no new
    // material dropped.
    AfkRewardUI::Update(info_.AFKReward);
  }

  void PetsIfMissing() {
    if (!info_.ListPets) info_.ListPets = OrEmpty(table_rows::AnswerList(PetUI::ViewAll(gid_)));
  }
  void PetSlotsIfMissing() {
    if (info_.PetEquipment) return;
    info_.PetEquipment = PetEquipUI::Get(gid_);
    if (info_.PetEquipment) return;
    auto fresh = New<PetEquipData>();
    fresh->GID = gid_;
    PetEquipUI::AddIfMissing(fresh);
    // Read back after the insert so the answer shows the row as the table holds it; the clone
    // below is the fallback when that read finds nothing.
    info_.PetEquipment = PetEquipUI::Get(gid_);
    if (!info_.PetEquipment) info_.PetEquipment = fresh->Clone();
  }

  void BayNgay() {
    info_.BayNgay = BayNgayUI::Get(gid_);
    if (info_.BayNgay) return;
    auto fresh = New<BayNgayData>();
    fresh->GID = gid_;
    fresh->lastClaimTime = DateTime();
    fresh->claimProgress = -1;
    BayNgayUI::Update(fresh);
    info_.BayNgay = fresh;
  }

  void GrownUp() {
    // The list has to be in place before the two QuestProgress calls, which receive this same
    // UserInfo.
    info_.GrownUp = OrEmpty(GrownUpUI::GetAll(gid_));
    QuestProgress::UpdateGrowUpByLamp(Self());
    QuestProgress::UpdateGrowUpByProgress(Self());
  }

  void DailyOffers() { info_.DailyRewardOffers = OrEmpty(DailyRewardOfferUI::GetAll(gid_)); }

  // Makes sure there is a row for each type in BossHuntData::BossType. A missing one starts at
  // level 0 with the full free and ad tries of a day, so a new player need not wait for a daily
  // reset.
  void BossHunt() {
    info_.BossHunt = OrEmpty(BossHuntUI::GetAll(gid_));
    for (std::string_view type : BossHuntData::BossType) {
      if (FindByName(info_.BossHunt, type)) continue;
      const BossHuntConfig& config = BossConfig(type);
      auto fresh = New<BossHuntData>();
      fresh->Name = std::string(type);
      fresh->GID = gid_;
      fresh->level = 0;
      fresh->playCount = 0;
      fresh->freeNumToday = config.freeNum;
      fresh->adNumToday = config.adNum;
      Ref<BossHuntData> stored = BossHuntUI::Update(fresh);
      info_.BossHunt->push_back(stored ? stored->Clone() : fresh);
    }
  }
  void BossHuntIfMissing() {
    if (!info_.BossHunt) info_.BossHunt = OrEmpty(BossHuntUI::GetAll(gid_));
  }

  void WorldBoss() {
    info_.WorldBoss = WorldBossUI::GetData(gid_);
    if (info_.WorldBoss) return;
    auto fresh = New<WorldBossData>();
    fresh->GID = gid_;
    WorldBossUI::SaveData(fresh);
    info_.WorldBoss = fresh;
  }

  void ZomDex() {
    const Ref<ZomDexConfig>& config = ConfigManager::ZomDex;
    Ref<ZomDexData> stored = ZomDexUI::GetData(gid_);
    // Works on a clone, so adding codes does not alter the stored row until Save is called.
    Ref<ZomDexData> dex = stored ? stored->Clone() : New<ZomDexData>();
    dex->GID = gid_;
    if (!dex->zomStatus) dex->zomStatus.emplace();
    bool added = false;
    if (config && config->zomCodeNames) {
      for (const auto& [code, kind] : *config->zomCodeNames) {
        (void)kind;
        // try_emplace leaves the status of a known code untouched and enters a new code with 0;
        // its second result tells whether anything was inserted and so whether a save is needed.
        if (dex->zomStatus->try_emplace(code, 0).second) added = true;
      }
    }
    if (added || !stored) ZomDexUI::Save(dex);
    info_.ZomDex = dex;
  }

  void Offers() {
    // Needs the player row, which PROP_GAMER, PROP_ITEMS or PROP_HEROES brings in. Without it
    // ListOffers stays null, and ShopRules::CheckOffer reads the offer rows itself.
    if (info_.Gamer) info_.ListOffers = OfferStoreUI::BuildOfferList(info_, true);
  }

  // A new stock for the window that holds `at`; false when none can be made.
  bool NewMerchantStock(DateTime at) {
    Ref<MerchantData> stock = MerchantStock::GenerateMerchantStock(Self());
    // Returning before anything is assigned leaves the previous stock in place.
    if (!stock) return false;
    // Stamped with the start of the window instead of the moment of the visit, so a late visit
    // does not push the following refresh back.
    stock->lastRefresh = MerchantUI::RefreshWindowStart(at);
    stock->refreshCount = 0;
    MerchantUI::Update(stock);
    info_.Merchant = stock;
    return true;
  }
  void Merchant() {
    info_.Merchant = MerchantUI::Get(gid_);
    if (!info_.Merchant) NewMerchantStock(now_);
  }

  void Display() {
    info_.Display = UserDisplayUI::Get(gid_);
    if (info_.Display) return;
    auto fresh = New<UserDisplay>();
    fresh->GID = gid_;
    fresh->Name = std::string(consts::DefaultGamerText);
    fresh->Ava = std::string(consts::DefaultGamerText);
    fresh->Progress = 0;
    Ref<UserDisplay> stored = UserDisplayUI::Upsert(fresh);
    info_.Display = stored ? stored : fresh;
  }

  void Quest() {
    info_.Quest = QuestUI::Get(gid_);
    // A player without a quest is given one here; the check after it covers the case that there is
    // still none.
    if (!info_.Quest) QuestProgress::NextQuest(Self());
    if (!info_.Quest || !ConfigManager::Quests ||
        ConfigManager::Quests->GetQuestType(info_.Quest->questIdx) != QuestType::LevelLoRen)
      return;
    BuildingsIfMissing();
    Ref<BuildingData> lamp = FindByName(info_.ListBuilding, consts::LampBuildingName);
    // For this quest type, progress is not counted up but taken from the lamp building: at level 7
    // it is 7, without a lamp 0. This step writes no table.
    info_.Quest->progress = lamp ? lamp->GetCurrentLevel(now_) : 0;
  }

  void Farm() {
    const Ref<VuonConfig>& config = ConfigManager::Vuon;
    if (!config) throw std::runtime_error("no farm configuration");
    info_.ListVuons = OrEmpty(VuonUI::GetPlots(gid_));
    auto& plots = *info_.ListVuons;
    const int32_t starting = config->SoLuongBanDau;
    // The full starting set is the open plots plus one locked plot, hence <= here and in the loop.
    // With SoLuongBanDau at 4, slots 0 to 3 are open and slot 4 is locked, so a list of 4 rows is
    // still one short. A longer list is left as it is.
    if (static_cast<int64_t>(plots.size()) <= starting) {
      for (int32_t slot = 0; slot <= starting; ++slot) {
        const bool present = std::any_of(plots.begin(), plots.end(),
                                         [&](const Ref<VuonData>& p) { return p && p->Slot == slot; });
        if (present) continue;
        auto fresh = New<VuonData>();
        fresh->GID = gid_;
        fresh->Slot = slot;
        fresh->Status = slot < starting ? 1 : 0;
        Ref<VuonData> stored = VuonUI::SavePlot(fresh);
        // Inserting at the slot's own index keeps an ordered list ordered: with slots 0, 1 and 3
        // present, slot 2 goes in before 3. The bound keeps the position within the list.
        const auto at = std::min<std::size_t>(static_cast<std::size_t>(slot), plots.size());
        plots.insert(plots.begin() + static_cast<std::ptrdiff_t>(at), stored ? stored : fresh);
      }
    }
    info_.GVuon = VuonUI::GetGamer(gid_);
    if (info_.GVuon) return;
    auto fresh = New<VuonGamer>();
    fresh->GID = gid_;
    fresh->LoaiDebuff = 0;
    fresh->MinuteGetDebuff =
        now_ + TimeSpan(0, 0, RandomUtils::RandomInt(config->MinMinuteDebuff, config->MaxMinuteDebuff), 0);
    const auto& rewards = config->RewardDebuff;
    // With no rewards configured the count is 0, pick goes unused and the farm gets an empty bag.
    const int32_t count = rewards ? static_cast<int32_t>(rewards->size()) : 0;
    const int32_t pick = RandomUtils::RandomIndex(count);
    // The farm's own bag: the configuration's reward is never shared with a row.
    const Ref<CardReward> chosen = count > 0 ? (*rewards)[static_cast<std::size_t>(pick)] : nullptr;
    fresh->Reward = chosen ? New<CardReward>(*chosen) : New<CardReward>();
    Ref<VuonGamer> stored = VuonUI::SaveGamer(fresh);
    info_.GVuon = stored ? stored : fresh;
  }

  void DanhHieu() { info_.DanhHieu = DanhHieuUI::Get(gid_); }
  void DanhHieuIfMissing() {
    if (!info_.DanhHieu) DanhHieu();
  }

  void Counters() { info_.Counters = OrEmpty(GamerDailyCounterUI::GetAll(gid_)); }

  // ---- the last step of PROP_GAMER ----------------------------------------------

  void BattlePoint() {
    // The request may have named only one of these parts, but the power is computed from the whole
    // info_, so the others are loaded first.
    PetsIfMissing();
    ItemsIfMissing();
    HeroesIfMissing();
    EquipmentIfMissing();
    PetSlotsIfMissing();
    DanhHieuIfMissing();
    std::vector<StatMod> mods;
    std::vector<StatMod> tmp;
    UserInfoUtils::GetStatModColection(info_, mods, tmp);
    const int64_t power = UserInfoUtils::GetChienLuc(mods, UserInfoUtils::GetStatChienLucFromHero(info_),
                                                     UserInfoUtils::GetStatChienLucFromPet(info_));
    // An unchanged value costs no write. GetUserInfo calls this only when Gamer is set, so it is
    // used here without a check.
    if (power == info_.Gamer->BattlePoint) return;
    GamerUI::SetBattlePoint(info_.Gamer->GID, power);
    info_.Gamer->BattlePoint = power;
  }

  void MerchantRefresh() {
    const Ref<MerchantConfig>& config = ConfigManager::Merchant;
    // Without PROP_MERCHANT there is no stock in info_, and a refresh that is due waits for a load
    // that asks for it.
    if (!info_.Merchant || !config) return;
    const std::optional<TimeSpan> period = MerchantUI::RefreshPeriod(config->RefreshMinutes);
    if (!period) return;
    const DateTime today = TimeUtils::UtcNow();
    // Strictly greater: with a 60-minute period, a stock stamped 10:00 is kept at exactly 11:00
    // and replaced after that.
    if (today - info_.Merchant->lastRefresh > *period) NewMerchantStock(today);
  }

  void DailyReset() {
    const DateTime today = TimeUtils::UtcNow();
    // Only a later UTC date than the last login's starts a new day: the
    // same day a year later does, a clock set back does not.
    if (!(info_.Gamer->LastLoginTime.Date() < today.Date())) return;

    BossHuntIfMissing();
    for (const Ref<BossHuntData>& row : *info_.BossHunt) {
      if (!row) continue;
      const BossHuntConfig& config = BossConfig(TextOf(row->Name));
      bool changed = false;
      // Tries are raised to the daily number but never cut: with a freeNum of 3, a row at 1 goes
      // to 3 and a row at 5 keeps its 5.
      if (row->freeNumToday < config.freeNum) {
        row->freeNumToday = config.freeNum;
        changed = true;
      }
      if (row->adNumToday < config.adNum) {
        row->adNumToday = config.adNum;
        changed = true;
      }
      if (row->playCount != 0) {
        row->playCount = 0;
        changed = true;
      }
      if (changed) BossHuntUI::Update(row);
    }

    // Read directly instead of through Quest(), so the reset does not hand out a new quest.
    if (!info_.Quest) info_.Quest = QuestUI::Get(gid_);
    if (info_.Quest && ConfigManager::Quests) {
      const QuestType type = ConfigManager::Quests->GetQuestType(info_.Quest->questIdx);
      // Progress on these two types does not carry over into a new day; other types keep theirs.
      if (type == QuestType::PlayThoRen || type == QuestType::PlayTheGioi) {
        info_.Quest->progress = 0;
        QuestProgress::UpdateQuestProgress(Self(), type, 0);
      }
    }

    MaterialsIfMissing();
    for (const auto& [name, daily] : DailyTries()) {
      auto& list = *info_.ListMaterials;
      auto it = std::find_if(list.begin(), list.end(),
                             [&](const Ref<MaterialData>& m) { return m && m->Name && *m->Name == name; });
      if (it == list.end()) {
        if (Ref<MaterialData> made = MaterialUI::AddMaterial(gid_, name, daily)) list.push_back(made);
      } else if ((*it)->Num < daily) {
        // Computed in 64 bits because a negative Num could push the difference past 32 bits.
        // AddMaterial takes the amount to add, not the new total: holding 2 of 5 adds 3.
        const int64_t missing = int64_t{daily} - (*it)->Num;
        const auto raise = static_cast<int32_t>(std::min<int64_t>(missing, std::numeric_limits<int32_t>::max()));
        if (Ref<MaterialData> raised = MaterialUI::AddMaterial(gid_, name, raise)) *it = raised;
      }
    }

    // The date moves only after the boss, quest and material steps. If one of them throws, the
    // stored date stays old and the next load runs the reset again; since tries are raised to a
    // limit, a second run does not double them.
    info_.Gamer->LastLoginTime = today;
    GamerUI::SetLastLogin(info_.Gamer->GID, today);

    GamerDailyCounterUI::ResetAll(gid_);
    // Replaces any list loaded earlier, so the answer does not show the previous day's counts.
    info_.Counters = NewList<Ref<DailyCounter>>();
  }

 private:
  const Ref<UserInfo>& Self() const { return self_; }

  // Declaration order matters: info_ is bound to *self_ and gid_ is read through info_, so self_
  // must be initialised first. The Ref is kept because QuestProgress and MerchantStock take it.
  Ref<UserInfo> self_;
  UserInfo& info_;
  // Only a reference, so the property list must outlive the Loader; in GetUserInfo it does, as the
  // Loader is a local there.
  const PropertyList& props_;
  int64_t gid_;
  DateTime now_;
};

}  // namespace

Ref<UserInfo> UserInfoLoader::GetUserInfo(int64_t gid, const PropertyList& props, std::string_view /*lang*/) {
  // Nothing is made for a player number without an account.
  if (!GamerUI::Get(gid)) throw std::runtime_error("no player with the number " + std::to_string(gid));

  // One reading of the clock serves ServerTimeTick and the loading steps, so timed values and idle
  // rewards are computed for the same moment.
  const DateTime now = TimeUtils::UtcNow();
  auto info = New<UserInfo>();
  info->GID = gid;
  info->ServerTimeTick = now.Ticks();
  Loader load(info, props, now);

  // Comes first because later steps build on the player row: heroes use its GID and offers need it
  // to be there.
  if (load.Has(consts::PROP_GAMER)) load.Gamer();
  if (load.Has(consts::PROP_GTTG)) load.TimedValues();
  if (load.Has(consts::PROP_ITEMS)) {
    load.ItemsIfMissing();
    load.EquipmentIfMissing();
    load.GamerIfMissing();
  }
  if (load.Has(consts::PROP_BUILDINGS)) load.Buildings();
  if (load.Has(consts::PROP_HEROES)) {
    load.GamerIfMissing();
    load.EquipmentIfMissing();
    load.HeroesIfMissing();
  }
  if (load.Has(consts::PROP_AUTO_XOA_DEN)) load.AutoXoaDen();
  if (load.Has(consts::PROP_MATERIALS)) load.Materials();
  if (load.Has(consts::PROP_PROGRESS)) load.Progress();
  if (load.Has(consts::PROP_AFK)) load.IdleRewards();
  if (load.Has(consts::PROP_PETS)) {
    load.PetsIfMissing();
    load.PetSlotsIfMissing();
  }
  if (load.Has(consts::PROP_BAYNGAY)) load.BayNgay();
  if (load.Has(consts::PROP_GROWNUP)) load.GrownUp();
  if (load.Has(consts::PROP_DAILY_OFFERS)) load.DailyOffers();
  if (load.Has(consts::PROP_BOSSHUNT)) load.BossHunt();
  if (load.Has(consts::PROP_WORLDBOSS)) load.WorldBoss();
  if (load.Has(consts::PROP_ZOMDEX)) load.ZomDex();
  if (load.Has(consts::PROP_OFFERS)) load.Offers();
  if (load.Has(consts::PROP_MERCHANT)) load.Merchant();
  if (load.Has(consts::PROP_DISPLAY)) load.Display();
  if (load.Has(consts::PROP_QUEST)) load.Quest();
  if (load.Has(consts::PROP_FARM)) load.Farm();
  if (load.Has(consts::PROP_DANHHIEU)) load.DanhHieu();
  if (load.Has(consts::PROP_COUNTERS)) load.Counters();

  // Tests the property as well as the row: a Gamer brought in only by PROP_ITEMS or PROP_HEROES
  // triggers none of these steps, and a due daily reset stays pending.
  if (load.Has(consts::PROP_GAMER) && info->Gamer) {
    // Battle points are recomputed only when a part they depend on was requested, which spares a
    // plain player load the extra table reads.
    if (load.Has(consts::PROP_PETS) || load.Has(consts::PROP_ITEMS) || load.Has(consts::PROP_HEROES) ||
        load.Has(consts::PROP_DANHHIEU))
      load.BattlePoint();
    load.MerchantRefresh();
    // Runs after the parts are loaded, so it changes those same lists and the answer already shows
    // the new day's numbers.
    load.DailyReset();
  }
  return info;
}
