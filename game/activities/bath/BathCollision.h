#pragma once
// BathCollision: sits on every crack and dirt spot of the bath's close-ups (a CleaningTarget of
// the room's CleaningCloseUp) and on the decoration panel, whose buttons call its decoration
// handlers; both reach the room through `manager`.
#include "engine/core/Handle.h"
#include "game/activities/bath/BathManager.h"
#include "game/activities/common/CleaningTarget.h"

namespace game {

class BathCollision : public CleaningTarget {
 public:
  engine::Handle<BathManager> manager;

  CleaningCloseUp& CloseUp() const override { return *manager->cleaning; }

  // Decoration handlers, bound to the decoration panel's buttons.
  void FloorChange(int index);
  void WallChange(int index);
  void MatChange(int index);
  void TowelChange(int index);
  void BunnyChange(int index);
  // Only a tub that has been opened takes the tub hint away; Hide points it again otherwise.
  void TubOn(int index);
  // Any toilet choice takes the toilet hint away, opened or not.
  void ToiletOn(int index);
  void PopUpsChange(int index);
};

}  // namespace game
