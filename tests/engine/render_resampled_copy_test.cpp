// Turned and stretched sprites on the software frame: a sprite drawn the same way frame after
// frame is sampled once into a copy of its own and copied after. The copies must land where the
// direct drawing did, and a sprite that moves, turns or changes size must never be drawn from a
// copy made for another place, angle or size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/DrawTarget.h"

using namespace engine;

namespace {

// Clear margins, an opaque middle with every pixel different, translucent edges.
BitmapPtr Sprite() {
  auto b = std::make_shared<Bitmap>(24, 18);
  for (int y = 0; y < b->height; ++y)
    for (int x = 0; x < b->width; ++x) {
      uint32_t a = x < 2 || y == 0                                     ? 0
                   : x == 2 || x == b->width - 1 || y == b->height - 1 ? 60 + 7 * x
                                                                       : 255;
      b->pixels[size_t(y * b->width + x)] = a << 24 | uint32_t(9 * x + 5 * y) % 256 << 16 |
                                            uint32_t(13 * y + x) % 256 << 8 |
                                            uint32_t(250 - 7 * x) % 256;
    }
  b->Analyse();
  return b;
}

struct Draw {
  const char* what;
  float cx, cy, w, h;
  double angle;
  bool mirrored = false;
  uint8_t alpha = 255, green = 255;
};

// The sprite drawn as the draw list draws a quad: bottom left, bottom right, top right, top left.
void DrawSprite(DrawTarget& target, const BitmapPtr& bitmap, const Draw& d) {
  const float rad = float(d.angle * M_PI / 180.0), c = std::cos(rad), s = std::sin(rad);
  const float hw = d.w / 2, hh = d.h / 2;
  const float u0 = d.mirrored ? 1.0f : 0.0f, u1 = 1 - u0;
  const float corners[4][4] = {
      {-hw, hh, u0, 1}, {hw, hh, u1, 1}, {hw, -hh, u1, 0}, {-hw, -hh, u0, 0}};
  DrawVertex v[4];
  for (int k = 0; k < 4; ++k) {
    v[k].x = d.cx + corners[k][0] * c - corners[k][1] * s;
    v[k].y = d.cy + corners[k][0] * s + corners[k][1] * c;
    v[k].u = corners[k][2];
    v[k].v = corners[k][3];
    v[k].g = d.green;
    v[k].a = d.alpha;
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  target.DrawTriangles(bitmap, v, 4, indices, 6);
}

std::vector<uint32_t> Frame(DrawTarget& target, const BitmapPtr& bitmap, const Draw& d) {
  target.Begin({0.2f, 0.5f, 0.7f, 1});
  DrawSprite(target, bitmap, d);
  target.End();
  Bitmap out;
  std::string error;
  EXPECT_TRUE(target.ReadPixels(out, error)) << error;
  return out.pixels;
}

// How many pixels differ by more than tolerance in some channel.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)) > tolerance) {
        ++n;
        break;
      }
  return n;
}

std::unique_ptr<DrawTarget> Target() {
  std::string error;
  auto target = sdl::CreateSurfaceTarget(64, 48, error);
  EXPECT_TRUE(target) << error;
  return target;
}

const Draw kDraws[] = {
    {"turned", 30.3f, 22.6f, 24, 18, 30},
    {"turned back, stretched", 31.7f, 25.2f, 33, 21, -17.5},
    {"turned, mirrored, faded and tinted", 29.5f, 23.5f, 24, 18, 62, true, 170, 90},
    {"stretched a little (sampled nearest)", 30.4f, 22.2f, 27, 20, 0},
    {"shrunk a little, mirrored", 32.1f, 24.8f, 21.5f, 16, 0, true},
    {"shrunk far", 30.0f, 22.0f, 10, 8, 0},
    {"shrunk to four fifths (sampled nearest)", 30.2f, 22.4f, 19.2f, 14, 0},
};

}  // namespace

// Frame after frame the same: the frames drawn from the copy are the first, drawn directly,
// within the rounding of sampling into a bitmap of straight alpha.
TEST(ResampledCopies, LandWhereTheDirectDrawingDid) {
  const BitmapPtr sprite = Sprite();
  for (const Draw& d : kDraws) {
    auto target = Target();
    if (!target) return;
    std::vector<uint32_t> direct = Frame(*target, sprite, d);
    for (int frame = 2; frame <= 4; ++frame)
      EXPECT_EQ(Differing(Frame(*target, sprite, d), direct, 3), 0)
          << d.what << ", frame " << frame;
  }
}

// From a fifth smaller to a quarter larger a sprite is sampled nearest, the cheap way, on its
// first frame too (a pop-up growing from four fifths of its size opens its scene): every pixel
// inside it is one of the sprite's own.
TEST(ResampledCopies, FromFourFifthsToFiveQuartersThePixelsAreTheSpritesOwn) {
  const BitmapPtr sprite = Sprite();
  std::vector<uint32_t> own;
  for (uint32_t p : sprite->pixels)
    if (p >> 24 == 255) own.push_back(p & 0xffffff);
  const struct {
    float w, h;
  } sizes[] = {{19.2f, 14}, {27, 20}, {29.9f, 22.4f}};  // 19.2 is four fifths of 24 exactly
  for (const auto& size : sizes) {
    auto target = Target();
    if (!target) return;
    const Draw d{"", 32, 24, size.w, size.h, 0};
    std::vector<uint32_t> frame = Frame(*target, sprite, d);
    int foreign = 0;
    // Two pixels in from the opaque middle's edges.
    for (int y = int(24 - size.h / 2) + 3; y < int(24 + size.h / 2) - 3; ++y)
      for (int x = int(32 - size.w / 2) + 4; x < int(32 + size.w / 2) - 3; ++x)
        if (std::find(own.begin(), own.end(), frame[size_t(y * 64 + x)] & 0xffffff) == own.end())
          ++foreign;
    EXPECT_EQ(foreign, 0) << size.w << " x " << size.h;
  }
}

// A sprite that holds still and then moves by a fraction of a pixel, turns, changes size
// or tint is drawn for what it is now: as a fresh target draws it on its first frame.
TEST(ResampledCopies, AreNeverReusedForAnotherDrawing) {
  const BitmapPtr sprite = Sprite();
  for (const Draw& d : kDraws) {
    Draw moved = d, turned = d, sized = d, tinted = d;
    moved.cx += 0.5f;
    moved.cy -= 3.25f;
    turned.angle += 5;  // more than the step a turn is drawn in
    sized.w += 2;
    tinted.green = 40;
    for (const Draw& next : {moved, turned, sized, tinted}) {
      auto target = Target(), fresh = Target();
      if (!target || !fresh) return;
      for (int frame = 0; frame < 3; ++frame)
        Frame(*target, sprite, d);
      std::vector<uint32_t> expected = Frame(*fresh, sprite, next);
      EXPECT_EQ(Differing(Frame(*target, sprite, next), expected, 3), 0) << d.what;
      EXPECT_EQ(Differing(Frame(*target, sprite, next), expected, 3), 0) << d.what << ", again";
    }
  }
}

// A sprite turning a little every frame (a falling part, a wobble) is drawn from copies made as
// its turn reaches each step; every frame is still what a fresh target draws for that angle,
// turning either way and through a quarter turn.
TEST(ResampledCopies, ASlowTurnLandsWhereTheDirectDrawingDid) {
  const BitmapPtr sprite = Sprite();
  for (const Draw& d : kDraws) {
    if (d.angle == 0) continue;
    for (double perFrame : {0.4, -0.7}) {
      auto target = Target();
      if (!target) return;
      for (int frame = 0; frame < 16; ++frame) {
        Draw now = d;
        now.angle = (perFrame > 0 ? 88.0 : d.angle) + perFrame * frame;
        auto fresh = Target();
        if (!fresh) return;
        std::vector<uint32_t> expected = Frame(*fresh, sprite, now);
        EXPECT_EQ(Differing(Frame(*target, sprite, now), expected, 3), 0)
            << d.what << ", at " << now.angle << " degrees";
      }
    }
  }
}

// In play a sprite turning at a steady speed, fast (a new step every frame) or slowly, is drawn
// from copies made off the drawing thread a step ahead of its turn, each frame still what a
// fresh target draws; the drawing thread samples a copy at most once, for the turn's first
// step. Frames come back to back here, so the test waits for the copies between them.
TEST(ResampledCopies, InPlayASteadyTurnIsCopiedAheadOffTheDrawingThread) {
  const BitmapPtr sprite = Sprite();
  const struct {
    const char* what;
    double perFrame;
    unsigned copiedAhead;  // at least: the steps the turn reaches after its first two frames
  } turns[] = {
      {"fast", 7.3, 21}, {"slow", 0.9, 4}, {"fast the other way, through a whole turn", -41, 21}};
  for (const auto& turn : turns) {
    auto target = Target();
    if (!target) return;
    target->SetBackgroundWork(true);
    const sdl::TurnedCopyCounts before = sdl::TurnedCopies();
    for (int frame = 0; frame < 24; ++frame) {
      Draw now = kDraws[0];
      now.angle = 20 + turn.perFrame * frame;
      auto fresh = Target();
      if (!fresh) return;
      std::vector<uint32_t> expected = Frame(*fresh, sprite, now);
      EXPECT_EQ(Differing(Frame(*target, sprite, now), expected, 3), 0)
          << turn.what << ", at " << now.angle << " degrees";
      target->FinishBackgroundWork();
    }
    const sdl::TurnedCopyCounts after = sdl::TurnedCopies();
    EXPECT_LE(after.whileDrawing - before.whileDrawing, 1u) << turn.what;
    EXPECT_GE(after.ahead - before.ahead, turn.copiedAhead) << turn.what;
  }
}
