#pragma once
// CupCakeDrag: the drag tool of the cupcake and first waffle kitchens. Their trigger handlers
// end a hold themselves (they clear isColide), so the release that follows does nothing and the
// object stays where the handler put it. Otherwise a release always puts the object back at
// once (never by tween, whatever isTranslate says); the drop hint is hidden while held and
// shown again at release; the tap sound is left to play out.
#include "game/interaction/DragTool.h"

namespace game {

class CupCakeDrag : public DragTool {
 public:
  CupCakeDrag()
      : DragTool(Rules{.heldUnderPanels = true,
                       .bringToFront = false,
                       .hintFollowsHold = false,
                       .indicator = IndicatorLook::Hide,
                       .fadeTapSound = false,
                       .mayReturnByTween = false}) {}
};

}  // namespace game
