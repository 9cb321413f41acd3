#pragma once
// The game's figures drawn from code: cat heroes, zombies (bosses larger),
// pets; each in a pose of a sprite-sheet frame.

#include <string>

#include "Canvas.h"

namespace artgen {

enum class Clip { Idle, Run, Attack, Die };

// One frame of a clip: t runs over [0, 1) across the clip's frames.
struct Pose {
  Clip clip = Clip::Idle;
  float t = 0;
};

// A stable number from a key (FNV-1a), for colours and features.
uint32_t KeyHash(const std::string& key);
// The key's hue: from colour words in its name when it has one, else from its hash.
float KeyHue(const std::string& key);

// A cat hero facing right, feet at the cell's bottom centre.
void DrawCat(Canvas& c, const std::string& key, Pose pose);
// A zombie facing right; size says how much of the cell it fills.
void DrawZombie(Canvas& c, const std::string& key, Pose pose, bool boss);
// A pet (mouse, fish, bird, frog, wolf, tiger, dragon by its key).
void DrawPet(Canvas& c, const std::string& key, Pose pose);

}  // namespace artgen
