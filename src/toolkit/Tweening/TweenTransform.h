#pragma once
// Blends its object's position, rotation and scale between those of two
// other objects; without `from`, between its own placement when it first
// moved and `to`. Nothing moves without `to`.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "toolkit/Tweening/UITweener.h"

class TweenTransform : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenTransform";

  engine::WeakRef<engine::GameObject> from;
  engine::WeakRef<engine::GameObject> to;

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  bool startKept_ = false;
  glm::vec3 startPosition_{0.f};
  glm::quat startRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 startScale_{1.f};
};
