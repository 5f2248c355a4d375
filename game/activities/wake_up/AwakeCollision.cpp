#include "game/activities/wake_up/AwakeCollision.h"

#include <iterator>

#include "engine/core/Reflect.h"

namespace game {

void AwakeCollision::FloorChange(int index) {
  manager->decoration->Choose(*manager->FloorRenderer, manager->Floors, index, false);
}

void AwakeCollision::WallChange(int index) {
  manager->decoration->Choose(*manager->WallRenderer, manager->Walls, index, false);
}

void AwakeCollision::FrameChange(int index) {
  manager->decoration->Choose(*manager->FrameRenderer, manager->Frames, index, true);
}

void AwakeCollision::MatChange(int index) {
  manager->decoration->Choose(*manager->MatRenderer, manager->Mats, index, true);
}

void AwakeCollision::RackOn(int index) {
  manager->decoration->Stand(manager->Racks, index);
}

void AwakeCollision::SideTableOn(int index) {
  AwakeManager& m = *manager;
  DecorationPanel::HideHintIfOpened(*m.sideTableHint, m.sideTableOpened, index);
  m.decoration->Stand(m.SideTables, index);
}

void AwakeCollision::BedOn(int index) {
  AwakeManager& m = *manager;
  DecorationPanel::HideHintIfOpened(*m.bedHint, m.bedOpened, index);
  const bool known = index >= 0 && index < int(std::size(kBedOfButton));
  m.decoration->Stand(m.Beds, known ? kBedOfButton[index] : index);
}

void AwakeCollision::PopUpsChange(int index) {
  manager->decoration->ShowCategory(index);
}

PELLOWIN_COMPONENT(AwakeCollision) {
  RegisterCleaningTargetFields(type);
  type.Field("manager", &AwakeCollision::manager);
  type.Method("FloorChange", &AwakeCollision::FloorChange);
  type.Method("WallChange", &AwakeCollision::WallChange);
  type.Method("FrameChange", &AwakeCollision::FrameChange);
  type.Method("MatChange", &AwakeCollision::MatChange);
  type.Method("RackOn", &AwakeCollision::RackOn);
  type.Method("SideTableOn", &AwakeCollision::SideTableOn);
  type.Method("BedOn", &AwakeCollision::BedOn);
  type.Method("PopUpsChange", &AwakeCollision::PopUpsChange);
}

}  // namespace game
