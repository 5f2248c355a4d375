#pragma once
// What a Sprite shares: its file, native size and the bitmaps rasterised so far. Only the asset
// layer looks inside.
#include <string>
#include <vector>

#include "engine/assets/Bitmap.h"
#include "engine/core/Math.h"

namespace engine {

struct SpriteData {
  std::string name;
  std::string path;  // "" for sprites made in memory
  bool vector = false;
  Vec2 size;  // pixels
  float pixelsPerUnit = 72;
  struct Step {
    float scale = 1;
    BitmapPtr bitmap;
    uint64_t lastUse = 0;
  };
  std::vector<Step> steps;  // vector sprites: one bitmap per size step
  BitmapPtr fixed;          // bitmap sprites: the one bitmap
  bool failed = false;      // decoding failed once; not tried again
};

}  // namespace engine
