// The settings lookups of ConfigManager: named numbers, tables and lists of
// the general settings, each with its built-in default, and the lookups on
// the hero/skill table.

#include <algorithm>
#include <limits>

#include "Engine/Json.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// Every path built below chains back to this root by address, key by key, so an error can name the
// full position of a bad value. Parents are named objects rather than temporaries because a child
// path is given their address.
const engine::JsonPath kSettingsRoot(nullptr, consts::AssetGeneralSettings);

// The member `key` of the general settings; null when the settings or the
// member are missing.
const boost::json::value* Setting(std::string_view key) {
  // if_object gives null for anything but an object, so settings that are null or of another kind
  // behave as if no member were set. The returned pointer refers into GeneralSettings itself and
  // must not be kept across a change of that value.
  const boost::json::object* o = ConfigManager::GeneralSettings.if_object();
  return o ? o->if_contains(key) : nullptr;
}

// The value read as T; a value of another kind throws engine::JsonError
// naming the setting ("GeneralSettings.BattleEnergyCost: expected ...").
template <class T>
T ReadValue(const boost::json::value& v, const engine::JsonPath& path) {
  T out{};
  engine::json::Read(v, out, path);
  return out;
}

// The fallback replaces an absent member and nothing else: a member that is present but null still
// goes to ReadValue. ScalarOrNull differs in just that case.
template <class T>
T Scalar(std::string_view key, T fallback) {
  const boost::json::value* v = Setting(key);
  if (!v) return fallback;
  return ReadValue<T>(*v, engine::JsonPath(&kSettingsRoot, key));
}

// As Scalar, with a null value also taken as missing.
template <class T>
T ScalarOrNull(std::string_view key, T fallback) {
  const boost::json::value* v = Setting(key);
  if (!v || v->is_null()) return fallback;
  return ReadValue<T>(*v, engine::JsonPath(&kSettingsRoot, key));
}

// Entry `name` of the table under `key`; fallback when the table (or a null
// one) or the entry is missing. A table that is not an object throws.
template <class T>
T TableEntry(std::string_view key, std::string_view name, T fallback) {
  const boost::json::value* v = Setting(key);
  if (!v || v->is_null()) return fallback;
  // The table's path is a named local because both the failure below and the path of the entry
  // need it.
  const engine::JsonPath tablePath(&kSettingsRoot, key);
  // The kind is checked before get_object, which needs an object. A missing entry is tolerated,
  // but a table of the wrong kind is reported instead of silently giving the fallback to each
  // name.
  if (!v->is_object()) engine::json::Fail(tablePath, "expected an object of settings by name");
  const boost::json::value* entry = v->get_object().if_contains(name);
  if (!entry) return fallback;
  return ReadValue<T>(*entry, engine::JsonPath(&tablePath, name));
}

// Every element of the list under `key`; empty when it is missing or null.
template <class T>
std::vector<T> List(std::string_view key) {
  const boost::json::value* v = Setting(key);
  // Only absence is settled here; a null is passed on to ReadValue. The whole list is read into a
  // new vector at each call, so a caller that loops over it should fetch it once.
  if (!v) return {};
  return ReadValue<std::vector<T>>(*v, engine::JsonPath(&kSettingsRoot, key));
}

// The array under `key`, or null when it is missing or not an array.
const boost::json::array* ArrayOrNull(std::string_view key) {
  // Unlike Scalar and List, a value of the wrong kind is not reported here: the callers see null
  // and use their own default. Elements they then read through ReadValue can still throw.
  const boost::json::value* v = Setting(key);
  return v ? v->if_array() : nullptr;
}

}  // namespace

// These getters look the setting up afresh at each call, so a change to GeneralSettings shows at
// once. The number is passed on without a range check: a configured 0 or negative cost comes back
// as it stands, and the default stands in for an absent setting only.
int32_t ConfigManager::GetBattleEnergyCost() { return Scalar<int32_t>(consts::SetBattleEnergyCost, 10); }
int32_t ConfigManager::GetReviveGemCost() { return Scalar<int32_t>(consts::SetReviveGemCost, 30); }
int32_t ConfigManager::GetReviveSeconds() { return Scalar<int32_t>(consts::SetReviveSeconds, 5); }
int32_t ConfigManager::GemFullTheLuc() { return Scalar<int32_t>(consts::SetGemFullTheLuc, 30); }
int32_t ConfigManager::AdsTheLucPerWatch() { return Scalar<int32_t>(consts::SetAdsTheLucPerWatch, 5); }
int32_t ConfigManager::GetEnergyAdLimit() { return Scalar<int32_t>(consts::SetEnergyAdLimit, 5); }
int32_t ConfigManager::GetEnergyGemLimit() { return Scalar<int32_t>(consts::SetEnergyGemLimit, 5); }
int32_t ConfigManager::FreeDailyGold() { return Scalar<int32_t>(consts::SetFreeDailyGold, 50); }
int32_t ConfigManager::FreeDailyGoldTry() { return Scalar<int32_t>(consts::SetFreeDailyGoldTry, 1); }
int32_t ConfigManager::AdDailyGold() { return Scalar<int32_t>(consts::SetAdDailyGold, 500); }
int32_t ConfigManager::AdDailyGoldTry() { return Scalar<int32_t>(consts::SetAdDailyGoldTry, 1); }
int32_t ConfigManager::GetDailyPetAdLimit() { return Scalar<int32_t>(consts::SetDailyPetAdLimit, 3); }
int64_t ConfigManager::GetGachaGemCost() { return Scalar<int64_t>(consts::SetGachaGemCost, 100); }
int64_t ConfigManager::GetBattleAtkScale() { return Scalar<int64_t>(consts::SetBattleAtkScale, 110); }

// An unknown mode name is not an error and costs the default 30, so a misspelled name goes
// unnoticed.
int32_t ConfigManager::GetModeEntryCost(std::string_view mode) {
  return TableEntry<int32_t>(consts::SetModeEntryCost, mode, 30);
}
int32_t ConfigManager::GetTimedValueMax(std::string_view name) {
  return TableEntry<int32_t>(consts::SetTimedValueMax, name, 10);
}
// This table is separate from the one GetTimedValueMax reads. A name listed in only one of them
// gets its configured number there and the default from the other.
int32_t ConfigManager::GetTimedValueSeconds(std::string_view name) {
  return TableEntry<int32_t>(consts::SetTimedValueSeconds, name, 600);
}
int32_t ConfigManager::GetFeatureUnlockValue(std::string_view name) {
  return TableEntry<int32_t>(consts::SetFeatureUnlock, name, 0);
}
// The table is keyed by the stat's enum name, so renaming a StatKind value detaches its configured
// cap. The default of -1 keeps an unlisted stat distinct from one whose cap is set to 0.
int64_t ConfigManager::GetStatCap(StatKind stat) {
  return TableEntry<int64_t>(consts::SetStatCaps, engine::EnumName(stat), -1);
}

// For these two settings a null in the document also selects the default, so null cannot be used
// to mean 0.
int32_t ConfigManager::GetLampSkipAdMinutes() { return ScalarOrNull<int32_t>(consts::SetLampSkipAdMinutes, 120); }
int32_t ConfigManager::GetLampSkipGemPerHour() { return ScalarOrNull<int32_t>(consts::SetLampSkipGemPerHour, 25); }

// Turns a percentage on top into a factor: the default 0.5 gives (0.5 + 100) / 100 = 1.005, and a
// configured 20 gives 1.2.
float ConfigManager::GetUpgradeHintRatio() {
  return (Scalar<float>(consts::SetUpgradeHintPercent, 0.5f) + 100.0f) / 100.0f;
}

engine::TimeSpan ConfigManager::GetAfkMaxSpan() {
  // Read as a double, so a fraction of an hour such as 1.5 is accepted.
  return engine::TimeSpan::FromHours(Scalar<double>(consts::SetAfkMaxHours, 16.0));
}

int32_t ConfigManager::GetAdMinChapter() { return Scalar<int32_t>(consts::SetAdMinChapter, 3); }
int32_t ConfigManager::GetMainScreenPopupThreshold() {
  return Scalar<int32_t>(consts::SetMainScreenPopupThreshold, 4);
}
int32_t ConfigManager::GetBoosterLossThreshold() { return Scalar<int32_t>(consts::SetBoosterLossThreshold, 4); }
int32_t ConfigManager::GetFarmerOfferShowCount() { return Scalar<int32_t>(consts::SetFarmerOfferShowCount, 3); }
int32_t ConfigManager::GetInterstitialIntervalSeconds() {
  return Scalar<int32_t>(consts::SetInterstitialIntervalSeconds, 45);
}
int32_t ConfigManager::GetInterstitialAfterRewardSeconds() {
  return Scalar<int32_t>(consts::SetInterstitialAfterRewardSeconds, 15);
}
float ConfigManager::GetInterstitialMinSeconds() { return Scalar<float>(consts::SetInterstitialMinSeconds, 5.0f); }
float ConfigManager::GetRewardedMinSeconds() { return Scalar<float>(consts::SetRewardedMinSeconds, 5.0f); }
int32_t ConfigManager::GetEnergyNotifyMinSeconds() {
  return Scalar<int32_t>(consts::SetEnergyNotifyMinSeconds, 7200);
}

// The count is a 0-based index that stays on the last price once the list runs out. With costs
// [10, 20, 50], count 0 gives 10, count 1 gives 20 and count 7 gives 50.
int32_t ConfigManager::GetWaterRefillGemCost(int32_t count) {
  const boost::json::array* costs = ArrayOrNull(consts::SetWaterRefillGemCosts);
  // The empty list must be caught before size() - 1, which would wrap round to a huge index.
  if (!costs || costs->empty()) return 100;
  const std::size_t last = costs->size() - 1;
  // A negative count is turned into 0 before the cast; cast directly it would become a huge number
  // and select the last price instead of the first.
  const std::size_t i = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), last);
  const engine::JsonPath listPath(&kSettingsRoot, consts::SetWaterRefillGemCosts);
  return ReadValue<int32_t>((*costs)[i], engine::JsonPath(&listPath, i));
}

std::string ConfigManager::GetStoreUrl() {
  return Scalar<std::string>(consts::SetStoreUrl, std::string(consts::DefaultStoreUrl));
}

std::string ConfigManager::GetSubSettingText(std::string_view name) {
  // A missing text gives an empty string, which a caller cannot tell from a text configured as
  // empty.
  return TableEntry<std::string>(consts::SetTexts, name, std::string());
}

int32_t ConfigManager::GetLampItemCount() {
  const boost::json::array* items = ArrayOrNull(consts::SetLampItems);
  // The size is held at the 32-bit maximum so that the cast cannot turn a longer list into a wrong
  // or negative count.
  return items ? static_cast<int32_t>(std::min<std::size_t>(items->size(), std::numeric_limits<int32_t>::max())) : 0;
}

std::string ConfigManager::GetLampItemName(int32_t i) {
  const boost::json::array* items = ArrayOrNull(consts::SetLampItems);
  // The sign is tested before the cast to an unsigned index. Indices from 0 to GetLampItemCount()
  // - 1 pass this test; others give an empty name rather than an error.
  if (!items || i < 0 || static_cast<std::size_t>(i) >= items->size()) return {};
  const engine::JsonPath listPath(&kSettingsRoot, consts::SetLampItems);
  return ReadValue<std::string>((*items)[static_cast<std::size_t>(i)], engine::JsonPath(&listPath, static_cast<std::size_t>(i)));
}

std::vector<std::string> ConfigManager::GetBoosterOfferIds() { return List<std::string>(consts::SetBoosterOfferIds); }
// The seed names and the start counts on the next line come from two separate lists, and nothing
// here makes their lengths agree. Code that pairs them by index must check both sizes.
std::vector<std::string> ConfigManager::GetStartSeedNames() { return List<std::string>(consts::SetStartSeedNames); }
std::vector<int32_t> ConfigManager::HatGiongStartNum() { return List<int32_t>(consts::SetStartSeedCounts); }
std::vector<int32_t> ConfigManager::GetForgeCounts() { return List<int32_t>(consts::SetForgeCounts); }
std::vector<std::string> ConfigManager::GetForgeOptions() { return List<std::string>(consts::SetForgeOptions); }

// The default is whichever entry stands first, so reordering Flags changes it. Flags must not be
// empty, since front() needs an element.
std::string ConfigManager::DefaultAvatar() { return std::string(Flags.front()); }

// ---- Player level -------------------------------------------------------------------

int64_t ConfigManager::GetExpToLevel(int32_t level) {
  // Also keeps level - 1 below from wrapping when it becomes an unsigned index.
  if (level <= 0) return 0;
  const boost::json::array* table = ArrayOrNull(consts::SetPlayerExp);
  // The last level has no next one, so its entry is never read as a threshold. With [100, 300,
  // 600], level 1 needs 100, level 2 needs 300, and level 3 is already unreachable.
  if (!table || static_cast<std::size_t>(level) >= table->size()) return kExpUnreachable;
  const std::size_t i = static_cast<std::size_t>(level) - 1;
  const engine::JsonPath listPath(&kSettingsRoot, consts::SetPlayerExp);
  return ReadValue<int64_t>((*table)[i], engine::JsonPath(&listPath, i));
}

int32_t ConfigManager::GetExpTableLength() {
  // An empty table counts as none: the player stays at level 1, never at 0.
  const boost::json::array* table = ArrayOrNull(consts::SetPlayerExp);
  if (!table || table->empty()) return 1;
  return static_cast<int32_t>(std::min<std::size_t>(table->size(), std::numeric_limits<int32_t>::max()));
}

// Thresholds are compared with the total EXP, not with EXP left over from earlier levels, and the
// first one above it decides, so the table should ascend. With [100, 300, 600], 99 gives level 1,
// 100 gives level 2, and 300 or more gives level 3. Without a table the length is 1 and the result
// is level 1.
int32_t ConfigManager::GetLevelForExp(int64_t exp) {
  const int32_t length = GetExpTableLength();
  for (int32_t i = 1; i <= length; ++i) {
    // The comparison is strict, so reaching a threshold exactly already gives the next level.
    if (exp < GetExpToLevel(i)) return i;
  }
  return length;
}

// ---- Hero and skill entries ---------------------------------------------------------

const boost::json::value* ConfigManager::GetHeroEntry(std::string_view name) {
  // The pointer refers into HeroSkillTable and is valid only as long as that value is left
  // unchanged.
  const boost::json::object* o = HeroSkillTable.if_object();
  return o ? o->if_contains(name) : nullptr;
}

// Each step passes null on, so a missing hero, an entry that is no object or a list that is no
// array all end in 0, the same as a stored 0. Only the chosen element itself is read strictly.
int64_t ConfigManager::GetHeroSkillValue(std::string_view name, int32_t i) {
  const boost::json::value* entry = GetHeroEntry(name);
  const boost::json::object* o = entry ? entry->if_object() : nullptr;
  const boost::json::value* values = o ? o->if_contains(consts::HeroSkillValuesKey) : nullptr;
  const boost::json::array* list = values ? values->if_array() : nullptr;
  if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size()) return 0;
  // The path is put together after the lookups have succeeded, since it serves only to name the
  // element if reading it fails.
  const engine::JsonPath root(nullptr, consts::AssetHeroSkills);
  const engine::JsonPath entryPath(&root, name);
  const engine::JsonPath listPath(&entryPath, consts::HeroSkillValuesKey);
  return ReadValue<int64_t>((*list)[static_cast<std::size_t>(i)], engine::JsonPath(&listPath, static_cast<std::size_t>(i)));
}

bool ConfigManager::IsSkillFlagSet(std::string_view name) {
  const boost::json::value* entry = GetHeroEntry(name);
  const boost::json::object* o = entry ? entry->if_object() : nullptr;
  const boost::json::value* flag = o ? o->if_contains(consts::HeroSkillFlagKey) : nullptr;
  // An absent flag means false, while a present one must be readable as a bool: a flag written as
  // text throws rather than counting as set.
  if (!flag) return false;
  const engine::JsonPath root(nullptr, consts::AssetHeroSkills);
  const engine::JsonPath entryPath(&root, name);
  return ReadValue<bool>(*flag, engine::JsonPath(&entryPath, consts::HeroSkillFlagKey));
}
