#pragma once
// Game: an engine set up with the game's modules, build list and services, as the program and
// the play tests use it. The caller chooses what the game runs on: the platform and the
// function that installs the frame's systems around the game's (a backend's standard runtime).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"

namespace game {

struct GameOptions {
  engine::EngineOptions engine;
  bool offline = false;
  // The languages the player reads, most wanted first (codes such as "es" or "pt_BR"); the first
  // with a catalogue in assets/locale/ is used, English when none has one.
  std::vector<std::string> languages;
};

// The language codes with a catalogue in assets/locale/, sorted.
std::vector<std::string> AvailableLanguages();
// The catalogue for the first of `wanted` the game has, or the empty one (English); a catalogue
// that cannot be read is reported and English used.
engine::MessageCatalogue LoadMessages(const std::vector<std::string>& wanted);

std::unique_ptr<engine::Engine> CreateGame(
    const GameOptions& options, std::unique_ptr<engine::Platform> platform,
    const std::function<void(engine::Engine&)>& installSystems);

}  // namespace game
