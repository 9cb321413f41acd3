#pragma once
// Icons, world objects and interface pieces drawn from code.

#include <string>

#include "Canvas.h"

namespace artgen {

// An equipment item by its name (sword, armour, helmet, gloves, boots, gun)
// in the colour of its material; also the weapon held in battle.
void DrawItem(Canvas& c, const std::string& key);
// A hat as the hero wears it, one shape per material (cap, brimmed hat,
// plumed helmet, crown, pointed hat); its band sits at kHatRim from the
// bottom, over the top of the figure's head.
constexpr float kHatRim = 14.f;
void DrawHeadgear(Canvas& c, const std::string& key);
// A resource icon (gold coin, gem, energy, tickets, seeds...).
void DrawResource(Canvas& c, const std::string& key);
// A round power-up badge with its symbol.
void DrawPowerUp(Canvas& c, const std::string& kind);
void DrawSkill(Canvas& c, const std::string& key);
// World objects: drops, chests, projectiles; frame t of an effect.
void DrawThing(Canvas& c, const std::string& kind, float t);
// Interface pieces by kind (panel, button, bar, joystick, glow, ...).
void DrawUi(Canvas& c, const std::string& kind, uint32_t fill, uint32_t edge);
// A ground tile that repeats without seams.
void DrawGround(Canvas& c, const std::string& map);

}  // namespace artgen
