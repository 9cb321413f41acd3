#pragma once
// The monster side of a combat unit: its configuration name (the key of its
// stats and of its zombie-index entry). Its weapons, counter-attacks and
// health bar come with the monsters.

#include <string>

#include "Engine/GameObject.h"

class DonViQuai : public engine::Component {
 public:
  std::string unitName;
};
