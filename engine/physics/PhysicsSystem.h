#pragma once
// PhysicsSystem: the engine module that runs 2D physics. Each frame it adds the frame's game
// time to an accumulator and runs fixed steps of 0.02 s while a whole step is due (at most
// kMaxStepsPerFrame; a longer stall is dropped, not caught up), so a time scale of 0 stops it.
// One fixed step:
//   1. brings the world up to date: colliders and bodies that came, went or changed shape, and
//      every transform moved by hand since the last step (bodies are placed where it says);
//   2. advances the bodies by 0.02 s under gravity (0, -9.81 by default) and solid contacts;
//   3. writes dynamic and kinematic bodies back to their transforms;
//   4. finds every overlapping pair with a trigger in it by testing the shapes themselves, so
//      pairs of bodies the solver ignores (a transform-moved or kinematic tool over a standing
//      target) trigger like any other;
//   5. delivers the step's collision and trigger events (see Collider2D.h).
// It also reports colliders and pointer hit areas under the pointer to input: the front-most
// object with a PointerReceiver and an enabled collider (triggers too) or hit area takes a press.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class PointerHitArea;
class Input;
class SceneObject;

class PhysicsSystem : public System {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 16;

  // Registers its pointer hit source with input (when there is one).
  explicit PhysicsSystem(Input* input);
  ~PhysicsSystem() override;

  // The physics of the current engine (null when none is installed).
  static PhysicsSystem* Instance();

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  void StepPhysics() override;
  // Runs one fixed step now, whatever the clock says (tools and benchmarks).
  void Step();
  // The trigger contacts of object's colliders (its own and its descendants') brought up to date
  // now, between steps, without moving anything, and delivered at once: a pair begun since the
  // last step gets its enter, and every pair they are in gets a stay. A tool let go calls it
  // while it is still held, so a release over a target counts however short the rest there was
  // (a step may not have run since the tool arrived). The next step goes on from these pairs
  // (no second enter). Nothing during a step.
  void TouchNow(const SceneObject& object);
  long long StepCount() const;

  // What the world holds (for tests and tools).
  int ColliderCount() const;
  int BodyCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class PointerHitArea;
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void Register(Rigidbody2D& r);
  void Unregister(Rigidbody2D& r);
  void Register(PointerHitArea& a);
  void Unregister(PointerHitArea& a);
  // Rigidbody2D calls, forwarded to its body once it exists.
  Vec2 BodyVelocity(const Rigidbody2D& r) const;
  void SetBodyVelocity(Rigidbody2D& r, Vec2 v);
  float BodyAngularVelocity(const Rigidbody2D& r) const;
  void SetBodyAngularVelocity(Rigidbody2D& r, float radiansPerSecond);
  bool BodyPlacement(const Rigidbody2D& r, Vec2& position, float& radians) const;
  bool ApplyBodyForce(Rigidbody2D& r, Vec2 force, bool impulse);
  Handle<Rigidbody2D> BodyOf(const Collider2D& c) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
