#pragma once
// The reward payout: every handler that gives the player something pays it
// here, into the answer's UserInfo and into the tables in the same step.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ShareClientServer/SharedTypes.h"

struct UserInfo;
class CardReward;
class GeneralReward;

class RewardPayout {
 public:
  // Pays a reward into userInfo and the tables: lucky draws, seed boxes,
  // pet cards, passes and daily offers of the reward's own keys are
  // expanded, the bonus percent raises gems and the first material prefix's
  // materials, then currencies, materials, items and heroes of the reward
  // and its chests are granted. Answers the processed copy (reward itself
  // is not changed), which is also appended to userInfo.Rewards when asked.
  // Throws std::invalid_argument for a null userInfo; other failures (a
  // pet key without configuration, an empty lucky-draw table, a seed rarity
  // without seeds) propagate, keeping what was paid before them.
  static Ref<GeneralReward> GrantReward(const Ref<UserInfo>& userInfo, const GeneralReward& reward,
                                        std::string_view source, bool appendToRewards, int16_t bonusPercent);
  // GrantCurrencies, GrantMaterials, GrantItems and GrantHeroes, in order.
  static void GrantCardReward(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source);
  // Gems, gold and coins of amounts of 1 and above, into Gamer and the
  // stored gamer row (64-bit totals).
  static void GrantCurrencies(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source);
  // Every key of a material prefix, into the material table and
  // ListMaterials (the stored count replaces the listed one).
  static void GrantMaterials(const Ref<UserInfo>& userInfo, const CardReward& card);
  // One item per key of the item definitions, at the amount's level (the
  // player's level for 0 and below, at least 1); answers the new ids.
  static std::vector<std::string> GrantItems(const Ref<UserInfo>& userInfo, const CardReward& card);
  // One hero per key of the hero configuration the player lacks; answers
  // the new ids.
  static std::vector<std::string> GrantHeroes(const Ref<UserInfo>& userInfo, const CardReward& card);

  // A random seed name of that rarity; throws std::runtime_error when no
  // seed has it.
  static std::string RandomSeedName(int32_t rarity);
  // A random seed rarity of at least minRarity, by the seed drop weights.
  static int32_t RandomSeedQuality(int32_t minRarity);
  // How many of total seeds fall to each rarity from minRarity on (index 0
  // is minRarity): the weights' shares rounded down, the rest drawn one by
  // one. Empty when the weights sum to 0 or less.
  static std::vector<int32_t> SplitSeedCounts(int64_t total, int32_t minRarity);
};
