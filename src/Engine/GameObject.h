#pragma once
// Scene objects, their transforms and their components.
//
// A GameObject is owned by the runtime that created it (Runtime::Current() at
// creation). Pointers to objects and components stay valid until the end of
// the frame in which they were destroyed; hold a WeakRef to keep a reference
// across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Routine.h"

namespace engine {

class Collider2D;
class GameObject;
class Physics2DWorld;
class Runtime;
class Scene;

// Local position, rotation and scale relative to the parent object.
class Transform {
 public:
  glm::vec3 localPosition{0.f};
  glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale{1.f};

  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

 private:
  GameObject* owner_;
};

// A weak reference to a scene object or component: get() answers null once
// the target has been destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* target);  // defined below, needs the target's life token
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

// Base of every behaviour attached to a GameObject. The runtime calls, in
// order: Awake (once, when its object first is active), OnEnable (each time it
// becomes active and enabled), Start (once, before its first FixedUpdate or
// Update), FixedUpdate / Update / LateUpdate every step or frame while active
// and enabled, OnDisable, and OnDestroy (once, at the end of the frame of its
// destruction, when it had been awakened). OnApplicationPause and
// OnApplicationQuit reach every awakened, live component. Hierarchy notices
// reach awakened, live components: OnTransformParentChanged those of a moved
// object and of everything below it, OnTransformChildrenChanged those of an
// object whose list of children changed (a child added, moved away or torn
// down).
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy (OnEnable has run).
  bool isActiveAndEnabled() const { return notifiedEnabled_; }
  bool isDestroyed() const { return destroyPending_; }

  // Starts a routine owned by this component; its first step runs now. On an
  // inactive object nothing is started (logged) and the handle is finished.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  const std::shared_ptr<char>& lifeToken() const { return life_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  // Contacts of a collider on this component's object with another collider
  // (at least one of the two a trigger, their layers enabled in the layer
  // matrix), after each fixed step: enter on the first step they overlap,
  // stay on every later step, exit once they are apart or one is disabled or
  // destroyed. Only active and enabled components are told.
  virtual void OnContactEnter(Collider2D& /*self*/, Collider2D& /*other*/) {}
  virtual void OnContactStay(Collider2D& /*self*/, Collider2D& /*other*/) {}
  virtual void OnContactExit(Collider2D& /*self*/, Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class Physics2DWorld;
  friend class Runtime;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool notifiedEnabled_ = false;
  bool destroyPending_ = false;
  bool startQueued_ = false;
  bool tornDown_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

class GameObject {
 private:
  // First, side by side: what the collision step reads of every object
  // (the transform, the parent, the layer).
  Transform transform_;
  GameObject* parent_ = nullptr;

 public:
  // Layer (0..31) for collision and camera culling.
  int layer = 0;

  // Creates an object in the current runtime's active scene (the scene
  // being built, inside a scene builder), active, at the origin.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  // The first live object active in the hierarchy with this name, or null.
  static GameObject* Find(std::string_view name);
  // The object at a hierarchy path ("Canvas/Popups/Shop"): a root of a
  // loaded scene, then a child by name at each step. Only an object active
  // in the hierarchy is found; a name without "/" is looked up as by Find.
  static GameObject* FindPath(std::string_view path);
  // Destroys the object, its children and their components at the end of the
  // current frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // The same once this many seconds of scaled game time have passed (at the
  // end of that frame); 0 or less: this frame.
  static void Destroy(GameObject* object, double scaledSeconds);
  static void Destroy(Component* component, double scaledSeconds);
  // Moves the object's root into the scene of the objects kept alive when
  // other scenes are loaded or unloaded.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // A tag for game lookups.
  std::string tag = "Untagged";

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  GameObject* parent() const { return parent_; }
  // Reparents the object (null: a root of its scene) as the last child; its
  // local transform is kept.
  void SetParent(GameObject* parent);
  // With worldStays, the world position, rotation and scale are kept
  // instead (as far as the new parent's scale allows).
  void SetParent(GameObject* parent, bool worldStays);
  const std::vector<GameObject*>& children() const { return children_; }
  // A child by name, active or not; "a/b" walks down through children.
  GameObject* FindChild(std::string_view path) const;
  GameObject& root();
  const GameObject& root() const;
  // The scene of the object's root.
  Scene& scene() const;

  // Order among the parent's children (or the scene's roots): drawing and
  // layout follow it.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the siblings
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool isDestroyed() const { return destroyPending_; }
  // In the scene of the objects kept alive.
  bool keepAlive() const;
  Runtime& runtime() const { return *runtime_; }
  const std::shared_ptr<char>& lifeToken() const { return life_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // On this object or the nearest ancestor that has one; inactive objects
  // are passed over unless includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (includeInactive || o->activeInHierarchy())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether a component whose class takes contact calls was ever added:
  // the collision step tells no other object of its contacts.
  bool takesContacts() const { return takesContacts_; }
  // Asks for the memory the collision step reads to tell the object of a
  // contact (whether it takes contacts, its component list).
  void PrefetchContactState() const {
    __builtin_prefetch(&takesContacts_);
    __builtin_prefetch(&components_);
  }

 private:
  friend class Runtime;
  friend class Component;

  GameObject(Runtime& runtime, std::string name);
  void Attach(std::unique_ptr<Component> component);
  static bool TakesContacts(Component* component);
  // Brings components in line with the hierarchy's activation.
  void PropagateActivation(bool active);
  void NotifyParentChanged();
  void NotifyChildrenChanged();
  // Takes a root out of its scene's list of roots.
  void LeaveRoots();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_) child->CollectInChildren(out, includeInactive);
  }

  Runtime* runtime_;
  std::string name_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool tornDown_ = false;
  bool takesContacts_ = false;
  Scene* scene_ = nullptr;  // meaningful for roots
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

template <class T>
WeakRef<T>::WeakRef(T* target) : ptr_(target) {
  if (target) token_ = target->lifeToken();
}

}  // namespace engine
