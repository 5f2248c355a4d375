#pragma once
// RotateLoopHelper: a looping rotation set up in the scene (a rocking title word or carrot),
// started when the component starts. Angles turn the shortest way round, in world space.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/LoopTween.h"

namespace game {

class RotateLoopHelper : public engine::Component {
 public:
  enum ToTransform { RotateTo = 0, RotateFrom = 1 };

  engine::LoopEase EaseType = engine::LoopEase::Linear;
  engine::LoopCode loopType = engine::LoopCode::None;
  ToTransform toTransform = RotateTo;
  engine::Vec3 EndingRotation{};  // Euler angles in degrees
  float time = 1.0f;              // seconds of one run
  float delay = 0;                // seconds before every run

  void Start() override { PlayTween(); }
  // Starts the loop on this object; RotateFrom first turns it to EndingRotation.
  void PlayTween();
};

}  // namespace game
