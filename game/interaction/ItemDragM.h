#pragma once
// ItemDragM: the drag tool of the second waffle kitchen. Unlike Drag it takes its return point
// only at the first pick-up (so an ingredient always goes home to where it was first lifted,
// even after a kitchen step moved it), a panel that opens while it is held does not stop it, a
// press does not bring it to the front, and it never stays where it was dropped. Marked with both
// multiAction and actionCompleted it can be neither picked up nor dragged.
#include "game/interaction/DragTool.h"

namespace game {

class ItemDragM : public DragTool {
 public:
  bool multiAction = false;
  bool actionCompleted = false;

  ItemDragM()
      : DragTool(Rules{.heldUnderPanels = false,
                       .bringToFront = false,
                       .hintFollowsHold = true,
                       .indicator = IndicatorLook::Fade,
                       .fadeTapSound = true,
                       .mayReturnByTween = true}) {}

 protected:
  bool Frozen() const override { return multiAction && actionCompleted; }
  bool TakesReturnPoint() override {
    if (positionSet) return false;
    positionSet = true;
    return true;
  }

 private:
  bool positionSet = false;  // the return point has been taken
};

}  // namespace game
