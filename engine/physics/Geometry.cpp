/*
 * Supplies the 2D math under the colliders: affine placements, circle and polygon pieces, and the
 * splitting of an outline into convex pieces. Pieces are built in local units and placed with
 * Transformed, and Usable rejects those too small or degenerate. ConvexPieces passes a small
 * convex outline on whole and cuts other outlines into triangles. Cross and SignedArea are
 * positive for anticlockwise order, and the ear clipping depends on that sign.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Corners closer than this are one corner to the physics world (half its linear slop).
constexpr float kWeldDistance = 0.0025f;
constexpr float kMinArea = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

// Keeps the x and y rows of the matrix and its translation column; whatever involves z is dropped.
Affine2 Affine2::FromMatrix(const Mat4& m) {
  return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[0][3], m.m[1][3]};
}

Affine2 Affine2::Frame(Vec2 position, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c, -s, s, c, position.x, position.y};
}

// The product applies o first and this second, so a parent's placement goes on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
          c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

bool Affine2::Inverse(Affine2& out) const {
  float det = a * d - b * c;
  // A nearly zero determinant means the plane is squashed to a line or point; out stays untouched
  // then.
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  // Uses the inverse linear part just written to out, so these two lines must come after it.
  // Because out is written while this is still being read, the two must be different objects.
  out.tx = -(out.a * tx + out.b * ty);
  out.ty = -(out.c * tx + out.d * ty);
  return true;
}

float Affine2::ScaleX() const {
  return std::sqrt(a * a + c * c);
}
float Affine2::ScaleY() const {
  return std::sqrt(b * b + d * d);
}
float Affine2::Angle() const {
  return std::atan2(c, a);
}

bool Affine2::NearlyEqual(const Affine2& o, float t) const {
  return std::fabs(a - o.a) <= t && std::fabs(b - o.b) <= t && std::fabs(c - o.c) <= t &&
         std::fabs(d - o.d) <= t && std::fabs(tx - o.tx) <= t && std::fabs(ty - o.ty) <= t;
}

ShapePiece ShapePiece::Circle(Vec2 center, float radius) {
  ShapePiece p;
  p.kind = Kind::Circle;
  p.center = center;
  p.radius = radius;
  return p;
}

ShapePiece ShapePiece::Box(Vec2 center, Vec2 size) {
  ShapePiece p;
  // Absolute half sizes keep the corners anticlockwise from the bottom left even when a size is
  // negative.
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  p.count = 4;
  p.points[0] = {center.x - hx, center.y - hy};
  p.points[1] = {center.x + hx, center.y - hy};
  p.points[2] = {center.x + hx, center.y + hy};
  p.points[3] = {center.x - hx, center.y + hy};
  return p;
}

ShapePiece ShapePiece::Transformed(const Affine2& t) const {
  ShapePiece p = *this;
  if (kind == Kind::Circle) {
    // A circle stays a circle: under uneven scale it takes the larger axis.
    p.center = t.Apply(center);
    p.radius = radius * std::max(t.ScaleX(), t.ScaleY());
  } else {
    for (int i = 0; i < count; ++i)
      p.points[i] = t.Apply(points[i]);
  }
  return p;
}

bool ShapePiece::Usable() const {
  if (kind == Kind::Circle) return radius > kWeldDistance && std::isfinite(radius);
  if (count < 3) return false;
  // Counts corners only once when they nearly coincide: a four-corner piece with two corners 0.001
  // apart is judged as a triangle, and one with fewer than three distinct corners is refused.
  Vec2 unique[kMaxPieceCorners];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    bool near = false;
    for (int j = 0; j < n && !near; ++j)
      near = (points[i] - unique[j]).Length() < kWeldDistance;
    if (!near) unique[n++] = points[i];
  }
  if (n < 3) return false;
  return std::fabs(SignedArea(unique, n)) > kMinArea;
}

bool ShapePiece::operator==(const ShapePiece& o) const {
  if (kind != o.kind) return false;
  if (kind == Kind::Circle) return center == o.center && radius == o.radius;
  if (count != o.count) return false;
  // Corners are compared exactly and in order, so the same outline starting at another corner
  // counts as different.
  for (int i = 0; i < count; ++i)
    if (!(points[i] == o.points[i])) return false;
  return true;
}

float SignedArea(const Vec2* p, int n) {
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    // Shoelace sum: the unit square taken anticlockwise from (0,0) adds 0, 1, 1 and 0, giving area
    // 1; clockwise gives -1.
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

bool IsConvex(const Vec2* p, int n) {
  if (n < 3) return false;
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    // Nearly straight corners have no reliable turn direction and are skipped; if every corner is
    // straight, sign stays 0 and the outline is not convex.
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return sign != 0;
}

bool PointInPolygon(Vec2 p, const Vec2* pts, int n) {
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const Vec2& a = pts[i];
    const Vec2& b = pts[j];
    // Casts a ray to the right and flips at each edge it crosses. Counting just one end of an edge
    // as above keeps a shared corner from being counted twice, and it skips level edges, which
    // would divide by zero below.
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

void ConvexPieces(const std::vector<Vec2>& polygon, Vec2 offset, std::vector<ShapePiece>& out) {
  int n = int(polygon.size());
  if (n < 3) return;
  std::vector<Vec2> pts(polygon.begin(), polygon.end());
  for (Vec2& p : pts)
    p = p + offset;
  float area = SignedArea(pts.data(), n);
  if (std::fabs(area) <= kMinArea) return;
  // A convex outline keeps its given winding, which may be clockwise; the triangles cut below are
  // anticlockwise.
  if (n <= kMaxPieceCorners && IsConvex(pts.data(), n)) {
    ShapePiece piece;
    piece.count = n;
    std::copy(pts.begin(), pts.end(), piece.points);
    out.push_back(piece);
    return;
  }
  if (area < 0) std::reverse(pts.begin(), pts.end());
  // Ear clipping over an index ring; the polygon runs anticlockwise from here on.
  std::vector<int> ring(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    ring[size_t(i)] = i;
  // Corner k is an ear when it turns left and no other remaining corner lies in or on the triangle
  // it forms with its neighbours, so cutting it off leaves the rest of the outline intact.
  auto isEar = [&](size_t k) {
    size_t m = ring.size();
    Vec2 a = pts[size_t(ring[(k + m - 1) % m])], b = pts[size_t(ring[k])],
         c = pts[size_t(ring[(k + 1) % m])];
    if (Cross(a, b, c) <= 1e-9f) return false;  // a reflex or flat corner
    for (size_t j = 0; j < m; ++j) {
      if (j == k || j == (k + m - 1) % m || j == (k + 1) % m) continue;
      Vec2 p = pts[size_t(ring[j])];
      if (Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) return false;
    }
    return true;
  };
  size_t guard = 0;
  while (ring.size() > 3 && guard < size_t(n) * size_t(n)) {
    ++guard;
    bool clipped = false;
    for (size_t k = 0; k < ring.size(); ++k) {
      if (!isEar(k)) continue;
      size_t m = ring.size();
      ShapePiece tri;
      tri.count = 3;
      tri.points[0] = pts[size_t(ring[(k + m - 1) % m])];
      tri.points[1] = pts[size_t(ring[k])];
      tri.points[2] = pts[size_t(ring[(k + 1) % m])];
      out.push_back(tri);
      ring.erase(ring.begin() + long(k));
      clipped = true;
      // Erasing shifts the positions and gives the neighbours new corners, so the scan starts
      // over. An L of six corners loses three ears this way and ends with four triangles.
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was clipped
  }
  if (ring.size() == 3) {
    ShapePiece tri;
    tri.count = 3;
    for (int i = 0; i < 3; ++i)
      tri.points[i] = pts[size_t(ring[size_t(i)])];
    // The last three corners may be nearly in line, and such a sliver is left out.
    if (std::fabs(SignedArea(tri.points, 3)) > kMinArea) out.push_back(tri);
  }
}

}  // namespace engine::detail
