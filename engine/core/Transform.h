#pragma once
// Transform: the placement of a scene object relative to its parent (position, Euler rotation in
// degrees, scale), with world placement derived through the hierarchy and cached.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return owner_; }
  Transform* Parent() const;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 Position() const { return LocalToWorld().Translation(); }
  void SetPosition(Vec3 p);

  Vec3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 degrees);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(Vec3 degrees);
  Quat Rotation() const;
  void SetRotation(const Quat& q);

  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  void SetLocalScale(float s) { SetLocalScale({s, s, s}); }
  Vec3 LossyScale() const;

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }

  // Called by the hierarchy when the parent changes.
  void MarkDirty();

 private:
  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  mutable bool dirty_ = true;  // invariant: a dirty transform has only dirty descendants
};

}  // namespace engine
