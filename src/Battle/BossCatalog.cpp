/*
 * Turns JSON rows into plain row structs, and those into builders for the battle's templates.
 * Parse checks and sorts the rows, LoadShipped feeds it the shipped text, and Register looks up
 * the weapon templates and registers one builder per row. Faults are appended to the caller's
 * error list, and a faulty row is dropped while the others go on.
 */
#include "Battle/BossCatalog.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <boost/json.hpp>

#include "Battle/BattleTemplates.h"
#include "Battle/BattleTypes.h"
#include "Battle/BossAI.h"
#include "Battle/BossBehavior.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/LayersMan.h"
#include "Battle/LineDmgIndicator.h"
#include "Battle/SimpleMove.h"
#include "Battle/TemplateTable.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Templates/Templates.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// A fault of one row, as a line naming it.
class RowFault {
 public:
  RowFault(std::string path, std::vector<std::string>& errors) : path_(std::move(path)), errors_(errors) {}
  // Returns false so that a reader can report and fail in one statement, as in return fault("no
  // tree").
  bool operator()(const std::string& what) {
    errors_.push_back(path_ + ": " + what);
    return false;
  }

 private:
  std::string path_;
  std::vector<std::string>& errors_;
};

// Stops at the first unknown key. Without this check a misspelt optional field would silently
// leave its default in force.
bool OnlyKnownFields(const boost::json::object& fields, std::initializer_list<std::string_view> known, RowFault& fault) {
  for (const auto& [key, value] : fields)
    if (std::find(known.begin(), known.end(), std::string_view(key)) == known.end())
      return fault("unknown field '" + std::string(key) + "'");
  return true;
}

// A number field: true when absent (the default stays) or a number.
bool ReadNumber(const boost::json::object& fields, std::string_view key, float& out, RowFault& fault) {
  const boost::json::value* v = fields.if_contains(key);
  if (!v) return true;
  if (!v->is_number()) return fault(std::string(key) + " must be a number");
  out = static_cast<float>(v->to_number<double>());
  return true;
}

// A point field: [x, y].
bool ReadPoint(const boost::json::object& fields, std::string_view key, glm::vec2& out, RowFault& fault) {
  const boost::json::value* v = fields.if_contains(key);
  if (!v) return true;
  const boost::json::array* xy = v->if_array();
  // The order of the tests matters: the size is known to be 2 before the elements are indexed. [1,
  // 2, 3] and [1, "2"] both fail, and out keeps its value.
  if (!xy || xy->size() != 2 || !(*xy)[0].is_number() || !(*xy)[1].is_number())
    return fault(std::string(key) + " must be [x, y]");
  out = glm::vec2(static_cast<float>((*xy)[0].to_number<double>()), static_cast<float>((*xy)[1].to_number<double>()));
  return true;
}

// Fills a row that already holds its path, unit and defaults, and answers true only if all of it
// is good. It stops at the first fault, so a bad boss adds one line to the errors. The tree is the
// only required field.
bool ReadBoss(const boost::json::object& fields, BossRow& row, RowFault& fault) {
  if (!OnlyKnownFields(fields, {"tree", "hitBox", "bodyRadius", "turnRate", "weapons"}, fault)) return false;
  const boost::json::value* tree = fields.if_contains("tree");
  if (!tree || !tree->is_string() || tree->as_string().empty()) return fault("no tree");
  row.tree = std::string(tree->as_string());
  if (!ReadPoint(fields, "hitBox", row.hitBox, fault) || !ReadNumber(fields, "bodyRadius", row.bodyRadius, fault) ||
      !ReadNumber(fields, "turnRate", row.turnRate, fault))
    return false;
  // Tested after reading, so it judges the final values, whether given or default. turnRate has no
  // lower limit here.
  if (row.hitBox.x <= 0 || row.hitBox.y <= 0 || row.bodyRadius <= 0) return fault("sizes must be above 0");
  const boost::json::value* weapons = fields.if_contains("weapons");
  if (!weapons) return true;
  if (!weapons->is_object()) return fault("weapons must be an object of children");
  for (const auto& [child, slotValue] : weapons->as_object()) {
    const std::string where = "weapon '" + std::string(child) + "'";
    const boost::json::object* slot = slotValue.if_object();
    if (!slot) return fault(where + " must be an object");
    if (!OnlyKnownFields(*slot, {"weapon", "at"}, fault)) return false;
    BossWeaponSlot s;
    s.child = std::string(child);
    const boost::json::value* weapon = slot->if_contains("weapon");
    // An empty child name and a missing, non-text or empty weapon share one message: {"Gun":
    // {"at": [0, 1]}} gives "weapon 'Gun' names no weapon template".
    if (child.empty() || !weapon || !weapon->is_string() || weapon->as_string().empty())
      return fault(where + " names no weapon template");
    s.weapon = std::string(weapon->as_string());
    if (!ReadPoint(*slot, "at", s.at, fault)) return false;
    row.weapons.push_back(std::move(s));
  }
  // The builder creates the children in this order and fills vukhis in it too, so the result does
  // not depend on the order of the keys in the text.
  std::sort(row.weapons.begin(), row.weapons.end(),
            [](const BossWeaponSlot& a, const BossWeaponSlot& b) { return a.child < b.child; });
  return true;
}

// The builder holds its own copies of the row and the weapon template pointers, so the BossRows
// passed to Register may be gone by the time it runs.
engine::RootBuilder BossBuilder(const BossRow& row, std::vector<std::pair<BossWeaponSlot, engine::TemplatePtr>> weapons) {
  return [row, weapons = std::move(weapons)](engine::GameObject& root) {
    root.layer = LayersMan::EnemyHit();
    auto* unit = root.AddComponent<DonViChienDau>();
    unit->HitBox = root.AddComponent<engine::BoxCollider2D>(row.hitBox);
    unit->TeamID = battle::kEnemyTeam;
    unit->BossType = 2;
    auto* mover = root.AddComponent<SimpleMove>();
    mover->BodyRadius = row.bodyRadius;
    mover->TurnRate = row.turnRate;
    // The configuration's row again when the wave places it (DonViQuai).
    if (ConfigManager::unitStats)
      if (const auto it = ConfigManager::unitStats->find(row.unit); it != ConfigManager::unitStats->end()) {
        unit->SetBaseStats(it->second, {});
        // Set after the base stats, so that it starts from the maximum they give. A unit without a
        // configuration row skips this block and keeps the components' defaults.
        unit->CurrentHP = unit->MaxHP();
        mover->Speed = it->second.MOV_SPD;
      }
    UnitVisual* visual = &BattleTemplates::MakeUnitVisual(root, row.path);
    unit->unitVisual = &visual->gameObject();
    auto* monster = root.AddComponent<DonViQuai>();
    monster->unitName = row.unit;
    for (const auto& [slot, tmpl] : weapons) {
      engine::GameObject* child = BattleTemplates::Instantiate(*tmpl, &root);
      child->SetName(slot.child);
      child->transform().localPosition = glm::vec3(slot.at, 0.f);
      child->SetActive(true);  // wakes with the boss
      // A child whose template has no VukhiCls stays as a plain child, with no owner set and no
      // entry in vukhis.
      if (auto* weapon = child->GetComponent<VukhiCls>()) {
        weapon->SetOwner(unit);
        monster->vukhis.emplace_back(weapon);
      }
    }
    // The tree loads when the boss first wakes, with its children in place.
    auto* behavior = root.AddComponent<BossBehavior>();
    behavior->treePath = row.tree;
    // Kept disabled so the tree does not run before there is a hero; BossAI::TryStartTree enables
    // it.
    behavior->SetEnabled(false);
    auto* driver = root.AddComponent<BossAI>();
    driver->visual = visual;
    driver->behavior = behavior;
  };
}

}  // namespace

BossRows BossCatalog::Parse(std::string_view json, std::vector<std::string>& errors) {
  BossRows rows;
  TemplateTable::ForEachRow(json, kResource, errors, [&](const std::string& path, const boost::json::object& fields) {
    RowFault fault(path, errors);
    const std::string_view p(path);
    // The size test rejects a bare "Monsters/", which then falls through to the fault below.
    // "Monsters/BossZomVua" passes and gives the unit "BossZomVua".
    if (p.starts_with(kBossPrefix) && p.size() > kBossPrefix.size()) {
      BossRow row;
      row.path = path;
      row.unit = path.substr(kBossPrefix.size());
      if (ReadBoss(fields, row, fault)) rows.bosses.push_back(std::move(row));
    } else if (p.starts_with(kEffectPrefix) && p.size() > kEffectPrefix.size()) {
      WarningLineRow row;
      row.path = path;
      if (OnlyKnownFields(fields, {"lineStart"}, fault) && ReadPoint(fields, "lineStart", row.lineStart, fault))
        rows.warnings.push_back(std::move(row));
    } else {
      fault("neither a boss (Monsters/...) nor an effect (Effects/...)");
    }
  });
  // Sorted by path so that the order of registration does not depend on the order of the rows in
  // the text.
  std::sort(rows.bosses.begin(), rows.bosses.end(), [](const BossRow& a, const BossRow& b) { return a.path < b.path; });
  std::sort(rows.warnings.begin(), rows.warnings.end(),
            [](const WarningLineRow& a, const WarningLineRow& b) { return a.path < b.path; });
  return rows;
}

BossRows BossCatalog::LoadShipped(std::vector<std::string>& errors) {
  const std::optional<std::string> text = TemplateTable::LoadShipped(kResource, errors);
  // Without text there is nothing to parse, and the caller gets empty rows; the loader was handed
  // the same error list.
  return text ? Parse(*text, errors) : BossRows{};
}

std::vector<std::string> BossCatalog::Register(const BossRows& rows, std::vector<std::string>& errors) {
  std::vector<std::string> registered;
  for (const WarningLineRow& row : rows.warnings) {
    // Copied so that the builder below captures a value and no reference into rows.
    const glm::vec2 start = row.lineStart;
    engine::Templates::Register(row.path, [start](engine::GameObject& root) {
      root.AddComponent<LineDmgIndicator>();
      engine::GameObject::Create("Start", &root)->transform().localPosition = glm::vec3(start, 0.f);
    });
    registered.push_back(row.path);
  }
  for (const BossRow& row : rows.bosses) {
    std::vector<std::pair<BossWeaponSlot, engine::TemplatePtr>> weapons;
    bool whole = true;
    for (const BossWeaponSlot& slot : row.weapons) {
      // Looked up now and not when a boss is built, so a missing weapon shows up at registration.
      engine::TemplatePtr tmpl = engine::Templates::Get(slot.weapon);
      if (!tmpl) {
        errors.push_back(row.path + ": no weapon template '" + slot.weapon + "'");
        whole = false;
        // One missing weapon is enough to drop the boss, so later slots are not looked up or
        // reported. The break leaves only the inner loop, and whole carries the result out to skip
        // the registration.
        break;
      }
      weapons.emplace_back(slot, std::move(tmpl));
    }
    if (!whole) continue;
    engine::Templates::Register(row.path, BossBuilder(row, std::move(weapons)));
    registered.push_back(row.path);
  }
  return registered;
}
