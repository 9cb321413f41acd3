/*
 * Reuses copies of templates instead of making and destroying one for each use. A manager owns
 * pools, each with a queue of idle copies and a list of handed-out ones. Spawning finds or makes
 * the pool, takes an idle copy or makes one, and activates it; unspawning deactivates the copy and
 * queues it again. The PoolMember on a copy links it to its pool and holds its slot, timer id and
 * generation, by which Update tells whether a timed unspawn still applies. Managers are shared by
 * name through one static map.
 */
#include "pools/ObjectPoolManager.h"

#include <algorithm>
#include <utility>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

// Weak references, so the map does not keep a manager alive and readers must check what they get.
// The transparent std::less<> allows lookup by string_view without building a string.
std::map<std::string, engine::WeakRef<ObjectPoolManager>, std::less<>>& Instances() {
  static std::map<std::string, engine::WeakRef<ObjectPoolManager>, std::less<>> instances;
  return instances;
}

bool Live(const engine::GameObject* object) { return object && !object->isDestroyed(); }

// Re-parents keeping the world placement (position, rotation and, as far as
// an unrotated parent allows, scale).
void AttachKeepingWorld(engine::GameObject& object, engine::GameObject* parent) {
  // The world values must be read before SetParent, which changes what the local values are
  // relative to.
  engine::Transform& t = object.transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 scale = t.lossyScale();
  object.SetParent(parent);
  t.SetPosition(position);
  t.SetRotation(rotation);
  const glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.f);
  // Divides the parent's scale out again: world scale 2 under a parent scaled 4 needs local scale
  // 0.5. An axis with parent scale 0 keeps its local value, as the division has no answer.
  for (int i = 0; i < 3; ++i)
    if (parentScale[i] != 0.f) t.localScale[i] = scale[i] / parentScale[i];
}

// Local values under a parent, world values at the root.
void Place(engine::GameObject& object, const glm::vec3& position, const glm::quat& rotation) {
  engine::Transform& t = object.transform();
  if (object.parent()) {
    t.localPosition = position;
    t.localRotation = rotation;
  } else {
    t.SetPosition(position);
    t.SetRotation(rotation);
  }
}

PoolMember* MemberOf(const engine::GameObject& object) { return object.GetComponent<PoolMember>(); }

}  // namespace

// ---- PoolMember ----

void PoolMember::OnDestroy() {
  // The pointer is null when the pool was cleared or destroyed first, or when the member was added
  // by AutoUnSpawn to an object of no pool.
  if (pool) pool->Forget(*this);
}

// ---- Pool ----

Pool::Pool(ObjectPoolManager& manager, engine::TemplatePtr tmpl, std::string templatePath)
    : manager_(manager), template_(std::move(tmpl)), templatePath_(std::move(templatePath)) {}

// Cutting the back pointers keeps the OnDestroy of a surviving copy from calling Forget on a pool
// that is gone.
Pool::~Pool() {
  // Copies may outlive their pool (handed out elsewhere when the manager goes).
  for (auto& ref : inactive_)
    if (PoolMember* m = ref.get()) m->pool = nullptr;
  for (auto& ref : active_)
    if (PoolMember* m = ref.get()) m->pool = nullptr;
}

// The new copy is in neither list yet: the caller either hands it out or marks it idle and queues
// it.
engine::GameObject* Pool::MakeCopy(engine::GameObject* parent) {
  engine::GameObject* copy = engine::Instantiate(*template_, parent, false);
  auto* member = copy->AddComponent<PoolMember>();
  member->pool = this;
  return copy;
}

// Takes the copy that has been idle longest and drops dead entries on the way. The flag is true
// for a new copy, which already sits under the parent, so Spawn need not attach it.
std::pair<engine::GameObject*, bool> Pool::Take(engine::GameObject* parent) {
  while (!inactive_.empty()) {
    PoolMember* member = inactive_.front().get();
    inactive_.pop_front();
    if (member && !member->isDestroyed() && Live(&member->gameObject())) {
      member->idle = false;
      return {&member->gameObject(), false};
    }
  }
  return {MakeCopy(parent), true};
}

engine::GameObject* Pool::HandOut(engine::GameObject* copy) {
  PoolMember* member = MemberOf(*copy);
  member->idle = false;
  // A new generation makes timers set during an earlier use of the copy stop matching in Update.
  member->generation += 1;
  member->timer = 0;
  // Read before the append, so it is the index the copy is about to get: with three copies out,
  // the slot is 3.
  member->slot = active_.size();
  active_.emplace_back(member);
  // Activation comes last, so code that runs on it finds the copy fully registered and may already
  // unspawn it.
  copy->SetActive(true);
  return copy;
}

engine::GameObject* Pool::Spawn(const glm::vec3& position, const glm::quat& rotation, engine::GameObject* parent) {
  auto [copy, made] = Take(parent);
  if (!made) AttachKeepingWorld(*copy, parent);
  Place(*copy, position, rotation);
  return HandOut(copy);
}

// Sets no placement: a reused copy keeps the world placement it had while idle.
engine::GameObject* Pool::Spawn(engine::GameObject* parent) {
  auto [copy, made] = Take(parent);
  if (!made) AttachKeepingWorld(*copy, parent);
  return HandOut(copy);
}

void Pool::Detach(PoolMember& member) {
  // Proves that the slot really holds this member before anything is removed; otherwise another
  // copy's entry would be lost.
  if (member.idle || member.slot >= active_.size() || active_[member.slot].get() != &member) return;
  // Swap with the last handed-out copy, which takes the slot.
  if (member.slot + 1 != active_.size()) {
    // Removal takes constant time but does not keep the order: detaching A from A, B, C leaves C,
    // B, and C's slot changes from 2 to 0. The moved reference may be dead, hence the check.
    active_[member.slot] = active_.back();
    if (PoolMember* moved = active_[member.slot].get()) moved->slot = member.slot;
  }
  active_.pop_back();
}

void Pool::Forget(PoolMember& member) {
  // Idle copies have no valid slot, so the queue is searched instead.
  if (member.idle) {
    std::erase_if(inactive_, [&](const auto& ref) { return ref.get() == &member; });
    return;
  }
  Detach(member);
}

// True means the object needs no further handling and ends the manager's search; false means it
// does not belong to this pool.
bool Pool::Unspawn(engine::GameObject* object, bool onDestroy) {
  if (!object) return true;
  PoolMember* member = MemberOf(*object);
  if (!member || member->pool != this) return false;
  member->timer = 0;
  object->SetActive(false);
  engine::GameObject* home = &manager_.gameObject();
  // With onDestroy, passed when the manager itself is going, the copy is not moved under it.
  if (!onDestroy && object->parent() != home) object->SetParent(home);
  if (member->idle) return true;  // already idle: not queued twice
  Detach(*member);
  member->idle = true;
  inactive_.emplace_back(member);
  return true;
}

// Counts live copies only, since destroyed ones may stay in the queue until Take reaches them.
int Pool::idleCount() const {
  return static_cast<int>(std::count_if(inactive_.begin(), inactive_.end(), [](const auto& ref) {
    const PoolMember* m = ref.get();
    return m && !m->isDestroyed();
  }));
}

int Pool::activeCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const auto& ref) {
    const PoolMember* m = ref.get();
    return m && !m->isDestroyed();
  }));
}

int Pool::GetTotalObjectCount() const { return idleCount() + activeCount(); }

void Pool::MatchObjectCount(int count) {
  if (count > cap) return;  // above the cap nothing at all is made
  const int total = GetTotalObjectCount();
  // The count is a target for idle and handed-out copies together: with 3 in total and a count of
  // 5, two are made. A pool already larger is not shrunk.
  for (int i = total; i < count; ++i) {
    engine::GameObject* copy = MakeCopy(&manager_.gameObject());
    PoolMember* member = MemberOf(*copy);
    member->idle = true;
    inactive_.emplace_back(member);
  }
}

void Pool::Clear() {
  auto destroy = [](const engine::WeakRef<PoolMember>& ref) {
    if (PoolMember* m = ref.get(); m && !m->isDestroyed()) {
      // Cleared before Destroy, so that the copy's OnDestroy does not call Forget and change the
      // lists being walked.
      m->pool = nullptr;
      engine::GameObject::Destroy(&m->gameObject());
    }
  };
  for (const auto& ref : inactive_) destroy(ref);
  for (const auto& ref : active_) destroy(ref);
  inactive_.clear();
  active_.clear();
}

// ---- ObjectPoolManager ----

ObjectPoolManager* ObjectPoolManager::GetInstance(std::string_view keyName) {
  if (!engine::Runtime::HasCurrent()) return nullptr;
  engine::Runtime& runtime = engine::Runtime::Current();
  auto& instances = Instances();
  // An entry counts only if its manager is alive and belongs to the current runtime; otherwise a
  // new manager is made and replaces the entry.
  if (auto it = instances.find(keyName); it != instances.end())
    if (ObjectPoolManager* manager = it->second.get();
        manager && !manager->isDestroyed() && &manager->gameObject().runtime() == &runtime)
      return manager;
  auto* manager = engine::GameObject::Create(std::string(keyName))->AddComponent<ObjectPoolManager>();
  instances.insert_or_assign(std::string(keyName), manager);
  return manager;
}

void ObjectPoolManager::ClearAll() {
  for (auto& [name, ref] : Instances())
    if (ObjectPoolManager* manager = ref.get(); manager && !manager->isDestroyed()) manager->Clear();
  // With the map empty, the next GetInstance makes a new manager for any name.
  Instances().clear();
}

void ObjectPoolManager::OnDestroy() {
  StopAllCoroutines();
  // Objects still waiting for their timer are returned now, since no Update will come to do it.
  for (auto it = autoUnSpawnObjects_.rbegin(); it != autoUnSpawnObjects_.rend(); ++it)
    if (engine::GameObject* object = it->Go.get(); Live(object)) Unspawn(object, true);
  autoUnSpawnObjects_.clear();
  auto& instances = Instances();
  // Compares identity as well as name, so that a newer manager registered under the same name
  // keeps its entry.
  if (auto it = instances.find(gameObject().name()); it != instances.end() && it->second.get() == this)
    instances.erase(it);
}

int ObjectPoolManager::AddPool(engine::TemplatePtr tmpl, std::string path, int count) {
  // Members hold raw pointers to their pool, so each pool is allocated on its own and does not
  // move when the list grows.
  poolList_.push_back(std::make_unique<Pool>(*this, std::move(tmpl), std::move(path)));
  poolList_.back()->MatchObjectCount(count);
  // The index serves as the pool's id. It stays valid until Clear, because pools are otherwise
  // only appended.
  return static_cast<int>(poolList_.size()) - 1;
}

Pool* ObjectPoolManager::GetPool(int index) const {
  return index >= 0 && index < static_cast<int>(poolList_.size()) ? poolList_[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

// An unknown path gives -1, which the index overload turns into null.
Pool* ObjectPoolManager::GetPool(std::string_view path) const { return GetPool(GetPoolID(path)); }

int ObjectPoolManager::GetPoolID(const engine::TemplatePtr& tmpl) const {
  for (size_t i = 0; i < poolList_.size(); ++i)
    if (poolList_[i]->templateRef() == tmpl) return static_cast<int>(i);
  return -1;
}

int ObjectPoolManager::GetPoolID(std::string_view path) const {
  for (size_t i = 0; i < poolList_.size(); ++i)
    if (poolList_[i]->templatePath() == path) return static_cast<int>(i);
  return -1;
}

int ObjectPoolManager::_New(const engine::TemplatePtr& tmpl, int count) {
  if (const int id = GetPoolID(tmpl); id >= 0) {
    // Tops the pool up to a total of count rather than adding count copies.
    poolList_[static_cast<size_t>(id)]->MatchObjectCount(count);
    return id;
  }
  return AddPool(tmpl, {}, count);
}

int ObjectPoolManager::_New(std::string_view path, int count) {
  engine::TemplatePtr tmpl = engine::Templates::Get(path);
  if (!tmpl) return -1;
  // The template may already have a pool made without a path. That pool is reused and its path
  // stays empty, so later spawns by this path come through here again.
  if (const int id = GetPoolID(tmpl); id >= 0) {
    poolList_[static_cast<size_t>(id)]->MatchObjectCount(count);
    return id;
  }
  return AddPool(std::move(tmpl), std::string(path), count);
}

int ObjectPoolManager::_NewOrExpandPool(const engine::TemplatePtr& tmpl, std::string_view path, int count) {
  int id = GetPoolID(tmpl);
  // Pools made from a bare template have an empty path, so searching for an empty one would match
  // an unrelated pool.
  if (id < 0 && !path.empty()) id = GetPoolID(path);
  if (id >= 0) {
    Pool& pool = *poolList_[static_cast<size_t>(id)];
    // Here count is added to what exists: 3 copies and a count of 5 aim for 8, where _New would
    // aim for 5. If the sum exceeds the cap, none are added.
    pool.MatchObjectCount(pool.GetTotalObjectCount() + count);
    return id;
  }
  return AddPool(tmpl, std::string(path), count);
}

engine::GameObject* ObjectPoolManager::Spawn(std::string_view path) {
  return Spawn(path, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), nullptr);
}

engine::GameObject* ObjectPoolManager::Spawn(std::string_view path, const glm::vec3& position,
                                             const glm::quat& rotation, engine::GameObject* parent) {
  if (path.empty()) {
    engine::Log::Error("Cant not spawn resource without path");
    return nullptr;
  }
  // A known path skips the template lookup; a new one gets a pool with two copies to start with.
  int id = GetPoolID(path);
  if (id < 0) id = _New(path, 2);
  if (id < 0) return nullptr;  // no template at the path
  return poolList_[static_cast<size_t>(id)]->Spawn(position, rotation, parent);
}

engine::GameObject* ObjectPoolManager::Spawn(const engine::TemplatePtr& tmpl) {
  return Spawn(tmpl, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), nullptr);
}

engine::GameObject* ObjectPoolManager::Spawn(const engine::TemplatePtr& tmpl, const glm::vec3& position,
                                             const glm::quat& rotation, engine::GameObject* parent) {
  if (!tmpl) {
    engine::Log::Error("NullReferenceException: obj unspecified");
    return nullptr;
  }
  // With a template _New always answers a valid index, so it needs no check here. Each spawn also
  // tops the pool up to two copies if it has fewer and the cap allows it.
  return poolList_[static_cast<size_t>(_New(tmpl, 2))]->Spawn(position, rotation, parent);
}

engine::GameObject* ObjectPoolManager::Spawn(const engine::TemplatePtr& tmpl, engine::GameObject* parent) {
  if (!tmpl) {
    engine::Log::Error("NullReferenceException: obj unspecified");
    return nullptr;
  }
  return poolList_[static_cast<size_t>(_New(tmpl, 2))]->Spawn(parent);
}

engine::GameObject* ObjectPoolManager::SpawnAutoUnSpawn(const engine::TemplatePtr& tmpl, float duration,
                                                        bool ignoreTimeScale, engine::GameObject* trans) {
  engine::GameObject* copy = Spawn(tmpl, trans);
  if (copy) AutoUnSpawn(copy, duration, ignoreTimeScale);
  return copy;
}

void ObjectPoolManager::AutoUnSpawn(engine::GameObject* object, float duration, bool ignoreTimeScale) {
  if (!Live(object)) return;
  PoolMember* member = MemberOf(*object);
  if (!member) member = object->AddComponent<PoolMember>();  // carries the timer of an object no pool made
  // A pending timer of the object is replaced: its entry no longer matches.
  member->timer = nextTimer_++;
  autoUnSpawnObjects_.push_back({object, duration, ignoreTimeScale, member->timer, member->generation});
}

void ObjectPoolManager::CancelTimer(engine::GameObject& object) {
  // Only the member's id is reset; the list entry stays until the next Update finds the mismatch.
  if (PoolMember* member = MemberOf(object)) member->timer = 0;
}

void ObjectPoolManager::Unspawn(engine::GameObject* object, bool onDestroy) {
  if (!object) return;
  if (Live(object)) CancelTimer(*object);
  // The pools are asked in turn, and the one that owns the object takes it back.
  for (const auto& pool : poolList_)
    if (pool->Unspawn(object, onDestroy)) return;
  if (!Live(object)) return;
  // No pool owns the object, so it is hidden at once and destroyed, except when it is a child of
  // the manager that is itself being destroyed.
  object->SetActive(false);
  if (onDestroy && object->parent() == &gameObject()) return;
  engine::GameObject::Destroy(object);
}

void ObjectPoolManager::Update() {
  const float scaled = static_cast<float>(engine::Time::deltaTime());
  const float unscaled = static_cast<float>(engine::Time::unscaledDeltaTime());
  // From the last scheduled to the first; an entry done is marked (id 0)
  // and dropped after the walk. Unspawning may schedule more (at the end),
  // so an entry is never held across it.
  for (size_t i = autoUnSpawnObjects_.size(); i-- > 0;) {
    AutoUnspawnObj& entry = autoUnSpawnObjects_[i];
    engine::GameObject* object = entry.Go.get();
    // Checked for life first, because MemberOf needs an object to look at.
    const PoolMember* member = Live(object) ? MemberOf(*object) : nullptr;
    // Gone, unspawned meanwhile, replaced by a later timer, or spawned again.
    if (!member || member->timer != entry.id || member->generation != entry.generation) {
      entry.id = 0;
      continue;
    }
    // A duration of 0.25 with steps of 0.1 leaves 0.15, then 0.05, then less than 0, so the object
    // goes on the third update. A duration of 0 ends on the first.
    entry.Time -= entry.IgnoreTimeScale ? unscaled : scaled;
    if (entry.Time > 0.f) continue;
    entry.id = 0;
    Unspawn(object, false);
  }
  // Entries added during the walk lie beyond its downward path; they stay and start counting on
  // the next update.
  std::erase_if(autoUnSpawnObjects_, [](const AutoUnspawnObj& e) { return e.id == 0; });
}

void ObjectPoolManager::Clear() {
  for (const auto& pool : poolList_) pool->Clear();
  // Pool ids obtained earlier are invalid from here on.
  poolList_.clear();
}

void ObjectPoolManager::PreCachePool(const engine::TemplatePtr& tmpl, int count) {
  // Repeated calls add up, each asking for count more copies.
  if (tmpl) _NewOrExpandPool(tmpl, {}, count);
}

namespace {

// The path is taken by value because the routine outlives the call that started it. The manager
// pointer stays valid because the routine runs on that manager and ends with it.
engine::Routine PreCacheLater(ObjectPoolManager* manager, std::string path, int count) {
  // Loading completes on a later frame, never inside the call.
  co_await engine::NextFrame{};
  // Without a template at the path nothing is cached.
  if (engine::TemplatePtr tmpl = engine::Templates::Get(path)) manager->_NewOrExpandPool(tmpl, path, count);
}

}  // namespace

void ObjectPoolManager::PreCachePool(std::string path, int count) {
  StartCoroutine(PreCacheLater(this, std::move(path), count));
}
