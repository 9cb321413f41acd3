#pragma once
// What a killed monster leaves on the ground: a drop record with its
// visual objects (one for an experience drop). The visuals are simulation
// objects: the pick-up scan reads where they lie.

#include <cstdint>
#include <vector>

#include "Engine/GameObject.h"

enum class DropKind : int32_t { Exp = 0 };

struct UnitDrop {
  virtual ~UnitDrop() = default;
  DropKind DropType = DropKind::Exp;
  std::vector<engine::WeakRef<engine::GameObject>> Visuals;
  int64_t serial = 0;  // the drop's number in its battle (for the event log)
};

struct UnitExpDrop : UnitDrop {
  int64_t EXP = 0;  // experience credited on pick-up
};
