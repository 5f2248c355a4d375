/*
 * Enters the area into the physics system while it is enabled and tests world points against its
 * box.
 */
#include "engine/physics/PointerHitArea.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PELLOWIN_COMPONENT(PointerHitArea) {
  type.Field("offset", &PointerHitArea::offset);
  type.Field("size", &PointerHitArea::size);
}

PointerHitArea::~PointerHitArea() {
  if (system_) system_->Unregister(*this);
}

void PointerHitArea::OnEnable() {
  if (PhysicsSystem* p = PhysicsSystem::Instance()) p->Register(*this);
}

void PointerHitArea::OnDisable() {
  if (system_) system_->Unregister(*this);
}

// Maps the point into local units, so the box turns and scales with the object; a transform
// without an inverse contains nothing. With offset.x 0 and size.x 2, local x from -1 to 1 counts,
// edges included.
bool PointerHitArea::Contains(Vec2 world) const {
  detail::Affine2 inverse;
  if (!detail::Affine2::FromMatrix(GetTransform().LocalToWorld()).Inverse(inverse)) return false;
  Vec2 p = inverse.Apply(world);
  return std::fabs(p.x - offset.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(p.y - offset.y) <= std::fabs(size.y) * 0.5f;
}

}  // namespace engine
