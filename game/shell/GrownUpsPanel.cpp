/*
 * Places a hold on the banner under this component's handle when enabled and releases that same
 * hold when disabled.
 */
#include "game/shell/GrownUpsPanel.h"

#include "engine/core/Reflect.h"
#include "game/GameServices.h"

namespace game {

void GrownUpsPanel::OnEnable() {
  services::HoldBanner(engine::Handle<engine::Component>(this), true);
}

void GrownUpsPanel::OnDisable() {
  services::HoldBanner(engine::Handle<engine::Component>(this), false);
}

PELLOWIN_COMPONENT(GrownUpsPanel) {}

}  // namespace game
