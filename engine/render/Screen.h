#pragma once
// Screen: the current screen's size and safe area (the part not covered by notches or rounded
// corners), in pixels with the origin at the bottom left.
#include "engine/core/Platform.h"

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static Rect SafeArea();
};

}  // namespace engine
