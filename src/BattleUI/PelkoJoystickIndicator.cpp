/*
 * Turns an arrow the way a Joystick is pushed and fades it in, then fades it out once the stick is
 * back at zero. Start hides the arrow, and Update works from alpha_, which SetAlpha keeps equal to
 * the images' alpha.
 */
#include "BattleUI/PelkoJoystickIndicator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Battle/Joystick.h"
#include "Engine/Time.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"

void PelkoJoystickIndicator::Start() { SetAlpha(0.f); }

void PelkoJoystickIndicator::Update() {
  const Joystick* stick = joystick.get();
  engine::UiRect* arrow = visualIndicator.get();
  if (!stick || !arrow) return;
  const glm::vec2 direction{stick->HorizontalValue(), stick->VerticalValue()};
  // At exactly zero there is no direction to take, so the arrow keeps its last angle while it
  // fades.
  const bool pushed = direction != glm::vec2(0.f);
  const float step = static_cast<float>(engine::Time::unscaledDeltaTime()) / kFadeSeconds;
  SetAlpha(std::clamp(alpha_ + (pushed ? step : -step), 0.f, 1.f));
  // The arrow's up points along the stick.
  if (pushed) arrow->transform().localRotation = glm::angleAxis(std::atan2(-direction.x, direction.y), glm::vec3(0, 0, 1));
}

void PelkoJoystickIndicator::SetAlpha(float alpha) {
  alpha_ = alpha;
  engine::UiRect* arrow = visualIndicator.get();
  if (!arrow) return;
  for (auto* image : arrow->gameObject().GetComponentsInChildren<engine::UiImage>(true)) {
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
  }
}
