#pragma once
// The counter of a value that regrows over time (stamina), in its least
// form: a resource counter that reads its value from the player's data and
// can be asked to read it again after a delay of real time.
//
// Main thread only.

#include <string>
#include <string_view>

#include "Engine/Routine.h"
#include "GUI/Shared/ResourceInfo.h"

class GiaTriThoiGianInfo : public ResourceInfo {
 public:
  // The value's name among the player's regrowing values (GTTG).
  std::string valueName;

  // Reads the value from the cached player data now.
  void Refresh();
  // Reads it again `delay` seconds of real time from now (a later request
  // replaces an earlier one).
  void RefreshLater(float delay);

 private:
  engine::RoutineHandle refresh_;
};
