/*
 * Overrides a camera's aspect once at start: the main camera, if there is one, or the linked
 * camera.
 */
#include "game/shell/AspectRatio.h"

#include "engine/core/Reflect.h"

namespace game {

void AspectRatio::Start() {
  if (engine::Camera* c = engine::Camera::Main()) c->aspectOverride = kFixedAspect;
}

void AspectRatioMiniGame::Start() {
  cam->aspectOverride = kFixedAspect;
}

PELLOWIN_COMPONENT(AspectRatio) {}
PELLOWIN_COMPONENT(AspectRatioMiniGame) {
  type.Field("cam", &AspectRatioMiniGame::cam);
}

}  // namespace game
