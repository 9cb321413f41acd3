#pragma once
// The definition of one shop offer, as the cash-shop configuration holds it
// (CashShopUtils reads them out of the configuration).

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"

class GeneralReward;

struct OfferStoreConfig {
  Ref<GeneralReward> Content;  // what the offer grants; a plain copy shares it
  int32_t MinuteOnStock = 0;   // minutes the offer stays on sale
  Text StoreId;                // product id in the platform store
  Text Price;                  // price label
  int32_t GemCost = 0;         // price in gems, for offers bought with gems
  int16_t Bonus = 0;           // bonus shown on the offer
  int32_t Stock = 0;           // purchases allowed
  bool IsNonConsum = false;    // bought once for good
  int32_t ChapterUnlock = 0;   // chapter from which the offer is available

  // The offer's localised name: the text of the name key made from the
  // package name, in the current language (`language` is not used).
  static std::string GetName(std::string_view language, std::string_view packageName);

  // A copy whose Content is a new bag holding the source's amounts (an
  // empty bag when the source has none), with every other field copied.
  Ref<OfferStoreConfig> Clone() const;

  ENGINE_JSON_RECORD(OfferStoreConfig)
};
