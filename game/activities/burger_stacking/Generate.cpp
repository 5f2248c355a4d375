/*
 * Drops ingredients on a self-renewing timer: hiding the panel makes the first drop, and each drop
 * schedules the next through next(). The chain ends when generate finds the order done. Update
 * separately sweeps the list of dropped pieces, letting go of caught ones and destroying those
 * that fell too far.
 */
#include "game/activities/burger_stacking/Generate.h"

#include <algorithm>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/SceneTable.h"
#include "game/activities/burger_stacking/BurgerDrag.h"

namespace game {

void Generate::Start() {
  popUp->SetActive(true);
  // The flag outlives the scene; left true from an earlier game, it would end the chain before its
  // first drop.
  BurgerDrag::done() = false;
  Invoke("HidePopUp", 2);
  ReportSceneStart(scenes::kBurgerStacking);
}

void Generate::Update() {
  // What fell past the stack is gone for good: nothing keeps it.
  std::erase_if(dropped_, [](const engine::Handle<engine::SceneObject>& o) {
    if (!o) return true;
    // Only forgotten here, not destroyed, or the stack would lose a layer.
    if (o->ParentRaw() != nullptr) return true;  // caught: the stack owns it now
    if (o->transform.Position().y >= kGoneBelowY) return false;
    engine::Destroy(*o);
    return true;
  });
}

void Generate::HidePopUp() {
  popUp->SetActive(false);
  generate();
}

const std::string& Generate::Kind(int kind) const {
  switch (kind) {
    case 1:
      return cheese;
    case 2:
      return cucumber;
    case 3:
      return leaf;
    case 4:
      return patty;
    // Kind 5, and any number outside 1 to 4, gives the top bun.
    default:
      return top;
  }
}

void Generate::generate() {
  // Returning before the Invoke below is what ends the chain.
  if (BurgerDrag::done()) return;
  const int kind = engine::Random::RangeInclusive(1, 5);
  const float x = engine::Random::Range(kDropMinX, kDropMaxX);
  ++sortingOrder;
  auto drop = engine::SceneLoader::Instantiate(Kind(kind));
  if (drop) {
    drop->transform.SetPosition({x, kDropY, 0});
    drop->transform.SetLocalEulerAngles({0, 0, 0});
    if (auto sprite = drop->GetComponent<engine::SpriteRenderer>())
      sprite->sortingOrder = sortingOrder;
    dropped_.push_back(drop);
  }
  // Scheduled even when no object was created, so one failed drop does not stop the rest.
  Invoke("next", 1);
}

void Generate::next() {
  generate();
}

PELLOWIN_COMPONENT(Generate) {
  type.Field("cheese", &Generate::cheese);
  type.Field("cucumber", &Generate::cucumber);
  type.Field("leaf", &Generate::leaf);
  type.Field("patty", &Generate::patty);
  type.Field("top", &Generate::top);
  type.Field("sortingOrder", &Generate::sortingOrder);
  type.Field("popUp", &Generate::popUp);
  type.Method("HidePopUp", &Generate::HidePopUp);
  type.Method("generate", &Generate::generate);
  type.Method("next", &Generate::next);
}

}  // namespace game
