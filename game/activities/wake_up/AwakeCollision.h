#pragma once
// AwakeCollision: sits on every crack and dust spot of the wake-up room's close-ups (a
// CleaningTarget of the room's CleaningCloseUp) and on the decoration panel, whose buttons call
// its decoration handlers; both reach the room through `manager`.
#include "engine/core/Handle.h"
#include "game/activities/common/DecoratedRoom.h"
#include "game/activities/wake_up/AwakeManager.h"

namespace game {

class AwakeCollision : public RoomTarget {
 public:
  engine::Handle<AwakeManager> manager;

  DecoratedRoom& Room() const override { return *manager; }

  // The room's own decoration handlers, bound to the decoration panel's buttons.
  void FrameChange(int index);
  void RackOn(int index);
  void SideTableOn(int index);
  // The bed buttons: button 0 stands the second bed in the room and button 1 the first, while
  // each looks at the opened flag of its own number to take the bed hint away.
  void BedOn(int index);

  // The bed each bed button stands in the room.
  static constexpr int kBedOfButton[] = {1, 0, 2};
};

}  // namespace game
