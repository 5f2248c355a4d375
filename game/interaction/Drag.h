#pragma once
// Drag: the drag tool of the room-care activities (hammer, sponge, towel, germs) and of the
// pizza pieces. It knows nothing of targets: a target's trigger handler notices the held tool
// (isColide) and runs its step. An activity that marks the tool as working (isWorking) makes the
// release leave it where it was dropped, collider off, until the activity sends it home with
// one of the return operations.
#include "game/interaction/DragTool.h"
#include "game/interaction/ToolRoom.h"

namespace game {

class Drag : public DragTool {
 public:
  static constexpr float kHammerRestScale = 1.2f;

  bool isWorking = false;  // release leaves the object where it was dropped
  int Matcher = 0;         // pairs a germ with its slot in the bath's mini game

  Drag()
      : DragTool(Rules{.heldUnderPanels = true,
                       .bringToFront = true,
                       .hintFollowsHold = true,
                       .indicator = IndicatorLook::Fade,
                       .fadeTapSound = true,
                       .mayReturnByTween = true}) {}

  void Start() override;

  // Return operations: back to originalPosition over 0.5 s, then
  //   OriginalPos: the wake-up room's hammer collider on, its scale 1.2, FinishReturn;
  //   OriginalPosBath: the bath's hammer collider on, FinishReturn;
  //   OriginalPosTowel: the bath's towel collider off, FinishReturn.
  void OriginalPos();
  void OriginalPosBath();
  void OriginalPosTowel();

 protected:
  bool StaysWhereDropped() const override { return isWorking; }

 private:
  static ToolRoom* Room(engine::Handle<engine::Component>& h, ToolRoom::Kind kind);
  void ReturnThen(void (*landed)(Drag&));

  engine::Handle<engine::Component> bathRoom;    // the bath's manager, when there is one
  engine::Handle<engine::Component> wakeUpRoom;  // the wake-up room's manager, likewise
};

}  // namespace game
