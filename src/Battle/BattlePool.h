#pragma once
// The battle's object pool: damage dealers, hit effects and explosion
// objects are taken from it and given back to it instead of being made and
// destroyed. Each template has its own pool, made with two copies on first
// use and grown when empty; copies are root objects unless spawned under a
// parent, and idle ones wait inactive at the root (a root object's
// placement needs no matrices, and no long list of children is searched).
//
//   GameObject* bullet = pool->Spawn(tmpl, nullptr);   // active, a root object
//   ...
//   pool->Unspawn(bullet);                             // inactive, waiting again
//
// One pool per battle scene (QuanlyManchoi::GetPool); main thread only.

#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Templates/Templates.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"

class PooledObject;

class BattlePool : public engine::Component {
 public:
  static constexpr int kFirstCopies = 2;

  static BattlePool* instance();

  // An active copy of the template under the parent (a root object when
  // none); null, logged, without a template.
  engine::GameObject* Spawn(const engine::Template* tmpl, engine::GameObject* parent);
  engine::GameObject* Spawn(const engine::Template* tmpl, glm::vec3 position, glm::quat rotation,
                            engine::GameObject* parent);
  // Spawn, then Unspawn after the seconds (game time, or real time when
  // ignoreTimeScale).
  engine::GameObject* SpawnAutoUnSpawn(const engine::Template* tmpl, float seconds, bool ignoreTimeScale,
                                       engine::GameObject* parent);
  // Back to its pool (inactive, at the root); an object no pool
  // owns is deactivated and destroyed. An object already waiting in its
  // pool stays as it is: a second return does nothing.
  void Unspawn(engine::GameObject* object);

  // Copies waiting in the template's pool, and all copies it has made.
  int IdleCount(const engine::Template& tmpl) const;
  int MadeCount(const engine::Template& tmpl) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Idle copies are kept by their marks: a spawn reads the mark at once,
  // without looking for it among the copy's components.
  struct Pool {
    std::vector<engine::WeakRef<PooledObject>> idle;
    int made = 0;
  };
  Pool& PoolOf(const engine::Template& tmpl);
  PooledObject* Make(const engine::Template& tmpl);
  // The pool's mark on a copy, or null.
  static PooledObject* MarkOf(const engine::GameObject& object);
  engine::Routine UnspawnLater(engine::WeakRef<engine::GameObject> object, int64_t use, float seconds, bool real);

  std::map<std::string, Pool, std::less<>> pools_;  // by template name
};

// Marks a copy made by the pool: its template and whether it waits.
class PooledObject : public engine::Component {
 public:
  std::string templateName;
  bool idle = false;
  int64_t use = 0;  // counts its spawns, so a timed return skips a later use
};
