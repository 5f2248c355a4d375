/*
 * Plays the click sound on a press, then opens the dress-up scene.
 */
#include "game/activities/tomato_slicing/Reload.h"

#include "engine/core/Reflect.h"
#include "game/GameServices.h"

namespace game {

void Reload::OnPointerDown() {
  services::PlaySound("Clicked");
  OpenScene(scenes::kDressUp);
}

PELLOWIN_COMPONENT(Reload) {}

}  // namespace game
