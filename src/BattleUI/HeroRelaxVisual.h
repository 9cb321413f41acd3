#pragma once
// Makes a standing hero figure swipe now and then: an attack of its
// skeleton every relaxInterval seconds, give or take 2 s, the first at
// half that delay. The delays come from the presentation stream.
//
// The timer runs on the figure's own clock: game time, or real time when
// the skeleton's animator runs on real time (a preview shown while the
// battle is paused still swipes).
//
// Main thread only.

#include "Engine/GameObject.h"

class SkeVisual;

class HeroRelaxVisual : public engine::Component {
 public:
  static constexpr float kSpread = 2.f;  // seconds either side of the interval

  float relaxInterval = 12.f;
  engine::WeakRef<SkeVisual> skeleton;  // on the same object
  float relaxTimer = 0.f;

  // The next swipe in relaxInterval +- kSpread seconds, halved when asked.
  void ScheduleRelax(bool halve);

 protected:
  void OnEnable() override;
  void Update() override;
};
