/*
 * Reads weapon rows from JSON, checks them field by field and registers a weapon template and a
 * dealer template for each. The parse helpers share one convention: they return false and leave a
 * message in fault, which Parse puts into the error list under the row's path before dropping that
 * row. Register then works on the accepted rows, building the dealer, and whatever it releases,
 * before the weapon that fires it. Settings travel as a DealerRecipe, checked against the dealer
 * kind while parsing and applied to the component when a template's builder runs.
 */
#include "Battle/WeaponCatalog.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include <boost/json.hpp>

#include "Battle/LayersMan.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/BeamDealers.h"
#include "Battle/SatThuong/FlyingDealers.h"
#include "Battle/SatThuong/LobbedDealers.h"
#include "Battle/SatThuong/MeleeDealers.h"
#include "Battle/TargetFollower.h"
#include "Battle/TemplateTable.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Templates/Templates.h"

namespace {

// Looks the name up in the enum's name table; an enum without a table and a name missing from it
// both give an empty result.
template <class E>
std::optional<E> KindNamed(std::string_view name) {
  const engine::EnumNameTable* table = engine::EnumNames<E>();
  const auto value = table ? table->ValueOf(name) : std::nullopt;
  if (!value) return std::nullopt;
  return static_cast<E>(*value);
}

// A missing key and a value of another type look the same to the caller. Where the difference
// matters, as for the stats in ParseRow, the key is tested first.
std::optional<double> NumberAt(const boost::json::object& row, std::string_view key) {
  const boost::json::value* v = row.if_contains(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->to_number<double>();
}

std::optional<std::string> TextAt(const boost::json::object& row, std::string_view key) {
  const boost::json::value* v = row.if_contains(key);
  if (!v || !v->is_string()) return std::nullopt;
  return std::string(v->as_string());
}

std::string_view ViewOf(boost::json::string_view s) { return {s.data(), s.size()}; }

// Returns false so that a parser can set the message and leave in one statement. The text is taken
// by value, so it may be built from the old fault, as the callers that add a prefix do.
bool Fail(std::string& fault, std::string what) {
  fault = std::move(what);
  return false;
}

// Keys that are absent leave the effect's defaults alone. On failure the effect may be half
// filled, so the caller must not use it.
bool ParseEffect(const boost::json::value& value, EffectConfig& effect, std::string& fault) {
  if (!value.is_object()) return Fail(fault, "an effect must be an object");
  for (const auto& [key, v] : value.as_object()) {
    if (key == "Type") {
      const auto type = v.is_string() ? KindNamed<EffectType>(ViewOf(v.as_string())) : std::nullopt;
      if (!type) return Fail(fault, "unknown effect type");
      effect.Type = *type;
      continue;
    }
    // Damage is the one numeric field that is not a float, so it gets null here just as an unknown
    // key does; the test below tells them apart. A "Damage" of 12.7 passes and is stored as 12,
    // while an unknown key fails even with a number.
    float* number = key == "Duration" ? &effect.Duration
                    : key == "Crit"    ? &effect.Crit
                    : key == "CritDMG" ? &effect.CritDMG
                    : key == "Param1"  ? &effect.Param1
                    : key == "Param2"  ? &effect.Param2
                    : key == "Param3"  ? &effect.Param3
                                       : nullptr;
    if (!v.is_number() || (!number && key != "Damage"))
      return Fail(fault, "unknown or malformed effect field '" + std::string(key) + "'");
    if (number)
      *number = static_cast<float>(v.to_number<double>());
    else
      effect.Damage = static_cast<int64_t>(v.to_number<double>());
  }
  return true;
}

// A dealer's settings: each a field its kind has, of the field's type.
bool ParseSettings(DealerKind kind, const boost::json::value* value, std::vector<DealerSetting>& out,
                   std::string& fault) {
  // Null means that the row has no such key, which is valid and leaves the settings empty.
  if (!value) return true;
  if (!value->is_object()) return Fail(fault, "settings must be an object");
  for (const auto& [key, v] : value->as_object()) {
    const std::string name(key);
    // The lookup depends on the kind, so a field that suits one dealer is an error on another.
    const DealerField* field = DealerSettings::Find(kind, name);
    if (!field) return Fail(fault, std::string(engine::EnumName(kind)) + " has no field '" + name + "'");
    const std::string wrong = "'" + name + "' must be ";
    switch (field->type) {
      case DealerFieldType::Number:
        if (!v.is_number()) return Fail(fault, wrong + "a number");
        out.push_back({name, v.to_number<double>()});
        break;
      case DealerFieldType::Whole: {
        // A value that is not a number becomes 0.5, which fails the whole-number test below, so
        // both mistakes share one message. 3.0 is accepted, and the 1e9 limit keeps the value
        // within a 32-bit int.
        const double d = v.is_number() ? v.to_number<double>() : 0.5;
        if (d != std::floor(d) || std::abs(d) > 1e9) return Fail(fault, wrong + "a whole number");
        out.push_back({name, d});
        break;
      }
      case DealerFieldType::Flag:
        if (!v.is_bool()) return Fail(fault, wrong + "true or false");
        out.push_back({name, v.as_bool()});
        break;
      case DealerFieldType::Text:
        if (!v.is_string()) return Fail(fault, wrong + "a text");
        out.push_back({name, std::string(v.as_string())});
        break;
      case DealerFieldType::Numbers: {
        std::vector<float> numbers;
        if (v.is_array())
          for (const boost::json::value& n : v.as_array())
            if (n.is_number()) numbers.push_back(static_cast<float>(n.to_number<double>()));
        // Elements that are not numbers were skipped above, so a shorter result reveals them: [1,
        // "a", 3] yields 2 numbers for 3 elements and fails. An empty list passes.
        if (!v.is_array() || numbers.size() != v.as_array().size()) return Fail(fault, wrong + "a list of numbers");
        out.push_back({name, std::move(numbers)});
        break;
      }
      case DealerFieldType::Effect: {
        EffectConfig effect;
        // The setting's name goes in front of the inner message, for example "X: unknown effect
        // type" for a setting X.
        if (!ParseEffect(v, effect, fault)) return Fail(fault, name + ": " + fault);
        out.push_back({name, effect});
        break;
      }
    }
  }
  return true;
}

// The dealer a carrier leaves behind: {"dealer": kind, "settings", "releases"}.
bool ParseRelease(DealerKind carrier, const boost::json::value* value, std::shared_ptr<const DealerRecipe>& out,
                  std::string& fault) {
  if (!value) return true;
  // Checked before the contents, so a kind that cannot release anything refuses even a well-formed
  // entry.
  if (!DealerSettings::Releases(carrier)) return Fail(fault, std::string(engine::EnumName(carrier)) + " releases nothing");
  if (!value->is_object()) return Fail(fault, "releases must be an object");
  const boost::json::object& fields = value->as_object();
  // A misspelt key fails the row instead of being passed over in silence.
  for (const auto& [key, v] : fields)
    if (key != "dealer" && key != "settings" && key != "releases")
      return Fail(fault, "releases: unknown field '" + std::string(key) + "'");
  auto recipe = std::make_shared<DealerRecipe>();
  const auto name = TextAt(fields, "dealer");
  const auto kind = name ? KindNamed<DealerKind>(*name) : std::nullopt;
  if (!kind) return Fail(fault, "releases: unknown dealer kind '" + name.value_or("") + "'");
  recipe->kind = *kind;
  // The released dealer is parsed by the same rules with its own kind, so it may release another
  // in turn if that kind allows it. Each level adds its prefix: an unknown kind two levels down
  // reads "releases: releases: unknown dealer kind ...".
  if (!ParseSettings(recipe->kind, fields.if_contains("settings"), recipe->settings, fault) ||
      !ParseRelease(recipe->kind, fields.if_contains("releases"), recipe->releases, fault))
    return Fail(fault, "releases: " + fault);
  // Set only once everything has parsed, so a failure leaves out as it was. The recipe is const
  // and shared, so copies of a row point to the same one.
  out = std::move(recipe);
  return true;
}

// The full set of keys a row may have. A new key must be added here as well as read in ParseRow,
// or rows using it are refused as unknown.
constexpr std::string_view kRowFields[] = {"owner",    "team",      "loaiVK",   "dealer",  "atkSpd",  "atkRange",
                                           "projSpd",  "scaleAtk",  "knockBack", "settings", "releases"};

// Owner, weapon kind and dealer kind are required; the other fields may be left out. The row is
// filled as parsing goes, so after a failure it is incomplete and Parse throws it away.
bool ParseRow(const boost::json::object& fields, WeaponRow& row, std::string& fault) {
  for (const auto& [key, v] : fields)
    if (std::find(std::begin(kRowFields), std::end(kRowFields), ViewOf(key)) == std::end(kRowFields))
      return Fail(fault, "unknown field '" + std::string(key) + "'");
  const auto owner = TextAt(fields, "owner");
  const auto kindName = TextAt(fields, "loaiVK");
  const auto dealerName = TextAt(fields, "dealer");
  if (!owner || owner->empty()) return Fail(fault, "no owner");
  row.owner = *owner;
  const auto kind = kindName ? KindNamed<WeaponKind>(*kindName) : std::nullopt;
  if (!kind) return Fail(fault, "unknown weapon kind '" + kindName.value_or("") + "'");
  row.kind = *kind;
  const auto dealer = dealerName ? KindNamed<DealerKind>(*dealerName) : std::nullopt;
  if (!dealer) return Fail(fault, "unknown dealer kind '" + dealerName.value_or("") + "'");
  row.dealer = *dealer;
  const double team = NumberAt(fields, "team").value_or(0);
  // Compared as a double before the cast, so 0.5 is refused rather than cut down to 0. A row
  // without a team belongs to side 0.
  if (team != 0 && team != 1) return Fail(fault, "team must be 0 or 1");
  row.team = static_cast<int>(team);
  const std::pair<std::string_view, float*> stats[] = {{"atkSpd", &row.atkSpd},     {"atkRange", &row.atkRange},
                                                       {"projSpd", &row.projSpd},   {"scaleAtk", &row.scaleAtk},
                                                       {"knockBack", &row.knockBack}};
  for (const auto& [name, stat] : stats) {
    // An absent stat keeps the default of WeaponRow. Skipping it here means that an empty NumberAt
    // below can only be a value of the wrong type.
    if (!fields.if_contains(name)) continue;
    const auto number = NumberAt(fields, name);
    if (!number) return Fail(fault, "'" + std::string(name) + "' must be a number");
    *stat = static_cast<float>(*number);
  }
  // Both are checked against the row's own dealer kind, so that must be parsed first. Bad settings
  // stop the parse before the release is looked at, so a row reports one fault at a time.
  return ParseSettings(row.dealer, fields.if_contains("settings"), row.settings, fault) &&
         ParseRelease(row.dealer, fields.if_contains("releases"), row.releases, fault);
}

}  // namespace

// A bad row costs only itself: its message is added as "path: fault" and the remaining rows are
// still read. Callers should look at errors even when rows come back.
std::vector<WeaponRow> WeaponCatalog::Parse(std::string_view json, std::vector<std::string>& errors) {
  std::vector<WeaponRow> rows;
  TemplateTable::ForEachRow(json, kResource, errors, [&](const std::string& path, const boost::json::object& fields) {
    WeaponRow row;
    row.path = path;
    std::string fault;
    if (!ParseRow(fields, row, fault)) {
      errors.push_back(path + ": " + fault);
      return;
    }
    rows.push_back(std::move(row));
  });
  // Sorting by path makes the order of the result, and so of registration, independent of the
  // order in the text.
  std::sort(rows.begin(), rows.end(), [](const WeaponRow& a, const WeaponRow& b) { return a.path < b.path; });
  return rows;
}

// Without a text the result is empty; errors is handed to both the loading and the parsing step,
// so it gathers the messages of either.
std::vector<WeaponRow> WeaponCatalog::LoadShipped(std::vector<std::string>& errors) {
  const std::optional<std::string> text = TemplateTable::LoadShipped(kResource, errors);
  return text ? Parse(*text, errors) : std::vector<WeaponRow>{};
}

// Maps each kind to its component class. A new kind needs a case here, because a value without one
// ends in null and MakeDealer dereferences the result.
SatThuongCls* WeaponCatalog::AddDealer(engine::GameObject& o, DealerKind kind) {
  switch (kind) {
    case DealerKind::SatThuongDanBayCls: return o.AddComponent<SatThuongDanBayCls>();
    case DealerKind::SatThuongCaVoiCls: return o.AddComponent<SatThuongCaVoiCls>();
    case DealerKind::SatThuongCrossbowCls: return o.AddComponent<SatThuongCrossbowCls>();
    case DealerKind::SatThuongDanBaySpawnerCls: return o.AddComponent<SatThuongDanBaySpawnerCls>();
    case DealerKind::SatThuongDanBayToDanCls: return o.AddComponent<SatThuongDanBayToDanCls>();
    case DealerKind::SatThuongDanRoiCls: return o.AddComponent<SatThuongDanRoiCls>();
    case DealerKind::SatThuongRiuTuongQuanCls: return o.AddComponent<SatThuongRiuTuongQuanCls>();
    case DealerKind::SatThuongLuuDanCls: return o.AddComponent<SatThuongLuuDanCls>();
    case DealerKind::SatThuongBongNuocCls: return o.AddComponent<SatThuongBongNuocCls>();
    case DealerKind::ChuoiCls: return o.AddComponent<ChuoiCls>();
    case DealerKind::SatThuongAxeCls: return o.AddComponent<SatThuongAxeCls>();
    case DealerKind::SatThuongKiemCls: return o.AddComponent<SatThuongKiemCls>();
    case DealerKind::SatThuongScytheCls: return o.AddComponent<SatThuongScytheCls>();
    case DealerKind::SatThuongHammerCls: return o.AddComponent<SatThuongHammerCls>();
    case DealerKind::SatThuongMeleeSingleCls: return o.AddComponent<SatThuongMeleeSingleCls>();
    case DealerKind::SatThuongBoxCls: return o.AddComponent<SatThuongBoxCls>();
    case DealerKind::TayDamCls: return o.AddComponent<TayDamCls>();
    case DealerKind::SatThuongExploseCls: return o.AddComponent<SatThuongExploseCls>();
    case DealerKind::SatThuongExploseTriggerCls: return o.AddComponent<SatThuongExploseTriggerCls>();
    case DealerKind::SatThuongDOTCls: return o.AddComponent<SatThuongDOTCls>();
    case DealerKind::SatThuongDaibangCls: return o.AddComponent<SatThuongDaibangCls>();
    case DealerKind::SatThuongFireballCls: return o.AddComponent<SatThuongFireballCls>();
    case DealerKind::SatThuongRocketCls: return o.AddComponent<SatThuongRocketCls>();
    case DealerKind::SatThuongShotgunCls: return o.AddComponent<SatThuongShotgunCls>();
    case DealerKind::SatThuongLightningCls: return o.AddComponent<SatThuongLightningCls>();
    case DealerKind::SatThuongLaserCls: return o.AddComponent<SatThuongLaserCls>();
  }
  return nullptr;
}

// Swaps the leading folder so that a weapon and its dealer have matching names: "Weapons/A/B"
// gives "Dealers/A/B". A path without the prefix is kept whole, so "A" gives "Dealers/A".
std::string WeaponCatalog::DealerPath(const WeaponRow& row) {
  const std::string_view prefix = "Weapons/";
  const std::string_view name =
      std::string_view(row.path).starts_with(prefix) ? std::string_view(row.path).substr(prefix.size()) : row.path;
  return "Dealers/" + std::string(name);
}

namespace {

// Whether the kind finds its units by touching them. The others (areas,
// rays, chains, carriers) get no collider: a collider joining or leaving
// the collision world makes the next query rebuild its whole snapshot.
bool FindsByContact(DealerKind kind) {
  switch (kind) {
    case DealerKind::SatThuongExploseCls:
    case DealerKind::SatThuongDOTCls:
    case DealerKind::SatThuongHammerCls:
    case DealerKind::TayDamCls:
    case DealerKind::SatThuongDaibangCls:
    case DealerKind::SatThuongFireballCls:
    case DealerKind::SatThuongRocketCls:
    case DealerKind::SatThuongShotgunCls:
    case DealerKind::SatThuongLightningCls:
    case DealerKind::SatThuongLaserCls:
      return false;
    // A kind that is not listed above gets a collider, so a new area, ray or carrier kind has to
    // be added to the list.
    default:
      return true;
  }
}

// A dealer template of the recipe on the side's attack layer; a carrier's
// released object is registered under `path` + "/Release" on the same side.
engine::TemplatePtr MakeDealer(const std::string& path, const DealerRecipe& recipe, int team) {
  // Built first because the builder below captures it. The recursion follows the chain of
  // releases, so a second level is registered under path + "/Release/Release". The outermost
  // template is only returned, and the caller registers it.
  engine::TemplatePtr released;
  if (recipe.releases) {
    released = MakeDealer(path + "/Release", *recipe.releases, team);
    engine::Templates::Register(path + "/Release", released);
  }
  // The recipe is captured by value: Register passes a temporary that is gone by the time a later
  // instance is built.
  return engine::Templates::Make(path, [recipe, team, released](engine::GameObject& root) {
    root.layer = team == 0 ? LayersMan::Player() : LayersMan::Enemy();
    if (FindsByContact(recipe.kind)) root.AddComponent<engine::CircleCollider2D>(0.3f)->isTrigger = true;
    SatThuongCls* dealer = WeaponCatalog::AddDealer(root, recipe.kind);
    // Needs the component to exist already. ParseSettings has matched each name and type to this
    // kind, so the settings of a parsed row fit the dealer they are applied to.
    DealerSettings::Apply(*dealer, recipe);
    if (released) DealerSettings::SetRelease(*dealer, released);
    // The beam stays on the weapon that fires it as its carrier moves.
    if (recipe.kind == DealerKind::SatThuongLaserCls) root.AddComponent<TargetFollower>();
  });
}

}  // namespace

// The dealer comes first because the weapon's builder holds on to it. Registering it under its own
// path as well lets it be found by name, while the weapon uses the template directly.
void WeaponCatalog::Register(const std::vector<WeaponRow>& rows) {
  for (const WeaponRow& row : rows) {
    const engine::TemplatePtr dealer = MakeDealer(DealerPath(row), DealerRecipe{row.dealer, row.settings, row.releases}, row.team);
    engine::Templates::Register(DealerPath(row), dealer);
    // Row and dealer are captured by value, so the builder does not depend on the caller's list
    // staying alive.
    engine::Templates::Register(row.path, [row, dealer](engine::GameObject& root) {
      // Only the fields set below come from the row; the rest keep the defaults of VukhiCls, such
      // as no barrels and a dmg of 10 until an owner sets it from scaleAtk. The row's team is not
      // written to the weapon: here it only decides the dealer's layer.
      auto* weapon = root.AddComponent<VukhiCls>();
      weapon->loaiVK = row.kind;
      weapon->atkSpd = row.atkSpd;
      weapon->atkRange = row.atkRange;
      weapon->projSpd = row.projSpd;
      weapon->scaleAtk = row.scaleAtk;
      weapon->knockBack = row.knockBack;
      weapon->satThuongObj = dealer;
    });
  }
}
