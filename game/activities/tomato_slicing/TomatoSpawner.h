#pragma once
// TomatoSpawner: throws vegetables up into the slicing game. While throwing, it waits a random
// time between minDelay and maxDelay, then builds a random vegetable template at a random spawn
// point, turned as the point is (the throw leaves along the point's up direction), and destroys
// it 3 s later. A throw starts out of sight: lowered, where the point is not deep enough, until
// the vegetable's picture is below the view's bottom edge (the view is taller at 4:3). All draws
// come from the game's seeded random source.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

namespace game {

class TomatoSpawner : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 3;
  static constexpr float kClearance = 0.1f;  // between a new vegetable and the view's bottom

  std::vector<std::string> vegetable;                               // template names
  std::vector<engine::Handle<engine::SceneObject>> spawningPoints;  // where throws start
  float minDelay = 0.1f;
  float maxDelay = 1;
  bool isThrowing = false;

  // Starts the throwing sequence (one at a time: a running one is replaced).
  void StartThrowing();

 private:
  engine::Sequence Throwing();
  void ThrowOne();
  engine::SequenceId running_{};
};

}  // namespace game
