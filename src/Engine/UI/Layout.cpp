/*
 * Finds which rectangle a layout change has to start from and runs the passes that measure and
 * place its subtree. Measuring goes from the children up and placing from the parents down, each
 * through a recursive walk that takes the step to perform as an action. The size queries combine
 * the answers of an object's layout components into one value, which groups use both to measure
 * and to place.
 */
#include "Engine/UI/Layout.h"

#include <climits>

#include "Engine/Runtime.h"

namespace engine {
namespace {

float LayoutProperty(const UiRect& rect, float (ILayoutElement::*property)() const, float fallback) {
  std::vector<ILayoutElement*> elements;
  Layout::ActiveOf(rect.gameObject(), elements);
  float value = fallback;
  int best = INT_MIN;
  for (ILayoutElement* e : elements) {
    const int priority = e->layoutPriority();
    if (priority < best) continue;
    const float v = (e->*property)();
    // No opinion leaves best as it was, so a lower priority can still answer: -1 at priority 1 and
    // 50 at priority 0 give 50. Zero does count as an opinion.
    if (v < 0) continue;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

template <class Action>
void CalculateBottomUp(UiRect& rect, Action action) {
  std::vector<ILayoutElement*> elements;
  Layout::ActiveOf(rect.gameObject(), elements);
  // Without layout components here nothing below is asked either: a group
  // only looks one level down.
  if (elements.empty() && !Layout::HasActiveGroup(rect.gameObject())) return;
  const std::vector<GameObject*> children = rect.gameObject().children();
  // Children come before the object's own elements, because a group adds up sizes its children
  // must have calculated already. A child without a UiRect ends the walk on its branch.
  for (GameObject* child : children)
    if (UiRect* r = child->GetComponent<UiRect>()) CalculateBottomUp(*r, action);
  for (ILayoutElement* e : elements) action(*e);
}

template <class Action>
void ControlTopDown(UiRect& rect, Action action) {
  std::vector<ILayoutController*> controllers;
  Layout::ActiveOf(rect.gameObject(), controllers);
  // An object without a controller ends the walk, so a group further down is not reached from here
  // and is rebuilt from a root of its own.
  if (controllers.empty()) return;
  // Self controllers first: a group lays its children out in its final size.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
  const std::vector<GameObject*> children = rect.gameObject().children();
  for (GameObject* child : children)
    if (UiRect* r = child->GetComponent<UiRect>()) ControlTopDown(*r, action);
}

}  // namespace

float LayoutUtility::GetMinSize(const UiRect& rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const UiRect& rect, int axis) {
  const float preferred =
      LayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
  // A minimum of 80 with a preferred size of 50 gives 80, so a group sharing out space never goes
  // from a larger size to a smaller one.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const UiRect& rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

bool Layout::HasActiveGroup(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && !c->isDestroyed() && dynamic_cast<ILayoutGroup*>(c.get())) return true;
  return false;
}

bool Layout::HasActiveController(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && !c->isDestroyed() && dynamic_cast<ILayoutController*>(c.get())) return true;
  return false;
}

void Layout::MarkForRebuild(UiRect& rect) {
  UiRect* root = &rect;
  // Climbs only while each parent has an active group: a text in a row in a column queues the
  // column, but a plain object in between stops the climb below it.
  for (GameObject* parent = rect.gameObject().parent(); parent && HasActiveGroup(*parent);
       parent = parent->parent()) {
    UiRect* r = parent->GetComponent<UiRect>();
    if (!r) break;
    root = r;
  }
  // With no group above, there is work only if the rectangle has a controller itself. A destroyed
  // rectangle inside a group still passes, since the group has to close the gap.
  if (root == &rect && (rect.isDestroyed() || !HasActiveController(rect.gameObject()))) return;
  CanvasUpdateRegistry::Of(root->gameObject()).RegisterForLayoutRebuild(root->layoutRoot_);
}

// The horizontal axis is finished before the vertical one starts, because heights can depend on
// final widths, as the row count of a flexible grid does.
void Layout::RebuildNow(UiRect& rect) {
  CalculateBottomUp(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  ControlTopDown(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  CalculateBottomUp(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  ControlTopDown(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void Layout::UpdateAllCanvases() { CanvasUpdateRegistry::Of(Runtime::Current()).PerformUpdate(); }

bool Layout::IsRebuilding() {
  // Without a runtime or a registry nothing can be rebuilding, so the question may be asked at any
  // time.
  if (!Runtime::HasCurrent()) return false;
  const auto* registry = Runtime::Current().FindService<CanvasUpdateRegistry>();
  return registry && registry->IsRebuildingLayout();
}

}  // namespace engine
