#pragma once
// SvgRoot: what an SVG document's root element declares about its size (width and height, else
// its viewBox), and the same document declared at another size in pixels with its drawing
// stretched to fill it, for a sprite drawn wider or taller than its own shape (a background
// stretched to the screen's edges).
#include <string>

namespace engine {

struct SvgRoot {
  float width = 0, height = 0;  // the size it declares, in pixels
  bool hasViewBox = false;
  float view[4] = {0, 0, 0, 0};  // the viewBox (x, y, width, height), else 0 0 width height
  size_t tagBegin = 0, tagEnd = 0;  // the root tag: text[tagBegin] is '<', text[tagEnd] is '>'
};

// Reads the root <svg> tag; false with error set when there is none or it declares no size.
bool ReadSvgRoot(const std::string& text, SvgRoot& out, std::string& error);

// The document declared width x height pixels large, its drawing filling them (stretched when
// that is another shape than its own).
std::string StretchSvg(const std::string& text, const SvgRoot& root, int width, int height);

// Rows [top, bottom) of the document drawn width x height pixels large, as a document of its
// own width x (bottom - top) pixels: a large bitmap can then be made a band at a time.
std::string SvgBand(const std::string& text, const SvgRoot& root, int width, int height, int top,
                    int bottom);

}  // namespace engine
