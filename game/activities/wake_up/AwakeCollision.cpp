/*
 * Passes the decoration buttons on to the room's decoration panel, using the lists and renderer
 * held by the manager. The side table and bed handlers first deal with the hint for an opened
 * piece, then stand the chosen one.
 */
#include "game/activities/wake_up/AwakeCollision.h"

#include <iterator>

#include "engine/core/Reflect.h"

namespace game {

void AwakeCollision::FrameChange(int index) {
  manager->decoration->Choose(*manager->FrameRenderer, manager->Frames, index, true);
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
  // An index outside the table goes to Stand unchanged instead of being looked up. Button 0 gives
  // bed 1, while 3 or -1 stays as it is.
  const bool known = index >= 0 && index < int(std::size(kBedOfButton));
  m.decoration->Stand(m.Beds, known ? kBedOfButton[index] : index);
}

PELLOWIN_COMPONENT(AwakeCollision) {
  RoomTarget::RegisterRoomTarget(type);
  type.Field("manager", &AwakeCollision::manager);
  type.Method("FrameChange", &AwakeCollision::FrameChange);
  type.Method("RackOn", &AwakeCollision::RackOn);
  type.Method("SideTableOn", &AwakeCollision::SideTableOn);
  type.Method("BedOn", &AwakeCollision::BedOn);
}

}  // namespace game
