/*
 * Checks the weapon table from its JSON text to the hits its weapons land. Rows come from
 * WeaponCatalog::Parse or LoadShipped, which collect faults in a list; Register then turns rows
 * into templates, and BattleTemplates::Instantiate makes weapons and dealers from those. The first
 * tests stop at rows and messages, the middle ones look at built objects without stepping a
 * battle, and the last two fire weapons and count hits. Templates sit in a registry reached
 * through static calls, so rows must be registered before a template is fetched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <boost/json.hpp>

#include "Battle/BattleFixture.h"
#include "Battle/BattlePool.h"
#include "Battle/BattleTemplates.h"
#include "Battle/LayersMan.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/DealerFixture.h"
#include "Battle/WeaponCatalog.h"
#include "Engine/Application.h"

namespace {

// A missing text marks the test as failed but does not stop it: the empty object lets the callers'
// loops run zero times. Text that is not valid JSON, or has no object at the top, throws instead.
boost::json::object ConfigObject(const std::string& path) {
  const auto text = engine::Resources::LoadText(path);
  EXPECT_TRUE(text) << path;
  return text ? boost::json::parse(*text).as_object() : boost::json::object();
}

// Who may carry a weapon in the sample data: the weapon items, the heroes,
// the pets, and the monsters and bosses of the levels' waves.
std::set<std::string> Carriers() {
  std::set<std::string> names;
  // Items count as carriers when their Loai is 0; the other items are passed over.
  for (const auto& [name, item] : ConfigObject("Configs/Items"))
    if (item.as_object().at("Loai").to_number<int>() == 0) names.emplace(name);
  for (const auto& [name, hero] : ConfigObject("Configs/Heroes")) names.emplace(name);
  for (const auto& [name, pet] : ConfigObject("Configs/Pets")) names.emplace(name);
  const std::filesystem::path levels = std::filesystem::path(engine::Resources::root()) / "Configs" / "Levels";
  // The set puts the files in a fixed order, as directory_iterator promises none; the braces stand
  // for its end iterator.
  std::set<std::filesystem::path> files(std::filesystem::directory_iterator(levels), {});
  for (const std::filesystem::path& file : files) {
    // stem drops the extension, since ConfigObject takes paths without one, as in "Configs/Items".
    const auto level = ConfigObject("Configs/Levels/" + file.stem().string());
    // at and as_array throw on a level without waves or Units, so a malformed level fails the test
    // rather than quietly adding no names.
    for (const auto& wave : level.at("waves").as_array())
      for (const auto& unit : wave.as_object().at("Units").as_array())
        names.emplace(unit.as_object().at("Unit").as_string());
  }
  return names;
}

TEST(WeaponCatalogTest, EveryShippedKindIsKnownAndCarriedBySomeUnitOfTheSampleData) {
  std::vector<std::string> errors;
  const std::vector<WeaponRow> rows = WeaponCatalog::LoadShipped(errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_FALSE(rows.empty());
  const std::set<std::string> carriers = Carriers();
  std::set<WeaponKind> kinds;
  std::set<DealerKind> dealers;
  for (const WeaponRow& row : rows) {
    EXPECT_TRUE(carriers.count(row.owner)) << row.path << ": '" << row.owner << "' is in no sample data";
    kinds.insert(row.kind);
    dealers.insert(row.dealer);
  }
  // Walks the kinds by number from 0 through Kiem, which covers the enum while its values have no
  // gaps and Kiem is the last; a kind added after it needs this bound moved. The dealer loop below
  // leans on SatThuongLaserCls in the same way.
  for (int k = 0; k <= static_cast<int>(WeaponKind::Kiem); ++k)
    EXPECT_TRUE(kinds.count(static_cast<WeaponKind>(k))) << engine::EnumName(static_cast<WeaponKind>(k)) << " is unused";
  for (int k = 0; k <= static_cast<int>(DealerKind::SatThuongLaserCls); ++k)
    EXPECT_TRUE(dealers.count(static_cast<DealerKind>(k))) << engine::EnumName(static_cast<DealerKind>(k)) << " is unused";
}

TEST(WeaponCatalogTest, ARowOfAKindNoCodeKnowsIsAFault) {
  // Accepted rows stand among the refused ones to show that the rules depend on the dealer:
  // expRange is refused for SatThuongKiemCls but taken for the SatThuongExploseCls that a rocket
  // releases. Values are not converted either, so 1 is no flag, 2.5 no whole number and the text
  // "3" no weapon kind.
  struct Case {
    const char* row;
    // The full message expected, path included, or an empty text for a row that must be accepted.
    const char* fault;
  } cases[] = {
      {R"({"owner": "KiemGo", "loaiVK": "Kiem", "dealer": "SatThuongKiemCls"})", ""},
      {R"({"owner": "KiemGo", "loaiVK": "Dao", "dealer": "SatThuongKiemCls"})", "Weapons/X: unknown weapon kind 'Dao'"},
      {R"({"owner": "KiemGo", "loaiVK": "3", "dealer": "SatThuongKiemCls"})", "Weapons/X: unknown weapon kind '3'"},
      {R"({"owner": "KiemGo", "loaiVK": "Kiem", "dealer": "SatThuongBoomerangCls"})",
       "Weapons/X: unknown dealer kind 'SatThuongBoomerangCls'"},
      {R"({"owner": "KiemGo", "loaiVK": "Kiem"})", "Weapons/X: unknown dealer kind ''"},
      {R"({"loaiVK": "Kiem", "dealer": "SatThuongKiemCls"})", "Weapons/X: no owner"},
      {R"({"owner": "ZomNo", "team": 2, "loaiVK": "Bua", "dealer": "SatThuongExploseCls"})",
       "Weapons/X: team must be 0 or 1"},
      {R"({"owner": "KiemGo", "loaiVK": "Kiem", "dealer": "SatThuongKiemCls", "range": 3})",
       "Weapons/X: unknown field 'range'"},
      {R"({"owner": "KiemGo", "loaiVK": "Kiem", "dealer": "SatThuongKiemCls", "atkSpd": "fast"})",
       "Weapons/X: 'atkSpd' must be a number"},
      // The dealer's own fields: those of its kind, of their type.
      {R"({"owner": "KiemGo", "loaiVK": "Kiem", "dealer": "SatThuongKiemCls",
           "settings": {"TravelMaxDistance": 4, "ReturnTime": 0.3, "sfxImpactVol": 0.5}})", ""},
      {R"({"owner": "KiemGo", "loaiVK": "Kiem", "dealer": "SatThuongKiemCls", "settings": {"expRange": 4}})",
       "Weapons/X: SatThuongKiemCls has no field 'expRange'"},
      {R"({"owner": "KiemGo", "loaiVK": "Kiem", "dealer": "SatThuongKiemCls", "settings": [1]})",
       "Weapons/X: settings must be an object"},
      {R"({"owner": "A", "loaiVK": "Laze", "dealer": "SatThuongLaserCls", "settings": {"oneHitStop": 1}})",
       "Weapons/X: 'oneHitStop' must be true or false"},
      {R"({"owner": "A", "loaiVK": "Laze", "dealer": "SatThuongLaserCls", "settings": {"PiercingCount": 2.5}})",
       "Weapons/X: 'PiercingCount' must be a whole number"},
      {R"({"owner": "A", "loaiVK": "Riu", "dealer": "SatThuongRiuTuongQuanCls", "settings": {"speedPhase": [8, "x"]}})",
       "Weapons/X: 'speedPhase' must be a list of numbers"},
      {R"({"owner": "A", "loaiVK": "Sach", "dealer": "SatThuongCaVoiCls",
           "settings": {"slowConfig": {"Type": "Slow", "Duration": 1, "Param1": 30}}})", ""},
      {R"({"owner": "A", "loaiVK": "Sach", "dealer": "SatThuongCaVoiCls", "settings": {"slowConfig": {"Type": "Fast"}}})",
       "Weapons/X: slowConfig: unknown effect type"},
      // What a carrier leaves behind.
      {R"({"owner": "A", "loaiVK": "TenLua", "dealer": "SatThuongRocketCls",
           "releases": {"dealer": "SatThuongExploseCls", "settings": {"expRange": 2}}})", ""},
      {R"({"owner": "A", "loaiVK": "Kiem", "dealer": "SatThuongKiemCls", "releases": {"dealer": "SatThuongExploseCls"}})",
       "Weapons/X: SatThuongKiemCls releases nothing"},
      {R"({"owner": "A", "loaiVK": "TenLua", "dealer": "SatThuongRocketCls", "releases": {"dealer": "Boom"}})",
       "Weapons/X: releases: unknown dealer kind 'Boom'"},
      {R"({"owner": "A", "loaiVK": "TenLua", "dealer": "SatThuongRocketCls",
           "releases": {"dealer": "SatThuongExploseCls", "settings": {"FlySpeed": 2}}})",
       "Weapons/X: releases: SatThuongExploseCls has no field 'FlySpeed'"},
      {R"({"owner": "A", "loaiVK": "TenLua", "dealer": "SatThuongRocketCls",
           "releases": {"dealer": "SatThuongExploseCls", "radius": 2}})",
       "Weapons/X: releases: unknown field 'radius'"},
  };
  for (const Case& c : cases) {
    // A new list for each row, so that a size of 1 means this row gave one fault and no follow-up.
    std::vector<std::string> errors;
    const auto rows = WeaponCatalog::Parse(std::string(R"({"Weapons/X": )") + c.row + "}", errors);
    // Tests the first character: an empty text starts with its terminator, which is 0, and so
    // selects the accepting branch.
    if (*c.fault) {
      ASSERT_EQ(errors.size(), 1u) << c.row;
      EXPECT_EQ(errors[0], c.fault);
      EXPECT_TRUE(rows.empty()) << "the row is left out";
    } else {
      EXPECT_TRUE(errors.empty()) << c.row;
      EXPECT_EQ(rows.size(), 1u);
    }
  }
  std::vector<std::string> errors;
  // An array at the top has no weapon paths to report on, so the check is for one fault and no
  // rows, whatever the wording.
  EXPECT_TRUE(WeaponCatalog::Parse("[1, 2]", errors).empty());
  EXPECT_EQ(errors.size(), 1u);
}

// A fixture class of its own, since GoogleTest does not let TEST and TEST_F share a suite name.
class WeaponTemplatesTest : public BattleFixture {};

TEST_F(WeaponTemplatesTest, EveryDealerKindIsMadeByTheCodeAndEveryWeaponTemplateBuilds) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // Switched off before things are put under it: the copies are there to be looked at, and this
  // test never steps the battle.
  holder->SetActive(false);
  for (int k = 0; k <= static_cast<int>(DealerKind::SatThuongLaserCls); ++k) {
    const auto kind = static_cast<DealerKind>(k);
    engine::GameObject* o = engine::GameObject::Create(engine::EnumName(kind), holder);
    SatThuongCls* dealer = WeaponCatalog::AddDealer(*o, kind);
    ASSERT_NE(dealer, nullptr) << engine::EnumName(kind);
    EXPECT_EQ(dealer->Kind(), kind);
    // Every field the table may set lands on a dealer of the kind (the
    // sanitizer build sees a field set through the wrong class).
    DealerRecipe recipe{kind, {}, nullptr};
    for (const DealerField& field : DealerSettings::FieldsOf(kind)) {
      // 2.0 serves the numeric field types, whole numbers included; the checks below swap in a
      // value of the matching type for the others.
      DealerValue value = 2.0;
      if (field.type == DealerFieldType::Flag) value = true;
      if (field.type == DealerFieldType::Text) value = std::string("ZomThuong");
      if (field.type == DealerFieldType::Numbers) value = std::vector<float>{1, 2};
      if (field.type == DealerFieldType::Effect) value = EffectConfig{};
      recipe.settings.push_back({std::string(field.name), value});
    }
    DealerSettings::Apply(*dealer, recipe);
    // sfxImpactVol is expected among the fields of each kind, so reading back 2 shows that Apply
    // reached this dealer.
    EXPECT_EQ(dealer->sfxImpactVol, 2.f) << engine::EnumName(kind);
  }
  std::vector<std::string> errors;
  const auto rows = WeaponCatalog::LoadShipped(errors);
  WeaponCatalog::Register(rows);
  for (const WeaponRow& row : rows) {
    const engine::TemplatePtr weapon = engine::Templates::Get(row.path);
    ASSERT_TRUE(weapon) << row.path;
    engine::GameObject* o = BattleTemplates::Instantiate(*weapon, holder);
    const auto* vukhi = o->GetComponent<VukhiCls>();
    ASSERT_NE(vukhi, nullptr) << row.path;
    EXPECT_EQ(vukhi->loaiVK, row.kind);
    // satThuongObj is a template too, so a dealer has to be built from it before its kind can be
    // compared with the row.
    engine::GameObject* d = BattleTemplates::Instantiate(*vukhi->satThuongObj, holder);
    EXPECT_EQ(d->GetComponent<SatThuongCls>()->Kind(), row.dealer) << row.path;
  }
  // The registry is shared by the whole process; emptying it keeps these templates out of later
  // tests.
  engine::Templates::Clear();
}

TEST_F(WeaponTemplatesTest, ARowsDealerFieldsAndWhatItReleasesReachTheTemplates) {
  std::vector<std::string> errors;
  const auto rows = WeaponCatalog::Parse(R"({"Weapons/Rocket": {
      "owner": "BossZomVua", "team": 1, "loaiVK": "TenLua", "dealer": "SatThuongRocketCls",
      "settings": {"FlySpeed": 12, "sfxImpactCD": 0.25},
      "releases": {"dealer": "SatThuongExploseCls", "settings": {"expRange": 2.5, "LifeTimeDuration": 0.1}}}})",
                                         errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  WeaponCatalog::Register(rows);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  // The names derive from the weapon's path: "Weapons/Rocket" gives "Dealers/Rocket", and what it
  // releases adds "/Release".
  const engine::TemplatePtr dealer = engine::Templates::Get("Dealers/Rocket");
  const engine::TemplatePtr released = engine::Templates::Get("Dealers/Rocket/Release");
  ASSERT_TRUE(dealer && released);
  auto* rocket = BattleTemplates::Instantiate(*dealer, holder)->GetComponent<SatThuongRocketCls>();
  ASSERT_NE(rocket, nullptr);
  EXPECT_FLOAT_EQ(rocket->FlySpeed, 12);
  EXPECT_FLOAT_EQ(rocket->sfxImpactCD, 0.25f);
  // Compares template pointers, so the rocket must hold the registered template itself and not an
  // equal copy.
  EXPECT_EQ(rocket->expObj, released);
  engine::GameObject* o = BattleTemplates::Instantiate(*released, holder);
  auto* explosion = o->GetComponent<SatThuongExploseCls>();
  ASSERT_NE(explosion, nullptr);
  EXPECT_FLOAT_EQ(explosion->expRange, 2.5f);
  EXPECT_FLOAT_EQ(explosion->LifeTimeDuration, 0.1f);
  // The row sets team 1 once and its releases part names no team, so the explosion's layer has to
  // come from the weapon.
  EXPECT_EQ(o->layer, LayersMan::Enemy()) << "on its carrier's side";
  engine::Templates::Clear();
}

// The hero fires a shipped weapon of each family at a monster; the hits
// reach it through the battle manager's damage path.
class WeaponFamiliesTest : public DealerFixture {};

TEST_F(WeaponFamiliesTest, ShippedWeaponsOfEachFamilyHurtAMonsterTheyAreFiredAt) {
  struct Case {
    const char* weapon;
    glm::vec2 monster;
    // Frames stepped after firing, within which the hit must land; with 1 it has to come in the
    // very first frame.
    int frames;
  } cases[] = {
      {"Weapons/SungLuc", {5, -0.7f}, 60},        // bullet
      {"Weapons/HeroMeoMun", {5, -0.7f}, 60},     // crossbow bolt
      {"Weapons/KiemGo", {2, -0.7f}, 60},         // sword
      {"Weapons/KiemDong", {1.5f, -0.7f}, 60},    // axe
      {"Weapons/KiemBac", {3, -0.7f}, 60},        // scythe
      {"Weapons/KiemVang", {4, 0}, 60},           // hammer
      {"Weapons/HeroMeoCam", {4, -0.7f}, 1},      // lightning
      {"Weapons/HeroMeoDen", {6, -0.7f}, 1},      // laser
      {"Weapons/Pet_Chim", {2, 0}, 1},            // eagle: within its weapon's range around it
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> errors;
    WeaponCatalog::Register(WeaponCatalog::LoadShipped(errors));
    // With 100000 health and 50 damage a hit, the monster would need 2000 hits to fall, so it is
    // still there for the count.
    DonViChienDau* monster = MakeMonster(c.monster, Stats(100000, 10));
    Step();
    const engine::TemplatePtr tmpl = engine::Templates::Get(c.weapon);
    ASSERT_TRUE(tmpl) << c.weapon;
    auto* weapon = BattleTemplates::Instantiate(*tmpl, &hero->gameObject())->GetComponent<VukhiCls>();
    weapon->gameObject().SetActive(true);
    weapon->SetOwner(hero);
    weapon->SetDamage(50);
    weapon->AimAt(monster->Position());  // the centre of its hit box
    // Fire comes last: owner, damage and aim have to be in place when the shot leaves.
    weapon->Fire(SatThuongCls::AimPoint(*monster), monster);
    Step(c.frames);
    EXPECT_GE(HitsOn(monster), 1) << c.weapon;
    EXPECT_EQ(HitsOn(hero), 0) << c.weapon;
  }
}

}  // namespace

namespace {

// Every shipped carrier leaves its dealer behind with its owner and its
// record: the explosion, the pellets, the small fists hurt the other side.
TEST_F(WeaponFamiliesTest, ShippedCarriersReleaseTheirDealerWithTheirOwnerAndRecord) {
  struct Case {
    const char* weapon;
    bool heroSide;  // fired by the hero at a monster, else by a monster at the hero
    DealerKind released;
    // Used twice below, as the limit for the release to appear and then as the time for its hits
    // to land, so the balloon gets up to 720 frames in all.
    int frames;
  } cases[] = {
      {"Weapons/HeroMeoTrang", true, DealerKind::SatThuongDanBayCls, 30},    // shotgun pellets
      {"Weapons/KiemKimCuong", true, DealerKind::SatThuongMeleeSingleCls, 60},  // small fists
      {"Weapons/Pet_Ech", true, DealerKind::SatThuongExploseCls, 360},        // balloon
      {"Weapons/ZomNem", false, DealerKind::SatThuongExploseCls, 240},        // grenade
      {"Weapons/BossZomVua", false, DealerKind::SatThuongExploseCls, 60},     // rocket
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> errors;
    const std::vector<WeaponRow> rows = WeaponCatalog::LoadShipped(errors);
    WeaponCatalog::Register(rows);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const WeaponRow& r) { return r.path == c.weapon; });
    ASSERT_NE(row, rows.end()) << c.weapon;
    ASSERT_TRUE(row->releases) << c.weapon;
    EXPECT_EQ(row->releases->kind, c.released) << c.weapon;
    DonViChienDau* monster = MakeMonster({3, 0}, Stats(100000, 10));
    Step();
    // One setup serves both directions: a monster's weapon swaps shooter and target, and the hit
    // counts at the end follow the swap.
    DonViChienDau* owner = c.heroSide ? hero : monster;
    DonViChienDau* target = c.heroSide ? monster : hero;
    auto* weapon = BattleTemplates::Instantiate(*engine::Templates::Get(c.weapon), &owner->gameObject())->GetComponent<VukhiCls>();
    weapon->gameObject().SetActive(true);
    weapon->SetOwner(owner);
    weapon->SetDamage(50);
    weapon->AimAt(target->Position());
    weapon->Fire(SatThuongCls::AimPoint(*target), target);
    const std::string releasePath = WeaponCatalog::ReleasePath(*row);
    SatThuongCls* released = nullptr;
    // Stops after the first frame that shows a copy. The scan inside runs on through the objects,
    // so among several pellets the last match is kept and stands for the rest.
    for (int f = 0; f < c.frames && !released; ++f) {
      Step();
      for (engine::GameObject* o : runtime->Objects())
        if (const auto* copy = o->GetComponent<PooledObject>(); copy && copy->templateName == releasePath)
          released = o->GetComponent<SatThuongCls>();
    }
    ASSERT_NE(released, nullptr) << c.weapon << " released nothing";
    // Read before Step runs again, as a pooled copy may be handed back once its work is done. The
    // ATK of 50 is the value given to SetDamage, passed on unchanged.
    EXPECT_EQ(released->GetOwner(), owner) << c.weapon;
    EXPECT_EQ(released->damageData.SrcTeam, owner->TeamID) << c.weapon;
    EXPECT_EQ(released->damageData.ATK, 50) << c.weapon;
    Step(c.frames);
    EXPECT_GE(HitsOn(target), 1) << c.weapon;
    EXPECT_EQ(HitsOn(owner), 0) << c.weapon << ": never its own side";
  }
}

}  // namespace
