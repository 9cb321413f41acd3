/*
 * Lends out template copies as active objects and takes them back, with pools keyed by the
 * template's path. Spawn finds or fills the pool, picks a waiting copy or makes one more, and
 * marks it as in use; Unspawn reads the mark on the copy to find the pool it came from. The two
 * share the mark's state: its idle flag stops a second return, and its use count tells one spawn
 * from the next.
 */
#include "Battle/BattlePool.h"

#include "Battle/BattleScheduler.h"
#include "Battle/BattleTemplates.h"
#include "Engine/Log.h"

namespace {
engine::WeakRef<BattlePool> g_instance;
}  // namespace

BattlePool* BattlePool::instance() { return g_instance.get(); }

void BattlePool::Awake() { g_instance = this; }

void BattlePool::OnDestroy() { pools_.clear(); }

// The returned reference stays valid while other pools are added, since std::map does not move its
// elements; Spawn holds it across Make.
BattlePool::Pool& BattlePool::PoolOf(const engine::Template& tmpl) {
  auto it = pools_.find(tmpl.path);
  if (it != pools_.end()) return it->second;
  Pool& pool = pools_[tmpl.path];
  for (int i = 0; i < kFirstCopies; ++i) pool.idle.emplace_back(Make(tmpl));
  pool.made = kFirstCopies;
  return pool;
}

PooledObject* BattlePool::Make(const engine::Template& tmpl) {
  engine::GameObject* object = BattleTemplates::Instantiate(tmpl);
  auto* mark = object->AddComponent<PooledObject>();
  mark->templateName = tmpl.path;
  mark->idle = true;
  return mark;
}

PooledObject* BattlePool::MarkOf(const engine::GameObject& object) {
  // The mark is added after everything the template makes: from the end it
  // is the first component looked at.
  const auto& components = object.components();
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if (!(*it)->isDestroyed())
      if (auto* mark = dynamic_cast<PooledObject*>(it->get())) return mark;
  return nullptr;
}

engine::GameObject* BattlePool::Spawn(const engine::Template* tmpl, engine::GameObject* parent) {
  if (!tmpl) {
    engine::Log::Warning("BattlePool: nothing to spawn (no template)");
    return nullptr;
  }
  Pool& pool = PoolOf(*tmpl);
  PooledObject* mark = nullptr;
  // Takes from the back, so the copy returned last goes out first. With A and B waiting and B
  // destroyed, B is dropped and A is used.
  while (!mark && !pool.idle.empty()) {
    mark = pool.idle.back().get();
    pool.idle.pop_back();
    // A copy destroyed meanwhile is skipped, also one destroyed earlier in
    // this frame (still there until the frame ends).
    if (mark && mark->isDestroyed()) mark = nullptr;
  }
  if (!mark) {
    mark = Make(*tmpl);
    ++pool.made;
  }
  engine::GameObject* object = &mark->gameObject();
  // A copy fresh from Make is marked idle too, so both paths clear the flag here; otherwise
  // Unspawn would take the copy as already back.
  mark->idle = false;
  ++mark->use;
  object->SetParent(parent);  // a root object without one
  object->SetActive(true);
  return object;
}

engine::GameObject* BattlePool::Spawn(const engine::Template* tmpl, glm::vec3 position, glm::quat rotation,
                                      engine::GameObject* parent) {
  engine::GameObject* object = Spawn(tmpl, parent);
  if (object) {
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
  }
  return object;
}

engine::GameObject* BattlePool::SpawnAutoUnSpawn(const engine::Template* tmpl, float seconds, bool ignoreTimeScale,
                                                 engine::GameObject* parent) {
  engine::GameObject* object = Spawn(tmpl, parent);
  // The routine belongs to the pool, so an early Unspawn that deactivates the copy does not end
  // the wait. The use number taken now settles later whether the return still applies.
  if (object)
    StartCoroutine(UnspawnLater(object, MarkOf(*object)->use, seconds, ignoreTimeScale));
  return object;
}

engine::Routine BattlePool::UnspawnLater(engine::WeakRef<engine::GameObject> object, int64_t use, float seconds,
                                         bool real) {
  co_await BattleScheduler::Wait(real ? BattleClock::Real : BattleClock::Game, seconds);
  engine::GameObject* o = object.get();
  // Only the use it was spawned for: given back and taken again, it is another's.
  const PooledObject* mark = o ? MarkOf(*o) : nullptr;
  // Spawned as use 3, returned and spawned again as use 4: the old wait compares 4 with 3 and
  // leaves the object alone.
  if (mark && mark->use == use) Unspawn(o);
}

void BattlePool::Unspawn(engine::GameObject* object) {
  if (!object) return;
  PooledObject* mark = MarkOf(*object);
  const auto it = mark ? pools_.find(mark->templateName) : pools_.end();
  // Reached by an object without a mark, and by a pooled copy once OnDestroy has cleared the
  // pools.
  if (it == pools_.end()) {
    object->SetActive(false);
    engine::GameObject::Destroy(object);
    return;
  }
  if (mark->idle) return;  // already back
  // Set before the deactivation, so that a return of the same object from within SetActive would
  // stop at the check above.
  mark->idle = true;
  object->SetActive(false);
  if (object->parent()) object->SetParent(nullptr);
  it->second.idle.emplace_back(mark);
}

// Counts waiting entries without testing whether their copies still live; Spawn drops dead ones as
// it meets them. A template not spawned yet gives 0, and no pool is made for it.
int BattlePool::IdleCount(const engine::Template& tmpl) const {
  const auto it = pools_.find(tmpl.path);
  return it == pools_.end() ? 0 : static_cast<int>(it->second.idle.size());
}

int BattlePool::MadeCount(const engine::Template& tmpl) const {
  const auto it = pools_.find(tmpl.path);
  return it == pools_.end() ? 0 : it->second.made;
}
