// The offer row: its JSON form, the offer kinds and its configuration lookup
// (the row's own configuration, else the cash-shop configuration's).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Json.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

namespace {

TEST(OfferStoreDataTest, NewRowWritesItsKeysInOrder) {
  const std::string expected =
      R"({"ID":null,"GID":0,"PackageName":null,"BonusRate":0,"BuyCount":0,"StockCount":0,"Type":0,)"
      R"("AllTimeBuyCount":0,"ExpireTime":"0001-01-01T00:00:00.0000000Z","config":null})";
  EXPECT_EQ(engine::ToJson(OfferStoreData{}), expected);
  // Type 0 is GemOffer, so a row stored without a Type is read as a gem offer.
  EXPECT_EQ(engine::ToJson(engine::FromJson<OfferStoreData>("{}")), expected);
}

TEST(OfferStoreDataTest, RoundTripKeepsTheAttachedConfiguration) {
  OfferStoreData offer;
  offer.ID = "o1";
  offer.PackageName = "pack";
  // The lowest signed 16-bit value, which catches a lost sign or a narrower type on the way
  // through JSON.
  offer.BonusRate = -32768;
  offer.Type = OfferType::Farmer;
  offer.ExpireTime = engine::DateTime(2024, 7, 1);
  // A new row has a null config, so the object must be attached before GemCost can be set.
  offer.config = New<OfferStoreConfig>();
  offer.config->GemCost = 30;
  const std::string json = engine::ToJson(offer);
  const auto back = engine::FromJson<OfferStoreData>(json);
  EXPECT_EQ(engine::ToJson(back), json);
  // ASSERT ends the test here on null; an EXPECT would carry on and dereference it in the next
  // check.
  ASSERT_NE(back.config, nullptr);
  EXPECT_EQ(back.config->GemCost, 30);
  EXPECT_EQ(back.BonusRate, -32768);
}

TEST(OfferStoreDataTest, OfferKindsTravelAsTheirNumbers) {
  struct Case {
    OfferType type;
    // Written by hand instead of cast from the enumerator, so inserting or reordering kinds fails
    // the test. Rows already stored hold only the number and would otherwise change their kind.
    int number;
    const char* name;  // the key of the kind in the cash-shop configuration
  } cases[] = {{OfferType::GemOffer, 0, "GemOffer"},   {OfferType::GoldOffer, 1, "GoldOffer"},
               {OfferType::LimitedTime, 2, "LimitedTime"}, {OfferType::Hero, 3, "Hero"},
               {OfferType::DailyReward, 4, "DailyReward"}, {OfferType::Premium, 5, "Premium"},
               {OfferType::Booster, 6, "Booster"},     {OfferType::Chapter, 7, "Chapter"},
               {OfferType::DailyShop, 8, "DailyShop"}, {OfferType::Farmer, 9, "Farmer"}};
  for (const auto& c : cases) {
    OfferStoreData offer;
    offer.Type = c.type;
    const std::string json = engine::ToJson(offer);
    // The comma closes the number, so "Type":1 cannot match the start of a longer one such as 10.
    EXPECT_NE(json.find("\"Type\":" + std::to_string(c.number) + ","), std::string::npos) << json;
    EXPECT_EQ(engine::FromJson<OfferStoreData>(json).Type, c.type);
    EXPECT_EQ(engine::EnumName(c.type), c.name);
  }
}



// GoogleTest builds a new fixture for each TEST_F, so the count starts at 0 in every test.
class OfferStoreDataLookupTest : public ::testing::Test {
 protected:
  // Answers the configured packages and counts the questions asked.
  Ref<OfferStoreConfig> Lookup(std::string_view package, OfferType type) {
    // Counted before the match, so a question that finds nothing is included.
    ++asked;
    if (package == "gem_pack" && type == OfferType::GemOffer) {
      auto config = New<OfferStoreConfig>();
      config->GemCost = 250;
      return config;
    }
    return nullptr;
  }
  // The lambda holds the fixture's address and must not outlive it. Lookup runs only when a test
  // calls it, by which time asked, declared after this member, has its starting value.
  OfferConfigLookup lookup = [this](std::string_view package, OfferType type) { return Lookup(package, type); };
  int asked = 0;
};

TEST_F(OfferStoreDataLookupTest, ConfigIsTheRowsOwnElseTheLookup) {
  OfferStoreData offer;
  offer.PackageName = "gem_pack";
  offer.Type = OfferType::GemOffer;
  EXPECT_EQ(offer.GetCost(lookup), 250);
  EXPECT_EQ(offer.config, nullptr) << "a looked-up configuration is not stored back";
  EXPECT_EQ(asked, 1);

  offer.config = New<OfferStoreConfig>();
  offer.config->GemCost = 7;
  // Compares pointers: the row's own object itself is returned, not an equal copy. Its cost of 7
  // differs from the lookup's 250, so the next check shows which one was used.
  EXPECT_EQ(offer.GetConfig(lookup), offer.config);
  EXPECT_EQ(offer.GetCost(lookup), 7);
  EXPECT_EQ(asked, 1) << "the row's own configuration needs no lookup";

  const auto clone = offer.Clone();
  EXPECT_EQ(clone->config, offer.config) << "copies share the configuration";
}

// A missing configuration is reported in two ways: GetConfig returns null, while GetCost throws
// because it has no price to give. Code that can go on without a configuration should therefore
// ask GetConfig first. The second case shows that package and type are matched together, since the
// name alone would have been found.
TEST_F(OfferStoreDataLookupTest, AnUnconfiguredPackageHasNoCost) {
  struct Case {
    const char* what;
    Text package;
    OfferType type;
  } cases[] = {
      {"a package no longer configured", "gone_pack", OfferType::GemOffer},
      {"a configured package under another type", "gem_pack", OfferType::Hero},
      {"no package name", std::nullopt, OfferType::GemOffer},
  };
  for (const auto& c : cases) {
    OfferStoreData offer;
    offer.PackageName = c.package;
    offer.Type = c.type;
    EXPECT_EQ(offer.GetConfig(lookup), nullptr) << c.what;
    EXPECT_THROW(offer.GetCost(lookup), std::runtime_error) << c.what;
  }
  OfferStoreData offer;
  offer.PackageName = "gem_pack";
  // A row without its own configuration accepts a null lookup and fails with the same error type
  // as an unknown package, so callers need one handler for both.
  EXPECT_THROW(offer.GetCost(nullptr), std::runtime_error) << "no configuration to ask";
}

}  // namespace
