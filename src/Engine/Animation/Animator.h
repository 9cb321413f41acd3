#pragma once
// Runs an animator controller on its object: each frame it takes the first
// transition whose conditions hold (transitions from any state first, then
// the current state's, in the order added), consumes the triggers that
// transition used, advances the state's time and shows the clip: the frame
// on the object's Sprite2D, the scale on its transform, the alpha on the
// sprite's colour. It runs headless too, so game rules can read the state.
//
// A trigger stays set until a transition uses it or it is reset. In real
// time mode the animator advances by the unscaled frame time, so it moves
// while the game is paused (time scale 0).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/GameObject.h"

namespace engine {

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class Animator : public Component {
 public:
  static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1.f;

  // Setting a parameter the controller lacks does nothing.
  void SetBool(int id, bool value);
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  float GetFloat(int id) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

  bool IsInState(std::string_view name) const { return IsInState(StringToHash(name)); }
  bool IsInState(int stateId) const;
  // Name and id of the current state; empty and 0 without a controller.
  std::string_view currentStateName() const;
  int currentStateId() const;
  // Time in the current state as a fraction of its clip's length (grows
  // past 1 while a looping clip repeats).
  float normalizedTime() const;
  // Jumps to a state at a normalised time; an unknown state does nothing.
  void Play(std::string_view state, float normalizedTime = 0.f);

  // Advances by the given seconds now (Update calls it with the frame time).
  void Advance(float seconds);

  // Where a clip's alpha goes instead of the sprite's colour (a popup's
  // group alpha, say); empty: the object's Sprite2D.
  void SetAlphaTarget(std::function<void(float)> target) { alphaTarget_ = std::move(target); }

 protected:
  void Update() override;

 private:
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Enter(int state, float seconds);
  void Apply();

  std::shared_ptr<const AnimatorController> controller_;
  std::function<void(float)> alphaTarget_;
  std::vector<float> values_;  // by parameter index; bools and triggers as 0 or 1
  int state_ = -1;
  float stateTime_ = 0;  // seconds
};

}  // namespace engine
