#pragma once
// MoveLoopHelper: a looping x and y movement set up in the scene (a drifting decoration),
// started when the component starts unless playOnce is set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/tween/LoopTween.h"

namespace game {

class MoveLoopHelper : public engine::Component {
 public:
  enum ToTransform { MoveTo = 0, MoveFrom = 1 };

  engine::LoopEase EaseType = engine::LoopEase::Linear;
  engine::LoopCode loopType = engine::LoopCode::None;
  ToTransform toTransform = MoveTo;
  engine::Vec3 EndPoint{};  // x and y: the point to move to, or from
  float time = 1.0f;        // seconds of one run
  float delay = 0;          // seconds before every run
  // Marks a helper whose motion is not started with the component: it stays still.
  bool playOnce = false;
  bool islocal = false;  // EndPoint in the parent's space instead of world space

  void Start() override;
  void Update() override;
  // Starts the loop on this object; MoveFrom first places it at EndPoint.
  void PlayTween();

  // For the whole run: true until the first helper's frame step clears it (the one-shot drift of
  // the first helper that starts is still to come).
  struct RunFlags : engine::System {
    bool playTweenForOnce = true;
  };
  static RunFlags& ForRun();
};

}  // namespace game
