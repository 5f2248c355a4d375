/*
 * Handles one thrown vegetable from its launch to its slicing, and the launch of the two halves
 * that replace it. A cut reaches the rest of the game through two lookups, the live CueBoard and
 * the object named "Cutting"; where either is absent, that part is skipped and the vegetable still
 * goes.
 */
#include "game/activities/tomato_slicing/Fruit.h"

#include <cmath>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/activities/tomato_slicing/TomatoSlicing.h"
#include "game/audio/CueBoard.h"

namespace game {

void Fruit::Start() {
  rb = GetComponent<engine::Rigidbody2D>();
  startForce = engine::Random::Range(kMinForce, kMaxForce);
  const float turn = GetTransform().EulerAngles().z * engine::kPi / 180;
  // The up direction turned by the body's angle: 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
  const engine::Vec2 up{-std::sin(turn), std::cos(turn)};
  rb->AddForce({up.x * startForce, up.y * startForce}, engine::ForceMode2D::Impulse);
}

void Fruit::OnTriggerEnter2D(engine::Collider2D& other) {
  // The flag lets one vegetable fill the bar by one step only, however many blade contacts arrive.
  if (sliced_ || !other.Object().CompareTag("Blade")) return;
  sliced_ = true;
  if (auto cues = engine::Live<CueBoard>()) cues->cutting();
  if (auto slice = engine::SceneLoader::Instantiate(SlicedTomato)) {
    slice->transform.SetPosition(GetTransform().Position());
    engine::Destroy(*slice, kSliceLifeSeconds);
  }
  if (auto cutting = engine::Find("Cutting"))
    if (auto game = cutting->GetComponent<TomatoSlicing>()) game->barFilling();
  engine::Destroy(Object());
}

void SlicedHalves::Start() {
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    auto body = Object().GetChild(i)->GetComponent<engine::Rigidbody2D>();
    if (!body) continue;
    // Child 0 flies left at -2.5 turning at +220, child 1 right at 2.5 turning at -220, with the
    // default values.
    const float side = i % 2 ? 1.0f : -1.0f;
    body->SetVelocity({side * spread, lift});
    body->SetAngularVelocity(-side * spin);
  }
}

PELLOWIN_COMPONENT(Fruit) {
  type.Field("SlicedTomato", &Fruit::SlicedTomato);
  type.Field("startForce", &Fruit::startForce);
}

PELLOWIN_COMPONENT(SlicedHalves) {
  type.Field("spread", &SlicedHalves::spread);
  type.Field("lift", &SlicedHalves::lift);
  type.Field("spin", &SlicedHalves::spin);
}

}  // namespace game
