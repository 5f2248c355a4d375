/*
 * Turns the pointer into a cutting edge. Update first checks whether cutting is allowed, then
 * handles press, release and movement in that order. StartCutting and StopCutting bracket a swipe
 * and own its trail, while UpdateBlade moves the body and switches the collider by speed.
 */
#include "game/activities/tomato_slicing/Blade.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ModalLayer.h"
#include "engine/render/Camera.h"

namespace game {

void Blade::Start() {
  rb = GetComponent<engine::Rigidbody2D>();
  circle = GetComponent<engine::CircleCollider2D>();
  circle->SetEnabled(false);
}

engine::Vec2 Blade::PointerInWorld() {
  engine::Vec2 p = engine::Input::PointerPosition();
  return engine::Camera::Main()->ScreenToWorldPoint({p.x, p.y, 0}).XY();
}

void Blade::Update() {
  if (IsStopped || engine::ModalLayer::AnyLive()) {
    if (isCutting) StopCutting();
    return;
  }
  if (engine::Input::PrimaryPressedThisFrame()) StartCutting();
  // A press and release in the same frame start and end the swipe here, so UpdateBlade is skipped.
  if (engine::Input::PrimaryReleasedThisFrame()) StopCutting();
  if (isCutting) UpdateBlade();
}

void Blade::StartCutting() {
  // A press during a running swipe closes that one first; otherwise its trail would lose its
  // handle and never be scheduled for destruction.
  if (isCutting) StopCutting();
  isCutting = true;
  previousPosition = PointerInWorld();
  // The blade jumps to the finger with its edge off, so nothing between is cut.
  circle->SetEnabled(false);
  GetTransform().SetPosition({previousPosition.x, previousPosition.y, 0});
  rb->MovePosition(previousPosition);
  currentTrail = engine::SceneLoader::Instantiate(trail, ObjectHandle());
}

void Blade::StopCutting() {
  isCutting = false;
  circle->SetEnabled(false);
  if (currentTrail) {
    // The trail stays where it was drawn rather than following the next swipe.
    currentTrail->SetParent({}, true);
    engine::Destroy(*currentTrail, kTrailLifeSeconds);
  }
  currentTrail = {};
}

void Blade::UpdateBlade() {
  const engine::Vec2 now = PointerInWorld();
  rb->MovePosition(now);
  const float moved = (now - previousPosition).Length();
  const float dt = engine::Time::DeltaTime();
  // With the default 3.6, moving 0.1 units in 1/60 s is 6 units per second and cuts; 0.05 units is
  // 3 and does not. A zero frame time leaves the edge off and avoids the division.
  circle->SetEnabled(dt > 0 && moved / dt > minCuttingVelocity);
  previousPosition = now;
}

PELLOWIN_COMPONENT(Blade) {
  type.Field("trail", &Blade::trail);
  type.Field("minCuttingVelocity", &Blade::minCuttingVelocity);
}

}  // namespace game
