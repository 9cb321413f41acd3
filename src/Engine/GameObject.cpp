#include "Engine/GameObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Log.h"
#include "Engine/Runtime.h"

namespace engine {

// ---- Transform ----

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorld() const {
  const Transform* p = parent();
  return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition = p ? glm::vec3(glm::inverse(p->LocalToWorld()) * glm::vec4(world, 1.f)) : world;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

// ---- Component ----

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (destroyPending_ || !gameObject_->activeInHierarchy() || !awakened_) return;
  if (value && !notifiedEnabled_) {
    notifiedEnabled_ = true;
    OnEnable();
    gameObject_->runtime().QueueStart(this);
  } else if (!value && notifiedEnabled_) {
    notifiedEnabled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return gameObject_->runtime().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle.state() && handle.state()->owner == this)
    gameObject_->runtime().StopRoutine(handle.state());
}

void Component::StopAllCoroutines() { gameObject_->runtime().StopRoutines(this); }

// ---- GameObject ----

GameObject::GameObject(Runtime& runtime, std::string name)
    : transform_(*this), runtime_(&runtime), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  GameObject* object = Runtime::Current().NewObject(std::move(name));
  if (parent) object->SetParent(parent);
  return object;
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* object : Runtime::Current().Objects())
    if (object->name_ == name && object->activeInHierarchy()) return object;
  return nullptr;
}

void GameObject::Destroy(GameObject* object) {
  if (object && !object->destroyPending_) object->runtime_->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component && !component->destroyPending_)
    component->gameObject_->runtime_->QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object) object->root().keepAlive_ = true;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  const bool before = activeInHierarchy();
  activeSelf_ = value;
  const bool after = activeInHierarchy();
  if (before != after) PropagateActivation(after);
}

void GameObject::PropagateActivation(bool active) {
  for (size_t i = 0; i < components_.size(); ++i) {
    // A callback may change the hierarchy again; follow only while it holds.
    if (activeInHierarchy() != active) return;
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (active) {
      if (!c->awakened_) {
        c->awakened_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->notifiedEnabled_ && activeInHierarchy()) {
        c->notifiedEnabled_ = true;
        c->OnEnable();
        runtime_->QueueStart(c);
      }
    } else {
      if (c->notifiedEnabled_) {
        c->notifiedEnabled_ = false;
        c->OnDisable();
      }
      runtime_->StopRoutines(c);
    }
  }
  const std::vector<GameObject*> children = children_;
  for (GameObject* child : children)
    if (child->parent_ == this && child->activeSelf_) child->PropagateActivation(active);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("GameObject::SetParent: '" + name_ + "' cannot become a child of its own descendant");
      return;
    }
  }
  const bool before = activeInHierarchy();
  GameObject* old = parent_;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  const bool after = activeInHierarchy();
  if (before != after) PropagateActivation(after);
  if (parent_ != parent) return;  // an activation callback moved it again
  NotifyParentChanged();
  if (old) old->NotifyChildrenChanged();
  if (parent_) parent_->NotifyChildrenChanged();
}

void GameObject::NotifyParentChanged() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awakened_ && !c->destroyPending_) c->OnTransformParentChanged();
  }
  const std::vector<GameObject*> children = children_;
  for (GameObject* child : children)
    if (child->parent_ == this) child->NotifyParentChanged();
}

void GameObject::NotifyChildrenChanged() {
  if (destroyPending_) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awakened_ && !c->destroyPending_) c->OnTransformChildrenChanged();
  }
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_)
    if (child->name_ == name && !child->destroyPending_) return child;
  return nullptr;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
  Component* c = owned.get();
  c->gameObject_ = this;
  components_.push_back(std::move(owned));
  runtime_->Register(c);
  if (!activeInHierarchy() || destroyPending_) return;
  c->awakened_ = true;
  c->Awake();
  if (c->enabled_ && !c->notifiedEnabled_ && activeInHierarchy() && !c->destroyPending_) {
    c->notifiedEnabled_ = true;
    c->OnEnable();
    runtime_->QueueStart(c);
  }
}

}  // namespace engine
