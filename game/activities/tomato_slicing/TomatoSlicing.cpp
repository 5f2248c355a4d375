/*
 * Runs the slicing round from first throw to cheer. Start empties the bar and opens the round, and
 * each sliced vegetable calls barFilling, which either adds a step or ends the game. Stop and
 * StartRound switch the spawner, the blade and isCalled together, so these three should change as
 * one.
 */
#include "game/activities/tomato_slicing/TomatoSlicing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/activities/tomato_slicing/Blade.h"
#include "game/activities/tomato_slicing/TomatoSpawner.h"

namespace game {

namespace {

// The bar must be set and carry an Image, as neither is checked.
engine::Image& Fill(const engine::Handle<engine::SceneObject>& bar) {
  return *bar->GetComponent<engine::Image>();
}

}  // namespace

void TomatoSlicing::Start() {
  Fill(bar).fillAmount = 0;
  Stop();
  StartRound();
}

void TomatoSlicing::Stop() {
  isCalled = true;
  spawner->GetComponent<TomatoSpawner>()->isThrowing = false;
  blade->GetComponent<Blade>()->IsStopped = true;
}

// Leaves the bar as it is; Start is what empties it.
void TomatoSlicing::StartRound() {
  isCalled = false;
  spawner->GetComponent<TomatoSpawner>()->StartThrowing();
  blade->GetComponent<Blade>()->IsStopped = false;
}

float TomatoSlicing::Progress() const {
  return Fill(bar).fillAmount;
}

void TomatoSlicing::barFilling() {
  if (hint) hint->SetActive(false);
  engine::Image& fill = Fill(bar);
  if (fill.fillAmount < 1) {
    // Whole steps, so sixty slices reach exactly 1.
    int slices = int(std::lround(fill.fillAmount * kSlicesToFill)) + 1;
    // At 3/60 the rounded count is 3, so the bar goes to 4/60. Slice 60 fills it and returns;
    // slice 61 gets past this block and ends the game.
    fill.fillAmount = std::min(1.0f, float(slices) / kSlicesToFill);
    return;
  }
  // Slices that arrive after the end must not repeat the slide and the cheer.
  if (isCalled) return;
  Stop();
  engine::Tween::Move(replayBtn, kReplayAt, kReplaySlideSeconds);
  Cheer();
}

void TomatoSlicing::Cheer() {
  // Each of the three effects is looked up by name and skipped on its own if its object or
  // component is absent.
  if (auto voice = engine::Find("A" + std::to_string(engine::Random::RangeInclusive(1, kCheers))))
    if (auto source = voice->GetComponent<engine::AudioSource>()) source->Play();
  if (auto task = engine::Find("task"))
    if (auto source = task->GetComponent<engine::AudioSource>()) source->Play();
  const std::string burst =
      "Particle" + std::to_string(engine::Random::RangeInclusive(1, kCheerBursts));
  if (auto o = engine::Find(burst))
    if (auto ps = o->GetComponent<engine::ParticleSystem>()) ps->Play();
}

PELLOWIN_COMPONENT(TomatoSlicing) {
  type.Field("bar", &TomatoSlicing::bar);
  type.Field("blade", &TomatoSlicing::blade);
  type.Field("spawner", &TomatoSlicing::spawner);
  type.Field("replayBtn", &TomatoSlicing::replayBtn);
  type.Field("hint", &TomatoSlicing::hint);
  type.Method("StartRound", &TomatoSlicing::StartRound);
  type.Method("Cheer", &TomatoSlicing::Cheer);
}

}  // namespace game
