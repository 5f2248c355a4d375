#pragma once
// StepIndicator: the pointing hand of an activity, on its own object (usually an instance of the
// bobbing hand template). It stands on or beside the next object to use and follows it while
// that object moves (sliding into view, say), and is hidden when the object is picked up or
// used. One indicator per scene points at one thing at a time.
//
// The hand a child has not followed comes back: the hand shown last in the scene is watched, and
// after kIdleSeconds of game time in which no hand was shown or hidden (no step moved on) and no
// finger was on the screen, the soft "hint" sound plays and the hand is on its target again
// (shown again if something switched it off meanwhile, such as a drag tool hiding its piece's
// hand), and so after every further kIdleSeconds. It points only at a target that can still be
// used (active, not in a finger, a collider of it on) and is no longer watched once hidden.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace game {

class StepIndicator : public engine::Component {
 public:
  static constexpr float kIdleSeconds = 5;

  engine::Vec3 offset{0.4f, -0.4f, 0};  // from the target, in world units, unless told

  // Shows the hand on target (at target + offset) and keeps it there.
  void ShowOn(const engine::Handle<engine::SceneObject>& target);
  void ShowOn(const engine::Handle<engine::SceneObject>& target, engine::Vec3 at);
  // Hidden: its target was taken or its step is over (until the next ShowOn).
  void Hide();
  // What the hand points at now (empty while hidden).
  const engine::Handle<engine::SceneObject>& Target() const { return target_; }

  void Update() override;

 private:
  engine::Handle<engine::SceneObject> target_;
  engine::Vec3 at_;
};

// Shows an activity's hint object for item: a StepIndicator hand goes onto the item and follows
// it; any other hint object is simply shown.
void ShowHintOn(const engine::Handle<engine::SceneObject>& hint,
                const engine::Handle<engine::SceneObject>& item);

// Shows a hand the scene placed beside its item (a hand drawn as a button's child) where it
// stands, as a StepIndicator on that item: watched like every hand shown last, so it comes back
// after idling, and gone with its item.
void ShowHintBeside(const engine::Handle<engine::SceneObject>& hint,
                    const engine::Handle<engine::SceneObject>& item);

}  // namespace game
