#pragma once
// TestScript: a test hook for the rate popup. When it starts it asks for the popup (the popup's
// own conditions decide), and its buttons count a custom event or force the popup up.
#include "engine/core/Component.h"

namespace game {

class TestScript : public engine::Component {
 public:
  void Start() override;
  void IncreaseCustomEvents();
  void ForceShowPopup();
  void PopupClosedMethod();
};

}  // namespace game
