/*
 * Finds the scene's active camera and converts between screen pixels and world units for it. The
 * conversions share one path: Aspect and ViewHalfHeight give ViewSize, which the bounds and the
 * point conversions scale by. Nothing is cached, so a resized window or a changed field counts
 * from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

PELLOWIN_COMPONENT(Camera) {
  type.Field("orthographicSize", &Camera::orthographicSize);
  type.Field("aspect", &Camera::aspectOverride);
  type.Field("backgroundColor", &Camera::backgroundColor);
  type.Field("designAspect", &Camera::designAspect);
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  // Runs several times a frame: walks the components in place rather than collecting them.
  VisitAllObjects(false, [&](const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      auto* c = dynamic_cast<Camera*>(o.ComponentAt(i));
      if (!c || !c->Enabled() || c->IsDestroyed()) continue;
      if (!first) first = c;
      // The first tagged camera ends the walk; an untagged one is only remembered, so it wins when
      // no enabled camera carries the tag.
      if (o.CompareTag("MainCamera")) {
        tagged = c;
        return false;
      }
    }
    return true;
  });
  return tagged ? tagged : first;
}

Vec2 Camera::ScreenSize() const {
  Platform& p = Engine::Current().GetPlatform();
  return {float(p.ScreenWidth()), float(p.ScreenHeight())};
}

float Camera::Aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  Vec2 s = ScreenSize();
  return s.y > 0 ? s.x / s.y : 16.0f / 9.0f;
}

float Camera::ViewHalfHeight() const {
  float a = Aspect();
  // At 4:3 with size 5 and a 16:9 design this gives 5 * 1.778 / 1.333 = 6.67, so the width stays
  // 17.8 units.
  return designAspect > 0 && a < designAspect ? orthographicSize * designAspect / a
                                              : orthographicSize;
}

Vec2 Camera::ViewSize() const {
  float h = 2 * ViewHalfHeight();
  return {h * Aspect(), h};
}

Bounds2 Camera::ViewBounds() const {
  Vec3 c = GetTransform().Position();
  Vec2 half = ViewSize() / 2;
  return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

float Camera::UnitsPerPixel() const {
  return 2 * ViewHalfHeight() / ScreenSize().y;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 s = ScreenSize();
  Vec3 c = GetTransform().Position();
  Vec2 v = ViewSize();
  float w = v.x, h = v.y;
  // Each axis is mapped by its own fraction of the screen, so the screen's middle lands on the
  // camera's position even when aspectOverride differs from the screen's shape.
  return {c.x + (screen.x / s.x - 0.5f) * w, c.y + (screen.y / s.y - 0.5f) * h, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = ScreenSize();
  Vec3 c = GetTransform().Position();
  Vec2 v = ViewSize();
  float w = v.x, h = v.y;
  return {((world.x - c.x) / w + 0.5f) * s.x, ((world.y - c.y) / h + 0.5f) * s.y, world.z - c.z};
}

}  // namespace engine
