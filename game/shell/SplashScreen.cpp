/*
 * Waits a fixed time, then hands over to the loading screen.
 */
#include "game/shell/SplashScreen.h"

#include "engine/core/Reflect.h"
#include "game/shell/SceneFlow.h"

namespace game {

void SplashScreen::Start() {
  // The text must match the method name registered below.
  Invoke("LoadMainMenu", kShowSeconds);
}

void SplashScreen::LoadMainMenu() {
  OpenLoadingWithStoredTarget();
}

PELLOWIN_COMPONENT(SplashScreen) {
  type.Method("LoadMainMenu", &SplashScreen::LoadMainMenu);
}

}  // namespace game
