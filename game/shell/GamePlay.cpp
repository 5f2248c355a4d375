#include "game/shell/GamePlay.h"
#include "game/RunState.h"

#include "engine/core/Reflect.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"

namespace game {

void GamePlay::LoadMain() {
  // Stores 1 as the flow table says; the loading screen never opens itself, so a later visit
  // that finds 1 stored leads to the main menu instead (LoadingScene).
  Run().sceneInd = scenes::kLoading;
  OpenScene(scenes::kSelection);
}

PELLOWIN_COMPONENT(GamePlay) {
  type.Method("LoadMain", &GamePlay::LoadMain);
}
PELLOWIN_COMPONENT(ClickNext) {}

}  // namespace game
