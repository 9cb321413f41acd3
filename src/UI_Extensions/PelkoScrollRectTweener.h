#pragma once
// Glides the scroll view on the same object to a normalised position, eased
// by a quarter sine, at moveSpeed content units a second; with
// disableDragWhileTweening both of the view's axes are locked while it
// glides and given back the flags they had when the tweener was made. A
// drag stops an unlocked glide and takes over.
//
// The glide runs on real time, so it ends while the game is paused. One
// shorter than 0.05 s jumps to the target at once.

#include "Engine/GameObject.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/UiBehaviour.h"

class PelkoScrollRect;

class PelkoScrollRectTweener : public engine::UiBehaviour, public engine::IDragHandler {
 public:
  PelkoScrollRect* scrollRect() const { return scrollRect_.get(); }
  glm::vec2 startPos{0.f};
  glm::vec2 targetPos{0.f};
  bool wasHorizontal = false;
  bool wasVertical = false;
  float moveSpeed = 5000.f;
  bool disableDragWhileTweening = false;

  // Glides to (x, the current vertical position) or (the current horizontal
  // position, y); without a duration, at moveSpeed.
  void ScrollHorizontal(float x);
  void ScrollHorizontal(float x, float duration);
  void ScrollVertical(float y);
  void ScrollVertical(float y, float duration);
  void Scroll(glm::vec2 target);
  void Scroll(glm::vec2 target, float duration);

  // Seconds a glide from the current position to the target takes at
  // moveSpeed, measured in the content rect's own size (0 when the speed is
  // not above 0, so the view jumps).
  float GetScrollDuration(glm::vec2 target) const;
  glm::vec2 GetCurrentPos() const;
  // (p.x times the content's width, p.y times its height).
  glm::vec2 DeNormalize(glm::vec2 p) const;
  static glm::vec2 EaseVector(float currentTime, glm::vec2 start, glm::vec2 change, float duration);

  void LockScrollability();
  void RestoreScrollability();
  // Stops a running glide (the axes back when they were locked).
  void StopScroll();
  bool IsGliding() const { return glide_.running(); }

  void OnDrag(engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  // A locked glide that stops with its object gives the axes back.
  void OnDisable() override;

 private:
  engine::Routine Glide(float duration);
  void Write(glm::vec2 position);
  void Unlock();

  engine::WeakRef<PelkoScrollRect> scrollRect_;
  engine::RoutineHandle glide_;
  bool locked_ = false;
};
