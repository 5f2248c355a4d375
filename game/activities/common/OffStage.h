#pragma once
// OffStage: on a kitchen piece that waits out of sight for its turn and then slides in. The scene
// puts it beyond an edge of the 16:9 design; on a wider or taller screen that place would show,
// so the piece stands as far beyond the view's edge as the design put it beyond the design's edge
// (`horizontal` -1 left, 1 right; `vertical` -1 bottom, 1 top), following the view while it
// waits. Once something else moves it (its slide in), it is left where it is taken.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class OffStage : public engine::Component {
 public:
  int horizontal = 0;
  int vertical = 0;

  void Awake() override { Apply(); }
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();

  engine::Vec2 applied_{};   // the move applied so far, in world units
  engine::Vec3 placedAt_{};  // where it last put the piece
  bool placed_ = false, released_ = false;
};

}  // namespace game
