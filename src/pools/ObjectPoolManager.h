#pragma once
// Pools of scene objects that are made and removed many times a second
// (bullets, hit effects, damage numbers, drops, list items): a copy is
// deactivated instead of destroyed and handed out again instead of made
// anew. One pool per template, first in first out.
//
//   ObjectPoolManager* pools = ObjectPoolManager::instance();
//   engine::GameObject* hit = pools->Spawn("Effects/Hit", position, rotation, nullptr);
//   pools->AutoUnSpawn(hit, 0.5f);            // back to its pool after 0.5 s
//   pools->Unspawn(bullet);                   // back now
//
// Managers live side by side under names: the default one,
// "ObjectPoolManager", serves the whole game; the battle keeps one of its
// own. A manager is a component on a scene object of its name and lives as
// long as that object.
//
// A new pool is filled with 2 copies; spawning makes another copy whenever
// none is idle. Pre-creation (MatchObjectCount, PreCachePool) never makes a
// pool bigger than 1000 copies: a request above that makes nothing at all.
//
// Timed unspawns count down in game time, or in real time with
// ignoreTimeScale. A timer belongs to one hand-out of its copy: an early
// Unspawn cancels it, so it never reaches the copy once spawned again, and
// a second AutoUnSpawn of the same object replaces it (new duration, new
// clock).
//
// Templates are the engine's: a path names a registered one
// (engine::Templates). Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/GameObject.h"
#include "Engine/Templates/Templates.h"

class ObjectPoolManager;
class Pool;

// What a pool knows of each copy it made, and what the managers know of an
// object with a timed unspawn: kept on the object itself.
class PoolMember : public engine::Component {
 public:
  Pool* pool = nullptr;  // null for an object no pool made, or once its pool is gone
  bool idle = false;
  size_t slot = 0;          // its place among the pool's handed-out copies
  uint64_t generation = 0;  // counts its hand-outs
  uint64_t timer = 0;       // its pending timed unspawn; 0 for none

 protected:
  void OnDestroy() override;
};

// One pending timed unspawn.
struct AutoUnspawnObj {
  engine::WeakRef<engine::GameObject> Go;
  float Time = 0.f;  // seconds left
  bool IgnoreTimeScale = false;
  uint64_t id = 0;          // the timer the object's hand-out carries
  uint64_t generation = 0;  // the hand-out it was set for
};

class Pool {
 public:
  static constexpr int kCap = 1000;

  Pool(ObjectPoolManager& manager, engine::TemplatePtr tmpl, std::string templatePath);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Placed: local position and rotation under a parent, world ones without.
  engine::GameObject* Spawn(const glm::vec3& position, const glm::quat& rotation, engine::GameObject* parent);
  // Parented: a new copy keeps the template's own local placement, a reused
  // one its world placement.
  engine::GameObject* Spawn(engine::GameObject* parent);
  // True when the object was this pool's (or is null).
  bool Unspawn(engine::GameObject* object, bool onDestroy = false);
  // Makes idle copies up to count in all; nothing above the cap.
  void MatchObjectCount(int count);
  int GetTotalObjectCount() const;
  int idleCount() const;
  int activeCount() const;
  // Destroys every copy, idle or handed out.
  void Clear();

  const engine::TemplatePtr& templateRef() const { return template_; }
  const std::string& templatePath() const { return templatePath_; }
  int cap = kCap;

 private:
  friend class PoolMember;
  // An idle copy (dropping destroyed ones), or a new one (inactive); the
  // second answer says whether it is new.
  std::pair<engine::GameObject*, bool> Take(engine::GameObject* parent);
  engine::GameObject* HandOut(engine::GameObject* copy);
  engine::GameObject* MakeCopy(engine::GameObject* parent);
  void Forget(PoolMember& member);
  void Detach(PoolMember& member);

  ObjectPoolManager& manager_;
  engine::TemplatePtr template_;
  std::string templatePath_;
  std::deque<engine::WeakRef<PoolMember>> inactive_;
  std::vector<engine::WeakRef<PoolMember>> active_;  // a member knows its slot
};

class ObjectPoolManager : public engine::Component {
 public:
  static constexpr std::string_view defaultName = "ObjectPoolManager";

  // The default manager.
  static ObjectPoolManager* instance() { return GetInstance(defaultName); }
  // The manager of that name: a new scene object of the name with an empty
  // manager when there is none (or it was destroyed).
  static ObjectPoolManager* GetInstance(std::string_view keyName);
  // Clear on every live manager; forgets them all.
  static void ClearAll();

  engine::GameObject* Spawn(std::string_view path);
  engine::GameObject* Spawn(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                            engine::GameObject* parent);
  engine::GameObject* Spawn(const engine::TemplatePtr& tmpl);
  engine::GameObject* Spawn(const engine::TemplatePtr& tmpl, const glm::vec3& position, const glm::quat& rotation,
                            engine::GameObject* parent);
  engine::GameObject* Spawn(const engine::TemplatePtr& tmpl, engine::GameObject* parent);
  // Spawn under trans, then AutoUnSpawn; null (nothing scheduled) without a template.
  engine::GameObject* SpawnAutoUnSpawn(const engine::TemplatePtr& tmpl, float duration, bool ignoreTimeScale = false,
                                       engine::GameObject* trans = nullptr);
  // Unspawns the object after duration seconds (real ones with
  // ignoreTimeScale) unless it is unspawned before; replaces a pending one.
  void AutoUnSpawn(engine::GameObject* object, float duration, bool ignoreTimeScale = false);
  // Back to its pool; an object no pool knows is deactivated and destroyed
  // (kept when onDestroy and it is a direct child of this manager). Cancels
  // its timed unspawn.
  void Unspawn(engine::GameObject* object, bool onDestroy = false);

  // Grows the template's pool by count (up to the cap).
  void PreCachePool(const engine::TemplatePtr& tmpl, int count);
  // The same for the template at the path, once it has loaded (a later frame).
  void PreCachePool(std::string path, int count);

  Pool* GetPool(std::string_view path) const;
  Pool* GetPool(int index) const;
  int GetPoolID(const engine::TemplatePtr& tmpl) const;
  int GetPoolID(std::string_view path) const;
  // The template's pool (topped up to count), or a new one filled to count.
  int _New(const engine::TemplatePtr& tmpl, int count = 2);
  // The same for the template at the path; -1 when there is none.
  int _New(std::string_view path, int count = 2);
  // The pool of the template (or of the path) grown by count, or a new one.
  int _NewOrExpandPool(const engine::TemplatePtr& tmpl, std::string_view path, int count = 2);
  // Destroys every pool's copies and forgets the pools.
  void Clear();

  size_t poolCount() const { return poolList_.size(); }
  const std::vector<AutoUnspawnObj>& autoUnSpawnObjects() const { return autoUnSpawnObjects_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  friend class Pool;
  int AddPool(engine::TemplatePtr tmpl, std::string path, int count);
  static void CancelTimer(engine::GameObject& object);

  std::vector<std::unique_ptr<Pool>> poolList_;
  std::vector<AutoUnspawnObj> autoUnSpawnObjects_;
  uint64_t nextTimer_ = 1;
};
