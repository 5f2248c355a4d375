/*
 * Adds the engine's systems in a fixed order and picks the data folder from the environment.
 */
#include "engine/platform/sdl/Runtime.h"

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
  sdl::InstallWindowEvents(engine);
  // Made before physics, whose constructor registers its pointer hit source with it.
  Input& input = engine.AddSystem(std::make_unique<Input>());
  engine.AddSystem(std::make_unique<PhysicsSystem>(&input));
  engine.AddSystem(std::make_unique<TweenSystem>());
  sdl::InstallDrawingAndSound(engine);
}

std::string DefaultDataDir() {
  // An empty variable counts as unset; with neither set, the folder is relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/pellowin";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/pellowin";
  return ".pellowin";
}

}  // namespace engine
