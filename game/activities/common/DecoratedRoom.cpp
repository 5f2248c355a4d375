/*
 * Hands a panel button's number to the room's DecorationPanel together with the renderer and
 * sprite list it applies to; only the mat passes true, so its renderer is switched on too.
 */
#include "game/activities/common/DecoratedRoom.h"

namespace game {

void RoomTarget::FloorChange(int index) {
  DecoratedRoom& room = Room();
  room.decoration->Choose(*room.FloorRenderer, room.Floors, index, false);
}

void RoomTarget::WallChange(int index) {
  DecoratedRoom& room = Room();
  room.decoration->Choose(*room.WallRenderer, room.Walls, index, false);
}

void RoomTarget::MatChange(int index) {
  DecoratedRoom& room = Room();
  room.decoration->Choose(*room.MatRenderer, room.Mats, index, true);
}

void RoomTarget::PopUpsChange(int index) {
  Room().decoration->ShowCategory(index);
}

}  // namespace game
