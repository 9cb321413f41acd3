// The offer row's JSON form and its configuration lookup.
#include "ShareClientServer/UserData/ActivityRecords.h"

#include <stdexcept>
#include <string>

#include "Engine/Json.h"
#include "ShareClientServer/OfferStoreConfig.h"

ENGINE_JSON_DEFINE(OfferStoreData, ID, GID, PackageName, BonusRate, BuyCount, StockCount, Type, AllTimeBuyCount,
                   ExpireTime, config)

Ref<OfferStoreData> OfferStoreData::Clone() const { return New<OfferStoreData>(*this); }

Ref<OfferStoreConfig> OfferStoreData::GetConfig(const OfferConfigLookup& lookup) const {
  // A config carried by the row wins and the lookup is not asked. A looked-up result is not stored
  // in the row, so the next call asks again.
  if (config) return config;
  if (!PackageName || !lookup) return nullptr;
  return lookup(*PackageName, Type);
}

int32_t OfferStoreData::GetCost(const OfferConfigLookup& lookup) const {
  const Ref<OfferStoreConfig> found = GetConfig(lookup);
  // Throws because a returned number would pass for a real price. Code that can go on without a
  // configuration should call GetConfig and test for null.
  if (!found) {
    throw std::runtime_error("offer '" + std::string(TextOf(PackageName)) + "' of type " + engine::EnumName(Type) +
                             " is not configured");
  }
  return found->GemCost;
}
