#pragma once
// A crackling beam that links an object to another (a lightning's chain):
// layers of stretched particles that span exactly from the source (plus
// its offset) to the target (plus its offset), refreshed every frame. A
// source that goes inactive is let go: the chain stays where it was and
// keeps pointing at its target.
//
//   ParticleChain* chain = ParticleChain::Create(parent);
//   chain->Setup(target, {0, 0.5f}, source, {0, 0.6f});
//
// Presentation only; main thread only.

#include <vector>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"

namespace engine {
class ParticleEmitter;
}

class ParticleChain : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::ParticleEmitter>> Layers;
  glm::vec2 targetOffset{0.f};
  glm::vec2 sourceOffset{0.f};
  engine::WeakRef<engine::GameObject> chainTarget;
  engine::WeakRef<engine::GameObject> chainSource;
  float Age = 0.f;  // seconds since set-up

  // A chain of two layers (a bright core, a wide glow) under the parent.
  static ParticleChain* Create(engine::GameObject& parent);

  void Setup(engine::GameObject* target, glm::vec2 targetOffset, engine::GameObject* source, glm::vec2 sourceOffset);
  void Refresh();
  engine::GameObject* target() const { return chainTarget.get(); }
  // The span from the chain's place to its aim point, as last refreshed.
  float length() const { return length_; }

 protected:
  void Update() override;

 private:
  float length_ = 0.f;
};
