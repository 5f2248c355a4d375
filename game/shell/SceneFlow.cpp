/*
 * Funnels scene changes into the engine's LoadScene; the loading route first puts the real target
 * in Run().sceneInd, where LoadingScene reads it once its bar is full.
 */
#include "game/shell/SceneFlow.h"
#include "game/RunState.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/shell/LoadingScene.h"

namespace game {

void OpenThroughLoading(int target) {
  if (target == scenes::kLoading) {
    engine::Log::Error("The loading screen cannot open itself; opening the main menu instead");
    target = scenes::kMainMenu;
  }
  Run().sceneInd = target;
  OpenLoadingWithStoredTarget();
}

void OpenLoadingWithStoredTarget() {
  OpenScene(scenes::kLoading);
}

void OpenScene(int buildIndex) {
  engine::Engine::Current().Scenes().LoadScene(buildIndex);
}

}  // namespace game
