/*
 * Binds an offer's fields to JSON, looks up its localised name and makes copies that don't share a
 * reward bag.
 */
#include "ShareClientServer/OfferStoreConfig.h"

#include "Engine/Json.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"

ENGINE_JSON_DEFINE(OfferStoreConfig, Content, MinuteOnStock, StoreId, Price, GemCost, Bonus, Stock, IsNonConsum,
                   ChapterUnlock)

std::string OfferStoreConfig::GetName(std::string_view language, std::string_view packageName) {
  std::string key(consts::OfferNameKeyPrefix);
  key += packageName;
  return Localization::Get(key, language);
}

Ref<OfferStoreConfig> OfferStoreConfig::Clone() const {
  auto copy = New<OfferStoreConfig>(*this);
  // Copying the struct shared Content, so a new bag must replace it before merging, or the merge
  // would change the source's reward.
  copy->Content = New<GeneralReward>();
  if (Content) copy->Content->MergeReward(*Content);
  return copy;
}
