#pragma once
// Tween: starts tweens (timed changes of a value over a duration, along an easing curve) on
// scene objects' transforms, on components' colours, fill amounts and volumes, or on any float
// through a getter and a setter. Every tween reads its start value when it starts (after its
// delay), runs in game time (a time scale of 0 holds it), uses OutQuad unless told otherwise,
// and is set up through the TweenHandle it returns:
//
//   Tween::Move(jug, {2, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Pour(); });
//   Tween::Kill(jug);  // ends the jug's transform tweens without completing them
//
// Targets are referred to by handle; a tween whose target is destroyed ends quietly.
#include <concepts>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Component properties the typed tweens reach. A component type qualifies by having either the
// public field or the accessor pair.
template <class C>
concept HasColorField = requires(C& c) {
  { c.color } -> std::convertible_to<engine::Color>;
};
template <class C>
concept HasColorAccessors = requires(C& c, engine::Color k) {
  { c.GetColor() } -> std::convertible_to<engine::Color>;
  c.SetColor(k);
};
template <class C>
concept TweenableColor = HasColorField<C> || HasColorAccessors<C>;

template <class C>
concept HasFillField = requires(C& c) {
  { c.fillAmount } -> std::convertible_to<float>;
};
template <class C>
concept HasFillAccessors = requires(C& c, float v) {
  { c.FillAmount() } -> std::convertible_to<float>;
  c.SetFillAmount(v);
};
template <class C>
concept TweenableFill = HasFillField<C> || HasFillAccessors<C>;

template <class C>
concept HasVolumeField = requires(C& c) {
  { c.volume } -> std::convertible_to<float>;
};
template <class C>
concept HasVolumeAccessors = requires(C& c, float v) {
  { c.Volume() } -> std::convertible_to<float>;
  c.SetVolume(v);
};
template <class C>
concept TweenableVolume = HasVolumeField<C> || HasVolumeAccessors<C>;

namespace tween_detail {

template <class C>
engine::Color GetColor(C& c) {
  if constexpr (HasColorAccessors<C>)
    return c.GetColor();
  else
    return c.color;
}
template <class C>
void SetColor(C& c, engine::Color k) {
  if constexpr (HasColorAccessors<C>)
    c.SetColor(k);
  else
    c.color = k;
}
template <class C>
float GetFill(C& c) {
  if constexpr (HasFillAccessors<C>)
    return c.FillAmount();
  else
    return c.fillAmount;
}
template <class C>
void SetFill(C& c, float v) {
  if constexpr (HasFillAccessors<C>)
    c.SetFillAmount(v);
  else
    c.fillAmount = v;
}
template <class C>
float GetVolume(C& c) {
  if constexpr (HasVolumeAccessors<C>)
    return c.Volume();
  else
    return c.volume;
}
template <class C>
void SetVolume(C& c, float v) {
  if constexpr (HasVolumeAccessors<C>)
    c.SetVolume(v);
  else
    c.volume = v;
}

// One accessor table per property and component type.
template <class C>
struct ColorAccess {
  static void Get(void* t, float* out) {
    engine::Color k = GetColor(*static_cast<C*>(t));
    out[0] = k.r, out[1] = k.g, out[2] = k.b, out[3] = k.a;
  }
  static void Set(void* t, const float* v) {
    SetColor(*static_cast<C*>(t), engine::Color{v[0], v[1], v[2], v[3]});
  }
  static constexpr TweenAccessor table{4, &Get, &Set};
};
template <class C>
struct AlphaAccess {
  static void Get(void* t, float* out) { out[0] = GetColor(*static_cast<C*>(t)).a; }
  static void Set(void* t, const float* v) {
    C& c = *static_cast<C*>(t);
    engine::Color k = GetColor(c);
    k.a = v[0];
    SetColor(c, k);
  }
  static constexpr TweenAccessor table{1, &Get, &Set};
};
template <class C>
struct FillAccess {
  static void Get(void* t, float* out) { out[0] = GetFill(*static_cast<C*>(t)); }
  static void Set(void* t, const float* v) { SetFill(*static_cast<C*>(t), v[0]); }
  static constexpr TweenAccessor table{1, &Get, &Set};
};
template <class C>
struct VolumeAccess {
  static void Get(void* t, float* out) { out[0] = GetVolume(*static_cast<C*>(t)); }
  static void Set(void* t, const float* v) { SetVolume(*static_cast<C*>(t), v[0]); }
  static constexpr TweenAccessor table{1, &Get, &Set};
};

// The running system; throws when the engine has none installed.
TweenSystem& System();

template <class C>
TweenHandle StartOn(const Handle<C>& target, const TweenAccessor& access, const float* to,
                    float duration) {
  C& c = *target;  // an empty handle throws MissingReference
  return System().StartAccessor(access, static_cast<const Lifetime&>(c), &c, to, duration);
}

}  // namespace tween_detail

class Tween {
 public:
  // World position, and position in the parent's space.
  static TweenHandle Move(const Handle<SceneObject>& object, Vec3 to, float duration);
  static TweenHandle LocalMove(const Handle<SceneObject>& object, Vec3 to, float duration);
  // One axis of the position; the other two are left to whatever else moves them.
  static TweenHandle MoveX(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle MoveY(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle MoveZ(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle LocalMoveX(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle LocalMoveY(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle LocalMoveZ(const Handle<SceneObject>& object, float to, float duration);
  // Moves in a straight line to `to` while rising `power` units above the line and falling
  // back, `jumps` times. The easing applies to the whole way.
  static TweenHandle Jump(const Handle<SceneObject>& object, Vec3 to, float power, int jumps,
                          float duration);
  static TweenHandle LocalJump(const Handle<SceneObject>& object, Vec3 to, float power, int jumps,
                               float duration);
  // Local scale: uniform, per axis, or one axis.
  static TweenHandle Scale(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle Scale(const Handle<SceneObject>& object, Vec3 to, float duration);
  static TweenHandle ScaleX(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle ScaleY(const Handle<SceneObject>& object, float to, float duration);
  static TweenHandle ScaleZ(const Handle<SceneObject>& object, float to, float duration);
  // Rotation to Euler angles in degrees, each angle the shortest way round (350 to 10 turns
  // 20 degrees forwards), in world space or in the parent's.
  static TweenHandle Rotate(const Handle<SceneObject>& object, Vec3 to, float duration);
  static TweenHandle LocalRotate(const Handle<SceneObject>& object, Vec3 to, float duration);

  // Any float: read through getter when the tween starts, written through setter each step.
  // It has no target of its own: when the setter reaches into something that can be destroyed,
  // give the tween that as its owner (TweenHandle::SetOwner) so that it ends with it; the owner
  // also kills it (Kill(owner)). A setter capturing one pointer is called without indirection.
  template <class Getter, class Setter>
  static TweenHandle To(Getter&& getter, Setter&& setter, float to, float duration) {
    using S = std::decay_t<Setter>;
    std::function<float()> get(std::forward<Getter>(getter));
    if constexpr (FloatSetter::FitsInline<S> && std::is_invocable_v<const S&, float>)
      return tween_detail::System().StartCallback(std::move(get), FloatSetter::Inline(S(setter)),
                                                  to, duration);
    else
      return tween_detail::System().StartCallback(
          std::move(get), std::function<void(float)>(std::forward<Setter>(setter)), to, duration);
  }

  // The colour or only the alpha of a component with a colour (sprite renderers, UI images).
  template <TweenableColor C>
  static TweenHandle Color(const Handle<C>& target, engine::Color to, float duration) {
    const float v[4] = {to.r, to.g, to.b, to.a};
    return tween_detail::StartOn(target, tween_detail::ColorAccess<C>::table, v, duration);
  }
  template <TweenableColor C>
  static TweenHandle Fade(const Handle<C>& target, float alpha, float duration) {
    return tween_detail::StartOn(target, tween_detail::AlphaAccess<C>::table, &alpha, duration);
  }
  // The fill amount of a UI image.
  template <TweenableFill C>
  static TweenHandle Fill(const Handle<C>& target, float amount, float duration) {
    return tween_detail::StartOn(target, tween_detail::FillAccess<C>::table, &amount, duration);
  }
  // The volume of an audio source.
  template <TweenableVolume C>
  static TweenHandle Volume(const Handle<C>& target, float volume, float duration) {
    return tween_detail::StartOn(target, tween_detail::VolumeAccess<C>::table, &volume, duration);
  }

  // Ends every tween on target (a scene object's transform tweens, or a component's) without
  // completing them; with complete, each jumps to its end and its completion callback runs.
  template <class T>
  static void Kill(const Handle<T>& target, bool complete = false) {
    if (T* t = target.Get()) Kill(static_cast<const Lifetime&>(*t), complete);
  }
  static void Kill(const Lifetime& target, bool complete = false);
  // Tweens running on target.
  template <class T>
  static int Count(const Handle<T>& target) {
    T* t = target.Get();
    return t ? Count(static_cast<const Lifetime&>(*t)) : 0;
  }
  static int Count(const Lifetime& target);
};

}  // namespace engine
