#pragma once
// A toggle: a click switches it on or off and fires onValueChanged; its
// graphic (the check mark) shows while it is on. Toggles in one group are
// exclusive: switching one on switches the others off, and unless the
// group allows switching off, the one that is on cannot be clicked off.

#include <vector>

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  UiGraphic* graphic() const { return graphic_.get(); }
  void SetGraphic(UiGraphic* graphic);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  Event<bool> onValueChanged;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  WeakRef<UiGraphic> graphic_;
  WeakRef<ToggleGroup> group_;
};

class ToggleGroup : public UiBehaviour {
 public:
  bool allowSwitchOff = false;
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Switches every toggle off (notifying), whatever allowSwitchOff says.
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Switches the others off.
  void NotifyToggleOn(Toggle& on, bool notify);
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
