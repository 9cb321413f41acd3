/*
 * Works out what the groups at and above an object add up to by walking the parent chain afresh on
 * each query. Changes to interactable or to the parent cut-off are also pushed down the subtree,
 * while alpha and raycast blocking are just stored and read at the next query.
 */
#include "Engine/UI/UiGroup.h"

namespace engine {
namespace {

// f returns false to end the walk early. A group that ignores its parents is visited before the
// walk stops at it, so its own values still count.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* group = dynamic_cast<const UiGroup*>(c.get());
      if (!group || !group->isActiveAndEnabled()) continue;
      if (!f(*group)) return;
      if (group->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

void UiGroup::NotifyBelow(GameObject& object) {
  for (const auto& c : object.components())
    if (auto* b = dynamic_cast<UiBehaviour*>(c.get()); b && b->isActiveAndEnabled()) b->OnCanvasGroupChanged();
  for (GameObject* child : object.children()) NotifyBelow(*child);
}

float UiGroup::AlphaOf(const GameObject& object) {
  float alpha = 1.f;
  ForEachGroup(object, [&](const UiGroup& g) {
    alpha *= g.alpha_;
    return true;
  });
  return alpha;
}

bool UiGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the result, so the first group that refuses ends the walk with allowed
  // false.
  ForEachGroup(object, [&](const UiGroup& g) { return allowed = g.interactable_; });
  return allowed;
}

bool UiGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const UiGroup& g) { return blocks = g.blocksRaycasts_; });
  return blocks;
}

void UiGroup::SetAlpha(float value) { alpha_ = std::clamp(value, 0.f, 1.f); }

void UiGroup::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  NotifyChanged();
}

void UiGroup::SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

void UiGroup::SetIgnoreParentGroups(bool value) {
  if (ignoreParentGroups_ == value) return;
  ignoreParentGroups_ = value;
  NotifyChanged();
}

void UiGroup::NotifyChanged() { NotifyBelow(gameObject()); }

}  // namespace engine
