/*
 * Steps a runtime and compares particle counts and quad sizes with values worked out by hand. One
 * test follows births and deaths frame by frame, the other measures a single stretched quad in the
 * vertices the recording backend received. Time moves only through runtime.Step, so the counts
 * follow from the number and length of the steps.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Render/RecordingBackend.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"

namespace {

using engine::GameObject;
using engine::ParticleEmitter;

TEST(ParticleEmitterTest, BurstsRateAndLifeAreSimulatedOnlyWhenDrawn) {
  engine::Runtime runtime;
  auto* emitter = GameObject::Create("sparks")->AddComponent<ParticleEmitter>();
  emitter->rateOverTime = 10;
  emitter->bursts = {{0.05f, 5}, {0.45f, 3}};
  emitter->duration = 1.f;
  emitter->lifetime = {0.25f, 0.25f};
  // Ten steps make exactly one duration, so the table below starts at the beginning of a cycle.
  for (int i = 0; i < 10; ++i) runtime.Step(0.1);
  EXPECT_EQ(emitter->particleCount(), 0);  // headless: nothing simulated

  engine::RecordingBackend backend(100, 100);
  engine::Renderer renderer(runtime, backend);
  GameObject::Create("camera")->AddComponent<engine::Camera>();
  struct Expect {
    int frame;
    int count;
  };
  // Each frame 0.1 s: one from the rate; the bursts at 0.05 and 0.45 s of
  // each one-second cycle; every particle lives 0.25 s (three frames).
  const Expect table[] = {{1, 6}, {2, 7}, {3, 8}, {4, 3}, {5, 6}, {6, 6}, {7, 6}, {8, 3}, {9, 3}, {10, 3}, {11, 8}};
  int frame = 0;
  for (const Expect& e : table) {
    // Frame 4 loses the six particles of frame 1 and keeps 3. Frame 11 opens the second cycle: one
    // each from frames 9 and 10 plus 1 + 5 makes 8.
    while (frame < e.frame) {
      runtime.Step(0.1);
      ++frame;
    }
    EXPECT_EQ(emitter->particleCount(), e.count) << "frame " << e.frame;
  }
  EXPECT_EQ(renderer.stats().drawables, 1);
  EXPECT_EQ(backend.calls.back().vertices.size(), 4u * emitter->particleCount());

  emitter->Stop();
  // 0.4 s outlasts the 0.25 s lifetime, so particles alive at Stop run out.
  for (int i = 0; i < 4; ++i) runtime.Step(0.1);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_FALSE(emitter->isAlive());
}

TEST(ParticleEmitterTest, StretchedParticlesLieAlongTheirMotion) {
  engine::Runtime runtime;
  engine::Screen::SetSize(100, 100);
  engine::RecordingBackend backend(100, 100);
  engine::Renderer renderer(runtime, backend);
  auto* cam = GameObject::Create("camera")->AddComponent<engine::Camera>();
  // With no clear quad, the beam is the single recorded call.
  cam->clearFlags = engine::CameraClear::Nothing;
  auto* beam = GameObject::Create("beam")->AddComponent<ParticleEmitter>();
  // A zero rate and ranges with equal ends leave nothing to chance.
  beam->rateOverTime = 0;
  beam->angleDegrees = {90, 90};  // straight up
  beam->startSpeed = {1, 1};
  beam->startSize = {0.5f, 0.5f};
  beam->lifetime = {10, 10};
  beam->renderMode = engine::ParticleRenderMode::Stretched;
  beam->lengthScale = 4;
  beam->Emit(1);
  runtime.Step(0.01);
  ASSERT_EQ(backend.calls.size(), 1u);
  const auto& v = backend.calls[0].vertices;
  // 2 units long along y, 0.5 wide along x (10 pixels a unit).
  const float w = std::abs(v[0].position.x - v[2].position.x), h = std::abs(v[0].position.y - v[2].position.y);
  // Corners 0 and 2 are opposite: 0.5 units x 10 is 5 pixels across, and 0.5 x lengthScale 4 x 10
  // is 20 along.
  EXPECT_NEAR(w, 5.f, 1e-3);
  EXPECT_NEAR(h, 20.f, 1e-3);
  engine::Screen::Reset();
}

}  // namespace
