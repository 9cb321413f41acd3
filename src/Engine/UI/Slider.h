#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill that
// grows from the start side and a handle at the value; pressing the slide
// area puts the value under the pointer, dragging moves it.
//
// The pointer that pressed the slider owns it until it is released: other
// pointers (a second finger) are ignored meanwhile.

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
// The axis a direction runs along (0 x, 1 y), and whether it runs from the
// far end.
inline int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
inline bool FromFarEnd(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  using Direction = SliderDirection;

  UiRect* fillRect() const { return fill_.get(); }
  void SetFillRect(UiRect* rect);
  UiRect* handleRect() const { return handle_.get(); }
  void SetHandleRect(UiRect* rect);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as a fraction of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  int axis() const { return AxisOf(direction_); }
  bool reversed() const { return FromFarEnd(direction_); }
  UiRect* clickRect() const;

  WeakRef<UiRect> fill_;
  WeakRef<UiRect> handle_;
  Direction direction_ = Direction::LeftToRight;
  float min_ = 0, max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  int captured_ = kNoPointer;
  glm::vec2 offset_{0.f};
  DrivenRects tracker_;
};

}  // namespace engine
