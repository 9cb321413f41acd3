#pragma once
// Up to four arrows that tell the player more content lies to the left,
// right, above or below the visible part of a scroll view. An arrow shows
// while scrolling is needed on its axis and the view is further than the
// threshold (normalised) from the end it points to. They change only when
// the view reports a change.

#include "Engine/GameObject.h"

class PelkoScrollRect;

class PelkoScrollRectDirectionNotice : public engine::Component {
 public:
  // The watched view; the one on the same object when left empty.
  engine::WeakRef<PelkoScrollRect> scrollRect;
  engine::WeakRef<engine::GameObject> upNotice, downNotice, leftNotice, rightNotice;
  float horizontalThresold = 0.1f;
  float verticalThresold = 0.1f;

  void OnScrollRectValueChanged(glm::vec2 ignored);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PelkoScrollRect* View();

  int listener_ = 0;
  engine::WeakRef<PelkoScrollRect> listened_;
};
