/*
 * Builds battles whose monsters are complete before they wake and whose shots are written down.
 * The constructor points the dealers' shared static log at this fixture's list and makes the
 * dealer template; AddWeapon gives that template to a weapon, so a dealer's activation appends an
 * entry to the list, and Shots hands out what was added since its last call. The destructor clears
 * the log, because the static pointer would otherwise outlive the list it points to.
 */
#include "Battle/MonsterFixture.h"

#include "Battle/SimpleMove.h"

std::vector<RecordedShot>* RecordingDealer::log = nullptr;

void RecordingDealer::Activate(const SatThuongDT& record) {
  SatThuongCls::Activate(record);
  if (!log) return;
  RecordedShot shot;
  const glm::vec3 p = transform().position();
  // The local x axis turned by the rotation is the way the shot faces: an unrotated dealer records
  // (1, 0).
  const glm::vec3 r = transform().rotation() * glm::vec3(1.f, 0.f, 0.f);
  shot.position = {p.x, p.y};
  shot.direction = {r.x, r.y};
  shot.targetPoint = glm::vec2(GetTargetPoint());
  shot.record = record;
  shot.weapon = onDeactiveDan.get();
  log->push_back(shot);
}

MonsterFixture::MonsterFixture() {
  RecordingDealer::log = &shots;
  dealer = engine::Templates::Make("RecordingDealer", [](engine::GameObject& root) {
    root.AddComponent<RecordingDealer>();
  });
}

MonsterFixture::~MonsterFixture() { RecordingDealer::log = nullptr; }

void MonsterFixture::StartFighting() {
  StartDefault();
  FirstMove();
}

MonsterFixture::Monster MonsterFixture::MakeThinker(glm::vec2 at, const std::function<void(Monster&)>& extra,
                                                    UnitStat stats, int bossType) {
  Monster m;
  // The hook captures the local `m` and `extra` by reference, so it must be cleared before this
  // method returns.
  beforeActivation = [&](DonViChienDau& unit) {
    m.unit = &unit;
    engine::GameObject& root = unit.gameObject();
    m.mover = root.AddComponent<SimpleMove>();
    m.mover->Speed = 3;
    m.mover->BodyRadius = 0.5f;
    m.mover->TurnRate = 100000;
    engine::GameObject* look = engine::GameObject::Create("Visual", &root);
    m.visual = look->AddComponent<RecordingVisual>();
    unit.unitVisual = look;
    if (extra) extra(m);
  };
  MakeUnit("Monster", 1, stats, bossType, {}, at);
  beforeActivation = nullptr;
  return m;
}

VukhiCls* MonsterFixture::AddWeapon(engine::GameObject& parent, const std::string& name, glm::vec2 offset) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->transform().localPosition = glm::vec3(offset, 0.f);
  auto* weapon = object->AddComponent<VukhiCls>();
  weapon->satThuongObj = dealer;
  return weapon;
}

std::vector<RecordedShot> MonsterFixture::Shots() {
  // With 5 shots of which 3 were seen, this copies the last 2. The list may only grow, or the
  // cursor would lie past its end.
  std::vector<RecordedShot> out(shots.begin() + static_cast<std::ptrdiff_t>(shotsSeen), shots.end());
  shotsSeen = shots.size();
  return out;
}
