/*
 * Drags an object by storing its distance from the pointer at the press and adding that back at
 * each step.
 */
#include "game/demo/DemoDrag.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

PELLOWIN_COMPONENT(DemoDrag) {
  type.Field("held", &DemoDrag::held);
}

Vec2 DemoDrag::PointerWorld() const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return GetTransform().Position().XY();
  return camera->ScreenToWorldPoint(Vec3(engine::Input::PointerPosition())).XY();
}

void DemoDrag::OnPointerDown() {
  held = true;
  // Object at x 5 and pointer at 3 give a grip of 2, so a pointer at 4 puts the object at 6.
  grip_ = GetTransform().Position().XY() - PointerWorld();
}

void DemoDrag::OnPointerDrag() {
  if (!held) return;
  Vec2 p = PointerWorld() + grip_;
  GetTransform().SetPosition({p.x, p.y, GetTransform().Position().z});
}

void DemoDrag::OnPointerUp() {
  held = false;
}

}  // namespace game
