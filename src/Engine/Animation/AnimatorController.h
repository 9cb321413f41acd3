#pragma once
// The state machine an animator runs: parameters (bool, float, int,
// trigger), states that each play a clip, and transitions between them on
// conditions over the parameters, from one state or from any state, with
// or without waiting for the clip's exit time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Bool, Float, Int, Trigger };

enum class ConditionMode : uint8_t {
  If,        // bool or trigger set
  IfNot,     // bool not set
  Greater,   // float or int above the threshold
  Less,      // float or int below it
  Equals,    // int equal
  NotEquals, // int different
};

struct AnimatorCondition {
  int parameter;  // id
  ConditionMode mode;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;  // normalised time of the source state to wait for
  // A transition from any state does not fire into the state already playing.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  int id;  // hash of the name
  AnimationClipRef clip;
  float speed = 1.f;
  int speedParameter = 0;  // id of a float that multiplies the speed, or 0
};

struct AnimatorParameter {
  std::string name;
  int id;
  AnimatorParameterType type;
  float defaultValue = 0;
};

class AnimatorController {
 public:
  // The id of a name (states and parameters): FNV-1a, the same in every run.
  static int StringToHash(std::string_view name);

  int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  // The first state added is the default.
  int AddState(std::string name, AnimationClipRef clip, float speed = 1.f, std::string_view speedParameter = {});
  AnimatorTransition& AddTransition(int from, int to);
  AnimatorTransition& AddAnyStateTransition(int to);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return 0; }
  // Index of a state by name or id; -1 when there is none.
  int StateIndex(std::string_view name) const;
  int StateIndexById(int id) const;
  // Index of a parameter by id; -1 when there is none.
  int ParameterIndex(int id) const;

  // A figure drawn from a sprite sheet: idle (default), run while "running",
  // attack on the "attack" trigger back to idle, die on "die" from any state
  // and held, idle again on "revive". "runSpeed" scales the run.
  static std::shared_ptr<AnimatorController> ForFigure(const SpriteAtlas& atlas, std::string_view sheet);

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
