/*
 * Moves an object with the pointer until it comes close enough to its outline, then locks it
 * there. A press records the return point and the grab offset, each drag step moves the object and
 * tests the distance, and a release tweens it back if it has not snapped. The drag flag links the
 * three: once set, presses do nothing and neither drag steps nor releases move the object.
 */
#include "game/interaction/UniversalDrag.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Tween;
using engine::Vec3;

Vec3 UniversalDrag::PointerWorldPoint() const {
  engine::Vec2 p = engine::Input::PointerPosition();
  return engine::Camera::Main()->ScreenToWorldPoint({p.x, p.y, screenPoint.z});
}

void UniversalDrag::SetShadowAlpha(float alpha) const {
  shadow->GetComponent<engine::SpriteRenderer>()->color = engine::Color{1, 1, 1, alpha};
}

void UniversalDrag::OnPointerDown() {
  if (drag) return;
  pos = GetTransform().Position();
  // Keeps the grabbed spot under the pointer: an object at x 3 pressed at 2.5 gets an offset of
  // 0.5, so a pointer at 4 puts it at 4.5.
  offset = pos - PointerWorldPoint();
  GetComponent<engine::SpriteRenderer>()->sortingLayerName = "dragObjects";
  Tween::Scale(ObjectHandle(), Vec3{1, 1, 1}, 0.25f);
  SetShadowAlpha(0.5f);
  ActionDownEvent.Emit();
}

void UniversalDrag::OnPointerDrag() {
  if (!drag) {
    Vec3 p = PointerWorldPoint() + offset;
    GetTransform().SetPosition({p.x, p.y, 0});
    Vec3 slot = shadow->transform.Position();
    // With the slot at x 2, an object at 2.05 is inside and one at 2.15 is not.
    bool inX = p.x > slot.x - kSnapDistance && p.x < slot.x + kSnapDistance;
    bool inY = p.y > slot.y - kSnapDistance && p.y < slot.y + kSnapDistance;
    if (inX && inY) {
      drag = true;
      GetComponent<engine::SpriteRenderer>()->sortingLayerName = "Default";
      Tween::Move(ObjectHandle(), slot, 0.2f);
      engine::Log::Info("ssssssssssss");
      SetShadowAlpha(0);
    }
  }
  // Also sent for drag steps after the snap, whereas ActionDownEvent is no longer sent once the
  // object is placed.
  ActionMoveEvent.Emit();
}

void UniversalDrag::OnPointerUp() {
  if (!drag) {
    // The game never hides the system pointer, so there is nothing to show again here.
    Tween::Scale(ObjectHandle(), Vec3{1, 1, 1}, 0.25f);
    engine::Handle<UniversalDrag> self(this);
    Tween::Move(ObjectHandle(), pos, 0.5f).OnComplete([self] {
      // The object may be destroyed during the half second of the way back.
      if (!self) return;
      if (auto box = self->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
      self->GetComponent<engine::SpriteRenderer>()->sortingLayerName = "Default";
    });
  }
  ActionUpEvent.Emit();
}

PELLOWIN_COMPONENT(UniversalDrag) {
  type.Field("drag", &UniversalDrag::drag);
  type.Field("shadow", &UniversalDrag::shadow);
}

}  // namespace game
