/*
 * Registers only the shared drag tool fields, having none to add.
 */
#include "game/interaction/CupCakeDrag.h"

namespace game {

PELLOWIN_COMPONENT(CupCakeDrag) {
  RegisterDragToolFields(type);
}

}  // namespace game
