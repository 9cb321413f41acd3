// The chain between two objects: from the source's point to the target's,
// its streaks as long as the span; a source put away leaves the chain where
// it was, still pointing at its target.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleUI/ParticleChain.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Runtime.h"

namespace {

TEST(ParticleChainTest, SpansFromSourceToTargetAndKeepsItsPlaceWhenTheSourceGoes) {
  engine::Runtime runtime;
  auto* root = engine::GameObject::Create("View");
  auto* source = engine::GameObject::Create("Source");
  auto* target = engine::GameObject::Create("Target");
  // Both ends are raised by 0.5, so the chain runs from (1, 1.5) to (4, 5.5): 3 across and 4 up, a
  // length of 5.
  source->transform().SetPosition({1, 1, 0});
  target->transform().SetPosition({4, 5, 0});
  ParticleChain* chain = ParticleChain::Create(*root);
  chain->Setup(target, {0, 0.5f}, source, {0, 0.5f});
  // Measures from where the chain is now to the target's raised point, so it can be called again
  // after either has moved.
  auto span = [&] {
    const glm::vec3 at = chain->transform().position();
    const glm::vec3 to = target->transform().position() + glm::vec3(0, 0.5f, 0);
    return std::hypot(to.x - at.x, to.y - at.y);
  };
  EXPECT_FLOAT_EQ(chain->transform().position().x, 1.f);
  EXPECT_FLOAT_EQ(chain->transform().position().y, 1.5f);
  EXPECT_NEAR(chain->length(), 5.f, 1e-4f);
  ASSERT_EQ(chain->Layers.size(), 2u);
  for (const auto& layer : chain->Layers) {
    // A streak's drawn length is lengthScale times its start width, and that product must equal
    // the span. The layers' middle is ((1 + 4) / 2, (1.5 + 5.5) / 2) = (2.5, 3.5).
    EXPECT_NEAR(layer->lengthScale * layer->startSize.x, 5.f, 1e-4f) << "a streak reaches the target";
    EXPECT_NEAR(layer->transform().position().x, 2.5f, 1e-4f) << "each layer sits half-way";
    EXPECT_NEAR(layer->transform().position().y, 3.5f, 1e-4f);
  }
  runtime.Step(0.25);
  EXPECT_NEAR(chain->Age, 0.25f, 1e-6f);

  // The source is switched off before it moves, so (-10, -10) must not pull the chain along. From
  // (1, 1.5) to the target's new point (1, 7.5) is 6 straight up.
  source->SetActive(false);
  source->transform().SetPosition({-10, -10, 0});
  target->transform().SetPosition({1, 7, 0});
  runtime.Step(1.0 / 60);
  EXPECT_FALSE(chain->chainSource) << "the source is let go";
  EXPECT_FLOAT_EQ(chain->transform().position().x, 1.f) << "the chain stays where it was";
  EXPECT_FLOAT_EQ(chain->transform().position().y, 1.5f);
  EXPECT_NEAR(chain->length(), span(), 1e-4f);
  EXPECT_NEAR(chain->length(), 6.f, 1e-4f) << "and points at its target";
}

}  // namespace
