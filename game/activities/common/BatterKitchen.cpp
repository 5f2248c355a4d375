/*
 * Runs the making of batter as a sequence of steps, from the intro through milk, flour, butter and
 * egg to stirring and clearing the table. Drops on the bowl reach Pour, CrackEgg and Stir through
 * DropRules, while Egg and MoveOut are called when animations end. The shared order object ties
 * them together: a handler's step is closed with Finish, either at once or from a callback when
 * its animation is over. Amounts and timings that differ between recipes come from recipe_.
 */
#include "game/activities/common/BatterKitchen.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/BatterSteps.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/DragTool.h"

namespace game {

using engine::Handle;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

constexpr Vec3 kEggAt{-2.43f, -0.55f, 0};
constexpr Vec3 kPourAt{-2.43f, -0.55f, 0};
// Butter is held 0.29 further left and 0.14 higher than the poured ingredients.
constexpr Vec3 kButterAt{-2.72f, -0.41f, 0};

}  // namespace

// Three pieces share Pour, which tells them apart by the current step and not by the piece it is
// given.
std::vector<Kitchen::DropRule> BatterKitchen::DropRules() {
  return {
      {"flour", "bowl", kFlour, Gate::Begins, Take(&BatterKitchen::Pour)},
      {"Milk", "bowl", kMilk, Gate::Begins, Take(&BatterKitchen::Pour)},
      {"BUTTER", "bowl", kButter, Gate::Begins, Take(&BatterKitchen::Pour)},
      {"full egg", "bowl", kEgg, Gate::Begins, Take(&BatterKitchen::CrackEgg)},
      {"spatula", "bowl", kStir, Gate::Begins, Take(&BatterKitchen::Stir)},
  };
}

void BatterKitchen::Intro() {
  if (!order.TryBegin(kIntro)) return;
  Handle<BatterKitchen> self(this);
  kitchen::PlayIntro(Self(), bowl, milkJug, milkJugIndicator, [self] {
    if (self) self->order.Finish();
  });
}

void BatterKitchen::Pour(const ObjectRef& piece) {
  const Recipe& recipe = recipe_;
  kitchen::Ingredient pour;
  pour.piece = piece;
  pour.pourAt = kPourAt;
  // Each case also names the piece and pointing hand that come next, so these cases set the path
  // the child is led along: milk, flour, butter, egg.
  switch (order.Current()) {
    case kMilk:
      pour.sound = "water fill";
      pour.stream = milkStream;
      pour.layer = milk;
      pour.layerScale = recipe.milkScale;
      pour.layerDelay = recipe.milkDelay;
      pour.uprightSeconds = 2;
      pour.next = flour;
      pour.nextHand = flourIndicator;
      break;
    case kFlour:
      pour.sound = "powder";
      pour.stream = flourParticles;
      pour.layer = flourLayer;
      pour.layerScale = {0.5f, 0.5f, 0.5f};
      pour.layerDelay = recipe.flourDelay;
      pour.next = butter;
      pour.nextHand = butterIndicator;
      break;
    // Butter arrives here, the one step besides milk and flour that DropRules sends to Pour. It
    // replaces the pour point set above, and its log line is optional.
    default:
      if (recipe.butterLog) engine::Log::Info(recipe.butterLog);
      pour.pourAt = kButterAt;
      pour.clickWhenPlaced = true;
      pour.cubes = butterCubes;
      pour.cubePoints = {{-0.41f, 0.66f, 0}, {-0.82f, 0.46f, 0}, {-0.14f, 0.5f, 0}};
      pour.bowl = bowl;
      pour.butterLayer = butterLayer;
      pour.leavesAlongX = true;
      pour.next = egg;
      pour.nextHand = eggIndicator;
      break;
  }
  Handle<BatterKitchen> self(this);
  kitchen::PourIngredient(Self(), pour, [self] { self->order.Finish(); });
}

void BatterKitchen::CrackEgg(const ObjectRef& piece, const ObjectRef& bowlTarget) {
  kitchen::CrackEgg(Self(), piece, bowlTarget, kEggAt);
  order.Finish();  // the crack animation ends by calling Egg
}

void BatterKitchen::Egg() {
  // If the order refuses the step, the call leaves the kitchen unchanged.
  if (!order.TryBegin(kEggCracked)) return;
  Handle<BatterKitchen> self(this);
  kitchen::EggCracked(Self(), eggLayer, egg, spatula, spatulaIndicator,
                      [self] { self->order.Finish(); });
}

void BatterKitchen::Stir(const ObjectRef& piece) {
  // The piece, butterLayer and mixing are dereferenced here, so all three must be set by the time
  // the spatula is dropped.
  kitchen::StirBatter(*piece, *butterLayer, *mixing, eggLayer, flourLayer, milk,
                      recipe_.stirLayersSeconds);
  order.Finish();  // the mixing animation ends by calling MoveOut
}

void BatterKitchen::MoveOut() {
  if (!order.TryBegin(kMixed)) return;
  services::StopSound("mix");
  BatterMixed();
  drag::SetAnimator(*spatula, false);
  spatula->SetActive(false);
  const MakeRoom room = Room();
  Handle<BatterKitchen> self(this);
  // The steps can run after MoveOut has returned, so they hold room by value and reach the kitchen
  // through a handle. The tween each of the first three returns is what the chain waits on before
  // the next.
  StepChain(Self())
      .Then([self] {
        return Tween::Move(self->spatula, {-30, 10, 0}, 1);
      })
      .Then([self, room] { return Tween::Move(self->bowl, room.bowlTo, 1); })
      .Then([room] { return Tween::Move(room.dish, room.dishTo, 1); })
      .Then([self, room] {
        // This tween is not returned, so the chain has nothing to wait for and the step is
        // finished while the spoon is still on its way.
        Tween::Move(self->spoon, room.spoonTo, 1);
        kitchen::PointAt(self->spoonIndicator, self->spoon);
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

}  // namespace game
