#pragma once
// A piece of headgear worn by the hero: the name of the bone of the hero's
// visual it belongs on, and the sorting of its sprites.

#include <string>

#include "Engine/GameObject.h"

class HeadgearVisual : public engine::Component {
 public:
  static constexpr std::string_view kDefaultBone = "Head";

  std::string boneName{kDefaultBone};

  // Every sprite of the headgear and below it draws in the layer at the order.
  void SetSorting(int sortingLayer, int sortingOrder);
};
