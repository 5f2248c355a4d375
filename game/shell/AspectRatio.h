#pragma once
// AspectRatio, AspectRatioMiniGame: fix a camera's aspect to 3:2 when they start, so scenes laid
// out for that shape show the same width on every screen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace game {

constexpr float kFixedAspect = 1.5f;

// Sets the main camera's aspect.
class AspectRatio : public engine::Component {
 public:
  void Start() override;
};

// Sets the aspect of the camera named in the scene.
class AspectRatioMiniGame : public engine::Component {
 public:
  engine::Handle<engine::Camera> cam;
  void Start() override;
};

}  // namespace game
