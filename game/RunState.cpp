/*
 * Finds the current engine's RunState by type, adding one if there is none.
 */
#include "game/RunState.h"

#include "engine/core/Engine.h"

namespace game {

RunState& Run() {
  engine::Engine& e = engine::Engine::Current();
  if (RunState* state = e.GetSystem<RunState>()) return *state;
  return e.AddSystem(std::make_unique<RunState>());
}

}  // namespace game
