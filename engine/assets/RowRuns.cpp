/*
 * Reduces a bitmap's alpha to one flat list of runs with an index of where each row's runs end,
 * and measures the box around them. Of scans rows from top to bottom; the index starts with a 0,
 * so row y lies between entries y and y + 1. Bounds works from the runs alone.
 */
#include "engine/assets/RowRuns.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/Bitmap.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

RowRuns RowRuns::Of(const Bitmap& b) {
  RowRuns r;
  r.rowStart_.reserve(size_t(b.height) + 1);
  for (int y = 0; y < b.height; ++y) {
    const uint32_t* row = &b.pixels[size_t(y) * size_t(b.width)];
    int last = -1;  // -1 clear, 0 translucent, 1 opaque
    for (int x = 0; x < b.width; ++x) {
#if defined(__SSE2__)
      // Four pixels at a time while they are all clear, or all opaque and extend a run.
      while (x + 4 <= b.width && last != 0) {
        __m128i alpha = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                                      _mm_set1_epi32(int(0xff000000u)));
        __m128i want = last == 1 ? _mm_set1_epi32(int(0xff000000u)) : _mm_setzero_si128();
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, want)) != 0xffff) break;
        // last is reset for each row, so the run extended here belongs to this row.
        if (last == 1) r.runs_.back().length += 4;
        x += 4;
      }
      // The loop above can end exactly at the row's end, where row[x] must not be read.
      if (x >= b.width) break;
#endif
      uint32_t a = row[x] >> 24;
      int kind = a == 0 ? -1 : a == 255 ? 1 : 0;
      if (kind >= 0) {
        // Alphas 0, 255, 255, 128 give an opaque run at 1 of length 2, then a translucent one at 3
        // of length 1.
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
    // Runs are in order, so the last one ends furthest right. x1 is exclusive but y1 inclusive,
    // hence the + 1 for h alone.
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
