/*
 * Passes the decoration buttons' choices on to the room's DecorationPanel, with the button's index
 * picking the sprite or furniture variant, and takes away the tub or toilet hint where the choice
 * calls for it. It keeps no state of its own, so `manager` must be set before a handler runs.
 */
#include "game/activities/bath/BathCollision.h"

#include "engine/core/Reflect.h"

namespace game {

void BathCollision::TowelChange(int index) {
  manager->decoration->Choose(*manager->TowelRenderer, manager->Towels, index, true);
}

void BathCollision::BunnyChange(int index) {
  manager->decoration->Choose(*manager->BunnyRenderer, manager->Bunnies, index, true);
}

void BathCollision::TubOn(int index) {
  BathManager& m = *manager;
  DecorationPanel::HideHintIfOpened(*m.tubHint, m.tubOpened, index);
  m.decoration->Stand(m.Tubs, index);
}

void BathCollision::ToiletOn(int index) {
  BathManager& m = *manager;
  m.toiletHint->SetActive(false);
  m.decoration->Stand(m.Toilets, index);
}

PELLOWIN_COMPONENT(BathCollision) {
  RoomTarget::RegisterRoomTarget(type);
  type.Field("manager", &BathCollision::manager);
  type.Method("TowelChange", &BathCollision::TowelChange);
  type.Method("BunnyChange", &BathCollision::BunnyChange);
  type.Method("TubOn", &BathCollision::TubOn);
  type.Method("ToiletOn", &BathCollision::ToiletOn);
}

}  // namespace game
