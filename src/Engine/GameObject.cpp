/*
 * Keeps the object tree, the poses in it and the component callbacks in step. World poses are not
 * stored: they are worked out from the local values up the parent chain. Activation, reparenting
 * and attaching end in callbacks that may change the same tree again, so flags are set before a
 * callback runs and state is tested again after it. Objects without a parent are listed by their
 * scene, and destruction, Start calls and coroutines are handed to the Runtime.
 */
#include "Engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/ComponentCalls.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Scene.h"

namespace engine {

// ---- Transform ----

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

// Applied to a point, the scale acts first, then the rotation, then the translation.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

// Recurses up to the root on each call; nothing is cached, so a change to an ancestor shows at
// once.
glm::mat4 Transform::LocalToWorld() const {
  const Transform* p = parent();
  return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

namespace {

// The comparisons are exact because position() skips the matrices on this answer, and even a tiny
// turn or scale would change its result.
bool TranslatesOnly(const Transform& t) {
  const glm::quat& q = t.localRotation;
  const glm::vec3& s = t.localScale;
  return q.w == 1.f && q.x == 0.f && q.y == 0.f && q.z == 0.f && s.x == 1.f && s.y == 1.f && s.z == 1.f;
}

}  // namespace

glm::vec3 Transform::position() const {
  // A root's matrix places the origin at its local position (adding 0 as
  // the matrix does, so that -0 comes out as 0): no matrices needed.
  const GameObject* parent = owner_->parent();
  if (!parent) return localPosition + glm::vec3(0.f);
  // Below parents that only move (no turn, unit scale) every product of
  // the matrices keeps an exact identity beside the translation, and the
  // translations add up from the root down, the root's with 0 added first
  // as in its matrix: the same floats as the matrices give, while all stay
  // finite (an infinity or NaN spreads differently through the products).
  // A sum that starts at a value other than -0 never comes out as -0.
  // The object's own rotation and scale do not move its origin.
  constexpr int kDepth = 8;
  // Holds the ancestors from the parent at index 0 up to the root at depth - 1. There is at least
  // one, since a root has returned above.
  const Transform* chain[kDepth];
  int depth = 0;
  for (const GameObject* o = parent; o; o = o->parent()) {
    // More than eight ancestors, or one that turns or scales, means using the full matrices.
    if (depth == kDepth || !TranslatesOnly(o->transform())) return glm::vec3(LocalToWorld()[3]);
    chain[depth++] = &o->transform();
  }
  glm::vec3 sum = chain[depth - 1]->localPosition + glm::vec3(0.f);
  // Float addition depends on grouping, so the sum must run from the root down to match the matrix
  // products.
  for (int k = depth - 2; k >= 0; --k) sum = chain[k]->localPosition + sum;
  sum = localPosition + sum;
  if (!std::isfinite(sum.x) || !std::isfinite(sum.y) || !std::isfinite(sum.z)) return glm::vec3(LocalToWorld()[3]);
  return sum;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  // The parent's inverse matrix takes the world point into its space: under a parent moved by (10,
  // 0, 0), world (12, 0, 0) becomes local (2, 0, 0).
  localPosition = p ? glm::vec3(glm::inverse(p->LocalToWorld()) * glm::vec4(world, 1.f)) : world;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  // Solves parent * local = world for the local rotation, the reverse of rotation().
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

// Multiplies the scales axis by axis and ignores rotations, so it is not exact when a turned
// object sits below a parent with uneven scale.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

// ---- Component ----

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

// enabled_ is the requested state, while notifiedEnabled_ records whether OnEnable has been
// delivered without a matching OnDisable. Together they keep the two callbacks paired.
void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Here only the request is stored; for an inactive object, PropagateActivation delivers OnEnable
  // once it becomes active.
  if (destroyPending_ || !gameObject_->activeInHierarchy() || !awakened_) return;
  if (value && !notifiedEnabled_) {
    // Set before the callback, so an OnEnable that disables its own component gets the matching
    // OnDisable.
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
  // An empty handle, or one whose coroutine belongs to another component, is ignored.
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
  // An object already marked for destruction is not queued again.
  if (object && !object->destroyPending_) object->runtime_->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component && !component->destroyPending_)
    component->gameObject_->runtime_->QueueDestroy(component);
}

void GameObject::Destroy(GameObject* object, double scaledSeconds) {
  if (!object || object->destroyPending_) return;
  // Zero or negative delays take the ordinary queue. Otherwise DestroyLater gets an object or a
  // component, with null for the other.
  if (scaledSeconds <= 0)
    Destroy(object);
  else
    object->runtime_->DestroyLater(scaledSeconds, object, nullptr);
}

void GameObject::Destroy(Component* component, double scaledSeconds) {
  if (!component || component->destroyPending_) return;
  if (scaledSeconds <= 0)
    Destroy(component);
  else
    component->gameObject_->runtime_->DestroyLater(scaledSeconds, nullptr, component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // A scene belongs to a root, so asking for a child moves its whole tree.
  GameObject& r = object->root();
  Scene& kept = r.runtime_->persistentScene();
  if (r.scene_ == &kept || r.tornDown_) return;
  // Must come before the assignment, because LeaveRoots finds the list to leave through scene_.
  r.LeaveRoots();
  r.scene_ = &kept;
  kept.roots_.push_back(&r);
}

bool GameObject::keepAlive() const { return root().scene_ == &runtime_->persistentScene(); }

// Reads the root's scene_, since SetParent does not update that field on an object that becomes a
// child.
Scene& GameObject::scene() const { return *root().scene_; }

void GameObject::LeaveRoots() {
  auto& roots = scene_->roots_;
  // Usually the last one (an object is made as a root, then placed).
  for (size_t i = roots.size(); i-- > 0;)
    if (roots[i] == this) {
      // Erasing keeps the order of the other roots, which is what the sibling index counts.
      roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

GameObject* GameObject::FindPath(std::string_view path) {
  // A plain name is searched among all objects. With a slash, the first part must name a root:
  // "/A/B" looks for root A and then its child B, and "/A" matches roots only.
  if (path.find('/') == std::string_view::npos) return Find(path);
  if (path.front() == '/') path.remove_prefix(1);
  const size_t cut = path.find('/');
  const std::string_view first = path.substr(0, cut);
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  for (Scene* scene : Runtime::Current().loadedScenes())
    for (GameObject* root : scene->roots_) {
      if (root->name_ != first || root->destroyPending_) continue;
      GameObject* found = rest.empty() ? root : root->FindChild(rest);
      // An inactive match does not end the search; later roots of the same name are still tried.
      if (found && found->activeInHierarchy()) return found;
    }
  return nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Below an inactive parent only the object's own flag changes, as its effective state is the
  // same before and after.
  const bool before = activeInHierarchy();
  activeSelf_ = value;
  const bool after = activeInHierarchy();
  if (before != after) PropagateActivation(after);
}

// Handles this object's components first and then its children, so a parent's callbacks run before
// those of its descendants.
void GameObject::PropagateActivation(bool active) {
  // Indexed, with the size read again each round, because a callback may attach a component and
  // make the vector reallocate.
  for (size_t i = 0; i < components_.size(); ++i) {
    // A callback may change the hierarchy again; follow only while it holds.
    if (activeInHierarchy() != active) return;
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (active) {
      if (!c->awakened_) {
        // Set before the call, so a nested activation from inside Awake cannot run it twice.
        c->awakened_ = true;
        c->Awake();
      }
      // Awake may have disabled the component or deactivated the object, so both are tested again.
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
      // Deactivation stops the coroutines even of disabled components; SetEnabled makes no such
      // call.
      runtime_->StopRoutines(c);
    }
  }
  // Works on a copy, as callbacks may reparent children. Those that have moved away are skipped,
  // and so are those whose own flag is off, since their effective state does not change.
  const std::vector<GameObject*> children = children_;
  for (GameObject* child : children)
    if (child->parent_ == this && child->activeSelf_) child->PropagateActivation(active);
}

void GameObject::SetParent(GameObject* parent, bool worldStays) {
  if (!worldStays) {
    SetParent(parent);
    return;
  }
  // The world pose must be read before the parent changes, because it is derived from the old
  // chain.
  const glm::vec3 position = transform_.position();
  const glm::quat rotation = transform_.rotation();
  const glm::vec3 scale = transform_.lossyScale();
  SetParent(parent);
  if (parent_ != parent) return;  // refused, or moved again by a callback
  transform_.SetPosition(position);
  transform_.SetRotation(rotation);
  // The local scale is the world scale divided by the parent's: 2 under a parent of 4 gives 0.5.
  // An axis where the parent's scale is 0 keeps its local value.
  const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.f);
  for (int i = 0; i < 3; ++i)
    if (parentScale[i] != 0.f) transform_.localScale[i] = scale[i] / parentScale[i];
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  // A cycle would make the upward walks in root() and activeInHierarchy() endless.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("GameObject::SetParent: '" + name_ + "' cannot become a child of its own descendant");
      return;
    }
  }
  const bool before = activeInHierarchy();
  GameObject* old = parent_;
  // Found before unlinking, as it is reached through the parent links. An object that becomes a
  // root needs it to join the right list.
  Scene* scene = &this->scene();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    LeaveRoots();
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    // A root again, in the scene it was in.
    scene_ = scene;
    scene_->roots_.push_back(this);
  }
  // Compared only once both lists and parent_ agree, so the activation callbacks see a consistent
  // tree.
  const bool after = activeInHierarchy();
  if (before != after) PropagateActivation(after);
  if (parent_ != parent) return;  // an activation callback moved it again
  NotifyParentChanged();
  if (old) old->NotifyChildrenChanged();
  if (parent_) parent_->NotifyChildrenChanged();
}

// Runs through the whole subtree, since a move changes the ancestors of the descendants too.
// Components that have not been awakened hear nothing.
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

// Finds inactive children as well; FindPath applies the active test to the result.
GameObject* GameObject::FindChild(std::string_view path) const {
  const size_t cut = path.find('/');
  const std::string_view name = path.substr(0, cut);
  for (GameObject* child : children_) {
    if (child->name_ != name || child->destroyPending_) continue;
    if (cut == std::string_view::npos) return child;
    // Same-named siblings: the first one whose subtree has the rest.
    if (GameObject* found = child->FindChild(path.substr(cut + 1))) return found;
  }
  return nullptr;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

const GameObject& GameObject::root() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

int GameObject::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  return at == siblings.end() ? 0 : static_cast<int>(at - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  if (at == siblings.end()) return;
  const auto from = at - siblings.begin();
  // The object was found, so the list is not empty and the upper bound is at least 0.
  const auto to = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()) - 1);
  if (from == to) return;
  // Rotating moves one entry and keeps the others in order: taking A from 0 to 2 in A B C D gives
  // B C A D.
  if (from < to)
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  else
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  // Reordering roots notifies nobody, as there is no parent to tell.
  if (parent_) parent_->NotifyChildrenChanged();
}

void GameObject::SetAsLastSibling() {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

bool GameObject::TakesContacts(Component* component) {
  return OverridesCall(component, &Component::OnContactEnter) || OverridesCall(component, &Component::OnContactStay) ||
         OverridesCall(component, &Component::OnContactExit);
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
  Component* c = owned.get();
  // Set before anything else uses the component, because its accessors, such as name(), go through
  // this pointer.
  c->gameObject_ = this;
  // Sticky: one component that overrides a contact callback is enough, and later ones cannot clear
  // it.
  takesContacts_ = takesContacts_ || TakesContacts(c);
  components_.push_back(std::move(owned));
  runtime_->Register(c);
  // On an inactive object the component stays without Awake until PropagateActivation reaches it.
  if (!activeInHierarchy() || destroyPending_) return;
  c->awakened_ = true;
  c->Awake();
  // Awake may have disabled or destroyed the component, deactivated the object or already led to
  // OnEnable, so all of this is tested afresh.
  if (c->enabled_ && !c->notifiedEnabled_ && activeInHierarchy() && !c->destroyPending_) {
    c->notifiedEnabled_ = true;
    c->OnEnable();
    runtime_->QueueStart(c);
  }
}

}  // namespace engine
