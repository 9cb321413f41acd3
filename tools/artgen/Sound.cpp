/*
 * Synthesises short sound effects and two tunes and saves them as mono 16-bit WAV files.
 * WriteEffect and WriteMusic choose by name, build one float buffer and hand it to Write. Tone and
 * Burst add to what the buffer holds and lengthen it when needed, so sounds may overlap.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace artgen {
namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

struct Noise {
  // The fixed start gives each new Noise the same sequence, so a rebuilt sound is identical.
  uint32_t s = 22222;
  float operator()() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 8388608.f - 1.f;
  }
};

bool Write(const std::string& path, const std::vector<float>& x) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  // Numbers go out in the machine's own byte order, and WAV is little-endian, so this needs a
  // little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(x.size() * 2);
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes of the 44-byte header, hence 36.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // Overlapping sounds can add up past 1; the clamp keeps them from overflowing 16 bits.
  for (float v : x) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 30000))));
  return static_cast<bool>(out);
}

// A tone sweeping from f0 to f1 with a wave shape and an attack-decay envelope.
void Tone(std::vector<float>& x, float start, float length, float f0, float f1, float volume, int shape) {
  const int a = static_cast<int>(start * kRate), n = static_cast<int>(length * kRate);
  if (static_cast<int>(x.size()) < a + n) x.resize(a + n, 0.f);
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / n;
    const float f = f0 + (f1 - f0) * t;
    // Summing the phase step by step keeps the wave unbroken while the frequency slides.
    phase += f / kRate;
    const float p = phase - std::floor(phase);
    float v = shape == 0 ? std::sin(2 * kPi * p) : shape == 1 ? (p < 0.5f ? 1.f : -1.f) * 0.6f : (2 * p - 1) * 0.7f;
    // Rises over the first fortieth of the tone and falls to zero at its end, which avoids clicks.
    const float env = std::min(1.f, t * 40.f) * (1 - t);
    x[a + i] += v * env * volume;
  }
}

void Burst(std::vector<float>& x, float start, float length, float volume, float smooth) {
  const int a = static_cast<int>(start * kRate), n = static_cast<int>(length * kRate);
  if (static_cast<int>(x.size()) < a + n) x.resize(a + n, 0.f);
  Noise noise;
  float low = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / n;
    // A low-pass filter: a smaller smooth follows the noise more slowly and sounds duller.
    low += (noise() - low) * smooth;
    x[a + i] += low * (1 - t) * (1 - t) * volume;
  }
}

}  // namespace

bool WriteEffect(const std::string& name, const std::string& path) {
  std::vector<float> x;
  // Commas join several calls into one branch. An unknown name returns false before a file is
  // opened.
  if (name == "shoot") Tone(x, 0, 0.09f, 1100, 380, 0.5f, 1);
  else if (name == "hit") Burst(x, 0, 0.08f, 0.9f, 0.5f), Tone(x, 0, 0.06f, 300, 120, 0.5f, 0);
  else if (name == "explosion") Burst(x, 0, 0.6f, 1.2f, 0.08f), Tone(x, 0, 0.4f, 120, 40, 0.6f, 0);
  else if (name == "pickup") Tone(x, 0, 0.1f, 700, 1400, 0.45f, 0);
  else if (name == "coin") Tone(x, 0, 0.07f, 988, 988, 0.4f, 1), Tone(x, 0.07f, 0.18f, 1319, 1319, 0.4f, 1);
  else if (name == "levelup")
    for (int k = 0; k < 4; ++k) Tone(x, k * 0.08f, 0.16f, 523.25f * std::pow(2.f, (k == 1 ? 4 : k == 2 ? 7 : k == 3 ? 12 : 0) / 12.f), 523.25f * std::pow(2.f, (k == 1 ? 4 : k == 2 ? 7 : k == 3 ? 12 : 0) / 12.f), 0.4f, 1);
  else if (name == "click") Tone(x, 0, 0.03f, 1800, 1200, 0.35f, 0);
  else if (name == "die") Tone(x, 0, 0.35f, 220, 70, 0.5f, 2), Burst(x, 0, 0.2f, 0.3f, 0.2f);
  else if (name == "hurt") Tone(x, 0, 0.16f, 420, 180, 0.5f, 2);
  else if (name == "chest") Tone(x, 0, 0.1f, 392, 392, 0.35f, 1), Tone(x, 0.1f, 0.1f, 523, 523, 0.35f, 1), Tone(x, 0.2f, 0.25f, 784, 784, 0.35f, 1);
  else if (name == "roar") Burst(x, 0, 0.9f, 0.6f, 0.05f), Tone(x, 0, 0.9f, 90, 60, 0.6f, 2);
  else if (name == "heal") Tone(x, 0, 0.3f, 660, 990, 0.35f, 0), Tone(x, 0.1f, 0.3f, 880, 1320, 0.25f, 0);
  else return false;
  return Write(path, x);
}

bool WriteMusic(const std::string& name, const std::string& path) {
  // Any name other than "battle" gets the slower, softer tune.
  const bool battle = name == "battle";
  const float beat = battle ? 0.25f : 0.375f;  // seconds an eighth note
  // Scale degrees of a minor pentatonic, a four-bar loop of eighths.
  const int melody[32] = {0, 2, 3, 4, 3, 2, 0, -1, 0, 2, 4, 5, 4, 2, 3, -1,
                          5, 4, 3, 2, 3, 4, 2, -1, 0, 2, 3, 2, 0, -1, 0, -1};
  const int bass[4] = {0, -4, -2, -5};
  const float root = battle ? 220.f : 196.f;
  const float scale[7] = {0, 3, 5, 7, 10, 12, 15};
  std::vector<float> x(static_cast<size_t>(32 * beat * kRate), 0.f);
  for (int i = 0; i < 32; ++i) {
    // A negative entry is a rest. Others index scale: degree 3 is 7 semitones, so in battle 440 Hz
    // becomes about 659 Hz.
    if (melody[i] >= 0) {
      const float f = root * 2 * std::pow(2.f, scale[melody[i]] / 12.f);
      Tone(x, i * beat, beat * 0.95f, f, f, battle ? 0.16f : 0.14f, battle ? 1 : 0);
    }
    // One bass note for each bar of eight, in semitones from an octave below root.
    const float fb = root / 2 * std::pow(2.f, bass[i / 8] / 12.f);
    Tone(x, i * beat, beat * 0.9f, fb, fb, 0.22f, battle ? 2 : 0);
    if (battle && i % 2 == 0) Burst(x, i * beat, 0.05f, 0.25f, 0.6f);
  }
  // Cuts whatever ran past the end, so the loop lasts exactly 32 eighths: 8 seconds for battle, 12
  // otherwise.
  x.resize(static_cast<size_t>(32 * beat * kRate));
  return Write(path, x);
}

}  // namespace artgen
