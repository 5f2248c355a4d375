#pragma once
// Bitmap: a decoded image in memory, 32-bit pixels 0xAARRGGBB (straight alpha), rows top to
// bottom. Sprites are rasterised into bitmaps; draw targets upload them as textures, keyed by id.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // width * height
  uint64_t id = NextId();        // unique per bitmap, so a draw target can cache its texture
  bool opaque = false;           // known to have no clear or translucent pixel

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  void FindOpaque() {
    opaque = !pixels.empty();
    for (uint32_t p : pixels)
      if ((p >> 24) != 0xff) {
        opaque = false;
        return;
      }
  }

  // Sprites may be rasterised on several threads at once.
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

using BitmapPtr = std::shared_ptr<const Bitmap>;

}  // namespace engine
