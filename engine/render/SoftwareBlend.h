#pragma once
// Part of drawing (the SDL backend's software frames use it): a frame's own blending of copies
// and fills. A sprite is mostly opaque shapes on clear ground, and a frame stacks many: the
// bitmap's row runs let a copy skip the clear pixels, copy opaque runs whole and blend only the
// translucent edges, straight from the bitmap (mirrored as asked) with no texture copy of it.
#include <cstdint>

#include "engine/assets/Bitmap.h"

namespace engine {

// An opaque frame to draw into: 32-bit pixels 0xAARRGGBB, pitch in pixels.
struct FrameView {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// How a copy reads its bitmap: the part src (in the bitmap as mirrored), mirrored left to right
// and top to bottom as asked, its colours multiplied by r, g, b and a (255 leaves a channel).
struct BlendSource {
  const Bitmap* bitmap = nullptr;
  const RowRuns* rows = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  bool mirrorX = false, mirrorY = false;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Blends the source into the frame pixel for pixel, its top left at (dx, dy), clipped to the
// frame.
void BlendCopy(const FrameView& frame, BlendSource src, int dx, int dy);
// Blends the source stretched over a rectangle of the frame (may be fractional); each frame
// pixel takes the bitmap pixel under its centre.
void BlendScaled(const FrameView& frame, const BlendSource& src, float dx, float dy, float dw,
                 float dh);

// Blends the source over a rectangle of dw x dh frame pixels centred on (cx, cy) and turned
// clockwise by angle degrees, sampling the bitmap bilinearly (for turned sprites and sizes far
// from the bitmap's), as the renderer's own linear scaling does.
void BlendTransformed(const FrameView& frame, const BlendSource& src, float cx, float cy, float dw,
                      float dh, double angle);
// The part of src (its modulation aside) as BlendScaled samples it for a frame, made into a
// bitmap of its own whose top left goes at frame pixel (x, y).
Bitmap ScaledCopy(const BlendSource& src, float dx, float dy, float dw, float dh, int& x, int& y);
// The part of src (its modulation aside) as BlendTransformed samples it for a frame, made into a
// bitmap of its own with its rows analysed, whose top left goes at frame pixel (x, y): a turned
// or stretched sprite that holds still is sampled once, then copied as an upright one is.
Bitmap TurnedCopy(const BlendSource& src, float cx, float cy, float dw, float dh, double angle,
                  int& x, int& y);

// Blends one colour (straight alpha 0xAARRGGBB) over the frame pixels whose centres lie inside
// the rectangle.
void BlendFill(const FrameView& frame, float x0, float y0, float x1, float y1, uint32_t colour);

}  // namespace engine
