// Reward bags: merging, taking back, flattening, copies, and both JSON forms
// (the explicit form and the field form inside other records).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/Rewards.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

using Entries = std::vector<std::pair<std::string, int64_t>>;

// Keeps the bag's iteration order, so comparing two Entries checks the order of keys as well as
// their amounts.
Entries EntriesOf(const CardReward& r) { return Entries(r.begin(), r.end()); }

// Writes the amounts straight into the map, without the adding and clamping that the tests
// examine. Zero and negative amounts therefore go in as given, and a repeated key would keep its
// last amount.
CardReward Bag(const Entries& entries) {
  CardReward r;
  for (const auto& [k, v] : entries) r.insert_or_assign(k, v);
  return r;
}

std::string Dump(const boost::json::object& o) { return engine::WriteJsonTree(boost::json::value(o)); }

boost::json::object Parse(std::string_view text) { return engine::ParseJsonTree(text).as_object(); }

// Returns a shared reference, so a test can keep changing the chest after handing it to a reward.
Ref<ChestReward> Chest(std::string name, const Entries& amounts) {
  auto chest = New<ChestReward>();
  chest->Name = std::move(name);
  chest->MergeReward(Bag(amounts));
  return chest;
}

// ---- Bag arithmetic ------------------------------------------------------------

TEST(CardRewardTest, MergeAddsByKeyKeepingFirstSeenOrder) {
  // A key already in the bag keeps its place, and new keys follow in the other bag's order. Sums
  // clamp at the 64-bit limits instead of wrapping: kMax - 1 plus 5 gives kMax, and kMin + 1 minus
  // 5 gives kMin. A sum of zero or below does not remove the key, so 5 plus -7 stays in the bag as
  // -2.
  struct Case {
    const char* name;
    Entries into, other, expected;
  } cases[] = {
      {"existing key first", {{"Gem", 1}}, {{"Gem", 5}, {"Gold", 10}}, {{"Gem", 6}, {"Gold", 10}}},
      {"new keys appended in other's order", {{"Coin", 1}}, {{"Gold", 2}, {"Gem", 3}}, {{"Coin", 1}, {"Gold", 2}, {"Gem", 3}}},
      {"into empty", {}, {{"B", 2}, {"A", 1}}, {{"B", 2}, {"A", 1}}},
      {"negative and zero amounts merge too", {{"Gem", 5}}, {{"Gem", -7}, {"Gold", 0}}, {{"Gem", -2}, {"Gold", 0}}},
      {"sum saturates high", {{"Gem", kMax - 1}}, {{"Gem", 5}}, {{"Gem", kMax}}},
      {"sum saturates low", {{"Gem", kMin + 1}}, {{"Gem", -5}}, {{"Gem", kMin}}},
      {"64-bit amounts", {{"Gold", 5'000'000'000}}, {{"Gold", 5'000'000'000}}, {{"Gold", 10'000'000'000}}},
  };
  for (const auto& c : cases) {
    CardReward bag = Bag(c.into);
    bag.MergeReward(Bag(c.other));
    EXPECT_EQ(EntriesOf(bag), c.expected) << c.name;
  }
}

// Here the bag being changed is also the bag being read, so the merge must cope with its argument
// changing underneath it. Gem goes from 2 to 4, while Gold is already at the limit and stays
// there.
TEST(CardRewardTest, MergeWithItselfDoubles) {
  CardReward bag{{"Gem", 2}, {"Gold", kMax}};
  bag.MergeReward(bag);
  EXPECT_EQ(EntriesOf(bag), (Entries{{"Gem", 4}, {"Gold", kMax}}));
}

// An amount is taken when it is positive and its key is held, and the key is dropped once the
// remainder is not positive. Holding 8 and taking 5 leaves 3; holding 3 and taking 5 removes the
// key instead of leaving -2. A key that was already negative goes the same way: -4 less 1 is -5,
// so it is removed.
TEST(CardRewardTest, ThuHoiTakesBackPositiveAmountsOfHeldKeys) {
  struct Case {
    const char* name;
    Entries from, taken, expected;
  } cases[] = {
      {"equal amount removes the key", {{"Gem", 5}}, {{"Gem", 5}}, {}},
      {"smaller amount subtracts", {{"Gem", 8}}, {{"Gem", 5}}, {{"Gem", 3}}},
      {"larger amount removes the key", {{"Gem", 3}}, {{"Gem", 5}}, {}},
      {"key not held: unchanged", {{"Gold", 3}}, {{"Gem", 5}}, {{"Gold", 3}}},
      {"negative amount: unchanged", {{"Gem", 5}}, {{"Gem", -2}}, {{"Gem", 5}}},
      {"zero amount: unchanged", {{"Gem", 5}}, {{"Gem", 0}}, {{"Gem", 5}}},
      {"held amount not positive: removed", {{"Gem", -4}}, {{"Gem", 1}}, {}},
      {"order of the rest kept", {{"A", 1}, {"B", 5}, {"C", 2}, {"D", 9}}, {{"B", 5}, {"D", 4}}, {{"A", 1}, {"C", 2}, {"D", 5}}},
      {"limits", {{"A", kMax}, {"B", kMax}}, {{"A", kMax - 1}, {"B", kMax}}, {{"A", 1}}},
  };
  for (const auto& c : cases) {
    CardReward bag = Bag(c.from);
    bag.ThuHoiReward(Bag(c.taken));
    EXPECT_EQ(EntriesOf(bag), c.expected) << c.name;
  }
  // Keys are erased from the same bag that is being walked, which would break a loop holding a
  // stale iterator. Gem is 3 less 3 and disappears; Bad is -1, not a positive amount to take, so
  // it stays.
  CardReward self{{"Gem", 3}, {"Bad", -1}};
  self.ThuHoiReward(self);
  EXPECT_EQ(EntriesOf(self), (Entries{{"Bad", -1}})) << "taking a bag back from itself";
}

TEST(CardRewardTest, AddAndQueries) {
  CardReward bag;
  // Adding to a key the bag lacks creates it, even with a negative amount. Such a bag does not
  // count as having resources.
  bag.AddReward("Gem", -3);
  EXPECT_EQ(EntriesOf(bag), (Entries{{"Gem", -3}}));
  EXPECT_FALSE(bag.IsHaveRes());

  // Gem, Gold or Coin counts as a resource when its amount is above zero. A material is recognised
  // by the start of its key, with case respected: M_TicketPet matches, while XM_Stone and m_stone
  // do not.
  struct Case {
    Entries amounts;
    bool res, material;
  } cases[] = {
      {{}, false, false},
      {{{"Gem", 1}}, true, false},
      {{{"Gold", 1}}, true, false},
      {{{"Coin", 1}}, true, false},
      {{{"Gem", 0}, {"Gold", -1}, {"Coin", 0}}, false, false},
      {{{"M_TicketPet", 2}}, false, true},
      {{{"XM_Stone", 2}, {"m_stone", 1}}, false, false},
  };
  for (const auto& c : cases) {
    const CardReward r = Bag(c.amounts);
    EXPECT_EQ(r.IsHaveRes(), c.res) << ::testing::PrintToString(c.amounts);
    EXPECT_EQ(r.IsHaveMaterial(), c.material) << ::testing::PrintToString(c.amounts);
  }

  CardReward currencies;
  currencies.AddGem(4);
  currencies.AddGold(5);
  currencies.AddCoin(6);
  currencies.AddGem(1);
  EXPECT_EQ(EntriesOf(currencies), (Entries{{"Gem", 5}, {"Gold", 5}, {"Coin", 6}}));
  EXPECT_EQ(currencies.GetReward("Missing"), 0);
  // Coin already holds 6, so this sum would overflow; it clamps to kMax just as a merge does.
  currencies.AddReward("Coin", kMax);
  EXPECT_EQ(currencies.GetCoin(), kMax);
}

TEST(GeneralRewardTest, FlattenAndTotals) {
  // Gold sums to 10 + 5 + 5 = 20 and Coin to 7 + 100 = 107. Gem first appears in a chest, so it
  // comes after the reward's own keys. The null entry and the empty chest in the list add nothing.
  GeneralReward reward(CardReward{{"Gold", 10}, {"Coin", 7}});
  reward.Chests = NewList<Ref<ChestReward>>({Chest("a", {{"Gold", 5}, {"Gem", 1}}), nullptr, Chest("empty", {}),
                                             Chest("b", {{"Gold", 5}, {"Coin", 100}})});
  EXPECT_EQ(EntriesOf(reward.ShortenToCardReward()), (Entries{{"Gold", 20}, {"Coin", 107}, {"Gem", 1}}));
  EXPECT_EQ(reward.GetTotalGold(), 20);
  EXPECT_EQ(reward.GetTotalGem(), 1) << "coins and other keys are not gems";
  EXPECT_EQ(EntriesOf(reward), (Entries{{"Gold", 10}, {"Coin", 7}})) << "flattening leaves the reward alone";

  // The reward and its chest each hold kMax, so the total must clamp across the two and not just
  // within one bag.
  GeneralReward huge(CardReward{{"Gem", kMax}});
  huge.Chests = NewList<Ref<ChestReward>>({Chest("c", {{"Gem", kMax}})});
  EXPECT_EQ(huge.GetTotalGem(), kMax);
}

// ---- Copies -------------------------------------------------------------------------

TEST(GeneralRewardTest, BuiltFromAChestSharesIt) {
  auto chest = Chest("box", {{"Gem", 1}});
  GeneralReward reward(chest);
  // The chest's amounts are not folded into the reward's own bag, yet the totals include them.
  // That is why adding 4 to the chest afterwards raises the total from 1 to 5.
  EXPECT_TRUE(reward.empty());
  ASSERT_TRUE(reward.Chests);
  ASSERT_EQ(reward.Chests->size(), 1u);
  chest->AddGem(4);
  EXPECT_EQ(reward.GetTotalGem(), 5);
}

TEST(GeneralRewardTest, CopiesOwnTheirChestsAndTitles) {
  GeneralReward source(CardReward{{"Gold", 1}});
  source.Name = "n";
  source.Source = "s";
  source.Titles = NewMap<std::string, Text>();
  source.Titles->insert_or_assign("t", Text("T"));
  auto chest = Chest("box", {{"Gem", 1}});
  chest->Titles = NewMap<std::string, Text>();
  chest->Titles->insert_or_assign("ct", Text("CT"));
  source.Chests = NewList<Ref<ChestReward>>({chest});

  GeneralReward copy(source);
  // The source, its chest and both title maps are changed after the copy is made. If the copy
  // shared any of them, one of the expectations below would see the new value.
  chest->AddGem(10);
  chest->Titles->insert_or_assign("ct", Text("changed"));
  source.Titles->insert_or_assign("t", Text("changed"));
  source.AddGold(1);

  EXPECT_EQ(copy.GetTotalGem(), 1);
  EXPECT_EQ(copy.GetGold(), 1);
  EXPECT_EQ(copy.Name, Text("n"));
  EXPECT_EQ(copy.Source, Text("s"));
  EXPECT_EQ(copy.Titles->at("t"), Text("T"));
  ASSERT_TRUE(copy.Chests && copy.Chests->at(0));
  // Compares references, not contents: the copied list must hold a different chest object, and not
  // just be a new list pointing at the old one.
  EXPECT_NE(copy.Chests->at(0), chest);
  EXPECT_EQ(copy.Chests->at(0)->Name, Text("box"));
  EXPECT_EQ(copy.Chests->at(0)->Titles->at("ct"), Text("CT"));

  GeneralReward assigned;
  // Assignment runs after the changes above, so it sees the chest at 1 + 10 = 11 gems. It must
  // give the target its own list, as the copy constructor does.
  assigned = source;
  EXPECT_NE(assigned.Chests, source.Chests);
  EXPECT_EQ(assigned.GetTotalGem(), 11);

  ChestReward bare;
  const ChestReward bareCopy(bare);
  EXPECT_FALSE(bareCopy.Titles);
  bare.Titles = NewMap<std::string, Text>();
  EXPECT_FALSE(ChestReward(bare).Titles) << "an empty titles map is not copied";
}

// ---- The explicit JSON form --------------------------------------------------------

TEST(RewardJsonTest, ExplicitReaderKeepsEvery64BitIntegerAndSkipsTheRest) {
  // TooHigh is 2^63, one past kMax, and is skipped instead of being clamped. Whole is skipped too,
  // since 3.0 is written as a fraction even though its value is whole. None of the unsuitable
  // members raises an error, and Last shows that reading goes on after them.
  const auto json = Parse(
      R"({"Small":5,"Big":5000000000,"Low":-9223372036854775808,"High":9223372036854775807,)"
      R"("TooHigh":9223372036854775808,"Fraction":1.5,"Whole":3.0,"Text":"7","List":[1],"Obj":{"a":1},)"
      R"("Null":null,"Bool":true,"Last":-1})");
  const CardReward bag(json);
  EXPECT_EQ(EntriesOf(bag), (Entries{{"Small", 5}, {"Big", 5'000'000'000}, {"Low", kMin}, {"High", kMax}, {"Last", -1}}));

  // Whatever was written reads back exactly, in order.
  const CardReward wide{{"Z", kMax}, {"A", kMin}, {"M", 4'294'967'296}, {"B", -4'294'967'297}};
  // M is 2^32 and B is just below -2^32, so any narrowing to 32 bits would change them. Z before A
  // shows that keys are not sorted on the way.
  EXPECT_EQ(EntriesOf(CardReward(Parse(Dump(wide.ToJsonData())))), EntriesOf(wide));
}

TEST(RewardJsonTest, ExplicitWriterMembersAndOrder) {
  // Each case builds its object inside a function, since the three kinds of reward have different
  // types but share the same writer result.
  struct Case {
    const char* name;
    std::function<boost::json::object()> make;
    const char* expected;
  } cases[] = {
      {"card", [] { return CardReward{{"Gold", 10}, {"Gem", 5}}.ToJsonData(); }, R"({"Gold":10,"Gem":5})"},
      {"chest without name or titles",
       [] {
         ChestReward c;
         c.AddGem(1);
         // A chest writes its name even when it is unset, as null, but leaves out a titles map
         // that has no entries.
         c.Titles = NewMap<std::string, Text>();
         return c.ToJsonData();
       },
       R"({"name":null,"Gem":1})"},
      {"chest with titles",
       [] {
         ChestReward c;
         c.Name = "box";
         c.AddGold(kMax);
         c.Titles = NewMap<std::string, Text>();
         c.Titles->insert_or_assign("b", Text("B"));
         // An unset Text is written as null and its key is kept. Adding b before a shows that
         // titles follow insertion order.
         c.Titles->insert_or_assign("a", Text());
         return c.ToJsonData();
       },
       R"({"name":"box","Gold":9223372036854775807,"titles":{"b":"B","a":null}})"},
      {"general with empty name and source",
       [] {
         GeneralReward g(CardReward{{"Gem", 2}});
         // A general reward leaves out an empty name and an empty chest list, where a chest would
         // still write its name member.
         g.Name = "";
         g.Chests = NewList<Ref<ChestReward>>();
         return g.ToJsonData();
       },
       R"({"Gem":2})"},
      {"general with everything",
       [] {
         GeneralReward g(CardReward{{"Gem", 2}, {"M_Ore", -3}});
         g.Chests = NewList<Ref<ChestReward>>({Chest("c1", {{"Gold", 1}}), Chest("c2", {})});
         g.Source = "battle";
         g.Name = "win";
         g.Titles = NewMap<std::string, Text>();
         g.Titles->insert_or_assign("k", Text("v"));
         return g.ToJsonData();
       },
       R"({"Gem":2,"M_Ore":-3,"chests":[{"name":"c1","Gold":1},{"name":"c2"}],"source":"battle","name":"win",)"
       R"("titles":{"k":"v"}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(c.make()), c.expected) << c.name;

  // The virtual writer: through a CardReward reference, the form of the object.
  ChestReward chest;
  chest.Name = "x";
  // Calling through the base type must still reach the chest's own writer; a non-virtual call
  // would lose the name and give an empty object.
  const CardReward& asBag = chest;
  EXPECT_EQ(Dump(asBag.ToJsonData()), R"({"name":"x"})");
}

TEST(RewardJsonTest, ExplicitFormRoundTrip) {
  GeneralReward g(CardReward{{"Gem", 6'000'000'000}, {"Gold", kMin}});
  auto chest = Chest("c", {{"Coin", kMax}, {"M_Ore", 1}});
  chest->Titles = NewMap<std::string, Text>();
  chest->Titles->insert_or_assign("title", Text("Chest!"));
  g.Chests = NewList<Ref<ChestReward>>({chest, Chest("d", {{"Gem", -1}})});
  g.Source = "src";
  g.Name = "nm";
  g.Titles = NewMap<std::string, Text>();
  g.Titles->insert_or_assign("t2", Text("two"));
  g.Titles->insert_or_assign("t1", Text("one"));

  // Comparing the text before and after covers member order as well as values. The separate checks
  // that follow look at the objects themselves, so a member dropped by the writer would not go
  // unnoticed.
  const std::string text = Dump(g.ToJsonData());
  const GeneralReward back(Parse(text));
  EXPECT_EQ(Dump(back.ToJsonData()), text);
  EXPECT_EQ(EntriesOf(back), EntriesOf(g));
  ASSERT_TRUE(back.Chests);
  ASSERT_EQ(back.Chests->size(), 2u);
  EXPECT_EQ(EntriesOf(*back.Chests->at(0)), (Entries{{"Coin", kMax}, {"M_Ore", 1}}));
  EXPECT_EQ(back.Chests->at(0)->Titles->at("title"), Text("Chest!"));
  EXPECT_EQ(back.Chests->at(1)->Name, Text("d"));
  EXPECT_EQ(back.Source, Text("src"));
  EXPECT_EQ(back.Name, Text("nm"));
}

TEST(RewardJsonTest, ExplicitReaderOptionalMembers) {
  // An empty chests array and a null titles member both read as absent. Name and source may be
  // missing altogether, unlike the name of a chest.
  const GeneralReward plain(Parse(R"({"Gem":1,"chests":[],"titles":null})"));
  EXPECT_FALSE(plain.Chests) << "an empty chests array gives no chests";
  EXPECT_FALSE(plain.Titles);
  EXPECT_FALSE(plain.Name);
  EXPECT_FALSE(plain.Source);

  // A general reward and a chest treat an empty titles object differently: here it yields an empty
  // map, while the chest below is left with none.
  const GeneralReward emptyTitles(Parse(R"({"titles":{}})"));
  ASSERT_TRUE(emptyTitles.Titles) << "a present titles object makes a map";
  EXPECT_TRUE(emptyTitles.Titles->empty());

  // The name member must be present in a chest, but null is accepted as its value and leaves Name
  // unset.
  const ChestReward chest(Parse(R"({"name":null,"titles":{},"Gem":2})"));
  EXPECT_FALSE(chest.Name);
  EXPECT_FALSE(chest.Titles) << "a chest takes titles only when they hold members";
  EXPECT_EQ(chest.GetGem(), 2);
}

TEST(RewardJsonTest, ExplicitReaderFailures) {
  // A failure names the place it happened, so the fragments check the path as well as the reason.
  struct Case {
    const char* json;
    const char* fragment;  // of the error message
  } cases[] = {
      {R"({"Gem":1})", "ChestReward: missing member \"name\""},
      {R"({"name":5})", "ChestReward.name: expected"},
  };
  for (const auto& c : cases) {
    try {
      ChestReward chest(Parse(c.json));
      // Reached when the constructor did not throw. It records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << c.json << " was read";
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  struct GeneralCase {
    const char* json;
    const char* fragment;
  } general[] = {
      {R"({"chests":[{"name":"a"},{"Gem":1}]})", "GeneralReward.chests[1]: missing member \"name\""},
      {R"({"chests":[7]})", "GeneralReward.chests[0]: expected an object"},
      {R"({"source":[]})", "GeneralReward.source"},
      {R"({"titles":{"a":1}})", "GeneralReward.titles.a"},
  };
  for (const auto& c : general) {
    try {
      GeneralReward reward(Parse(c.json));
      ADD_FAILURE() << c.json << " was read";
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// ---- The field form ------------------------------------------------------------------

struct RewardHolder {
  // The three fields cover a bag held by value, one held by reference and a list of references,
  // because null means something different for each.
  CardReward reward;
  Ref<GeneralReward> general;
  ListRef<Ref<GeneralReward>> Rewards;
  ENGINE_JSON_RECORD(RewardHolder)
};
// The fields are listed in the order in which the expected JSON below has its keys.
ENGINE_JSON_DEFINE(RewardHolder, reward, general, Rewards)

TEST(RewardJsonTest, AsAFieldOnlyTheAmountsTravel) {
  RewardHolder holder;
  holder.reward = CardReward{{"Gold", kMax}, {"Gem", -5}};
  holder.general = New<GeneralReward>(CardReward{{"Coin", 3}});
  // Name, Source and Chests are set so that their absence from the JSON proves something. Unlike
  // the explicit form, the field form carries nothing but the reward's own amounts, so the 9 gems
  // in the chest are lost too.
  holder.general->Name = "hidden";
  holder.general->Source = "hidden";
  holder.general->Chests = NewList<Ref<ChestReward>>({Chest("c", {{"Gem", 9}})});
  // The same object appears here and in general, and is written out in full both times. The null
  // element keeps its place in the list.
  holder.Rewards = NewList<Ref<GeneralReward>>({holder.general, nullptr});

  const std::string json = engine::ToJson(holder);
  EXPECT_EQ(json, R"({"reward":{"Gold":9223372036854775807,"Gem":-5},"general":{"Coin":3},)"
                  R"("Rewards":[{"Coin":3},null]})");

  RewardHolder back;
  // Reading into an existing holder must replace the bag and not merge into it, or Stale would
  // survive.
  back.reward = CardReward{{"Stale", 1}};
  engine::FromJson(json, back);
  EXPECT_EQ(EntriesOf(back.reward), (Entries{{"Gold", kMax}, {"Gem", -5}})) << "a fresh bag, in order";
  ASSERT_TRUE(back.general);
  EXPECT_EQ(EntriesOf(*back.general), (Entries{{"Coin", 3}}));
  EXPECT_FALSE(back.general->Chests);
  EXPECT_FALSE(back.general->Name);
  ASSERT_TRUE(back.Rewards);
  EXPECT_EQ(back.Rewards->size(), 2u);
  EXPECT_FALSE(back.Rewards->at(1));
}

TEST(RewardJsonTest, AsAFieldTheAmountsAreStrict) {
  // The explicit reader skips amounts like these, but the field reader throws. Text, a fraction, a
  // number one past kMax and an array in place of the object are all refused.
  const char* bad[] = {
      R"({"reward":{"Gem":"5"}})",
      R"({"reward":{"Gem":1.5}})",
      R"({"reward":{"Gem":9223372036854775808}})",
      R"({"reward":[1]})",
  };
  for (const char* json : bad) {
    EXPECT_THROW(engine::FromJson<RewardHolder>(json), engine::JsonError) << json;
  }
  // A bag held by value cannot be null, so null reads as an empty bag, while a reference becomes
  // null itself.
  const auto nulls = engine::FromJson<RewardHolder>(R"({"reward":null,"general":null})");
  EXPECT_TRUE(nulls.reward.empty());
  EXPECT_FALSE(nulls.general);
}

}  // namespace
