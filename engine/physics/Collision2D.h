#pragma once
// Collision2D: what OnCollisionEnter2D and OnCollisionExit2D tell a component about a solid
// contact, seen from its own object. Taken at the moment of the first touch, before the bodies
// push each other apart (so the relative velocity is the speed of the impact).
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct Collision2D {
  Handle<Collider2D> collider;      // the other object's collider
  Handle<Collider2D> ownCollider;   // this object's collider
  Handle<SceneObject> otherObject;  // the object that was touched
  Handle<Rigidbody2D> otherBody;    // its rigid body (empty when it has none)
  Vec2 relativeVelocity;            // the other's velocity minus this one's, at the contact
  Vec2 normal;                      // unit vector from this collider towards the other
  int contactCount = 0;             // 0 on exit
  Vec2 contacts[2];                 // world points of the touch
};

}  // namespace engine
