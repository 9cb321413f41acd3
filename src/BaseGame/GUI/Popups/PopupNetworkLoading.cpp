#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"

#include <algorithm>

#include "Engine/Random.h"
#include "Engine/Time.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
engine::WeakRef<PopupNetworkLoading> g_instance;
}  // namespace

PopupNetworkLoading* PopupNetworkLoading::instance() { return g_instance.get(); }

void PopupNetworkLoading::ShowLoading(const std::string& text, float timeOut) {
  PopupNetworkLoading* popup = g_instance.get();
  if (!popup || popup->isDestroyed()) {
    auto* object = engine::GameObject::Create("PopupNetworkLoading");
    popup = object->AddComponent<PopupNetworkLoading>();
    g_instance = popup;
  }
  popup->text_ = text;
  popup->TimeOut = timeOut;
  popup->gameObject().SetActive(true);
  popup->RestartFade();
}

void PopupNetworkLoading::HideLoading() {
  PopupNetworkLoading* popup = g_instance.get();
  if (!popup) return;
  popup->gameObject().SetActive(false);
  engine::GameObject::Destroy(&popup->gameObject());
  g_instance.reset();
}

void PopupNetworkLoading::RestartFade() {
  alpha_ = 0.f;
  fadeStartedAt_ = engine::Time::realtimeSinceStartup();
}

void PopupNetworkLoading::Update() {
  const double delay = std::max(fadeInTime - kFadeSeconds, 0.f);
  const double elapsed = engine::Time::realtimeSinceStartup() - fadeStartedAt_ - delay;
  alpha_ = elapsed <= 0 ? 0.f : static_cast<float>(std::min(elapsed / kFadeSeconds, 1.0));

  spinTimer -= static_cast<float>(engine::Time::unscaledDeltaTime());
  if (spinTimer <= 0) {
    angle_ -= 30.f;
    spinTimer = engine::Random::Range(0.1f, 0.25f);
  }
}
