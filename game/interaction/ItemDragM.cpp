/*
 * Registers the drag tool's shared fields and the two flags that together freeze it.
 */
#include "game/interaction/ItemDragM.h"

namespace game {

PELLOWIN_COMPONENT(ItemDragM) {
  RegisterDragToolFields(type);
  type.Field("multiAction", &ItemDragM::multiAction);
  type.Field("actionCompleted", &ItemDragM::actionCompleted);
}

}  // namespace game
