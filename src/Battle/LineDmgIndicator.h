#pragma once
// The warning line laid down before a line attack: PlayPrepare restarts its
// warning animation, which its visual plays from the moment of the last
// restart.

#include "Engine/GameObject.h"

class LineDmgIndicator : public engine::Component {
 public:
  void PlayPrepare() { ++prepareCount_; }
  // Restarts so far (the visual starts over whenever it grows).
  int prepareCount() const { return prepareCount_; }

 private:
  int prepareCount_ = 0;
};
