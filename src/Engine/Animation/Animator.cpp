/*
 * Steps a state machine and shows its current clip on the game object. Update passes the frame
 * time to Advance, which may switch state through Enter, then adds the scaled time and calls Apply
 * to write frame, scale and alpha. The parameter setters just store values, which the next Advance
 * tests. SetController has to come first: until then setters are ignored and getters return zero.
 */
#include "Engine/Animation/Animator.h"

#include <cmath>

#include "Engine/Render/Sprite2D.h"
#include "Engine/Time.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  stateTime_ = 0;
  if (!controller_) return;
  // One value per parameter in the controller's order, so an index from ParameterIndex also
  // addresses values_. Parameters must therefore be added to the controller before it is set here.
  for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
  if (!controller_->states().empty()) Enter(controller_->defaultState(), 0);
}

void Animator::SetBool(int id, bool value) {
  if (!controller_) return;
  if (int i = controller_->ParameterIndex(id); i >= 0) values_[i] = value ? 1.f : 0.f;
}

void Animator::SetFloat(int id, float value) {
  if (!controller_) return;
  if (int i = controller_->ParameterIndex(id); i >= 0) values_[i] = value;
}

void Animator::SetInteger(int id, int value) {
  if (!controller_) return;
  if (int i = controller_->ParameterIndex(id); i >= 0) values_[i] = static_cast<float>(value);
}

void Animator::SetTrigger(int id) { SetBool(id, true); }
void Animator::ResetTrigger(int id) { SetBool(id, false); }

bool Animator::GetBool(int id) const { return GetFloat(id) != 0.f; }

float Animator::GetFloat(int id) const {
  if (!controller_) return 0.f;
  const int i = controller_->ParameterIndex(id);
  return i >= 0 ? values_[i] : 0.f;
}

// Integers are stored as floats, so the value is rounded to the nearest whole number, not cut off.
int Animator::GetInteger(int id) const { return static_cast<int>(std::lround(GetFloat(id))); }

// A state_ of 0 or more implies a controller: SetController resets it to -1, and Enter is what
// raises it.
bool Animator::IsInState(int stateId) const { return state_ >= 0 && controller_->states()[state_].id == stateId; }

std::string_view Animator::currentStateName() const {
  return state_ >= 0 ? std::string_view(controller_->states()[state_].name) : std::string_view();
}

int Animator::currentStateId() const { return state_ >= 0 ? controller_->states()[state_].id : 0; }

float Animator::normalizedTime() const {
  if (state_ < 0) return 0.f;
  const auto& clip = controller_->states()[state_].clip;
  const float length = clip ? clip->length() : 0.f;
  // A state without a clip, or with one of zero length, reads as 1, so a transition waiting for
  // the default exit time can leave it at once.
  return length > 0 ? stateTime_ / length : 1.f;
}

// Jumps without testing conditions or consuming triggers. A normalized value of 0.5 on a 2 second
// clip starts 1 second in.
void Animator::Play(std::string_view state, float normalized) {
  if (!controller_) return;
  const int i = controller_->StateIndex(state);
  if (i < 0) return;
  const auto& clip = controller_->states()[i].clip;
  Enter(i, clip ? normalized * clip->length() : 0.f);
}

// All conditions must hold, and an empty list holds by itself. A condition on an unknown parameter
// fails the transition, which is why Advance can use the parameter index unchecked afterwards.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const int i = controller_->ParameterIndex(c.parameter);
    if (i < 0) return false;
    const float v = values_[i];
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v != 0.f; break;
      case ConditionMode::IfNot: holds = v == 0.f; break;
      case ConditionMode::Greater: holds = v > c.threshold; break;
      case ConditionMode::Less: holds = v < c.threshold; break;
      case ConditionMode::Equals: holds = std::lround(v) == std::lround(c.threshold); break;
      case ConditionMode::NotEquals: holds = std::lround(v) != std::lround(c.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Enter(int state, float seconds) {
  state_ = state;
  stateTime_ = seconds;
  // Shows the new state right away, so Play changes the picture without waiting for the next
  // Advance.
  Apply();
}

void Animator::Advance(float seconds) {
  if (!controller_ || state_ < 0) return;
  const auto& states = controller_->states();
  // Any-state transitions first, then the current state's, each in order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions()) {
      const bool fromAny = t.from == AnimatorTransition::kAnyState;
      // The first pass keeps the any-state transitions, the second those leaving state_; kAnyState
      // is -1 and so cannot match a valid state_.
      if (pass == 0 ? !fromAny : t.from != state_) continue;
      if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      for (const auto& c : t.conditions) {
        const int i = controller_->ParameterIndex(c.parameter);
        if (controller_->parameters()[i].type == AnimatorParameterType::Trigger) values_[i] = 0.f;
      }
      Enter(t.to, 0.f);
      // The break leaves just the inner loop; setting pass to 2 ends the outer one too, so one
      // call takes at most one transition.
      pass = 2;
      break;
    }
  }
  // Looked up after the transitions, so a state entered in this call receives the whole step. With
  // speed 2, state speed 1 and a speed parameter of 1.5, 0.1 seconds adds 0.3.
  const AnimatorState& s = states[state_];
  float rate = speed * s.speed;
  if (s.speedParameter) rate *= GetFloat(s.speedParameter);
  stateTime_ += seconds * rate;
  Apply();
}

void Animator::Apply() {
  const AnimatorState& s = controller_->states()[state_];
  if (!s.clip) return;
  float t = stateTime_;
  const float length = s.clip->length();
  // Wraps a local copy, since the curves would otherwise hold their last value after the first
  // pass. stateTime_ itself keeps growing, which lets normalizedTime go beyond 1.
  if (s.clip->loop && length > 0) t = std::fmod(t, length);
  if (!s.clip->frames.empty())
    if (auto* sprite = gameObject().GetComponent<Sprite2D>()) sprite->sprite = s.clip->FrameAt(t);
  if (!s.clip->scale.empty()) transform().localScale = glm::vec3(s.clip->scale.Evaluate(t));
  if (!s.clip->alpha.empty()) {
    const float alpha = s.clip->alpha.Evaluate(t);
    if (alphaTarget_) {
      alphaTarget_(alpha);
    } else if (auto* sprite = gameObject().GetComponent<Sprite2D>()) {
      sprite->color.a = alpha;
    }
  }
}

void Animator::Update() {
  const double dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Advance(static_cast<float>(dt));
}

}  // namespace engine
