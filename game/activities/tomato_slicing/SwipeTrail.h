#pragma once
// SwipeTrail: draws the path its object moves along as a line of soft dots that shrink and fade
// (the particle system on its first child). Every frame it lays dots `spacing` apart from where
// it was to where it is now, so a fast swipe draws an unbroken line.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class SwipeTrail : public engine::Component {
 public:
  float spacing = 0.08f;  // world units between dots
  int maxDotsPerFrame = 60;

  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::ParticleSystem> dots_;
  engine::Vec2 last_;
};

}  // namespace game
