#pragma once
// DrawTarget: where a frame is drawn. The renderer turns sprites, UI and particles into textured
// triangles and hands them over here; the SDL backend implements it for the window and for the
// software surface of headless frames, so both are drawn by the same code.
#include <cstdint>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/core/Math.h"

namespace engine {

// One corner of a triangle: position in target pixels from the top left, colour multiplied
// with the bitmap, bitmap coordinates 0..1. Laid out as the SDL backend's vertex.
struct DrawVertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Starts a frame cleared to a colour.
  virtual void Begin(Color clear) = 0;
  // Alpha-blended triangles; a null bitmap draws plain colour.
  virtual void DrawTriangles(const BitmapPtr& bitmap, const DrawVertex* vertices, int vertexCount,
                             const int* indices, int indexCount) = 0;
  // Ends the frame (a window shows it).
  virtual void End() = 0;
  // The frame's pixels (0xAARRGGBB, top row first); false when the target cannot be read.
  virtual bool ReadPixels(Bitmap& out, std::string& error) = 0;
  virtual bool SavePng(const std::string& path, std::string& error) = 0;
  // The longest side of a bitmap the target can draw: sprites are rasterised up to it, and a
  // sprite drawn larger is stretched from a bitmap of that size.
  virtual int LargestBitmapSide() const { return 4096; }
  // In play (frames drawn to a window), lets the target make what later frames will draw off
  // the drawing thread. Off by default, so headless frames never depend on timing.
  virtual void SetBackgroundWork(bool /*on*/) {}
  // Waits for what the target makes off the drawing thread for later frames (benchmarks and
  // tests that draw frames back to back, where play has a frame's time between them).
  virtual void FinishBackgroundWork() {}
};

}  // namespace engine
