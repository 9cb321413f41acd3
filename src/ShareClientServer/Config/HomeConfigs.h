#pragma once
// Configuration of the home features: the lamp (ThanDen), the merchant, the
// farm (Vuon), the kitchen titles and the idle rewards.

#include <cstdint>
#include <string>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

// The lamp: its levels and the rarity and stat rolls of the items it yields.
// The stat tables are keyed by StatKind name and hold one entry per Rarity
// number.
struct ThanDenConfig {
  ListRef<int32_t> ExpByLevel;            // exp needed at level L: entry L - 1
  ListRef<int64_t> CoinPerExpByLevel;     // gold price of one exp at level L: entry L - 1
  ListRef<int32_t> SecondUpgradeByLevel;  // upgrade seconds from level L: entry L - 1
  MapRef<std::string, float> ratesByLoai;
  MapRef<std::string, ListRef<float>> rates;
  MapRef<std::string, int32_t> numStatsByRarity;  // rarity name -> extra stats of an item
  MapRef<std::string, ListRef<int64_t>> MinStatByType;
  MapRef<std::string, ListRef<int64_t>> MaxStatByType;
  MapRef<std::string, ListRef<float>> RateStatsByType;

  // The highest lamp level: the shorter length of ExpByLevel and
  // CoinPerExpByLevel (0 when either is missing).
  int32_t MaxLevel() const;

  ENGINE_JSON_RECORD(ThanDenConfig)
};

struct MerchantConfig {
  float RefreshMinutes = 0;         // minutes of a refresh period
  int32_t RefreshNumPerCircle = 0;  // paid refreshes per period
  int32_t NumItem = 0;              // slots
  float BuffRatio = 0;              // factor on the lamp's rarity rates
  float MaxTicketThanDen = 0;       // highest price still asked in lamp tickets
  float CostRate = 0;               // price scale in percent
  int32_t BuaQuyDoiGem = 0;         // gems per ticket when a price is asked in gems

  ENGINE_JSON_RECORD(MerchantConfig)
};

// The farm. Arrays "by seed rarity" are indexed by Rarity number.
struct VuonConfig {
  ListRef<int32_t> SanLuong;          // produce per harvest
  ListRef<int64_t> PhutTruongThanh;   // growth minutes
  MapRef<std::string, Rarity> HatRarity;  // seed name -> rarity
  MapRef<std::string, Text> HatSanPham;   // seed name -> produce material name
  ListRef<int64_t> GemUnlock;         // by plot: gems to open it
  int32_t SoLuongBanDau = 3;          // plots open at the start
  int32_t BinhNuocTime = 5;           // minutes one watering takes off the growth
  int32_t LuotMuaHatByAd = 3;         // seed packs for an ad per day
  int32_t SoHatPackShop = 5;          // seeds per pack
  int32_t CostMuaHat = 30;            // gems per seed pack
  ListRef<int32_t> SeedDropRate;      // weights of the seed rarities
  int32_t MinMinuteDebuff = 10;       // shortest wait of the pest, minutes
  int32_t MaxMinuteDebuff = 20;       // longest wait of the pest, minutes
  ListRef<Ref<CardReward>> RewardDebuff;  // possible pest rewards

  ENGINE_JSON_RECORD(VuonConfig)
};

// A kitchen title: the stat value and ingredient count of each ATK, DEF and
// HP step, and the title's own modifiers.
struct DanhHieuDauBepConfig {
  ListRef<int64_t> Cong;  // ATK steps
  ListRef<int32_t> Hoa;   // ingredients of each ATK step
  ListRef<int64_t> Thu;   // DEF steps
  ListRef<int32_t> Cu;    // ingredients of each DEF step
  ListRef<int64_t> Mau;   // HP steps
  ListRef<int32_t> Qua;   // ingredients of each HP step
  ListRef<StatMod> Tong;

  ENGINE_JSON_RECORD(DanhHieuDauBepConfig)
};

// Idle-reward rates, each array by player level.
struct AFKConfig {
  ListRef<int64_t> GoldPerHour;
  ListRef<float> TicketPerHour;
  MapRef<std::string, ListRef<float>> MatsPerHour;  // material name -> rate by level

  ENGINE_JSON_RECORD(AFKConfig)
};
