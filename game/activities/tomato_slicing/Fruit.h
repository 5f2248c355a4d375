#pragma once
// Fruit: a vegetable thrown up in the slicing game (a template with a dynamic body and a
// trigger). When it starts it is thrown along its up direction with a random impulse from 8 to
// 13 and falls under gravity. A collider tagged "Blade" entering its trigger slices it: the
// cutting cue, the sliced copy in its place (destroyed 3 s later), one step of the bar, and the
// vegetable gone at once. Anything else passes through.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class Fruit : public engine::Component {
 public:
  static constexpr float kMinForce = 8, kMaxForce = 13;
  static constexpr float kSliceLifeSeconds = 3;

  std::string SlicedTomato;  // the template of the sliced copy
  engine::Handle<engine::Rigidbody2D> rb;
  float startForce = 15;  // replaced by a random impulse when the vegetable starts

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  bool sliced_ = false;
};

// SlicedHalves: the sliced copy's two halves (children with dynamic bodies) fly apart, turning,
// and fall.
class SlicedHalves : public engine::Component {
 public:
  float spread = 2.5f;  // sideways speed of each half, world units per second
  float lift = 2;       // upward speed
  float spin = 220;     // degrees per second

  void Start() override;
};

}  // namespace game
