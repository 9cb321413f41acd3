/*
 * Reads and writes the TimeState of whichever runtime is current at the moment of the call;
 * nothing is cached here, so a change of current runtime changes the clock at once.
 */
#include "Engine/Time.h"

#include <algorithm>

#include "Engine/Runtime.h"

namespace engine {
namespace {
TimeState& State() { return Runtime::Current().time(); }
}  // namespace

int64_t Time::frameCount() { return State().frameCount; }
double Time::time() { return State().time; }
double Time::deltaTime() {
  // The flag is looked at on each call: with the default step, code asking inside a fixed step
  // gets 0.02 however long the frame was.
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
double Time::unscaledTime() { return State().unscaledTime; }
double Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
double Time::fixedTime() { return State().fixedTime; }
double Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(double seconds) { State().fixedDeltaTime = std::max(seconds, 0.0); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.f); }

}  // namespace engine
