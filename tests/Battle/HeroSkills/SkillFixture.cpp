/*
 * Puts a battle around a hero whose template is registered on the spot, then hands the test its
 * hero, skill holder and movement. Tests that need their own skill values call SkillValues before
 * StartHero, and read the outcome from the event log through SkillEvents.
 */
#include "Battle/HeroSkills/SkillFixture.h"

#include <boost/json.hpp>

#include "Battle/DonViNguoiChoi.h"
#include "Battle/LayersMan.h"
#include "Engine/Physics2D/Collider2D.h"

// Replaces the hero's whole entry and leaves other heroes' entries alone. The table is made an
// object first because as_object() throws on any other kind of value.
void SkillFixture::SkillValues(const std::string& heroName, std::vector<int64_t> values) {
  if (!ConfigManager::HeroSkillTable.is_object()) ConfigManager::HeroSkillTable = boost::json::object();
  boost::json::array list;
  for (int64_t v : values) list.push_back(v);
  ConfigManager::HeroSkillTable.as_object()[heroName] = boost::json::object{{"values", list}};
}

void SkillFixture::StartHero(const std::string& heroName, UnitStat stats) {
  UnitRow(heroName, stats);
  engine::Templates::Register("Heroes/" + heroName, [](engine::GameObject& root) {
    root.layer = LayersMan::PlayerHit();
    auto* unit = root.AddComponent<DonViChienDau>();
    unit->HitBox = root.AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
    root.AddComponent<PlayerMovement>();
    root.AddComponent<DonViNguoiChoi>();
  });
  // With no spawn hook set, the hero comes from the template registered above.
  BattleHooks::Get().spawnHero = nullptr;
  Ref<BattleData> battle = MakeBattle();
  battle->hero = heroName;
  player->StartBattle(battle);
  Step(2);
  hero = manager->GetHero();
  ASSERT_NE(hero, nullptr);
  holder = hero->gameObject().GetComponent<TuyetKyNhanVat>();
  movement = hero->gameObject().GetComponent<PlayerMovement>();
  ASSERT_NE(holder, nullptr) << "the hero unit adds the holder";
}

int SkillFixture::SkillEvents(TuyetKyAct act) const {
  int n = 0;
  // The act is in e.b; e.a, the skill, is not compared.
  for (const BattleEvent& e : EventsOf(BattleEventKind::SkillFired)) n += e.b == static_cast<int64_t>(act) ? 1 : 0;
  return n;
}
