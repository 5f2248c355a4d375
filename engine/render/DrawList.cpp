/*
 * Collects a frame's shapes as pixel-space triangles in shared vertex and index arrays, split into
 * batches wherever the bitmap changes. Each shape is culled first, then opens or continues a
 * batch, appends its vertices and indices, and raises that batch's index count. Flush replays the
 * batches in the order they were added, which is what keeps later shapes in front.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

float Affine2::ScaleX() const {
  // The local x axis maps to the column (a, c), so its length is the scale even under rotation.
  return std::hypot(a, c);
}
float Affine2::ScaleY() const {
  return std::hypot(b, d);
}

Affine2 Affine2::FromMatrix(const Mat4& m) {
  return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[0][3], m.m[1][3]};
}

Affine2 DrawContext::LocalToPixel(const Transform& t) const {
  return worldToPixel * Affine2::FromMatrix(t.LocalToWorld());
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  // The entries stay for reuse, so their bitmap references must be dropped by hand or they would
  // keep old bitmaps alive.
  for (size_t i = 0; i < batchCount_; ++i)
    batches_[i].bitmap.reset();
  batchCount_ = 0;
}

void DrawList::SetBounds(float width, float height) {
  bounded_ = true;
  width_ = width;
  height_ = height;
}

namespace {

struct Box {
  // Starts inside out, so the first point added sets all four sides.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void Add(Vec2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
};

// A pixel of margin: a copy rounded to whole pixels may reach one further.
bool Overlaps(const Box& b, float width, float height) {
  return b.x1 >= -1 && b.y1 >= -1 && b.x0 <= width + 1 && b.y0 <= height + 1;
}

}  // namespace

bool DrawList::Visible(const Affine2& m, float x0, float y0, float x1, float y1) const {
  if (!bounded_) return true;
  Box b;
  b.Add(m({x0, y0}));
  b.Add(m({x1, y0}));
  b.Add(m({x1, y1}));
  b.Add(m({x0, y1}));
  return Overlaps(b, width_, height_);
}

bool DrawList::Covers(const Affine2& m, float x0, float y0, float x1, float y1) const {
  // A turned rectangle does not fill its bounding box, so the box test below would claim corners
  // it leaves open. Without rotation or skew, two opposite corners are enough, and Box sorts them
  // if the map flips an axis.
  if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
  Box b;
  b.Add(m({x0, y0}));
  b.Add(m({x1, y1}));
  return b.x0 <= 0 && b.y0 <= 0 && b.x1 >= width_ && b.y1 >= height_;
}

void DrawList::Open(const BitmapPtr& bitmap) {
  // Only the latest batch may be continued. Joining an earlier one with the same bitmap would draw
  // this shape beneath what came between.
  if (batchCount_ > 0 && batches_[batchCount_ - 1].bitmap == bitmap) return;
  if (batchCount_ == batches_.size()) batches_.emplace_back();
  Batch& b = batches_[batchCount_++];
  b.bitmap = bitmap;
  b.firstIndex = int(indices_.size());
  b.indexCount = 0;
}

int DrawList::Vertex(Vec2 p, Vec2 uv, Color c) {
  // Clamping first keeps out-of-range colours from wrapping round in the byte: 1.2 becomes 255,
  // and 0.5 becomes 128.
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  DrawVertex v;
  v.x = p.x;
  v.y = p.y;
  v.r = byte(c.r);
  v.g = byte(c.g);
  v.b = byte(c.b);
  v.a = byte(c.a);
  v.u = uv.x;
  v.v = uv.y;
  vertices_.push_back(v);
  return int(vertices_.size()) - 1;
}

void DrawList::Quad(const BitmapPtr& bitmap, const Affine2& m, float x0, float y0, float x1,
                    float y1, UvRect uv, Color color) {
  if (color.a <= 0 || !Visible(m, x0, y0, x1, y1)) return;
  if (bounded_ && bitmap && bitmap->opaque && color.a >= 1 && Covers(m, x0, y0, x1, y1))
    Clear();  // everything drawn so far is hidden behind it
  Open(bitmap);
  // Local y grows upwards but v grows downwards, so the bottom corners take v1 and the top ones
  // v0.
  int i0 = Vertex(m({x0, y0}), {uv.u0, uv.v1}, color);
  int i1 = Vertex(m({x1, y0}), {uv.u1, uv.v1}, color);
  int i2 = Vertex(m({x1, y1}), {uv.u1, uv.v0}, color);
  int i3 = Vertex(m({x0, y1}), {uv.u0, uv.v0}, color);
  for (int i : {i0, i1, i2, i0, i2, i3})
    indices_.push_back(i);
  batches_[batchCount_ - 1].indexCount += 6;
}

void DrawList::Fan(const BitmapPtr& bitmap, const Affine2& m, const Vec2* points, const Vec2* uvs,
                   int count, Color color) {
  if (count < 3 || color.a <= 0) return;
  if (bounded_) {
    Box b;
    for (int i = 0; i < count; ++i)
      b.Add(m(points[i]));
    if (!Overlaps(b, width_, height_)) return;
  }
  Open(bitmap);
  int first = Vertex(m(points[0]), uvs[0], color);
  for (int i = 1; i < count; ++i)
    Vertex(m(points[i]), uvs[i], color);
  // Every triangle shares the first point: five points give three triangles and nine indices,
  // matching 3 * (count - 2).
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(first);
    indices_.push_back(first + i);
    indices_.push_back(first + i + 1);
  }
  batches_[batchCount_ - 1].indexCount += 3 * (count - 2);
}

void DrawList::Disc(const Affine2& m, Vec2 centre, float radius, Color color, int segments) {
  if (color.a <= 0 || radius <= 0) return;
  if (!Visible(m, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius))
    return;
  segments = std::clamp(segments, 6, 64);
  Open(nullptr);
  int c = Vertex(m(centre), {0, 0}, color);
  for (int i = 0; i < segments; ++i) {
    float t = 2 * kPi * float(i) / float(segments);
    Vertex(m({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)}), {0, 0}, color);
  }
  for (int i = 0; i < segments; ++i) {
    indices_.push_back(c);
    indices_.push_back(c + 1 + i);
    // The modulo closes the ring: with 20 segments the last triangle joins rim point 20 back to
    // rim point 1.
    indices_.push_back(c + 1 + (i + 1) % segments);
  }
  batches_[batchCount_ - 1].indexCount += 3 * segments;
}

void DrawList::Flush(DrawTarget& target) const {
  for (size_t i = 0; i < batchCount_; ++i) {
    const Batch& b = batches_[i];
    if (b.indexCount == 0) continue;
    // Indices count from the start of the whole vertex array, so every batch passes all vertices
    // and only its own slice of indices.
    target.DrawTriangles(b.bitmap, vertices_.data(), int(vertices_.size()),
                         indices_.data() + b.firstIndex, b.indexCount);
  }
}

}  // namespace engine
