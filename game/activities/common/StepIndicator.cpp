#include "game/activities/common/StepIndicator.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "game/GameServices.h"
#include "game/interaction/DragTool.h"

namespace game {

namespace {

// The run's watch over the hand shown last; it runs while the hand itself is inactive, which is
// why it is a module of the run rather than a part of the hand.
struct IdleHand : engine::System {
  engine::Handle<StepIndicator> hand;
  engine::Handle<engine::SceneObject> target;
  engine::Vec3 at;
  float quiet = 0;

  static IdleHand& Get() { return engine::RunScoped<IdleHand>(); }

  static bool Usable(const engine::SceneObject& o) {
    if (!o.ActiveInHierarchy() || drag::IsHeld(o)) return false;
    const auto colliders = o.GetComponents<engine::Collider2D>();
    if (colliders.empty()) return true;
    for (auto& c : colliders)
      if (c->Enabled()) return true;
    return false;
  }

  void EndOfFrame() override {
    if (!hand || !target) return;
    // A finger on the screen is a child at work, not a child lost.
    if (engine::Input::PrimaryHeld()) {
      quiet = 0;
      return;
    }
    quiet += engine::Time::DeltaTime();
    if (quiet < StepIndicator::kIdleSeconds) return;
    quiet = 0;
    if (!Usable(*target)) return;
    if (!hand->Object().ActiveSelf() || !(hand->Target() == target)) hand->ShowOn(target, at);
    services::PlaySound("hint");
  }
  void OnSceneUnloading(engine::Scene&) override {
    hand = {};
    target = {};
  }
};

}  // namespace

void StepIndicator::ShowOn(const engine::Handle<engine::SceneObject>& target) {
  ShowOn(target, offset);
}

void StepIndicator::ShowOn(const engine::Handle<engine::SceneObject>& target, engine::Vec3 at) {
  target_ = target;
  at_ = at;
  IdleHand& idle = IdleHand::Get();
  idle.hand = engine::Handle<StepIndicator>(this);
  idle.target = target;
  idle.at = at;
  idle.quiet = 0;
  Object().SetActive(true);
  Update();
}

void StepIndicator::Hide() {
  target_ = {};
  IdleHand& idle = IdleHand::Get();
  if (idle.hand.Get() == this) idle.hand = {};
  idle.quiet = 0;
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

void ShowHintBeside(const engine::Handle<engine::SceneObject>& hint,
                    const engine::Handle<engine::SceneObject>& item) {
  if (!hint || !item) return;
  auto hand = hint->GetComponent<StepIndicator>();
  if (!hand) hand = hint->AddComponent<StepIndicator>();
  hand->ShowOn(item, hint->transform.Position() - item->transform.Position());
}

PELLOWIN_COMPONENT(StepIndicator) {
  type.Field("offset", &StepIndicator::offset);
}

}  // namespace game
