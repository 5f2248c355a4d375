/*
 * Turns pointer events on the knife into movement and hands over to CuttingBoard::KnifeCut once
 * the knife is inside the board's box. A press records the grip and clears didAction, drag steps
 * and the release both go through FollowFinger, and a started stroke sets didAction and ends this
 * component. The board adds a new one for the next stroke.
 */
#include "game/activities/cutting_board/KnifeDrag.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/common/HeldItem.h"
#include "game/activities/cutting_board/CuttingBoard.h"

namespace game {

namespace {

bool IsKnife(const engine::SceneObject& o) {
  return o.Name() == "knife";
}

void SetSorting(engine::SceneObject& o, int order) {
  if (auto sprite = o.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

std::string Describe(const char* what, engine::Vec3 p) {
  return std::string("Knife ") + what + " at " + std::to_string(p.x) + ", " + std::to_string(p.y);
}

}  // namespace

// A started stroke destroys the pointer box, so this also restores it each time the board adds a
// new drag.
void KnifeDrag::Awake() {
  RequirePointerBox(Object());
}

// The rest position (5, -2) lies outside because 5 is not below 0.5, so pressing a resting knife
// does not cut.
bool KnifeDrag::InBoardBox(engine::Vec3 p) {
  return p.x > kBoardMinX && p.x < kBoardMaxX && p.y > kBoardMinY && p.y < kBoardMaxY;
}

engine::Vec3 KnifeDrag::PointerWorld() const {
  return PointerWorldPoint(screenPoint.z);
}

void KnifeDrag::OnPointerDown() {
  // Keeps the grip point under the finger: a knife at (5, -2) pressed at (5.5, -2.5) gives (-0.5,
  // 0.5), so a pointer at (0.9, 0) later puts it at (0.4, 0.5), inside the box.
  offset = Object().transform.Position() - PointerWorld();
  didAction = false;
  if (IsKnife(Object())) SetSorting(Object(), CuttingBoard::kHeldSorting);
  if (showIndicator && ind) ind->SetActive(false);
  engine::Log::Info(Describe("pressed", Object().transform.Position()));
  ActionDownEvent.Emit();
}

bool KnifeDrag::FollowFinger(const char* what) {
  engine::Vec3 p = PointerWorld() + offset;
  Object().transform.SetPosition({p.x, p.y, 0});
  if (what) engine::Log::Info(Describe(what, Object().transform.Position()));
  if (!IsKnife(Object()) || !InBoardBox(Object().transform.Position())) return false;
  // The stroke takes the knife at once, finger still down: nothing of this drag may act again.
  didAction = true;
  if (auto area = GetComponent<engine::PointerHitArea>()) engine::DestroyImmediate(*area);
  // Destroy rather than DestroyImmediate, since OnPointerDrag still emits ActionMoveEvent from
  // this object after the return.
  engine::Destroy(*this);
  if (auto board = engine::Find("Cutting Scene"))
    if (auto scene = board->GetComponent<CuttingBoard>()) scene->KnifeCut();
  return true;
}

void KnifeDrag::OnPointerDrag() {
  if (didAction) return;
  FollowFinger("dragged");
  ActionMoveEvent.Emit();
}

void KnifeDrag::OnPointerUp() {
  // The release point counts as a last drag step: a knife let go as it reaches the board cuts.
  if (!didAction && FollowFinger(nullptr)) return;
  // Reached when nothing was cut, or when didAction was still set because this drag had no press
  // of its own; the knife then goes back to rest without a stroke.
  didAction = false;
  if (IsKnife(Object())) {
    SetSorting(Object(), CuttingBoard::kRestSorting);
    Object().transform.SetLocalPosition(CuttingBoard::kKnifeRest);
  }
  if (showIndicator && ind) ind->SetActive(true);
  engine::Log::Info(Describe("released", Object().transform.Position()));
  engine::Log::Info("Hello There");
  ActionUpEvent.Emit();
}

PELLOWIN_COMPONENT_AS(KnifeDrag, "CuttingSceneDrag") {
  type.Field("showIndicator", &KnifeDrag::showIndicator);
  type.Field("ind", &KnifeDrag::ind);
  type.Field("didAction", &KnifeDrag::didAction);
}

}  // namespace game
