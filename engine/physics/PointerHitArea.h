#pragma once
// PointerHitArea: a box in the object's local units that the pointer can press, for objects
// that take the pointer (a PointerReceiver component) but want no collider and no physics. It
// counts while it is enabled and its object is active; it follows the object's transform like
// a collider does.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsSystem;

class PointerHitArea : public Component {
 public:
  Vec2 offset;
  Vec2 size{1, 1};

  ~PointerHitArea() override;
  bool Contains(Vec2 world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
};

}  // namespace engine
