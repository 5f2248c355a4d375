#pragma once
// Sorting layers, back to front: "Default", then "Drag" (an object held by the player), then
// "dragObjects" (used by one drag tool). Within a layer, higher sorting orders draw in front.
#include <string>

namespace engine {

class SortingLayers {
 public:
  static constexpr int kCount = 3;
  static const char* const* Names();
  // The layer's place (0 = back); -1 for a name that is not a layer.
  static int Find(const std::string& name);
  // As Find, but an unknown name draws on "Default" (and is logged once).
  static int IndexOrDefault(const std::string& name);
};

}  // namespace engine
