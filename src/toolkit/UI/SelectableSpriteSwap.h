#pragma once
// Swaps an image's sprite between a normal and a disabled sprite with the
// control's effective interactable state (its own setting and the UI
// groups above). An empty sprite is learned from the image, for the state
// the control's own setting is in when first enabled.

#include "Engine/GameObject.h"
#include "Engine/Render/Sprite.h"

namespace engine {
class Selectable;
class UiImage;
}  // namespace engine

class SelectableSpriteSwap : public engine::Component {
 public:
  engine::SpriteRef DisableSprite = nullptr;
  engine::SpriteRef NormalSprite = nullptr;
  engine::WeakRef<engine::UiImage> Target;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::WeakRef<engine::Selectable> selectable_;
};
