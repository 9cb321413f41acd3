#pragma once
// A sound the game can play: a short effect, or music (a clip whose file
// lies under the art folder's "music/"), which is streamed and plays one at
// a time. A clip knows its file and length; backends decode it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::string file, double length, bool music);

  // The clip at a path under the art folder ("sfx/hit", "music/main"; the
  // ".wav" is optional), read once and kept; null when there is none.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // Length in seconds of a PCM WAV file, or a negative value when the file
  // is not one.
  static double WavLength(const std::string& file);

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  double length() const { return length_; }
  bool isMusic() const { return music_; }
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::string file_;
  double length_;
  bool music_;
  uint64_t id_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
