#include "game/RunState.h"

#include "engine/core/RunScoped.h"

namespace game {

RunState& Run() {
  return engine::RunScoped<RunState>();
}

}  // namespace game
