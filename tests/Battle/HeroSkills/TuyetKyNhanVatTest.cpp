/*
 * Checks the skill holder from both sides: which skill a hero name brings, and which battle events
 * the holder passes on to its skills. The event tests start a hero whose name brings no skill,
 * push recording skills into the empty list and compare the shared log with the expected order.
 * The later tests use real skills with values set beforehand, and follow cooldown, charges and the
 * button's press frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/HeroSkills/SkillFixture.h"
#include "Battle/HeroSkills/VuskLonSkill.h"

namespace {

// A skill that writes each hook it hears into a shared log.
class RecordingSkill : public TuyetKy {
 public:
  // The log is held by reference, so several skills write into one vector and the order between
  // them can be compared.
  RecordingSkill(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void OnOwnerDied() override { log_.push_back(name_ + " died"); }
  void OnEnemyKilled(DonViChienDau&) override { log_.push_back(name_ + " killed"); }
  // A null target gets its own word, so the log shows that the hook was called and what it was
  // given.
  void OnBeforeWeaponFire(DonViChienDau* target) override { log_.push_back(name_ + (target ? " fire" : " fire-none")); }
  void OnRevive() override { log_.push_back(name_ + " revive"); }
  void OnEvade(DonViChienDau* attacker) override { log_.push_back(name_ + (attacker ? " evade" : " evade-none")); }
  void OnDamaged(int64_t amount) override { log_.push_back(name_ + " damaged " + std::to_string(amount)); }
  void OnDayStart() override { log_.push_back(name_ + " day"); }
  void OnNightStart() override { log_.push_back(name_ + " night"); }
  // Any id would do: the tests that push this skill look at the log alone.
  TuyetKyId Id() const override { return TuyetKyId::Thu; }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

class TuyetKyNhanVatTest : public SkillFixture {};

TEST_F(TuyetKyNhanVatTest, EachOfTheEightHeroesGetsItsOwnSkill) {
  struct Case {
    std::string hero;
    TuyetKyId id;
    TuyetKyKind kind;
  };
  const std::vector<Case> cases = {
      {"HeroMeoDen", TuyetKyId::Bong, TuyetKyKind::BiDong},     {"HeroMeoXam", TuyetKyId::Can, TuyetKyKind::BiDong},
      {"HeroMeoCam", TuyetKyId::Dien, TuyetKyKind::BiDong},     {"HeroMeoVang", TuyetKyId::Hen, TuyetKyKind::BiDong},
      {"HeroMeoTrang", TuyetKyId::Lon, TuyetKyKind::ChuDong},   {"HeroMeoMun", TuyetKyId::Thu, TuyetKyKind::BiDong},
      {"HeroMeoMuop", TuyetKyId::Trainer, TuyetKyKind::BiDong}, {"HeroMeoDo", TuyetKyId::Vampire, TuyetKyKind::BiDong},
  };
  for (const Case& c : cases) {
    Fresh();
    StartHero(c.hero);
    // Stops the test before Skill() is dereferenced below, as it is null when the list is empty.
    ASSERT_EQ(holder->skills.size(), 1u) << c.hero;
    EXPECT_EQ(Skill()->Id(), c.id) << c.hero;
    EXPECT_EQ(Skill()->GetKind(), c.kind) << c.hero;
    EXPECT_EQ(Skill()->GetConfigId(), c.hero) << "each skill reads the entry named after its hero";
    EXPECT_EQ(Skill()->GetOwner(), hero);
    // HeroMeoTrang is the one row of kind ChuDong, so it alone must report an active skill.
    EXPECT_EQ(holder->HasActiveSkill(), c.kind == TuyetKyKind::ChuDong) << c.hero;
  }
}

TEST_F(TuyetKyNhanVatTest, AHeroOfNoneOfTheEightNamesHasNoSkill) {
  // StartHero registers a row and a template under any name, so the battle runs normally and only
  // the skill is absent.
  StartHero("HeroSomeoneElse");
  EXPECT_TRUE(holder->skills.empty());
  EXPECT_FALSE(holder->HasActiveSkill());
  // Below the range, the first slot of an empty list, and beyond it: each getter must answer null,
  // zero or false.
  for (int index : {-1, 0, 1}) {
    EXPECT_EQ(holder->GetSkill(index), nullptr);
    EXPECT_EQ(holder->GetCooldownLeft(index), 0.f);
    EXPECT_EQ(holder->GetCooldown(index), 0.f);
    EXPECT_EQ(holder->GetCharges(index), 0);
    EXPECT_FALSE(holder->CanActivate(index));
  }
  holder->ActivateSkill(0);  // nothing to use
  player->AutoUseHeroSkill();
  EXPECT_EQ(CountEvents(BattleEventKind::SkillFired), 0);
}

TEST_F(TuyetKyNhanVatTest, TheBattlesEventsReachEverySkillTheLastFirst) {
  StartHero("HeroSomeoneElse");
  Log log;
  holder->skills.push_back(std::make_unique<RecordingSkill>("a", log));
  holder->skills.push_back(nullptr);  // an empty entry is skipped
  holder->skills.push_back(std::make_unique<RecordingSkill>("b", log));
  DonViChienDau* monster = MakeMonster({2, 0});

  hero->OnDamaged.Raise(7);
  hero->OnDamaged.Raise(0);  // a hit of nothing reaches no skill
  hero->OnEvade.Raise(monster);
  hero->OnEvade.Raise(nullptr);
  FirstMove();
  manager->BeginNight();
  manager->BeginDay();
  holder->OnBeforeWeaponFire(monster);
  holder->OnEnemyKilled(*monster);
  holder->OnOwnerDied();
  holder->OnRevive();
  // Nine events are heard by two skills, which gives 18 entries. In each pair b comes before a
  // because b was pushed last: Raise(7) logs "b damaged 7", then "a damaged 7". Raise(0) and the
  // null entry add nothing.
  EXPECT_EQ(log, (Log{"b damaged 7", "a damaged 7", "b evade", "a evade", "b evade-none", "a evade-none", "b night",
                      "a night", "b day", "a day", "b fire", "a fire", "b killed", "a killed", "b died", "a died",
                      "b revive", "a revive"}));
}

TEST_F(TuyetKyNhanVatTest, TheBattleManagerAndTheHeroTellTheHolder) {
  StartHero("HeroSomeoneElse");
  Log log;
  holder->skills.push_back(std::make_unique<RecordingSkill>("s", log));
  FirstMove();
  // With 10 HP, the hit of 1000 below is sure to kill. No frame is stepped before the next hit, in
  // which the same monster is the attacker.
  DonViChienDau* monster = MakeMonster({2, 0}, Stats(10, 5));
  manager->ApplyDamage(HitFrom(hero, *monster, 1000));  // a kill
  manager->ApplyDamage(HitFrom(monster, *hero, 30));     // a hit on the hero
  EXPECT_EQ(log, (Log{"s killed", "s damaged 30"}));
}

TEST_F(TuyetKyNhanVatTest, ADestroyedHolderNoLongerListens) {
  StartHero("HeroSomeoneElse");
  Log log;
  holder->skills.push_back(std::make_unique<RecordingSkill>("s", log));
  // Only the holder component goes, after a frame; the hero stays, so its events can still be
  // raised below.
  engine::GameObject::Destroy(holder);
  Step();
  FirstMove();
  manager->BeginNight();
  hero->OnDamaged.Raise(5);
  hero->OnEvade.Raise(nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(TuyetKyNhanVatTest, APassiveSkillCannotBeUsedAndCooldownsRunDownEveryFrame) {
  SkillValues("HeroMeoCam", {3000, 5000});
  StartHero("HeroMeoCam");
  EXPECT_FALSE(Skill()->Activate());
  holder->ActivateSkill(0);
  player->AutoUseHeroSkill();
  EXPECT_EQ(hero->GetAtkSpeedBonus(), 0);
  EXPECT_EQ(Skill()->GetCooldownLeft(), 0.f);
  EXPECT_EQ(CountEvents(BattleEventKind::SkillFired), 0);

  // The cooldown is set by hand, since a passive skill refuses Activate. After 0.25 s, 0.25 is
  // left; another 0.5 s would reach -0.25 if it kept running, but it stops in the first frame at
  // or under 0, hence the bound of -0.02, a little over one frame at 60 a second.
  Skill()->SetCooldownLeft(0.5f);
  StepSeconds(0.25);
  EXPECT_NEAR(holder->GetCooldownLeft(0), 0.25f, 1e-4f);
  StepSeconds(0.5);
  EXPECT_LE(holder->GetCooldownLeft(0), 0.f) << "it stops a frame past 0";
  EXPECT_GT(holder->GetCooldownLeft(0), -0.02f);
  // Clears the small negative rest to exactly 0.
  Skill()->ResetCooldown();
  EXPECT_EQ(holder->GetCooldownLeft(0), 0.f);
}

// What the battle screen's skill button shows: the charges, the share of the
// cooldown left and whether a press would use the skill.
TEST_F(TuyetKyNhanVatTest, TheSkillButtonsStateFollowsTheChargesAndTheCooldown) {
  // Values are stored x1000. The fractions expected below follow from a full cooldown of 4: 1 left
  // gives 1 / 4 = 0.25, and 9 left would give 2.25 but is held at 1.
  SkillValues("HeroMeoTrang", {4000, 2000, 200, 20000, 3000});
  StartHero("HeroMeoTrang");
  FirstMove();
  struct Case {
    int charges;
    float cooldownLeft;
    float fraction;
    bool canUse;
  };
  const std::vector<Case> cases = {
      {VuskLonSkill::kCharges, 0, 0, true},
      {VuskLonSkill::kCharges, 1, 0.25f, false},
      {VuskLonSkill::kCharges, 4, 1, false},
      {VuskLonSkill::kCharges, 9, 1, false},  // never above 1
      {0, 0, 0, false},                       // no charge left: ready, yet not usable
      {-1, 0, 0, false},
  };
  for (const Case& c : cases) {
    Skill()->SetCharges(c.charges);
    // Charges and cooldown are both written in each row, so a use in the row before has no say in
    // this one.
    Skill()->SetCooldownLeft(c.cooldownLeft);
    EXPECT_EQ(holder->GetCharges(0), c.charges);
    EXPECT_FLOAT_EQ(holder->CooldownFraction(0), c.fraction) << c.charges << " " << c.cooldownLeft;
    EXPECT_EQ(holder->CanActivate(0), c.canUse) << c.charges << " " << c.cooldownLeft;
    // Kept so that the hero can be put back here at the end of the row, wherever it has got to by
    // then.
    const glm::vec2 at = hero->Position();
    player->AutoUseHeroSkill();  // the button's press
    EXPECT_EQ(SkillEvents(TuyetKyAct::Activated), c.canUse ? 1 : 0) << c.charges << " " << c.cooldownLeft;
    EXPECT_EQ(holder->GetCharges(0), c.charges) << "a use spends no charge";
    // Lets a use begun in this row run on before the next row starts.
    StepSeconds(0.5);
    hero->transform().SetPosition(glm::vec3(at, 0.f));
    // Without this, the use counted in the first row would still be in the log when the second
    // expects 0.
    manager->Events().Reset();
  }
}

}  // namespace
