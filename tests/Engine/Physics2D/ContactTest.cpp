#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"

namespace {

using namespace engine;

// Writes "enter a b" (self, other) for every contact callback of its object.
class ContactLog : public Component {
 public:
  ContactLog(std::vector<std::string>* log) : log_(log) {}
  std::function<void(Collider2D& self, Collider2D& other)> onEnter, onStay;

 protected:
  void OnContactEnter(Collider2D& self, Collider2D& other) override {
    Note("enter", self, other);
    if (onEnter) onEnter(self, other);
  }
  void OnContactStay(Collider2D& self, Collider2D& other) override {
    Note("stay", self, other);
    if (onStay) onStay(self, other);
  }
  void OnContactExit(Collider2D& self, Collider2D& other) override { Note("exit", self, other); }

 private:
  void Note(const char* what, Collider2D& self, Collider2D& other) {
    log_->push_back(std::string(what) + " " + self.name() + " " + other.name());
  }
  std::vector<std::string>* log_;
};

class ContactTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Runtime runtime;

  template <class C, class... Args>
  C* Make(const std::string& name, glm::vec2 at, bool trigger, Args&&... args) {
    auto* go = GameObject::Create(name);
    go->transform().localPosition = glm::vec3(at, 0.f);
    auto* c = go->AddComponent<C>(std::forward<Args>(args)...);
    c->isTrigger = trigger;
    go->AddComponent<ContactLog>(&log);
    return c;
  }
  std::vector<std::string> Frame() {
    log.clear();
    runtime.Step(0.02);  // one fixed step
    return log;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(ContactTest, EnterStayExitTimeline) {
  auto* dealer = Make<CircleCollider2D>("dealer", {0, 0}, true, 1.f);
  auto* unit = Make<BoxCollider2D>("unit", {5, 0}, false, glm::vec2(1, 1));
  auto& unitPos = unit->transform().localPosition;

  struct Step {
    float unitX;
    Lines expected;
  } steps[] = {
      {5.f, {}},
      {1.4f, {"enter dealer unit", "enter unit dealer"}},  // touching: 1 + 0.5 >= 1.4
      {1.4f, {"stay dealer unit", "stay unit dealer"}},
      {0.f, {"stay dealer unit", "stay unit dealer"}},
      {1.6f, {"exit dealer unit", "exit unit dealer"}},
      {1.6f, {}},
      {1.5f, {"enter dealer unit", "enter unit dealer"}},  // exactly touching counts
  };
  for (const auto& s : steps) {
    unitPos.x = s.unitX;
    EXPECT_EQ(Frame(), s.expected) << "unit at " << s.unitX;
  }

  // A frame of three fixed steps tells a lasting contact at each of them.
  log.clear();
  runtime.Step(0.06);
  EXPECT_EQ(log, (Lines{"stay dealer unit", "stay unit dealer", "stay dealer unit", "stay unit dealer",
                        "stay dealer unit", "stay unit dealer"}));

  // Disabling ends the contact at once; enabling starts it again at the next step.
  log.clear();
  unit->SetEnabled(false);
  EXPECT_EQ(log, (Lines{"exit dealer unit", "exit unit dealer"}));
  EXPECT_EQ(Frame(), Lines{});
  unit->SetEnabled(true);
  EXPECT_EQ(Frame(), (Lines{"enter dealer unit", "enter unit dealer"}));

  // Deactivating the object ends it too (its collider is disabled first).
  log.clear();
  dealer->gameObject().SetActive(false);
  EXPECT_EQ(log, (Lines{"exit dealer unit", "exit unit dealer"}));
}

TEST_F(ContactTest, ContactsNeedATriggerAndAnEnabledLayerPair) {
  constexpr int kEnemy = 8, kPlayerAttack = 9, kPlayer = 10;
  auto* a = Make<CircleCollider2D>("solidA", {0, 0}, false, 1.f);
  Make<CircleCollider2D>("solidB", {0.5f, 0}, false, 1.f);
  auto* bullet = Make<CircleCollider2D>("bullet", {0, 0.5f}, true, 0.2f);
  auto* hero = Make<BoxCollider2D>("hero", {-0.5f, 0}, true, glm::vec2(1, 1));
  a->gameObject().layer = kEnemy;
  bullet->gameObject().layer = kPlayerAttack;
  hero->gameObject().layer = kPlayer;
  Physics2D::IgnoreLayerCollision(kPlayer, kPlayerAttack);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kPlayerAttack, kPlayer)) << "the matrix is symmetric";
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kEnemy, kPlayer));
  // solidA-solidB: two solids, nothing; bullet-hero: layers ignored.
  EXPECT_EQ(Frame(), (Lines{"enter solidA bullet", "enter bullet solidA", "enter solidA hero", "enter hero solidA",
                            "enter solidB bullet", "enter bullet solidB", "enter solidB hero", "enter hero solidB"}))
      << "pairs by (lower id, higher id), the lower id told first";
}

TEST_F(ContactTest, DestroyInsideACallbackEndsOnlyThatContact) {
  auto* area = Make<CircleCollider2D>("area", {0, 0}, true, 2.f);
  auto* m1 = Make<CircleCollider2D>("m1", {1, 0}, false, 0.5f);
  Make<CircleCollider2D>("m2", {-1, 0}, false, 0.5f);
  WeakRef<Collider2D> weakM1(m1);
  EXPECT_EQ(Frame(), (Lines{"enter area m1", "enter m1 area", "enter area m2", "enter m2 area"}));

  // The area kills m1 when it first stays in contact with it: m1 hears
  // nothing more, the area's remaining contacts go on, and the area is told
  // of m1's end when m1 is torn down at the end of the frame.
  auto* areaLog = area->gameObject().GetComponent<ContactLog>();
  areaLog->onStay = [&](Collider2D&, Collider2D& other) {
    if (other.name() == "m1") GameObject::Destroy(&other.gameObject());
  };
  EXPECT_EQ(Frame(), (Lines{"stay area m1", "stay area m2", "stay m2 area", "exit area m1"}));
  EXPECT_FALSE(weakM1) << "freed at the end of the frame";
  EXPECT_EQ(Frame(), (Lines{"stay area m2", "stay m2 area"}));

  // A destroy in an enter callback: the area, told first, hears the exit at
  // the end of the frame.
  auto* m3 = Make<CircleCollider2D>("m3", {0, 1}, false, 0.5f);
  m3->gameObject().GetComponent<ContactLog>()->onEnter = [&](Collider2D& self, Collider2D&) {
    GameObject::Destroy(&self.gameObject());
  };
  EXPECT_EQ(Frame(), (Lines{"stay area m2", "stay m2 area", "enter area m3", "enter m3 area", "exit area m3"}));

  // Destroying the area itself from the first of its callbacks in a step.
  areaLog->onStay = [&](Collider2D& self, Collider2D&) { GameObject::Destroy(&self.gameObject()); };
  EXPECT_EQ(Frame(), (Lines{"stay area m2", "exit m2 area"}));
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(ContactTest, AColliderEnabledAgainKeepsItsPlaceInIdOrder) {
  auto* area = Make<CircleCollider2D>("area", {0, 0}, true, 5.f);
  auto* m1 = Make<CircleCollider2D>("m1", {1, 0}, false, 0.5f);
  Make<CircleCollider2D>("m2", {-1, 0}, false, 0.5f);
  // Both older than m2: they join the world again behind it, and are
  // still told in id order.
  m1->SetEnabled(false);
  m1->SetEnabled(true);
  area->SetEnabled(false);
  area->SetEnabled(true);
  EXPECT_EQ(Frame(), (Lines{"enter area m1", "enter m1 area", "enter area m2", "enter m2 area"}));
  log.clear();
  m1->SetEnabled(false);
  EXPECT_EQ(log, (Lines{"exit area m1", "exit m1 area"}));
  EXPECT_EQ(Frame(), (Lines{"stay area m2", "stay m2 area"}));
  m1->SetEnabled(true);
  Make<CircleCollider2D>("m3", {0, 1}, false, 0.5f);
  EXPECT_EQ(Frame(), (Lines{"enter area m1", "enter m1 area", "stay area m2", "stay m2 area", "enter area m3",
                            "enter m3 area"}));
  std::array<Collider2D*, 8> found{};
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10.f, kAllLayers, found), 4);
}

// A collider in contact with colliders older and newer than itself (the
// lower and the higher id of a pair), one of whose objects takes no contact
// calls: disabled, it ends each contact at once in id order, and only once.
TEST_F(ContactTest, ADisabledColliderEndsAllItsContactsInIdOrder) {
  Make<CircleCollider2D>("m0", {-1, 0}, false, 0.5f);
  auto* area = Make<CircleCollider2D>("area", {0, 0}, true, 2.f);
  Make<CircleCollider2D>("m3", {1, 0}, false, 0.5f);
  auto* quiet = GameObject::Create("quiet");
  quiet->transform().localPosition = {0, 1, 0};
  quiet->AddComponent<CircleCollider2D>(0.5f);
  EXPECT_EQ(Frame(), (Lines{"enter m0 area", "enter area m0", "enter area m3", "enter m3 area", "enter area quiet"}));
  EXPECT_EQ(Frame(), (Lines{"stay m0 area", "stay area m0", "stay area m3", "stay m3 area", "stay area quiet"}));
  log.clear();
  area->SetEnabled(false);
  EXPECT_EQ(log, (Lines{"exit m0 area", "exit area m0", "exit area m3", "exit m3 area", "exit area quiet"}));
  // Back and gone again before the next step: nothing left to end.
  log.clear();
  area->SetEnabled(true);
  area->SetEnabled(false);
  EXPECT_EQ(log, Lines{});
  EXPECT_EQ(Frame(), Lines{});
  area->SetEnabled(true);
  EXPECT_EQ(Frame(), (Lines{"enter m0 area", "enter area m0", "enter area m3", "enter m3 area", "enter area quiet"}));
}

TEST_F(ContactTest, ShapesFollowTheHierarchy) {
  auto* parent = GameObject::Create("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localScale = {2, 2, 1};
  parent->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  auto* child = GameObject::Create("child", parent);
  child->transform().localPosition = {1, 0, 0};
  auto* box = child->AddComponent<BoxCollider2D>(glm::vec2(2, 1));
  box->offset = {0.5f, 0};
  const Shape2D s = box->shape();
  // offset and position turned by 90 degrees and doubled: (10, 3)
  EXPECT_NEAR(s.center.x, 10.f, 1e-5f);
  EXPECT_NEAR(s.center.y, 3.f, 1e-5f);
  EXPECT_NEAR(s.half.x, 2.f, 1e-6f);
  EXPECT_NEAR(s.half.y, 1.f, 1e-6f);
  EXPECT_NEAR(s.axisX.y, 1.f, 1e-6f);
  EXPECT_NEAR(s.bounds.size().x, 2.f, 1e-5f) << "the long side now runs along y";
  EXPECT_NEAR(s.bounds.size().y, 4.f, 1e-5f);
  auto* circle = child->AddComponent<CircleCollider2D>(0.5f);
  child->transform().localScale = {1, 3, 1};
  EXPECT_NEAR(circle->shape().radius, 3.f, 1e-6f) << "the larger scale of the two axes";
}

// Every contact told in a crowd, as (phase, kind, self id, other id); the
// phases of step k: 3k its contact step, 3k + 1 colliders disabled and
// enabled before it, 3k + 2 objects torn down after it.
using Told = std::vector<std::tuple<int, char, int, int>>;

class IdLog : public Component {
 public:
  IdLog(Told* told, const int* phase) : told_(told), phase_(phase) {}

 protected:
  void OnContactEnter(Collider2D& self, Collider2D& other) override { Note('e', self, other); }
  void OnContactStay(Collider2D& self, Collider2D& other) override { Note('s', self, other); }
  void OnContactExit(Collider2D& self, Collider2D& other) override { Note('x', self, other); }

 private:
  void Note(char kind, Collider2D& self, Collider2D& other) { told_->emplace_back(*phase_, kind, self.id(), other.id()); }
  Told* told_;
  const int* phase_;
};

// A seeded crowd moving for 24 steps on the given number of threads: solid
// and trigger units on one layer (they pair among themselves), bullets and a
// few large areas on another, more of each than one chunk of the pair
// finding takes; some colliders are disabled, enabled again or destroyed on
// the way. `brute` gets the pairs a test of every two colliders finds at
// the last step.
Told CrowdContacts(int workers, std::vector<std::pair<int, int>>* brute = nullptr) {
  jobs::SetWorkers(workers);
  Told told;
  int phase = 0, step = 0;
  {
    Runtime runtime;
    runtime.AddSystem(FramePhase::Update, 0, [&] { phase = 3 * step + 2; });
    Rng rng(2031, 4);
    constexpr float kSide = 24.f;
    std::vector<Collider2D*> colliders;
    std::vector<glm::vec2> velocity;
    for (int i = 0; i < 1400; ++i) {
      auto* root = GameObject::Create("unit");
      root->transform().localPosition = {rng.Range(0.f, kSide), rng.Range(0.f, kSide), 0.f};
      auto* body = GameObject::Create("body", root);
      const bool bullet = i % 3 == 0;
      body->layer = bullet ? 9 : 8;
      Collider2D* c = i % 2 ? static_cast<Collider2D*>(body->AddComponent<CircleCollider2D>(bullet ? 0.2f : 0.4f))
                            : body->AddComponent<BoxCollider2D>(glm::vec2(0.8f, 1.2f));
      if (bullet && i % 300 == 3) static_cast<CircleCollider2D*>(c)->radius = 5.f;  // an area among bullets
      c->isTrigger = bullet || i % 10 == 1;
      body->AddComponent<IdLog>(&told, &phase);
      colliders.push_back(c);
      velocity.emplace_back(rng.Range(-4.f, 4.f), rng.Range(-4.f, 4.f));
    }
    Physics2D::IgnoreLayerCollision(9, 9);
    for (step = 0; step < 24; ++step) {
      for (size_t i = 0; i < colliders.size(); ++i) {
        if (!colliders[i]) continue;
        glm::vec3& p = colliders[i]->transform().parent()->localPosition;
        p += glm::vec3(velocity[i] * 0.02f, 0.f);
      }
      phase = 3 * step + 1;
      if (step % 6 == 3)
        for (size_t i = static_cast<size_t>(step); i < colliders.size(); i += 37)
          if (colliders[i]) colliders[i]->SetEnabled(!colliders[i]->enabled());
      if (step == 10)
        for (size_t i = 5; i < colliders.size(); i += 101) {
          GameObject::Destroy(colliders[i]->gameObject().parent());
          colliders[i] = nullptr;
        }
      phase = 3 * step;
      runtime.Step(0.02);
    }
    if (brute) {
      for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) {
          const Collider2D* a = colliders[i];
          const Collider2D* b = colliders[j];
          if (!a || !b || !a->inWorld() || !b->inWorld() || (!a->isTrigger && !b->isTrigger)) continue;
          if (Physics2D::GetIgnoreLayerCollision(a->layer(), b->layer()) || !Physics2D::Overlaps(*a, *b)) continue;
          brute->emplace_back(std::min(a->id(), b->id()), std::max(a->id(), b->id()));
        }
      std::sort(brute->begin(), brute->end());
    }
  }
  jobs::SetWorkers(0);
  return told;
}

TEST(ContactThreadsTest, ACrowdsContactsAreTheSameAtEveryThreadCount) {
  std::vector<std::pair<int, int>> brute;
  const Told serial = CrowdContacts(1, &brute);
  ASSERT_FALSE(brute.empty());
  for (int workers : {3, 8}) EXPECT_TRUE(CrowdContacts(workers) == serial) << workers << " threads";

  // Within a step the contacts come by (lower id, higher id), the lower
  // id told first (an object being destroyed hears nothing more), and at
  // the last step they are what a test of every two colliders finds.
  std::vector<std::pair<int, int>> last;
  std::pair<int, int> previous{0, 0};
  int previousPhase = -1, exits = 0;
  for (size_t i = 0; i < serial.size(); ++i) {
    const auto& [phase, kind, self, other] = serial[i];
    exits += kind == 'x';
    if (phase % 3 != 0 || self > other) continue;
    if (phase == previousPhase) {
      ASSERT_LT(previous, std::make_pair(self, other)) << "at " << i;
    }
    previous = {self, other};
    previousPhase = phase;
    if (kind == 'x') continue;
    ASSERT_LT(i + 1, serial.size());
    ASSERT_EQ(serial[i + 1], std::make_tuple(phase, kind, other, self)) << "at " << i;
    if (phase == 3 * 23) last.emplace_back(self, other);
  }
  EXPECT_EQ(last, brute);
  EXPECT_GT(exits, 100) << "the crowd's contacts also end";
  EXPECT_TRUE(std::any_of(serial.begin(), serial.end(), [](const auto& t) { return std::get<0>(t) % 3 != 0; }))
      << "and end outside the contact step";
}

}  // namespace
