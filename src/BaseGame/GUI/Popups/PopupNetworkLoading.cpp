/*
 * Shows and hides the busy cover and counts the requests that want it. BeginRequest and EndRequest
 * work on g_pendingRequests and call ShowLoading and HideLoading, which leave the count alone.
 * Update then drives the fade and the spinner from real, unscaled time.
 */
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"

#include <algorithm>
#include <string>

#include "Engine/Random.h"
#include "Engine/Time.h"
#include "GUIManager/PopupManager.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
engine::WeakRef<PopupNetworkLoading> g_instance;
int g_pendingRequests = 0;

PopupNetworkLoading* Live() {
  PopupNetworkLoading* popup = g_instance.get();
  return popup && !popup->isDestroyed() ? popup : nullptr;
}
}  // namespace

PopupNetworkLoading* PopupNetworkLoading::instance() { return Live(); }

void PopupNetworkLoading::ShowLoading(const std::string& text, float timeOut) {
  PopupNetworkLoading* popup = Live();
  if (!popup) {
    PopupManager* manager = PopupManager::instance();
    if (!manager) return;
    // Its row makes the spinner swallow the back key; it is destroyed when hidden.
    PopupManager::RegisterDefaultTemplate(
        kPopupName,
        [](engine::TemplateBuild& b) { b.root().AddComponent<PopupNetworkLoading>()->ReadFlags(b.params()); },
        std::string(PopupManager::kTemplateRows));
    engine::GameObject* object = manager->GetPopup(std::string(kPopupName));
    popup = object ? object->GetComponent<PopupNetworkLoading>() : nullptr;
    if (!popup) return;
    g_instance = popup;
  }
  popup->text_ = text;
  popup->TimeOut = timeOut;
  popup->gameObject().SetActive(true);
  popup->RestartFade();
}

void PopupNetworkLoading::HideLoading() {
  PopupNetworkLoading* popup = Live();
  // Forgotten before it is hidden, so a later ShowLoading builds a new spinner instead of reusing
  // this one.
  g_instance.reset();
  if (popup) popup->Hide();
}

void PopupNetworkLoading::BeginRequest(const std::string& text, float timeOut) {
  // Counted even when no cover can be shown, so that the matching EndRequest stays in balance.
  ++g_pendingRequests;
  const PopupNetworkLoading* popup = Live();
  if (!popup || !popup->gameObject().activeSelf()) ShowLoading(text, timeOut);
}

void PopupNetworkLoading::EndRequest() {
  // An unmatched call keeps the count at zero, yet still hides a cover that is up.
  if (g_pendingRequests > 0) --g_pendingRequests;
  if (g_pendingRequests == 0) HideLoading();
}

int PopupNetworkLoading::pendingRequests() { return g_pendingRequests; }

void PopupNetworkLoading::RestartFade() {
  alpha_ = 0.f;
  fadeStartedAt_ = engine::Time::realtimeSinceStartup();
}

void PopupNetworkLoading::Update() {
  // The fade occupies the last 0.5 s of fadeInTime: a value of 2 waits 1.5 s, while the default
  // 0.5 starts at once and reaches alpha 0.5 after 0.25 s.
  const double delay = std::max(fadeInTime - kFadeSeconds, 0.f);
  const double elapsed = engine::Time::realtimeSinceStartup() - fadeStartedAt_ - delay;
  alpha_ = elapsed <= 0 ? 0.f : static_cast<float>(std::min(elapsed / kFadeSeconds, 1.0));

  spinTimer -= static_cast<float>(engine::Time::unscaledDeltaTime());
  if (spinTimer <= 0) {
    angle_ -= 30.f;
    spinTimer = engine::Random::Range(0.1f, 0.25f);
  }
}
