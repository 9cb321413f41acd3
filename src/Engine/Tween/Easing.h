#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the
// back and elastic curves overshoot in between).

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  OutBounce,
  OutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
