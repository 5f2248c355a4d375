#pragma once
// Blade: the invisible blade of the slicing game, a kinematic body with a circle collider on an
// object tagged "Blade". A press starts a swipe (and its trail, a copy of the trail template
// under the blade); while the finger is down the blade follows it, and its collider is the
// cutting edge only in the frames the finger moves faster than minCuttingVelocity, so a slow
// drag or a finger held still never cuts. The release ends the swipe: the edge goes off and the
// trail stays where it was drawn until it is destroyed 2 s later.
//
// The speed is the distance the finger moved divided by the frame's time, so the same swipe cuts
// at any frame rate. While IsStopped (the game is over) or while an open panel holds the pointer,
// the blade ignores the finger and ends a swipe that was going on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class Blade : public engine::Component {
 public:
  static constexpr float kTrailLifeSeconds = 2;

  std::string trail;                // the trail template
  float minCuttingVelocity = 3.6f;  // world units per second (0.06 a frame at 60 frames)
  bool isCutting = false;
  engine::Vec2 previousPosition;
  engine::Handle<engine::SceneObject> currentTrail;
  engine::Handle<engine::Rigidbody2D> rb;
  engine::Handle<engine::CircleCollider2D> circle;  // the cutting edge
  bool IsStopped = false;

  void Start() override;
  void Update() override;

 private:
  void StartCutting();
  void StopCutting();
  void UpdateBlade();
  static engine::Vec2 PointerInWorld();
};

}  // namespace game
