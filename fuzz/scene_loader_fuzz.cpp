// Scene files: any text is loaded or refused with a message; a loaded scene becomes the active
// scene, replacing the last, and runs a few frames. A refused one leaves the last one running.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/Game.h"

namespace {
// The text the next load reads in place of the build list's file; loads the scene asks for
// itself read their files as in the game.
const std::string* pendingInput = nullptr;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<engine::Engine> game = [] {
    engine::Log::SetEcho(false);
    game::GameOptions options;
    options.engine.dataDir = (std::filesystem::temp_directory_path() / "pellowin-fuzz").string();
    std::filesystem::create_directories(options.engine.dataDir);
    auto created = game::CreateGame(options, engine::CreatePlatform(options.engine),
                                    engine::InstallStandardSystems);
    created->Scenes().SetLoader([files = engine::SceneLoader::ManagerLoader()](
                                    const engine::BuildEntry& entry, int index,
                                    std::string& error) -> std::unique_ptr<engine::Scene> {
      if (!pendingInput) return files(entry, index, error);
      const std::string* text = pendingInput;
      pendingInput = nullptr;
      return engine::SceneLoader::LoadText(*text, "fuzz.json", index, error);
    });
    return created;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  pendingInput = &text;
  std::string error;
  bool loaded = game->Scenes().LoadNow(0, false, &error);
  pendingInput = nullptr;
  if (!loaded && error.empty()) __builtin_trap();  // a refusal always says why
  if (loaded) game->RunFrames(3);
  return 0;
}
