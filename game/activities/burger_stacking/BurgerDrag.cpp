/*
 * Moves the burger stack sideways, decides which falling ingredients it catches and counts the
 * order down. Start draws the order and records the stack as it stands before a catch; presses and
 * drags lead to SlideTo, which sets the position. A contact goes through OnCollisionEnter2D, which
 * measures StackPicture and hands a hit to Catch, where the stack, its collider, the bar and the
 * count change together. Update then notices a count of zero and raises the done flag, held in
 * run-wide state that BurgerDropper also reads and resets.
 */
#include "game/activities/burger_stacking/BurgerDrag.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/HeldItem.h"
#include "game/activities/common/StepIndicator.h"
#include "game/shell/SceneFlow.h"

namespace game {

namespace {

// The squash of the stack's height by its child count.
float SquashFor(size_t children) {
  // Counts are matched exactly, and zero means no new step rather than a height: at 10 or 11
  // children Squash does nothing, so the 0.97 set at 9 stays until there are 12.
  switch (children) {
    case 9:
      return 0.97f;
    case 12:
      return 0.95f;
    case 14:
      return 0.9f;
    case 17:
      return 0.85f;
    default:
      return 0;
  }
}

}  // namespace

BurgerDrag::Order& BurgerDrag::ForRun() {
  return engine::RunScoped<Order>();
}
bool& BurgerDrag::done() {
  return ForRun().done;
}
bool& BurgerDrag::unlockStyle1() {
  return ForRun().unlockStyle1;
}

void BurgerDrag::Start() {
  unlockStyle1() = false;
  // The flag outlives the scene, so a round loaded after a finished one would otherwise start as
  // complete.
  done() = false;
  count = engine::Random::RangeInclusive(kMinOrder, kMaxOrder);
  counter->text = std::to_string(count);
  // An order of 10 gives 0.539 a catch, and ten catches fill the 5.39 bar. kMinOrder keeps the
  // divisor above zero.
  barStep = kFullBar / float(count);
  engine::Log::Info(std::to_string(barStep));
  auto box = GetComponent<engine::BoxCollider2D>();
  colliderOffsetY = box->offset.y;
  colliderHeight = box->size.y;
  stackSprites = Object().GetComponentsInChildren<engine::SpriteRenderer>(true);
  initialSortingOrders.clear();
  for (const auto& s : stackSprites)
    initialSortingOrders.push_back(s->sortingOrder);
  // Taken before FitCollider and before the first catch, because StackPicture treats the children
  // from this index on as caught ingredients.
  ownChildren_ = Object().ChildCount();
  FitCollider();
  if (hand) ShowHintOn(hand, ObjectHandle());
}

void BurgerDrag::Update() {
  // The screen may have changed shape and a catch may have widened the stack.
  SlideTo(Object().transform.Position().x);
  if (count == 0) done() = true;
  Squash();
  if (done() && !nextButton->ActiveSelf()) nextButton->SetActive(true);
}

void BurgerDrag::Squash() {
  // One tween per step reached: the stack keeps its squash while the count holds.
  const size_t children = Object().ChildCount();
  const float to = SquashFor(children);
  // Update asks every frame; without the remembered count the one-second tween would be started
  // afresh each frame while the count stays at a step.
  if (to == 0 || squashedAt_ == int(children)) return;
  squashedAt_ = int(children);
  engine::Tween::ScaleY(ObjectHandle(), to, 1);
}

void BurgerDrag::OnPointerDown() {
  // Keeps the grip where the finger landed: with the stack at x 24 and the pointer at 24.5 the
  // offset is -0.5, so a drag to 26 asks for 25.5.
  offset = Object().transform.Position() - PointerWorldPoint(0);
  objectInitialPosition = Object().transform.Position();
  if (hand) hand->SetActive(false);
}

void BurgerDrag::OnPointerDrag() {
  SlideTo(PointerWorldPoint(10).x + offset.x);
}

engine::Bounds2 BurgerDrag::StackPicture() const {
  engine::Bounds2 b = bun->WorldBounds();
  const engine::SceneObject& stack = Object();
  for (size_t i = ownChildren_; i < stack.ChildCount(); ++i)
    if (auto sprite = stack.ChildRaw(i)->GetComponent<engine::SpriteRenderer>()) {
      const engine::Bounds2 p = sprite->WorldBounds();
      b = {std::min(b.left, p.left), std::min(b.bottom, p.bottom), std::max(b.right, p.right),
           std::max(b.top, p.top)};
    }
  return b;
}

std::pair<float, float> BurgerDrag::DrawnReach() const {
  const float x = Object().transform.Position().x;
  // Starting from zero keeps both reaches from going negative. A stack at x 24 with one sprite
  // from 23 to 25.5 gives 1 and 1.5.
  float left = 0, right = 0;
  for (const auto& sprite : Object().GetComponentsInChildren<engine::SpriteRenderer>(false)) {
    const engine::Bounds2 b = sprite->WorldBounds();
    left = std::max(left, x - b.left);
    right = std::max(right, b.right - x);
  }
  return {left, right};
}

float BurgerDrag::MinX() const {
  float edge = engine::Camera::Main()->ViewBounds().left;
  // With the view's left at 20, the bar's right edge at 21 and a left reach of 1, the lowest x is
  // 22.1; with no bar frame it is 21.
  if (barFrame) edge = std::max(edge, barFrame->WorldBounds().right + kBarGap);
  return edge + DrawnReach().first;
}

float BurgerDrag::MaxX() const {
  return engine::Camera::Main()->ViewBounds().right - DrawnReach().second;
}

void BurgerDrag::SlideTo(float x) {
  // MinX and MaxX dereference the main camera, so this test has to come before them.
  if (!engine::Camera::Main()) return;
  // std::clamp needs its low bound no higher than its high one, so the crossed case is handled
  // apart.
  const float lo = MinX(), hi = MaxX();
  // A stack wider than its room (it never is on a landscape screen) stands in the room's middle.
  const float to = lo <= hi ? std::clamp(x, lo, hi) : (lo + hi) / 2;
  Object().transform.SetPosition({to, kStackY, 0});
}

void BurgerDrag::FitCollider() {
  // Across the stack's picture, in the stack's own units.
  auto box = GetComponent<engine::BoxCollider2D>();
  const engine::Bounds2 picture = StackPicture();
  const float scale = Object().transform.LossyScale().x;
  // Both lines below divide by the scale; at zero the collider keeps its last shape.
  if (scale == 0) return;
  const float x = Object().transform.Position().x;
  // A picture from 22 to 26 on a stack at x 23.5 with scale 2 gives an offset of 0.25 and a width
  // of 2. The y values are left to Catch.
  box->offset = {((picture.left + picture.right) / 2 - x) / scale, box->offset.y};
  box->size = {picture.Width() / scale, box->size.y};
}

void BurgerDrag::OnCollisionEnter2D(const engine::Collision2D& contact) {
  if (!contact.otherObject) return;
  engine::SceneObject& ingredient = *contact.otherObject;
  if (ingredient.ParentRaw() == &Object()) return;  // already caught
  // It never touches anything again.
  if (auto box = ingredient.GetComponent<engine::BoxCollider2D>()) engine::Destroy(*box);
  const float topX = Object().GetChild(Object().ChildCount() - 1)->transform.Position().x;
  const float x = ingredient.transform.Position().x;
  const engine::Bounds2 picture = StackPicture();
  // The ingredient's own x is tested, not its width, and a landing exactly on either edge counts
  // as caught.
  if (x >= picture.left && x <= picture.right) {
    Catch(ingredient);
    return;
  }
  // A miss is knocked away with a spin and falls on.
  services::PlaySound("miss");
  if (x > topX)
    engine::Tween::Rotate(contact.otherObject, {0, 0, -120}, 0.5f);
  else if (x < topX)
    engine::Tween::Rotate(contact.otherObject, {0, 0, 120}, 0.5f);
}

void BurgerDrag::Catch(engine::SceneObject& ingredient) {
  if (auto body = ingredient.GetComponent<engine::Rigidbody2D>()) {
    body->simulated = false;  // it stops falling this step
    engine::Destroy(*body);
  }
  // Has to come before FitCollider, which finds the new piece among the stack's children.
  ingredient.SetParent(ObjectHandle(), true);
  services::PlaySound("catch");
  const std::string& name = ingredient.Name();
  if ((name == "top" || name == "top(Clone)") && count != 0) {
    unlockStyle1() = false;
    Invoke("next", 1);
  }
  // The offset grows by half of what the height grows by, so the collider's bottom edge stays put
  // and its top rises one layer.
  colliderOffsetY += kLayerOffset;
  colliderHeight += kLayerHeight;
  auto box = GetComponent<engine::BoxCollider2D>();
  box->offset = {box->offset.x, colliderOffsetY};
  box->size = {box->size.x, colliderHeight};
  FitCollider();
  // Pieces already in the air can land after the order is met: they still join the stack, but the
  // bar stays as it is and the count never drops below zero.
  if (count != 0) {
    if (auto bar = engine::Find("Bar"))
      if (auto fill = bar->GetChild(1)->GetComponent<engine::SpriteRenderer>())
        fill->size = {kBarWidth, fill->size.y + barStep};
    --count;
  }
  counter->text = std::to_string(count);
}

void BurgerDrag::next() {
  auto& scenes = engine::Engine::Current().Scenes();
  scenes.UnloadScene(kSceneName);
  scenes.LoadSceneAdditive(kSceneName);
}

void BurgerDrag::LeaveGame() {
  services::PlaySound("Clicked");
  OpenThroughLoading(scenes::kBurgerStacking);
}

PELLOWIN_COMPONENT(BurgerDrag) {
  type.Field("objectInitialPosition", &BurgerDrag::objectInitialPosition);
  type.Field("dragEnable", &BurgerDrag::dragEnable);
  type.Field("offset", &BurgerDrag::offset);
  type.Field("colliderOffsetY", &BurgerDrag::colliderOffsetY);
  type.Field("colliderHeight", &BurgerDrag::colliderHeight);
  type.Field("barStep", &BurgerDrag::barStep);
  type.Field("nextButton", &BurgerDrag::nextButton);
  type.Field("counter", &BurgerDrag::counter);
  type.Field("count", &BurgerDrag::count);
  type.Field("hand", &BurgerDrag::hand);
  type.Field("bun", &BurgerDrag::bun);
  type.Field("barFrame", &BurgerDrag::barFrame);
  // This name matches the string Catch passes to Invoke; rename both together.
  type.Method("next", &BurgerDrag::next);
  type.Method("LeaveGame", &BurgerDrag::LeaveGame);
}

}  // namespace game
