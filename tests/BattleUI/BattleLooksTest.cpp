// The battle's content as the screen dresses it: heroes on skeletons over
// their sheets, monsters and the shipped bosses on their sprite sheets, a
// held weapon shows as its item, a hat as worn, a flying shot as a picture; without the
// screen the same templates keep their plain visuals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Battle/BattleTemplates.h"
#include "Battle/DonViChienDau.h"
#include "Battle/HeadgearVisual.h"
#include "Battle/Headless/BattleContent.h"
#include "Battle/Pets/PetCls.h"
#include "Battle/UnitVisual.h"
#include "BattleUI/BattleLooks.h"
#include "BattleUI/SkeVisual.h"
#include "BattleUI/SpriteVisual.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// The battle's templates only: the screens' stay.
void ClearBattleTemplates() {
  for (const char* prefix : {"Heroes/", "Monsters/", "Weapons/", "Dealers/", "Effects/", "Headgear/"})
    engine::Templates::Clear(prefix);
}

class BattleLooksTest : public ::testing::Test {
 protected:
  BattleLooksTest() {
    ConfigManager::LoadAll();
    ClearBattleTemplates();
    BattleContent::RegisterMissing();
  }
  ~BattleLooksTest() override {
    BattleLooks::Uninstall();
    ClearBattleTemplates();
  }
  static const UnitVisual* LookOf(const std::string& path) {
    const engine::TemplatePtr tmpl = engine::Templates::Get(path);
    EXPECT_TRUE(tmpl) << path;
    engine::GameObject* root = tmpl ? BattleTemplates::Instantiate(*tmpl) : nullptr;
    const auto* unit = root ? root->GetComponent<DonViChienDau>() : nullptr;
    const engine::GameObject* look = unit ? unit->unitVisual.get() : nullptr;
    return look ? look->GetComponent<UnitVisual>() : nullptr;
  }

  engine::Runtime runtime;
};

TEST_F(BattleLooksTest, UnitsDrawOnTheirSheetsOnlyOnScreen) {
  const char* units[] = {"Heroes/HeroMeoCam", "Monsters/ZomThuong", "Monsters/BossZomKhongLo"};
  for (const char* path : units) {
    const UnitVisual* plain = LookOf(path);
    ASSERT_TRUE(plain) << path << ": every unit has a visual";
    EXPECT_FALSE(dynamic_cast<const SpriteVisual*>(plain)) << path << ": headless it draws nothing";
  }
  BattleLooks::Install();
  // The hero stands on a skeleton (its head bone carries headgear), the monsters on their sheets.
  const auto* hero = dynamic_cast<const SkeVisual*>(LookOf(units[0]));
  ASSERT_TRUE(hero);
  EXPECT_TRUE(hero->animator) << "its sheet is in the art";
  ASSERT_EQ(hero->headgearBones.size(), 1u) << "the figure's own head bone, no second one";
  EXPECT_EQ(hero->headgearBones[0]->parent(), hero->skeVisual.get());
  for (const char* path : {units[1], units[2]}) {
    const auto* look = dynamic_cast<const SpriteVisual*>(LookOf(path));
    ASSERT_TRUE(look) << path;
    EXPECT_TRUE(look->animator) << path << ": its sheet is in the art";
  }
  EXPECT_FLOAT_EQ(LookOf("Monsters/BossZomKhongLo")->transform().localScale.x, 2.f) << "a boss stands tall";

  // A held weapon shows as its item, on a child: the weapon's own place is the rules'.
  engine::GameObject* sword = BattleTemplates::Instantiate(*engine::Templates::Get("Weapons/KiemGo"));
  EXPECT_EQ(sword->transform().localScale.x, 1.f);
  const engine::GameObject* held = sword->FindChild("Look");
  ASSERT_TRUE(held);
  const auto* picture = held->GetComponent<engine::Sprite2D>();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->sprite);
}

// Every hat of the configuration belongs on the figure's head bone and shows its own picture.
TEST_F(BattleLooksTest, EveryShippedHatHasATemplateForTheHeadBoneAndArt) {
  BattleLooks::Install();
  const auto* hero = dynamic_cast<const SkeVisual*>(LookOf("Heroes/HeroMeoCam"));
  ASSERT_TRUE(hero && !hero->headgearBones.empty());
  const std::string headBone = hero->headgearBones[0]->name();
  std::set<engine::SpriteRef> pictures;
  int hats = 0;
  for (const auto& [name, def] : *ConfigManager::ItemDefs) {
    if (def.Loai != static_cast<int32_t>(EquipSlot::Mu)) continue;
    ++hats;
    const engine::TemplatePtr tmpl = engine::Templates::Get(std::string(HeadgearVisual::kTemplatePrefix) + name);
    ASSERT_TRUE(tmpl) << name << " has no headgear template";
    engine::GameObject* hat = BattleTemplates::Instantiate(*tmpl);
    const auto* visual = hat->GetComponent<HeadgearVisual>();
    ASSERT_TRUE(visual) << name;
    EXPECT_EQ(visual->boneName, headBone) << name;
    const auto* picture = hat->GetComponent<engine::Sprite2D>();
    ASSERT_TRUE(picture && picture->sprite) << name << " has no art";
    EXPECT_TRUE(pictures.insert(picture->sprite).second) << name << " looks like another hat";
    engine::GameObject::Destroy(hat);
  }
  EXPECT_GT(hats, 0);
}

TEST_F(BattleLooksTest, BattlePetsDrawOnTheirPetSheetsAndPlayThemOnScreen) {
  BattleLooks::Install();
  for (const char* path : {"Pets/Pet_Chuot", "Pets/Pet_Soi", "Pets/Pet_Rong"}) {
    const engine::Template* tmpl = engine::Templates::Find(path);
    ASSERT_TRUE(tmpl) << path;
    const PetCls* pet = BattleTemplates::Instantiate(*tmpl)->GetComponent<PetCls>();
    ASSERT_TRUE(pet && pet->visualObj) << path;
    const auto* look = pet->visualObj->GetComponent<SpriteVisual>();
    ASSERT_TRUE(look) << path;
    EXPECT_TRUE(look->animator) << path << ": its sheet is in the art";
    EXPECT_EQ(pet->animator.get(), look->animator.get()) << path << ": the pet plays its sheet";
  }
}

}  // namespace
