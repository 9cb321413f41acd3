#pragma once
// Helpers for UI objects.

#include "Engine/GameObject.h"

class PelkoGUIExtensions {
 public:
  // Detaches every child of the transform and destroys it at the end of the
  // frame, so that the child count drops at once (list views and popups that
  // rebuild their content).
  static void DestroyChildren(engine::Transform& transform);
};
