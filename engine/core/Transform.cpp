/*
 * Setters store a local value and mark this transform and its descendants dirty; the world matrix
 * is rebuilt only when LocalToWorld is next read, which brings the parents up to date first. World
 * setters convert into the parent's space and go through the local ones. Rotation and LossyScale
 * walk up the parents instead and don't use the cached matrix.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
  SceneObject* p = owner_.ParentRaw();
  return p ? &p->transform : nullptr;
}

void Transform::MarkDirty() {
  // Stopping here is right only because everything below a dirty transform is already dirty.
  if (dirty_) return;
  dirty_ = true;
  for (size_t i = 0, n = owner_.ChildCount(); i < n; ++i)
    owner_.ChildRaw(i)->transform.MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetPosition(Vec3 p) {
  Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetLocalEulerAngles(Vec3 d) {
  localEuler_ = {NormalizeAngle(d.x), NormalizeAngle(d.y), NormalizeAngle(d.z)};
  localRotation_ = Quat::FromEuler(localEuler_);
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = q;
  localEuler_ = q.ToEuler();
  MarkDirty();
}

Quat Transform::Rotation() const {
  Quat r = localRotation_;
  for (Transform* p = Parent(); p; p = p->Parent())
    r = p->localRotation_ * r;
  return r;
}

void Transform::SetRotation(const Quat& q) {
  Transform* parent = Parent();
  SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

// Without a parent the given degrees are stored directly, only normalized; the route through a
// quaternion could read back as different angles for the same rotation.
void Transform::SetEulerAngles(Vec3 d) {
  if (!Parent()) {
    SetLocalEulerAngles(d);
    return;
  }
  SetRotation(Quat::FromEuler(d));
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = Parent(); p; p = p->Parent())
    s = Vec3::Scale(s, p->localScale_);
  return s;
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    Transform* parent = Parent();
    world_ = parent ? parent->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

}  // namespace engine
