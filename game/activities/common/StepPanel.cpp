#include "game/activities/common/StepPanel.h"

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/interaction/Drag.h"

namespace game {

using engine::Handle;
using engine::SceneObject;

namespace {

bool ColliderOn(const SceneObject& item) {
  auto collider = item.GetComponent<engine::Collider2D>();
  return collider && collider->Enabled();
}

// The item usable (or not): its drag tool and its collider.
void SetArmed(SceneObject& item, bool on) {
  if (auto tool = item.GetComponent<Drag>()) tool->SetEnabled(on);
  drag::SetFirstCollider(item, on);
}

}  // namespace

bool PanelStep::HeldHere(const engine::Collider2D& other) const {
  return armed_ && !done_ && item && &other.Object() == item.Get() && drag::IsHeld(*item);
}

void PanelStep::OnTriggerEnter2D(engine::Collider2D& other) {
  if ((kind != Kind::Drop && kind != Kind::Rub) || !HeldHere(other)) return;
  tracking_ = true;
  lastAt_ = item->transform.Position();
  travelled_ = 0;
  Contact();
}

void PanelStep::OnTriggerStay2D(engine::Collider2D& other) {
  // A tool that never leaves its target (a pin wider than the dough, a spoon going round the
  // bowl) still stirs and rolls: the way it travels there counts in strokes.
  if (kind != Kind::Rub || !HeldHere(other)) {
    tracking_ = false;
    return;
  }
  engine::Vec3 at = item->transform.Position();
  if (!tracking_) {
    tracking_ = true;
    lastAt_ = at;
    travelled_ = 0;
    return;
  }
  travelled_ += engine::Vec3::Distance(at, lastAt_);
  lastAt_ = at;
  if (travelled_ < kStrokeLength) return;
  travelled_ = 0;
  Contact();
}

void PanelStep::OnTriggerExit2D(engine::Collider2D& other) {
  // The tool lifted off: the stirring stops, and so does its sound.
  if (kind != Kind::Rub || !item || &other.Object() != item.Get()) return;
  tracking_ = false;
  if (armed_ && !sound.empty()) services::StopLoop(sound);
}

void PanelStep::OnPointerDown() {
  if (armed_ && !done_ && kind == Kind::Tap) Contact();
}

void PanelStep::ShowStage(int index) const {
  // An index beyond the list would hide every stage, hence the clamp in Contact.
  for (int i = 0; i < int(stages.size()); ++i)
    if (stages[size_t(i)]) stages[size_t(i)]->SetActive(i == index);
}

void PanelStep::Contact() {
  ++contacts_;
  if (kind == Kind::Drop) {
    if (keepItem) {
      // Sent home by its own release; put away meanwhile so it cannot be used twice.
      if (auto tool = item->GetComponent<Drag>()) tool->LetGo();
      SetArmed(*item, false);
    } else {
      item->SetActive(false);
    }
  } else {
    if (!stages.empty()) ShowStage(std::min(contacts_, int(stages.size()) - 1));
    // A little squash tells the child the contact counted.
    Handle<SceneObject> self = ObjectHandle();
    engine::Vec3 size = self->transform.LocalScale();
    engine::Tween::Scale(self, size * 0.9f, 0.08f).OnComplete([self, size] {
      if (self) engine::Tween::Scale(self, size, 0.12f);
    });
  }
  if (!sound.empty()) services::PlaySound(sound);
  if (contacts_ >= count || kind == Kind::Drop) {
    if (kind != Kind::Drop && !sound.empty()) services::StopLoop(sound);
    if (kind == Kind::Rub && item) {
      if (auto tool = item->GetComponent<Drag>()) tool->LetGo();
      SetArmed(*item, false);
    }
    if (panel_) panel_->StepDone(*this);
  }
}

void StepPanel::Start() {
  steps_ = Object().GetComponentsInChildren<PanelStep>(true);
  for (auto& step : steps_) {
    step->panel_ = Handle<StepPanel>(this);
    // A Switch item's collider is the signal Update waits for, so it is left as the scene set it.
    if (step->item && step->kind != PanelStep::Kind::Switch) SetArmed(*step->item, false);
  }
  // Finished() tests this flag, as the empty steps_ before Start would otherwise look like a
  // finished panel.
  started_ = true;
  Arm();
}

size_t StepPanel::GroupEnd() const {
  // The current part belongs to the group whatever its own flag says; if parts 1 and 2 are
  // alternatives and 3 is not, current_ 0 gives 3.
  size_t end = current_ + 1;
  while (end < steps_.size() && steps_[end]->alternative)
    ++end;
  return end;
}

bool StepPanel::LaterStepOn(const SceneObject& object, size_t from) const {
  for (size_t i = from; i < steps_.size(); ++i)
    if (&steps_[i]->Object() == &object) return true;
  return false;
}

Handle<PanelStep> StepPanel::Current() const {
  return current_ < steps_.size() ? steps_[current_] : Handle<PanelStep>();
}

void StepPanel::Arm() {
  if (current_ >= steps_.size()) {
    CelebrateFinish({}, next, finishSound);
    if (hand) hand->ShowOn(next);
    return;
  }
  for (size_t i = current_; i < GroupEnd(); ++i) {
    PanelStep& step = *steps_[i];
    step.armed_ = true;
    if ((step.kind == PanelStep::Kind::Drop || step.kind == PanelStep::Kind::Rub) && step.item)
      SetArmed(*step.item, true);
  }
  // When several alternatives are armed, the hand points for the first of them.
  PanelStep& first = *steps_[current_];
  if (!hand) return;
  bool pointsAtItem = first.kind == PanelStep::Kind::Drop || first.kind == PanelStep::Kind::Rub;
  if (first.handOn)
    hand->ShowOn(first.handOn);
  else
    hand->ShowOn(pointsAtItem ? first.item : first.ObjectHandle());
}

void StepPanel::Update() {
  // A switch part ends when what it waits for has been armed.
  PanelStep* step = Current().Get();
  if (!step || !step->armed_ || step->kind != PanelStep::Kind::Switch || !step->item) return;
  if (ColliderOn(*step->item)) {
    StepDone(*step);
    return;
  }
  // Switched on and warming up: nothing can be used until it is warm, so the hand waits out of
  // sight and comes to the armed object when it works.
  if (hand && step->handOn && !step->handOn->ActiveInHierarchy() && hand->Target())
    hand->Hide();
}

void StepPanel::StepDone(PanelStep& step) {
  // Fixed once here: it bounds the loop, tells LaterStepOn where the later parts begin, and
  // becomes the new current_.
  size_t end = GroupEnd();
  for (size_t i = current_; i < end; ++i) {
    PanelStep& s = *steps_[i];
    s.armed_ = false;
    s.done_ = true;
    // A target nothing more comes to takes no more contacts or presses (what lies on it, such
    // as a tortilla to flip or a chopped onion to carry, gets them instead).
    if (s.kind != PanelStep::Kind::Switch && !LaterStepOn(s.Object(), end))
      drag::SetFirstCollider(s.Object(), false);
    // Puts away the items of the alternatives not chosen; Arm switches one on again if a later
    // part uses it.
    if (&s != &step && s.item && s.kind != PanelStep::Kind::Switch) SetArmed(*s.item, false);
  }
  for (auto& o : step.conceal)
    if (o) o->SetActive(false);
  // Reveal follows conceal, so an object in both lists ends up active.
  for (auto& o : step.reveal)
    if (o) o->SetActive(true);
  for (auto& call : step.onDone)
    call.Invoke();
  if (burst) {
    burst->Object().transform.SetPosition(step.Object().transform.Position());
    burst->Play();
  }
  // Advanced only after the onDone calls, so during them Current() still returns the first part of
  // the closed group.
  current_ = end;
  Arm();
}

PELLOWIN_COMPONENT(PanelStep) {
  type.Field("kind", &PanelStep::kind);
  type.Field("item", &PanelStep::item);
  type.Field("handOn", &PanelStep::handOn);
  type.Field("count", &PanelStep::count);
  type.Field("keepItem", &PanelStep::keepItem);
  type.Field("alternative", &PanelStep::alternative);
  type.Field("sound", &PanelStep::sound);
  type.Field("stages", &PanelStep::stages);
  type.Field("reveal", &PanelStep::reveal);
  type.Field("conceal", &PanelStep::conceal);
  type.Field("onDone", &PanelStep::onDone);
}

PELLOWIN_COMPONENT(StepPanel) {
  type.Field("next", &StepPanel::next);
  type.Field("hand", &StepPanel::hand);
  type.Field("burst", &StepPanel::burst);
  type.Field("finishSound", &StepPanel::finishSound);
}

}  // namespace game
