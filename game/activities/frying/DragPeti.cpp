/*
 * Turns a pointer gesture on a named kitchen item into a request for a cooking step. A press
 * stores the grab offset and the place to return to, each drag step moves the item and tests its
 * position against a box chosen by object name, and a hit calls Drop. Drop compares the name with
 * the step fields of FryingPeti and calls PutIn or PUTON. Those fields live in the manager, which
 * is looked up by name at each use.
 */
#include "game/activities/frying/DragPeti.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/HeldItem.h"
#include "game/activities/frying/FryingPeti.h"

namespace game {

namespace {

constexpr engine::Vec3 kCapGone{0, 25, 0};
constexpr float kKnobAngle = 89.064f;

FryingPeti* Manager() {
  auto o = engine::Find("FryingPeti");
  if (!o) return nullptr;
  auto m = o->GetComponent<FryingPeti>();
  return m ? &*m : nullptr;
}

bool IsTopping(const std::string& name) {
  return name == "cheese1" || name == "onion3" || name == "tomato3";
}

}  // namespace

void DragPeti::Awake() {
  RequirePointerBox(Object());
}

void DragPeti::Start() {
  // Has to be read before a press raises it to 50, or the release would restore the raised value.
  if (auto sprite = GetComponent<engine::SpriteRenderer>())
    originalSortingOrder = sprite->sortingOrder;
}

void DragPeti::SetSorting(int order) {
  if (auto sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

void DragPeti::OnPointerDown() {
  // Keeps the grabbed point under the finger: an item at (4, -1) pressed at (4.5, -0.5) gets the
  // offset (-0.5, -0.5), so a finger at (1, 1) puts it at (0.5, 0.5).
  offset = Object().transform.Position() - PointerWorldPoint(screenPoint.z);
  if (indicator) indicator->SetActive(false);
  const std::string& name = Object().Name();
  if (name == "oil bottle")
    if (FryingPeti* m = Manager()) engine::Tween::Move(m->oilbottlecap, kCapGone, 2);
  if (name == "peti" || name == "fri peti" || IsTopping(name) || name == "stove button")
    SetSorting(kHeldSorting);
  originalPosition = Object().transform.Position();
  ActionDownEvent.Emit();
}

// Chooses by name alone; whether the step may run is decided later, in Drop.
bool DragPeti::DropBox(Box& box) const {
  const std::string& name = Object().Name();
  if (name == "oil bottle" || name == "peti")
    box = kPanBox;
  else if (name == "fri peti")
    box = kBunBox;
  else if (name == "cheese1")
    box = kCheeseBox;
  else if (name == "onion3" || name == "tomato3")
    box = kToppingBox;
  else
    return false;
  return true;
}

void DragPeti::OnPointerDrag() {
  engine::Vec3 p = PointerWorldPoint(screenPoint.z) + offset;
  Object().transform.SetPosition({p.x, p.y, 0});
  Box box{};
  if (DropBox(box) && box.Contains(Object().transform.Position())) Drop();
  ActionMoveEvent.Emit();
}

void DragPeti::Drop() {
  // The item is the kitchen's from here on, finger still down: it never becomes draggable again.
  if (auto area = GetComponent<engine::PointerHitArea>()) engine::DestroyImmediate(*area);
  // The lines below and the event emitted after Drop still use this component, so the removal must
  // not take effect within this call.
  engine::Destroy(*this);
  FryingPeti* m = Manager();
  if (!m) return;
  const std::string& name = Object().Name();
  const bool topping = IsTopping(name);
  if (topping) engine::Log::Info("Check 1");
  bool acts = false;
  if (name == "oil bottle" || name == "peti" || name == "fri peti")
    acts = m->itemToPut == (name == "oil bottle" ? ITEMTOPUT::oil : ITEMTOPUT::patty);
  else if (name == "cheese1")
    acts = m->decorate == DECORATE::cheese;
  else if (name == "onion3")
    acts = m->decorate == DECORATE::onion;
  else if (name == "tomato3")
    acts = m->decorate == DECORATE::tomato;
  if (acts) {
    if (topping) engine::Log::Info("Check 2");
    if (indicator) indicator->SetActive(false);
    if (name == "oil bottle" || name == "peti")
      m->PutIn();
    else
      m->PUTON(ObjectHandle());
  }
  // Set after PutIn, which reads the field to choose between pouring and frying; set earlier, the
  // bottle would start the frying.
  if (name == "oil bottle") m->itemToPut = ITEMTOPUT::patty;
}

void DragPeti::OnPointerUp() {
  Object().transform.SetPosition(originalPosition);
  const std::string& name = Object().Name();
  SetSorting(name == "fri peti" || name == "onion3" ? 6 : originalSortingOrder);
  // This name has no drop box, so each release of it gets here and turns the knob.
  if (name == "stove button")
    if (FryingPeti* m = Manager())
      engine::Tween::Rotate(m->stove->GetChild(1), {0, 0, kKnobAngle}, 1);
  if (indicator) indicator->SetActive(true);
  ActionUpEvent.Emit();
}

PELLOWIN_COMPONENT(DragPeti) {
  type.Field("originalPosition", &DragPeti::originalPosition);
  type.Field("originalSortingOrder", &DragPeti::originalSortingOrder);
  type.Field("indicator", &DragPeti::indicator);
}

}  // namespace game
