#pragma once
// The game's build list: which scene file stands at each build index.
#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

std::vector<engine::BuildEntry> BuildList();

}  // namespace game
