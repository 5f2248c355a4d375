#include "game/activities/common/CleaningCloseUp.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/LoopTween.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/CleaningTarget.h"
#include "game/activities/common/StepIndicator.h"
#include "game/interaction/Drag.h"
#include "game/interaction/ScaleLoopHelper.h"
#include "game/interaction/TapAnswer.h"
#include "game/shell/MyButton.h"

template <>
struct engine::EnumNames<game::CleaningCloseUp::HammerReturn> {
  static constexpr const char* const kNames[] = {"OriginalPos", "OriginalPosBath"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 2;
};

namespace game {

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr const char* kHammerName = "Hammer";
constexpr const char* kSpongeName = "Sponge";
constexpr const char* kTowelName = "Towel";

// Whether `other` is the tool of that name and this object's name contains `part`.
bool IsContact(const engine::Collider2D& other, const char* toolName, const SceneObject& self,
               const char* part) {
  return other.Object().Name() == toolName && self.Name().find(part) != std::string::npos;
}

std::string TipName(const char* toolName) {
  return std::string(toolName) + " Tip";
}

// Whether `other` is the scrubbing tip of the tool of that name, the tool armed (its own
// collider on: not waiting for its turn, not flying home), and this object a dust spot.
bool IsScrub(const engine::Collider2D& other, const char* toolName, const SceneObject& spot) {
  const SceneObject& tip = other.Object();
  if (tip.Name() != TipName(toolName) || spot.Name().find("dust") == std::string::npos)
    return false;
  Handle<SceneObject> tool = tip.Parent();
  auto own = tool ? tool->GetComponent<engine::Collider2D>() : Handle<engine::Collider2D>();
  return own && own->Enabled();
}

// Gives a scrubbing tool its tip: a small box at the middle of its own.
void AddTip(SceneObject& tool, const char* toolName) {
  auto box = tool.GetComponent<engine::BoxCollider2D>();
  if (!box) return;
  Handle<SceneObject> tip = tool.CreateChild(TipName(toolName));
  auto c = tip->AddComponent<engine::BoxCollider2D>();
  c->offset = box->offset;
  c->size = box->size * CleaningCloseUp::kTipShare;
}

// The see-through look of a held scrubbing tool, so the spot shows under it.
void SetSeeThrough(SceneObject& tool, bool held) {
  const float a = held ? CleaningCloseUp::kHeldAlpha : 1.0f;
  for (auto& sprite : tool.GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->color.a = a;
  if (auto image = tool.GetComponent<engine::Image>()) image->color.a = a;
}

bool IsHeld(const SceneObject& tool) {
  auto d = tool.GetComponent<Drag>();
  return d && d->isColide;
}

// A tool's looping attention pulse: started by switching its ScaleLoopHelper on (a helper
// already on starts nothing), stopped by switching its loop off. The pulse may sit on the
// tool's picture rather than on the tool (the hammer's does, so that hanging the hammer on a
// crack, whose scale is the canvas's, does not shrink it), so both look at the whole tool.
void StopPulse(SceneObject& tool) {
  tool.VisitTree(true, [](const SceneObject& o) {
    engine::LoopTween::StopAll(const_cast<SceneObject&>(o));
    return true;
  });
}

// A helper switched on for the first time starts its loop itself; one already on (a later piece)
// starts it again afresh.
void StartPulse(SceneObject& tool) {
  for (auto& pulse : tool.GetComponentsInChildren<ScaleLoopHelper>(true)) {
    if (!pulse->Enabled()) {
      pulse->SetEnabled(true);
      continue;
    }
    engine::LoopTween::StopAll(pulse->Object());
    pulse->PlayTween();
  }
}

void SetColliders(const std::vector<Handle<SceneObject>>& objects, bool on) {
  for (auto& o : objects)
    drag::SetFirstCollider(*o, on);
}

void HideChildren(SceneObject& object) {
  for (size_t i = 0; i < object.ChildCount(); ++i)
    object.GetChild(i)->SetActive(false);
}

// One sponge contact on a dust spot: every foam image 0.25 more opaque. True when this made
// the first one exactly opaque (the fourth contact); a fifth contact goes past 1 and is false.
bool Foam(SceneObject& spot) {
  for (size_t i = 0; i < spot.ChildCount(); ++i)
    spot.GetChild(i)->GetComponent<engine::Image>()->color.a += CleaningCloseUp::kStepAlpha;
  // Exact on purpose: four quarter steps from 0 land on 1 exactly; a fifth goes past it.
  return spot.ChildCount() > 0 && spot.GetChild(0)->GetComponent<engine::Image>()->color.a == 1.0f;
}

// One towel contact: the dirt, then every foam image, 0.25 more transparent. True when the
// dirt became exactly transparent.
bool Wipe(SceneObject& spot) {
  auto dirt = spot.GetComponent<engine::Image>();
  dirt->color.a -= CleaningCloseUp::kStepAlpha;
  for (size_t i = 0; i < spot.ChildCount(); ++i)
    spot.GetChild(i)->GetComponent<engine::Image>()->color.a -= CleaningCloseUp::kStepAlpha;
  return dirt->color.a == 0.0f;
}

// The tool's animation off, left in the pose its clip starts with (the tool at rest).
void StopToolAnimation(SceneObject& tool) {
  if (auto a = tool.GetComponent<engine::Animator>()) {
    a->Sample(0);
    a->SetEnabled(false);
  }
}

void SetDragEnabled(SceneObject& tool, bool on) {
  if (auto d = tool.GetComponent<Drag>()) d->SetEnabled(on);
}

// Switches the tool's drag tool off; a tool still in the player's hand (the sponge at the
// fourth contact on the last spot) is let go first and goes home, since once switched off it
// would hear no release and stay stuck where it was, held, for the next piece.
void RetireTool(SceneObject& tool) {
  if (auto d = tool.GetComponent<Drag>()) {
    d->LetGo();
    d->SetEnabled(false);
  }
}

// Disarms a tool when its piece is closed: a tool let go just before the close may still be
// flying home, and its landing would switch its collider back on afterwards, arming it for the
// next piece before its turn (a towel that wipes a spot before it is foamed leaves a piece that
// can never finish). It lands now, then its collider goes off.
void DisarmTool(const Handle<SceneObject>& tool) {
  engine::Tween::Kill(tool, true);
  drag::SetFirstCollider(*tool, false);
}

// A tool's answer while it cannot be taken (its turn has not come, or its part is done): a child
// over the tool's box that wobbles the tool with the soft "not yet" when pressed. It is live only
// while the tool is not, so it never takes a press the tool itself would take.
Handle<SceneObject> AddNotYet(SceneObject& tool) {
  auto box = tool.GetComponent<engine::BoxCollider2D>();
  if (!box) return {};
  Handle<SceneObject> child = tool.CreateChild(tool.Name() + " Not Yet");
  auto area = child->AddComponent<engine::PointerHitArea>();
  area->offset = box->offset;
  area->size = box->size;
  auto answer = child->AddComponent<TapAnswer>();
  answer->motion = TapAnswer::Motion::Wobble;
  answer->sound = "not yet";
  answer->moving = tool.Self();
  child->SetActive(false);
  return child;
}

bool Takeable(const SceneObject& tool) {
  auto d = tool.GetComponent<Drag>();
  auto c = tool.GetComponent<engine::Collider2D>();
  return d && d->Enabled() && c && c->Enabled();
}

}  // namespace

void CleaningCloseUp::Start() {
  AddTip(*sponge, kSpongeName);
  AddTip(*towel, kTowelName);
  spongeNotYet = AddNotYet(*sponge);
  towelNotYet = AddNotYet(*towel);
  for (const ObjectRef& tool : {sponge, towel}) {
    auto d = tool->GetComponent<Drag>();
    if (!d) continue;
    Handle<SceneObject> t = tool;
    d->ActionDownEvent.Subscribe([t] {
      if (t) SetSeeThrough(*t, true);
    });
    d->ActionUpEvent.Subscribe([t] {
      if (t) SetSeeThrough(*t, false);
    });
  }
}

void CleaningCloseUp::NextStep(ObjectRef& tool, ObjectRef& ring, ObjectRef& target) const {
  tool = ring = target = {};
  if (!Shown() || !shownCloseUp || next->ActiveSelf()) return;
  SceneObject& closeUp = *shownCloseUp;
  ObjectRef unfoamed, dirty;
  for (size_t i = 0; i < closeUp.ChildCount(); ++i) {
    ObjectRef child = closeUp.GetChild(i);
    if (!child->ActiveSelf()) continue;
    const std::string& name = child->Name();
    if (name.find("crack") != std::string::npos) {
      // A crack being knocked away: that step plays, and nothing is next until it is done.
      if (hammer->transform.Parent() == &child->transform) return;
      if (!target) {
        tool = hammer;
        ring = hammerInd;
        target = child;
      }
    } else if (name.find("dust") != std::string::npos) {
      auto dirt = child->GetComponent<engine::Image>();
      const bool foamed = child->ChildCount() > 0 &&
                          child->GetChild(0)->GetComponent<engine::Image>()->color.a >= 1.0f;
      if (!unfoamed && dirt->color.a >= 1.0f && !foamed) unfoamed = child;
      if (!dirty) dirty = child;
    }
  }
  if (target) return;
  if (unfoamed) {
    tool = sponge;
    ring = spongeInd;
    target = unfoamed;
  } else if (dirty) {
    tool = towel;
    ring = towelInd;
    target = dirty;
  }
}

void CleaningCloseUp::Update() {
  for (auto [tool, notYet] : {std::pair{sponge, spongeNotYet}, std::pair{towel, towelNotYet}})
    if (notYet) notYet->SetActive(Shown() && !Takeable(*tool) && !IsHeld(*tool));
  ObjectRef tool, ring, target;
  NextStep(tool, ring, target);
  // The ring marks the tool while it waits in the tray; the hand stays on the target.
  for (const ObjectRef& r : {hammerInd, spongeInd, towelInd})
    r->SetActive(r == ring && !IsHeld(*tool));
  if (!targetHand) return;
  if (!target) {
    if (targetHand->Object().ActiveSelf()) targetHand->Hide();
  } else if (!(targetHand->Target() == target)) {
    // On the middle of the target's box, which need not be where the target stands.
    auto box = target->GetComponent<engine::BoxCollider2D>();
    const Vec3 middle = target->transform.TransformPoint(box ? Vec3(box->offset) : Vec3{});
    targetHand->ShowOn(target, middle - target->transform.Position() + targetHand->offset);
  }
}

void CleaningCloseUp::ShowToolTray(bool shown) {
  for (auto& board : toolTray)
    board->SetEnabled(shown);
  hammer->SetActive(shown);
  sponge->SetActive(shown);
  towel->GetComponent<engine::Image>()->SetEnabled(shown);
}

void CleaningCloseUp::Open(SceneObject& piece, const ObjectRef& closeUp, SceneObject& dirt) {
  ShowToolTray(true);
  StartPulse(*hammer);
  if (auto b = piece.GetComponent<MyButton>()) engine::Destroy(*b);
  // Cleaned, the piece still answers a touch: a wobble and a sound, not silence.
  if (!piece.GetComponent<TapAnswer>()) {
    auto answer = piece.AddComponent<TapAnswer>();
    answer->motion = TapAnswer::Motion::Wobble;
    answer->sound = "click";
  }
  services::PlaySound("Clicked");
  ++piecesOpened;
  drag::SetFirstCollider(piece, false);
  Panel->SetActive(true);
  closeUp->SetActive(true);
  shownCloseUp = closeUp;
  HideChildren(dirt);
  SetColliders(colliders, false);
}

void CleaningCloseUp::Close() {
  services::PlaySound("Clicked");
  Panel->SetActive(false);
  next->SetActive(false);
  if (shownCloseUp) shownCloseUp->SetActive(false);
  DisarmTool(towel);
  DisarmTool(sponge);
  SetDragEnabled(*hammer, true);
  drag::SetFirstCollider(*hammer, true);
  SetDragEnabled(*sponge, true);
  SetColliders(colliders, true);
}

void CleaningCloseUp::HammerRests(CleaningTarget& crack, engine::Collider2D& other) {
  if (!IsContact(other, kHammerName, crack.Object(), "crack") || !IsHeld(other.Object())) return;
  Knock(crack);
}

void CleaningCloseUp::TargetTapped(CleaningTarget& target) {
  if (target.Object().Name().find("crack") == std::string::npos) return;
  // The hammer's turn, the hammer free: in the tray with its drag tool armed (not on a crack,
  // not put down after the last one, not flying home with its collider off).
  auto tool = hammer->GetComponent<Drag>();
  auto collider = hammer->GetComponent<engine::Collider2D>();
  if (!tool || !tool->Enabled() || tool->isColide || !hammer->ActiveInHierarchy() || !collider ||
      !collider->Enabled())
    return;
  Knock(target);
}

void CleaningCloseUp::Knock(CleaningTarget& crack) {
  services::PlaySound("hammer");

  // The hammer hung on the crack (world placement kept) and settled over 0.3 s, its drag tool
  // removed (the player's drag ends), and the crack faded out over 2 s.
  SceneObject& h = *hammer;
  drag::SetFirstCollider(h, false);
  auto tool = h.GetComponent<Drag>();
  Vec3 home{tool->originalPosition.x, tool->originalPosition.y, 0};
  drag::SetAnimator(h, true);
  h.SetParent(crack.Object().Self(), true);
  engine::Tween::LocalMove(hammer, kHammerOnCrack, kHammerSettleSeconds);
  engine::Destroy(*tool);
  Handle<CleaningCloseUp> self(this);
  Handle<CleaningTarget> target(&crack);
  engine::Tween::Fade(crack.Object().GetComponent<engine::Image>(), 0.0f, kCrackFadeSeconds)
      .OnComplete([self, target, home] {
        if (self && target) self->CrackGone(*target, home);
      });
}

void CleaningCloseUp::CrackGone(CleaningTarget& crack, Vec3 hammerHome) {
  SceneObject& h = *hammer;
  ++hammerCount;
  ++taskCounter;
  ItemTaskStatus(crack);
  services::StopSound("hammer");
  // A fresh drag tool, every option off, whose return point is where the first one would have
  // sent the hammer.
  crack.Drag = h.AddComponent<Drag>();
  crack.Drag->originalPosition = hammerHome;
  crack.Drag->isWorking = false;
  if (hammerReturn == HammerReturn::OriginalPosBath)
    crack.Drag->OriginalPosBath();
  else
    crack.Drag->OriginalPos();
  FireWorks->Play();
  h.SetParent(Parent, true);
  crack.Object().SetActive(false);
  StopToolAnimation(h);
  if (hammerCount == crack.hammerMaxTask) {
    hammerCount = 0;
    StopPulse(h);
    crack.Drag->SetEnabled(false);
    if (hammerOffAtLastCrack) drag::SetFirstCollider(h, false);
    drag::SetFirstCollider(*sponge, true);
    StartPulse(*sponge);
  }
}

void CleaningCloseUp::HammerLeaves(CleaningTarget& crack, engine::Collider2D& other) {
  if (!IsContact(other, kHammerName, crack.Object(), "crack")) return;
  if (hammerLeavingPlaysSound)
    services::PlaySound("hammer");
  else
    services::StopSound("Hammer");
  engine::Tween::Kill(crack.ObjectHandle());
  StopToolAnimation(*hammer);
}

void CleaningCloseUp::ToolEnters(CleaningTarget& spot, engine::Collider2D& other) {
  if (IsScrub(other, kSpongeName, spot.Object())) SpongeOn(spot);
  if (IsScrub(other, kTowelName, spot.Object())) TowelOn(spot);
}

void CleaningCloseUp::SpongeOn(CleaningTarget& spot) {
  services::PlaySound("brush");
  ++spot.Counter;
  // With foamOnce a spot is foamed once. The sponge put away by its collider alone gets the
  // collider back when it lands at home; its contacts with a spot the towel has started on
  // raise the foam to exactly 1 again, which must not count a second step (the piece would end
  // with dirt left, and the next piece's sponge run short).
  const bool untouched = spot.Object().GetComponent<engine::Image>()->color.a == 1.0f;
  if (!Foam(spot.Object()) || (foamOnce && !untouched)) return;
  FireWorks->Play();
  ++taskCounter;
  ItemTaskStatus(spot);
  ++spongeTask;
  if (spongeTask != spot.SpongeMaxTask) return;
  if (spongeDragOffWhenDone)
    RetireTool(*sponge);
  else
    drag::SetFirstCollider(*sponge, false);
  spongeTask = 0;
  drag::SetFirstCollider(*towel, true);
  StopPulse(*sponge);
  StartPulse(*towel);
}

void CleaningCloseUp::TowelOn(CleaningTarget& spot) {
  services::PlaySound("brush");
  ++spot.Counter;
  engine::Log::Info("Collided with:   " + spot.Object().Name());
  if (Wipe(spot.Object())) {
    StopPulse(*towel);
    FireWorks->Play();
    ++taskCounter;
    ItemTaskStatus(spot);
    spot.Object().SetActive(false);
  }
  engine::Log::Info("Counter  " + std::to_string(spot.Counter));
}

void CleaningCloseUp::ItemTaskStatus(const CleaningTarget& target) {
  if (target.MaxTask != taskCounter) return;
  services::PlaySound("well done");
  engine::Log::Info("Task Completed ");
  taskCounter = 0;
  next->SetActive(true);
  // A tool still in the hand (the towel at the last wipe) is let go and flies home first; the
  // tray is put away once it has landed, so nothing vanishes from under the finger.
  bool held = false;
  for (const ObjectRef& tool : {hammer, sponge, towel})
    if (IsHeld(*tool)) {
      held = true;
      tool->GetComponent<Drag>()->LetGo();
    }
  if (!held) {
    ShowToolTray(false);
    return;
  }
  Handle<CleaningCloseUp> self(this);
  const int opened = piecesOpened;
  engine::Engine::Current().GetScheduler().After(
      this, DragTool::kReturnSeconds, false, [self, opened] {
        // Not when another piece opened meanwhile.
        if (self && self->piecesOpened == opened && self->next->ActiveSelf())
          self->ShowToolTray(false);
      });
}

void CleaningTarget::Awake() {
  SceneObject& o = Object();
  auto box = o.GetComponent<engine::BoxCollider2D>();
  if (!box || o.Name().find("dust") == std::string::npos) return;
  // The spot's box split into cells; the box itself stays, switched off, as the spot's outline.
  constexpr int n = CleaningCloseUp::kContactParts;
  const engine::Vec2 cell = box->size / float(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      auto c = o.AddComponent<engine::BoxCollider2D>();
      c->isTrigger = true;
      c->size = cell;
      c->offset =
          box->offset + engine::Vec2{(i - (n - 1) / 2.0f) * cell.x, (j - (n - 1) / 2.0f) * cell.y};
    }
  box->SetEnabled(false);
}

void CleaningTarget::OnTriggerEnter2D(engine::Collider2D& other) {
  CloseUp().ToolEnters(*this, other);
}
void CleaningTarget::OnTriggerStay2D(engine::Collider2D& other) {
  CloseUp().HammerRests(*this, other);
}
void CleaningTarget::OnTriggerExit2D(engine::Collider2D& other) {
  CloseUp().HammerLeaves(*this, other);
}
void CleaningTarget::OnPointerDown() {
  CloseUp().TargetTapped(*this);
}

PELLOWIN_COMPONENT(CleaningCloseUp) {
  type.Field("Panel", &CleaningCloseUp::Panel);
  type.Field("GRID1", &CleaningCloseUp::toolTray, 0);
  type.Field("GRID2", &CleaningCloseUp::toolTray, 1);
  type.Field("hammer", &CleaningCloseUp::hammer);
  type.Field("sponge", &CleaningCloseUp::sponge);
  type.Field("towel", &CleaningCloseUp::towel);
  type.Field("Parent", &CleaningCloseUp::Parent);
  type.Field("next", &CleaningCloseUp::next);
  type.Field("hammerInd", &CleaningCloseUp::hammerInd);
  type.Field("spongeInd", &CleaningCloseUp::spongeInd);
  type.Field("towelInd", &CleaningCloseUp::towelInd);
  type.Field("targetHand", &CleaningCloseUp::targetHand);
  type.Field("FireWorks", &CleaningCloseUp::FireWorks);
  type.Field("colliders", &CleaningCloseUp::colliders);
  type.Field("hammerReturn", &CleaningCloseUp::hammerReturn);
  type.Field("hammerOffAtLastCrack", &CleaningCloseUp::hammerOffAtLastCrack);
  type.Field("hammerLeavingPlaysSound", &CleaningCloseUp::hammerLeavingPlaysSound);
  type.Field("spongeDragOffWhenDone", &CleaningCloseUp::spongeDragOffWhenDone);
  type.Field("foamOnce", &CleaningCloseUp::foamOnce);
}

}  // namespace game
