#pragma once
// 2D colliders: the shapes physics and the pointer see on an object. A box, a circle or a
// polygon, in the object's local units (moved by `offset`), placed in the world by the object's
// transform with its parents' scale and rotation. A collider takes part while it is enabled and
// its object is active. It rides on the nearest Rigidbody2D on its object or above it; without
// one it stands still wherever its transform puts it (dragging or tweening the object moves it).
//
// A trigger only reports overlaps: every component of both objects gets OnTriggerEnter2D when two
// colliders start to overlap (at least one a trigger), OnTriggerStay2D once per fixed step while
// they go on overlapping (not in the step of the enter) and OnTriggerExit2D when they part. This
// holds whatever bodies they ride on: a collider moved only by its transform, or by a kinematic
// body, triggers against a standing trigger. Solid colliders touching a dynamic body get
// OnCollisionEnter2D at the first touch and OnCollisionExit2D when they part. Colliders riding on
// the same rigid body, or sitting on the same object, never report each other.
//
// Leaving ends contacts silently: switching a collider off, deactivating or destroying its object
// or the collider, or switching its rigid body's `simulated` off sends no exit to either side.
// Taking part again while still overlapping gives a fresh enter at the next step. So a tool
// that a target switches off when it accepts it does not also see itself leave the target.
//
// The hooks reach every component of the object that is not destroyed, switched on or not. A
// hook that switches off, destroys or reparents objects is safe: events still due for colliders
// that stopped taking part are dropped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Rigidbody2D;
class PhysicsSystem;
struct ColliderProxy;

class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;

  ~Collider2D() override;

  // The rigid body this collider rides on (empty when it stands on its own).
  Handle<Rigidbody2D> AttachedRigidbody() const;
  // Whether a world point lies inside the shape as the transform places it now.
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // Whether the collider takes part in physics right now.
  bool Participating() const { return proxy_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The placement of the object's local units in the world.
  detail::Affine2 WorldPlacement() const;
  // Local point of a world point; false when the object is scaled flat.
  bool ToLocal(Vec2 world, Vec2& local) const;

 private:
  friend class PhysicsSystem;
  // The shape as convex pieces in the object's local units.
  virtual void LocalPieces(std::vector<detail::ShapePiece>& out) const = 0;
  // Whether the shape's fields changed since the last call; remembers them.
  virtual bool TakeShapeChange() = 0;

  PhysicsSystem* system_ = nullptr;
  ColliderProxy* proxy_ = nullptr;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;

 private:
  void LocalPieces(std::vector<detail::ShapePiece>& out) const override;
  bool TakeShapeChange() override;
  Vec2 seenOffset_, seenSize_;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;

 private:
  void LocalPieces(std::vector<detail::ShapePiece>& out) const override;
  bool TakeShapeChange() override;
  Vec2 seenOffset_;
  float seenRadius_ = 0;
};

// Corners of one simple outline (concave is fine: it is split into convex pieces).
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  bool OverlapPoint(Vec2 world) const override;

 private:
  void LocalPieces(std::vector<detail::ShapePiece>& out) const override;
  bool TakeShapeChange() override;
  Vec2 seenOffset_;
  std::vector<Vec2> seenPoints_;
  std::vector<detail::ShapePiece> pieces_;  // cached split of the outline
  bool split_ = false;
};

}  // namespace engine
