#include "game/activities/bath/BathCollision.h"

#include "engine/core/Reflect.h"

namespace game {

void BathCollision::FloorChange(int index) {
  manager->decoration->Choose(*manager->FloorRenderer, manager->Floors, index, false);
}

void BathCollision::WallChange(int index) {
  manager->decoration->Choose(*manager->WallRenderer, manager->Walls, index, false);
}

void BathCollision::MatChange(int index) {
  manager->decoration->Choose(*manager->MatRenderer, manager->Mats, index, true);
}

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

void BathCollision::PopUpsChange(int index) {
  manager->decoration->ShowCategory(index);
}

PELLOWIN_COMPONENT(BathCollision) {
  RegisterCleaningTargetFields(type);
  type.Field("manager", &BathCollision::manager);
  type.Method("FloorChange", &BathCollision::FloorChange);
  type.Method("WallChange", &BathCollision::WallChange);
  type.Method("MatChange", &BathCollision::MatChange);
  type.Method("TowelChange", &BathCollision::TowelChange);
  type.Method("BunnyChange", &BathCollision::BunnyChange);
  type.Method("PopUpsChange", &BathCollision::PopUpsChange);
  type.Method("TubOn", &BathCollision::TubOn);
  type.Method("ToiletOn", &BathCollision::ToiletOn);
}

}  // namespace game
