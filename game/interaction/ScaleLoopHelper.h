#pragma once
// ScaleLoopHelper: a looping x and y scale set up in the scene (a pulse on the tool to use
// next, or idle motion on a title word), started when the component starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/LoopTween.h"

namespace game {

class ScaleLoopHelper : public engine::Component {
 public:
  enum ToTransform { ScaleTo = 0, ScaleFrom = 1 };

  engine::LoopEase EaseType = engine::LoopEase::Linear;
  engine::LoopCode loopType = engine::LoopCode::None;
  ToTransform toTransform = ScaleTo;
  engine::Vec3 EndPoint{};  // x and y: the scale to tween to, or from
  float time = 1.0f;        // seconds of one run
  float delay = 0;          // seconds before every run

  void Start() override { PlayTween(); }
  // Starts the loop on this object; ScaleFrom first sets the scale to EndPoint.
  void PlayTween();
};

}  // namespace game
