// The software frame's own blending against a plain per-pixel reference: copies at the bitmap's
// size and stretched, mirrored, tinted and faded, and plain fills, clipped at every edge of the
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/SoftwareBlend.h"

using namespace engine;

namespace {

// A bitmap with clear margins, an opaque middle and translucent edges, every pixel different.
Bitmap Sample(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With width 12, column 2 gets alpha 58 and column 11 gets 139, so the translucent edges
      // differ from one another as well as from the clear and opaque pixels.
      uint32_t a = x < 2 || y == 0 ? 0 : x == 2 || x == w - 1 || y == h - 1 ? 40 + 9 * x : 255;
      b.pixels[size_t(y) * size_t(w) + size_t(x)] =
          (a << 24) | (uint32_t(17 * x + 3 * y) & 0xff) << 16 | uint32_t(11 * y + x) % 256 << 8 |
          uint32_t(200 - 5 * x) % 256;
    }
  // The tests hand bitmap.rows to BlendSource, so this has to come after the last pixel is
  // written.
  b.Analyse();
  return b;
}

// The frame pixel for a source pixel over it, channel by channel in floating point.
uint32_t Reference(uint32_t s, uint32_t d, const BlendSource& m) {
  // The pixel's own alpha and the source's fade multiply. An opaque channel of 200 at fade 140
  // over 100 gives a = 0.549 and 154.9, which rounds to 155.
  double a = double(s >> 24) / 255 * m.a / 255;
  // The result is opaque whatever alpha the frame pixel had; only the colour channels of d are
  // read.
  uint32_t out = 0xff000000u;
  const uint8_t mod[3] = {m.r, m.g, m.b};
  for (int c = 0; c < 3; ++c) {
    // Red, green and blue sit at shifts 16, 8 and 0, the same order as mod.
    int shift = 16 - 8 * c;
    double sc = double((s >> shift) & 0xff) * mod[c] / 255, dc = double((d >> shift) & 0xff);
    out |= uint32_t(std::lround(sc * a + dc * (1 - a))) << shift;
  }
  return out;
}

// Allows a difference of 2 in each byte, since the blenders may round differently from the
// floating point reference. Alpha is compared too, so a blend that leaves the frame translucent
// fails. The bytes become int before subtracting because an unsigned difference would wrap.
bool Close(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 2) return false;
  return true;
}

}  // namespace

// Works backwards from the frame: each frame pixel's centre is mapped into the bitmap part, and
// the pixel found there is blended by Reference. Clipping needs no code of its own here, because
// only pixels inside the frame are visited.
TEST(SoftwareBlend, CopiesMatchAPlainPerPixelBlend) {
  const Bitmap bitmap = Sample(12, 9);
  const struct {
    const char* what;
    int sx, sy, sw, sh;
    float dx, dy, dw, dh;  // dw 0: pixel for pixel
    bool mirrorX, mirrorY;
    uint8_t r, g, b, a;
  } cases[] = {
      {"whole", 0, 0, 12, 9, 3, 2, 0, 0, false, false, 255, 255, 255, 255},
      {"part", 3, 1, 6, 5, 0, 0, 0, 0, false, false, 255, 255, 255, 255},
      {"over the left and top", 0, 0, 12, 9, -5, -4, 0, 0, false, false, 255, 255, 255, 255},
      {"over the right and bottom", 0, 0, 12, 9, 14, 10, 0, 0, false, false, 255, 255, 255, 255},
      {"mirrored", 1, 0, 10, 9, 4, 3, 0, 0, true, false, 255, 255, 255, 255},
      {"upside down, mirrored", 0, 2, 12, 7, -2, 5, 0, 0, true, true, 255, 255, 255, 255},
      {"tinted and faded", 0, 0, 12, 9, 2, 2, 0, 0, false, false, 255, 128, 0, 140},
      {"mirrored and faded", 0, 0, 12, 9, 2, 2, 0, 0, true, false, 255, 255, 255, 90},
      {"stretched", 0, 0, 12, 9, 1.3f, 0.6f, 14.2f, 10.1f, false, false, 255, 255, 255, 255},
      {"squeezed", 0, 0, 12, 9, -3.5f, 8.2f, 10.4f, 7.6f, true, true, 255, 255, 255, 255},
      {"stretched and tinted", 2, 1, 8, 7, 5, 3, 9, 8, false, false, 30, 200, 90, 200},
  };
  // Small enough that several cases hang over an edge: a 12-wide copy at x 14 would end at 26.
  const int fw = 20, fh = 14;
  for (const auto& c : cases) {
    std::vector<uint32_t> frame(size_t(fw * fh)), expected;
    // A repeatable, varied, opaque background, so a pixel that is wrongly touched, skipped or
    // blended with its neighbour's background shows up.
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8 & 0xffffff);
    expected = frame;
    BlendSource src{&bitmap,   bitmap.rows.get(), c.sx, c.sy, c.sw, c.sh,
                    c.mirrorX, c.mirrorY,         c.r,  c.g,  c.b,  c.a};
    // A zero dw selects BlendCopy and takes the part's own size, so both kinds of case share the
    // mapping below.
    bool scaled = c.dw > 0;
    float dw = scaled ? c.dw : float(c.sw), dh = scaled ? c.dh : float(c.sh);
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        // Position across the target, from 0 up to but not including 1. In the "stretched" case
        // frame column 0 gives a negative u and is skipped, while column 8 gives 7.2 / 14.2 =
        // 0.507 and so bitmap column 6.
        float u = (float(x) + 0.5f - c.dx) / dw, v = (float(y) + 0.5f - c.dy) / dh;
        if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
        // The min keeps the last column in the part should u * sw round up to sw.
        int bx = c.sx + std::min(c.sw - 1, int(u * float(c.sw)));
        int by = c.sy + std::min(c.sh - 1, int(v * float(c.sh)));
        // Mirroring is about the whole bitmap, not the part. In the "upside down, mirrored" case
        // the part's rows 2 to 8 read bitmap rows 6 down to 0.
        if (c.mirrorX) bx = bitmap.width - 1 - bx;
        if (c.mirrorY) by = bitmap.height - 1 - by;
        uint32_t& d = expected[size_t(y * fw + x)];
        d = Reference(bitmap.At(bx, by), d, src);
      }
    FrameView view{frame.data(), fw, fh, fw};
    // BlendCopy takes whole positions; the casts lose nothing because the unscaled cases all use
    // whole numbers.
    if (scaled)
      BlendScaled(view, src, c.dx, c.dy, c.dw, c.dh);
    else
      BlendCopy(view, src, int(c.dx), int(c.dy));
    int wrong = 0;
    // The count rises only for a wrong pixel, and only the first three are reported, so a broken
    // blend does not flood the log.
    for (size_t i = 0; i < frame.size(); ++i)
      if (!Close(frame[i], expected[i]) && wrong++ < 3)
        ADD_FAILURE() << c.what << ": pixel " << i % fw << "," << i / fw << " is " << std::hex
                      << frame[i] << ", expected " << expected[i];
  }
}

// Turned copies: a quarter turn lands every frame pixel on a bitmap pixel's centre, so it is the
// plain blend of that pixel; at any other angle the inside is the bitmap's colour and nothing
// outside the turned rectangle is touched.
TEST(SoftwareBlend, TurnedCopiesMatchAPlainPerPixelBlend) {
  // Both sides are even, so half of each is whole. Turned about a whole frame position, pixel
  // centres then fall on pixel centres at each quarter turn; an odd side would put them on the
  // borders between pixels.
  const Bitmap bitmap = Sample(10, 8);
  const int fw = 20, fh = 14;
  auto background = [&] {
    std::vector<uint32_t> frame(size_t(fw * fh));
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8 & 0xffffff);
    return frame;
  };
  // Here 3 and -1 are the same turn, given as 270 and -90 degrees, so negative angles must agree
  // with positive ones.
  for (int q : {0, 1, 2, 3, -1})
    for (bool mirrored : {false, true}) {
      BlendSource src{&bitmap, bitmap.rows.get(), 0, 0, 10, 8, mirrored, false, 255, 200, 255, 220};
      std::vector<uint32_t> frame = background(), expected = frame;
      const double angle = q * 90.0, rad = angle * M_PI / 180.0;
      for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
          double px = x + 0.5 - 10, py = y + 0.5 - 7;
          // Turns the frame offset back by the angle, then moves the origin to the bitmap's
          // corner. For one quarter turn, frame pixel 10,7 has offset 0.5,0.5 and gives u 5.5, v
          // 3.5: bitmap pixel 5,3.
          double u = px * std::cos(rad) + py * std::sin(rad) + 5,
                 v = -px * std::sin(rad) + py * std::cos(rad) + 4;
          if (u < 0 || v < 0 || u >= 10 || v >= 8) continue;
          int bx = int(u), by = int(v);  // on a pixel's centre
          if (mirrored) bx = 9 - bx;
          uint32_t& d = expected[size_t(y * fw + x)];
          d = Reference(bitmap.At(bx, by), d, src);
        }
      FrameView view{frame.data(), fw, fh, fw};
      BlendTransformed(view, src, 10, 7, 10, 8, angle);
      int wrong = 0;
      for (size_t i = 0; i < frame.size(); ++i)
        if (!Close(frame[i], expected[i]) && wrong++ < 3)
          ADD_FAILURE() << q << " quarter turns" << (mirrored ? ", mirrored" : "") << ": pixel "
                        << i % fw << "," << i / fw << " is " << std::hex << frame[i]
                        << ", expected " << expected[i];
    }
  Bitmap red(8, 6);
  // With one opaque colour, any mix of neighbouring samples is still that colour, so the inside
  // can be compared exactly at any angle.
  std::fill(red.pixels.begin(), red.pixels.end(), 0xffff0000u);
  red.Analyse();
  for (double angle : {30.0, -12.0, 45.0}) {
    BlendSource src{&red, red.rows.get(), 0, 0, 8, 6, false, false, 255, 255, 255, 255};
    std::vector<uint32_t> frame = background(), before = frame;
    FrameView view{frame.data(), fw, fh, fw};
    BlendTransformed(view, src, 10.3f, 6.8f, 12, 9, angle);  // stretched too
    const double rad = angle * M_PI / 180.0;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        double px = x + 0.5 - 10.3, py = y + 0.5 - 6.8;
        double u = px * std::cos(rad) + py * std::sin(rad),
               v = -px * std::sin(rad) + py * std::cos(rad);
        size_t i = size_t(y * fw + x);
        // Half of the 12 x 9 target is 6 x 4.5. Pixels right up to the edge must be full red, not
        // faded. Centres within 0.01 of the edge are left unchecked, since rounding may put them
        // on either side.
        bool inside = std::fabs(u) < 6 - 0.01 && std::fabs(v) < 4.5 - 0.01;
        bool outside = std::fabs(u) > 6 + 0.01 || std::fabs(v) > 4.5 + 0.01;
        if (inside) {
          EXPECT_EQ(frame[i], 0xffff0000u) << angle << ": inside at " << x << "," << y;
        } else if (outside) {
          EXPECT_EQ(frame[i], before[i]) << angle << ": outside at " << x << "," << y;
        }
      }
  }
}

// At any angle and size, a turned copy is the bitmap sampled bilinearly (its neighbours weighted
// by where the pixel's centre falls between them, and by their alpha), drawn straight into the
// frame or made into a copy of its own; the sprite is wide enough that its rows are sampled
// several pixels at a time as well as one by one at its edges.
TEST(SoftwareBlend, TurnedSamplesAreBilinear) {
  const Bitmap bitmap = Sample(40, 30);
  // Large enough for every case to fit at any angle: the longest half diagonal, for 47 x 26, is
  // about 27, and the centres lie near 36,32.
  const int fw = 72, fh = 64;
  const struct {
    double angle;
    float cx, cy, dw, dh;
    bool mirrorX, mirrorY;
    uint8_t r, g, b, a;
  } cases[] = {
      {30, 36.3f, 31.6f, 40, 30, false, false, 255, 255, 255, 255},
      {-17.5, 35.5f, 32.2f, 47, 26, false, false, 255, 255, 255, 255},
      {123, 36.0f, 32.0f, 40, 30, true, false, 255, 255, 255, 255},
      {200.4, 37.1f, 30.9f, 33, 35, true, true, 255, 255, 255, 255},
      {61, 36.4f, 31.7f, 40, 30, false, false, 200, 90, 255, 170},
  };
  for (const auto& c : cases) {
    BlendSource src{&bitmap, bitmap.rows.get(), 0, 0, 40, 30, c.mirrorX, c.mirrorY,
                    c.r,     c.g,               c.b, c.a};
    std::vector<uint32_t> frame(size_t(fw * fh));
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8 & 0xffffff);
    std::vector<uint32_t> expected = frame, copied = frame;
    const double rad = c.angle * M_PI / 180.0;
    // The bitmap's pixel at part column x, row y as mirrored.
    auto at = [&](int x, int y) {
      return bitmap.At(c.mirrorX ? 39 - x : x, c.mirrorY ? 29 - y : y);
    };
    int sampled = 0;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        double px = x + 0.5 - c.cx, py = y + 0.5 - c.cy;
        // Turns back, scales to bitmap pixels and takes off half a pixel, so a whole u is a
        // pixel's centre. In the 47-wide case the middle gives 23.5 * 40 / 47 - 0.5 = 19.5,
        // halfway between columns 19 and 20.
        double u = (px * std::cos(rad) + py * std::sin(rad) + c.dw / 2) * 40 / c.dw - 0.5,
               v = (-px * std::sin(rad) + py * std::cos(rad) + c.dh / 2) * 30 / c.dh - 0.5;
        // The target's edges lie half a pixel beyond the outermost centres. Samples in that border
        // are clamped next, so they repeat the edge pixel instead of fading out.
        if (u < -0.5 || v < -0.5 || u >= 39.5 || v >= 29.5) continue;
        u = std::clamp(u, 0.0, 39.0);
        v = std::clamp(v, 0.0, 29.0);
        // Stops one short of the last pixel so that x0 + 1 and y0 + 1 exist; at u = 39, x0 is 38
        // and fx is 1, which still picks column 39.
        int x0 = std::min(int(u), 38), y0 = std::min(int(v), 28);
        double fx = u - x0, fy = v - y0, sum[4] = {};
        const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        const uint32_t p[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
        for (int k = 0; k < 4; ++k) {
          // Colours are weighted by alpha as well as by distance, so a clear neighbour's colour
          // cannot bleed in. An opaque 200 and a clear pixel at equal weights give alpha 128 with
          // the colour still 200.
          double a = double(p[k] >> 24) / 255 * w[k];
          sum[0] += a;
          for (int ch = 0; ch < 3; ++ch)
            sum[1 + ch] += a * double((p[k] >> (16 - 8 * ch)) & 0xff);
        }
        // All the neighbours that count are clear: the frame pixel stays as it was, and the
        // division below is never by zero.
        if (sum[0] < 1e-9) continue;
        uint32_t straight = uint32_t(std::lround(sum[0] * 255)) << 24;
        for (int ch = 0; ch < 3; ++ch)
          straight |= uint32_t(std::lround(sum[1 + ch] / sum[0])) << (16 - 8 * ch);
        uint32_t& d = expected[size_t(y * fw + x)];
        d = Reference(straight, d, src);
        ++sampled;
      }
    // Guards against a mapping mistake that leaves almost nothing to compare and lets the case
    // pass.
    ASSERT_GT(sampled, 600) << c.angle;
    FrameView view{frame.data(), fw, fh, fw};
    BlendTransformed(view, src, c.cx, c.cy, c.dw, c.dh, c.angle);
    // The copy, made plain and drawn with the source's tint and fade, as the target draws it.
    BlendSource plain = src;
    // The tint and fade are applied once, when the copy is drawn. The mirroring stays in plain, so
    // it is already in the copy and fromCopy must not mirror again.
    plain.r = plain.g = plain.b = plain.a = 255;
    // Filled in by TurnedCopy with the frame position at which the copy is to be drawn.
    int cx0 = 0, cy0 = 0;
    Bitmap copy = TurnedCopy(plain, c.cx, c.cy, c.dw, c.dh, c.angle, cx0, cy0);
    BlendSource fromCopy{&copy, copy.rows.get(), 0, 0, copy.width, copy.height, false, false,
                         c.r,   c.g,             c.b, c.a};
    BlendCopy({copied.data(), fw, fh, fw}, fromCopy, cx0, cy0);
    // Counted apart, so failures in one way of drawing do not use up the other's three reports.
    int wrong = 0, wrongCopy = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
      if (!Close(frame[i], expected[i]) && wrong++ < 3)
        ADD_FAILURE() << c.angle << " degrees, drawn: pixel " << i % fw << "," << i / fw << " is "
                      << std::hex << frame[i] << ", expected " << expected[i];
      if (!Close(copied[i], expected[i]) && wrongCopy++ < 3)
        ADD_FAILURE() << c.angle << " degrees, copied: pixel " << i % fw << "," << i / fw
                      << " is " << std::hex << copied[i] << ", expected " << expected[i];
    }
  }
}

TEST(SoftwareBlend, FillsMatchAPlainPerPixelBlend) {
  const struct {
    float x0, y0, x1, y1;
    uint32_t colour;
  } cases[] = {
      {2, 1, 9, 6, 0xff3a241a},
      {-40, -30, 60, 50, 0x993a241a},
      {1.4f, 2.6f, 16.5f, 7.49f, 0x40ff8000},
      {18.6f, 3, 30, 13.7f, 0xc0102030},
      {5, 5, 5.4f, 9, 0x80ffffff},
  };
  const int fw = 19, fh = 13;
  for (const auto& c : cases) {
    std::vector<uint32_t> frame(size_t(fw * fh));
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8 & 0xffffff);
    std::vector<uint32_t> expected = frame;
    Bitmap one(1, 1);
    one.pixels[0] = c.colour;
    // Reference reads only the tint and fade from this, and both are left at their defaults; the
    // colour is passed to it directly.
    BlendSource plain{&one, nullptr, 0, 0, 1, 1};
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
        // A pixel is filled when its centre is inside, the far edges excluded. From 1.4 to 16.5
        // that is columns 1 to 15, as 16.5 is itself a centre. From 5 to 5.4 holds no centre, so
        // that case must change nothing.
        if (cx >= c.x0 && cx < c.x1 && cy >= c.y0 && cy < c.y1)
          expected[size_t(y * fw + x)] = Reference(c.colour, expected[size_t(y * fw + x)], plain);
      }
    BlendFill({frame.data(), fw, fh, fw}, c.x0, c.y0, c.x1, c.y1, c.colour);
    int wrong = 0;
    for (size_t i = 0; i < frame.size(); ++i)
      if (!Close(frame[i], expected[i]) && wrong++ < 3)
        ADD_FAILURE() << std::hex << c.colour << ": pixel " << std::dec << i % fw << "," << i / fw
                      << " is " << std::hex << frame[i] << ", expected " << expected[i];
  }
}

// Row runs name every pixel that is not clear exactly once, opaque runs only opaque pixels.
TEST(SoftwareBlend, RowRunsCoverExactlyThePixelsThatAreNotClear) {
  Bitmap b(37, 6);
  // 1 and 254 sit next to the limits: the first must still be in a run, the second must not be in
  // an opaque one.
  const uint32_t alphas[] = {0, 255, 128, 1, 254};
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      // Long stretches of one kind with odd breaks, different on each row.
      int kind = y == 0 ? 0 : y == 1 ? 1 : ((x + 3 * y) / (y + 2) + (x == 17)) % 5;
      // Clear pixels keep a colour, so only the alpha can tell them apart.
      b.pixels[size_t(y) * size_t(b.width) + size_t(x)] = alphas[kind] << 24 | 0x123456;
    }
  RowRuns runs = RowRuns::Of(b);
  for (int y = 0; y < b.height; ++y) {
    // -1 means no run has named the pixel; otherwise it holds that run's opaque flag.
    std::vector<int> seen(size_t(b.width), -1);
    int end = -1;
    for (const PixelRun* r = runs.begin(y); r != runs.end(y); ++r) {
      // The next run may begin exactly at end, one past the last run, but not before it. This is
      // what rules out a pixel named twice, which seen alone would hide.
      EXPECT_GT(r->x, end - 1) << "runs overlap or go backwards on row " << y;
      for (int x = r->x; x < r->x + r->length; ++x)
        seen[size_t(x)] = r->opaque;
      end = r->x + r->length;
    }
    for (int x = 0; x < b.width; ++x) {
      uint32_t a = b.At(x, y) >> 24;
      EXPECT_EQ(seen[size_t(x)], a == 0 ? -1 : a == 255 ? 1 : 0) << x << "," << y;
    }
  }
  int x, y, w, h;
  runs.Bounds(x, y, w, h);
  // Row 0 is wholly clear, so the bounds start at row 1 and cover rows 1 to 5.
  EXPECT_EQ(y, 1);
  EXPECT_EQ(h, 5);
}
