/*
 * Keeps a hand object on a target by storing the target and its offset in ShowOn and copying the
 * position across in Update, until the target is hidden or Hide is called.
 */
#include "game/activities/common/StepIndicator.h"

#include "engine/core/Reflect.h"

namespace game {

void StepIndicator::ShowOn(const engine::Handle<engine::SceneObject>& target) {
  ShowOn(target, offset);
}

void StepIndicator::ShowOn(const engine::Handle<engine::SceneObject>& target, engine::Vec3 at) {
  target_ = target;
  at_ = at;
  Object().SetActive(true);
  // Places the hand at once instead of at the next update; a target that is already inactive hides
  // it again here.
  Update();
}

void StepIndicator::Hide() {
  target_ = {};
  Object().SetActive(false);
}

void StepIndicator::Update() {
  if (!target_) return;
  // A target gone or hidden takes the hand along: it never points at nothing.
  if (!target_->ActiveInHierarchy()) {
    Hide();
    return;
  }
  Object().transform.SetPosition(target_->transform.Position() + at_);
}

void ShowHintOn(const engine::Handle<engine::SceneObject>& hint,
                const engine::Handle<engine::SceneObject>& item) {
  if (auto hand = hint->GetComponent<StepIndicator>())
    hand->ShowOn(item);
  else
    hint->SetActive(true);
}

PELLOWIN_COMPONENT(StepIndicator) {
  type.Field("offset", &StepIndicator::offset);
}

}  // namespace game
