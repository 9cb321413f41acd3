#pragma once
// The busy spinner that covers the screen while a request is pending.
//
// One live instance at most. ShowLoading creates it when none is live and
// (re)starts its fade-in; HideLoading destroys it and forgets it. The time-out
// is only kept: the spinner never closes by itself.

#include <limits>
#include <string>

#include "Engine/GameObject.h"

class PopupNetworkLoading : public engine::Component {
 public:
  static void ShowLoading(const std::string& text, float timeOut);
  static void HideLoading();
  // The live spinner, or null.
  static PopupNetworkLoading* instance();

  const std::string& text() const { return text_; }
  float TimeOut = std::numeric_limits<float>::max();
  float fadeInTime = 0.5f;
  float spinTimer = 0.2f;
  // Alpha of the popup's canvas, 0 to 1.
  float canvasAlpha() const { return alpha_; }
  // Rotation of the spinner image in degrees (steps of -30).
  float spinnerAngle() const { return angle_; }

 protected:
  void Update() override;

 private:
  void RestartFade();

  std::string text_;
  float alpha_ = 0.f;
  double fadeStartedAt_ = 0;  // real time of the last show
  float angle_ = 0.f;
};
