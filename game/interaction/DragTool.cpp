#include "game/interaction/DragTool.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/interaction/TapAnswer.h"

namespace game {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::Vec3;

namespace drag {

void TintSprites(SceneObject& object, Color color) {
  for (auto& s : object.GetComponentsInChildren<engine::SpriteRenderer>())
    s->color = color;
}

void SetSpriteLayer(SceneObject& object, const std::string& layer) {
  for (auto& s : object.GetComponentsInChildren<engine::SpriteRenderer>())
    s->sortingLayerName = layer;
}

void SetAnimator(SceneObject& object, bool on) {
  if (auto a = object.GetComponent<engine::Animator>()) a->SetEnabled(on);
}

bool SetFirstCollider(SceneObject& object, bool on) {
  auto c = object.GetComponent<engine::Collider2D>();
  if (!c) return false;
  c->SetEnabled(on);
  return true;
}

bool IsHeld(const SceneObject& object) {
  auto tool = object.GetComponent<DragTool>();
  return tool && tool->isColide;
}

void Refuse(SceneObject& object) {
  if (auto tool = object.GetComponent<DragTool>()) tool->Refused();
}

}  // namespace drag

void DragTool::Start() {
  originalScale = GetTransform().LocalScale();
}

void DragTool::Update() {
  if (rules_.hintFollowsHold && ind) ind->SetActive(isColide);
}

Vec3 DragTool::PointerWorldPoint() const {
  engine::Vec2 p = engine::Input::PointerPosition();
  return engine::Camera::Main()->ScreenToWorldPoint({p.x, p.y, screenPoint.z});
}

void DragTool::SetIndicatorAlpha(float alpha) const {
  if (auto s = ind->GetComponent<engine::SpriteRenderer>()) s->color = Color{1, 1, 1, alpha};
}

Handle<engine::Component> DragTool::FirstCollider() const {
  return Handle<engine::Component>(Object().GetComponent<engine::Collider2D>());
}

void DragTool::SetColliderEnabled(bool on) const {
  drag::SetFirstCollider(Object(), on);
}

void DragTool::OnPointerDown() {
  SceneObject& o = Object();
  if (rules_.bringToFront) o.SetAsLastSibling();
  if (isColide || Frozen()) return;
  isColide = true;
  const bool wobbling = engine::Time::GameTime() < wobblingUntil_;
  wobblingUntil_ = -1;

  // Caught on its way somewhere (sliding into reach, going home): its moves are run to their
  // ends, so that the place it was going to is its way home and whatever waited for the move
  // (the step that brought it, the hand on it) goes on; the finger keeps it where it was caught.
  const Vec3 caughtAt = GetTransform().Position();
  offset = caughtAt - PointerWorldPoint();
  Tween::Kill(ObjectHandle(), /*complete=*/true);
  Tween::Kill(ObjectHandle());  // anything those ends started on it
  // Taken up again mid-wobble: upright again, wherever the wobble's end left it.
  if (wobbling) GetTransform().SetLocalEulerAngles(restEuler_);
  if (TakesReturnPoint()) originalPosition = GetTransform().Position();
  GetTransform().SetPosition(caughtAt);
  assemblingScale = GetTransform().LocalScale().x;
  GetTransform().SetLocalScale(originalScale);

  drag::TintSprites(o, Color::White());
  if (showIndicator) {
    if (rules_.indicator == IndicatorLook::Fade)
      SetIndicatorAlpha(1);
    else
      ind->SetActive(false);
  }
  drag::SetSpriteLayer(o, "Drag");
  if (isAnimate) drag::SetAnimator(o, true);
  if (particlesOnTap) particlesOnTap->Play();
  if (audioOnInteraction) {
    // A fade-out of the last release may still be running; it would stop this sound when it
    // ends, so it goes before the volume is set back to full.
    Tween::Kill(audioOnInteraction);
    audioOnInteraction->volume = 1;
    audioOnInteraction->Play();
  }
  ActionDownEvent.Emit();
}

void DragTool::OnPointerDrag() {
  if (!isColide || Frozen()) return;
  Vec3 p = PointerWorldPoint() + offset;
  GetTransform().SetPosition({p.x, p.y, 0});
  ActionMoveEvent.Emit();
}

void DragTool::ReturnByTween(std::function<void()> done) {
  Tween::Move(ObjectHandle(), originalPosition, kReturnSeconds).OnComplete(std::move(done));
}

void DragTool::OnPointerUp() {
  // Where the tool was let go counts while it is still held, even when no physics step has run
  // since it arrived there; a target that takes it ends the hold (or the tool) itself.
  refusedFrame_ = 0;
  if (isColide)
    if (auto* physics = engine::PhysicsSystem::Instance()) physics->TouchNow(Object());
  if (IsDestroyed() || !Enabled()) return;
  const bool refused = isColide && refusedFrame_ == engine::Time::FrameCount();
  LetGo();
  if (refused) NotYet();
}

void DragTool::Refused() {
  if (isColide) refusedFrame_ = engine::Time::FrameCount();
}

void DragTool::NotYet() {
  services::PlaySound("not yet");
  if (engine::Time::GameTime() >= wobblingUntil_) restEuler_ = GetTransform().LocalEulerAngles();
  wobblingUntil_ = engine::Time::GameTime() + kNotYetSeconds;
  WobbleOnce(ObjectHandle(), restEuler_, kNotYetDegrees, kNotYetSeconds);
}

void DragTool::LetGo() {
  if (!isColide) return;
  // Cleared before the events and the return, so a listener that calls LetGo again does not cause
  // a second release.
  isColide = false;
  SetColliderEnabled(false);
  if (particlesOnTap) particlesOnTap->Stop();
  if (audioOnInteraction && rules_.fadeTapSound) {
    // The callback keeps its own handle to the source, so the fade can finish without reaching
    // through the tool.
    Handle<engine::AudioSource> sound = audioOnInteraction;
    Tween::Volume(sound, 0.0f, kSoundFadeSeconds).OnComplete([sound] {
      if (sound) sound->Stop();
    });
  }
  if (!StaysWhereDropped()) {
    if (rules_.mayReturnByTween && isTranslate) {
      if (isAssembling) Tween::Scale(ObjectHandle(), assemblingScale, kReturnSeconds);
      // The tool may be destroyed during the half second of the move; the handle then reads as
      // empty and the landing is skipped.
      Handle<DragTool> self(this);
      ReturnByTween([self] {
        if (self) self->FinishReturn();
      });
    } else {
      GetTransform().SetPosition(originalPosition);
      FinishReturn();
    }
  }
  if (showIndicator) {
    if (rules_.indicator == IndicatorLook::Fade)
      SetIndicatorAlpha(0);
    else
      ind->SetActive(true);
  }
  // With a tween return this is raised while the object is still on its way, so listeners cannot
  // count on its position or on an enabled collider.
  ActionUpEvent.Emit();
}

void DragTool::FinishReturn() {
  SceneObject& o = Object();
  SetColliderEnabled(true);
  if (auto own = o.GetComponent<engine::SpriteRenderer>()) own->sortingLayerName = "Default";
  drag::SetSpriteLayer(o, "Default");
  if (isAnimate) drag::SetAnimator(o, false);
}

}  // namespace game
