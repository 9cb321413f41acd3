#pragma once
// A material's avatar with its quantity, in its least form: the id, the
// quantity and whether the quantity label, the background and a click
// show. Only materials have one.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/GameObject.h"

class MaterialAvatar : public engine::Component {
 public:
  // The material's avatar as a new child of the parent; null when the id
  // names no material.
  static MaterialAvatar* Create(std::string_view materialId, engine::GameObject& parent);

  void SetMaterial(std::string_view materialId, int64_t quantity, bool background, bool showQuantity, bool clickable);

  const std::string& materialId() const { return materialId_; }
  int64_t quantity() const { return quantity_; }
  bool quantityShown() const { return showQuantity_; }

 private:
  std::string materialId_;
  int64_t quantity_ = 0;
  bool background_ = false;
  bool showQuantity_ = false;
  bool clickable_ = false;
};
