#pragma once
// The canvas update: once per frame, after the late updates (a LateUpdate
// frame system), with or without anything that draws.
//
//   1. root canvases follow the screen and their scalers;
//   2. the elements registered for a layout rebuild, fewest parents first,
//      get the pre-layout, layout and post-layout callbacks, then
//      LayoutComplete;
//   3. the elements registered for a graphic rebuild get the pre-render and
//      late pre-render callbacks, then GraphicUpdateComplete.
//
// Only what was registered (dirty) is rebuilt. A registration for a layout
// rebuild made while layouts are rebuilt joins the next update.

#include <functional>
#include <vector>

#include "Engine/GameObject.h"

namespace engine {

class Runtime;

enum class CanvasUpdate : uint8_t { Prelayout, Layout, PostLayout, PreRender, LatePreRender };

class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate phase) = 0;
  virtual void LayoutComplete() {}
  virtual void GraphicUpdateComplete() {}
  // The object the element belongs to; elements whose object is gone are
  // dropped.
  virtual GameObject* elementObject() const = 0;
};

class CanvasUpdateRegistry {
 public:
  explicit CanvasUpdateRegistry(Runtime& runtime);
  ~CanvasUpdateRegistry();
  CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
  CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

  static CanvasUpdateRegistry& Of(Runtime& runtime);
  static CanvasUpdateRegistry& Of(const GameObject& object) { return Of(object.runtime()); }

  // Answers false when the element was registered already.
  bool RegisterForLayoutRebuild(ICanvasElement& element);
  bool RegisterForGraphicRebuild(ICanvasElement& element);
  void UnregisterForLayoutRebuild(ICanvasElement& element);
  void UnregisterForGraphicRebuild(ICanvasElement& element);
  void Unregister(ICanvasElement& element);
  bool IsRebuildingLayout() const { return rebuildingLayout_; }
  bool IsRebuildingGraphics() const { return rebuildingGraphics_; }
  bool IsLayoutQueued(const ICanvasElement& element) const;

  // The whole update, now (the frame system runs it; Layout::UpdateAllCanvases
  // too). Calls made inside an update are ignored.
  void PerformUpdate();
  // Runs before the layouts of each update (the canvases and scalers).
  void SetBeforeLayout(std::function<void()> hook) { beforeLayout_ = std::move(hook); }

 private:
  static bool Live(const ICanvasElement* element);

  Runtime& runtime_;
  int systemId_ = 0;
  std::vector<ICanvasElement*> layoutQueue_;
  std::vector<ICanvasElement*> nextLayoutQueue_;  // registered during a layout rebuild
  std::vector<ICanvasElement*> graphicQueue_;
  std::vector<ICanvasElement*> runningGraphics_;
  bool rebuildingLayout_ = false;
  bool rebuildingGraphics_ = false;
  bool updating_ = false;
  std::function<void()> beforeLayout_;
};

}  // namespace engine
