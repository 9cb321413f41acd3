#pragma once
// The player's possessions and progress: equipment items, heroes, materials,
// pets, the equipped slots of hero and pets, and the chapter reached.
//
// Copies (the copy constructor and Clone) take every field and share what a
// record refers to: a copied ItemData shares its Stats array with the source.
// Rows of a table carry their row id (ID) and their owner (GID).

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/SharedTypes.h"

struct StatModWrapper;

// One equipment item.
struct ItemData {
  Text ID;
  int64_t GID = 0;
  Text Name;             // the item's configuration name
  int32_t Level = 0;
  int32_t Slot = 0;      // for a weapon: the weapon slot 1-4 it belongs to
  int32_t Rarity = 0;    // a Rarity number
  ListRef<Ref<StatModWrapper>> Stats;  // rolled stats; shared by copies

  Ref<ItemData> Clone() const;

  ENGINE_JSON_RECORD(ItemData)
};

struct HeroData {
  Text ID;
  int64_t GID = 0;
  Text Name;  // hero configuration name
  int32_t Level = 0;

  Ref<HeroData> Clone() const;

  ENGINE_JSON_RECORD(HeroData)
};

// The hero in use and the item ids in its slots. Only Vk1-Vk4 and the four
// armour slots take part in the equipment rules; Vk5 and Vk6 are carried.
struct EquipmentData {
  int64_t GID = 0;
  Text Vk1;
  Text Vk2;
  Text Vk3;
  Text Vk4;
  Text Vk5;
  Text Vk6;
  Text Hero = std::string(consts::StartingHeroName);
  Text Giap;  // armour
  Text Mu;    // hat
  Text Tay;   // gloves
  Text Chan;  // boots

  Ref<EquipmentData> Clone() const;

  ENGINE_JSON_RECORD(EquipmentData)
};

// A counted good (material, ticket, seed ...).
struct MaterialData {
  Text ID;
  int64_t GID = 0;
  Text Name;
  int32_t Num = 0;

  Ref<MaterialData> Clone() const;

  ENGINE_JSON_RECORD(MaterialData)
};

struct ProgressData {
  int64_t GID = 0;
  int32_t Level = 0;  // level within the chapter
  int32_t Chap = 0;

  Ref<ProgressData> Clone() const;

  ENGINE_JSON_RECORD(ProgressData)
};

struct PetData {
  Text ID;
  int64_t GID = 0;
  Text Name;  // pet configuration name
  int32_t Level = 0;
  int64_t CardNumber = 0;  // cards held towards the next level
  int32_t Rarity = 0;      // a Rarity number

  // Order by Level, ascending: -1, 0 or 1. A null other sorts first (1).
  int32_t CompareTo(const PetData* other) const;
  // The two names are equal; false for a null other.
  bool Equals(const PetData* other) const;
  // The ascending order of CompareTo, for std::sort and the like.
  static bool LevelLess(const PetData& a, const PetData& b) { return a.CompareTo(&b) < 0; }

  Ref<PetData> Clone() const;

  ENGINE_JSON_RECORD(PetData)
};

// The pet names in the four pet slots.
struct PetEquipData {
  int64_t GID = 0;
  Text Pet1;
  Text Pet2;
  Text Pet3;
  Text Pet4;

  // The name is in one of the slots. A null or empty name is no pet, so an
  // empty slot does not make it equipped.
  bool IsEquiped(const Text& name) const;
  // 1-4 for the first slot that holds the name; -1 when none does (and for
  // a null or empty name).
  int32_t SlotID(const Text& name) const;
  // Puts the name (null clears) into slot 1-4; another slot number changes
  // nothing.
  void ChangePet(int32_t slot, const Text& name);

  Ref<PetEquipData> Clone() const;

  ENGINE_JSON_RECORD(PetEquipData)
};
