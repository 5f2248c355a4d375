#include "game/Game.h"

#include "engine/assets/SceneLoader.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/SceneTable.h"
#include "game/ads/AdPause.h"
#include "sdk/Services.h"

namespace game {

std::unique_ptr<engine::Engine> CreateGame(const GameOptions& options) {
  auto e = std::make_unique<engine::Engine>(options.engine, engine::CreatePlatform(options.engine));
  if (options.offline) e->GetPlatform().SetReachability(engine::NetworkReachability::NotReachable);
  engine::InstallStandardSystems(*e);
  sdk::InstallLocalServices(*e);
  e->AddSystem(std::make_unique<AdPause>());
  e->Scenes().SetBuildList(BuildList());
  e->Scenes().SetLoader(engine::SceneLoader::ManagerLoader());
  return e;
}

}  // namespace game
