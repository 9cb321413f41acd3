/*
 * Gathers the elements that need a layout or graphic rebuild and works them off once per frame,
 * layouts before graphics. The queues hold plain pointers and own nothing, so an element must be
 * unregistered before it is freed; even the liveness check reads through the pointer. While an
 * update runs, removals leave null slots and new registrations go to a list that is not being
 * walked, which keeps the index loops valid.
 */
#include "Engine/UI/CanvasUpdateRegistry.h"

#include <algorithm>

#include "Engine/Runtime.h"

namespace engine {
namespace {

// Needs an element whose object exists; a root object gives 0.
int ParentCount(const ICanvasElement* element) {
  int count = 0;
  for (const GameObject* o = element->elementObject()->parent(); o; o = o->parent()) ++count;
  return count;
}

bool Contains(const std::vector<ICanvasElement*>& list, const ICanvasElement* element) {
  return std::find(list.begin(), list.end(), element) != list.end();
}

}  // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry(Runtime& runtime) : runtime_(runtime) {
  systemId_ = runtime_.AddSystem(FramePhase::LateUpdate, 0, [this] { PerformUpdate(); });
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() = default;

CanvasUpdateRegistry& CanvasUpdateRegistry::Of(Runtime& runtime) { return runtime.Service<CanvasUpdateRegistry>(); }

bool CanvasUpdateRegistry::Live(const ICanvasElement* element) {
  const GameObject* object = element->elementObject();
  return object && !object->isDestroyed();
}

bool CanvasUpdateRegistry::RegisterForLayoutRebuild(ICanvasElement& element) {
  // During a layout rebuild only the next queue is checked for duplicates, so an element being
  // laid out can register itself again.
  auto& queue = rebuildingLayout_ ? nextLayoutQueue_ : layoutQueue_;
  if (Contains(queue, &element)) return false;
  queue.push_back(&element);
  return true;
}

// An element registered while layouts are rebuilt still gets its graphic rebuild in the same
// update, because this queue is taken up afterwards.
bool CanvasUpdateRegistry::RegisterForGraphicRebuild(ICanvasElement& element) {
  if (Contains(graphicQueue_, &element)) return false;
  graphicQueue_.push_back(&element);
  return true;
}

void CanvasUpdateRegistry::UnregisterForLayoutRebuild(ICanvasElement& element) {
  // During an update the slot is nulled, not erased: the update walks the list.
  for (auto* queue : {&layoutQueue_, &nextLayoutQueue_})
    for (auto& e : *queue)
      if (e == &element) e = nullptr;
  if (!updating_) {
    std::erase(layoutQueue_, nullptr);
    std::erase(nextLayoutQueue_, nullptr);
  }
}

void CanvasUpdateRegistry::UnregisterForGraphicRebuild(ICanvasElement& element) {
  for (auto* queue : {&graphicQueue_, &runningGraphics_})
    for (auto& e : *queue)
      if (e == &element) e = nullptr;
  // The running list is empty outside an update, so only the waiting queue has slots to sweep.
  if (!updating_) std::erase(graphicQueue_, nullptr);
}

void CanvasUpdateRegistry::Unregister(ICanvasElement& element) {
  UnregisterForLayoutRebuild(element);
  UnregisterForGraphicRebuild(element);
}

bool CanvasUpdateRegistry::IsLayoutQueued(const ICanvasElement& element) const {
  return Contains(layoutQueue_, &element) || Contains(nextLayoutQueue_, &element);
}

void CanvasUpdateRegistry::PerformUpdate() {
  if (updating_) return;
  updating_ = true;
  // Runs before the queue is filtered and sorted, so layouts the hook registers are rebuilt in
  // this update.
  if (beforeLayout_) beforeLayout_();

  // Must come before the sort, which follows each element's object to count its parents.
  std::erase_if(layoutQueue_, [](ICanvasElement* e) { return !e || !Live(e); });
  // Parents go before their children; elements of equal depth keep their order of registration.
  std::stable_sort(layoutQueue_.begin(), layoutQueue_.end(),
                   [](ICanvasElement* a, ICanvasElement* b) { return ParentCount(a) < ParentCount(b); });
  rebuildingLayout_ = true;
  // Each phase finishes for the whole list before the next begins. Entries are checked again every
  // time, as a callback may unregister an element or destroy its object.
  for (CanvasUpdate phase : {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout})
    for (size_t i = 0; i < layoutQueue_.size(); ++i)
      if (ICanvasElement* e = layoutQueue_[i]; e && Live(e)) e->Rebuild(phase);
  for (size_t i = 0; i < layoutQueue_.size(); ++i)
    if (ICanvasElement* e = layoutQueue_[i]; e && Live(e)) e->LayoutComplete();
  rebuildingLayout_ = false;
  layoutQueue_.clear();
  // Hands the registrations made during the rebuild to the next update and leaves the next queue
  // empty.
  layoutQueue_.swap(nextLayoutQueue_);
  std::erase(layoutQueue_, nullptr);

  rebuildingGraphics_ = true;
  // Graphics registered while these rebuild wait for the next update.
  std::vector<ICanvasElement*>& graphics = runningGraphics_;
  graphics.swap(graphicQueue_);
  std::erase_if(graphics, [](ICanvasElement* e) { return !e || !Live(e); });
  for (CanvasUpdate phase : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender})
    for (size_t i = 0; i < graphics.size(); ++i)
      if (ICanvasElement* e = graphics[i]; e && Live(e)) e->Rebuild(phase);
  for (size_t i = 0; i < graphics.size(); ++i)
    if (ICanvasElement* e = graphics[i]; e && Live(e)) e->GraphicUpdateComplete();
  graphics.clear();
  rebuildingGraphics_ = false;
  updating_ = false;
  // Sweeps the slots nulled by unregistering while the update ran.
  std::erase(graphicQueue_, nullptr);
}

}  // namespace engine
