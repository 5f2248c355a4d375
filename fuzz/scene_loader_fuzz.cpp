// Scene files: any text is loaded or refused with a message; a loaded scene runs a few frames.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<engine::Engine> game = [] {
    engine::Log::SetEcho(false);
    game::GameOptions options;
    options.engine.dataDir = (std::filesystem::temp_directory_path() / "pellowin-fuzz").string();
    std::filesystem::create_directories(options.engine.dataDir);
    return game::CreateGame(options);
  }();
  std::string error;
  auto scene = engine::SceneLoader::LoadText(std::string(reinterpret_cast<const char*>(data), size),
                                             "fuzz.json", 0, error);
  if (!scene && error.empty()) __builtin_trap();  // a refusal always says why
  if (scene) game->RunFrames(3);
  return 0;
}
