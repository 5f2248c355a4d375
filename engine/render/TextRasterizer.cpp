/*
 * Holds the one shared rasterizer: installing replaces the last one, and callers borrow a raw
 * pointer, null until then.
 */
#include "engine/render/TextRasterizer.h"

namespace engine {

namespace {
std::shared_ptr<TextRasterizer>& Slot() {
  static std::shared_ptr<TextRasterizer> r;
  return r;
}
}  // namespace

void TextRasterizer::Install(std::shared_ptr<TextRasterizer> rasterizer) {
  Slot() = std::move(rasterizer);
}
TextRasterizer* TextRasterizer::Installed() {
  return Slot().get();
}

}  // namespace engine
