#pragma once
// Game: an engine set up with the game's modules, build list and services, as the program and
// the play tests use it. The caller chooses what the game runs on: the platform and the
// function that installs the frame's systems around the game's (a backend's standard runtime).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"

namespace game {

struct GameOptions {
  engine::EngineOptions engine;
  bool offline = false;
};

std::unique_ptr<engine::Engine> CreateGame(
    const GameOptions& options, std::unique_ptr<engine::Platform> platform,
    const std::function<void(engine::Engine&)>& installSystems);

}  // namespace game
