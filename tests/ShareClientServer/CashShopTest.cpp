/*
 * Checks offer lookups over a JSON configuration held statically by CashShopUtils, plus
 * OfferStoreConfig's clone and name. The fixture installs kConfig before a test and null after it.
 * Offers are then found by family prefix or by id in the AllOffers object, or under an object
 * named after an OfferType; the two sources are separate, so hero_1 is found by type but not by
 * id. Returned records are copies the caller may change, malformed entries surface as JsonError on
 * a read, and SetConfig drops what was read before.
 */
#include "ShareClientServer/CashShopUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Json.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

namespace {

// Ids of the all-offers object, one or two per family, in a mixed order;
// none of family 5. "hero_1" is only under a type object.
constexpr const char* kConfig = R"({
  "KeyPrefix": "com.pelko.cats",
  "GemOffer": {
    "gem_100": {"Content": {"Gem": 100}, "StoreId": "store.gem_100", "Price": "0.99$", "Bonus": 50}
  },
  "Hero": {
    "hero_1": {"Content": {"HeroMeoMun": 1}, "Stock": 1, "IsNonConsum": true}
  },
  "Booster": {
    "boost_c3": {"Content": {"M_Booster": 2}, "ChapterUnlock": 3, "MinuteOnStock": 60},
    "boost_c4": {"ChapterUnlock": 4}
  },
  "Farmer": null,
  "AllOffers": {
    "gem_100": {"Content": {"Gem": 100}, "MinuteOnStock": 0, "StoreId": "store.gem_100", "Price": "0.99$",
                "GemCost": 0, "Bonus": 50, "Stock": 1000, "IsNonConsum": false, "ChapterUnlock": 0},
    "pack_starter": {"Content": {"Gold": 1000, "Gem": 50}, "Stock": 1, "IsNonConsum": true, "ChapterUnlock": 2},
    "gold_1": {"Content": {"Gold": 500}, "GemCost": 20},
    "gem_500": {"Content": {"Gem": 500}, "Bonus": 100},
    "special_noads": {"Price": "2.99$"},
    "feature_pet": {"MinuteOnStock": 1440},
    "other_x": {}
  }
})";

class CashShopTest : public ::testing::Test {
 protected:
  void SetUp() override { CashShopUtils::SetConfig(engine::ParseJsonTree(kConfig)); }
  void TearDown() override { CashShopUtils::SetConfig(nullptr); }

  // Lists ids in the map's own iteration order, so comparing the result checks order as well as
  // membership; a null record fails here and its id is still listed.
  static std::vector<std::string> Ids(const OfferConfigMap& offers) {
    std::vector<std::string> ids;
    for (const auto& [id, config] : offers) {
      EXPECT_NE(config, nullptr) << id;
      ids.push_back(id);
    }
    return ids;
  }
};

TEST_F(CashShopTest, FamiliesFilterTheAllOffersObjectByPrefixInItsOrder) {
  struct Case {
    // other_x matches no family, and families 0 and 7 lie outside 1 to 6, so they answer an empty
    // map instead of failing.
    int family;
    std::vector<std::string> ids;
  } cases[] = {
      {1, {"pack_starter"}},
      {2, {"gold_1"}},
      {3, {"special_noads"}},
      {4, {"gem_100", "gem_500"}},
      {5, {}},
      {6, {"feature_pet"}},
      {0, {}},
      {7, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily(c.family)), c.ids) << c.family;
  // The fixed-family calls are held against the same rows, so cases[n - 1] has to stay the row of
  // family n for the first six.
  EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily1()), cases[0].ids);
  EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily2()), cases[1].ids);
  EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily3()), cases[2].ids);
  EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily4()), cases[3].ids);
  EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily5()), cases[4].ids);
  EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily6()), cases[5].ids);
}

TEST_F(CashShopTest, DefinitionMapsEveryField) {
  const auto offer = CashShopUtils::GetOffer("pack_starter");
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(offer->Content, nullptr);
  EXPECT_EQ(*offer->Content, (CardReward{{"Gold", 1000}, {"Gem", 50}}));
  EXPECT_EQ(offer->Stock, 1);
  EXPECT_TRUE(offer->IsNonConsum);
  EXPECT_EQ(offer->ChapterUnlock, 2);
  // pack_starter has no StoreId member; that stays an absent value, distinct from an empty text.
  EXPECT_FALSE(offer->StoreId.has_value());

  const auto gem = CashShopUtils::GetOffer("gem_100");
  ASSERT_NE(gem, nullptr);
  // Comparing the whole text also covers fields that have no single check above, such as Bonus,
  // GemCost and Price.
  EXPECT_EQ(engine::ToJson(*gem),
            R"({"Content":{"Gem":100},"MinuteOnStock":0,"StoreId":"store.gem_100","Price":"0.99$","GemCost":0,)"
            R"("Bonus":50,"Stock":1000,"IsNonConsum":false,"ChapterUnlock":0})");
  EXPECT_EQ(CashShopUtils::GetOffer("other_x")->Content, nullptr) << "no Content member: no reward bag";
}

TEST_F(CashShopTest, LookupsByTypeAndById) {
  struct Case {
    const char* name;
    // The lookups run while the table is being built, on the configuration set in SetUp; a null
    // reference stands for not found.
    Ref<OfferStoreConfig> found;
    bool present;
  } cases[] = {
      {"id under its type", CashShopUtils::GetOfferOfType("hero_1", OfferType::Hero), true},
      {"id under another type", CashShopUtils::GetOfferOfType("hero_1", OfferType::GemOffer), false},
      {"type object missing", CashShopUtils::GetOfferOfType("hero_1", OfferType::Premium), false},
      {"type object null", CashShopUtils::GetOfferOfType("hero_1", OfferType::Farmer), false},
      {"id only under a type object", CashShopUtils::GetOffer("hero_1"), false},
      {"id in the all-offers object", CashShopUtils::GetOffer("gold_1"), true},
      {"unknown id", CashShopUtils::GetOffer("nope"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.found != nullptr, c.present) << c.name;
}

TEST_F(CashShopTest, OffersOfTypeInOrderAndNoneForAMissingType) {
  EXPECT_EQ(Ids(CashShopUtils::OffersOfType(OfferType::Booster)), (std::vector<std::string>{"boost_c3", "boost_c4"}));
  const auto boosters = CashShopUtils::OffersOfType(OfferType::Booster);
  EXPECT_EQ(boosters.at("boost_c3")->ChapterUnlock, 3);
  EXPECT_EQ(boosters.at("boost_c3")->MinuteOnStock, 60);
  // Premium and DailyShop have no object, Farmer's is null, and 42 is a bare number cast to the
  // type. They end the same way: an empty map and no exception.
  for (OfferType missing : {OfferType::Premium, OfferType::Farmer, OfferType::DailyShop, static_cast<OfferType>(42)}) {
    EXPECT_NO_THROW(EXPECT_TRUE(CashShopUtils::OffersOfType(missing).empty()));
  }
}

TEST_F(CashShopTest, EveryCallAnswersRecordsTheCallerMayChange) {
  // Three ways of reading are spoiled in turn: by id, by family and by type. Had one handed out a
  // shared record, the 100 gems read below would have grown, to 101 for instance, or be gone.
  auto first = CashShopUtils::GetOffer("gem_100");
  first->Content->AddGem(1);
  first->Stock = 0;
  CashShopUtils::OffersOfFamily4().at("gem_100")->Content->AddGem(7);
  CashShopUtils::GetOfferOfType("gem_100", OfferType::GemOffer)->Content->clear();

  const auto again = CashShopUtils::GetOffer("gem_100");
  EXPECT_NE(again, first);
  EXPECT_EQ(again->Content->GetGem(), 100);
  EXPECT_EQ(again->Stock, 1000);
  EXPECT_EQ(CashShopUtils::GetOfferOfType("gem_100", OfferType::GemOffer)->Content->GetGem(), 100);
}

TEST_F(CashShopTest, ReplacingTheConfigurationDropsWhatWasRead) {
  // Reading first matters: it gives a cache something to hold, so the checks after SetConfig can
  // catch stale offers.
  ASSERT_NE(CashShopUtils::GetOffer("gem_100"), nullptr);
  ASSERT_FALSE(CashShopUtils::OffersOfType(OfferType::Booster).empty());
  CashShopUtils::SetConfig(engine::ParseJsonTree(R"({"AllOffers":{"gem_9":{"Bonus":9}},"Booster":{}})"));
  EXPECT_EQ(CashShopUtils::GetOffer("gem_100"), nullptr);
  EXPECT_EQ(Ids(CashShopUtils::OffersOfFamily4()), std::vector<std::string>{"gem_9"});
  EXPECT_TRUE(CashShopUtils::OffersOfType(OfferType::Booster).empty());

  CashShopUtils::SetConfig(nullptr);
  EXPECT_TRUE(CashShopUtils::OffersOfFamily4().empty()) << "no configuration: no offers";
  EXPECT_EQ(CashShopUtils::GetOffer("gem_9"), nullptr);
  EXPECT_TRUE(CashShopUtils::OffersOfType(OfferType::GemOffer).empty());
}

TEST_F(CashShopTest, MalformedDefinitionNamesItsPath) {
  // GemOffer holds one good and one bad entry, and Hero is a list where an object belongs.
  CashShopUtils::SetConfig(
      engine::ParseJsonTree(R"({"GemOffer":{"gem_ok":{},"gem_bad":{"GemCost":"ten"}},"Hero":[1]})"));
  try {
    CashShopUtils::OffersOfType(OfferType::GemOffer);
    FAIL() << "a text where a number belongs was accepted";
  } catch (const engine::JsonError& error) {
    EXPECT_NE(std::string(error.what()).find("GemOffer.gem_bad.GemCost"), std::string::npos) << error.what();
  }
  // gem_ok is valid itself, but its type object is read as a whole, so the bad neighbour makes
  // this lookup throw too.
  EXPECT_THROW(CashShopUtils::GetOfferOfType("gem_ok", OfferType::GemOffer), engine::JsonError)
      << "the failure is not cached as an empty type";
  EXPECT_THROW(CashShopUtils::OffersOfType(OfferType::Hero), engine::JsonError);
}

TEST_F(CashShopTest, StoreKeyJoinsTheConfiguredPrefixAndTheId) {
  EXPECT_EQ(CashShopUtils::FormatOfferKey("gem_100"), "com.pelko.cats.gem_100");
  CashShopUtils::SetConfig(engine::ParseJsonTree(R"({"AllOffers":{}})"));
  // Without a KeyPrefix the dot is still written, so the key begins with it.
  EXPECT_EQ(CashShopUtils::FormatOfferKey("gem_100"), ".gem_100");
}

// ---- OfferStoreConfig ------------------------------------------------------

TEST(OfferStoreConfigTest, CloneCopiesEveryFieldWithANewRewardBag) {
  // The numeric fields get different values, so a clone that swaps or skips one gives different
  // JSON.
  OfferStoreConfig source;
  source.Content = New<GeneralReward>(CardReward{{"Gem", 5}, {"Gold", 10}});
  source.Content->Name = "shown name";
  source.MinuteOnStock = 60;
  source.StoreId = "store.id";
  source.Price = "1.99$";
  source.GemCost = 30;
  source.Bonus = 100;
  source.Stock = 3;
  source.IsNonConsum = true;
  source.ChapterUnlock = 4;

  const auto clone = source.Clone();
  EXPECT_EQ(engine::ToJson(*clone), engine::ToJson(source));
  EXPECT_EQ(clone->ChapterUnlock, 4);
  // Comparing references proves a separate bag; the clone then goes to 6 gems while the source
  // keeps 5.
  ASSERT_NE(clone->Content, source.Content);
  clone->Content->AddGem(1);
  clone->Content->AddReward("M_Seed", 2);
  EXPECT_EQ(*source.Content, (CardReward{{"Gem", 5}, {"Gold", 10}})) << "the source's reward is untouched";

  OfferStoreConfig empty;
  // A null Content in the source becomes an empty bag in the clone, so a caller can add to it
  // without a check.
  const auto emptyClone = empty.Clone();
  ASSERT_NE(emptyClone->Content, nullptr) << "a clone always has its own bag";
  EXPECT_TRUE(emptyClone->Content->empty());
}

TEST(OfferStoreConfigTest, NameIsTheLocalisedTextOfTheNameKey) {
  Localization::Reset();
  Localization::SetLoadFunction([](std::string_view) { return std::optional<std::string>(); });
  const std::string key = std::string(consts::OfferNameKeyPrefix) + "gem_100";
  ASSERT_TRUE(Localization::LoadCSV("KEY,English,Vietnamese\n" + key + ",Gem pack,Goi kim cuong\n", true));
  ASSERT_TRUE(Localization::SelectLanguage("Vietnamese"));
  // The argument says English, yet the selected Vietnamese text is answered; an id without an
  // entry gives back the key itself.
  EXPECT_EQ(OfferStoreConfig::GetName("English", "gem_100"), "Goi kim cuong") << "the current language applies";
  EXPECT_EQ(OfferStoreConfig::GetName("English", "gem_404"), std::string(consts::OfferNameKeyPrefix) + "gem_404");
  // Localization is static; resetting it keeps this table from reaching other tests.
  Localization::Reset();
}

}  // namespace
