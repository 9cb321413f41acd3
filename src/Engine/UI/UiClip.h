#pragma once
// A rectangular mask: graphics at and below it are drawn and hit only
// inside its rectangle, shrunk by the padding (left, bottom, right, top;
// negative values grow it). Masks nest by intersection. Scroll views clip
// their viewport with one; a fill can be shown by cutting the padding.

#include "Engine/Rect.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {

class UiClip : public UiBehaviour {
 public:
  glm::vec4 padding() const { return padding_; }
  void SetPadding(glm::vec4 leftBottomRightTop) { padding_ = leftBottomRightTop; }

  // The padded rectangle in world space (its world bounds when rotated).
  Rect WorldClipRect() const;
  // The intersection of every enabled mask at or above the object; false
  // when there is none.
  static bool ClipOf(const GameObject& object, Rect& out);

 private:
  glm::vec4 padding_{0.f};
};

}  // namespace engine
