#pragma once
// The atlas keys of the generated art (tools/artgen draws one picture or
// sheet under each), by what the configuration names.

#include <string>
#include <string_view>

namespace engine::art {

inline std::string Key(std::string_view prefix, std::string_view id) {
  std::string key(prefix);
  key += '/';
  key += id;
  return key;
}

// Sprite sheets (idle, run, attack, die) of every unit id, heroes included.
inline std::string Unit(std::string_view unitId) { return Key("unit", unitId); }
// A hero's portrait.
inline std::string Hero(std::string_view heroId) { return Key("hero", heroId); }
inline std::string Item(std::string_view itemId) { return Key("item", itemId); }
// The weapon held in battle (weapon items).
inline std::string Weapon(std::string_view itemId) { return Key("weapon", itemId); }
// The hat worn on the hero's head (hat items), pivot on the top of the head.
inline std::string Headgear(std::string_view itemId) { return Key("headgear", itemId); }
// Sprite sheets of pets.
inline std::string Pet(std::string_view petId) { return Key("pet", petId); }
inline std::string PowerUp(std::string_view kind) { return Key("powerup", kind); }
inline std::string Skill(std::string_view skillId) { return Key("skill", skillId); }
inline std::string Resource(std::string_view resource) { return Key("res", resource); }
inline std::string Map(std::string_view mapEnv) { return Key("map", mapEnv); }
// The zombie index's picture of a code name.
inline std::string ZomDex(std::string_view codeName) { return Key("zomdex", codeName); }

}  // namespace engine::art
