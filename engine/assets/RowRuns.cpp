#include "engine/assets/RowRuns.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/Bitmap.h"

namespace engine {

RowRuns RowRuns::Of(const Bitmap& b) {
  RowRuns r;
  r.rowStart_.reserve(size_t(b.height) + 1);
  for (int y = 0; y < b.height; ++y) {
    const uint32_t* row = &b.pixels[size_t(y) * size_t(b.width)];
    int last = -1;  // -1 clear, 0 translucent, 1 opaque
    for (int x = 0; x < b.width; ++x) {
      uint32_t a = row[x] >> 24;
      int kind = a == 0 ? -1 : a == 255 ? 1 : 0;
      if (kind >= 0) {
        if (kind != last) r.runs_.push_back({x, 0, kind == 1});
        ++r.runs_.back().length;
      }
      last = kind;
    }
    r.rowStart_.push_back(uint32_t(r.runs_.size()));
  }
  r.runs_.shrink_to_fit();
  return r;
}

void RowRuns::Bounds(int& x, int& y, int& w, int& h) const {
  int x0 = INT32_MAX, x1 = -1, y0 = -1, y1 = -1;
  for (int row = 0; row < Height(); ++row) {
    if (begin(row) == end(row)) continue;
    if (y0 < 0) y0 = row;
    y1 = row;
    x0 = std::min(x0, begin(row)->x);
    x1 = std::max(x1, (end(row) - 1)->x + (end(row) - 1)->length);
  }
  if (y0 < 0) {
    x = y = w = h = 0;
    return;
  }
  x = x0;
  y = y0;
  w = x1 - x0;
  h = y1 - y0 + 1;
}

}  // namespace engine
