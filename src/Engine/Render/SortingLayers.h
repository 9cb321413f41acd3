#pragma once
// Named sorting layers, drawn in the order they were defined ("Default",
// id 0, first). A y-sorted layer draws what stands lower on screen in front,
// for figures that walk among each other.

#include <string>
#include <string_view>

namespace engine {

class SortingLayers {
 public:
  // Adds a layer above the existing ones and answers its id; a name already
  // defined keeps its place and answers its id.
  static int Define(std::string_view name, bool ySorted = false);
  // The id of a layer by name, or -1 when there is none.
  static int IdOf(std::string_view name);
  // Drawing position of a layer (unknown ids draw with "Default").
  static int OrderOf(int id);
  static bool IsYSorted(int id);
  static void SetYSorted(int id, bool ySorted);
  static std::string NameOf(int id);
  static int count();
  // Only "Default" again (tests).
  static void Reset();
};

}  // namespace engine
