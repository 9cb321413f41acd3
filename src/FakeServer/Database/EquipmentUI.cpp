#include "FakeServer/Database/EquipmentUI.h"

#include "FakeServer/Database/TableBase.h"

namespace {

using EquipmentTable = TableBase<EquipmentData, TableId::EquipmentData>;

void SetField(const Ref<EquipmentData>& data, Text EquipmentData::*field) {
  ChangePlayerRow<EquipmentData, TableId::EquipmentData>(
      data, [field](EquipmentData& row, const EquipmentData& d) { row.*field = d.*field; });
}

}  // namespace

RowCopy<EquipmentData> EquipmentUI::Get(int64_t gid) {
  auto table = EquipmentTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

void EquipmentUI::Add(const Ref<EquipmentData>& data) {
  if (!data) return;
  auto table = EquipmentTable::Open();
  if (!table) return;
  table->Insert(PlayerKey(data->GID), data);
}

void EquipmentUI::SetHero(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Hero); }
void EquipmentUI::SetGiap(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Giap); }
void EquipmentUI::SetMu(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Mu); }
void EquipmentUI::SetTay(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Tay); }
void EquipmentUI::SetChan(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Chan); }

void EquipmentUI::SetWeaponSlot(const Ref<EquipmentData>& data, int32_t slot) {
  static constexpr Text EquipmentData::*kSlots[] = {&EquipmentData::Vk1, &EquipmentData::Vk2, &EquipmentData::Vk3,
                                                    &EquipmentData::Vk4, &EquipmentData::Vk5, &EquipmentData::Vk6};
  if (slot < 1 || slot > 6) return;
  SetField(data, kSlots[slot - 1]);
}
