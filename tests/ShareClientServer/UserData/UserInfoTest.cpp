// UserInfo: its JSON form, the property lists, merging an answer into the
// cached copy, and the read-only helpers over its parts.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

namespace bj = boost::json;

// The keys of UserInfo in order; the lists among them.
const std::vector<std::string_view> kUserInfoKeys = {
    "ServerTimeTick", "GID",        "Gamer",        "GTTGs",     "ListOffers",   "ListMails",
    "ListMaterials",  "ListItems",  "Equipment",    "ListBuilding", "ListHeroes", "Progress",
    "AFKReward",      "ListPets",   "PetEquipment", "BayNgay",   "GrownUp",      "BossHunt",
    "Quest",          "WorldBoss",  "ZomDex",       "Display",   "Merchant",     "DanhHieu",
    "ListVuons",      "GVuon",      "Counters",     "AutoXoaDenData", "DailyRewardOffers", "Rewards"};
// Keys whose value is an array of parts rather than a single object. WithEveryPart uses this set
// to build the right shape and the round-trip test uses it to find the mark, so a new list part
// has to be entered here as well as in kUserInfoKeys. Rewards is a list too, but both places
// handle it separately.
const std::set<std::string_view> kListParts = {"GTTGs",     "ListOffers", "ListMails", "ListMaterials",
                                               "ListItems", "ListBuilding", "ListHeroes", "ListPets",
                                               "GrownUp",   "BossHunt",   "ListVuons", "Counters",
                                               "DailyRewardOffers"};

// A boost::json object iterates its members in insertion order, so for a freshly parsed tree this
// is the order of the keys in the text.
std::vector<std::string> KeysOf(const bj::object& o) {
  std::vector<std::string> keys;
  for (const auto& member : o) keys.emplace_back(member.key());
  return keys;
}

// Goes through the written text, so comparing two trees compares what would be stored or sent.
// Object equality in Boost.JSON ignores the order of keys; order is checked through KeysOf
// instead.
bj::value Tree(const UserInfo& info) { return engine::ParseJsonTree(engine::ToJson(info)); }

// A UserInfo with every part present, each part marked with the given GID.
UserInfo WithEveryPart(int64_t mark, int64_t serverTime, std::string_view rewards) {
  bj::object o;
  o["ServerTimeTick"] = serverTime;
  o["GID"] = mark;
  // The three skipped keys are not marked parts: the first two are plain numbers set above, and
  // Rewards comes from the caller's own JSON below.
  for (std::string_view key : kUserInfoKeys) {
    if (key == "ServerTimeTick" || key == "GID" || key == "Rewards") continue;
    // A part carries nothing but its GID, which is enough to tell which UserInfo it came from
    // after an update.
    bj::object part{{"GID", mark}};
    if (kListParts.count(key)) {
      o[key] = bj::array{part};
    } else {
      o[key] = part;
    }
  }
  o["Rewards"] = engine::ParseJsonTree(rewards);
  // The record is read back from text rather than filled field by field, so the tests need not
  // know the type of each part.
  return engine::FromJson<UserInfo>(engine::WriteJsonTree(o));
}

// ---- JSON form -------------------------------------------------------------

TEST(UserInfoTest, NewRecordHasNoPartsAndAnEmptyRewardList) {
  const bj::value tree = Tree(UserInfo());
  const std::vector<std::string> expected(kUserInfoKeys.begin(), kUserInfoKeys.end());
  // Checks names and order together and stops on a mismatch, because the loop below picks its
  // expectation by key name.
  ASSERT_EQ(KeysOf(tree.get_object()), expected);
  for (const auto& member : tree.get_object()) {
    if (member.key() == "ServerTimeTick" || member.key() == "GID") {
      EXPECT_EQ(member.value(), bj::value(0)) << member.key();
    } else if (member.key() == "Rewards") {
      EXPECT_EQ(member.value(), bj::value(bj::array())) << "a new UserInfo lists no rewards, not null ones";
    } else {
      EXPECT_TRUE(member.value().is_null()) << member.key() << " is loaded in a new UserInfo";
    }
  }
}

TEST(UserInfoTest, EveryPartSurvivesTheRoundTrip) {
  // The tick value is far above 2 to the power 53, so passing it through a double would change its
  // last digits and fail the comparison below.
  const UserInfo full = WithEveryPart(4, 638712345678901234, R"([{"Gold":3}])");
  const bj::value tree = Tree(full);
  for (std::string_view key : kUserInfoKeys) {
    if (key == "ServerTimeTick" || key == "GID" || key == "Rewards") continue;
    const bj::value& part = tree.at(key);
    // The mark sits one level deeper in a list part, in its first element.
    const bj::value& first = kListParts.count(key) ? part.at(0) : part;
    EXPECT_EQ(first.at("GID"), bj::value(4)) << key;
  }
  EXPECT_EQ(tree.at("ServerTimeTick"), bj::value(638712345678901234));
  EXPECT_EQ(tree.at("Rewards"), engine::ParseJsonTree(R"([{"Gold":3}])"));
}

// ---- Property lists ----------------------------------------------------------

TEST(PropertyListTest, FullListHoldsThirtyDistinctKeysInOrder) {
  const std::vector<std::string_view> expected = {
      consts::PROP_GAMER,        consts::PROP_GTTG,        consts::PROP_ITEMS,       consts::PROP_BUILDINGS,
      consts::PROP_MATERIALS,    consts::PROP_HEROES,      consts::PROP_PROGRESS,    consts::PROP_UNUSED_1,
      consts::PROP_OFFERS,       consts::PROP_AFK,         consts::PROP_UNUSED_2,    consts::PROP_PETS,
      consts::PROP_BAYNGAY,      consts::PROP_GROWNUP,     consts::PROP_BOSSHUNT,    consts::PROP_QUEST,
      consts::PROP_WORLDBOSS,    consts::PROP_DISPLAY,     consts::PROP_ZOMDEX,      consts::PROP_MERCHANT,
      consts::PROP_DAILY_OFFERS, consts::PROP_FARM,        consts::PROP_DANHHIEU,    consts::PROP_AUTO_XOA_DEN,
      consts::PROP_COUNTERS,     consts::PROP_BATTLE,      consts::PROP_BOSS_BATTLE, consts::PROP_GAMER_COUNTER,
      consts::PROP_TICHLUY,      consts::PROP_ADS_CHEST};
  // Guards the loop below, which indexes ALL_PROPS by the positions of the expected list.
  ASSERT_EQ(UserInfo::ALL_PROPS.size(), 30u);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(UserInfo::ALL_PROPS[i], expected[i]) << i;
  // A set drops duplicates, so it keeps 30 entries just when no two keys are equal.
  const std::set<std::string> distinct(UserInfo::ALL_PROPS.begin(), UserInfo::ALL_PROPS.end());
  EXPECT_EQ(distinct.size(), 30u);
  for (const std::string& key : UserInfo::ALL_PROPS) EXPECT_FALSE(key.empty());
}

TEST(PropertyListTest, BattleListHoldsElevenKeysOfTheFullList) {
  const std::vector<std::string_view> expected = {
      consts::PROP_GAMER, consts::PROP_GTTG, consts::PROP_ITEMS,     consts::PROP_MATERIALS,
      consts::PROP_HEROES, consts::PROP_PROGRESS, consts::PROP_PETS, consts::PROP_BUILDINGS,
      consts::PROP_ZOMDEX, consts::PROP_FARM, consts::PROP_DANHHIEU};
  ASSERT_EQ(UserInfo::BATTLE_PROPS.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(UserInfo::BATTLE_PROPS[i], expected[i]) << i;
    // The order is the battle list's own, so membership in the full list is checked by search and
    // not by position.
    EXPECT_TRUE(UserInfo::ALL_PROPS.Contains(expected[i]));
  }
}

// A full save is asked for with the full list itself; the same keys in
// another list are an ordinary list.
TEST(PropertyListTest, OnlyTheFullListIsMarkedAsAFullSave) {
  struct Case {
    const char* what;
    // Held by value, so the first case also shows that a copy of ALL_PROPS keeps its full-save
    // mark, while a list rebuilt from its keys or texts does not get one.
    PropertyList list;
    bool fullSave;
  } cases[] = {
      {"the full list", UserInfo::ALL_PROPS, true},
      {"a list of the same keys", PropertyList(UserInfo::ALL_PROPS.Keys()), false},
      {"the same keys read from a request", PropertyList::FromTexts(UserInfo::ALL_PROPS.ToTexts()), false},
      {"the battle list", UserInfo::BATTLE_PROPS, false},
      {"a short list", PropertyList{consts::PROP_GAMER}, false},
      {"an empty list", PropertyList(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.list.IsFullSave(), c.fullSave) << c.what;
  // The rebuilt list has the same keys in the same order, so the mark is what separates the two.
  EXPECT_EQ(PropertyList(UserInfo::ALL_PROPS.Keys()).Keys(), UserInfo::ALL_PROPS.Keys());
}

TEST(PropertyListTest, RequestTextsRoundTripAndNullEntriesNameNoKey) {
  const auto texts = UserInfo::BATTLE_PROPS.ToTexts();
  ASSERT_EQ(texts->size(), UserInfo::BATTLE_PROPS.size());
  EXPECT_EQ(PropertyList::FromTexts(texts).Keys(), UserInfo::BATTLE_PROPS.Keys());

  // Three entries give two keys: the null is dropped, while the empty text stays as a key of its
  // own. A reader that treated null and "" alike would return one or three.
  const auto withNull = NewList<Text>({std::string(consts::PROP_GAMER), std::nullopt, std::string("")});
  EXPECT_EQ(PropertyList::FromTexts(withNull).Keys(), (std::vector<std::string>{"Gamer", ""}));
  // A request without a list gives an empty PropertyList instead of failing.
  EXPECT_TRUE(PropertyList::FromTexts(nullptr).empty());
}

// ---- Update ------------------------------------------------------------------

TEST(UserInfoUpdateTest, TakesEveryCarriedPartWholeButNotTimeOrRewards) {
  // The cached copy is marked 1 and the answer 2, with different times and rewards, so each value
  // found after the update reveals which side it came from.
  UserInfo cached = WithEveryPart(1, 111, R"([{"Gold":1}])");
  const UserInfo answer = WithEveryPart(2, 222, R"([{"Gem":5}])");
  cached.Update(answer);

  // Starts from the answer and puts back the two values an update must leave alone: time 111
  // rather than 222, and the Gold reward rather than the Gem one.
  bj::object expected = Tree(answer).get_object();
  expected["ServerTimeTick"] = 111;
  expected["Rewards"] = engine::ParseJsonTree(R"([{"Gold":1}])");
  EXPECT_EQ(Tree(cached), bj::value(expected));
  // Parts are taken as objects, not merged field by field.
  EXPECT_EQ(cached.Gamer, answer.Gamer);
  // Compares references: the cached copy now points at the answer's own list, so a later change
  // inside that list shows in both records.
  EXPECT_EQ(cached.ListItems, answer.ListItems);
  EXPECT_EQ(cached.AutoXoaDenData, answer.AutoXoaDenData);
}

TEST(UserInfoUpdateTest, KeepsEveryPartTheAnswerDoesNotCarry) {
  UserInfo cached = WithEveryPart(1, 111, R"([{"Gold":1}])");
  // Taken as a tree before the call, because Update changes the cached record in place.
  const bj::value before = Tree(cached);
  UserInfo answer;  // no parts, an empty reward list
  answer.GID = 9;
  // This time must not get through: the expected tree below changes the GID alone, so
  // ServerTimeTick has to stay 111.
  answer.ServerTimeTick = 999;
  cached.Update(answer);

  bj::object expected = before.get_object();
  expected["GID"] = 9;  // the id is always taken, even 0
  EXPECT_EQ(Tree(cached), bj::value(expected));

  // A new UserInfo has GID 0, which replaces the 9 taken above. A caller that merges a partial
  // answer therefore has to fill in its GID.
  UserInfo zero;
  cached.Update(zero);
  EXPECT_EQ(cached.GID, 0);
}

TEST(UserInfoUpdateTest, AnOfferListReplacesTheCachedOneOnlyWhenItHoldsOffers) {
  struct Case {
    const char* what;
    // An empty list counts as not carried here, just like null, so an update cannot clear the
    // cached offers by sending no entries.
    ListRef<Ref<OfferStoreData>> offers;
    bool taken;
  } cases[] = {
      {"null", nullptr, false},
      {"empty", NewList<Ref<OfferStoreData>>(), false},
      {"one offer", NewList<Ref<OfferStoreData>>({New<OfferStoreData>()}), true},
  };
  for (const Case& c : cases) {
    UserInfo cached;
    // Holds two offers where the answer holds at most one. The check compares the list references,
    // so a merged or rebuilt list would fail even with equal contents.
    const auto mine = NewList<Ref<OfferStoreData>>({New<OfferStoreData>(), New<OfferStoreData>()});
    cached.ListOffers = mine;
    UserInfo answer;
    answer.ListOffers = c.offers;
    cached.Update(answer);
    EXPECT_EQ(cached.ListOffers, c.taken ? c.offers : mine) << c.what;
  }
}

TEST(UserInfoUpdateTest, ANullAnswerChangesNothing) {
  UserInfo cached = WithEveryPart(1, 111, "[]");
  const bj::value before = Tree(cached);
  // This call passes a reference instead of a record. A null one must leave even the GID alone,
  // unlike the empty answer of the test above.
  cached.Update(Ref<UserInfo>());
  EXPECT_EQ(Tree(cached), before);
}

// ---- Daily counters ------------------------------------------------------------

Ref<DailyCounter> Counter(Text name, int64_t count) {
  // The name is a Text and may be null, which lets a test build a counter without a name.
  auto c = New<DailyCounter>();
  c->Name = std::move(name);
  c->Count = count;
  return c;
}

TEST(UserInfoTest, DailyCounterIsTheFirstOfItsName) {
  UserInfo info;
  EXPECT_EQ(info.GetDailyCounter("x"), 0) << "no counters loaded";
  // The null entry and the unnamed counter come first, so the search has to step over both to
  // reach "x". The second "x", with 9, must not be added to the first or replace it.
  info.Counters = NewList<Ref<DailyCounter>>(
      {nullptr, Counter(std::nullopt, 8), Counter("x", 3), Counter("y", 4), Counter("x", 9)});
  // An unknown name gives 0, the same as a counter standing at 0. The empty name also gives 0: it
  // must not match the unnamed counter, which would give 8.
  const std::pair<std::string_view, int64_t> cases[] = {{"x", 3}, {"y", 4}, {"z", 0}, {"", 0}};
  for (const auto& [name, count] : cases) EXPECT_EQ(info.GetDailyCounter(name), count) << name;
}

// ---- Items outside the equipment -------------------------------------------------

struct OwnedItem {
  const char* id;
  const char* name;
  // Weapons name their slot here; the other item types leave it at 0 because their type alone
  // decides where they go.
  int32_t slot = 0;
};
using Slot = Text EquipmentData::*;

// Item names and their types (EquipSlot numbers); "Gone" is no longer
// configured.
const CauHinhTrangBi* FindDef(std::string_view name) {
  // The map is static, so the returned pointers stay valid after the call. The first number is the
  // item type: 0 is a weapon, 1 to 4 are armour, hat, gloves and boots, and 7 matches no slot. The
  // transparent std::less<> lets find take a string_view without building a string.
  static const std::map<std::string, CauHinhTrangBi, std::less<>> defs = {
      {"Sword", {0, 1}}, {"Bow", {0, 2}}, {"Plate", {1, 1}}, {"Cap", {2, 1}},
      {"Glove", {3, 1}}, {"Boot", {4, 1}}, {"Odd", {7, 1}}};
  const auto it = defs.find(name);
  return it == defs.end() ? nullptr : &it->second;
}

// Builds a player whose item list and equipment both exist, even when empty. The tests for missing
// parts set them to null afterwards.
UserInfo Owning(const std::vector<OwnedItem>& items, const std::vector<std::pair<Slot, const char*>>& worn) {
  UserInfo info;
  info.ListItems = NewList<Ref<ItemData>>();
  for (const OwnedItem& owned : items) {
    auto item = New<ItemData>();
    item->ID = owned.id;
    item->Name = owned.name;
    item->Slot = owned.slot;
    info.ListItems->push_back(item);
  }
  info.Equipment = New<EquipmentData>();
  // Writes through a pointer to member, so a case can name its slot as data. The id is not checked
  // against the items, which makes the "ghost" case possible.
  for (const auto& [slot, id] : worn) (*info.Equipment).*slot = id;
  return info;
}

// Turns a null item into a visible text, so the cases can state "no item" as an ordinary expected
// value.
std::string IdOf(const Ref<ItemData>& item) { return item ? std::string(TextOf(item->ID)) : "(none)"; }

TEST(UserInfoItemsTest, NonEquipmentItemAndTheItemItWouldReplace) {
  struct Case {
    const char* what;
    std::vector<OwnedItem> items;
    std::vector<std::pair<Slot, const char*>> worn;
    // The id of the unworn item to be returned, and below it the id of the worn item in the slot
    // it would take.
    const char* result;
    const char* old;
  } cases[] = {
      {"every item worn", {{"w1", "Sword", 1}, {"a1", "Plate"}}, {{&EquipmentData::Vk1, "w1"}, {&EquipmentData::Giap, "a1"}},
       "(none)", "(none)"},
      {"a weapon goes to the slot it belongs to", {{"w1", "Sword", 2}, {"w2", "Bow", 2}}, {{&EquipmentData::Vk2, "w1"}},
       "w2", "w1"},
      {"weapon slot 4", {{"w1", "Sword", 4}, {"w2", "Bow", 4}}, {{&EquipmentData::Vk4, "w1"}}, "w2", "w1"},
      {"armour", {{"o", "Plate"}, {"n", "Plate"}}, {{&EquipmentData::Giap, "o"}}, "n", "o"},
      {"hat", {{"o", "Cap"}, {"n", "Cap"}}, {{&EquipmentData::Mu, "o"}}, "n", "o"},
      {"gloves", {{"o", "Glove"}, {"n", "Glove"}}, {{&EquipmentData::Tay, "o"}}, "n", "o"},
      {"boots", {{"o", "Boot"}, {"n", "Boot"}}, {{&EquipmentData::Chan, "o"}}, "n", "o"},
      {"the last unworn item, into an empty slot", {{"x", "Cap"}, {"y", "Glove"}, {"z", "Boot"}}, {}, "z", "(none)"},
      {"a weapon outside slots 1-4 has no slot", {{"w1", "Sword", 1}, {"w", "Bow", 0}}, {{&EquipmentData::Vk1, "w1"}},
       "w", "(none)"},
      {"an unknown item type has no slot", {{"o", "Odd"}}, {}, "o", "(none)"},
      {"an item whose definition is gone is passed over",
       {{"m", "Cap"}, {"a", "Cap"}, {"g", "Gone"}},
       {{&EquipmentData::Mu, "m"}},
       "a", "m"},
      {"only unconfigured items left", {{"g", "Gone"}, {"h", "Gone"}}, {}, "(none)", "(none)"},
      {"a worn id that is not owned", {{"c", "Cap"}}, {{&EquipmentData::Mu, "ghost"}}, "c", "(none)"},
      {"the fifth weapon slot is not one of the rules' slots", {{"w", "Sword", 1}}, {{&EquipmentData::Vk5, "w"}}, "w",
       "(none)"},
  };
  for (const Case& c : cases) {
    const UserInfo info = Owning(c.items, c.worn);
    Ref<ItemData> old = New<ItemData>();  // whatever the caller held is replaced
    // The first argument is an output as well: it receives the item now in the target slot, or
    // null when that slot is empty, unknown or names an item the player does not own.
    const Ref<ItemData> result = info.GetNonEquipmentItem(old, FindDef);
    EXPECT_EQ(IdOf(result), c.result) << c.what;
    EXPECT_EQ(IdOf(old), c.old) << c.what;
  }
}

TEST(UserInfoItemsTest, NonEquipmentItemNeedsEquipmentItemsAndConfiguration) {
  UserInfo noEquipment = Owning({{"c", "Cap"}}, {});
  noEquipment.Equipment = nullptr;
  UserInfo noItems = Owning({}, {{&EquipmentData::Mu, "c"}});
  noItems.ListItems = nullptr;
  // This player is complete; what is missing is the lookup, passed as an empty ItemDefLookup
  // below. An empty function must be noticed before it is called.
  const UserInfo noConfig = Owning({{"c", "Cap"}}, {});

  // Starts null and is shared by the three calls, so the last check shows that none of them put an
  // item into it.
  Ref<ItemData> old;
  EXPECT_EQ(noEquipment.GetNonEquipmentItem(old, FindDef), nullptr);
  EXPECT_EQ(noItems.GetNonEquipmentItem(old, FindDef), nullptr);
  EXPECT_EQ(noConfig.GetNonEquipmentItem(old, ItemDefLookup()), nullptr);
  EXPECT_EQ(old, nullptr);
}

TEST(UserInfoItemsTest, NonEquippedItemsFromLastToFirst) {
  // Items b and d are worn and drop out. Item a stays in the result although Vk6 names it, since
  // that slot does not count as worn here, and e stays without a definition because this method
  // takes no lookup.
  const UserInfo info = Owning({{"a", "Sword", 1}, {"b", "Sword", 3}, {"c", "Cap"}, {"d", "Boot"}, {"e", "Gone"}},
                               {{&EquipmentData::Vk3, "b"}, {&EquipmentData::Chan, "d"}, {&EquipmentData::Vk6, "a"}});
  const auto list = info.GetListNonEquipItems();
  std::vector<std::string> ids;
  for (const auto& item : *list) ids.push_back(IdOf(item));
  EXPECT_EQ(ids, (std::vector<std::string>{"e", "c", "a"}));
  // The result runs backwards: e, c, a. Its index 1 is therefore c, which is index 2 of the
  // player's own list.
  EXPECT_EQ((*list)[1], (*info.ListItems)[2]) << "the new list shares the items";

  // Setting the field to null on a copy of the record leaves info and its equipment as they were.
  UserInfo noEquipment = info;
  noEquipment.Equipment = nullptr;
  UserInfo noItems = info;
  noItems.ListItems = nullptr;
  for (const UserInfo* u : {&noEquipment, &noItems}) {
    const auto empty = u->GetListNonEquipItems();
    // Without equipment or items the method still returns a list, so callers can loop over the
    // result without a null check.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
  }
}

// ---- Idle rates ----------------------------------------------------------------

TEST(UserInfoTest, IdleRatesAreAskedForTheChapterOrChapterOne) {
  struct Case {
    const char* what;
    bool hasProgress;
    int32_t chap;
    // The chapter the rate function should receive. Anything below 1 and a missing Progress both
    // become 1, so a new player still has a rate.
    int32_t asked;
  } cases[] = {{"no progress", false, 0, 1},
               {"chapter 0", true, 0, 1},
               {"a negative chapter", true, -2, 1},
               {"chapter 1", true, 1, 1},
               {"chapter 7", true, 7, 7}};
  for (const Case& c : cases) {
    UserInfo info;
    if (c.hasProgress) {
      info.Progress = New<ProgressData>();
      info.Progress->Chap = c.chap;
    }
    EXPECT_EQ(info.GetAFKChapter(), c.asked) << c.what;
    // The stand-alone rate functions here scale with the chapter they are given, so the result
    // reveals the argument: chapter 7 yields 7000 and chapter 0 yields 1000, not 0.
    EXPECT_EQ(info.GetAFKGoldPerHour([](int32_t level) { return int64_t{1000} * level; }), 1000 * c.asked) << c.what;
    EXPECT_FLOAT_EQ(info.GetAFKTicketPerHour([](int32_t level) { return 0.5f * static_cast<float>(level); }),
                    0.5f * static_cast<float>(c.asked))
        << c.what;
    std::string material;
    // The lambda copies the name it receives, so the check after the call can show that the
    // material is passed on unchanged.
    EXPECT_FLOAT_EQ(info.GetAFKMatPerHour("M_Wood",
                                          [&](int32_t level, std::string_view m) {
                                            material = m;
                                            return 2.f * static_cast<float>(level);
                                          }),
                    2.f * static_cast<float>(c.asked))
        << c.what;
    EXPECT_EQ(material, "M_Wood");
  }
}

// ---- Pets by tier ----------------------------------------------------------------

struct OwnedPet {
  const char* name;
  int32_t rarity;
  int32_t level;
};

// Keeps the given order, which matters for the cases about ties and about rarities outside the
// tiers.
ListRef<Ref<PetData>> Pets(const std::vector<OwnedPet>& owned) {
  auto pets = NewList<Ref<PetData>>();
  for (const OwnedPet& s : owned) {
    auto pet = New<PetData>();
    pet->Name = s.name;
    pet->Rarity = s.rarity;
    pet->Level = s.level;
    pets->push_back(pet);
  }
  return pets;
}

// Reads each entry without a null check, so it also fails loudly if a null pet were left in a
// sorted list.
std::vector<std::string> Names(const ListRef<Ref<PetData>>& pets) {
  std::vector<std::string> names;
  for (const auto& pet : *pets) names.emplace_back(TextOf(pet->Name));
  return names;
}

TEST(UserInfoPetsTest, SortByTierGroupsRarityFiveToOneByLevelAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::vector<OwnedPet> pets;
    // Rarity falls from 5 to 1 while the level rises within a rarity: with A at level 5 and C at
    // level 2, both of rarity 3, C comes before A. The pets of other rarities are not sorted by
    // level at all.
    std::vector<std::string> order;
  } cases[] = {
      {"rarities 3, 5, 3 and 0", {{"A", 3, 5}, {"B", 5, 1}, {"C", 3, 2}, {"D", 0, 9}}, {"B", "C", "A", "D"}},
      {"rarities outside 1-5 follow in the order given",
       {{"E", 6, 1}, {"F", 1, 1}, {"G", 0, 4}, {"H", 7, 2}, {"I", -1, 3}, {"J", 4, 8}},
       {"J", "F", "E", "G", "H", "I"}},
      {"equal levels keep their order", {{"K", 2, 3}, {"L", 2, 3}, {"M", 2, 1}}, {"M", "K", "L"}},
      {"every rank", {{"r1", 1, 1}, {"r2", 2, 1}, {"r3", 3, 1}, {"r4", 4, 1}, {"r5", 5, 1}},
       {"r5", "r4", "r3", "r2", "r1"}},
      {"no pets", {}, {}},
  };
  for (const Case& c : cases) {
    const auto pets = Pets(c.pets);
    const auto sorted = UserInfo::SortPetByTier(pets);
    // Compares references, so the empty case has to give a new list too.
    ASSERT_NE(sorted, pets) << "a new list";
    EXPECT_EQ(Names(sorted), c.order) << c.what;
    EXPECT_EQ(pets->size(), c.pets.size()) << "the given list is left as it was";
  }
}

TEST(UserInfoPetsTest, SortByTierOfNoListOrNullEntries) {
  const auto none = UserInfo::SortPetByTier(nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->empty());

  auto pets = Pets({{"A", 2, 1}});
  // The null entry goes in front of the real pet and must be dropped, not copied to the tail with
  // the unranked ones.
  pets->insert(pets->begin(), nullptr);
  EXPECT_EQ(Names(UserInfo::SortPetByTier(pets)), (std::vector<std::string>{"A"}));
}

}  // namespace
