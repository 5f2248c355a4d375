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
  struct Raster {
    BitmapPtr bitmap;
    uint64_t lastUse = 0;    // the cache's clock, for least-recently-used eviction
    uint64_t lastFrame = 0;  // the frame it was last drawn in; never evicted in that frame
  };
  std::vector<Raster> rasters;   // vector sprites: the sizes rasterised so far
  uint64_t lastRasterFrame = 0;  // when one was last made (a size that keeps changing is stepped)
  bool rasterisedOnce = false;
  BitmapPtr fixed;      // bitmap sprites: the one bitmap
  bool failed = false;  // decoding failed once; not tried again
};

}  // namespace engine
