/*
 * PlaySFX adds an entry for each accepted clip to one list, which CooldownLeft searches and Update
 * ages and empties.
 */
#include "Battle/SoundFXController.h"

#include <algorithm>

#include "Battle/BattleHooks.h"
#include "Battle/QuanlyManchoi.h"

namespace {
engine::WeakRef<SoundFXController> g_instance;
}  // namespace

SoundFXController* SoundFXController::instance() { return g_instance.get(); }

void SoundFXController::Awake() {
  g_instance = this;
  cooldowns_.reserve(16);
}

bool SoundFXController::PlaySFX(const engine::AudioClipRef& clip, float cooldown, float volume) {
  const BattleHooks& hooks = BattleHooks::Get();
  if (!clip || !hooks.soundEnabled || !hooks.soundEnabled()) return false;
  if (CooldownLeft(*clip) > 0) return false;
  if (static_cast<int>(cooldowns_.size()) >= numSoundCap) return false;
  if (hooks.playSound) hooks.playSound(clip, volume);
  // Even a cooldown of 0 takes a slot until a later Update brings it below zero.
  cooldowns_.push_back(Cooling{clip->id(), cooldown});
  return true;
}

float SoundFXController::CooldownLeft(const engine::AudioClip& clip) const {
  for (const Cooling& c : cooldowns_)
    if (c.clip == clip.id()) return c.left;
  return 0.f;
}

void SoundFXController::Update() {
  const float dt = static_cast<float>(QuanlyManchoi::FrameTime());
  for (Cooling& c : cooldowns_) c.left -= dt;
  // An entry at exactly 0 stays: 0.5 s under 0.25 s frames lets the clip replay after two updates
  // but frees its slot on the third.
  std::erase_if(cooldowns_, [](const Cooling& c) { return c.left < 0; });
}
