#pragma once
// Rigidbody2D: puts its object (and the colliders on it and below it) under physics.
//   Dynamic   falls with gravity, is pushed by forces, impulses and solid contacts; physics
//             writes its position and rotation back to the transform after every fixed step.
//   Kinematic moves only by its velocity or MovePosition; nothing pushes it.
//   Static    stands still unless its transform is moved.
// Moving the transform of any body by hand places the body there at the next step. The fields
// may be changed at any time; they take effect at the next fixed step. Velocities, forces and
// moves asked for before the body's first step are kept and applied then.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

class PhysicsSystem;
struct BodyProxy;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D {
  Force,    // newtons, acting over the next fixed step
  Impulse,  // an instant change of momentum (velocity change times mass)
};

template <>
struct EnumNames<BodyType> {
  static constexpr const char* const values[] = {"Dynamic", "Kinematic", "Static"};
  static constexpr const char* const* names = values;
  static constexpr int count = 3;
};
template <>
struct EnumNames<ForceMode2D> {
  static constexpr const char* const values[] = {"Force", "Impulse"};
  static constexpr const char* const* names = values;
  static constexpr int count = 2;
};

class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;          // kilograms, whatever the colliders' sizes
  float gravityScale = 1;  // multiplies the world's gravity
  float drag = 0;          // linear damping
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool simulated = true;  // false: the body and its colliders leave physics (no events)

  ~Rigidbody2D() override;

  Vec2 Velocity() const;  // world units per second
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees per second, anticlockwise
  void SetAngularVelocity(float degreesPerSecond);
  // The body's world position and rotation (degrees) as physics sees them.
  Vec2 Position() const;
  float Rotation() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to a world position during the next fixed step: a kinematic body sweeps
  // there (touching what lies on the way), a dynamic or static one is placed there.
  void MovePosition(Vec2 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  BodyProxy* proxy_ = nullptr;
  // Kept until the body exists.
  Vec2 pendingVelocity_;
  float pendingAngular_ = 0;
  Vec2 pendingImpulse_, pendingForce_;
  bool hasPendingMove_ = false;
  Vec2 pendingMove_;
};

}  // namespace engine
