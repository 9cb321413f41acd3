#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Math.h"

namespace {

using namespace engine::math;

TEST(MathTest, ApproximatelyUsesARelativeToleranceAndTheSmallestDenormal) {
  struct Case {
    float a, b;
    bool equal;
  } cases[] = {
      {1.f, 1.f, true},
      {1.f, 1.f + 1e-7f, true},
      {1.f, 1.00001f, false},
      {1e6f, 1e6f + 0.5f, true},  // tolerance 1 at this size
      {1e6f, 1e6f + 2.f, false},
      {0.f, kEpsilon, true},
      {0.f, 7 * kEpsilon, true},
      {0.f, 8 * kEpsilon, false},
      {-0.f, 0.f, true},
      {0.f, 1e-30f, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(MathTest, SmoothDampGoldenSteps) {
  struct Case {
    float current, target, velocity, smoothTime, dt;
    float result, newVelocity;
  } cases[] = {
      // omega 20, x 0.4: k = 1 / 1.49184
      {0.f, 10.f, 0.f, 0.1f, 0.02f, 0.615615845f, 53.6250534f},
      // smooth time raised to 0.0001: almost there in one step
      {0.f, 10.f, 0.f, 0.f, 0.02f, 9.99973488f, 5.29198456f},
      // would pass the target: stops on it
      {9.9f, 10.f, 5.f, 0.3f, 0.1f, 10.f, 0.f},
      // the same from above
      {10.1f, 10.f, -5.f, 0.3f, 0.1f, 10.f, 0.f},
      // no time: nothing moves
      {3.f, 10.f, 2.f, 0.1f, 0.f, 3.f, 2.f},
  };
  for (const auto& c : cases) {
    float v = c.velocity;
    const float r = SmoothDamp(c.current, c.target, v, c.smoothTime, c.dt);
    EXPECT_FLOAT_EQ(r, c.result) << c.current << " -> " << c.target;
    EXPECT_FLOAT_EQ(v, c.newVelocity) << c.current << " -> " << c.target;
  }
  // An elastic return of 100 units with smooth time 0.1 settles on the target.
  float x = 100.f, v = 0.f;
  for (int i = 0; i < 120; ++i) x = SmoothDamp(x, 0.f, v, 0.1f, 1.f / 60);
  EXPECT_NEAR(x, 0.f, 1e-3f);
}

TEST(MathTest, RotateTowardsGoldenTable) {
  struct Case {
    glm::vec2 from, to;
    float maxRadians, maxMagnitude;
    glm::vec2 expected;
  } cases[] = {
      // opposite vectors always turn counter-clockwise
      {{1, 0}, {-1, 0}, 0.5f, 0.f, {0.87758255f, 0.47942555f}},
      {{0, 1}, {0, -1}, 0.5f, 0.f, {-0.47942555f, 0.87758255f}},
      {{-1, 0}, {1, 0}, 0.5f, 0.f, {-0.87758255f, -0.47942555f}},
      // clockwise when the target is that way, length moved by at most 0.25
      {{1, 0}, {0, -2}, 0.5f, 0.25f, {1.09697819f, -0.599281907f}},
      // within reach: exactly the target's direction
      {{1, 0}, {1, 1}, 1.f, 0.f, {0.70710677f, 0.70710677f}},
      {{2, 0}, {0, 1}, 2.f, 5.f, {0.f, 1.f}},
      // a zero vector moves towards the target
      {{0, 0}, {3, 4}, 0.1f, 1.f, {0.6f, 0.8f}},
      {{0, 0}, {3, 4}, 0.1f, 10.f, {3.f, 4.f}},
  };
  for (const auto& c : cases) {
    const glm::vec2 r = RotateTowards(c.from, c.to, c.maxRadians, c.maxMagnitude);
    EXPECT_NEAR(r.x, c.expected.x, 1e-6f) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    EXPECT_NEAR(r.y, c.expected.y, 1e-6f) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  }
}

TEST(MathTest, RoundHalfEvenGoldenTable) {
  struct Case {
    double value, rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
               {2.4999999, 2}, {2.5000001, 3}, {-2.5000001, -3}, {7, 7}, {1.25 * 100, 125},
               {4503599627370495.5, 4503599627370496.0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_EQ(RoundHalfEven(INFINITY), INFINITY);
}

}  // namespace
