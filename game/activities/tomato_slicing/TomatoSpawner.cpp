/*
 * Throws random vegetables from random points in a timed loop. StartThrowing owns the loop's
 * lifetime, Throwing does the waiting, and ThrowOne builds and places each copy. Clearing
 * isThrowing ends the loop at its next check.
 */
#include "game/activities/tomato_slicing/TomatoSpawner.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void TomatoSpawner::StartThrowing() {
  // Set before the sequence starts, because Throwing tests it first and would otherwise end
  // without a throw.
  isThrowing = true;
  if (running_) StopSequence(running_);
  running_ = StartSequence(Throwing());
}

engine::Sequence TomatoSpawner::Throwing() {
  while (isThrowing) {
    co_await engine::WaitSeconds(engine::Random::Range(minDelay, maxDelay));
    // A stop during the wait takes effect now: no vegetable flies up after the game is over.
    if (!isThrowing) break;
    ThrowOne();
  }
  // Forgets the finished sequence, so a later StartThrowing has no old one to stop.
  running_ = {};
}

void TomatoSpawner::ThrowOne() {
  if (spawningPoints.empty() || vegetable.empty()) return;
  const auto& point =
      spawningPoints[size_t(engine::Random::RangeExclusive(0, int(spawningPoints.size())))];
  const std::string& name =
      vegetable[size_t(engine::Random::RangeExclusive(0, int(vegetable.size())))];
  engine::Handle<engine::SceneObject> copy = engine::SceneLoader::Instantiate(name);
  if (!copy) return;
  copy->transform.SetPosition(point->transform.Position());
  // The turn comes before the measuring below, since it changes how high the picture reaches;
  // Fruit::Start also takes its throw direction from it.
  copy->transform.SetRotation(point->transform.Rotation());
  engine::Camera* camera = engine::Camera::Main();
  auto sprite = copy->GetComponent<engine::SpriteRenderer>();
  if (camera && sprite) {
    // With the view's bottom at -5 the limit is -5.1; a picture whose top is at -4.6 is 0.5 over
    // and is lowered by 0.5.
    const float over = sprite->WorldBounds().top - (camera->ViewBounds().bottom - kClearance);
    if (over > 0)
      copy->transform.SetPosition(copy->transform.Position() - engine::Vec3{0, over, 0});
  }
  engine::Destroy(*copy, kLifeSeconds);
}

PELLOWIN_COMPONENT(TomatoSpawner) {
  type.Field("vegetable", &TomatoSpawner::vegetable);
  type.Field("spawningPoints", &TomatoSpawner::spawningPoints);
  type.Field("minDelay", &TomatoSpawner::minDelay);
  type.Field("maxDelay", &TomatoSpawner::maxDelay);
  type.Method("StartThrowing", &TomatoSpawner::StartThrowing);
}

}  // namespace game
