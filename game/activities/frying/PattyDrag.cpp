#include "game/activities/frying/PattyDrag.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/HeldItem.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/activities/frying/PattyKitchen.h"

namespace game {

namespace {

constexpr engine::Vec3 kCapGone{0, 25, 0};
constexpr float kKnobAngle = 89.064f;

PattyKitchen* Manager() {
  auto o = engine::Find("FryingPeti");
  if (!o) return nullptr;
  auto m = o->GetComponent<PattyKitchen>();
  return m ? &*m : nullptr;
}

bool IsTopping(const std::string& name) {
  return name == "cheese1" || name == "onion3" || name == "tomato3";
}

}  // namespace

void PattyDrag::Awake() {
  RequirePointerBox(Object());
}

void PattyDrag::Start() {
  if (auto sprite = GetComponent<engine::SpriteRenderer>())
    originalSortingOrder = sprite->sortingOrder;
}

void PattyDrag::SetSorting(int order) {
  if (auto sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

void PattyDrag::OnPointerDown() {
  // Caught as it slides in, it goes home to where it was sliding (its slide run to its end,
  // the hand that waits for it shown) and stays under the finger where it was caught.
  const engine::Vec3 caughtAt = Object().transform.Position();
  offset = caughtAt - PointerWorldPoint(screenPoint.z);
  engine::Tween::Kill(ObjectHandle(), /*complete=*/true);
  engine::Tween::Kill(ObjectHandle());
  originalPosition = Object().transform.Position();
  Object().transform.SetPosition(caughtAt);
  if (indicator) indicator->SetActive(false);
  const std::string& name = Object().Name();
  if (name == "oil bottle")
    if (PattyKitchen* m = Manager()) engine::Tween::Move(m->oilCap, kCapGone, 2);
  if (name == "peti" || name == "fri peti" || IsTopping(name) || name == "stove button")
    SetSorting(kHeldSorting);
  ActionDownEvent.Emit();
}

const PattyDrag::DropBox* PattyDrag::FindDropBox() const {
  for (const DropBox& box : kDropBoxes)
    if (Object().Name() == box.item) return &box;
  return nullptr;
}

bool PattyDrag::FollowFinger() {
  engine::Vec3 p = PointerWorldPoint(screenPoint.z) + offset;
  Object().transform.SetPosition({p.x, p.y, 0});
  const DropBox* box = FindDropBox();
  if (!box || !box->box.Contains(Object().transform.Position())) return false;
  Drop(*box);
  return true;
}

void PattyDrag::OnPointerDrag() {
  if (taken_) return;
  FollowFinger();
  ActionMoveEvent.Emit();
}

void PattyDrag::Drop(const DropBox& box) {
  // The item is the kitchen's from here on, finger still down: it never becomes draggable again.
  taken_ = true;
  if (auto area = GetComponent<engine::PointerHitArea>()) engine::DestroyImmediate(*area);
  engine::Destroy(*this);
  PattyKitchen* m = Manager();
  if (!m) return;
  if (IsTopping(Object().Name())) engine::Log::Info("Check 1");
  // Its step is taken: the hand is done with it, and the idle watch must not bring it back onto
  // an item the kitchen is now using.
  kitchen::HideHand(indicator);
  m->TakeDrop(ObjectHandle(), box.target);
}

void PattyDrag::OnPointerUp() {
  // The finger may be let go where no drag step has taken the item yet: the release point counts
  // as one, so an item let go as it reaches its box is dropped there rather than sent home.
  if (taken_ || FollowFinger()) return;
  Object().transform.SetPosition(originalPosition);
  const std::string& name = Object().Name();
  SetSorting(name == "fri peti" || name == "onion3" ? 6 : originalSortingOrder);
  if (name == "stove button")
    if (PattyKitchen* m = Manager())
      engine::Tween::Rotate(m->stove->GetChild(1), {0, 0, kKnobAngle}, 1);
  if (indicator) indicator->SetActive(true);
  ActionUpEvent.Emit();
}

PELLOWIN_COMPONENT_AS(PattyDrag, "DragPeti") {
  type.Field("originalPosition", &PattyDrag::originalPosition);
  type.Field("originalSortingOrder", &PattyDrag::originalSortingOrder);
  type.Field("indicator", &PattyDrag::indicator);
}

}  // namespace game
