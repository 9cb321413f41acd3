/*
 * Turns play requests into backend voices and keeps their volumes current. Each source registers
 * itself in a global list on construction; UpdateAll walks that list once a frame and sends
 * volumes to the backend. The backend, the master volume and the owner of the music player are
 * shared by all sources. A source holds at most one main voice or the music, plus any number of
 * one-shots.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>

#include "Engine/Runtime.h"

namespace engine {
namespace {

AudioBackend* g_backend = nullptr;
float g_master = 1.f;
// The source whose music the player holds. A source that was taken over keeps its music_ flag, so
// the flag counts only together with this pointer.
AudioSource* g_musicOwner = nullptr;

std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

// Pushes volumes once per frame, after the late updates.
struct VolumeSystem {
  explicit VolumeSystem(Runtime& runtime) : runtime_(runtime) {
    id_ = runtime.AddSystem(FramePhase::LateUpdate, 1000, [] { AudioSource::UpdateAll(); });
  }
  ~VolumeSystem() { runtime_.RemoveSystem(id_); }
  Runtime& runtime_;
  int id_;
};

}  // namespace

AudioBackend* Audio::backend() { return g_backend; }

void Audio::SetBackend(AudioBackend* backend) {
  // Voice numbers mean something only to the backend that gave them out. They are dropped here so
  // that no source stops or adjusts a stranger's voice on the new one.
  if (backend != g_backend) AudioSource::ForgetVoices();
  g_backend = backend;
  g_musicOwner = nullptr;
}

void AudioSource::ForgetVoices() {
  for (AudioSource* s : Sources()) {
    s->voice_ = 0;
    s->music_ = false;
    s->oneShots_.clear();
  }
}

// The master is one static value, not tied to a listener object: it applies even when active()
// answers null.
float AudioListener::volume() { return g_master; }
void AudioListener::SetVolume(float volume) { g_master = std::clamp(volume, 0.f, 1.f); }
AudioListener::AudioListener() { Listeners().push_back(this); }
AudioListener::~AudioListener() { std::erase(Listeners(), this); }

AudioListener* AudioListener::active() {
  if (!Runtime::HasCurrent()) return nullptr;
  Runtime* current = &Runtime::Current();
  for (AudioListener* l : Listeners())
    if (l->isActiveAndEnabled() && &l->gameObject().runtime() == current) return l;
  return nullptr;
}

AudioSource::AudioSource() { Sources().push_back(this); }

// One-shots are not stopped here; they run on in the backend at the last volume they were given.
AudioSource::~AudioSource() {
  if (g_backend) {
    if (voice_) g_backend->StopEffect(voice_);
    if (g_musicOwner == this) g_backend->StopMusic();
  }
  if (g_musicOwner == this) g_musicOwner = nullptr;
  std::erase(Sources(), this);
}

void AudioSource::Awake() {
  gameObject().runtime().Service<VolumeSystem>();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Clamps before the master is applied: volume 0.8 with scale 2 gives 1.6, cut to 1, and a master
// of 0.5 makes it 0.5.
float AudioSource::FinalVolume(float scale) const {
  return mute ? 0.f : std::clamp(volume * scale, 0.f, 1.f) * g_master;
}

void AudioSource::Play() {
  // Releases the old voice first, since voice_ can hold only one number. One-shots go on playing.
  Stop();
  if (!clip || !g_backend) return;
  if (clip->isMusic()) {
    // One music at a time: a newer music source takes the player over.
    if (g_backend->PlayMusic(*clip, FinalVolume(), loop)) {
      g_musicOwner = this;
      music_ = true;
    }
  } else {
    voice_ = g_backend->PlayEffect(*clip, FinalVolume(), loop);
  }
}

void AudioSource::Stop() {
  if (g_backend) {
    if (voice_) g_backend->StopEffect(voice_);
    // Only the owner may stop the player; otherwise a source that had been taken over would
    // silence its successor.
    if (music_ && g_musicOwner == this) g_backend->StopMusic();
  }
  if (g_musicOwner == this) g_musicOwner = nullptr;
  voice_ = 0;
  music_ = false;
}

bool AudioSource::isPlaying() const {
  if (!g_backend) return false;
  if (music_) return g_musicOwner == this && g_backend->MusicPlaying();
  return voice_ && g_backend->EffectPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !g_backend) return;
  const int v = g_backend->PlayEffect(*oneShot, FinalVolume(volumeScale), false);
  if (v) oneShots_.emplace_back(v, volumeScale);
}

void AudioSource::UpdateAll() {
  if (!g_backend) return;
  for (AudioSource* s : Sources()) {
    if (s->music_ && g_musicOwner == s) {
      if (g_backend->MusicPlaying()) g_backend->SetMusicVolume(s->FinalVolume());
    } else if (s->voice_) {
      if (g_backend->EffectPlaying(s->voice_)) g_backend->SetEffectVolume(s->voice_, s->FinalVolume());
    }
    // One-shots that have finished leave the list here; the others get the source's current volume
    // times the scale they were started with.
    std::erase_if(s->oneShots_, [&](const std::pair<int, float>& shot) {
      if (!g_backend->EffectPlaying(shot.first)) return true;
      g_backend->SetEffectVolume(shot.first, s->FinalVolume(shot.second));
      return false;
    });
  }
}

}  // namespace engine
