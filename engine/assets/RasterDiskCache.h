#pragma once
// RasterDiskCache: rasterised sprite bitmaps kept on disk between runs, keyed by the SVG file's
// content and the size asked for, so a start does not rasterise again what an earlier one did
// (a full-screen SVG takes tens of milliseconds; reading its bitmap back, about one). A file that
// is changed has a new key; a cache file that does not read back whole is ignored. The folder is
// kept under a size, the least recently used files removed first. Off until a folder is set.
#include <cstdint>
#include <string>

#include "engine/assets/Bitmap.h"

namespace engine {

class RasterDiskCache {
 public:
  // Sets the folder (made when missing) and trims it to its size; "" turns the cache off.
  static void SetFolder(const std::string& folder);
  static const std::string& Folder();
  static bool Enabled() { return !Folder().empty(); }
  // Where a desktop run keeps it: PELLOWIN_CACHE_DIR when set ("" for none), else the user's
  // cache folder ($XDG_CACHE_HOME or ~/.cache) /pellowin/rasters.
  static std::string DefaultFolder();

  // The key of a file's content.
  static uint64_t Hash(const std::string& bytes);
  // Reads the bitmap stored for a key and size asked for; false when there is none whole.
  // Both may run on several threads at once.
  static bool Load(uint64_t key, int width, int height, Bitmap& out);
  static void Store(uint64_t key, int width, int height, const Bitmap& bitmap);
  // Trims the folder to its size once enough was stored since it was last trimmed.
  static void Tidy();

  static constexpr uintmax_t kMaxBytes = uintmax_t(1) << 30;
};

}  // namespace engine
