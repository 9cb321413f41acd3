/*
 * Draws a beam between two objects with stretched particle layers. Create builds the layers, Setup
 * stores the two ends and calls Refresh, and Update refreshes again each frame so that the beam
 * follows moving ends. Refresh moves, turns and stretches the chain, and the layers follow because
 * they emit in its local space.
 */
#include "BattleUI/ParticleChain.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Time.h"

namespace {

engine::ParticleEmitter* AddLayer(engine::GameObject& chain, const char* name, float size, engine::Color color,
                                  float rate, const char* sprite) {
  auto* object = engine::GameObject::Create(name, &chain);
  auto* layer = object->AddComponent<engine::ParticleEmitter>();
  layer->renderMode = engine::ParticleRenderMode::Stretched;
  layer->worldSpace = false;  // the layer turns and stretches with the chain
  layer->startSize = {size, size};
  // A slow drift along the chain gives each streak its direction.
  layer->startSpeed = {0.01f, 0.01f};
  layer->angleDegrees = {0.f, 0.f};
  layer->lifetime = {0.06f, 0.14f};
  layer->rateOverTime = rate;
  // The spread grows with the streak's size: 0.27 for the glow of 0.45 and 0.06 for the core of
  // 0.1.
  layer->shapeRadius = size * 0.6f;  // the crackle: each streak a little off the line
  layer->startColor = color;
  layer->endColor = color;
  layer->alphaOverLife = engine::Curve::Linear(1.f, 0.f);
  layer->blend = engine::BlendMode::Additive;
  if (sprite) layer->sprite = engine::SpriteAtlas::Get(sprite);
  layer->sortingLayer = engine::SortingLayers::Define("Effects");
  return layer;
}

}  // namespace

ParticleChain* ParticleChain::Create(engine::GameObject& parent) {
  auto* object = engine::GameObject::Create("ParticleChain", &parent);
  auto* chain = object->AddComponent<ParticleChain>();
  chain->Layers.emplace_back(AddLayer(*object, "Glow", 0.45f, engine::Color{0.45f, 0.7f, 1.f, 0.45f}, 40, "ui/glow"));
  chain->Layers.emplace_back(AddLayer(*object, "Core", 0.1f, engine::Color{0.9f, 0.97f, 1.f, 1.f}, 60, nullptr));
  return chain;
}

void ParticleChain::Setup(engine::GameObject* target, glm::vec2 targetOff, engine::GameObject* source,
                          glm::vec2 sourceOff) {
  chainTarget = target;
  targetOffset = targetOff;
  chainSource = source;
  sourceOffset = sourceOff;
  // Refreshed at once, so the beam already spans its new ends before the next Update.
  Refresh();
  Age = 0.f;
}

// The source moves the chain first, because length and angle are then measured from the chain's
// own position. If the target is gone, the last length and angle stay.
void ParticleChain::Refresh() {
  if (engine::GameObject* source = chainSource.get()) {
    if (source->activeInHierarchy()) {
      const glm::vec3 at = source->transform().position();
      transform().SetPosition({at.x + sourceOffset.x, at.y + sourceOffset.y, at.z});
    } else {
      chainSource.reset();
    }
  }
  engine::GameObject* target = chainTarget.get();
  if (!target) return;
  const glm::vec3 from = transform().position();
  const glm::vec3 to = target->transform().position();
  const glm::vec2 d{to.x + targetOffset.x - from.x, to.y + targetOffset.y - from.y};
  // Only x and y count. An aim point 3 right and 4 up gives a length of 5 and a turn of about 53
  // degrees from the x axis.
  length_ = std::sqrt(d.x * d.x + d.y * d.y);
  transform().localRotation = glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0, 0, 1));
  // Each layer sits half-way and its streaks are as long as the chain.
  for (const auto& ref : Layers) {
    engine::ParticleEmitter* layer = ref.get();
    // A layer without a positive size is skipped, as its size is the divisor below.
    if (!layer || layer->startSize.x <= 0) continue;
    layer->transform().localPosition = {length_ / 2, 0.f, 0.f};
    // The scale is relative to the streak's size: for a length of 4.5, the glow of 0.45 needs 10
    // and the core of 0.1 needs 45.
    layer->lengthScale = length_ / layer->startSize.x;
  }
}

void ParticleChain::Update() {
  Refresh();
  Age += static_cast<float>(engine::Time::deltaTime());
}
