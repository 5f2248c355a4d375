#pragma once
// DemoDrag: the smallest drag tool, for the engine's demonstration scene. Pressed, it keeps
// the grip (the object does not jump to the finger) and follows the pointer until released,
// where it stays.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class DemoDrag : public engine::Component, public engine::PointerReceiver {
 public:
  bool held = false;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 private:
  engine::Vec2 PointerWorld() const;
  engine::Vec2 grip_;
};

}  // namespace game
