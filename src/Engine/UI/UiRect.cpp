/*
 * Computes rectangles on demand from anchors, pivot and size delta, recursing up through the
 * parents. The anchored position is not stored either but read back from the transform, so it
 * would drift whenever those values change. The setters of anchors, pivot and size therefore go
 * through ChangeGeometry, which saves positions, applies the change, restores them and then
 * notifies. The rest converts points between spaces, asks for layout rebuilds and records which
 * component drives a rectangle.
 */
#include "Engine/UI/UiRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/Layout.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {

UiRect& UiRect::Create(std::string name, GameObject* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  UiRect& rect = *object->AddComponent<UiRect>();
  // The anchor point need not be the local origin: in a parent 100 wide with pivot 0, centre
  // anchors put it at 50.
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

UiRect* UiRect::parentUiRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<UiRect>() : nullptr;
}

Rect UiRect::parentRect() const {
  const UiRect* parent = parentUiRect();
  return parent ? parent->rect() : Rect{};
}

Rect UiRect::rect() const {
  // A parent 800 wide with anchors 0.25 to 0.75 and a delta of -20 gives 400 - 20 = 380, and pivot
  // 0.5 puts x at -190.
  const glm::vec2 size = parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 UiRect::AnchorReference(const Rect& parent) const {
  return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 UiRect::anchoredPosition() const {
  return glm::vec2(transform().localPosition) - AnchorReference(parentRect());
}

void UiRect::SetLocalXY(glm::vec2 xy) {
  glm::vec3& local = transform().localPosition;
  local.x = xy.x;
  local.y = xy.y;
}

void UiRect::SetAnchoredPosition(glm::vec2 value) { SetLocalXY(AnchorReference(parentRect()) + value); }

void UiRect::CollectDescendants(std::vector<Kept>& out) const {
  for (GameObject* child : gameObject().children())
    if (UiRect* r = child->GetComponent<UiRect>()) {
      out.push_back({r, r->anchoredPosition(), r->rect()});
      r->CollectDescendants(out);
    } else {
      // A plain object between rectangles: what is below it hangs on it.
      for (GameObject* below : child->children())
        if (UiRect* r2 = below->GetComponent<UiRect>()) r2->CollectDescendants(out);
    }
}

template <class F>
void UiRect::ChangeGeometry(F&& change) {
  // All of this must be read before the change, since it derives from the values about to change,
  // directly or through a parent.
  const glm::vec2 anchored = anchoredPosition();
  const Rect before = rect();
  std::vector<Kept> kept;
  CollectDescendants(kept);
  change();
  SetAnchoredPosition(anchored);
  const bool changed = rect() != before;
  // Moving both anchors together can leave the local rectangle as it was; the children's placement
  // depends on nothing else here, so they stay put.
  if (!changed) return;
  // Parents come before their children in the list, so each one is placed
  // in its parent's final rectangle.
  for (const Kept& k : kept) k.rect->SetAnchoredPosition(k.anchored);
  // Every kept rectangle is in place before any behaviour is told, so the first callback already
  // sees the subtree's new layout.
  NotifySizeChanged();
  for (const Kept& k : kept)
    if (k.rect->rect() != k.local) k.rect->NotifySizeChanged();
}

void UiRect::NotifySizeChanged() {
  const auto& components = gameObject().components();
  // Indexing and rereading the size keeps the loop valid if a callback adds a component.
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* behaviour = dynamic_cast<UiBehaviour*>(components[i].get()))
      if (behaviour->isActiveAndEnabled()) behaviour->OnRectSizeChanged();
}

void UiRect::SetAnchorMin(glm::vec2 value) {
  if (value != anchorMin_) ChangeGeometry([&] { anchorMin_ = value; });
}

void UiRect::SetAnchorMax(glm::vec2 value) {
  if (value != anchorMax_) ChangeGeometry([&] { anchorMax_ = value; });
}

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeGeometry([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void UiRect::SetPivot(glm::vec2 value) {
  if (value != pivot_) ChangeGeometry([&] { pivot_ = value; });
}

void UiRect::SetSizeDelta(glm::vec2 value) {
  if (value != sizeDelta_) ChangeGeometry([&] { sizeDelta_ = value; });
}

glm::vec2 UiRect::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

glm::vec2 UiRect::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.f) - pivot_); }

// Keeps the upper right corner still. With anchored 10, delta 100 and pivot 0.5 the offsets are
// -40 and 60; asking for -20 gives offset 20, delta 80 and anchored 20, and the upper offset stays
// 60.
void UiRect::SetOffsetMin(glm::vec2 value) {
  const glm::vec2 offset = value - offsetMin();
  const glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.f) - pivot_);
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored);
}

void UiRect::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 offset = value - offsetMax();
  const glm::vec2 anchored = anchoredPosition() + offset * pivot_;
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchored);
}

void UiRect::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

std::array<glm::vec3, 4> UiRect::LocalCorners() const {
  const Rect r = rect();
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
          glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> UiRect::WorldCorners() const {
  std::array<glm::vec3, 4> corners = LocalCorners();
  const glm::mat4 m = LocalToWorld();
  for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.f));
  return corners;
}

Rect UiRect::WorldRect() const {
  const auto corners = WorldCorners();
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const auto& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return Rect::MinMax(lo, hi);
}

glm::vec2 UiRect::WorldToLocalPoint(glm::vec3 world) const {
  return glm::vec2(WorldToLocal() * glm::vec4(world, 1.f));
}

bool UiRect::ScreenPointToLocal(glm::vec2 screen, const Camera* /*camera*/, glm::vec2& local) const {
  const glm::mat4 m = LocalToWorld();
  const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  // A scale of 0 on x or y makes this determinant 0, and there is no inverse to take.
  if (std::abs(det) < 1e-12f) return false;
  local = WorldToLocalPoint(glm::vec3(screen, 0.f));
  // A z scale of 0 passes the test above but still leaves no inverse. local has been written even
  // when this returns false.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

glm::vec2 UiRect::LocalToScreenPoint(glm::vec2 local) const {
  return glm::vec2(LocalToWorld() * glm::vec4(local, 0.f, 1.f));
}

void UiRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  glm::vec2 delta = sizeDelta_;
  delta[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void UiRect::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = end ? 1.f : 0.f;
  glm::vec2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_;
  min[axis] = anchor;
  max[axis] = anchor;
  delta[axis] = size;
  SetAnchors(min, max);
  SetSizeDelta(delta);
  glm::vec2 anchored = anchoredPosition();
  // At the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60, so the right side
  // ends at -10. The other axis keeps its anchored position.
  anchored[axis] = end ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
  SetAnchoredPosition(anchored);
}

// A rectangle that appears, goes or moves changes the layout it is part of.
void UiRect::OnEnable() { Layout::MarkForRebuild(*this); }

void UiRect::OnDisable() {
  // Unregistering after the mark could withdraw a rebuild just queued on this same root.
  CanvasUpdateRegistry::Of(gameObject()).UnregisterForLayoutRebuild(layoutRoot_);
  Layout::MarkForRebuild(*this);
}

// layoutRoot_ is a member and dies with the rectangle, so it must leave the registry first.
void UiRect::OnDestroy() { CanvasUpdateRegistry::Of(gameObject()).UnregisterForLayoutRebuild(layoutRoot_); }

void UiRect::OnTransformParentChanged() {
  if (isActiveAndEnabled()) Layout::MarkForRebuild(*this);
}

void UiRect::LayoutRoot::Rebuild(CanvasUpdate phase) {
  if (phase == CanvasUpdate::Layout) Layout::RebuildNow(rect_);
}

// ---- DrivenRects ----

void DrivenRects::Add(const Component& driver, UiRect& rect, uint32_t properties) {
  // A new driver takes over and drops the earlier one's properties; calls by the same driver add
  // up.
  if (rect.drivenBy_ && rect.drivenBy_ != &driver) rect.driven_ = kDrivenNone;
  rect.drivenBy_ = &driver;
  rect.driven_ |= properties;
  entries_.push_back({WeakRef<UiRect>(&rect), &driver});
}

void DrivenRects::Clear() {
  // A rectangle that another driver has since taken over is left alone, and one that is gone is
  // skipped.
  for (auto& e : entries_)
    if (UiRect* r = e.rect.get())
      if (r->drivenBy_ == e.driver) {
        r->drivenBy_ = nullptr;
        r->driven_ = kDrivenNone;
      }
  entries_.clear();
}

}  // namespace engine
