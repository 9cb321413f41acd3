#pragma once
// Reads shop offers out of the cash-shop configuration.
//
// The configuration is one JSON object holding
//   * one object per OfferType, under the type's name ("GemOffer", ...,
//     "Farmer"), mapping offer id -> offer definition;
//   * the all-offers object (consts::CashShopAllOffersKey), mapping offer
//     id -> definition; every id there begins with one of the six family
//     prefixes (consts::OfferFamily1Prefix ...);
//   * the store-key prefix (consts::CashShopKeyPrefixKey), a text.
//
// The definitions are mapped onto OfferStoreConfig records once per
// configuration, on first use, and kept until SetConfig replaces the
// configuration. Every call still answers fresh records (copies whose
// Content is a new bag), which the caller may change. A missing type or
// all-offers object has no offers. A definition that does not map onto
// OfferStoreConfig throws engine::JsonError naming its path.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include <boost/json/fwd.hpp>

#include "Engine/OrderedMap.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/SharedTypes.h"

enum class OfferType : int32_t;  // ShareClientServer/UserData/ActivityRecords.h

// Offer id -> definition, in the configuration's order.
using OfferConfigMap = engine::OrderedMap<std::string, Ref<OfferStoreConfig>>;

class CashShopUtils {
 public:
  // The cash-shop configuration in use (ConfigManager::cashShopConfig);
  // null until one is set.
  static const boost::json::value& Config();
  // Replaces the configuration and drops the definitions read from the old one.
  static void SetConfig(boost::json::value config);

  // Every offer of the type's object; empty when the object is missing.
  static OfferConfigMap OffersOfType(OfferType type);
  // The type object's entry for the id; null when the object or the entry
  // is missing.
  static Ref<OfferStoreConfig> GetOfferOfType(std::string_view id, OfferType type);
  // The all-offers object's entry for the id; null when it is missing (an
  // id found only under a type object is not found here).
  static Ref<OfferStoreConfig> GetOffer(std::string_view id);

  // The all-offers entries whose id starts with the family's prefix, in the
  // object's order. The offer-list builder reads all six.
  static OfferConfigMap OffersOfFamily1();
  static OfferConfigMap OffersOfFamily2();
  static OfferConfigMap OffersOfFamily3();
  static OfferConfigMap OffersOfFamily4();
  static OfferConfigMap OffersOfFamily5();
  static OfferConfigMap OffersOfFamily6();
  // Family 1 to 6; empty for any other number.
  static OfferConfigMap OffersOfFamily(int family);

  // The store key of a purchase: the configuration's store-key prefix, a
  // dot, the id ("com.pelko.cats.gem_1"). A missing prefix counts as empty.
  static std::string FormatOfferKey(std::string_view id);
};
