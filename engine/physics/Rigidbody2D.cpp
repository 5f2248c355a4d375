/*
 * Gives game code one way to read and drive a body whether or not physics has taken it up. While
 * system_ is set, calls go to the physics system; otherwise velocities and forces rest in the
 * pending fields, and placement is read from the transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PELLOWIN_COMPONENT(Rigidbody2D) {
  type.Field("bodyType", &Rigidbody2D::bodyType);
  type.Field("mass", &Rigidbody2D::mass);
  type.Field("gravityScale", &Rigidbody2D::gravityScale);
  type.Field("drag", &Rigidbody2D::drag);
  type.Field("angularDrag", &Rigidbody2D::angularDrag);
  type.Field("freezeRotation", &Rigidbody2D::freezeRotation);
  type.Field("simulated", &Rigidbody2D::simulated);
}

Rigidbody2D::~Rigidbody2D() {
  if (system_) system_->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* p = PhysicsSystem::Instance()) p->Register(*this);
}

void Rigidbody2D::OnDisable() {
  if (system_) system_->Unregister(*this);
}

Vec2 Rigidbody2D::Velocity() const {
  return system_ ? system_->BodyVelocity(*this) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (system_)
    system_->SetBodyVelocity(*this, v);
  else
    pendingVelocity_ = v;
}

// The physics side and pendingAngular_ both hold radians per second; the getter and setter
// convert, so 180 degrees is kept as about 3.14.
float Rigidbody2D::AngularVelocity() const {
  return (system_ ? system_->BodyAngularVelocity(*this) : pendingAngular_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  float w = degreesPerSecond * kDegToRad;
  if (system_)
    system_->SetBodyAngularVelocity(*this, w);
  else
    pendingAngular_ = w;
}

Vec2 Rigidbody2D::Position() const {
  Vec2 p;
  float a;
  if (system_ && system_->BodyPlacement(*this, p, a)) return p;
  return GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
  Vec2 p;
  float a;
  if (system_ && system_->BodyPlacement(*this, p, a)) return a * kRadToDeg;
  return GetTransform().EulerAngles().z;
}

// Pending calls add up, forces apart from impulses: impulses of (1, 0) and (2, 0) are kept as (3,
// 0).
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  bool impulse = mode == ForceMode2D::Impulse;
  if (system_ && system_->ApplyBodyForce(*this, force, impulse)) return;
  // Before the body's first step: kept and applied then.
  if (impulse)
    pendingImpulse_ = pendingImpulse_ + force;
  else
    pendingForce_ = pendingForce_ + force;
}

// Only the latest target is kept: a second call before the move is carried out replaces the first.
void Rigidbody2D::MovePosition(Vec2 position) {
  hasPendingMove_ = true;
  pendingMove_ = position;
}

}  // namespace engine
