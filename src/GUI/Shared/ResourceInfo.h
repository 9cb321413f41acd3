#pragma once
// One counter of a resource, in its least form: the shown amount and its
// text (the big-number format). It can be set from the player's data and
// rewound and advanced by hand, so that flying icons appear to fill it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "Engine/GameObject.h"

class ResourceInfo : public engine::Component {
 public:
  void SetValue(int64_t value);
  // Adds the amount to the shown amount and formats it again.
  void AddValue(int64_t amount);

  int64_t value() const { return value_; }
  const std::string& text() const { return text_; }

 private:
  int64_t value_ = 0;
  std::string text_ = "0";
};
