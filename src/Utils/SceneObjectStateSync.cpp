/*
 * Passes one state to the targets that still exist, skipping the rest.
 */
#include "Utils/SceneObjectStateSync.h"

void SceneObjectStateSync::Apply(bool active) {
  for (const auto& target : Targets)
    if (engine::GameObject* object = target.get(); object && !object->isDestroyed()) object->SetActive(active);
}
