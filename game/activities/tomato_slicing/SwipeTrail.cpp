/*
 * Converts movement into evenly spaced particles by moving the emitter along the path and emitting
 * one dot at each stop.
 */
#include "game/activities/tomato_slicing/SwipeTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void SwipeTrail::Start() {
  if (Object().ChildCount() > 0)
    dots_ = Object().GetChild(0)->GetComponent<engine::ParticleSystem>();
  last_ = GetTransform().Position().XY();
}

void SwipeTrail::Update() {
  if (!dots_) return;
  const engine::Vec2 now = GetTransform().Position().XY();
  const engine::Vec2 step = now - last_;
  const float length = step.Length();
  // A move of 0.2 at spacing 0.08 gives 2 dots, at 0.08 and 0.16.
  const int dots = std::min(maxDotsPerFrame, int(std::floor(length / spacing)));
  engine::Transform& at = dots_->GetTransform();
  for (int i = 1; i <= dots; ++i) {
    const float k = float(i) * spacing / length;
    at.SetPosition({last_.x + step.x * k, last_.y + step.y * k, 0});
    dots_->Emit(1);
  }
  // Advances just to the last dot laid, so the remaining 0.04 counts towards the next frame, as
  // does any distance cut off by the cap.
  if (dots > 0)
    last_ = {last_.x + step.x * (float(dots) * spacing / length),
             last_.y + step.y * (float(dots) * spacing / length)};
  at.SetLocalPosition({0, 0, 0});
}

PELLOWIN_COMPONENT(SwipeTrail) {
  type.Field("spacing", &SwipeTrail::spacing);
  type.Field("maxDotsPerFrame", &SwipeTrail::maxDotsPerFrame);
}

}  // namespace game
