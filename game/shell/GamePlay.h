#pragma once
// GamePlay: a scene button handler that opens the activity selection directly.
// ClickNext: a component that takes pointer presses and does nothing with them (it keeps a
// press from falling through to what lies behind its object).
#include "engine/core/Component.h"

namespace game {

class GamePlay : public engine::Component {
 public:
  void LoadMain();
};

class ClickNext : public engine::Component, public engine::PointerReceiver {
 public:
  void Start() override {}
  void Update() override {}
  void OnPointerDown() override {}
};

}  // namespace game
