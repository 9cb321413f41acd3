// The farm's eight commands: plant a seed on a plot (RequestPlantFarm),
// water a growing plant (RequestWaterFarm), harvest a grown one
// (RequestGatLuaFarm), open the next plot (RequestUnlockFarm), collect the
// pest (RequestGetAFKBug), buy a seed pack after an ad (RequestMuaHatAds) or
// for gems (RequestMuaHatGem) and refill the water bottle (RequestRefillBinhNuoc).
//
// A plot is locked (Status <= 0) or open; an open plot is free (no Plant) or
// planted, and a planted plot is grown once the minutes since STime reach
// Duration (at that very instant). Every check runs before anything
// changes, so a refusal stores nothing.
//
// The pest: present from GVuon.MinuteGetDebuff on, paying GVuon.Reward when
// collected. Planting on an empty farm restarts the pest's clock only when
// no reward is waiting to be collected: a pest that is there keeps its
// reward until the player collects it.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/Operations/FarmOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

const VuonConfig& FarmConfig() {
  if (!ConfigManager::Vuon) throw std::runtime_error("no farm configuration");
  return *ConfigManager::Vuon;
}


// The entry at index of a configuration list; std::runtime_error naming the
// list when it is missing or shorter.
template <class T>
T ConfigEntry(const ListRef<T>& list, int64_t index, std::string_view what) {
  if (!list || index < 0 || index >= static_cast<int64_t>(list->size()))
    throw std::runtime_error("farm configuration " + std::string(what) + " has no entry " + std::to_string(index));
  return (*list)[static_cast<size_t>(index)];
}

// The seed's rarity; none for a name that is not a seed.
std::optional<Rarity> SeedRarity(const Text& name) {
  const VuonConfig& config = FarmConfig();
  if (IsNullOrEmpty(name) || !config.HatRarity) return std::nullopt;
  auto it = config.HatRarity->find(std::string_view(*name));
  if (it == config.HatRarity->end()) return std::nullopt;
  return it->second;
}

Ref<MaterialData> FindMaterial(const UserInfo& info, std::string_view name) {
  if (!info.ListMaterials) return nullptr;
  for (const Ref<MaterialData>& m : *info.ListMaterials)
    if (m && m->Name && *m->Name == name) return m;
  return nullptr;
}

Ref<VuonData> FindPlot(const UserInfo& info, int32_t slot) {
  if (!info.ListVuons) return nullptr;
  for (const Ref<VuonData>& plot : *info.ListVuons)
    if (plot && plot->Slot == slot) return plot;
  return nullptr;
}

Ref<GTTG> FindBottle(const UserInfo& info) {
  if (!info.GTTGs) return nullptr;
  for (const Ref<GTTG>& value : *info.GTTGs)
    if (value && value->Name && *value->Name == consts::WaterBottleName) return value;
  return nullptr;
}

bool IsOpen(const VuonData& plot) { return plot.Status > 0; }
bool HasPlant(const VuonData& plot) { return !IsNullOrEmpty(plot.Plant); }

// The minutes since STime have reached Duration.
bool IsGrown(const VuonData& plot, engine::DateTime now) {
  const int64_t elapsed = (now - plot.STime).Ticks();
  return elapsed >= checked::Mul(plot.Duration, engine::TimeSpan::TicksPerMinute);
}

engine::DateTime PlusMinutes(engine::DateTime time, int64_t minutes) {
  const int64_t ticks = checked::Mul(minutes, engine::TimeSpan::TicksPerMinute);
  const int64_t target = checked::Add(time.Ticks(), ticks);
  return engine::DateTime(std::clamp(target, engine::DateTime::MinTicks, engine::DateTime::MaxTicks));
}

// The next pest, waiting minutes from now with a copy of the chosen reward;
// stored. The pest-reward list must not be empty (checked by the caller).
void SetNewPest(UserInfo& info, int32_t minutes, int32_t rewardIndex) {
  const VuonConfig& config = FarmConfig();
  const Ref<CardReward>& chosen = (*config.RewardDebuff)[static_cast<size_t>(rewardIndex)];
  info.GVuon->MinuteGetDebuff = PlusMinutes(TimeUtils::UtcNow(), minutes);
  info.GVuon->Reward = chosen ? New<CardReward>(*chosen) : New<CardReward>();
  if (Ref<VuonGamer> stored = VuonUI::SaveGamer(info.GVuon)) info.GVuon = stored;
}

bool HasPestRewards() {
  const VuonConfig& config = FarmConfig();
  return config.RewardDebuff && !config.RewardDebuff->empty();
}

bool HasWaitingReward(const VuonGamer& farm) { return farm.Reward && !farm.Reward->empty(); }

// The farm feature is locked, or the player has no farm row.
bool FarmUnavailable(const UserInfo& info) {
  return UserInfoUtils::IsLockingTinhNang(info, consts::FarmFeatureName) || !info.GVuon;
}

// The counter's new copy replaces the one of its name in info.Counters, or
// is appended.
void PutCounter(UserInfo& info, const Ref<DailyCounter>& counter) {
  if (!counter) return;
  if (!info.Counters) info.Counters = NewList<Ref<DailyCounter>>();
  for (Ref<DailyCounter>& c : *info.Counters)
    if (c && c->Name == counter->Name) {
      c = counter;
      return;
    }
  info.Counters->push_back(counter);
}

// A seed pack: SoHatPackShop seeds, the first of rarity Epic or better, the
// others of any rarity.
Ref<GeneralReward> BuildSeedPack() {
  const VuonConfig& config = FarmConfig();
  auto pack = New<GeneralReward>();
  pack->Source = std::string(consts::SeedPackRewardSource);
  for (int32_t i = 0; i < config.SoHatPackShop; ++i) {
    const int32_t rarity =
        RewardPayout::RandomSeedQuality(i == 0 ? static_cast<int32_t>(Rarity::Epic) : static_cast<int32_t>(Rarity::Common));
    pack->AddReward(RewardPayout::RandomSeedName(rarity), 1);
  }
  return pack;
}

// Gems spent by a handler: the answer's gamer and the stored row.
void SpendGems(UserInfo& info, int64_t cost, std::string_view reason) {
  GamerUI::SpendGem(info.GID, cost, reason, *RequireGamer(info));
}

// The plots of info.ListVuons in slot order (the stored order may differ).
void SortPlots(UserInfo& info) {
  if (!info.ListVuons) return;
  std::stable_sort(info.ListVuons->begin(), info.ListVuons->end(), [](const Ref<VuonData>& a, const Ref<VuonData>& b) {
    return (a ? a->Slot : std::numeric_limits<int32_t>::max()) < (b ? b->Slot : std::numeric_limits<int32_t>::max());
  });
}

}  // namespace

// RequestPlantFarm: the seed Name on plot Slot, growing for its rarity's
// minutes from now; one seed is spent. On a farm where nothing grew before,
// a pest whose time has passed and that holds no reward starts its clock
// again (a new pest). Loads PROP_GAMER, PROP_MATERIALS, PROP_FARM.
// Refusals (INVALID_REQUEST): msg_invalid_request (not a seed),
// msg_not_enough (no seed held), msg_plot_locked, msg_plot_busy.
std::string FakeGameServer::RequestPlantFarm(const std::string& data) {
  return ServeRequest<command::RequestPlantFarm>(data, [](const FarmPlantRequest& request,
                                                          UserInfoResponse& response) {
    const std::optional<Rarity> rarity = SeedRarity(request.Name);
    if (!rarity) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_FARM}, TextOf(request.lang));
    const std::string seed = *request.Name;
    const Ref<MaterialData> material = FindMaterial(*info, seed);
    if (!material || material->Num <= 0)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnough, request.lang);
    const Ref<VuonData> plot = FindPlot(*info, request.Slot);
    if (!plot || !IsOpen(*plot))
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgPlotLocked, request.lang);
    if (HasPlant(*plot)) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgPlotBusy, request.lang);
    const VuonConfig& config = FarmConfig();
    const int64_t duration = ConfigEntry(config.PhutTruongThanh, static_cast<int64_t>(*rarity), "PhutTruongThanh");
    bool anyPlanted = false;
    for (const Ref<VuonData>& p : *info->ListVuons) anyPlanted = anyPlanted || (p && HasPlant(*p));
    const engine::DateTime now = TimeUtils::UtcNow();
    const bool newPest = !anyPlanted && info->GVuon && info->GVuon->MinuteGetDebuff < now &&
                         !HasWaitingReward(*info->GVuon) && HasPestRewards();

    plot->Plant = seed;
    plot->STime = now;
    plot->Duration = duration;
    material->Num -= 1;
    MaterialUI::SpendMaterial(info->GID, seed, 1,
                              std::string(consts::PlantReasonPrefix) + seed + std::string(consts::FarmReasonSeparator) +
                                  std::to_string(request.Slot));
    VuonUI::UpdatePlot(plot);

    if (newPest) {
      const int32_t minutes = RandomUtils::RandomInt(config.MinMinuteDebuff, config.MaxMinuteDebuff);
      const int32_t index = RandomUtils::RandomIndex(static_cast<int32_t>(config.RewardDebuff->size()));
      SetNewPest(*info, minutes, index);
    }
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestWaterFarm: the plant on plot Slot is BinhNuocTime minutes nearer
// to grown (STime moves back); the water bottle loses one point. Loads
// PROP_GAMER, PROP_GTTG, PROP_FARM.
// Refusals (INVALID_REQUEST): msg_not_enough (no water), msg_plot_locked,
// msg_nothing_planted, msg_plot_busy (already grown).
std::string FakeGameServer::RequestWaterFarm(const std::string& data) {
  return ServeRequest<command::RequestWaterFarm>(data, [](const FarmPlantRequest& request,
                                                          UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_GTTG, consts::PROP_FARM}, TextOf(request.lang));
    const Ref<GTTG> bottle = FindBottle(*info);
    if (!bottle || bottle->Val <= 0)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnough, request.lang);
    const Ref<VuonData> plot = FindPlot(*info, request.Slot);
    if (!plot || !IsOpen(*plot))
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgPlotLocked, request.lang);
    if (!HasPlant(*plot)) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNothingPlanted, request.lang);
    const engine::DateTime now = TimeUtils::UtcNow();
    if (IsGrown(*plot, now)) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgPlotBusy, request.lang);

    plot->STime = PlusMinutes(plot->STime, -static_cast<int64_t>(FarmConfig().BinhNuocTime));
    bottle->Val -= 1;
    GTTGUI::UpdateValue(bottle);
    VuonUI::UpdatePlot(plot);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestGatLuaFarm: the grown plant on plot Slot is harvested: its produce
// (SanLuong of the seed's rarity, of the seed's produce material) is paid
// and the plot is free again (STime and Duration stay). Loads PROP_GAMER,
// PROP_MATERIALS, PROP_FARM.
// Refusals (INVALID_REQUEST): msg_plot_locked, msg_nothing_planted,
// msg_not_grown_yet.
std::string FakeGameServer::RequestGatLuaFarm(const std::string& data) {
  return ServeRequest<command::RequestGatLuaFarm>(data, [](const FarmPlantRequest& request,
                                                           UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_FARM}, TextOf(request.lang));
    const Ref<VuonData> plot = FindPlot(*info, request.Slot);
    if (!plot || !IsOpen(*plot))
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgPlotLocked, request.lang);
    if (!HasPlant(*plot)) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNothingPlanted, request.lang);
    if (!IsGrown(*plot, TimeUtils::UtcNow()))
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotGrownYet, request.lang);

    const VuonConfig& config = FarmConfig();
    const std::optional<Rarity> rarity = SeedRarity(plot->Plant);
    if (!rarity) throw std::runtime_error("the planted seed " + *plot->Plant + " is not in the farm configuration");
    Text produce;
    if (config.HatSanPham)
      if (auto it = config.HatSanPham->find(std::string_view(*plot->Plant)); it != config.HatSanPham->end())
        produce = it->second;
    if (IsNullOrEmpty(produce)) throw std::runtime_error("the seed " + *plot->Plant + " has no produce configured");
    const int32_t amount = ConfigEntry(config.SanLuong, static_cast<int64_t>(*rarity), "SanLuong");
    GeneralReward reward;
    reward.Source = std::string(consts::HarvestRewardSource);
    reward.AddReward(*produce, amount);

    plot->Plant = std::string();
    VuonUI::UpdatePlot(plot);
    RewardPayout::GrantReward(info, reward, std::string(consts::HarvestReasonPrefix) + std::to_string(request.Slot), true, 0);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestUnlockFarm: plot Slot opens for its GemUnlock gems, once every
// lower plot is open; the next plot appears locked. The plots are walked in
// slot order. Loads PROP_GAMER, PROP_MATERIALS, PROP_FARM.
// Refusals: DISPLAY_MESSAGE msg_open_earlier_plot_first (a lower plot is
// locked) and msg_cannot_open_plot (no such plot, or already open);
// INVALID_REQUEST msg_invalid_request (past GemUnlock) and
// msg_not_enough_gems.
std::string FakeGameServer::RequestUnlockFarm(const std::string& data) {
  return ServeRequest<command::RequestUnlockFarm>(data, [](const FarmPlantRequest& request,
                                                           UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_FARM}, TextOf(request.lang));
    const int32_t s = request.Slot;
    SortPlots(*info);
    if (info->ListVuons)
      for (const Ref<VuonData>& plot : *info->ListVuons) {
        if (!plot) continue;
        if (plot->Slot < s && !IsOpen(*plot))
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgOpenEarlierPlotFirst, request.lang);
        if (plot->Slot != s) continue;
        if (IsOpen(*plot)) break;
        const VuonConfig& config = FarmConfig();
        if (!config.GemUnlock || s >= static_cast<int64_t>(config.GemUnlock->size()))
          return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);
        const int64_t cost = (*config.GemUnlock)[static_cast<size_t>(s)];
        if (cost > 0) {
          if (RequireGamer(*info)->Gem < cost)
            return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughGems, request.lang);
          SpendGems(*info, cost, std::string(consts::UnlockFarmReasonPrefix) + std::to_string(s));
        }
        plot->Status = 1;
        VuonUI::UpdatePlot(plot);
        if (Ref<VuonData> next = FindPlot(*info, s + 1)) {
          VuonUI::UpdatePlot(next);
        } else if (s < std::numeric_limits<int32_t>::max()) {
          auto created = New<VuonData>();
          created->GID = info->GID;
          created->Slot = s + 1;
          created->Status = 0;
          const Ref<VuonData> stored = VuonUI::SavePlot(created);
          info->ListVuons->push_back(stored ? stored : created);
        }
        response.UInfo = info;
        return engine::ToJson(response);
      }
    return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgCannotOpenPlot, request.lang);
  });
}

// RequestGetAFKBug: the pest, once its time has come, pays its reward and
// the next pest is set. Loads PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS,
// PROP_FARM.
// Refusals (DISPLAY_MESSAGE): msg_feature_locked (farm locked or no farm
// row), msg_no_pest_yet (not there yet, or no reward).
std::string FakeGameServer::RequestGetAFKBug(const std::string& data) {
  return ServeRequest<command::RequestGetAFKBug>(data, [](const FarmPlantRequest& request,
                                                          UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_PROGRESS, consts::PROP_MATERIALS, consts::PROP_FARM},
        TextOf(request.lang));
    if (FarmUnavailable(*info))
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgFeatureLocked, request.lang);
    if (info->GVuon->MinuteGetDebuff > TimeUtils::UtcNow() || !HasWaitingReward(*info->GVuon))
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNoPestYet, request.lang);
    if (!HasPestRewards()) throw std::runtime_error("the farm configuration has no pest rewards");

    GeneralReward reward(*info->GVuon->Reward);
    reward.Source = std::string(consts::PestRewardSource);
    RewardPayout::GrantReward(info, reward, consts::PestRewardSource, true, 0);
    const VuonConfig& config = FarmConfig();
    const int32_t maxWait =
        config.MaxMinuteDebuff < std::numeric_limits<int32_t>::max() ? config.MaxMinuteDebuff + 1 : config.MaxMinuteDebuff;
    const int32_t minutes = RandomUtils::RandomInt(config.MinMinuteDebuff, maxWait);
    const int32_t index = RandomUtils::RandomInt(0, static_cast<int32_t>(config.RewardDebuff->size()));
    SetNewPest(*info, minutes, index);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestMuaHatAds: a seed pack after an ad, LuotMuaHatByAd times a day
// (daily counter consts::SeedAdCounterName). Loads PROP_GAMER,
// PROP_PROGRESS, PROP_MATERIALS, PROP_COUNTERS, PROP_FARM.
// Refusals: INVALID_REQUEST msg_invalid_request (no adsId); DISPLAY_MESSAGE
// msg_feature_locked, msg_no_more_today.
// The answer's reward is the pack.
std::string FakeGameServer::RequestMuaHatAds(const std::string& data) {
  return ServeRequest<command::RequestMuaHatAds>(data, [](const WatchAdsRequest& request,
                                                          ClaimRrewardResponse& response) {
    if (IsNullOrEmpty(request.adsId))
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID,
        PropertyList{consts::PROP_GAMER, consts::PROP_PROGRESS, consts::PROP_MATERIALS, consts::PROP_COUNTERS,
                     consts::PROP_FARM},
        TextOf(request.lang));
    if (FarmUnavailable(*info))
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgFeatureLocked, request.lang);
    if (info->GetDailyCounter(consts::SeedAdCounterName) >= FarmConfig().LuotMuaHatByAd)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNoMoreToday, request.lang);

    PutCounter(*info, GamerDailyCounterUI::Increment(info->GID, consts::SeedAdCounterName, 1));
    const Ref<GeneralReward> pack = BuildSeedPack();
    RewardPayout::GrantReward(info, *pack, consts::SeedPackByAdReason, false, 0);
    response.reward = pack;
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestMuaHatGem: a seed pack for CostMuaHat gems, without a daily limit.
// Loads PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM.
// Refusals (DISPLAY_MESSAGE): msg_feature_locked, msg_not_enough_gems.
// The answer's reward is the pack.
std::string FakeGameServer::RequestMuaHatGem(const std::string& data) {
  return ServeRequest<command::RequestMuaHatGem>(data, [](const FarmPlantRequest& request,
                                                          ClaimRrewardResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_PROGRESS, consts::PROP_MATERIALS, consts::PROP_FARM},
        TextOf(request.lang));
    if (FarmUnavailable(*info))
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgFeatureLocked, request.lang);
    const int64_t cost = FarmConfig().CostMuaHat;
    if (RequireGamer(*info)->Gem < cost)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughGems, request.lang);
    if (cost > 0) SpendGems(*info, cost, consts::SeedPackByGemReason);

    const Ref<GeneralReward> pack = BuildSeedPack();
    RewardPayout::GrantReward(info, *pack, consts::SeedPackByGemReason, false, 0);
    response.reward = pack;
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestRefillBinhNuoc: the water bottle full again, for the gems of
// today's refill number (daily counter consts::WaterRefillCounterName).
// Loads PROP_GAMER, PROP_GTTG, PROP_MATERIALS, PROP_COUNTERS.
// Refusals (DISPLAY_MESSAGE): msg_invalid_request (no bottle),
// msg_bottle_full, msg_not_enough_gems.
std::string FakeGameServer::RequestRefillBinhNuoc(const std::string& data) {
  return ServeRequest<command::RequestRefillBinhNuoc>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_GTTG, consts::PROP_MATERIALS, consts::PROP_COUNTERS},
        TextOf(request.lang));
    const Ref<GTTG> bottle = FindBottle(*info);
    if (!bottle) return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgInvalidRequest, request.lang);
    if (bottle->Val >= bottle->MaxVal)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgBottleFull, request.lang);
    const int64_t refills = info->GetDailyCounter(consts::WaterRefillCounterName);
    const int32_t cost = ConfigManager::GetWaterRefillGemCost(
        static_cast<int32_t>(std::min<int64_t>(refills, std::numeric_limits<int32_t>::max())));
    if (cost > 0) {
      if (RequireGamer(*info)->Gem < cost)
        return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughGems, request.lang);
      SpendGems(*info, cost, consts::RefillWaterReason);
    }
    PutCounter(*info, GamerDailyCounterUI::Increment(info->GID, consts::WaterRefillCounterName, 1));
    bottle->Val = bottle->MaxVal;
    GTTGUI::UpdateValue(bottle);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}
