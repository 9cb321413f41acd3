#pragma once
// A piece of headgear worn by the hero: the name of the bone of the hero's
// visual it belongs on, and the sorting of its sprites.
//
// Headgear templates live under kTemplatePrefix followed by the headgear's
// name; Wear dresses one bone of a figure with one of them.

#include <string>
#include <string_view>

#include "Engine/GameObject.h"

class HeadgearVisual : public engine::Component {
 public:
  static constexpr std::string_view kDefaultBone = "Head";
  static constexpr std::string_view kTemplatePrefix = "Headgear/";

  std::string boneName{kDefaultBone};

  // Every sprite of the headgear and below it draws in the layer at the order.
  void SetSorting(int sortingLayer, int sortingOrder);

  // Dresses the bone with the named headgear when the bone is the one the
  // headgear belongs on (its template's boneName, else kDefaultBone): a bone
  // already wearing it is left alone, else its children make way for a
  // copy named after the headgear, on the object layer, its sprites sorted
  // as asked. Any other bone, and every bone for an empty name, is
  // stripped. A headgear without a template is not worn.
  static void Wear(engine::GameObject& bone, const std::string& headgear, int objectLayer, int sortingLayer,
                   int sortingOrder);
};
