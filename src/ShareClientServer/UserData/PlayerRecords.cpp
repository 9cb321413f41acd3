/*
 * Binds the possession and progress records to JSON, copies them through their copy constructors
 * and holds the small rules for comparing pets and filling pet slots. The slot search lives in
 * SlotID alone, and IsEquiped rests on its answer.
 */
#include "ShareClientServer/UserData/PlayerRecords.h"

#include "Engine/Json.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"

ENGINE_JSON_DEFINE(ItemData, ID, GID, Name, Level, Slot, Rarity, Stats)
ENGINE_JSON_DEFINE(HeroData, ID, GID, Name, Level)
ENGINE_JSON_DEFINE(EquipmentData, GID, Vk1, Vk2, Vk3, Vk4, Vk5, Vk6, Hero, Giap, Mu, Tay, Chan)
ENGINE_JSON_DEFINE(MaterialData, ID, GID, Name, Num)
ENGINE_JSON_DEFINE(ProgressData, GID, Level, Chap)
ENGINE_JSON_DEFINE(PetData, ID, GID, Name, Level, CardNumber, Rarity)
ENGINE_JSON_DEFINE(PetEquipData, GID, Pet1, Pet2, Pet3, Pet4)

Ref<ItemData> ItemData::Clone() const { return New<ItemData>(*this); }
Ref<HeroData> HeroData::Clone() const { return New<HeroData>(*this); }
Ref<EquipmentData> EquipmentData::Clone() const { return New<EquipmentData>(*this); }
Ref<MaterialData> MaterialData::Clone() const { return New<MaterialData>(*this); }
Ref<ProgressData> ProgressData::Clone() const { return New<ProgressData>(*this); }
Ref<PetData> PetData::Clone() const { return New<PetData>(*this); }
Ref<PetEquipData> PetEquipData::Clone() const { return New<PetEquipData>(*this); }

int32_t PetData::CompareTo(const PetData* other) const {
  if (!other) return 1;
  // Compares twice instead of subtracting, since the difference of two levels with opposite signs
  // could overflow.
  return Level < other->Level ? -1 : (Level > other->Level ? 1 : 0);
}

// Looks at the name alone, whereas CompareTo looks at the level alone. Two differently named pets
// of level 3 therefore compare as 0 without being equal.
bool PetData::Equals(const PetData* other) const { return other && Name == other->Name; }

int32_t PetEquipData::SlotID(const Text& name) const {
  if (IsNullOrEmpty(name)) return -1;
  if (Pet1 == name) return 1;
  if (Pet2 == name) return 2;
  if (Pet3 == name) return 3;
  if (Pet4 == name) return 4;
  return -1;
}

bool PetEquipData::IsEquiped(const Text& name) const { return SlotID(name) > 0; }

// The other slots are not looked at. If a name sits in slot 1 and is also put into slot 3, both
// hold it and SlotID answers 1.
void PetEquipData::ChangePet(int32_t slot, const Text& name) {
  switch (slot) {
    case 1: Pet1 = name; break;
    case 2: Pet2 = name; break;
    case 3: Pet3 = name; break;
    case 4: Pet4 = name; break;
    default: break;
  }
}
