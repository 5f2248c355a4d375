/*
 * Drops ingredients one after another until the order is complete and clears away those that were
 * missed. Start shows the panel and schedules HidePopUp, which makes the first drop; from then on
 * generate and next keep each other going through a one-second Invoke. Update goes through
 * dropped_ and lets go of pieces that are caught, gone or too low.
 */
#include "game/activities/burger_stacking/BurgerDropper.h"

#include <algorithm>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/SceneTable.h"
#include "game/activities/burger_stacking/BurgerDrag.h"

namespace game {

void BurgerDropper::Start() {
  popUp->SetActive(true);
  BurgerDrag::done() = false;
  Invoke("HidePopUp", 2);
  ReportSceneStart(scenes::kBurgerStacking);
}

void BurgerDropper::Update() {
  // What fell past the stack is gone for good: nothing keeps it.
  std::erase_if(dropped_, [](const engine::Handle<engine::SceneObject>& o) {
    // Tested first because the checks after it dereference the handle.
    if (!o) return true;
    if (o->ParentRaw() != nullptr) return true;  // caught: the stack owns it now
    if (o->transform.Position().y >= kGoneBelowY) return false;
    engine::Destroy(*o);
    return true;
  });
}

void BurgerDropper::HidePopUp() {
  popUp->SetActive(false);
  generate();
}

const std::string& BurgerDropper::Kind(int kind) const {
  switch (kind) {
    case 1:
      return cheese;
    case 2:
      return cucumber;
    case 3:
      return leaf;
    case 4:
      return patty;
    // Kind 5 lands here, as would a number outside 1 to 4.
    default:
      return top;
  }
}

void BurgerDropper::generate() {
  // Returning before the Invoke at the end is what breaks the chain of drops.
  if (BurgerDrag::done()) return;
  const int kind = engine::Random::RangeInclusive(1, 5);
  const float x = engine::Random::Range(kDropMinX, kDropMaxX);
  ++sortingOrder;
  auto drop = engine::SceneLoader::Instantiate(Kind(kind));
  if (drop) {
    drop->transform.SetLocalEulerAngles({0, 0, 0});
    // Placed at y 0 first, so the sprite's bottom edge can be read as a distance from its origin:
    // a bottom at -0.6 under a view top of 5 gives y 5.7, which puts that edge at 5.1.
    drop->transform.SetPosition({x, 0, 0});
    float y = 0;
    if (auto sprite = drop->GetComponent<engine::SpriteRenderer>()) {
      sprite->sortingOrder = sortingOrder;
      // Its picture's bottom edge just above the view's top.
      if (auto* camera = engine::Camera::Main())
        y = camera->ViewBounds().top + kDropClearance - sprite->WorldBounds().bottom;
    }
    drop->transform.SetPosition({x, y, 0});
    dropped_.push_back(drop);
  }
  // Stands outside the test above, so a failed Instantiate costs one drop and not the rest.
  Invoke("next", 1);
}

void BurgerDropper::next() {
  generate();
}

PELLOWIN_COMPONENT_AS(BurgerDropper, "Generate") {
  type.Field("cheese", &BurgerDropper::cheese);
  type.Field("cucumber", &BurgerDropper::cucumber);
  type.Field("leaf", &BurgerDropper::leaf);
  type.Field("patty", &BurgerDropper::patty);
  type.Field("top", &BurgerDropper::top);
  type.Field("sortingOrder", &BurgerDropper::sortingOrder);
  type.Field("popUp", &BurgerDropper::popUp);
  type.Method("HidePopUp", &BurgerDropper::HidePopUp);
  type.Method("generate", &BurgerDropper::generate);
  type.Method("next", &BurgerDropper::next);
}

}  // namespace game
