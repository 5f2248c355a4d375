/*
 * Turns contacts between pieces and targets into kitchen steps. KitchenDropTarget passes a contact
 * to TakeDrop, which filters it and lets RunRule find the rule and ask the shared step order.
 * ServeDish and LeaveKitchen go through the same order unless their step is kOnce.
 */
#include "game/activities/common/Kitchen.h"

#include "engine/core/Log.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/DragTool.h"

namespace game {

// A kitchen that overrides Awake must call this one too, or rules_ stays empty and no drop finds a
// rule.
void Kitchen::Awake() {
  rules_ = DropRules();
}

void Kitchen::Start() {
  ReportSceneStart(scene_);
  Intro();
}

void Kitchen::TakeDrop(const ObjectRef& piece, const ObjectRef& target, bool entered) {
  if (!piece || !target) return;
  const Contacts contacts = ContactRules();
  if (entered && contacts.logEntries) engine::Log::Info("check : " + piece->Name());
  if (contacts.heldOnly && !drag::IsHeld(*piece)) return;
  RunRule(piece, target->Name(), target);
}

void Kitchen::TakeDrop(const ObjectRef& piece, const std::string& targetName) {
  if (piece) RunRule(piece, targetName, {});
}

void Kitchen::RunRule(const ObjectRef& piece, const std::string& targetName,
                      const ObjectRef& target) {
  const std::string& pieceName = piece->Name();
  // Only the first rule for a pair of names counts: when its ready check or gate refuses, later
  // rules for the same pair are not tried.
  for (const DropRule& rule : rules_) {
    if (pieceName != rule.piece || targetName != rule.target) continue;
    // A refused piece is told so: let go here, it answers "not yet" on its way home.
    if (rule.ready && !rule.ready(piece)) return drag::Refuse(*piece);
    switch (rule.gate) {
      case Gate::Begins:
        if (!order.TryBegin(rule.step)) return drag::Refuse(*piece);
        break;
      case Gate::During:
        if (order.Current() != rule.step || order.Playing()) return drag::Refuse(*piece);
        break;
      case Gate::Always:
        break;
    }
    // After Gate::Begins the order stays playing until Finish is called; until then the Begins and
    // During rules refuse their pieces.
    rule.play(piece, target);
    return;
  }
}

void Kitchen::Home() {
  services::PlaySound("Clicked");
  OpenThroughLoading(scenes::kSelection);
}

void Kitchen::ServeDish(const Serve& serve, StepChain links) {
  // With kOnce (-1) the first call finds served_ false and goes on, and the second returns. With
  // step 5, the order must stand at 5 with nothing playing.
  if (serve.step == kOnce ? served_ : !order.TryBegin(serve.step)) return;
  served_ = true;
  services::PlaySound(serve.sound);
  serve.button->SetActive(false);
  kitchen::HideHand(serve.hand);
  engine::Handle<Kitchen> self(this);
  // The ending is one more link behind the kitchen's own. It copies serve, because the caller's
  // reference may be gone by the time it runs.
  links
      .Then([self, serve] {
        if (serve.celebrate) {
          CelebrateFinish(serve.fireworks, serve.finalButton, "well done");
          kitchen::PointAt(serve.hand, serve.finalButton);
        } else {
          serve.fireworks->Play();
          serve.finalButton->SetActive(true);
        }
        self->order.Finish();
        return engine::TweenHandle();
      })
      .Play();
}

void Kitchen::LeaveKitchen(const Exit& exit) {
  // No Finish follows here: a step begun by this call stays playing, so TryBegin refuses a second
  // press.
  if (exit.step == kOnce ? left_ : !order.TryBegin(exit.step)) return;
  left_ = true;
  kitchen::HideHand(exit.hand);
  if (exit.fireworks) exit.fireworks->Play();
  LeaveActivity(exit.scene, exit.unlock, exit.sound);
}

void KitchenDropTarget::Start() {
  if (!kitchen) kitchen = engine::FindObjectOfType<Kitchen>(true);
  if (!kitchen) engine::Log::Error("KitchenDropTarget: no kitchen in the scene");
}

void KitchenDropTarget::OnTriggerEnter2D(engine::Collider2D& other) {
  Hand(other, true);
}

void KitchenDropTarget::OnTriggerStay2D(engine::Collider2D& other) {
  if (kitchen && kitchen->ContactRules().whileOver) Hand(other, false);
}

void KitchenDropTarget::Hand(engine::Collider2D& other, bool entered) {
  if (kitchen) kitchen->TakeDrop(other.ObjectHandle(), ObjectHandle(), entered);
}

PELLOWIN_COMPONENT(KitchenDropTarget) {
  type.Field("manager", &KitchenDropTarget::kitchen);
}

}  // namespace game
