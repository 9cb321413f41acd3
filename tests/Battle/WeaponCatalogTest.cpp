#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <boost/json.hpp>

#include "Battle/BattleFixture.h"
#include "Battle/SatThuong/DealerFixture.h"
#include "Battle/WeaponCatalog.h"
#include "Engine/Application.h"

namespace {

boost::json::object ConfigObject(const std::string& path) {
  const auto text = engine::Resources::LoadText(path);
  EXPECT_TRUE(text) << path;
  return text ? boost::json::parse(*text).as_object() : boost::json::object();
}

// Who may carry a weapon in the sample data: the weapon items, the heroes,
// the pets, and the monsters and bosses of the levels' waves.
std::set<std::string> Carriers() {
  std::set<std::string> names;
  for (const auto& [name, item] : ConfigObject("Configs/Items"))
    if (item.as_object().at("Loai").to_number<int>() == 0) names.emplace(name);
  for (const auto& [name, hero] : ConfigObject("Configs/Heroes")) names.emplace(name);
  for (const auto& [name, pet] : ConfigObject("Configs/Pets")) names.emplace(name);
  const std::filesystem::path levels = std::filesystem::path(engine::Resources::root()) / "Configs" / "Levels";
  std::set<std::filesystem::path> files(std::filesystem::directory_iterator(levels), {});
  for (const std::filesystem::path& file : files) {
    const auto level = ConfigObject("Configs/Levels/" + file.stem().string());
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
  for (int k = 0; k <= static_cast<int>(WeaponKind::Kiem); ++k)
    EXPECT_TRUE(kinds.count(static_cast<WeaponKind>(k))) << engine::EnumName(static_cast<WeaponKind>(k)) << " is unused";
  for (int k = 0; k <= static_cast<int>(DealerKind::SatThuongLaserCls); ++k)
    EXPECT_TRUE(dealers.count(static_cast<DealerKind>(k))) << engine::EnumName(static_cast<DealerKind>(k)) << " is unused";
}

TEST(WeaponCatalogTest, ARowOfAKindNoCodeKnowsIsAFault) {
  struct Case {
    const char* row;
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
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const auto rows = WeaponCatalog::Parse(std::string(R"({"Weapons/X": )") + c.row + "}", errors);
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
  EXPECT_TRUE(WeaponCatalog::Parse("[1, 2]", errors).empty());
  EXPECT_EQ(errors.size(), 1u);
}

class WeaponTemplatesTest : public BattleFixture {};

TEST_F(WeaponTemplatesTest, EveryDealerKindIsMadeByTheCodeAndEveryWeaponTemplateBuilds) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  for (int k = 0; k <= static_cast<int>(DealerKind::SatThuongLaserCls); ++k) {
    const auto kind = static_cast<DealerKind>(k);
    engine::GameObject* o = engine::GameObject::Create(engine::EnumName(kind), holder);
    SatThuongCls* dealer = WeaponCatalog::AddDealer(*o, kind);
    ASSERT_NE(dealer, nullptr) << engine::EnumName(kind);
    EXPECT_EQ(dealer->Kind(), kind);
  }
  std::vector<std::string> errors;
  const auto rows = WeaponCatalog::LoadShipped(errors);
  WeaponCatalog::Register(rows);
  for (const WeaponRow& row : rows) {
    const TemplateRef weapon = BattleTemplates::Find(row.path);
    ASSERT_TRUE(weapon) << row.path;
    engine::GameObject* o = weapon->Instantiate(holder);
    const auto* vukhi = o->GetComponent<VukhiCls>();
    ASSERT_NE(vukhi, nullptr) << row.path;
    EXPECT_EQ(vukhi->loaiVK, row.kind);
    engine::GameObject* d = vukhi->satThuongObj->Instantiate(holder);
    EXPECT_EQ(d->GetComponent<SatThuongCls>()->Kind(), row.dealer) << row.path;
  }
  BattleTemplates::Clear();
}

// The hero fires a shipped weapon of each family at a monster; the hits
// reach it through the battle manager's damage path.
class WeaponFamiliesTest : public DealerFixture {};

TEST_F(WeaponFamiliesTest, ShippedWeaponsOfEachFamilyHurtAMonsterTheyAreFiredAt) {
  struct Case {
    const char* weapon;
    glm::vec2 monster;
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
    DonViChienDau* monster = MakeMonster(c.monster, Stats(100000, 10));
    Step();
    const TemplateRef tmpl = BattleTemplates::Find(c.weapon);
    ASSERT_TRUE(tmpl) << c.weapon;
    auto* weapon = tmpl->Instantiate(&hero->gameObject())->GetComponent<VukhiCls>();
    weapon->gameObject().SetActive(true);
    weapon->SetOwner(hero);
    weapon->SetDamage(50);
    weapon->AimAt(monster->Position());  // the centre of its hit box
    weapon->Fire(SatThuongCls::AimPoint(*monster), monster);
    Step(c.frames);
    EXPECT_GE(HitsOn(monster), 1) << c.weapon;
    EXPECT_EQ(HitsOn(hero), 0) << c.weapon;
  }
}

}  // namespace
