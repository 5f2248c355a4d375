#pragma once
// Plane geometry shared by the colliders, the pointer hit areas and the physics world: 2D affine
// placements taken from an object's world matrix, and shapes as convex pieces (a circle, or a
// polygon of at most eight corners, the most one physics shape can hold).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

// x' = a x + b y + tx, y' = c x + d y + ty: the plane part of a world matrix.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 FromMatrix(const Mat4& m);
  // A rigid placement: a rotation by radians, then a move.
  static Affine2 Frame(Vec2 position, float radians);

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  // False (and out untouched) when the placement squashes the plane flat.
  bool Inverse(Affine2& out) const;
  float ScaleX() const;  // length of the transformed x axis
  float ScaleY() const;
  float Angle() const;  // radians of the transformed x axis
  bool NearlyEqual(const Affine2& o, float tolerance) const;
};

constexpr int kMaxPieceCorners = 8;

struct ShapePiece {
  enum class Kind : uint8_t { Circle, Polygon };
  Kind kind = Kind::Polygon;
  int count = 0;  // polygon corners
  Vec2 points[kMaxPieceCorners];
  Vec2 center;  // circle
  float radius = 0;

  static ShapePiece Circle(Vec2 center, float radius);
  static ShapePiece Box(Vec2 center, Vec2 size);

  ShapePiece Transformed(const Affine2& t) const;
  // Whether physics can hold the piece: a circle with a radius, a polygon that keeps at least
  // three corners a physics slop apart and encloses some area. A collider scaled to nothing has
  // no usable pieces and simply touches nothing.
  bool Usable() const;
  bool operator==(const ShapePiece& o) const;
};

// Signed area (positive when the corners run anticlockwise).
float SignedArea(const Vec2* points, int count);
bool IsConvex(const Vec2* points, int count);
// Even-odd test, so it works for any simple polygon.
bool PointInPolygon(Vec2 p, const Vec2* points, int count);
// Splits a simple polygon into convex pieces: the polygon itself when it is convex and small
// enough, otherwise triangles by ear clipping. Degenerate input gives no pieces.
void ConvexPieces(const std::vector<Vec2>& polygon, Vec2 offset, std::vector<ShapePiece>& out);

}  // namespace engine::detail
