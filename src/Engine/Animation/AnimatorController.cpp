/*
 * Holds the parameters, states and transitions of a state machine in lists searched from the
 * front, and builds the standard graph for a figure. Transitions refer to states by index, while
 * conditions refer to parameters by the hash of their name. When two entries share a name, lookups
 * find the first.
 */
#include "Engine/Animation/AnimatorController.h"

namespace engine {

int AnimatorController::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  // Reading bytes as unsigned keeps characters above 127 from being sign-extended, which would
  // change the hash. The 32-bit product is meant to wrap, and the resulting id can be negative.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  // Hashed before the name is moved into the list.
  const int id = StringToHash(name);
  parameters_.push_back({std::move(name), id, type, defaultValue});
  return id;
}

int AnimatorController::AddState(std::string name, AnimationClipRef clip, float speed,
                                 std::string_view speedParameter) {
  const int id = StringToHash(name);
  states_.push_back({std::move(name), id, std::move(clip), speed,
                     speedParameter.empty() ? 0 : StringToHash(speedParameter)});
  // Returns the index that AddTransition expects, whereas AddParameter returns an id.
  return static_cast<int>(states_.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  transitions_.push_back(t);
  // The reference points into the vector, and the next added transition may move it, so finish
  // setting up one transition before adding another.
  return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to) {
  return AddTransition(AnimatorTransition::kAnyState, to);
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndexById(int id) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ParameterIndex(int id) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::ForFigure(const SpriteAtlas& atlas, std::string_view sheet) {
  auto c = std::make_shared<AnimatorController>();
  const int running = c->AddParameter("running", AnimatorParameterType::Bool);
  c->AddParameter("runSpeed", AnimatorParameterType::Float, 1.f);
  const int attack = c->AddParameter("attack", AnimatorParameterType::Trigger);
  const int die = c->AddParameter("die", AnimatorParameterType::Trigger);
  const int revive = c->AddParameter("revive", AnimatorParameterType::Trigger);
  const int idle = c->AddState("idle", AnimationClip::FromSheet(atlas, sheet, "idle", true));
  const int run = c->AddState("run", AnimationClip::FromSheet(atlas, sheet, "run", true), 1.f, "runSpeed");
  const int hit = c->AddState("attack", AnimationClip::FromSheet(atlas, sheet, "attack", false));
  const int dead = c->AddState("die", AnimationClip::FromSheet(atlas, sheet, "die", false));
  // Order matters among transitions from one state. If running and attack are both set while idle,
  // the first Advance enters run and leaves the trigger set; the next one goes from run to attack.
  c->AddTransition(idle, run).conditions.push_back({running, ConditionMode::If});
  c->AddTransition(run, idle).conditions.push_back({running, ConditionMode::IfNot});
  c->AddTransition(idle, hit).conditions.push_back({attack, ConditionMode::If});
  c->AddTransition(run, hit).conditions.push_back({attack, ConditionMode::If});
  auto& back = c->AddTransition(hit, idle);
  // With no conditions, the exit time alone returns the figure to idle, once the attack clip has
  // played through.
  back.hasExitTime = true;
  c->AddAnyStateTransition(dead).conditions.push_back({die, ConditionMode::If});
  c->AddTransition(dead, idle).conditions.push_back({revive, ConditionMode::If});
  return c;
}

}  // namespace engine
