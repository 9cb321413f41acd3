/*
 * Finds the world-space area in which an object may show, by intersecting the bounds of the
 * enabled masks met on the way up its parents.
 */
#include "Engine/UI/UiClip.h"

#include <algorithm>

namespace engine {

Rect UiClip::WorldClipRect() const {
  const UiRect& r = rectTransform();
  const Rect local = r.rect();
  const glm::vec2 lo(local.x + padding_.x, local.y + padding_.y);
  // Padding larger than the rectangle collapses it to zero size instead of turning it inside out.
  const glm::vec2 hi(std::max(lo.x, local.xMax() - padding_.z), std::max(lo.y, local.yMax() - padding_.w));
  const glm::mat4 m = r.LocalToWorld();
  glm::vec2 wlo(1e30f), whi(-1e30f);
  // Takes all four corners, as rotation can make any of them the outermost.
  for (glm::vec2 c : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    const glm::vec2 w(m * glm::vec4(c, 0.f, 1.f));
    wlo = glm::min(wlo, w);
    whi = glm::max(whi, w);
  }
  return Rect::MinMax(wlo, whi);
}

bool UiClip::ClipOf(const GameObject& object, Rect& out) {
  bool any = false;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components()) {
      const auto* clip = dynamic_cast<const UiClip*>(c.get());
      if (!clip || !clip->isActiveAndEnabled()) continue;
      const Rect r = clip->WorldClipRect();
      if (!any) {
        out = r;
        any = true;
      } else {
        // Spans 0 to 100 and 150 to 200 do not meet: the result starts at 150 with width 0, never
        // negative.
        const glm::vec2 lo = glm::max(out.min(), r.min());
        out = Rect::MinMax(lo, glm::max(lo, glm::min(out.max(), r.max())));
      }
    }
  return any;
}

}  // namespace engine
