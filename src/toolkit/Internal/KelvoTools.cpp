/*
 * Offers helpers for object paths, activity and child removal, and plays one-shot sounds.
 * PlaySound checks the cooldown first, then the volume, then finds a listener and a source, and
 * returns null at the first step that fails. Its listener, source and cooldown belong to the
 * current runtime, while the global volume is held for the whole process and loaded on first use.
 */
#include "toolkit/Internal/KelvoTools.h"

#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

// What the one-shot player remembers, per runtime: a test's new runtime
// starts its clock at 0 and must not inherit the last one's cooldown.
struct OneShotPlayer {
  engine::WeakRef<engine::AudioListener> listener;
  engine::WeakRef<engine::AudioSource> source;
  bool anyStarted = false;
  uint64_t lastClip = 0;  // the clip's id; 0 for none
  double lastTimestamp = 0;
};

float g_globalVolume = 1.f;
bool g_volumeLoaded = false;

// Prefers the recorded listener while it is active, then the engine's active one, then adds one to
// the main camera or else the first camera. The answer is null without a camera, and a new
// listener may sit on an inactive object, so the caller checks it again.
engine::AudioListener* FindOrMakeListener(OneShotPlayer& player) {
  if (engine::AudioListener* recorded = player.listener.get(); recorded && KelvoTools::GetActive(recorded))
    return recorded;
  engine::AudioListener* listener = engine::AudioListener::active();
  if (!listener) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
      if (!cameras.empty()) camera = cameras.front();
    }
    if (camera) listener = camera->gameObject().AddComponent<engine::AudioListener>();
  }
  player.listener = listener;
  return listener;
}

}  // namespace

std::string KelvoTools::GetHierarchy(const engine::GameObject* object) {
  if (!object) return {};
  std::vector<const engine::GameObject*> chain;
  for (const engine::GameObject* o = object; o; o = o->parent()) chain.push_back(o);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '\\';
    path += (*it)->name();
  }
  return path;
}

bool KelvoTools::GetActive(const engine::Component* component) {
  return component && !component->isDestroyed() && component->enabled() &&
         component->gameObject().activeInHierarchy();
}

bool KelvoTools::GetActive(const engine::GameObject* object) {
  return object && !object->isDestroyed() && object->activeInHierarchy();
}

void KelvoTools::DestroyChildren(engine::Transform& transform) {
  engine::GameObject& parent = transform.gameObject();
  // Ends only because SetParent(nullptr) takes the child out of the list; the front is read anew
  // each round since the list changes.
  while (!parent.children().empty()) {
    engine::GameObject* child = parent.children().front();
    // Marked first, so that being a root for the rest of the frame wakes
    // nothing of it.
    engine::GameObject::Destroy(child);
    child->SetParent(nullptr);
  }
}

float KelvoTools::soundVolume() {
  if (!g_volumeLoaded) {
    // Set before the read, so without a store the volume stays 1 and the store is not asked again
    // until ReloadSoundVolume.
    g_volumeLoaded = true;
    const auto store = engine::PreferenceStore::Current();
    g_globalVolume = store ? store->GetFloat(kSoundVolumeKey, 1.f) : 1.f;
  }
  return g_globalVolume;
}

void KelvoTools::SetSoundVolume(float volume) {
  // Calling soundVolume() also forces the load; otherwise a later first read would overwrite the
  // volume set here.
  if (volume == soundVolume()) return;
  g_globalVolume = volume;
  if (const auto store = engine::PreferenceStore::Current()) store->SetFloat(kSoundVolumeKey, volume);
}

void KelvoTools::ReloadSoundVolume() { g_volumeLoaded = false; }

engine::AudioSource* KelvoTools::PlaySound(const engine::AudioClipRef& clip, float volume, float pitch) {
  if (!engine::Runtime::HasCurrent()) return nullptr;
  OneShotPlayer& player = engine::Runtime::Current().Service<OneShotPlayer>();
  const double now = engine::Time::unscaledTime();
  const uint64_t id = clip ? clip->id() : 0;
  // A refused call leaves the timestamp alone: started at 10.00, a clip is refused at 10.05 and
  // plays at 10.12. Only the last clip is remembered, so A, B, A in quick succession all pass.
  if (player.anyStarted && player.lastClip == id && now - player.lastTimestamp < kSameClipCooldown) return nullptr;
  player.anyStarted = true;
  player.lastClip = id;
  player.lastTimestamp = now;

  // The limit applies to the product: 0.1 at a global volume of 0.05 gives 0.005 and stays silent.
  volume *= soundVolume();
  if (!clip || volume <= kSilentVolume) return nullptr;

  engine::AudioListener* listener = FindOrMakeListener(player);
  if (!GetActive(listener)) return nullptr;
  engine::AudioSource* source = player.source.get();
  if (!source || source->isDestroyed()) {
    source = listener->gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = listener->gameObject().AddComponent<engine::AudioSource>();
    player.source = source;
  }
  // The source is shared, so priority and pitch are written on each call, replacing what the
  // previous one left.
  source->priority = 50;
  source->pitch = pitch;
  source->PlayOneShot(clip, volume);
  return source;
}
