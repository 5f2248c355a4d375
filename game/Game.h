#pragma once
// Game: an engine set up with the game's modules, build list and services, as the program and
// the play tests use it.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace game {

struct GameOptions {
  engine::EngineOptions engine;
  bool offline = false;
};

std::unique_ptr<engine::Engine> CreateGame(const GameOptions& options);

}  // namespace game
