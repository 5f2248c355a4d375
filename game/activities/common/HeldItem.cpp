/*
 * Lets an object be grabbed by the pointer and turns the pointer's screen position into a world
 * point to follow.
 */
#include "game/activities/common/HeldItem.h"

#include "engine/input/Input.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void RequirePointerBox(engine::SceneObject& object) {
  // An existing area keeps its size.
  if (object.GetComponent<engine::PointerHitArea>()) return;
  auto area = object.AddComponent<engine::PointerHitArea>();
  // Without a sprite, the area's own default size stays.
  if (auto sprite = object.GetComponent<engine::SpriteRenderer>()) area->size = sprite->LocalSize();
}

engine::Vec3 PointerWorldPoint(float depth) {
  engine::Vec2 s = engine::Input::PointerPosition();
  return engine::Camera::Main()->ScreenToWorldPoint({s.x, s.y, depth});
}

}  // namespace game
