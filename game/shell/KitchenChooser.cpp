/*
 * Click handlers for scene buttons: each plays a sound, then hands a build index to
 * OpenThroughLoading, one taking it from the button's call and the other from its backTo field.
 */
#include "game/shell/KitchenChooser.h"

#include "engine/core/Reflect.h"
#include "game/GameServices.h"
#include "game/shell/SceneFlow.h"

namespace game {

void KitchenChooser::OpenKitchen(int buildIndex) {
  services::PlaySound("selection");
  OpenThroughLoading(buildIndex);
}

void BackButton::BackBtnClicked() {
  services::PlaySound("Clicked");
  OpenThroughLoading(backTo);
}

PELLOWIN_COMPONENT(KitchenChooser) {
  type.Method("OpenKitchen", &KitchenChooser::OpenKitchen);
}
PELLOWIN_COMPONENT(BackButton) {
  type.Field("backTo", &BackButton::backTo);
  type.Method("BackBtnClicked", &BackButton::BackBtnClicked);
}

}  // namespace game
