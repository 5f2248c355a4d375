/*
 * Runs transform tweens whose lifetime is tied to a component on the moved object. The public
 * starters all go through Begin, which works out the start and end values, adds the component,
 * starts the tween and links the two: the tween is owned by the component, and the component keeps
 * the tween's handle so that it can stop it. Stopping is one-way, whether it comes from Stop,
 * StopAll, disabling or destroying.
 */
#include "engine/tween/LoopTween.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {

// The two enumerations are numbered differently, so a cast would pick the wrong curve: code 0 is
// InQuad here, while 0 in Ease is Linear. Numbers with no case fall through to the Linear at the
// end.
Ease ToEase(LoopEase code) {
  switch (code) {
    case LoopEase::InQuad:
      return Ease::InQuad;
    case LoopEase::OutQuad:
      return Ease::OutQuad;
    case LoopEase::InOutQuad:
      return Ease::InOutQuad;
    case LoopEase::InCubic:
      return Ease::InCubic;
    case LoopEase::OutCubic:
      return Ease::OutCubic;
    case LoopEase::InOutCubic:
      return Ease::InOutCubic;
    case LoopEase::InQuart:
      return Ease::InQuart;
    case LoopEase::OutQuart:
      return Ease::OutQuart;
    case LoopEase::InOutQuart:
      return Ease::InOutQuart;
    case LoopEase::InQuint:
      return Ease::InQuint;
    case LoopEase::OutQuint:
      return Ease::OutQuint;
    case LoopEase::InOutQuint:
      return Ease::InOutQuint;
    case LoopEase::InSine:
      return Ease::InSine;
    case LoopEase::OutSine:
      return Ease::OutSine;
    case LoopEase::InOutSine:
      return Ease::InOutSine;
    case LoopEase::InExpo:
      return Ease::InExpo;
    case LoopEase::OutExpo:
      return Ease::OutExpo;
    case LoopEase::InOutExpo:
      return Ease::InOutExpo;
    case LoopEase::InCirc:
      return Ease::InCirc;
    case LoopEase::OutCirc:
      return Ease::OutCirc;
    case LoopEase::InOutCirc:
      return Ease::InOutCirc;
    case LoopEase::Linear:
      return Ease::Linear;
    case LoopEase::Spring:
      return Ease::Spring;
    case LoopEase::InBounce:
      return Ease::InBounce;
    case LoopEase::OutBounce:
      return Ease::OutBounce;
    case LoopEase::InOutBounce:
      return Ease::InOutBounce;
    case LoopEase::InBack:
      return Ease::InBack;
    case LoopEase::OutBack:
      return Ease::OutBack;
    case LoopEase::InOutBack:
      return Ease::InOutBack;
    case LoopEase::InElastic:
      return Ease::InElastic;
    case LoopEase::OutElastic:
      return Ease::OutElastic;
    case LoopEase::InOutElastic:
      return Ease::InOutElastic;
    case LoopEase::Punch:
      return Ease::Punch;
  }
  return Ease::Linear;
}

Handle<LoopTween> LoopTween::Begin(SceneObject& object, Property property, bool from, Vec3 value,
                                   uint8_t mask, const LoopOptions& options, LoopSpace space) {
  Transform& t = object.transform;
  const bool world = space == LoopSpace::World;
  TweenKind kind;
  Vec3 current;
  switch (property) {
    // Scale is local whatever the space argument says.
    case Property::Scale:
      kind = TweenKind::Scale;
      current = t.LocalScale();
      break;
    case Property::Rotation:
      kind = world ? TweenKind::Rotation : TweenKind::LocalRotation;
      current = world ? t.EulerAngles() : t.LocalEulerAngles();
      break;
    case Property::Move:
    default:
      kind = world ? TweenKind::Position : TweenKind::LocalPosition;
      current = world ? t.Position() : t.LocalPosition();
      break;
  }
  Vec3 other = current;
  // Mask bits 1, 2 and 4 stand for x, y and z; an axis left out keeps its current value. Moving an
  // object at (1, 2, 3) to (5, 6) with mask 3 gives (5, 6, 3).
  if (mask & 1) other.x = value.x;
  if (mask & 2) other.y = value.y;
  if (mask & 4) other.z = value.z;

  // Fetched before the component is added: it throws when no system is installed, and the object
  // is then left unchanged.
  TweenSystem& system = tween_detail::System();
  Handle<LoopTween> loop = object.AddComponent<LoopTween>();
  loop->code_ = options.loop;
  TweenHandle h;
  if (from) {
    // Placed at the given value at once, then tweened back to where it was.
    switch (kind) {
      case TweenKind::Scale:
        t.SetLocalScale(other);
        break;
      case TweenKind::Rotation:
        t.SetEulerAngles(other);
        break;
      case TweenKind::LocalRotation:
        t.SetLocalEulerAngles(other);
        break;
      case TweenKind::Position:
        t.SetPosition(other);
        break;
      default:
        t.SetLocalPosition(other);
        break;
    }
    // current was read before the object was moved, so the tween ends where the object stood.
    const float to[3] = {current.x, current.y, current.z};
    h = system.StartTransform(kind, object, to, mask, options.time);
    h.From(other);
  } else {
    const float to[3] = {other.x, other.y, other.z};
    h = system.StartTransform(kind, object, to, mask, options.time);
  }
  // The owner is the component, not the object, so the tween ends with the component. This delay
  // covers the first run; the one given to SetLoops covers the repeats.
  h.SetEase(ToEase(options.ease)).SetDelay(options.delay).SetOwner(loop);
  switch (options.loop) {
    case LoopCode::Loop:
      h.SetLoops(-1, LoopMode::Restart, options.delay);
      break;
    case LoopCode::PingPong:
      h.SetLoops(-1, LoopMode::Yoyo, options.delay);
      break;
    // No completion callback, so the component outlives its single run.
    case LoopCode::ToAndFro:
      break;
    case LoopCode::None:
    default:
      // Captures the handle rather than a pointer, because the component may be gone by the time
      // the run completes.
      h.OnComplete([loop] {
        if (LoopTween* l = loop.Get()) Destroy(*l);
      });
      break;
  }
  loop->tween_ = h;
  return loop;
}

// Mask 3 selects x and y, so whatever z the Vec3 made from s holds is ignored.
Handle<LoopTween> LoopTween::ScaleTo(SceneObject& o, Vec2 s, const LoopOptions& opt) {
  return Begin(o, Property::Scale, false, s, 3, opt, LoopSpace::Parent);
}
Handle<LoopTween> LoopTween::ScaleFrom(SceneObject& o, Vec2 s, const LoopOptions& opt) {
  return Begin(o, Property::Scale, true, s, 3, opt, LoopSpace::Parent);
}
// Mask 7 takes all three angles, unlike the moves and scales.
Handle<LoopTween> LoopTween::RotateTo(SceneObject& o, Vec3 a, const LoopOptions& opt,
                                      LoopSpace space) {
  return Begin(o, Property::Rotation, false, a, 7, opt, space);
}
Handle<LoopTween> LoopTween::RotateFrom(SceneObject& o, Vec3 a, const LoopOptions& opt,
                                        LoopSpace space) {
  return Begin(o, Property::Rotation, true, a, 7, opt, space);
}
Handle<LoopTween> LoopTween::MoveTo(SceneObject& o, Vec2 p, const LoopOptions& opt,
                                    LoopSpace space) {
  return Begin(o, Property::Move, false, p, 3, opt, space);
}
Handle<LoopTween> LoopTween::MoveFrom(SceneObject& o, Vec2 p, const LoopOptions& opt,
                                      LoopSpace space) {
  return Begin(o, Property::Move, true, p, 3, opt, space);
}

// Disabling calls Stop again through OnDisable, which returns early because stopped_ is already
// set. The components are switched off, not removed, so they stay on the object.
void LoopTween::StopAll(SceneObject& object) {
  for (auto& loop : object.GetComponents<LoopTween>()) {
    loop->Stop();
    loop->SetEnabled(false);
  }
}

// stopped_ is set before the kill, so a call that comes back in here does nothing. Nothing resets
// it: enabling the component again does not resume the loop.
void LoopTween::Stop() {
  if (stopped_) return;
  stopped_ = true;
  tween_.Kill();
}

PELLOWIN_COMPONENT(LoopTween) {
  type.Method("Stop", &LoopTween::Stop);
}

}  // namespace engine
