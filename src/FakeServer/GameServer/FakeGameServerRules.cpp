/*
 * Gives callers one entry point on FakeGameServer to rules implemented in separate groups. A call
 * passes its arguments on in the same order and hands back the group's result, with no check or
 * state of its own, so a null Ref reaches the group as it came. An exception passes through too:
 * inside a handler, RunHandler turns it into a failure answer, and InvokeHandler then rolls back
 * its active transaction.
 */
#include "FakeServer/GameServer/FakeGameServer.h"

#include "FakeServer/GameServer/Accounts.h"
#include "FakeServer/GameServer/BattleSupport.h"
#include "FakeServer/GameServer/ItemFactory.h"
#include "FakeServer/GameServer/MerchantStock.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ShopRules.h"

// The shared rules under their names on the server; each forwards to its
// group.

bool FakeGameServer::CheckAccess(const GIDRequest& request) { return Accounts::CheckAccess(request); }

Ref<UserInfo> FakeGameServer::UpdateQuestProgress(const Ref<UserInfo>& info, QuestType questType, int64_t value) {
  return QuestProgress::UpdateQuestProgress(info, questType, value);
}
Ref<UserInfo> FakeGameServer::NextQuest(const Ref<UserInfo>& info) { return QuestProgress::NextQuest(info); }
Ref<UserInfo> FakeGameServer::UpdateGrowUpByProgress(const Ref<UserInfo>& info) {
  return QuestProgress::UpdateGrowUpByProgress(info);
}
Ref<UserInfo> FakeGameServer::UpdateGrowUpByLamp(const Ref<UserInfo>& info) {
  return QuestProgress::UpdateGrowUpByLamp(info);
}

Ref<MerchantData> FakeGameServer::GenerateMerchantStock(const Ref<UserInfo>& info) {
  return MerchantStock::GenerateMerchantStock(info);
}
// rate and scale are both floats, so swapping them still compiles; keep their order the same here
// and in the group.
Ref<CardReward> FakeGameServer::MakeMerchantCard(const MerchantConfig& config, float rate, float scale) {
  return MerchantStock::MakeMerchantCard(config, rate, scale);
}

// bonusPercent is narrowed to 16 bits at the call, before the group sees it: a caller's 40000
// would arrive as -25536.
Ref<GeneralReward> FakeGameServer::GrantReward(const Ref<UserInfo>& userInfo, const GeneralReward& reward,
                                               std::string_view source, bool appendToRewards, int16_t bonusPercent) {
  return RewardPayout::GrantReward(userInfo, reward, source, appendToRewards, bonusPercent);
}
void FakeGameServer::GrantCardReward(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source) {
  RewardPayout::GrantCardReward(userInfo, card, source);
}
void FakeGameServer::GrantCurrencies(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source) {
  RewardPayout::GrantCurrencies(userInfo, card, source);
}
// Unlike GrantCurrencies, this takes no source, so a caller's source text goes no further than the
// currency and whole-card calls.
void FakeGameServer::GrantMaterials(const Ref<UserInfo>& userInfo, const CardReward& card) {
  RewardPayout::GrantMaterials(userInfo, card);
}
std::vector<std::string> FakeGameServer::GrantItems(const Ref<UserInfo>& userInfo, const CardReward& card) {
  return RewardPayout::GrantItems(userInfo, card);
}
std::vector<std::string> FakeGameServer::GrantHeroes(const Ref<UserInfo>& userInfo, const CardReward& card) {
  return RewardPayout::GrantHeroes(userInfo, card);
}
std::string FakeGameServer::RandomSeedName(int32_t rarity) { return RewardPayout::RandomSeedName(rarity); }
int32_t FakeGameServer::RandomSeedQuality(int32_t minRarity) { return RewardPayout::RandomSeedQuality(minRarity); }
// total stays 64-bit on its way to the group, while each count that comes back is 32-bit.
std::vector<int32_t> FakeGameServer::SplitSeedCounts(int64_t total, int32_t minRarity) {
  return RewardPayout::SplitSeedCounts(total, minRarity);
}

Ref<ItemData> FakeGameServer::MakeItem(std::string_view name, EquipSlot type, Rarity rarity, int32_t level) {
  return ItemFactory::MakeItem(name, type, rarity, level);
}

// All five parameters have the same type, so the compiler can't catch a swapped pair such as name
// and avatar.
int64_t FakeGameServer::CreateAccount(const Text& name, const Text& avatar, const Text& deviceId, const Text& lang,
                                      const Text& platform) {
  return Accounts::CreateAccount(name, avatar, deviceId, lang, platform);
}
std::string FakeGameServer::NewAccessToken() { return Accounts::NewAccessToken(); }
std::string FakeGameServer::DeviceAccountEntry(std::string_view deviceId) {
  return Accounts::DeviceAccountEntry(deviceId);
}

Ref<UserInfo> FakeGameServer::AfterBattleUpdate(const Ref<BattleData>& battle, const Ref<UserInfo>& userInfo) {
  return battle_rules::AfterBattleUpdate(battle, userInfo);
}
// Only keys come back; a caller that also needs the scores looks them up in its own map.
std::vector<std::string> FakeGameServer::SortKeysByValue(const engine::OrderedMap<std::string, int64_t>& scores) {
  return battle_rules::SortKeysByValue(scores);
}

// A returned Refusal is only a value and notes no answer code. The handler must still answer it
// through MakeError, or the dispatch would take the missing code as OK and commit. row is passed
// by reference, so the group can set the caller's Ref.
std::optional<Refusal> FakeGameServer::CheckOffer(UserInfo& info, const PurchaseRequestBase& request,
                                                  Ref<OfferStoreData>& row) {
  return ShopRules::CheckOffer(info, request, row);
}
