#pragma once
// RandomizePosition: when the scene starts, deals its objects onto fixed slots in a random
// order (a uniform shuffle), so every object stands on one slot and every slot holds one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class RandomizePosition : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> toys;
  // Slot i is the world point (positionX[i], positionY[i], 0); at least as many as toys.
  std::vector<float> positionX;
  std::vector<float> positionY;

  void Start() override;
};

}  // namespace game
