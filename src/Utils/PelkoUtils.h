#pragma once
// Small helpers the rest of the game leans on: delayed and per-frame actions
// run as routines on a host component, layer and geometry helpers, random
// index lists.
//
//   PelkoUtils::DoAction(popupManager, [popup] { popup->Hide(); }, 0.25f, true);
//
// A routine started by DoAction or DoActionEachFrame belongs to its host: it
// ends without acting when the host's object is deactivated or destroyed.
// On a host that is missing, inactive or disabled nothing starts and the
// answered handle is empty (not running); callers that must act anyway
// check the host themselves.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rect.h"
#include "Engine/Routine.h"

namespace engine {
class BoxCollider2D;
}

class PelkoUtils {
 public:
  using Action = std::function<void()>;

  // Waits `wait` seconds (real time with ignoreTimeScale, game time
  // otherwise) on the host, then runs the action.
  static engine::RoutineHandle DoAction(engine::Component* host, Action action, float wait,
                                        bool ignoreTimeScale = false);
  // Runs the action on every frame, the first one included, while the
  // time counted so far (the frames' steps, real or game time) is below
  // duration; on the first frame it is not, runs onFinish and ends. A
  // duration of 0 runs only onFinish, on the frame it starts.
  static engine::RoutineHandle DoActionEachFrame(engine::Component* host, Action action, float duration,
                                                 bool ignoreTimeScale = false, Action onFinish = {});
  // The two routines themselves, for callers that start them on their own.
  static engine::Routine CoAction(Action action, float wait, bool ignoreTimeScale);
  static engine::Routine CoActionEachFrame(Action action, float duration, bool ignoreTimeScale, Action onFinish);

  // 16 random bytes in standard Base64 (24 characters ending in "==").
  static std::string GetNewGUIDString();

  // Bit `layer` (taken modulo 32) of the mask is set.
  static bool CheckLayerMask(uint32_t mask, int layer);
  // Sets the object's layer (0..31, taken modulo 32), with recursive every
  // descendant's too.
  static void SetLayer(engine::Transform& transform, int layer, bool recursive);
  static std::string GetActiveSceneName();

  // The horizontal distance (x and z) between the points is above range.
  static bool IsOutOfRange(const glm::vec3& a, const glm::vec3& b, float range);
  // The point of the box closest to the point, at the height of the box's
  // centre, goes to closestPoint; true when its horizontal distance to the
  // point is above range.
  static bool IsOutOfRange(const engine::BoxCollider2D& box, const glm::vec3& point, float range,
                           glm::vec3& closestPoint);
  // The distance between the points is at most range; with ignoreHigh the
  // height (y) difference does not count.
  static bool IsInSideOfRange(const glm::vec3& a, const glm::vec3& b, float range, bool ignoreHigh = true);

  // min(count, maxIndex) distinct indices of 0 .. maxIndex - 1 in random
  // order: each step draws r uniformly among the indices not yet chosen
  // and takes the r-th of them.
  static std::vector<int> GetRandomListIndex(int maxIndex, int count);
  // The length of a path through its corners; -1 without corners.
  static float GetPathLength(const std::vector<glm::vec3>& corners);
  // A uniformly random point of the rectangle shrunk by rSize on each side.
  static glm::vec2 GetRandomInRect(const engine::Rect& rect, glm::vec2 rSize);
};
