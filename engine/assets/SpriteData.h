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
  uint64_t contentHash = 0;  // vector sprites: the key of the file's content
  Vec2 size;                 // pixels
  float pixelsPerUnit = 72;
  struct Raster {
    BitmapPtr bitmap;
    uint64_t lastUse = 0;    // the cache's clock, for least-recently-used eviction
    uint64_t lastFrame = 0;  // the frame it was last drawn in; never evicted in that frame
  };
  std::vector<Raster> rasters;  // vector sprites: the sizes rasterised so far
  // Sizes asked for lately that no bitmap fits: one asked for frame after frame has settled and
  // gets its own bitmap; the others (a scale tween) are drawn from size steps.
  struct Asked {
    int width = 0, height = 0;
    uint64_t since = 0, last = 0;  // frames
  };
  Asked asked[4];
  BitmapPtr fixed;      // bitmap sprites: the one bitmap
  bool failed = false;  // decoding failed once; not tried again
};

}  // namespace engine
