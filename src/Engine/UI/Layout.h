#pragma once
// Automatic layout: elements that report the size they want and controllers
// that size and place rectangles from those reports.
//
// A layout rebuild of a root rectangle runs four passes over its subtree:
// horizontal sizes are calculated bottom up (children before parents), then
// horizontal layout is applied top down, then the same for the vertical
// axis, so a parent always sees its children's wishes and a child is placed
// before its own children are. A subtree without any layout component is
// skipped.
//
// Layout::MarkForRebuild(rect) queues the root of the layout that rect
// belongs to (the highest ancestor reached through enabled layout groups)
// for the next canvas update.

#include "Engine/UI/UiRect.h"

namespace engine {

// Reports the size an object wants. Values below 0 mean "no opinion"; among
// several elements on one object the highest layoutPriority that has an
// opinion wins, equal priorities take the largest value.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// An element that wants the size of its content (an image's sprite, a
// text's lines): no minimum, nothing flexible.
class ContentLayoutElement : public ILayoutElement {
 public:
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float flexibleWidth() const override { return -1; }
  float flexibleHeight() const override { return -1; }
};

// Sets the size and place of rectangles (its children, or its own).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// Controls its children.
class ILayoutGroup : public ILayoutController {};
// Controls its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};
// An object whose rectangle a parent group leaves alone.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
 public:
  static float GetMinSize(const UiRect& rect, int axis);
  // At least the minimum size.
  static float GetPreferredSize(const UiRect& rect, int axis);
  static float GetFlexibleSize(const UiRect& rect, int axis);
  static float GetMinWidth(const UiRect& rect) { return GetMinSize(rect, 0); }
  static float GetMinHeight(const UiRect& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredWidth(const UiRect& rect) { return GetPreferredSize(rect, 0); }
  static float GetPreferredHeight(const UiRect& rect) { return GetPreferredSize(rect, 1); }
};

class Layout {
 public:
  static void MarkForRebuild(UiRect& rect);
  // The four passes over the rectangle's subtree, now.
  static void RebuildNow(UiRect& rect);
  // Brings every canvas up to date now (the whole canvas update).
  static void UpdateAllCanvases();
  // A layout rebuild is running in the current runtime.
  static bool IsRebuilding();
  // An enabled component of the object is a layout group.
  static bool HasActiveGroup(const GameObject& object);
  static bool HasActiveController(const GameObject& object);
  // The components of an object that implement T and are enabled and active.
  template <class T>
  static void ActiveOf(const GameObject& object, std::vector<T*>& out) {
    out.clear();
    for (const auto& c : object.components())
      if (c->isActiveAndEnabled() && !c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
};

}  // namespace engine
