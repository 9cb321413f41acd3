#pragma once
// The named layers of the battle scene, resolved when first used: the hit
// areas of the hero's side and of the monsters, the map, the hero and the
// monsters themselves, and the interface. A name the program has not given
// a layer yet gets the next free one from 8 on.

#include "Engine/Physics2D/Layers.h"

class LayersMan {
 public:
  LayersMan() = delete;

  static int PlayerHit();  // the hero's hit box: what the monsters' attacks hit
  static int EnemyHit();   // the monsters' hit boxes: what the hero's side hits
  static int MapLayer();
  static int Player();
  static int Enemy();
  static int UILayer();
  // Masks of the hit layers: attacks of the monsters hit PlayerHitLayerMask,
  // those of the hero's side EnemyHitLayerMask.
  static engine::LayerMask PlayerHitLayerMask() { return engine::Layers::MaskOf(PlayerHit()); }
  static engine::LayerMask EnemyHitLayerMask() { return engine::Layers::MaskOf(EnemyHit()); }
};
