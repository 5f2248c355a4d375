/*
 * Plays a sound and a short squash or wobble when an object is tapped. Awake sees to it that the
 * object can be hit, Start records the rest pose of the part that moves, and OnPointerDown
 * animates from that pose once Answers and the time lock allow it. WobbleOnce keeps no state, so
 * the drag tools use it for their refusals too.
 */
#include "game/interaction/TapAnswer.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/shell/MyButton.h"

template <>
struct engine::EnumNames<game::TapAnswer::Motion> {
  static constexpr const char* const kNames[] = {"Squash", "Wobble"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 2;
};

namespace game {

using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::Vec3;

void TapAnswer::Awake() {
  SceneObject& o = Object();
  if (o.GetComponent<engine::Collider2D>() || o.GetComponent<engine::PointerHitArea>() ||
      o.GetComponent<engine::Button>())
    return;
  // The picture's own box: sprite units for a world sprite, the rectangle for a UI image.
  auto area = o.AddComponent<engine::PointerHitArea>();
  // A renderer with no sprite set falls through to the image test; with neither, the area keeps
  // its default size.
  if (auto sprite = o.GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
    area->size = sprite->sprite.WorldSize();
  else if (auto image = o.GetComponent<engine::Image>()) {
    const engine::Rect r = image->LocalRect();
    area->size = {r.width, r.height};
    // The offset is the rectangle's centre: x 0 and width 100 give 50, x -50 gives 0.
    area->offset = {r.x + r.width / 2, r.y + r.height / 2};
  }
}

SceneObject& TapAnswer::Moving() const {
  return moving ? *moving : const_cast<SceneObject&>(Object());
}

void TapAnswer::Start() {
  // Read once, so a scale or rotation set on the part later is overwritten by the next tap.
  restScale = Moving().transform.LocalScale();
  restEuler = Moving().transform.LocalEulerAngles();
}

bool TapAnswer::Answers() const {
  const SceneObject& o = Object();
  if (auto b = o.GetComponent<engine::Button>(); b && b->interactable) return false;
  if (o.GetComponent<MyButton>()) return false;
  // A picture not shown yet (a frame before its first choice) is not there to be tapped.
  if (auto sprite = o.GetComponent<engine::SpriteRenderer>(); sprite && !sprite->Enabled())
    return false;
  if (auto image = o.GetComponent<engine::Image>(); image && !image->Enabled()) return false;
  return true;
}

void TapAnswer::OnPointerDown() {
  if (!Answers() || engine::Time::GameTime() < answeringUntil) return;
  answeringUntil = engine::Time::GameTime() + kSeconds;
  services::PlaySound(sound);
  SceneObject& m = Moving();
  m.transform.SetLocalScale(restScale);
  m.transform.SetLocalEulerAngles(restEuler);
  Handle<SceneObject> target = m.Self();
  const float quarter = kSeconds / 4;
  if (motion == Motion::Squash) {
    const Vec3 rest = restScale;
    // A rest scale of (1, 1) goes to (1.14, 0.86) in 0.1 s, then back in 0.3 s, filling kSeconds.
    const Vec3 squashed{rest.x * (1 + kSquash), rest.y * (1 - kSquash), rest.z};
    Tween::Scale(target, squashed, quarter).OnComplete([target, rest, quarter] {
      if (target) Tween::Scale(target, rest, 3 * quarter).SetEase(engine::Ease::OutBack);
    });
    return;
  }
  WobbleOnce(target, restEuler, kWobbleDegrees, kSeconds);
}

// Chains three turns about z, each started by the end of the one before. With rest 0, 9 degrees
// and 0.4 s it reaches 9 at 0.1 s, -9 at 0.2 s and settles at 0 by 0.4 s. The handle is tested
// before each later turn because the object may be destroyed in between.
void WobbleOnce(const Handle<SceneObject>& object, Vec3 rest, float degrees, float seconds) {
  const Vec3 left{rest.x, rest.y, rest.z + degrees};
  const Vec3 right{rest.x, rest.y, rest.z - degrees};
  const float quarter = seconds / 4;
  Handle<SceneObject> target = object;
  Tween::LocalRotate(target, left, quarter).OnComplete([target, rest, right, quarter] {
    if (!target) return;
    Tween::LocalRotate(target, right, quarter).OnComplete([target, rest, quarter] {
      if (target) Tween::LocalRotate(target, rest, 2 * quarter).SetEase(engine::Ease::OutBack);
    });
  });
}

PELLOWIN_COMPONENT(TapAnswer) {
  type.Field("motion", &TapAnswer::motion);
  type.Field("sound", &TapAnswer::sound);
  type.Field("moving", &TapAnswer::moving);
}

}  // namespace game
