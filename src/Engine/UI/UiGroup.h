#pragma once
// A group over a UI subtree: its alpha multiplies what is drawn below it,
// interactable false disables the controls below it, blocksRaycasts false
// lets pointers pass through everything below it. Groups nest: each counts
// with the groups above it, up to one that ignores its parent groups.

#include "Engine/UI/UiBehaviour.h"

namespace engine {

class UiGroup : public UiBehaviour {
 public:
  float alpha() const { return alpha_; }
  bool interactable() const { return interactable_; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetAlpha(float value);
  void SetInteractable(bool value);
  void SetBlocksRaycasts(bool value);
  void SetIgnoreParentGroups(bool value);

  // What the enabled groups at and above the object allow.
  static float AlphaOf(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);

 protected:
  void OnEnable() override { NotifyChanged(); }
  void OnDisable() override { NotifyChanged(); }
  void OnTransformParentChanged() override { NotifyChanged(); }

 private:
  // Tells the UI behaviours below that what the groups allow changed.
  void NotifyChanged();
  static void NotifyBelow(GameObject& object);

  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
