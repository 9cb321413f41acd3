#pragma once
// Copies another image's sprite and pixels-per-unit multiplier (and with
// syncRectSize its rect's size delta) onto its own image when enabled.

#include "Engine/GameObject.h"

namespace engine {
class UiImage;
}

class SyncImageWhenEnable : public engine::Component {
 public:
  engine::WeakRef<engine::UiImage> target;
  bool syncRectSize = false;
  // The image on the same object when left empty.
  engine::WeakRef<engine::UiImage> myImage;

  void SyncImage();

 protected:
  void OnEnable() override { SyncImage(); }
};
