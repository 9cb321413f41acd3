// The shipped pet table against the pet configuration and the weapon
// table, its faults, and a template for every kind.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <boost/json.hpp>

#include "Battle/BattleFixture.h"
#include "Battle/BattleTemplates.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/Pets/PetCatalog.h"
#include "Battle/Pets/PetWeaponCls.h"
#include "Battle/VukhiCls.h"
#include "Battle/WeaponCatalog.h"
#include "Engine/Application.h"
#include "Engine/Json.h"

namespace {

// What each kind reads of its configuration besides COOLDOWN.
std::vector<StatKind> StatsRead(PetKind kind) {
  // Kinds that share a case read the same stats. A kind without a case falls to the default and is
  // held to ATK alone, so a kind that reads anything else needs its own case, or the shipped-table
  // test will not notice a missing value.
  switch (kind) {
    case PetKind::PetBohuc:
    case PetKind::PetNgua: return {StatKind::ATK, StatKind::MOV_SPD};
    case PetKind::PetCavoi: return {StatKind::ATK, StatKind::DURATION, StatKind::SLOW};
    case PetKind::PetKhi: return {StatKind::HP};
    case PetKind::PetDaibang: return {StatKind::ATK, StatKind::SLOW, StatKind::RANGE};
    case PetKind::PetCu: return {StatKind::SLOW, StatKind::RANGE};
    case PetKind::PetCao:
    case PetKind::PetTho: return {StatKind::MOV_SPD, StatKind::DURATION};
    case PetKind::PetCho: return {StatKind::CRIT, StatKind::DURATION};
    case PetKind::PetChon: return {StatKind::EVASION, StatKind::DURATION};
    case PetKind::PetGautruc: return {StatKind::REGEN, StatKind::DURATION, StatKind::INTERVAL};
    case PetKind::PetHo: return {StatKind::ATK, StatKind::DURATION};
    case PetKind::PetRua: return {StatKind::BLOCK_DMG, StatKind::DURATION};
    case PetKind::PetSutu: return {StatKind::CRIT, StatKind::CRIT_DMG, StatKind::DURATION};
    case PetKind::PetCuu: return {StatKind::HP};
    default: return {StatKind::ATK};
  }
}

TEST(PetCatalogTest, EveryShippedPetHasATemplateRowAWeaponAndEveryValueItsKindReads) {
  std::vector<std::string> errors;
  const std::vector<PetRow> rows = PetCatalog::LoadShipped(errors);
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  const auto pets = engine::FromJson<MapRef<std::string, Ref<PetConfig>>>(*engine::Resources::LoadText("Configs/Pets"));
  ASSERT_TRUE(pets);
  std::vector<std::string> weaponErrors;
  std::set<std::string> weapons;
  for (const WeaponRow& row : WeaponCatalog::LoadShipped(weaponErrors)) weapons.insert(row.path);
  std::set<std::string> named;
  for (const PetRow& row : rows) {
    // Rows are keyed by template path and the configuration by bare pet name, so the prefix is cut
    // off before the lookup.
    const std::string name = row.path.substr(BattlePetController::kTemplatePrefix.size());
    named.insert(name);
    const auto it = pets->find(name);
    ASSERT_NE(it, pets->end()) << row.path << " is no pet of the configuration";
    const PetConfig& config = *it->second;
    EXPECT_TRUE(config.CooldownFault().empty()) << name << ": " << config.CooldownFault();
    // The value is read at level 1 and must be above zero, so a stat stored as 0 fails here too.
    for (const StatKind stat : StatsRead(row.kind))
      EXPECT_GT(config.GetStatValue(stat, 1), 0.f) << name << " (" << engine::EnumName(row.kind) << ") lacks "
                                                   << engine::EnumName(stat);
    // Checked both ways: an armed kind must name a weapon, and a kind without one must leave the
    // field empty.
    EXPECT_EQ(!row.weapon.empty(), PetCatalog::HasWeapon(row.kind)) << name;
    if (!row.weapon.empty()) {
      EXPECT_TRUE(weapons.count(row.weapon)) << name << ": no weapon " << row.weapon;
    }
  }
  // The loop over the rows proved that each has a configuration; this is the reverse, a configured
  // pet that no row names.
  for (const auto& [name, config] : *pets) EXPECT_TRUE(named.count(name)) << name << " has no pet template";
}

TEST(PetCatalogTest, ARowOfAKindOrFieldNoCodeKnowsIsAFault) {
  // An empty fault marks the row that must parse. The others must give exactly this one message
  // and no row. Field names are case-sensitive: "lifetime" is unknown while "lifeTime" is read.
  struct Case {
    const char* row;
    const char* fault;
  } cases[] = {
      {R"({"kind": "PetCho", "lifeTime": 2, "targetMode": "ClosestEnemy", "startAtBegining": true})", ""},
      {R"({"kind": "PetMeo"})", "Pets/X: unknown pet kind 'PetMeo'"},
      {R"({"lifeTime": 2})", "Pets/X: unknown pet kind ''"},
      {R"({"kind": "PetCho", "targetMode": "Boss"})", "Pets/X: unknown target mode 'Boss'"},
      {R"({"kind": "PetCho", "lifetime": 2})", "Pets/X: unknown field 'lifetime'"},
      {R"({"kind": "PetCho", "lifeTime": "2"})", "Pets/X: lifeTime must be a number"},
      {R"({"kind": "PetCho", "startAtBegining": 1})", "Pets/X: startAtBegining must be true or false"},
      {R"({"kind": 3})", "Pets/X: kind must be a text"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // The row is wrapped under the key "Pets/X", which is why each expected message starts with
    // that path.
    const auto rows = PetCatalog::Parse(std::string(R"({"Pets/X": )") + c.row + "}", errors);
    if (*c.fault) {
      ASSERT_EQ(errors.size(), 1u) << c.row;
      EXPECT_EQ(errors[0], c.fault);
      EXPECT_TRUE(rows.empty()) << "the row is left out";
    } else {
      EXPECT_TRUE(errors.empty()) << c.row;
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].targetMode, PetTargetMode::ClosestEnemy);
      EXPECT_TRUE(rows[0].startAtBegining);
    }
  }
  std::vector<std::string> errors;
  // Valid JSON whose top level is an array instead of an object: no rows, and one message for the
  // whole table.
  EXPECT_TRUE(PetCatalog::Parse("[1]", errors).empty());
  EXPECT_EQ(errors.size(), 1u);
}

class PetTemplatesTest : public BattleFixture {};

TEST_F(PetTemplatesTest, EveryKindBuildsFromATemplateWithItsWeaponWhenItHasOne) {
  std::vector<std::string> errors;
  // The rows below name this gun whatever their kind, even the unarmed ones, so the later check
  // shows that the kind decides whether a pet is armed, not the row's weapon field.
  WeaponCatalog::Register(WeaponCatalog::Parse(
      R"({"Weapons/Gun": {"owner": "X", "loaiVK": "SungCon", "dealer": "SatThuongDanBayCls"}})", errors));
  std::string table = "{";
  // Walks the enumeration from 0 to PetCuu, so it relies on values without gaps and on PetCuu
  // being the last. A kind added after it needs the bound and the count of 20 below changed. The
  // comma goes before each entry but the first.
  for (int k = 0; k <= static_cast<int>(PetKind::PetCuu); ++k) {
    const std::string kind = engine::EnumName(static_cast<PetKind>(k));
    table += std::string(k ? "," : "") + "\"Pets/" + kind + "\": {\"kind\": \"" + kind + "\", \"weapon\": \"Weapons/Gun\"}";
  }
  const auto rows = PetCatalog::Parse(table + "}", errors);
  // The list also holds what parsing the gun reported, so this covers both tables.
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(rows.size(), 20u);
  PetCatalog::Register(rows);
  for (const PetRow& row : rows) {
    engine::GameObject* o = BattleTemplates::Instantiate(*engine::Templates::Find(row.path), scene);
    const PetCls* pet = o->GetComponent<PetCls>();
    ASSERT_NE(pet, nullptr) << row.path;
    EXPECT_EQ(pet->Kind(), row.kind);
    EXPECT_TRUE(pet->visualObj) << row.path;
    // The cast tells armed pets from the rest; null is the right answer for a kind without a
    // weapon.
    const auto* armed = dynamic_cast<const PetWeaponCls*>(pet);
    EXPECT_EQ(armed != nullptr, PetCatalog::HasWeapon(row.kind)) << row.path;
    if (armed) {
      EXPECT_NE(armed->Weapon(), nullptr) << row.path;
    }
  }
}

}  // namespace
