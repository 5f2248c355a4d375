#pragma once
// RowRuns: where a bitmap's pixels are not clear, row by row, as runs marked opaque or
// translucent. Sprites are mostly opaque shapes on clear ground; a software blend skips the clear
// pixels, copies opaque runs whole and blends only the translucent edges. Made once per bitmap,
// when it is rasterised.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap;

struct PixelRun {
  int32_t x = 0, length = 0;
  bool opaque = false;
};

class RowRuns {
 public:
  static RowRuns Of(const Bitmap& bitmap);

  int Height() const { return int(rowStart_.size()) - 1; }
  // The runs of row y, left to right.
  const PixelRun* begin(int y) const { return runs_.data() + rowStart_[size_t(y)]; }
  const PixelRun* end(int y) const { return runs_.data() + rowStart_[size_t(y) + 1]; }
  // The smallest box holding every pixel that is not clear (zero size when all are).
  void Bounds(int& x, int& y, int& w, int& h) const;
  size_t Bytes() const { return runs_.size() * sizeof(PixelRun) + rowStart_.size() * 4; }

 private:
  std::vector<PixelRun> runs_;
  std::vector<uint32_t> rowStart_{0};
};

}  // namespace engine
