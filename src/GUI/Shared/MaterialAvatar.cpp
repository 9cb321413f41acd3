/*
 * Creates a child object that carries a material id, and stores the id, quantity and display flags
 * it is given.
 */
#include "GUI/Shared/MaterialAvatar.h"

#include "ShareClientServer/GameConstants.h"

MaterialAvatar* MaterialAvatar::Create(std::string_view materialId, engine::GameObject& parent) {
  // Tested before the object is created, so a refused id leaves nothing behind under the parent.
  if (!materialId.starts_with(consts::MaterialPrefix)) return nullptr;
  auto* avatar = engine::GameObject::Create("MaterialAvatar", &parent)->AddComponent<MaterialAvatar>();
  avatar->materialId_ = materialId;
  return avatar;
}

void MaterialAvatar::SetMaterial(std::string_view materialId, int64_t quantity, bool background, bool showQuantity,
                                 bool clickable) {
  materialId_ = materialId;
  quantity_ = quantity;
  background_ = background;
  showQuantity_ = showQuantity;
  clickable_ = clickable;
}
