#pragma once
// Frame time of the current runtime, read the way game code reads a clock.

#include <cstdint>

namespace engine {

struct TimeState {
  int64_t frameCount = 0;
  double time = 0;                 // scaled seconds since start-up
  double deltaTime = 0;            // scaled seconds of the current frame
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0; // real seconds, never clamped or scaled
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  float timeScale = 1.f;
  bool inFixedStep = false;
};

class Time {
 public:
  static int64_t frameCount();
  static double time();
  // Inside FixedUpdate this is fixedDeltaTime, as in the frame loop's fixed step.
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double realtimeSinceStartup();
  static double fixedTime();
  static double fixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  static float timeScale();
  // Negative scales are taken as 0.
  static void SetTimeScale(float scale);
};

}  // namespace engine
