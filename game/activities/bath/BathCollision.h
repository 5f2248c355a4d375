#pragma once
// BathCollision: sits on every crack and dirt spot of the bath's close-ups (a CleaningTarget of
// the room's CleaningCloseUp) and on the decoration panel, whose buttons call its decoration
// handlers; both reach the room through `manager`.
#include "engine/core/Handle.h"
#include "game/activities/bath/BathManager.h"
#include "game/activities/common/DecoratedRoom.h"

namespace game {

class BathCollision : public RoomTarget {
 public:
  engine::Handle<BathManager> manager;

  DecoratedRoom& Room() const override { return *manager; }

  // The room's own decoration handlers, bound to the decoration panel's buttons.
  void TowelChange(int index);
  void BunnyChange(int index);
  // Only a tub that has been opened takes the tub hint away; Hide points it again otherwise.
  void TubOn(int index);
  // Any toilet choice takes the toilet hint away, opened or not.
  void ToiletOn(int index);
};

}  // namespace game
