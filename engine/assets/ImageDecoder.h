#pragma once
// ImageDecoder: turns an image file (SVG or PNG) into a bitmap at a given size. The platform
// backend installs one; the asset layer asks it whenever a sprite is needed at a new size.
#include <string>

#include "engine/assets/Bitmap.h"

namespace engine {

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Decodes the file at the given size in pixels. An SVG is rasterised to fill that size,
  // stretched when it is another shape than the file's; a PNG is decoded at its own size and the
  // caller scales it when drawing.
  virtual bool Decode(const std::string& path, int width, int height, Bitmap& out,
                      std::string& error) = 0;
  // Whether Decode may run on several threads at once (a scene's sprites are rasterised on
  // every core while it opens).
  virtual bool ThreadSafe() const { return false; }
  // Decodes rows [top, bottom) of an SVG drawn width x height pixels large, as a bitmap of
  // width x (bottom - top), so that a large one can be made a band at a time; false where the
  // decoder cannot (it is then made whole).
  virtual bool DecodeRows(const std::string& path, int width, int height, int top, int bottom,
                          Bitmap& out, std::string& error) {
    (void)path, (void)width, (void)height, (void)top, (void)bottom, (void)out, (void)error;
    return false;
  }
};

}  // namespace engine
