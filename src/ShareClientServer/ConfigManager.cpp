/*
 * Fills the static configuration tables that client and local server share and answers lookups on
 * them. A load runs in two stages: the assets are read and checked into a private Tables value,
 * then Publish moves that value into the statics, so a failed read leaves the earlier tables in
 * place. Raw text comes through ReadText, which asks the installed bundle source before the
 * built-in resources. The language steps depend on the tables, because the supported languages
 * come from the general settings. Levels stay outside this path: they are read on demand into a
 * cache that each publish replaces.
 */
#include "ShareClientServer/ConfigManager.h"

#include <algorithm>
#include <utility>

#include "Engine/Application.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Localization/Localization.h"
#include "ShareClientServer/CashShopUtils.h"
#include "ShareClientServer/ClientContext.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/Protocol.h"

// The localisation table keeps the chosen language under the same key and
// loads the same built-in table by itself when asked before the holder.
static_assert(consts::LanguagePrefKey == Localization::kLanguageKey);
static_assert(consts::LocalizationAsset == Localization::kResourceName);

// The tables that one load publishes together, in loading order.
#define CONFIG_TABLES(X) \
  X(BundleVersionConfig) \
  X(GeneralSettings)     \
  X(Game)                \
  X(supportLangues)      \
  X(cashShopConfig)      \
  X(unitStats)           \
  X(HeroSkillTable)      \
  X(Heroes)              \
  X(ItemDefs)            \
  X(ItemStatTable)       \
  X(Chapters)            \
  X(ThanDen)             \
  X(Afk)                 \
  X(PetRarity)           \
  X(Pets)                \
  X(Gacha)               \
  X(BayNgay)             \
  X(GrownUps)            \
  X(BossHunts)           \
  X(ItemRarities)        \
  X(RewardSets)          \
  X(Quests)              \
  X(ZomDex)              \
  X(Merchant)            \
  X(ChefTitles)          \
  X(Vuon)                \
  X(WorldBoss)           \
  X(CheatNames)          \
  X(WeightTable)

// Until the first load the Ref and MapRef tables are null, except LevelConfigs and Pets, which
// start as empty maps. Readers therefore have to test a table before they dereference it.
std::string ConfigManager::language;
boost::json::value ConfigManager::GeneralSettings;
boost::json::value ConfigManager::BundleVersionConfig;
MapRef<std::string, float> ConfigManager::WeightTable;
MapRef<std::string, UnitStat> ConfigManager::unitStats;
MapRef<std::string, CauHinhTrangBi> ConfigManager::ItemDefs;
boost::json::value ConfigManager::ItemStatTable;
Ref<CauHinhChapters> ConfigManager::Chapters;
MapRef<std::string, Ref<LevelConfig>> ConfigManager::LevelConfigs = NewMap<std::string, Ref<LevelConfig>>();
Ref<AFKConfig> ConfigManager::Afk;
Ref<ThanDenConfig> ConfigManager::ThanDen;
boost::json::value ConfigManager::HeroSkillTable;
Ref<GameConfig> ConfigManager::Game;
MapRef<std::string, Ref<PetConfig>> ConfigManager::Pets = NewMap<std::string, Ref<PetConfig>>();
Ref<PetRarityConfig> ConfigManager::PetRarity;
Ref<GachaConfig> ConfigManager::Gacha;
Ref<BayNgayConfig> ConfigManager::BayNgay;
Ref<QuestConfig> ConfigManager::Quests;
Ref<ZomDexConfig> ConfigManager::ZomDex;
Ref<MerchantConfig> ConfigManager::Merchant;
MapRef<std::string, Ref<GrownUpConfig>> ConfigManager::GrownUps;
MapRef<std::string, Ref<BossHuntConfig>> ConfigManager::BossHunts;
MapRef<std::string, Ref<HeroConfig>> ConfigManager::Heroes;
MapRef<std::string, Rarity> ConfigManager::ItemRarities;
MapRef<std::string, ListRef<Ref<CardReward>>> ConfigManager::RewardSets;
ListRef<Ref<DanhHieuDauBepConfig>> ConfigManager::ChefTitles;
Ref<VuonConfig> ConfigManager::Vuon;
Ref<WorldBossConfig> ConfigManager::WorldBoss;
Ref<UserCheatName> ConfigManager::CheatNames;
boost::json::value ConfigManager::cashShopConfig;
// Starts with one entry so that ResolveLanguage and SetLanguage have a supported language even
// before a load.
std::vector<std::string> ConfigManager::supportLangues{std::string(consts::BuiltInLanguage)};
bool ConfigManager::loaded = false;

// The base class is initialised before asset_, so the message is built from asset while it still
// holds its text; only then is the string moved into the member.
ConfigLoadError::ConfigLoadError(std::string asset, const std::string& reason)
    : std::runtime_error("configuration asset '" + asset + "' cannot be read: " + reason), asset_(std::move(asset)) {}

namespace {

// Staging copy of the published statics: 27 fields come from one asset each, while supportLangues
// and WeightTable are derived from GeneralSettings. Taking the types by decltype keeps both sides
// equal. A name added to CONFIG_TABLES is also published, saved and restored, but it still needs
// its static member and a read in ReadAllTables.
struct Tables {
#define CONFIG_FIELD(name) decltype(ConfigManager::name) name;
  CONFIG_TABLES(CONFIG_FIELD)
#undef CONFIG_FIELD
};

// Reads one asset as a dynamic tree; a table of this kind is an object.
void ReadTree(std::string_view asset, boost::json::value& into) {
  const std::string text = ConfigManager::ReadText(asset);
  // Cleared first, so a missing or empty asset ends as JSON null, which if_object() lookups treat
  // as having no entries.
  into = nullptr;
  if (text.empty()) return;
  try {
    into = engine::ParseJsonTree(text);
  } catch (const engine::JsonError& e) {
    throw ConfigLoadError(std::string(asset), e.what());
  }
  // A document that is just null is accepted and counts as an empty table; an array, string or
  // number is refused here instead of being mistaken later for a table without entries.
  if (!into.is_object() && !into.is_null()) {
    throw ConfigLoadError(std::string(asset), "expected a JSON object");
  }
}

// T is deduced from the field passed in, so the field's declared type decides how the JSON is
// mapped. On a parse error the assignment does not happen, and the error is rethrown with the
// asset's name.
template <class T>
void ReadTable(std::string_view asset, T& into) {
  try {
    into = ConfigManager::LoadTyped<T>(asset);
  } catch (const engine::JsonError& e) {
    throw ConfigLoadError(std::string(asset), e.what());
  }
}

// A member of the general settings as T, or fallback when it is missing.
template <class T>
T SettingOr(const boost::json::value& settings, std::string_view key, T fallback) {
  // Settings that are not an object, such as the null left by a missing asset, give the fallback
  // just like an absent key. A key that is present is always converted, so a wrong kind throws and
  // does not quietly become the default.
  const boost::json::object* o = settings.if_object();
  const boost::json::value* v = o ? o->if_contains(key) : nullptr;
  if (!v) return fallback;
  // The path nodes are linked by pointer, root first and then the key, so root has to stay alive
  // during the Read call that uses them to name the setting.
  const engine::JsonPath root(nullptr, consts::AssetGeneralSettings);
  T out{};
  engine::json::Read(*v, out, engine::JsonPath(&root, key));
  return out;
}

// Publishes a load: every table at once, an empty level cache.
void Publish(Tables&& t) {
// The tables are moved, so t is spent afterwards. The level cache is renewed along with them,
// because its levels were read from the assets of the earlier load.
#define CONFIG_PUBLISH(name) ConfigManager::name = std::move(t.name);
  CONFIG_TABLES(CONFIG_PUBLISH)
#undef CONFIG_PUBLISH
  ConfigManager::LevelConfigs = NewMap<std::string, Ref<LevelConfig>>();
  // Must follow the moves above: it passes on the newly published cash shop tree, which keeps the
  // offer lookups in step with the tables.
  CashShopUtils::SetConfig(ConfigManager::cashShopConfig);
}

// Reads the 27 assets in their fixed order into a fresh set of tables.
Tables ReadAllTables() {
  // Everything is collected in this local value. An exception from any read below discards it, and
  // the statics are not touched.
  Tables t;
  ReadTree(consts::AssetBundleVersion, t.BundleVersionConfig);
  ReadTree(consts::AssetGeneralSettings, t.GeneralSettings);
  ReadTable(consts::AssetGameConfig, t.Game);
  if (t.Game) {
    // A battle reads its power-up parameters by position: a short row would
    // be read past its end in the middle of a battle.
    const std::vector<std::string> faults = t.Game->BuffRowFaults();
    // All faults are reported in one error, joined by "; ": faults "a" and "b" give the reason "a;
    // b".
    if (!faults.empty()) {
      std::string reason;
      for (const std::string& fault : faults) reason += (reason.empty() ? "" : "; ") + fault;
      throw ConfigLoadError(std::string(consts::AssetGameConfig), reason);
    }
  }
  try {
    // Needs GeneralSettings, read above. Empty names are dropped before the emptiness test, so
    // ["", "x"] becomes ["x"], while [""] and a missing setting both end as the built-in language
    // alone.
    t.supportLangues = SettingOr<std::vector<std::string>>(t.GeneralSettings, consts::SetLanguages, {});
    // A list with no language at all would leave nothing to fall back on.
    t.supportLangues.erase(std::remove(t.supportLangues.begin(), t.supportLangues.end(), std::string()),
                           t.supportLangues.end());
    if (t.supportLangues.empty()) t.supportLangues.emplace_back(consts::BuiltInLanguage);
    // Without the setting the table stays null, not an empty map. It shares the try block with the
    // languages, so a wrong kind in either setting is reported against the general settings asset.
    t.WeightTable = SettingOr<MapRef<std::string, float>>(t.GeneralSettings, consts::SetLuckyDrawWeights, nullptr);
  } catch (const engine::JsonError& e) {
    throw ConfigLoadError(std::string(consts::AssetGeneralSettings), e.what());
  }
  ReadTree(consts::AssetCashShop, t.cashShopConfig);
  ReadTable(consts::AssetUnitStats, t.unitStats);
  ReadTree(consts::AssetHeroSkills, t.HeroSkillTable);
  ReadTable(consts::AssetHeroes, t.Heroes);
  ReadTable(consts::AssetItems, t.ItemDefs);
  ReadTree(consts::AssetItemStats, t.ItemStatTable);
  ReadTable(consts::AssetChapters, t.Chapters);
  ReadTable(consts::AssetThanDen, t.ThanDen);
  ReadTable(consts::AssetAfk, t.Afk);
  ReadTable(consts::AssetPetRarity, t.PetRarity);
  ReadTable(consts::AssetPets, t.Pets);
  // Reported, not refused: the battle raises such a cooldown to a short one.
  if (t.Pets)
    for (const auto& [name, pet] : *t.Pets)
      if (pet)
        if (const std::string fault = pet->CooldownFault(); !fault.empty())
          engine::Log::Warning("ConfigManager: pet " + name + ": " + fault + "; in battle it appears every 0.5 s");
  ReadTable(consts::AssetGacha, t.Gacha);
  ReadTable(consts::AssetBayNgay, t.BayNgay);
  ReadTable(consts::AssetGrownUps, t.GrownUps);
  ReadTable(consts::AssetBossHunts, t.BossHunts);
  ReadTable(consts::AssetItemRarities, t.ItemRarities);
  ReadTable(consts::AssetRewardSets, t.RewardSets);
  ReadTable(consts::AssetQuests, t.Quests);
  ReadTable(consts::AssetZomDex, t.ZomDex);
  ReadTable(consts::AssetMerchant, t.Merchant);
  ReadTable(consts::AssetChefTitles, t.ChefTitles);
  ReadTable(consts::AssetVuon, t.Vuon);
  ReadTable(consts::AssetWorldBoss, t.WorldBoss);
  ReadTable(consts::AssetCheatNames, t.CheatNames);
  return t;
}

// Clears `loaded` before reading, so it stays false after a failure even though the earlier tables
// remain usable. ReadAllTables has to return before Publish is entered, which makes the load all
// or nothing. Setting `loaded` again is left to the callers, since LoadAll has more steps to
// finish first.
void LoadAndPublish() {
  ConfigManager::loaded = false;
  try {
    Publish(ReadAllTables());
  } catch (const ConfigLoadError& e) {
    engine::Log::Error(std::string("ConfigManager: ") + e.what());
    throw;
  }
}

}  // namespace

// ---- Reading assets ---------------------------------------------------------------

namespace {

// A function-local static is built on first use, so a source can be installed even while other
// static objects are still being initialised.
ConfigManager::BundleTextSource& CurrentBundleTextSource() {
  static ConfigManager::BundleTextSource source;
  return source;
}

ConfigManager::RestartAction& CurrentRestartAction() {
  static ConfigManager::RestartAction action;
  return action;
}

std::optional<std::string> BundleText(std::string_view name) {
  // Calling an empty std::function would throw std::bad_function_call, so having no source is
  // answered as "not in the bundle".
  const ConfigManager::BundleTextSource& source = CurrentBundleTextSource();
  return source ? source(name) : std::nullopt;
}

}  // namespace

ConfigManager::BundleTextSource ConfigManager::SetBundleTextSource(BundleTextSource source) {
  // Returning the earlier source lets a caller put it back later; passing an empty function
  // uninstalls the current one.
  return std::exchange(CurrentBundleTextSource(), std::move(source));
}

ConfigManager::RestartAction ConfigManager::SetRestartAction(RestartAction action) {
  return std::exchange(CurrentRestartAction(), std::move(action));
}

std::string ConfigManager::ReadText(std::string_view name, std::optional<std::string_view> folder) {
  // The bundle is asked for the bare name, without the folder. An asset that exists there but is
  // empty still counts as found: the empty text is returned, with no warning and no look at the
  // built-in resources.
  if (auto text = BundleText(name)) return std::move(*text);
  // Folder and name are joined without a separator, so a folder passed in has to end with its own
  // "/": "A/" and "B" give "A/B".
  std::string path(folder.value_or(consts::ConfigFolder));
  path += name;
  if (auto text = engine::Resources::LoadText(path)) return std::move(*text);
  engine::Log::Warning("ConfigManager: asset " + path + " not found; its table stays empty");
  return {};
}

// Unlike ReadTree, this accepts any kind of top-level value and lets engine::JsonError through
// without wrapping it.
boost::json::value ConfigManager::LoadJson(std::string_view name, std::optional<std::string_view> folder) {
  const std::string text = ReadText(name, folder);
  if (text.empty()) return nullptr;
  return engine::ParseJsonTree(text);
}

// Defined in this source file and not in the header, so other files can link only against the
// types instantiated below.
template <class T>
T ConfigManager::LoadTyped(std::string_view name, std::optional<std::string_view> folder) {
  const std::string text = ReadText(name, folder);
  if (text.empty()) return T{};
  return engine::FromJson<T>(text);
}

// The record and map tables (each of its own type), and levels.
#define CONFIG_INSTANTIATE(...) \
  template __VA_ARGS__ ConfigManager::LoadTyped<__VA_ARGS__>(std::string_view, std::optional<std::string_view>);
// The macro is variadic because a type such as MapRef<std::string, UnitStat> contains a comma,
// which would otherwise split it into two arguments. A type may be listed only once, so a new
// table that reuses a listed type adds no line.
CONFIG_INSTANTIATE(Ref<GameConfig>)
CONFIG_INSTANTIATE(MapRef<std::string, UnitStat>)
CONFIG_INSTANTIATE(MapRef<std::string, Ref<HeroConfig>>)
CONFIG_INSTANTIATE(MapRef<std::string, CauHinhTrangBi>)
CONFIG_INSTANTIATE(Ref<CauHinhChapters>)
CONFIG_INSTANTIATE(Ref<ThanDenConfig>)
CONFIG_INSTANTIATE(Ref<AFKConfig>)
CONFIG_INSTANTIATE(Ref<PetRarityConfig>)
CONFIG_INSTANTIATE(MapRef<std::string, Ref<PetConfig>>)
CONFIG_INSTANTIATE(Ref<GachaConfig>)
CONFIG_INSTANTIATE(Ref<BayNgayConfig>)
CONFIG_INSTANTIATE(MapRef<std::string, Ref<GrownUpConfig>>)
CONFIG_INSTANTIATE(MapRef<std::string, Ref<BossHuntConfig>>)
CONFIG_INSTANTIATE(MapRef<std::string, Rarity>)
CONFIG_INSTANTIATE(MapRef<std::string, ListRef<Ref<CardReward>>>)
CONFIG_INSTANTIATE(Ref<QuestConfig>)
CONFIG_INSTANTIATE(Ref<ZomDexConfig>)
CONFIG_INSTANTIATE(Ref<MerchantConfig>)
CONFIG_INSTANTIATE(ListRef<Ref<DanhHieuDauBepConfig>>)
CONFIG_INSTANTIATE(Ref<VuonConfig>)
CONFIG_INSTANTIATE(Ref<WorldBossConfig>)
CONFIG_INSTANTIATE(Ref<UserCheatName>)
CONFIG_INSTANTIATE(Ref<LevelConfig>)
#undef CONFIG_INSTANTIATE

// ---- Loading ----------------------------------------------------------------------

void ConfigManager::LoadConfigs() {
  LoadAndPublish();
  loaded = true;
}

void ConfigManager::LoadAll() {
  // The tables come first: ApplyLanguage chooses from supportLangues and GetConfigVersion reads
  // BundleVersionConfig.
  LoadAndPublish();
  LoadLocalization(consts::LocalizationAsset);
  ApplyLanguage();
  if (ClientContext* client = ClientContext::Current()) {
    // When the platform has no version entry, the client context keeps the version it had.
    if (Text version = GetConfigVersion(client->Platform())) client->SetConfigVersion(std::move(version));
  }
  // Set last, so an exception in any step above leaves it false, even if the tables are already
  // published.
  loaded = true;
}

Ref<LevelConfig> ConfigManager::GetLevelConfig(std::string_view levelName) {
  if (!LevelConfigs) LevelConfigs = NewMap<std::string, Ref<LevelConfig>>();
  // A null entry counts as a miss, which is what makes a level without an asset be tried again on
  // the next call.
  if (const auto it = LevelConfigs->find(levelName); it != LevelConfigs->end() && it->second) return it->second;
  std::string asset(consts::LevelAssetPrefix);
  asset += levelName;
  Ref<LevelConfig> level;
  try {
    level = LoadTyped<Ref<LevelConfig>>(asset);
  } catch (const engine::JsonError& e) {
    throw ConfigLoadError(std::move(asset), e.what());
  }
  // Overwrites on purpose: an earlier miss may have stored null under this name, and a plain
  // insert would keep that null.
  LevelConfigs->insert_or_assign(std::string(levelName), level);
  return level;
}

void ConfigManager::LoadLocalization(std::string_view name) {
  // ReadText is not used here because it would put the configuration folder in front of the name.
  // A missing or unreadable table is only logged, so LoadAll carries on without it.
  std::optional<std::string> bytes = BundleText(name);
  if (!bytes) bytes = engine::Resources::LoadText(name);
  if (!bytes) {
    engine::Log::Warning("ConfigManager: localisation table " + std::string(name) + " not found");
    return;
  }
  if (!Localization::LoadCSV(*bytes, true)) {
    engine::Log::Warning("ConfigManager: " + std::string(name) + " is not a localisation table");
  }
}

// ---- Language ---------------------------------------------------------------------

std::string ConfigManager::ResolveLanguage() {
  std::string lang;
  // An absent store and an empty stored value both lead to the device language on the next line.
  if (const auto store = engine::PreferenceStore::Current()) lang = store->GetString(consts::LanguagePrefKey);
  if (lang.empty()) lang = engine::Application::systemLanguage();
  // Done before the supported check, so a longer device name that contains the substring is
  // reduced to the form the list can hold.
  if (lang.find(consts::SpecialLanguageSubstring) != std::string::npos) lang = consts::SpecialLanguageSubstring;
  if (std::find(supportLangues.begin(), supportLangues.end(), lang) != supportLangues.end()) return lang;
  // With supported languages A and B, a device set to C gets A. The built-in name is needed only
  // when the list itself has been emptied.
  return supportLangues.empty() ? std::string(consts::BuiltInLanguage) : supportLangues.front();
}

void ConfigManager::ApplyLanguage() {
  language = ResolveLanguage();
  Localization::set_language(language);
  // The lambda captures nothing and reads the static `language` on each call, so later changes to
  // it are followed without installing the source again. An empty language is answered as no
  // value.
  GIDRequest::SetLanguageSource([]() -> std::optional<std::string> {
    if (language.empty()) return std::nullopt;
    return language;
  });
}

// Only the stored preference changes here; `language` and the localisation table keep their values
// until ApplyLanguage runs again. The result is true even when there is no store to keep the
// choice.
bool ConfigManager::SetLanguage(std::string_view name) {
  if (std::find(supportLangues.begin(), supportLangues.end(), name) == supportLangues.end()) return false;
  if (const auto store = engine::PreferenceStore::Current()) {
    // Has to come before the restart action, since ResolveLanguage reads this preference when the
    // configuration is loaded again.
    store->SetString(consts::LanguagePrefKey, name);
  } else {
    engine::Log::Warning("ConfigManager: no preference store; the language " + std::string(name) + " is not kept");
  }
  // A copy: the action may replace itself.
  if (const RestartAction action = CurrentRestartAction()) {
    action();
  } else {
    engine::Log::Info("ConfigManager: no restart action; the language " + std::string(name) +
                      " applies at the next start");
  }
  return true;
}

Text ConfigManager::GetConfigVersion(std::string_view platform) {
  const boost::json::object* root = BundleVersionConfig.if_object();
  const boost::json::value* entry = root ? root->if_contains(platform) : nullptr;
  const boost::json::object* versions = entry ? entry->if_object() : nullptr;
  if (!versions || versions->empty()) return std::nullopt;
  // The version is the key itself, not its value. Boost.JSON objects iterate in insertion order,
  // so {"1.2": ..., "1.3": ...} gives "1.2", the first one written and not the highest.
  const auto& key = versions->begin()->key();
  return std::string(key.data(), key.size());
}

// ---- Test support -------------------------------------------------------------------

void ConfigManager::Reset() {
  // Publishing empty tables also empties the level cache and hands CashShopUtils a null
  // configuration. The next two lines put back the start values that differ from a default-built
  // Tables: an empty Pets map and the built-in language.
  Publish(Tables{});
  Pets = NewMap<std::string, Ref<PetConfig>>();
  supportLangues = {std::string(consts::BuiltInLanguage)};
  language.clear();
  loaded = false;
  GIDRequest::SetLanguageSource({});
}

// The cash shop tree is kept twice because CashShopUtils can be given a configuration directly, so
// its copy may differ from ConfigManager::cashShopConfig.
struct ConfigManager::ScopedState::Saved {
  Tables tables;
  MapRef<std::string, Ref<LevelConfig>> levels;
  std::string language;
  bool loaded = false;
  boost::json::value cashShop;  // what CashShopUtils was given
};

namespace {

// A saved table gets its own top-level object, so that changes made in
// place during the scope (an entry added to a map, a field of a record)
// do not reach it.
template <class T>
T Keep(const T& value) {
  // Used for the JSON trees and the language list, whose own copy is already a deep one.
  return value;
}
template <class T>
std::shared_ptr<T> Keep(const std::shared_ptr<T>& value) {
  // The copy goes one level deep: a copied map has its own entries, but pointers stored in those
  // entries still lead to the same records.
  return value ? std::make_shared<T>(*value) : nullptr;
}

}  // namespace

// Copies and does not move, so the code inside the scope goes on working with the current tables.
// After the scope the statics hold the copies, and a pointer taken earlier refers to a different
// object.
ConfigManager::ScopedState::ScopedState() : saved_(std::make_unique<Saved>()) {
#define CONFIG_SAVE(name) saved_->tables.name = Keep(ConfigManager::name);
  CONFIG_TABLES(CONFIG_SAVE)
#undef CONFIG_SAVE
  saved_->levels = Keep(LevelConfigs);
  saved_->language = language;
  saved_->loaded = loaded;
  saved_->cashShop = CashShopUtils::Config();
}

// Moves the saved values back, so nested scopes have to end in reverse order, as local variables
// do. The bundle source, the restart action and the request language source are not part of the
// saved state.
ConfigManager::ScopedState::~ScopedState() {
#define CONFIG_RESTORE(name) ConfigManager::name = std::move(saved_->tables.name);
  CONFIG_TABLES(CONFIG_RESTORE)
#undef CONFIG_RESTORE
  LevelConfigs = std::move(saved_->levels);
  language = std::move(saved_->language);
  loaded = saved_->loaded;
  CashShopUtils::SetConfig(std::move(saved_->cashShop));
}

// ---- Other tables -----------------------------------------------------------------

BuffStat ConfigManager::GetBuff(BuffType type) {
  // Missing battle rules end in the same exception as an unknown type. The result is a copy, so it
  // stays valid when a later load replaces the tables.
  if (Game && Game->Buffs) {
    for (const BuffStat& buff : *Game->Buffs) {
      if (buff.Type == type) return buff;
    }
  }
  throw std::invalid_argument("Buff type " + engine::EnumName(type) + " is not supported");
}

UnitStat ConfigManager::GetUnitStat(std::string_view name) {
  if (unitStats) {
    if (const auto it = unitStats->find(name); it != unitStats->end()) return it->second;
  }
  throw std::out_of_range("no unit stats for '" + std::string(name) + "'");
}

Ref<OfferStoreConfig> ConfigManager::GetOfferConfig(std::string_view id, OfferType type) {
  // Answers from the configuration last given to CashShopUtils, so assigning cashShopConfig
  // directly does not change the result; Publish is what passes it on.
  return CashShopUtils::GetOfferOfType(id, type);
}
