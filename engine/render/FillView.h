#pragma once
// FillView: grows a background (a SpriteRenderer, or a UI Image such as a veil behind a panel)
// so that it reaches the edges of the view it is told to, keeping its other edges where the design
// put them: a wall grows left, right and up, a floor left, right and down, one full picture every
// way. Each axis is stretched only as far as the wider or taller screen needs, never shrunk below
// the design.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FillView : public Component {
 public:
  bool left = true, right = true, top = true, bottom = true;

  void Awake() override { Apply(); }
  void Start() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();

 private:
  bool measured_ = false;
  Vec3 baseScale_{1, 1, 1};
  Vec3 basePosition_{};
  Vec3 appliedScale_{1, 1, 1};
  Vec3 appliedPosition_{};
};

}  // namespace engine
