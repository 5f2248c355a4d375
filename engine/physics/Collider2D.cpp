/*
 * Connects the box, circle and polygon shapes to physics and answers point tests against them.
 * Enabling registers a collider with the current physics system, and disabling or destroying it
 * unregisters it. Point tests use the transform and fields as they are now, while physics gets its
 * shape through TakeShapeChange and LocalPieces, which work in local units.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using detail::Affine2;
using detail::ShapePiece;

PELLOWIN_COMPONENT(BoxCollider2D) {
  type.Field("offset", &BoxCollider2D::offset);
  type.Field("isTrigger", &BoxCollider2D::isTrigger);
  type.Field("size", &BoxCollider2D::size);
}

PELLOWIN_COMPONENT(CircleCollider2D) {
  type.Field("offset", &CircleCollider2D::offset);
  type.Field("isTrigger", &CircleCollider2D::isTrigger);
  type.Field("radius", &CircleCollider2D::radius);
}

PELLOWIN_COMPONENT(PolygonCollider2D) {
  type.Field("offset", &PolygonCollider2D::offset);
  type.Field("isTrigger", &PolygonCollider2D::isTrigger);
  type.Field("points", &PolygonCollider2D::points);
}

Collider2D::~Collider2D() {
  if (system_) system_->Unregister(*this);
}

void Collider2D::OnEnable() {
  if (PhysicsSystem* p = PhysicsSystem::Instance()) p->Register(*this);
}

void Collider2D::OnDisable() {
  // Leaves through the stored system_ rather than Instance(), which may by now be null or another
  // system.
  if (system_) system_->Unregister(*this);
}

Handle<Rigidbody2D> Collider2D::AttachedRigidbody() const {
  if (system_) return system_->BodyOf(*this);
  // Outside a system, the body is looked up through the hierarchy instead.
  return Object().GetComponentInParent<Rigidbody2D>();
}

Affine2 Collider2D::WorldPlacement() const {
  return Affine2::FromMatrix(GetTransform().LocalToWorld());
}

bool Collider2D::ToLocal(Vec2 world, Vec2& local) const {
  Affine2 inverse;
  // A flat scale has no inverse; local is then left unset, so callers must check the result before
  // using it.
  if (!WorldPlacement().Inverse(inverse)) return false;
  local = inverse.Apply(world);
  return true;
}

// ---- box ----

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 p;
  if (!ToLocal(world, p)) return false;
  // Edges count as inside, and a negative size acts like a positive one: size (-2, 1) reaches 1 to
  // each side of offset.x and 0.5 above and below offset.y.
  return std::fabs(p.x - offset.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(p.y - offset.y) <= std::fabs(size.y) * 0.5f;
}

void BoxCollider2D::LocalPieces(std::vector<ShapePiece>& out) const {
  out.push_back(ShapePiece::Box(offset, size));
}

// Asking uses up the answer: a second call with no edit in between returns false.
bool BoxCollider2D::TakeShapeChange() {
  bool changed = !(offset == seenOffset_) || !(size == seenSize_);
  seenOffset_ = offset;
  seenSize_ = size;
  return changed;
}

// ---- circle ----

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  // The same circle physics uses: under uneven scale it takes the larger axis.
  ShapePiece circle = ShapePiece::Circle(offset, radius).Transformed(WorldPlacement());
  return (world - circle.center).Length() <= circle.radius;
}

void CircleCollider2D::LocalPieces(std::vector<ShapePiece>& out) const {
  out.push_back(ShapePiece::Circle(offset, radius));
}

bool CircleCollider2D::TakeShapeChange() {
  bool changed = !(offset == seenOffset_) || radius != seenRadius_;
  seenOffset_ = offset;
  seenRadius_ = radius;
  return changed;
}

// ---- polygon ----

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 p;
  if (points.size() < 3 || !ToLocal(world, p)) return false;
  // The corners are stored without the offset, so it is taken off the point instead.
  return detail::PointInPolygon(p - offset, points.data(), int(points.size()));
}

void PolygonCollider2D::LocalPieces(std::vector<ShapePiece>& out) const {
  // These pieces already include the offset and are rebuilt only by TakeShapeChange, so call that
  // first; before its first call nothing is added here.
  out.insert(out.end(), pieces_.begin(), pieces_.end());
}

bool PolygonCollider2D::TakeShapeChange() {
  // split_ forces the first split even when the fields happen to equal the remembered defaults.
  bool changed = !split_ || !(offset == seenOffset_) || points != seenPoints_;
  if (!changed) return false;
  split_ = true;
  seenOffset_ = offset;
  seenPoints_ = points;
  pieces_.clear();
  detail::ConvexPieces(points, offset, pieces_);
  return true;
}

}  // namespace engine
