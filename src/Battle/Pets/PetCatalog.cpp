/*
 * Turns the pet table's text into checked rows and the rows into battle templates. Parse drops a
 * faulty row but keeps reading the others; Register then stores one builder per row, which
 * assembles the object in a fixed order: collider, pet component, visual, row values, then the
 * parts special to a kind and the weapon. A field name has to be known in two places, the list
 * that Parse accepts and Apply, which copies the value onto the pet.
 */
#include "Battle/Pets/PetCatalog.h"

#include <algorithm>
#include <optional>

#include <boost/json.hpp>

#include "Battle/BattleTemplates.h"
#include "Battle/LayersMan.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/Pets/PetAreas.h"
#include "Battle/Pets/PetBuffs.h"
#include "Battle/Pets/PetChargers.h"
#include "Battle/Pets/PetShots.h"
#include "Battle/TemplateTable.h"
#include "Battle/TriggerEffect.h"
#include "Battle/VukhiCls.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Physics2D/Collider2D.h"

namespace {

// The number fields Parse accepts; any other name rejects the row. A new one also needs a line in
// Apply. A listed field that the row's kind doesn't use is accepted and has no effect.
constexpr std::string_view kNumbers[] = {"lifeTime",   "spawnRange",          "atkStartDelayTime", "findRange",
                                         "minRange",   "maxRange",            "maxShots",          "hideVisualDelayTime",
                                         "atkAnimDelay", "zoneSeconds",       "offsetY"};

// Looks the text up in the enum's name table. An enum without a table gives nothing for every
// name, so each row naming one would be rejected.
template <class E>
std::optional<E> KindNamed(std::string_view name) {
  const engine::EnumNameTable* table = engine::EnumNames<E>();
  const auto value = table ? table->ValueOf(name) : std::nullopt;
  if (!value) return std::nullopt;
  return static_cast<E>(*value);
}

// The row's values on the new pet, by its kind.
void Apply(const PetRow& row, PetCls& pet) {
  // The fallback is the field's present value, so a number the row leaves out keeps the default of
  // the pet's class.
  pet.lifeTime = static_cast<float>(row.Number("lifeTime", pet.lifeTime));
  pet.spawnRange = static_cast<float>(row.Number("spawnRange", pet.spawnRange));
  pet.startAtBegining = row.startAtBegining;
  pet.TargetMode = row.targetMode;
  // The weapon pets, the buff pets and PetCu each declare their own atkStartDelayTime, so the same
  // row value is written through whichever class matches.
  const auto delay = [&](float& field) { field = static_cast<float>(row.Number("atkStartDelayTime", field)); };
  // The casts are separate tests, not a chain, because one pet can match several: a PetOng takes
  // its delay here and its findRange and offset further down.
  if (auto* p = dynamic_cast<PetWeaponCls*>(&pet)) delay(p->atkStartDelayTime);
  if (auto* p = dynamic_cast<PetBuffCls*>(&pet)) delay(p->atkStartDelayTime);
  if (auto* p = dynamic_cast<PetCu*>(&pet)) {
    delay(p->atkStartDelayTime);
    p->slowConfig.Duration = static_cast<float>(row.Number("zoneSeconds", p->slowConfig.Duration));
  }
  if (auto* p = dynamic_cast<PetChargerCls*>(&pet)) p->findRange = static_cast<float>(row.Number("findRange", p->findRange));
  if (auto* p = dynamic_cast<PetOng*>(&pet)) {
    // PetOng is no PetChargerCls and has a findRange of its own, so the line above doesn't reach
    // it.
    p->findRange = static_cast<float>(row.Number("findRange", p->findRange));
    p->offset.y = static_cast<float>(row.Number("offsetY", p->offset.y));
  }
  if (auto* p = dynamic_cast<PetLongShownCls*>(&pet))
    p->hideVisualDelayTime = static_cast<float>(row.Number("hideVisualDelayTime", p->hideVisualDelayTime));
  if (auto* p = dynamic_cast<PetVolleyCls*>(&pet)) {
    // The cast cuts off the fraction: 3.9 in the row gives 3 shots.
    p->maxShots = static_cast<int>(row.Number("maxShots", p->maxShots));
    p->minRange = static_cast<float>(row.Number("minRange", p->minRange));
    p->maxRange = static_cast<float>(row.Number("maxRange", p->maxRange));
  }
  if (auto* p = dynamic_cast<PetKhi*>(&pet)) p->atkAnimDelay = static_cast<float>(row.Number("atkAnimDelay", p->atkAnimDelay));
}

}  // namespace

double PetRow::Number(std::string_view key, double otherwise) const {
  // The map's transparent comparison lets the key be looked up without building a string.
  const auto it = numbers.find(key);
  return it == numbers.end() ? otherwise : it->second;
}

// Rests on the order of PetKind: the kinds with a weapon have to stand up to and including PetOng.
// One declared after it would get no weapon path from Parse.
bool PetCatalog::HasWeapon(PetKind kind) { return kind <= PetKind::PetOng; }

std::vector<PetRow> PetCatalog::Parse(std::string_view json, std::vector<std::string>& errors) {
  std::vector<PetRow> rows;
  TemplateTable::ForEachRow(json, kResource, errors, [&](const std::string& path, const boost::json::object& fields) {
    PetRow row;
    row.path = path;
    auto fault = [&](const std::string& what) { errors.push_back(row.path + ": " + what); };
    // A fault doesn't end the loop, so all bad fields of a row are reported in one pass; the row
    // is dropped afterwards.
    bool ok = true;
    for (const auto& [name, field] : fields) {
      const std::string_view n = name;
      if (n == "kind" || n == "targetMode" || n == "weapon") {
        if (!field.is_string()) {
          fault(std::string(n) + " must be a text");
          ok = false;
        }
      } else if (n == "startAtBegining") {
        if (!field.is_bool()) {
          fault("startAtBegining must be true or false");
          ok = false;
        } else {
          row.startAtBegining = field.as_bool();
        }
      } else if (std::find(std::begin(kNumbers), std::end(kNumbers), n) != std::end(kNumbers)) {
        if (!field.is_number()) {
          fault(std::string(n) + " must be a number");
          ok = false;
        } else {
          row.numbers.emplace(std::string(n), field.to_number<double>());
        }
      } else {
        fault("unknown field '" + std::string(n) + "'");
        ok = false;
      }
    }
    // Has to come before the as_string calls below, which throw on a value that isn't a text. Past
    // this point kind, targetMode and weapon are texts wherever they are present.
    if (!ok) return;
    const boost::json::value* kindText = fields.if_contains("kind");
    // A row without a kind ends up in the same fault as a misspelt one, with an empty name between
    // the quotes.
    const std::string kindName = kindText ? std::string(kindText->as_string()) : "";
    const auto kind = KindNamed<PetKind>(kindName);
    if (!kind) {
      fault("unknown pet kind '" + kindName + "'");
      return;
    }
    row.kind = *kind;
    if (const boost::json::value* mode = fields.if_contains("targetMode")) {
      const auto m = KindNamed<PetTargetMode>(mode->as_string());
      if (!m) {
        fault("unknown target mode '" + std::string(mode->as_string()) + "'");
        return;
      }
      row.targetMode = *m;
    }
    if (HasWeapon(row.kind)) {
      const std::string_view prefix = BattlePetController::kTemplatePrefix;
      // "Pets/Pet_Ca" gives "Pet_Ca" and so the weapon "Weapons/Pet_Ca"; a path without the prefix
      // is used whole.
      const std::string name = row.path.starts_with(prefix) ? row.path.substr(prefix.size()) : row.path;
      const boost::json::value* weapon = fields.if_contains("weapon");
      row.weapon = weapon ? std::string(weapon->as_string()) : "Weapons/" + name;
    }
    rows.push_back(std::move(row));
  });
  // Makes the result independent of the order in which the rows were read.
  std::sort(rows.begin(), rows.end(), [](const PetRow& a, const PetRow& b) { return a.path < b.path; });
  return rows;
}

std::vector<PetRow> PetCatalog::LoadShipped(std::vector<std::string>& errors) {
  const std::optional<std::string> text = TemplateTable::LoadShipped(kResource, errors);
  return text ? Parse(*text, errors) : std::vector<PetRow>{};
}

// Each kind needs its case here, since Register uses the returned pet directly. The switch has no
// default branch, and a value without a case ends in null.
PetCls* PetCatalog::AddPet(engine::GameObject& o, PetKind kind) {
  switch (kind) {
    case PetKind::PetBohuc: return o.AddComponent<PetBohuc>();
    case PetKind::PetNgua: return o.AddComponent<PetNgua>();
    case PetKind::PetCavoi: return o.AddComponent<PetCavoi>();
    case PetKind::PetLon: return o.AddComponent<PetLon>();
    case PetKind::PetTegiac: return o.AddComponent<PetTegiac>();
    case PetKind::PetNhim: return o.AddComponent<PetNhim>();
    case PetKind::PetVoi: return o.AddComponent<PetVoi>();
    case PetKind::PetKhi: return o.AddComponent<PetKhi>();
    case PetKind::PetDaibang: return o.AddComponent<PetDaibang>();
    case PetKind::PetOng: return o.AddComponent<PetOng>();
    case PetKind::PetCu: return o.AddComponent<PetCu>();
    case PetKind::PetCao: return o.AddComponent<PetCao>();
    case PetKind::PetTho: return o.AddComponent<PetTho>();
    case PetKind::PetCho: return o.AddComponent<PetCho>();
    case PetKind::PetChon: return o.AddComponent<PetChon>();
    case PetKind::PetHo: return o.AddComponent<PetHo>();
    case PetKind::PetRua: return o.AddComponent<PetRua>();
    case PetKind::PetSutu: return o.AddComponent<PetSutu>();
    case PetKind::PetGautruc: return o.AddComponent<PetGautruc>();
    case PetKind::PetCuu: return o.AddComponent<PetCuu>();
  }
  return nullptr;
}

void PetCatalog::Register(const std::vector<PetRow>& rows) {
  // The effect and the zone are registered first because Get looks them up just below, and the pet
  // builders hold on to the results.
  engine::Templates::RegisterDefault(std::string(kEffectPath), [](engine::GameObject&) {});
  engine::Templates::RegisterDefault(std::string(kSlowZonePath), [](engine::GameObject& root) {
    root.layer = LayersMan::Player();
    root.AddComponent<engine::CircleCollider2D>(0.5f)->isTrigger = true;
    root.AddComponent<TriggerEffect>();
  });
  const engine::TemplatePtr effect = engine::Templates::Get(kEffectPath);
  const engine::TemplatePtr zone = engine::Templates::Get(kSlowZonePath);
  for (const PetRow& row : rows) {
    // The row is captured by value, so the builder doesn't depend on the caller's vector staying
    // alive.
    engine::Templates::Register(row.path, [row, effect, zone](engine::GameObject& root) {
      root.layer = LayersMan::Player();
      // A charger hits what it touches.
      if (row.kind == PetKind::PetBohuc || row.kind == PetKind::PetNgua)
        root.AddComponent<engine::CircleCollider2D>(0.5f)->isTrigger = true;
      PetCls* pet = AddPet(root, row.kind);
      engine::GameObject* visual = engine::GameObject::Create("Visual", &root);
      BattleTemplates::Dress(*visual, row.path);
      pet->visualObj = visual;
      // May be null when the visual has no Animator; the pet's FireTrigger and SetFlag then do
      // nothing.
      pet->animator = visual->GetComponent<engine::Animator>();
      pet->SkillEff = effect;
      // Comes after the pet component is added, so the row's values replace the class defaults and
      // not the other way round.
      Apply(row, *pet);
      if (auto* cu = dynamic_cast<PetCu*>(pet)) {
        cu->slowAoe = zone;
        // The zone object sits on the player's layer, but the slow is aimed at the enemies' hit
        // layers through this mask.
        cu->targetMask = LayersMan::EnemyHitLayerMask();
      }
      if (auto* eagle = dynamic_cast<PetDaibang*>(pet))
        eagle->effectVisual = engine::GameObject::Create("Range", &root);
      auto* armed = dynamic_cast<PetWeaponCls*>(pet);
      if (!armed) return;
      // A weapon that isn't found costs only a warning: the pet is still built, and the pets' own
      // code checks Weapon() for null before firing.
      const engine::Template* weapon = engine::Templates::Find(row.weapon);
      if (!weapon) {
        engine::Log::Warning("PetCatalog: " + row.path + " has no weapon " + row.weapon);
        return;
      }
      engine::GameObject* w = BattleTemplates::Instantiate(*weapon, &root);
      w->SetActive(true);
      armed->vk = w->GetComponent<VukhiCls>();
    });
  }
}
