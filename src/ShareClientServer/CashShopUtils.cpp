/*
 * Answers offer queries from a process-wide cache that holds the configuration and the definitions
 * read from it. A query goes through TypeDefinitions or AllDefinitions, which call ReadDefinitions
 * on first use, and the results are copied by Fresh before they leave. SetConfig resets the whole
 * cache, so definitions never outlive the configuration they came from.
 */
#include "ShareClientServer/CashShopUtils.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "Engine/Json.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

namespace {

// Offer id -> definition as read from the configuration; never changed.
using Definitions = engine::OrderedMap<std::string, std::shared_ptr<const OfferStoreConfig>>;

// The definitions belong to the config beside them, so the members are replaced together.
struct Cache {
  boost::json::value config;
  // Filled on first use; a missing object is cached as empty.
  engine::OrderedMap<int32_t, Definitions> byType;
  // Unset means not read yet, while an empty map means read and found without offers; that keeps
  // an absent object from being looked up on every call.
  std::optional<Definitions> all;
};

Cache& State() {
  static Cache cache;
  return cache;
}

constexpr std::array<std::string_view, 6> kFamilyPrefixes = {
    consts::OfferFamily1Prefix, consts::OfferFamily2Prefix, consts::OfferFamily3Prefix,
    consts::OfferFamily4Prefix, consts::OfferFamily5Prefix, consts::OfferFamily6Prefix,
};

Definitions ReadDefinitions(std::string_view key) {
  Definitions out;
  const boost::json::object* root = State().config.if_object();
  if (!root) return out;
  const boost::json::value* node = root->if_contains(key);
  // A missing or null node means no offers, but a node of any other kind that is not an object is
  // an error and throws below.
  if (!node || node->is_null()) return out;
  const engine::JsonPath at(nullptr, key);
  const boost::json::object* offers = node->if_object();
  if (!offers) engine::json::Fail(at, "expected an object of offers");
  out.reserve(offers->size());
  for (const auto& member : *offers) {
    const std::string_view id(member.key().data(), member.key().size());
    auto definition = std::make_shared<OfferStoreConfig>();
    // A definition that fails to map throws out of the whole read. The map is still local then, so
    // nothing is cached and the next call tries again.
    engine::json::Read(member.value(), *definition, engine::JsonPath(&at, id));
    out.insert_or_assign(std::string(id), std::move(definition));
  }
  return out;
}

const Definitions& TypeDefinitions(OfferType type) {
  auto& cache = State();
  const auto key = static_cast<int32_t>(type);
  if (const auto it = cache.byType.find(key); it != cache.byType.end()) return it->second;
  // The read finishes before the cache is touched, so a throw leaves no half-filled entry for the
  // type. The reference returned points into the cache and must not be kept across SetConfig.
  Definitions read = ReadDefinitions(engine::EnumName(type));
  return cache.byType.try_emplace(key, std::move(read)).first->second;
}

const Definitions& AllDefinitions() {
  auto& cache = State();
  if (!cache.all) cache.all = ReadDefinitions(consts::CashShopAllOffersKey);
  return *cache.all;
}

// A record the caller may change: the definition's fields and a new bag
// with its reward.
Ref<OfferStoreConfig> Fresh(const OfferStoreConfig& definition) {
  auto copy = New<OfferStoreConfig>(definition);
  // Copying the record alone would leave Content shared with the cached definition, and a caller's
  // change to the reward would show up in later answers.
  if (definition.Content) copy->Content = New<GeneralReward>(*definition.Content);
  return copy;
}

Ref<OfferStoreConfig> FreshOrNull(const Definitions& definitions, std::string_view id) {
  const auto it = definitions.find(id);
  return it == definitions.end() ? nullptr : Fresh(*it->second);
}

}  // namespace

const boost::json::value& CashShopUtils::Config() { return State().config; }

void CashShopUtils::SetConfig(boost::json::value config) {
  auto& cache = State();
  // The new configuration was taken by value, so this reset cannot destroy it, even when the
  // caller passed in Config() itself.
  cache = Cache{};
  cache.config = std::move(config);
}

OfferConfigMap CashShopUtils::OffersOfType(OfferType type) {
  const Definitions& definitions = TypeDefinitions(type);
  OfferConfigMap out;
  out.reserve(definitions.size());
  for (const auto& [id, definition] : definitions) out.try_emplace(id, Fresh(*definition));
  return out;
}

// Copies just the one entry asked for, where OffersOfType copies the whole map.
Ref<OfferStoreConfig> CashShopUtils::GetOfferOfType(std::string_view id, OfferType type) {
  return FreshOrNull(TypeDefinitions(type), id);
}

Ref<OfferStoreConfig> CashShopUtils::GetOffer(std::string_view id) { return FreshOrNull(AllDefinitions(), id); }

OfferConfigMap CashShopUtils::OffersOfFamily(int family) {
  OfferConfigMap out;
  // The check comes before the subtraction and the cast, which would turn family 0 into a huge
  // index.
  if (family < 1 || family > static_cast<int>(kFamilyPrefixes.size())) return out;
  // Families count from 1 and the array from 0, so family 3 reads index 2.
  const std::string_view prefix = kFamilyPrefixes[static_cast<size_t>(family - 1)];
  for (const auto& [id, definition] : AllDefinitions())
    if (std::string_view(id).starts_with(prefix)) out.try_emplace(id, Fresh(*definition));
  return out;
}

OfferConfigMap CashShopUtils::OffersOfFamily1() { return OffersOfFamily(1); }
OfferConfigMap CashShopUtils::OffersOfFamily2() { return OffersOfFamily(2); }
OfferConfigMap CashShopUtils::OffersOfFamily3() { return OffersOfFamily(3); }
OfferConfigMap CashShopUtils::OffersOfFamily4() { return OffersOfFamily(4); }
OfferConfigMap CashShopUtils::OffersOfFamily5() { return OffersOfFamily(5); }
OfferConfigMap CashShopUtils::OffersOfFamily6() { return OffersOfFamily(6); }

std::string CashShopUtils::FormatOfferKey(std::string_view id) {
  std::string prefix;
  if (const auto* root = State().config.if_object())
    if (const auto* node = root->if_contains(consts::CashShopKeyPrefixKey)) {
      // A text is taken without its JSON quotes, a null counts as empty, and any other kind of
      // value is written out as JSON.
      if (const auto* text = node->if_string()) {
        prefix.assign(text->data(), text->size());
      } else if (!node->is_null()) {
        prefix = engine::WriteJsonTree(*node);
      }
    }
  std::string key = std::move(prefix);
  // The separator is added even after an empty prefix, so the id "gem_1" then gives ".gem_1".
  key += consts::OfferStoreKeySeparator;
  key += id;
  return key;
}
