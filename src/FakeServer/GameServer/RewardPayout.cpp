/*
 * Turns a reward into rows of the player's data and tables. GrantReward copies the reward, expands
 * its special keys in the copy, stores changed pets, then hands the flattened copy to
 * GrantCardReward, which runs the four grant methods in turn. Each of those picks the keys it
 * knows from the same card and passes over the others. They share the UserInfo, whose lists are
 * loaded when first needed and then kept in step with the tables. Nothing rolls back: a failure
 * leaves earlier table writes in place.
 */
#include "FakeServer/GameServer/RewardPayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/DateTime.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/ItemFactory.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// The size test must come first: for a text shorter than the suffix the subtraction would wrap and
// substr would throw.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsMaterialKey(std::string_view key) {
  return std::any_of(consts::MaterialPrefixes.begin(), consts::MaterialPrefixes.end(),
                     [&](std::string_view prefix) { return StartsWith(key, prefix); });
}

// Holds a value at the nearest 32-bit bound instead of letting it wrap: 3,000,000,000 becomes
// 2,147,483,647.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A float rounded half to even, held at the 64-bit range.
int64_t RoundToInt64(float v) {
  const float r = std::nearbyint(v);
  // Only NaN differs from itself, so this answers 0 for it before the range tests, which NaN would
  // pass through.
  if (!(r == r)) return 0;
  // As a float this bound is 2^63, the first value that no longer fits, hence >= here. Casting
  // such a value would be undefined behaviour.
  if (r >= 9223372036854775807.f) return std::numeric_limits<int64_t>::max();
  if (r <= -9223372036854775808.f) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

// The bonus of a purchase on an amount: round(amount x percent / 100), the
// product in 64-bit integers, then divided in single precision.
int64_t BonusOf(int64_t amount, int16_t percent) {
  // 15 at 10 percent gives 150 / 100 = 1.5, rounded to 2; 25 at 10 percent gives 2.5, which also
  // becomes 2 because halves go to the even number.
  return RoundToInt64(static_cast<float>(checked::Mul(amount, percent)) / 100.f);
}

// One lucky draw: a key of the lucky-draw table picked by its weight.
std::string LuckyDraw() {
  const Text key = ItemRules::PickWeightedKey(RandomUtils::AsRandomSource());
  if (!key) throw std::runtime_error("the lucky-draw table has no weights");
  return *key;
}

// Answers the first row of that name, or null for a missing list or no match; null and nameless
// rows are skipped. The row is the list's own, so a change made through it shows in the list.
template <class T>
Ref<T> FindByName(const ListRef<Ref<T>>& rows, std::string_view name) {
  if (!rows) return nullptr;
  for (const Ref<T>& row : *rows)
    if (row && row->Name && *row->Name == name) return row;
  return nullptr;
}

const PetConfig& PetConfigOf(const std::string& name) {
  if (const auto& pets = ConfigManager::Pets) {
    auto it = pets->find(name);
    if (it != pets->end() && it->second) return *it->second;
  }
  throw std::runtime_error("no pet configuration for '" + name + "'");
}

// Loads the gamer row once and keeps it in info, so later grants in the same request work on the
// same object. Throws rather than answering without a player.
GamerData& LoadGamer(UserInfo& info) {
  if (!info.Gamer) info.Gamer = GamerUI::Get(info.GID);
  if (!info.Gamer) throw std::runtime_error("no player with the number " + std::to_string(info.GID));
  return *info.Gamer;
}

// Coins granted are kept in the stored gamer row like gold and gems.
// The seed drop weights from a rarity on, as floats.
std::vector<float> SeedWeights(int32_t minRarity) {
  std::vector<float> weights;
  const Ref<VuonConfig>& config = ConfigManager::Vuon;
  if (!config || !config->SeedDropRate) return weights;
  const auto& rates = *config->SeedDropRate;
  // Index 0 of the result stands for minRarity, not for rarity 0: with five rates and minRarity 2
  // it holds the weights of rarities 2, 3 and 4. A minRarity past the table gives an empty list.
  // Callers have to add minRarity back.
  for (std::size_t i = static_cast<std::size_t>(std::max(minRarity, 0)); i < rates.size(); ++i)
    weights.push_back(static_cast<float>(rates[i]));
  return weights;
}

// Marks the pass's tier bought on the player's row of a grow-up track (made
// when the player has none yet) and stores it.
void UnlockPassTier(UserInfo& info, std::string_view track, std::string_view key) {
  if (!info.GrownUp) info.GrownUp = NewList<Ref<GrownUpData>>();
  Ref<GrownUpData> row = FindByName(info.GrownUp, track);
  if (!row) {
    row = GrownUpUI::Create(info.GID, track);
    if (!row) return;
    info.GrownUp->push_back(row);
  }
  // Flags are only set here and never cleared, so buying one tier keeps the other.
  if (EndsWith(key, GrownUpData::Tier[1])) row->VIP = true;
  if (EndsWith(key, GrownUpData::Tier[2])) row->SUPER = true;
  GrownUpUI::Update(row);
}

}  // namespace

Ref<GeneralReward> RewardPayout::GrantReward(const Ref<UserInfo>& userInfo, const GeneralReward& reward,
                                               std::string_view source, bool appendToRewards, int16_t bonusPercent) {
  if (!userInfo) throw std::invalid_argument("GrantReward needs the player's data");
  UserInfo& info = *userInfo;
  // Bonuses and expansions change this copy, so the caller's reward stays as it was and the answer
  // shows what was really paid.
  auto work = New<GeneralReward>(reward);
  // The walk goes over the keys as they were; amounts are read and changed
  // in the working copy only.
  std::vector<std::string> keys;
  // Expansion inserts and erases entries, which must not happen to a container while it is being
  // iterated. A key that a draw or seed box adds gets no turn of its own unless the reward already
  // held it.
  keys.reserve(work->size());
  for (const auto& [key, amount] : *work) keys.push_back(key);

  ListRef<Ref<PetData>> pets;
  std::vector<std::string> grantedPets;

  for (const std::string& key : keys) {
    if (!work->contains(key)) continue;

    // Applied before the expansions below and to the amount now in the copy: 100 gems at 20
    // percent become 120. The material bonus is held to 32 bits, the gem bonus is not.
    if (bonusPercent != 0) {
      const int64_t amount = work->GetReward(key);
      if (StartsWith(key, consts::MaterialPrefixes[0])) {
        work->insert_or_assign(key, checked::Add(amount, Clamp32(BonusOf(amount, bonusPercent))));
      } else if (key == CardReward::GEM_CARD) {
        work->insert_or_assign(key, checked::Add(amount, BonusOf(amount, bonusPercent)));
      }
    }

    // The marker key is replaced by the drawn keys, one for each draw; with an amount of 0 or less
    // it is simply removed.
    if (Contains(key, consts::LuckyDrawMarker)) {
      const int64_t draws = work->GetReward(key);
      for (int64_t i = 0; i < draws; ++i) work->AddReward(LuckyDraw(), 1);
      work->erase(key);
    } else if (StartsWith(key, consts::SeedBoxPrefix)) {
      const std::string_view rest = std::string_view(key).substr(consts::SeedBoxPrefix.size());
      int32_t rarity = 0;
      const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), rarity);
      // The whole remainder has to be a number: "3" names a rarity, while "3x" or nothing does
      // not. A key that is neither a number nor the random marker stays in the copy untouched.
      const bool isRarity = !rest.empty() && error == std::errc() && end == rest.data() + rest.size();
      if (rest == consts::SeedBoxRandomMarker || isRarity) {
        const int64_t seeds = work->GetReward(key);
        work->erase(key);
        CardReward bag;
        // Above ten random seeds the rarities are split by their shares, and each seed then gets a
        // random name of its rarity. Up to ten, or with a fixed rarity, every seed is drawn
        // singly. The split starts at rarity 0, so the index q is the rarity itself.
        if (!isRarity && seeds > 10) {
          const std::vector<int32_t> counts = SplitSeedCounts(seeds, 0);
          for (std::size_t q = 0; q < counts.size(); ++q)
            for (int32_t n = 0; n < counts[q]; ++n) bag.AddReward(RandomSeedName(static_cast<int32_t>(q)), 1);
        } else {
          for (int64_t n = 0; n < seeds; ++n)
            bag.AddReward(RandomSeedName(isRarity ? rarity : RandomSeedQuality(0)), 1);
        }
        if (seeds >= 1) work->MergeReward(bag);
      }
    }

    if (Contains(key, consts::PetMarker)) {
      const int64_t cards = work->GetReward(key);
      if (cards >= 1) {
        // Read from the table once for the whole walk, not taken from info.ListPets; the changed
        // list replaces that one after the walk.
        if (!pets) pets = PetUI::GetAll(info.GID);
        if (!pets) pets = NewList<Ref<PetData>>();
        grantedPets.push_back(key);
        if (Ref<PetData> pet = FindByName(pets, key)) {
          pet->CardNumber = checked::Add(pet->CardNumber, cards);
        } else {
          auto fresh = New<PetData>();
          fresh->GID = info.GID;
          fresh->Name = key;
          fresh->Level = 1;
          // The first card becomes the pet itself: 5 cards for a pet not yet owned give level 1
          // with 4 cards left. An owned pet gets all 5.
          fresh->CardNumber = cards - 1;
          fresh->Rarity = PetConfigOf(key).rarity;
          pets->push_back(std::move(fresh));
        }
      }
    }

    if (Contains(key, consts::GrownUpPassMarker)) {
      // The two tracks are tested separately, so a key naming both would unlock its tier on both.
      if (Contains(key, GrownUpData::GrownUpType[0])) {
        QuestProgress::UpdateGrowUpByLamp(userInfo);
        UnlockPassTier(info, GrownUpData::GrownUpType[0], key);
      }
      if (Contains(key, GrownUpData::GrownUpType[1])) {
        QuestProgress::UpdateGrowUpByProgress(userInfo);
        UnlockPassTier(info, GrownUpData::GrownUpType[1], key);
      }
    }

    if (Contains(key, consts::DailyOfferMarker)) {
      // The key's amount plays no part: the row is written in its starting state, with index -1
      // and nothing claimed, and the list is then read back from the table.
      auto offer = New<DailyRewardOfferData>();
      offer->GID = info.GID;
      offer->Name = key;
      offer->lastIndex = -1;
      offer->lastClaim = engine::DateTime::MinValue;
      offer->allClaimed = false;
      DailyRewardOfferUI::Update(offer);
      info.DailyRewardOffers = DailyRewardOfferUI::GetAll(info.GID);
    }
  }

  // Pet rows are written only after the walk, so an exception during it stores no pet, though
  // passes and daily offers already handled are stored.
  if (!grantedPets.empty()) {
    info.ListPets = pets;
    for (const std::string& name : grantedPets)
      if (Ref<PetData> pet = FindByName(pets, name)) PetUI::Upsert(pet);
    GamerData& gamer = LoadGamer(info);
    const int64_t gid = gamer.GID;
    // The battle rating needs all of these lists. Those already in info are used as they are; the
    // others are loaded here, and the item and hero grants below append to them.
    if (!info.ListItems) info.ListItems = table_rows::AnswerList(ItemUI::ViewAll(gid));
    if (!info.ListHeroes) info.ListHeroes = table_rows::AnswerList(HeroUI::ViewAll(gid));
    if (!info.Equipment) info.Equipment = EquipmentUI::Get(gid);
    if (!info.PetEquipment) info.PetEquipment = PetEquipUI::Get(gid);
    std::vector<StatMod> mods;
    std::vector<StatMod> tmp;
    UserInfoUtils::GetStatModColection(info, mods, tmp);
    gamer.BattlePoint = UserInfoUtils::GetChienLuc(mods, UserInfoUtils::GetStatChienLucFromHero(info),
                                                   UserInfoUtils::GetStatChienLucFromPet(info));
    GamerUI::SetBattlePoint(gid, gamer.BattlePoint);
  }

  GrantCardReward(userInfo, work->ShortenToCardReward(), source);

  if (appendToRewards) AppendReward(info, work);
  return work;
}

void RewardPayout::GrantCardReward(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source) {
  GrantCurrencies(userInfo, card, source);
  GrantMaterials(userInfo, card);
  GrantItems(userInfo, card);
  GrantHeroes(userInfo, card);
}

// Adds each currency to the gamer object and sums it, then writes the sums to the stored row after
// the loop, so both sides change by the same amounts. A currency missing from the card is written
// as an addition of 0.
void RewardPayout::GrantCurrencies(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source) {
  if (!userInfo) throw std::invalid_argument("GrantCurrencies needs the player's data");
  if (card.empty()) return;
  int64_t gems = 0;
  int64_t gold = 0;
  int64_t coins = 0;
  bool granted = false;
  for (const auto& [key, amount] : card) {
    if (amount < 1) continue;
    if (key == CardReward::GEM_CARD) {
      LoadGamer(*userInfo).CongGem(amount, source);
      gems = checked::Add(gems, amount);
    } else if (key == CardReward::GOLD_CARD) {
      LoadGamer(*userInfo).CongGold(amount, source);
      gold = checked::Add(gold, amount);
    } else if (key == CardReward::COIN_CARD) {
      LoadGamer(*userInfo).CongCoin(amount, source);
      coins = checked::Add(coins, amount);
    } else {
      continue;
    }
    granted = true;
  }
  // Besides saving the writes, this protects the next line: Gamer may still be null when no
  // currency was granted, as only LoadGamer fills it.
  if (!granted) return;
  const int64_t gid = userInfo->Gamer->GID;
  GamerUI::AddGold(gid, gold);
  GamerUI::AddGem(gid, gems);
  GamerUI::AddCoin(gid, coins);
}

// Amounts are not filtered here, so zero and negative ones reach the table too, held to 32 bits.
void RewardPayout::GrantMaterials(const Ref<UserInfo>& userInfo, const CardReward& card) {
  if (!userInfo) throw std::invalid_argument("GrantMaterials needs the player's data");
  UserInfo& info = *userInfo;
  for (const auto& [key, amount] : card) {
    if (!IsMaterialKey(key)) continue;
    if (!info.ListMaterials) info.ListMaterials = MaterialUI::GetAll(info.GID);
    if (!info.ListMaterials) info.ListMaterials = NewList<Ref<MaterialData>>();
    Ref<MaterialData> row = MaterialUI::AddMaterial(info.GID, key, Clamp32(amount));
    auto& list = *info.ListMaterials;
    // The old entry is dropped before the stored row is added, so a material is listed once and
    // not counted twice. The updated row moves to the end of the list.
    std::erase_if(list, [&](const Ref<MaterialData>& m) { return m && m->Name && *m->Name == key; });
    if (row) list.push_back(std::move(row));
  }
}

std::vector<std::string> RewardPayout::GrantItems(const Ref<UserInfo>& userInfo, const CardReward& card) {
  if (!userInfo) throw std::invalid_argument("GrantItems needs the player's data");
  UserInfo& info = *userInfo;
  std::vector<std::string> ids;
  const auto& defs = ConfigManager::ItemDefs;
  if (!defs) return ids;
  for (const auto& [key, amount] : card) {
    auto it = defs->find(key);
    if (it == defs->end()) continue;
    if (!info.ListItems) {
      // Called for its check: it throws for an unknown player before any item is read or made.
      LoadGamer(info);
      info.ListItems = table_rows::AnswerList(ItemUI::ViewAll(info.GID));
      if (!info.ListItems) info.ListItems = NewList<Ref<ItemData>>();
    }
    // The amount is a level, not a count: 12 gives one item of level 12, and 0 gives a player of
    // level 7 one item of level 7.
    const int32_t level = amount > 0 ? Clamp32(amount) : LoadGamer(info).Lvl;
    Ref<ItemData> item = ItemFactory::MakeItem(key, static_cast<EquipSlot>(it->second.Loai), static_cast<Rarity>(it->second.Pham),
                                  std::max(level, 1));
    // The owner has to be set before Add stores the row.
    item->GID = info.GID;
    ItemUI::Add(item);
    info.ListItems->push_back(item);
    ids.push_back(std::string(TextOf(item->ID)));
  }
  return ids;
}

std::vector<std::string> RewardPayout::GrantHeroes(const Ref<UserInfo>& userInfo, const CardReward& card) {
  if (!userInfo) throw std::invalid_argument("GrantHeroes needs the player's data");
  UserInfo& info = *userInfo;
  std::vector<std::string> ids;
  const auto& heroes = ConfigManager::Heroes;
  if (!heroes) return ids;
  for (const auto& [key, amount] : card) {
    (void)amount;  // a hero is granted once, whatever the amount
    if (!heroes->contains(key)) continue;
    if (!info.ListHeroes) {
      LoadGamer(info);
      info.ListHeroes = table_rows::AnswerList(HeroUI::ViewAll(info.GID));
      if (!info.ListHeroes) info.ListHeroes = NewList<Ref<HeroData>>();
    }
    // An owned hero is passed over, so a repeated grant adds no second row and no id.
    if (FindByName(info.ListHeroes, key)) continue;
    Ref<HeroData> hero = HeroUI::AddHero(info.GID, key);
    if (!hero) continue;
    // The list gets its own copy, so later changes to it do not touch the row AddHero answered.
    // The id is read before the move below empties hero.
    hero = hero->Clone();
    ids.push_back(std::string(TextOf(hero->ID)));
    info.ListHeroes->push_back(std::move(hero));
  }
  return ids;
}

std::string RewardPayout::RandomSeedName(int32_t rarity) {
  // These views point into the configuration's own names, so the pick is copied into a string
  // before it is answered.
  std::vector<std::string_view> names;
  if (const Ref<VuonConfig>& config = ConfigManager::Vuon; config && config->HatRarity)
    for (const auto& [name, seedRarity] : *config->HatRarity)
      if (static_cast<int32_t>(seedRarity) == rarity) names.push_back(name);
  if (names.empty()) throw std::runtime_error("no seed of rarity " + std::to_string(rarity));
  return std::string(names[static_cast<std::size_t>(RandomUtils::RandomIndex(static_cast<int32_t>(names.size())))]);
}

// WeightedPick answers an index into weights that begin at m, so m is added back: with minRarity
// 2, a pick of 1 means rarity 3.
int32_t RewardPayout::RandomSeedQuality(int32_t minRarity) {
  const int32_t m = std::max(minRarity, 0);
  const int32_t pick = RandomUtils::WeightedPick(SeedWeights(m));
  // Without a weight to pick the seed is of the lowest rarity asked for.
  return m + std::max(pick, 0);
}

std::vector<int32_t> RewardPayout::SplitSeedCounts(int64_t total, int32_t minRarity) {
  const std::vector<float> weights = SeedWeights(minRarity);
  float sum = 0.f;
  for (float w : weights) sum += w;
  std::vector<int32_t> counts;
  // Written as a negation so that NaN is caught along with 0 and below; the division by sum
  // further down relies on it.
  if (!(sum > 0.f)) return counts;
  int64_t counted = 0;
  for (float w : weights) {
    // With weights 50, 30 and 20 and a total of 11, the shares 5.5, 3.3 and 2.2 become 5, 3 and 2,
    // which leaves one seed for the draw below.
    const float share = std::floor(w / sum * static_cast<float>(total));
    const int32_t n = share >= 2147483648.f ? std::numeric_limits<int32_t>::max()
                      : share <= 0.f        ? 0
                                            : static_cast<int32_t>(share);
    counts.push_back(n);
    counted += n;
  }
  // Hands out what rounding down left over, by the same weights. If no weight can be picked the
  // loop stops, and the counts then add up to less than total.
  while (counted < total) {
    const int32_t i = RandomUtils::WeightedPick(weights);
    if (i < 0) break;
    counts[static_cast<std::size_t>(i)] = counts[static_cast<std::size_t>(i)] < std::numeric_limits<int32_t>::max()
                                              ? counts[static_cast<std::size_t>(i)] + 1
                                              : counts[static_cast<std::size_t>(i)];
    // Counted even when the entry is already at the 32-bit maximum and cannot grow; otherwise the
    // loop might not end.
    ++counted;
  }
  return counts;
}
