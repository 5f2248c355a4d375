#pragma once
// DragTool: what every held-and-dragged tool of the game shares (Drag, ItemDragM, CupCakeDrag).
// A press on the object picks it up: running transform tweens are run to their ends (a piece
// caught as it slides into reach goes home to where it was sliding, not to where it was caught)
// and the return point is taken there, the scale goes back to the one it started with, its
// sprites turn opaque white and move to the "Drag" sorting layer, tap particles and the tap
// sound start. Each drag step puts it under the finger at depth 0. The release takes it from the
// player (collider off) and sends it back to the return point, by a 0.5 s move or at once;
// FinishReturn then gives the collider back and puts the sprites on "Default" again.
//
// An open panel over the tool (the settings panel, a full-screen ad: a modal layer) keeps new
// presses from it; whether a press already under way waits for the panel to close is one of the
// rules. The tools differ only in small rules (whether an open panel holds them, whether a press
// brings the object to the front, how the drop hint is shown, whether the tap sound fades out,
// whether the return may be a tween); each variant hands its rules to this base and overrides
// the few decisions that depend on its own fields.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "sdk/Signal.h"

namespace game {

class DragTool : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr float kReturnSeconds = 0.5f;
  static constexpr float kSoundFadeSeconds = 0.5f;

  // Parameterless notifications raised at the end of pick-up, of each drag step and of release.
  using Notification = sdk::Signal<>;

  engine::Vec3 originalScale;  // local scale at start-up; every pick-up restores it
  Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  engine::Vec3 originalPosition;            // where it was going at pick-up: the return target
  bool isColide = false;                    // held, from pick-up to release
  bool isAssembling = false;                // with isTranslate, the release also scales back
  float assemblingScale = 0;                // local x scale just before the pick-up reset it
  bool isAnimate = false;                   // animator on while held
  bool showIndicator = false;               // the drop hint's look follows the hold
  engine::Handle<engine::SceneObject> ind;  // the drop hint
  bool isTranslate = false;                 // release returns by a move tween (else at once)
  engine::Handle<engine::ParticleSystem> particlesOnTap;
  engine::Handle<engine::AudioSource> audioOnInteraction;

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  bool DragsThroughModalLayers() const override { return !rules_.heldUnderPanels; }

  // Ends a hold the way a release does (whatever panel is open); nothing when the
  // tool is not held. An activity that retires a tool the player is still holding lets it go
  // first, since a switched-off tool hears no release.
  void LetGo();

  // Said by a target that refused the held object where it is now (its step is not the next
  // one). A release in the same frame answers "not yet": the soft sound and a wobble as the
  // object goes back to its place, rather than silence.
  void Refused();
  static constexpr float kNotYetDegrees = 10.0f;
  static constexpr float kNotYetSeconds = 0.4f;

  // Ends a return: collider on, sprites back on "Default", animator off. Not blocked by the
  // settings panel, so a return that lands while the game is paused still re-arms the tool.
  void FinishReturn();

  // The object's first 2D collider (the one switched off and on), or empty.
  engine::Handle<engine::Component> FirstCollider() const;
  void SetColliderEnabled(bool on) const;

 protected:
  enum class IndicatorLook {
    Fade,  // the hint's sprite goes opaque at pick-up and transparent at release
    Hide,  // the hint is hidden at pick-up and shown at release
  };
  struct Rules {
    // Drag steps and the release wait while an open panel (a modal layer) covers the tool.
    bool heldUnderPanels = true;
    bool bringToFront = false;    // a press makes the object its parent's last child
    bool hintFollowsHold = true;  // each frame `ind` is shown exactly while held
    IndicatorLook indicator = IndicatorLook::Fade;
    bool fadeTapSound = true;      // the tap sound fades out and stops after release
    bool mayReturnByTween = true;  // false: the release always puts it back at once
  };
  explicit DragTool(Rules rules) : rules_(rules) {}

  // Set by the variant: presses and drag steps are refused (beyond "not held").
  virtual bool Frozen() const { return false; }
  // Whether a pick-up records the return point (every time unless the variant says otherwise).
  virtual bool TakesReturnPoint() { return true; }
  // Whether the release leaves the object where it was dropped.
  virtual bool StaysWhereDropped() const { return false; }

  // Tweens the world position to originalPosition over kReturnSeconds, then runs done.
  void ReturnByTween(std::function<void()> done);
  // The pointer's world point at the tool's pointer depth.
  engine::Vec3 PointerWorldPoint() const;

 private:
  void SetIndicatorAlpha(float alpha) const;
  void NotYet();

  engine::Vec3 screenPoint{};  // never assigned: the pointer's depth stays 0
  engine::Vec3 offset{};       // object minus pointer at pick-up
  Rules rules_;
  uint64_t refusedFrame_ = 0;    // the frame a target last refused it in (0: none)
  double wobblingUntil_ = -1;    // game time the "not yet" wobble ends
  engine::Vec3 restEuler_{};     // the rotation the wobble returns to
};

// Registers the fields every drag tool shares under their scene names.
template <class T>
void RegisterDragToolFields(engine::TypeBuilder<T>& type) {
  type.Field("originalScale", &T::originalScale);
  type.Field("originalPosition", &T::originalPosition);
  type.Field("isColide", &T::isColide);
  type.Field("isAssembling", &T::isAssembling);
  type.Field("assemblingScale", &T::assemblingScale);
  type.Field("isAnimate", &T::isAnimate);
  type.Field("showIndicator", &T::showIndicator);
  type.Field("ind", &T::ind);
  type.Field("isTranslate", &T::isTranslate);
  type.Field("particlesOnTap", &T::particlesOnTap);
  type.Field("audioOnInteraction", &T::audioOnInteraction);
  type.Method("FinishReturn", &T::FinishReturn);
}

// Helpers the drag tools share with the activities that arm and disarm them.
namespace drag {
// Sprite renderers on the object and its active descendants get colour and layer.
void TintSprites(engine::SceneObject& object, engine::Color color);
void SetSpriteLayer(engine::SceneObject& object, const std::string& layer);
// Switches the object's animator on or off, if it has one.
void SetAnimator(engine::SceneObject& object, bool on);
// The object's first 2D collider switched on or off; false when it has none.
bool SetFirstCollider(engine::SceneObject& object, bool on);
// Whether the object's drag tool is in a finger now (false when it has none).
bool IsHeld(const engine::SceneObject& object);
// Tells the object's drag tool (if any) that a target refused it now.
void Refuse(engine::SceneObject& object);
}  // namespace drag

}  // namespace game
