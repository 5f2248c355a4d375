#pragma once
// Runtime: puts an engine together with its standard modules, in frame order.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

// Adds input (and the other standard modules) to an engine.
void InstallStandardSystems(Engine& engine);

// The platform's per-user data folder for the game.
std::string DefaultDataDir();

}  // namespace engine
