#pragma once
// The busy spinner that covers the screen while a request is pending.
//
// One live instance at most. ShowLoading creates it when none is live and
// (re)starts its fade-in; HideLoading destroys it and forgets it. The time-out
// is only kept: the spinner never closes by itself.
//
// Requests of the local server cover the screen through BeginRequest and
// EndRequest: the cover is hidden only once every request that asked for it
// has been answered, so an answer that arrives while another covered request
// is pending leaves the cover up, and an answer of a request that did not
// ask for it leaves it alone. A direct ShowLoading (the restart, a transport)
// is cleared by the next hide, whoever hides.
//
// Main thread only.

#include <limits>
#include <string>
#include <string_view>

#include "GUIManager/PopupBase.h"

class PopupNetworkLoading : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupNetworkLoading";

  static void ShowLoading(const std::string& text, float timeOut);
  static void HideLoading();
  // The live spinner, or null.
  static PopupNetworkLoading* instance();

  // A request that wants the cover is pending: shows the cover with the text
  // and time-out unless a live one is active, and counts the request.
  static void BeginRequest(const std::string& text, float timeOut);
  // A counted request was answered (or dropped): hides the cover when no
  // counted request is pending any more.
  static void EndRequest();
  // Counted requests still pending.
  static int pendingRequests();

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
