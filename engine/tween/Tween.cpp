/*
 * Turns the static Tween calls into requests to the current TweenSystem and keeps no tween state
 * of its own. The starters resolve the object's handle, pack the end values into a float array
 * with a mask of the axes to drive, and return the system's handle for further setup. Starting a
 * tween without a system throws, while Kill and Count treat that case as having no tweens.
 */
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {

// Looked up on each call rather than cached, so a system installed later is picked up.
TweenSystem& System() {
  TweenSystem* s = TweenSystem::Current();
  if (!s) throw std::logic_error("no tween system is installed");
  return *s;
}

}  // namespace tween_detail

namespace {

// The handle is resolved before the system is looked up, so an empty handle is reported first even
// when no system is installed.
TweenHandle TransformTween(TweenKind kind, const Handle<SceneObject>& object, Vec3 to, uint8_t mask,
                           float duration) {
  SceneObject& o = *object;  // an empty handle throws MissingReference
  const float v[3] = {to.x, to.y, to.z};
  return tween_detail::System().StartTransform(kind, o, v, mask, duration);
}

// Sets one component and the matching mask bit: axis 1 gives (0, to, 0) with mask 1 << 1 = 2. The
// zeros are not targets, since their axes are masked out.
TweenHandle Axis(TweenKind kind, const Handle<SceneObject>& object, int axis, float to,
                 float duration) {
  Vec3 v{};
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = to;
  return TransformTween(kind, object, v, uint8_t(1u << axis), duration);
}

// Packs the jump's own settings behind the end position: power at index 3, the number of jumps, as
// a float, at index 4. Mask 7 covers just the three position axes.
TweenHandle JumpTo(TweenKind kind, const Handle<SceneObject>& object, Vec3 to, float power,
                   int jumps, float duration) {
  SceneObject& o = *object;
  const float v[5] = {to.x, to.y, to.z, power, float(jumps)};
  return tween_detail::System().StartTransform(kind, o, v, 7, duration);
}

}  // namespace

TweenHandle Tween::Move(const Handle<SceneObject>& o, Vec3 to, float d) {
  return TransformTween(TweenKind::Position, o, to, 7, d);
}
TweenHandle Tween::LocalMove(const Handle<SceneObject>& o, Vec3 to, float d) {
  return TransformTween(TweenKind::LocalPosition, o, to, 7, d);
}
TweenHandle Tween::MoveX(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::Position, o, 0, to, d);
}
TweenHandle Tween::MoveY(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::Position, o, 1, to, d);
}
TweenHandle Tween::MoveZ(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::Position, o, 2, to, d);
}
TweenHandle Tween::LocalMoveX(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::LocalPosition, o, 0, to, d);
}
TweenHandle Tween::LocalMoveY(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::LocalPosition, o, 1, to, d);
}
TweenHandle Tween::LocalMoveZ(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::LocalPosition, o, 2, to, d);
}
TweenHandle Tween::Jump(const Handle<SceneObject>& o, Vec3 to, float power, int jumps, float d) {
  return JumpTo(TweenKind::Jump, o, to, power, jumps, d);
}
TweenHandle Tween::LocalJump(const Handle<SceneObject>& o, Vec3 to, float power, int jumps,
                             float d) {
  return JumpTo(TweenKind::LocalJump, o, to, power, jumps, d);
}
// Ends uniform even from an uneven scale: (1, 2, 1) scaled to 3 finishes at (3, 3, 3).
TweenHandle Tween::Scale(const Handle<SceneObject>& o, float to, float d) {
  return TransformTween(TweenKind::Scale, o, {to, to, to}, 7, d);
}
TweenHandle Tween::Scale(const Handle<SceneObject>& o, Vec3 to, float d) {
  return TransformTween(TweenKind::Scale, o, to, 7, d);
}
TweenHandle Tween::ScaleX(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::Scale, o, 0, to, d);
}
TweenHandle Tween::ScaleY(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::Scale, o, 1, to, d);
}
TweenHandle Tween::ScaleZ(const Handle<SceneObject>& o, float to, float d) {
  return Axis(TweenKind::Scale, o, 2, to, d);
}
TweenHandle Tween::Rotate(const Handle<SceneObject>& o, Vec3 to, float d) {
  return TransformTween(TweenKind::Rotation, o, to, 7, d);
}
TweenHandle Tween::LocalRotate(const Handle<SceneObject>& o, Vec3 to, float d) {
  return TransformTween(TweenKind::LocalRotation, o, to, 7, d);
}

// Asks for the current system directly instead of through System(), so clean-up code can call this
// with no system installed and not get an exception. Tweens are matched by the address of the
// target's Lifetime base.
void Tween::Kill(const Lifetime& target, bool complete) {
  if (TweenSystem* s = TweenSystem::Current()) s->Kill(&target, complete);
}

int Tween::Count(const Lifetime& target) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Count(&target) : 0;
}

}  // namespace engine
