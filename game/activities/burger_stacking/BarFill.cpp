/*
 * Measures the sprite's bottom edge once at start, then places its centre half the current height
 * above that edge every frame.
 */
#include "game/activities/burger_stacking/BarFill.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BarFill::Start() {
  auto sprite = GetComponent<engine::SpriteRenderer>();
  bottom_ = GetTransform().LocalPosition().y - sprite->size.y / 2;
}

void BarFill::Update() {
  auto sprite = GetComponent<engine::SpriteRenderer>();
  engine::Vec3 p = GetTransform().LocalPosition();
  // With the bottom at 0, a height of 2 puts the centre at y 1, a height of 3 at 1.5.
  GetTransform().SetLocalPosition({p.x, bottom_ + sprite->size.y / 2, p.z});
}

PELLOWIN_COMPONENT(BarFill) {}

}  // namespace game
