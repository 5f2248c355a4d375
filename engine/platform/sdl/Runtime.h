#pragma once
// Runtime: puts an engine together on the SDL backend with the standard modules, in frame order.
// The program (and the tests standing in for it) choose this backend; the game names none.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

// Adds input (and the other standard modules) to an engine.
void InstallStandardSystems(Engine& engine);

// The platform's per-user data folder for the game.
std::string DefaultDataDir();

}  // namespace engine
