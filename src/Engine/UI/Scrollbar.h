#pragma once
// A scroll bar: a handle that covers `size` of its sliding area at `value`
// (0 at the start side, 1 at the end). Dragging the handle moves the value;
// pressing the area beside the handle moves it a handle's length that way.
// With numberOfSteps above 1 the value snaps to that many positions.
//
// The pointer that pressed the bar owns it until it is released.

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Slider.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
 public:
  using Direction = SliderDirection;

  UiRect* handleRect() const { return handle_.get(); }
  void SetHandleRect(UiRect* rect);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  float Stepped(float v) const;
  void UpdateVisuals();
  int axis() const { return AxisOf(direction_); }
  bool reversed() const { return FromFarEnd(direction_); }
  UiRect* area() const { return handle_.get() ? handle_.get()->parentUiRect() : nullptr; }

  WeakRef<UiRect> handle_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
  int captured_ = kNoPointer;
  bool onHandle_ = false;
  bool dragging_ = false;
  glm::vec2 offset_{0.f};
  DrivenRects tracker_;
};

}  // namespace engine
