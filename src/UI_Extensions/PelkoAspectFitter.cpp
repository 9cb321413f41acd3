/*
 * Sizes the rect in UpdateRect, which runs again when the mode, the ratio or the rect's own size
 * changes. Each run first releases the properties driven by the last one, then claims those the
 * current mode sets.
 */
#include "UI_Extensions/PelkoAspectFitter.h"

#include "Engine/Math.h"

void PelkoAspectFitter::SetAspectMode(AspectMode mode) {
  if (mode == aspectMode_) return;
  aspectMode_ = mode;
  UpdateRect();
}

void PelkoAspectFitter::SetAspectRatio(float ratio) {
  if (engine::math::Approximately(ratio, aspectRatio_)) return;
  aspectRatio_ = ratio;
  UpdateRect();
}

void PelkoAspectFitter::OnDisable() {
  tracker_.Clear();
  engine::Layout::MarkForRebuild(rectTransform());
}

glm::vec2 PelkoAspectFitter::GetParentSize() const {
  const engine::UiRect* parent = rectTransform().parentUiRect();
  return parent ? parent->rect().size() : glm::vec2(0.f);
}

float PelkoAspectFitter::GetSizeDeltaToProduceSize(float size, int axis) const {
  const engine::UiRect& rect = rectTransform();
  // Stretched anchors already supply part of the size, and the delta is the rest: in a parent 200
  // wide with anchors 0 and 1, a width of 150 needs -50.
  return size - GetParentSize()[axis] * (rect.anchorMax()[axis] - rect.anchorMin()[axis]);
}

void PelkoAspectFitter::UpdateRect() {
  // Setting the rect tells this fitter its size changed: once is enough.
  if (!IsActive() || updating_) return;
  updating_ = true;
  tracker_.Clear();
  engine::UiRect& rect = rectTransform();
  switch (aspectMode_) {
    case AspectMode::None:
      break;
    case AspectMode::WidthControlsHeight:
      tracker_.Add(*this, rect, engine::kDrivenSizeDeltaY);
      rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical, rect.rect().width / aspectRatio_);
      break;
    case AspectMode::HeightControlsWidth:
      tracker_.Add(*this, rect, engine::kDrivenSizeDeltaX);
      rect.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, rect.rect().height * aspectRatio_);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      tracker_.Add(*this, rect, engine::kDrivenAnchors | engine::kDrivenAnchoredPosition | engine::kDrivenSizeDelta);
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetAnchoredPosition({0, 0});
      const glm::vec2 parent = GetParentSize();
      float ratio = aspectRatio_;
      // A parent without height has no ratio of its own to fill by.
      if (parent.y > 0) {
        // With a ratio of 2 and a parent of 300 by 200, 400 > 300, so LargerRatio takes the
        // parent's own 1.5 and the rect fills it.
        if (activeCondition == ActiveCondition::LargerRatio && parent.y * ratio > parent.x)
          ratio = parent.x / parent.y;
        else if (activeCondition == ActiveCondition::SmallerRatio && parent.y * ratio < parent.x)
          ratio = parent.x / parent.y;
      }
      // For ratio 1 in a parent of 400 by 200, fitting keeps the height and sets the width to 200
      // (delta -200); enveloping keeps the width and sets the height to 400 (delta 200).
      if ((parent.y * ratio < parent.x) != (aspectMode_ == AspectMode::FitInParent))
        rect.SetSizeDelta({0, GetSizeDeltaToProduceSize(parent.x / ratio, 1)});
      else
        rect.SetSizeDelta({GetSizeDeltaToProduceSize(parent.y * ratio, 0), 0});
      break;
    }
  }
  updating_ = false;
}
