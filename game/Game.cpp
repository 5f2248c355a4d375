#include "game/Game.h"

#include "engine/assets/SceneLoader.h"
#include "game/SceneTable.h"
#include "game/ads/AdPause.h"
#include "sdk/Services.h"

namespace game {

std::unique_ptr<engine::Engine> CreateGame(
    const GameOptions& options, std::unique_ptr<engine::Platform> platform,
    const std::function<void(engine::Engine&)>& installSystems) {
  auto e = std::make_unique<engine::Engine>(options.engine, std::move(platform));
  if (options.offline) e->GetPlatform().SetReachability(engine::NetworkReachability::NotReachable);
  installSystems(*e);
  sdk::InstallLocalServices(*e);
  e->AddSystem(std::make_unique<AdPause>());
  e->Scenes().SetBuildList(BuildList());
  e->Scenes().SetLoader(engine::SceneLoader::ManagerLoader());
  return e;
}

}  // namespace game
