#pragma once
// Marks a rectangle to be kept inside the safe area by the CanvasHelper on
// its nearest ancestor (or its own object): it registers there when made
// and whenever its parent changes, and is anchored at once.

#include "Engine/UI/UiBehaviour.h"

class CanvasHelper;

class SafeAreaHelper : public engine::UiBehaviour {
 public:
  CanvasHelper* canvasHelper() const { return canvasHelper_.get(); }

 protected:
  void Awake() override { Register(); }
  void OnTransformParentChanged() override { Register(); }
  void OnDestroy() override;

 private:
  void Register();

  engine::WeakRef<CanvasHelper> canvasHelper_;
};
