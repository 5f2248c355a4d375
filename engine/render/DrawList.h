#pragma once
// DrawList: the triangles of one frame, batched by bitmap in draw order, and the small
// geometry helpers the drawable components use to add to it. Its buffers are reused frame after
// frame, so a steady scene draws without allocating.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawTarget.h"

namespace engine {

class Transform;

// A 2D affine map: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 operator()(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  // How long the local x and y axes come out (for rasterising at the drawn size).
  float ScaleX() const;
  float ScaleY() const;
  // The x and y part of a transform (depth dropped, so a turn about y squashes the width).
  static Affine2 FromMatrix(const Mat4& m);
};

// Part of a bitmap: u to the right, v downwards, both 0..1.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class DrawList {
 public:
  void Clear();
  // The target's rectangle in its pixels (0..width, 0..height): what lies wholly outside it is
  // left out. Unbounded (the default) keeps everything.
  void SetBounds(float width, float height);
  void ClearBounds() { bounded_ = false; }
  // Whether the rectangle (local units, mapped by m) reaches into the bounds; drawables ask
  // before rasterising what they would draw.
  bool Visible(const Affine2& m, float x0, float y0, float x1, float y1) const;
  // A rectangle given in local units (x0, y0 bottom left to x1, y1 top right) mapped by m. An
  // opaque bitmap covering the whole bounds drops what was added before it.
  void Quad(const BitmapPtr& bitmap, const Affine2& m, float x0, float y0, float x1, float y1,
            UvRect uv, Color color);
  // A convex polygon (a fan from its first point) with a bitmap coordinate per point.
  void Fan(const BitmapPtr& bitmap, const Affine2& m, const Vec2* points, const Vec2* uvs,
           int count, Color color);
  // A filled disc of plain colour, centre and radius in local units.
  void Disc(const Affine2& m, Vec2 centre, float radius, Color color, int segments = 20);
  // Hands the batches to the target in order.
  void Flush(DrawTarget& target) const;
  size_t TriangleCount() const { return indices_.size() / 3; }

 private:
  struct Batch {
    BitmapPtr bitmap;
    int firstIndex = 0, indexCount = 0;
  };
  void Open(const BitmapPtr& bitmap);
  // Whether an axis-aligned rectangle covers the whole bounds.
  bool Covers(const Affine2& m, float x0, float y0, float x1, float y1) const;
  int Vertex(Vec2 p, Vec2 uv, Color c);

  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
  size_t batchCount_ = 0;  // batches_ keeps its entries (and their storage) between frames
  bool bounded_ = false;
  float width_ = 0, height_ = 0;
};

// What a component needs to draw itself: the list, and how world units map to target pixels.
struct DrawContext {
  DrawList& list;
  Affine2 worldToPixel;
  float pixelsPerUnit = 72;  // target pixels per world unit (vertically)
  Affine2 LocalToPixel(const Transform& t) const;
};

}  // namespace engine
