#pragma once
// Reload: the slicing game's replay button (a box collider beside it); a press opens the
// dressing room directly, without the loading screen.
#include "engine/core/Component.h"

namespace game {

class Reload : public engine::Component, public engine::PointerReceiver {
 public:
  void OnPointerDown() override;
};

}  // namespace game
