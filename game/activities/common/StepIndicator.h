#pragma once
// StepIndicator: the pointing hand of an activity, on its own object (usually an instance of the
// bobbing hand template). It stands on or beside the next object to use and follows it while
// that object moves (sliding into view, say), and is hidden when the object is picked up or
// used. One indicator per scene points at one thing at a time.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace game {

class StepIndicator : public engine::Component {
 public:
  engine::Vec3 offset{0.4f, -0.4f, 0};  // from the target, in world units, unless told

  // Shows the hand on target (at target + offset) and keeps it there.
  void ShowOn(const engine::Handle<engine::SceneObject>& target);
  void ShowOn(const engine::Handle<engine::SceneObject>& target, engine::Vec3 at);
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

}  // namespace game
