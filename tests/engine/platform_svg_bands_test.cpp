// A large SVG bitmap made a band of rows at a time (drawing on one thread, a slice a frame) is
// the bitmap made whole: no seam where two bands meet, none shifted, at its own shape and
// stretched, with a viewBox or without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/sdl/SdlBackend.h"
#include "tests/support/TestSupport.h"

namespace {

struct Difference {
  int largest = 0;  // of one channel, out of 255
  double mean = 0;  // over the row's channels
};

Difference RowDifference(const engine::Bitmap& a, const engine::Bitmap& b, int y) {
  Difference d;
  long total = 0;
  for (int x = 0; x < a.width; ++x)
    for (int shift = 0; shift < 32; shift += 8) {
      int off = std::abs(int((a.At(x, y) >> shift) & 0xff) - int((b.At(x, y) >> shift) & 0xff));
      d.largest = std::max(d.largest, off);
      total += off;
    }
  d.mean = double(total) / (4.0 * a.width);
  return d;
}

}  // namespace

TEST(SvgBands, BandsPutTogetherAreTheWholeBitmap) {
  testing_support::TempDir dir;
  // Edges that cross the bands at a slant and curves, a gradient from top to bottom.
  const std::string body =
      "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
      "stop-color='#ff8800'/><stop offset='1' stop-color='#0044ff'/></linearGradient></defs>"
      "<rect x='0' y='0' width='200' height='120' fill='url(#g)'/>"
      "<circle cx='70' cy='60' r='45' fill='#22aa44' stroke='#553311' stroke-width='4'/>"
      "<path d='M10 110 L190 5 L195 20 Z' fill='#ffffff' fill-opacity='0.7'/>";
  std::ofstream(dir.File("viewbox.svg"))
      << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='120' "
         "viewBox='0 0 200 120'>" << body << "</svg>";
  std::ofstream(dir.File("plain.svg"))
      << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='120'>" << body << "</svg>";
  const struct Case {
    const char* file;
    int width, height;
    int bands[4];  // the rows each band ends at
  } cases[] = {
      {"viewbox.svg", 400, 240, {37, 120, 121, 240}},
      {"plain.svg", 400, 240, {8, 100, 200, 240}},
      {"viewbox.svg", 300, 250, {60, 125, 190, 250}},  // stretched
  };
  auto decoder = engine::sdl::CreateImageDecoder();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    engine::Bitmap whole, put(c.width, c.height);
    std::string error;
    ASSERT_TRUE(decoder->Decode(dir.File(c.file), c.width, c.height, whole, error)) << error;
    ASSERT_EQ(whole.width, c.width);
    ASSERT_EQ(whole.height, c.height);
    int top = 0;
    for (int bottom : c.bands) {
      engine::Bitmap band;
      ASSERT_TRUE(decoder->DecodeRows(dir.File(c.file), c.width, c.height, top, bottom, band,
                                      error))
          << error;
      ASSERT_EQ(band.width, c.width);
      ASSERT_EQ(band.height, bottom - top);
      std::copy(band.pixels.begin(), band.pixels.end(), put.pixels.begin() + size_t(top) * c.width);
      top = bottom;
    }
    // Antialiased edges may come out a little otherwise (where an edge meets the rasteriser's
    // sample rows), never a seam, a shifted band or a missing one: every row stays close.
    for (int y = 0; y < c.height; ++y) {
      const Difference d = RowDifference(whole, put, y);
      EXPECT_LE(d.largest, 96) << "row " << y;
      EXPECT_LE(d.mean, 1.5) << "row " << y;
    }
  }
}
