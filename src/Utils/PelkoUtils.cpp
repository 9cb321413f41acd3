/*
 * Runs delayed and repeated actions as routines on a host component, and answers small questions
 * about layers, distances, random picks and paths. DoAction and DoActionEachFrame test the host,
 * then move the callbacks into CoAction and CoActionEachFrame, whose frames own them until the
 * routine ends. Nothing here keeps state between calls.
 */
#include "Utils/PelkoUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/Uuid.h"

namespace {

bool CanHost(const engine::Component* host) { return host && !host->isDestroyed() && host->isActiveAndEnabled(); }

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::string Base64(const uint8_t* bytes, size_t n) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of three: 16 bytes give 18 / 3 * 4 = 24 characters.
  out.reserve((n + 2) / 3 * 4);
  for (size_t i = 0; i < n; i += 3) {
    // Three bytes form 24 bits, read as four 6-bit indices; bytes past the end count as zero and
    // their characters become '='. With 16 bytes the last round has one byte left, hence two
    // characters and "==".
    const uint32_t chunk = (uint32_t{bytes[i]} << 16) | (i + 1 < n ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < n ? uint32_t{bytes[i + 2]} : 0);
    out += kAlphabet[(chunk >> 18) & 63];
    out += kAlphabet[(chunk >> 12) & 63];
    out += i + 1 < n ? kAlphabet[(chunk >> 6) & 63] : '=';
    out += i + 2 < n ? kAlphabet[chunk & 63] : '=';
  }
  return out;
}

}  // namespace

engine::Routine PelkoUtils::CoAction(Action action, float wait, bool ignoreTimeScale) {
  if (ignoreTimeScale)
    co_await engine::WaitForSecondsRealtime{wait};
  else
    co_await engine::WaitForSeconds{wait};
  // Calling an empty std::function throws, so an absent action is skipped.
  if (action) action();
}

engine::Routine PelkoUtils::CoActionEachFrame(Action action, float duration, bool ignoreTimeScale, Action onFinish) {
  double t = 0;
  while (t < duration) {
    // The step is added before the action runs. With a duration of 0.25 and steps of 0.1 the
    // action runs at 0.1, 0.2 and 0.3, and onFinish follows on the fourth frame.
    t += ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (action) action();
    co_await engine::NextFrame{};
  }
  if (onFinish) onFinish();
}

engine::RoutineHandle PelkoUtils::DoAction(engine::Component* host, Action action, float wait, bool ignoreTimeScale) {
  if (!CanHost(host)) return {};
  return host->StartCoroutine(CoAction(std::move(action), wait, ignoreTimeScale));
}

engine::RoutineHandle PelkoUtils::DoActionEachFrame(engine::Component* host, Action action, float duration,
                                                    bool ignoreTimeScale, Action onFinish) {
  if (!CanHost(host)) return {};
  return host->StartCoroutine(CoActionEachFrame(std::move(action), duration, ignoreTimeScale, std::move(onFinish)));
}

std::string PelkoUtils::GetNewGUIDString() {
  const std::array<uint8_t, 16> bytes = engine::Uuid::NewV4();
  return Base64(bytes.data(), bytes.size());
}

// Masking keeps the shift within 0..31, as a shift by 32 or more is undefined: layer 33 tests bit
// 1.
bool PelkoUtils::CheckLayerMask(uint32_t mask, int layer) { return (mask >> (layer & 31)) & 1u; }

void PelkoUtils::SetLayer(engine::Transform& transform, int layer, bool recursive) {
  engine::GameObject& object = transform.gameObject();
  object.layer = layer & 31;
  if (!recursive) return;
  for (engine::GameObject* child : object.children()) SetLayer(child->transform(), layer, true);
}

std::string PelkoUtils::GetActiveSceneName() {
  return engine::Runtime::HasCurrent() ? engine::Runtime::Current().sceneName() : std::string();
}

bool PelkoUtils::IsOutOfRange(const glm::vec3& a, const glm::vec3& b, float range) {
  return HorizontalDistance(a, b) > range;
}

bool PelkoUtils::IsOutOfRange(const engine::BoxCollider2D& box, const glm::vec3& point, float range,
                              glm::vec3& closestPoint) {
  // The box lies in its object's plane: flat along z.
  const engine::Bounds2D bounds = box.bounds();
  const float z = box.transform().position().z;
  // Only x is clamped: for a box from x 2 to 4, a point at x 5 gives 4. The centre height does not
  // affect the result, because HorizontalDistance ignores y.
  closestPoint = glm::vec3(std::clamp(point.x, bounds.min.x, bounds.max.x), bounds.center().y, z);
  return HorizontalDistance(closestPoint, point) > range;
}

bool PelkoUtils::IsInSideOfRange(const glm::vec3& a, const glm::vec3& b, float range, bool ignoreHigh) {
  const float distance = ignoreHigh ? HorizontalDistance(a, b) : glm::length(a - b);
  return distance <= range;
}

std::vector<int> PelkoUtils::GetRandomListIndex(int maxIndex, int count) {
  std::vector<int> left;
  for (int i = 0; i < maxIndex; ++i) left.push_back(i);
  std::vector<int> chosen;
  // A negative count or maxIndex gives 0 and so an empty list.
  const int n = std::max(0, std::min(count, maxIndex));
  chosen.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const int r = engine::Random::Range(0, static_cast<int>(left.size()));
    chosen.push_back(left[static_cast<size_t>(r)]);
    // Removing the pick rules out duplicates and shifts later indices down: from 0, 1, 2, 3,
    // drawing r = 1 twice yields 1, then 2.
    left.erase(left.begin() + r);
  }
  return chosen;
}

float PelkoUtils::GetPathLength(const std::vector<glm::vec3>& corners) {
  // Tells a missing path apart from a single corner, whose length is 0.
  if (corners.empty()) return -1.f;
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

glm::vec2 PelkoUtils::GetRandomInRect(const engine::Rect& rect, glm::vec2 rSize) {
  return {engine::Random::Range(rect.xMin() + rSize.x, rect.xMax() - rSize.x),
          engine::Random::Range(rect.yMin() + rSize.y, rect.yMax() - rSize.y)};
}
