#pragma once
// Short sound effects and music loops synthesised from code, written as
// 16-bit mono PCM WAV files.

#include <string>

namespace artgen {

// The effect by name (shoot, hit, explosion, pickup, coin, levelup, click,
// die, hurt, chest, roar, heal); false when the name is unknown.
bool WriteEffect(const std::string& name, const std::string& path);
// A music loop: "main" (calm) or "battle" (driving).
bool WriteMusic(const std::string& name, const std::string& path);

}  // namespace artgen
