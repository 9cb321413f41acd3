#pragma once
// The battle's throttle for frequent sound effects (shots, impacts): a clip
// that is still cooling down is dropped, and at most numSoundCap different
// clips may cool down at once. Cooldowns run on game time.
//
// The sound itself goes through the battle hooks (BattleHooks::playSound,
// with BattleHooks::soundEnabled saying whether sound is on); without them
// there is no sound manager and nothing plays.
//
// One per battle scene, reached through instance(); main thread only.

#include <cstdint>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/GameObject.h"

class SoundFXController : public engine::Component {
 public:
  int numSoundCap = 5;

  static SoundFXController* instance();

  // Plays the clip at the volume and starts its cooldown; false (and
  // nothing played) without a clip, without sound, while the clip cools
  // down or while numSoundCap clips do.
  bool PlaySFX(const engine::AudioClipRef& clip, float cooldown, float volume);
  // Seconds of cooldown left for the clip (0 when none).
  float CooldownLeft(const engine::AudioClip& clip) const;
  int CoolingCount() const { return static_cast<int>(cooldowns_.size()); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Cooling {
    uint64_t clip;  // the clip's id: one clip per name, loaded once
    float left;
  };
  std::vector<Cooling> cooldowns_;
};
