#pragma once
// UniversalDrag: a snap-to-slot drag. The object is dragged over its outline (`shadow`); the
// first drag step that brings it within 0.1 of the outline's position (strictly, on both axes)
// snaps it into place for good. Until then a release sends it back to where it was pressed.
// Scene objects carry it without further code; a panel that opens while it is held does not
// stop it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "sdk/Signal.h"

namespace game {

class UniversalDrag : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr float kSnapDistance = 0.1f;

  bool drag = false;  // placed in its slot: presses are ignored and it keeps its place
  sdk::Signal<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  engine::Handle<engine::SceneObject> shadow;  // the slot outline, with a sprite renderer

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  bool DragsThroughModalLayers() const override { return true; }

 private:
  engine::Vec3 PointerWorldPoint() const;
  void SetShadowAlpha(float alpha) const;

  engine::Vec3 screenPoint{};  // never assigned: the pointer's depth stays 0
  engine::Vec3 offset{};
  engine::Vec3 pos{};  // where the last press found it: the return point
};

}  // namespace game
