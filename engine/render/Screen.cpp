/*
 * Asks the current engine's platform afresh on every call; no size or area is kept here.
 */
#include "engine/render/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

int Screen::Width() {
  return Engine::Current().GetPlatform().ScreenWidth();
}
int Screen::Height() {
  return Engine::Current().GetPlatform().ScreenHeight();
}
Rect Screen::SafeArea() {
  return Engine::Current().GetPlatform().SafeArea();
}

}  // namespace engine
