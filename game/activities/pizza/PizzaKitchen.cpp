/*
 * Runs the pizza kitchen as a fixed sequence of steps held in order, from the bowl sliding in to
 * the served pizza. A drop let through by DropRules begins its step, the body plays its animation,
 * and the body or its chain calls order.Finish() to open the next step; without that call the
 * kitchen would stop there. Egg and MoveOut are instead called as an animation ends, the topping
 * buttons go through ToppingClick, and the oven step runs on from IntoOven into AfterBake. The
 * chains reach the kitchen through a Handle captured as self.
 */
#include "game/activities/pizza/PizzaKitchen.h"

#include "engine/core/Reflect.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/activities/common/BatterSteps.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/DragTool.h"

namespace game {

using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// Where the pieces come to: the side of the counter they wait at, the pouring point beside
// the bowl and the way off screen.
constexpr float kInReach = -5.36f;
constexpr float kOffScreen = -30;
constexpr Vec3 kPourAt{-2.05f, 0.2f, 0};
constexpr Vec3 kPourTilt{0, 0, -65};
constexpr Vec3 kEggAt{-2.43f, -0.55f, 0};
// Local heights for LocalMoveY on the two topping panels, not comparable with the world positions
// above.
constexpr float kPanelsIn = -35, kPanelsOut = 1300;
// The baking sheet waits beside the oven, and comes back out of it, high enough on the counter
// that it and the hand under it stay whole above the screen's bottom edge.
constexpr Vec3 kSheetWaits{3.87f, -3.45f, 0};
constexpr Vec3 kSheetBaked{3.1f, -3.45f, 0};
// Where the child's pizza lies on the serving plate, from the plate's middle, and its size there.
constexpr Vec3 kOnPlate{0, -0.32f, 0};
// Applied both to a layer's size and to its distance from the plate's middle, so the toppings keep
// their places on the crust.
constexpr float kOnPlateScale = 0.9f;
// The oven's tint of the dough and the cheese.
constexpr engine::Color kBakedCrust{1.0f, 0.78f, 0.5f, 1};
// Multiplied into the sprites' colours, so a channel of 1 stays as it is and 0.7 takes it down to
// 70 percent.
constexpr engine::Color kMeltedCheese{1.0f, 0.9f, 0.7f, 1};

void Animate(const Handle<SceneObject>& object, bool on) {
  drag::SetAnimator(*object, on);
}

TweenHandle FadeSprite(const Handle<SceneObject>& object, float alpha, float seconds) {
  return Tween::Fade(object->GetComponent<engine::SpriteRenderer>(), alpha, seconds);
}

}  // namespace

// Gate::Begins starts the named step before the body runs, which is why the bodies below call
// order.Finish() without a TryBegin of their own. The space at the end of "water jug " is part of
// the name and must stay for the rule to match.
std::vector<Kitchen::DropRule> PizzaKitchen::DropRules() {
  return {
      {"water jug ", "Bowl", kWater, Gate::Begins, Take(&PizzaKitchen::PourWater)},
      {"baking powder", "Bowl", kPowder, Gate::Begins, Take(&PizzaKitchen::PourPowder)},
      {"full egg", "Bowl", kEgg, Gate::Begins, Take(&PizzaKitchen::CrackEgg)},
      {"spatula", "Bowl", kStir, Gate::Begins, Take(&PizzaKitchen::Stir)},
      {"roller", "Dough1", kRoll, Gate::Begins, Take(&PizzaKitchen::Roll)},
      {"Grater", "Dough1", kCheese, Gate::Begins, Take(&PizzaKitchen::Grate)},
      {"TrayFinal", "PizzaCollider", kOven, Gate::Begins, Take(&PizzaKitchen::IntoOven)},
  };
}

void PizzaKitchen::Intro() {
  if (!order.TryBegin(kIntro)) return;
  Handle<PizzaKitchen> self(this);
  StepChain(Self())
      .Then([self] { return Tween::MoveX(self->bowl, 0.77f, 1).SetEase(engine::Ease::Linear); })
      .Then([self] {
        Tween::MoveX(self->waterJug, kInReach, 1).SetEase(engine::Ease::Linear);
        kitchen::PointAt(self->counterIndicator, self->waterJug);
        // The step ends as the jug starts its slide, so the order already accepts the jug while it
        // is still on its way.
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

// Water and baking powder pour alike: to the pouring point, tilt, the stream and the layer
// growing in the bowl, upright again, away, and the next piece slides into reach with the hand.
void PizzaKitchen::PlayPour(const ObjectRef& piece, const char* sound,
                            const Handle<engine::ParticleSystem>& stream, const ObjectRef& layer,
                            float layerScale, float layerDelay, const ObjectRef& next,
                            const ObjectRef& nextHand) {
  // Both pours hide counterIndicator because it is the hand on both pieces: Intro points it at the
  // jug, and PourWater passes it on for the baking powder. The egg then gets a hand of its own.
  kitchen::Accept(*piece, /*retireTool=*/true);
  kitchen::HideHand(counterIndicator);
  // Filled by position, so the values must stay in the order in which the struct declares its
  // fields. The ones set by name below complete it.
  kitchen::Pouring pour{piece,     kPourAt,
                        0.5f,      false,
                        kPourTilt, 0.7f,
                        sound,     {stream},
                        {},        {{layer, {layerScale, layerScale, layerScale}, 2, layerDelay}}};
  pour.turnSeconds = 0.7f;
  pour.offX = kOffScreen;
  pour.offSeconds = 0.7f;
  pour.next = next;
  pour.nextX = kInReach;
  pour.nextSeconds = 1;
  Handle<PizzaKitchen> self(this);
  // The step is over once the next piece starts in; the hand rides along with it.
  kitchen::PourOut(Self(), pour, [self, next, nextHand] {
    kitchen::PointAt(nextHand, next);
    self->order.Finish();
  });
}

void PizzaKitchen::PourWater(const Handle<SceneObject>& jug) {
  PlayPour(jug, "water fill", waterParticles, waterLayer, 0.85f, 0.3f, bakingPowder,
           counterIndicator);
}

void PizzaKitchen::PourPowder(const Handle<SceneObject>& box) {
  PlayPour(box, "powder", powderParticles, powderLayer, 0.67f, 0, egg, eggIndicator);
}

// The step is finished as soon as the crack has been started, because Egg begins a separate step,
// kEggCracked, when the animation ends and needs this one to be over by then.
void PizzaKitchen::CrackEgg(const Handle<SceneObject>& whole, const Handle<SceneObject>& bowl) {
  kitchen::HideHand(eggIndicator);
  kitchen::CrackEgg(Self(), whole, bowl, kEggAt);
  order.Finish();  // the crack animation ends by calling Egg
}

void PizzaKitchen::Egg() {
  // A call at another point of the sequence is refused here and changes nothing.
  if (!order.TryBegin(kEggCracked)) return;
  eggLayer->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
  Handle<PizzaKitchen> self(this);
  // The spatula comes 2 s after the crack and the step ends with it. The egg is hidden one second
  // later, so stirring may already have begun by then; nothing in the tail of this chain may touch
  // the order.
  StepChain(Self())
      .Wait(2)
      .Then([self] {
        Tween::Move(self->spatula, {-4.86f, 1.35f, 0}, 1);
        // The hand shows the child what comes next, the spatula.
        kitchen::PointAt(self->eggIndicator, self->spatula);
        self->order.Finish();
        return TweenHandle();
      })
      .Wait(1)
      .Then([self] {
        self->egg->SetActive(false);
        return TweenHandle();
      })
      .Play();
}

void PizzaKitchen::Stir(const Handle<SceneObject>& tool) {
  kitchen::HideHand(eggIndicator);
  kitchen::Accept(*tool);
  Animate(tool, true);
  services::PlaySound("mix");
  kitchen::ToDefaultLayer(*tool);
  Animate(mixing, true);
  // The water vanishes at once as the mixing animation takes over, while the egg and the powder
  // shrink away in 0.3 s and 0.2 s.
  waterLayer->SetActive(false);
  Tween::Scale(eggLayer, 0, 0.3f);
  Tween::Scale(powderLayer, 0, 0.2f);
  // The mixing animation ends by calling MoveOut.
  order.Finish();
}

void PizzaKitchen::MoveOut() {
  if (!order.TryBegin(kMixed)) return;
  services::StopSound("mix");
  Animate(spatula, false);
  // Hidden before the chain moves it, so its way off the counter is not seen.
  spatula->SetActive(false);
  Handle<PizzaKitchen> self(this);
  // Bowl and dough tray move one after the other, so the tray does not arrive until the bowl has
  // left. The rolling pin follows, and the step ends as it starts in.
  StepChain(Self())
      .Then([self] {
        return Tween::Move(self->spatula, {-30, 10, 0}, 1);
      })
      .Then([self] {
        return Tween::Move(self->bowl, {30, -2.37f, 0}, 1);
      })
      .Then([self] {
        return Tween::Move(self->doughTray, {0.2f, -3.19f, 0}, 1);
      })
      .Then([self] {
        Tween::MoveX(self->rollingPin, -3.66f, 1);
        kitchen::PointAt(self->eggIndicator, self->rollingPin);
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void PizzaKitchen::Roll(const Handle<SceneObject>& pin) {
  services::PlaySound("roller");
  kitchen::HideHand(eggIndicator);
  kitchen::Accept(*pin);
  Animate(pin, true);
  kitchen::ToDefaultLayer(*pin);
  FadeSprite(doughBall, 0, 0.3f);
  Handle<PizzaKitchen> self(this);
  // The rolling takes 0.7 s for the fade and four stretches of 1.3 s, 5.9 s in all, and the sound
  // and the pin's animation run for just that long. The dough ends at scale 1.55, the size
  // PlateThePizza later starts from.
  StepChain(Self())
      .Then([self] { return FadeSprite(self->rolledDough, 1, 0.7f); })
      .Then([self] { return Tween::Scale(self->rolledDough, 1, 1.3f); })
      .Then([self] { return Tween::Scale(self->rolledDough, 1.25f, 1.3f); })
      .Then([self] { return Tween::Scale(self->rolledDough, 1.4f, 1.3f); })
      .Then([self] { return Tween::Scale(self->rolledDough, 1.55f, 1.3f); })
      .Then([self, pin] {
        services::StopSound("roller");
        Animate(pin, false);
        return Tween::MoveX(pin, kOffScreen, 0.7f);
      })
      .Then([self] {
        // Both panels take the same second, so waiting for the second one covers both.
        Tween::LocalMoveY(self->toppingPanels[0], kPanelsIn, 1);
        return Tween::LocalMoveY(self->toppingPanels[1], kPanelsIn, 1);
      })
      .Then([self] {
        // Finishing the roll is what makes the topping buttons work: ToppingClick refuses a press
        // unless kToppings is the current step and nothing is playing.
        self->order.Finish();
        self->PointAtNextButton();
        return TweenHandle();
      })
      .Play();
}

void PizzaKitchen::ToppingClick(int layerIndex) {
  // Only while the panels are in and no other step plays.
  if (order.Current() != kToppings || order.Playing()) return;
  // The count doubles as the index of the next button. When it becomes 2, all buttons are switched
  // off and toppingButtons[2], the third, is switched on. After the last press the count equals
  // the size, so the check below leaves them all off.
  ++toppingsPressed_;
  for (auto& button : toppingButtons)
    button->interactable = false;
  if (size_t(toppingsPressed_) < toppingButtons.size())
    toppingButtons[size_t(toppingsPressed_)]->interactable = true;
  PointAtNextButton();

  Handle<engine::Component> owner = Self();
  switch (layerIndex) {
    case 0: {
      auto sauce = ketchupLayer->GetComponent<engine::SpriteRenderer>();
      // Copies the sauce's colour and changes just the alpha, so the fade makes it opaque without
      // shifting its tint.
      engine::Color opaque = sauce->color;
      opaque.a = 1;
      Tween::Color(sauce, opaque, 1);
      break;
    }
    case 1:
      kitchen::GrowPieces(onionLayer, 1, 0.2f, owner, true);
      break;
    case 2:
      kitchen::GrowPieces(tomatoLayer, 0.73f, 0.2f, owner, true);
      break;
    case 3:
      kitchen::GrowPieces(oliveLayer, 1, 0.2f, owner, true);
      break;
    case 4:
      kitchen::GrowPieces(mushroomLayer, 0.86f, 0.2f, owner, true);
      break;
    case 5: {
      Handle<PizzaKitchen> self(this);
      // ToppingsDone hangs on this layer alone, so index 5 has to belong to the last button;
      // pressed earlier, it would send the panels away with toppings still missing. The handle is
      // checked because the callback runs after the pieces have grown.
      kitchen::GrowPieces(cabbageLayer, 1, 0.2f, owner, true, [self] {
        if (self) self->ToppingsDone();
      });
      break;
    }
    // An unknown index grows nothing but has already counted as a press, and the sound and
    // fireworks still play.
    default:
      break;
  }
  services::PlaySound("selection");
  fireworks->Play();
}

void PizzaKitchen::ToppingsDone() {
  // The step is begun only now, not at the first press, because ToppingClick turns presses away
  // while a step is playing.
  if (!order.TryBegin(kToppings)) return;
  Handle<PizzaKitchen> self(this);
  StepChain(Self())
      .Then([self] {
        Tween::LocalMoveY(self->toppingPanels[0], kPanelsOut, 0.5f);
        return Tween::LocalMoveY(self->toppingPanels[1], kPanelsOut, 0.5f);
      })
      .Then([self] {
        Tween::MoveX(self->grater, kInReach, 1);
        kitchen::PointAt(self->counterIndicator, self->grater);
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void PizzaKitchen::Grate(const Handle<SceneObject>& grater) {
  kitchen::HideHand(counterIndicator);
  kitchen::Accept(*grater);
  Tween::Move(grater, {-0.32f, 0, 0}, 0.5f);
  Animate(grater, true);
  services::PlaySound("brush");
  cheeseParticles->Play();
  Handle<PizzaKitchen> self(this);
  Handle<engine::Component> owner = Self();
  // The cheese has to finish growing before the rest starts, so the chain is built in the
  // callback. If the owner is gone by then, there is nothing left to run it on.
  kitchen::GrowPieces(cheeseLayer, 1, 2, owner, false, [owner, self, grater] {
    if (!owner) return;
    auto cover = self->cover->GetComponent<engine::Image>();
    StepChain(owner)
        .Then([self, grater] {
          services::StopSound("brush");
          self->cheeseParticles->Stop();
          Animate(grater, false);
          return Tween::MoveX(grater, kOffScreen, 0.7f);
        })
        .Then([cover] { return Tween::Fade(cover, 1, 1); })
        .Then([self] {
          // The cover is fully opaque here, so the swap from dough tray to oven is not seen. The
          // tray is switched off rather than destroyed, because PlateThePizza still reads its
          // sorting order.
          Tween::MoveX(self->doughTray, 30, 0.1f);
          self->doughTray->SetActive(false);
          Tween::Move(self->oven, {-1.9f, -0.9f, 0}, 0.1f);
          Tween::Move(self->pizzaTray, kSheetWaits, 1.2f);
          return TweenHandle();
        })
        // Timed apart from the tray, which is the player's to pick up as soon as it shows.
        .Wait(1.2f)
        .Then([cover] { return Tween::Fade(cover, 0, 1); })
        .Then([self] {
          kitchen::PointAt(self->trayIndicator, self->pizzaTray);
          // The baking sheet is in view before this, but the oven step opens only once the cover
          // has faded out again.
          self->order.Finish();
          return TweenHandle();
        })
        .Play();
  });
}

void PizzaKitchen::IntoOven(const Handle<SceneObject>& tray) {
  kitchen::HideHand(trayIndicator);
  services::PlaySound("Clicked");
  kitchen::Accept(*tray);
  // Back under the oven's door, which closes over it.
  drag::SetSpriteLayer(*tray, "Default");
  Handle<PizzaKitchen> self(this);
  StepChain(Self())
      .Then([tray] {
        Tween::Move(tray, {-3.05f, -1.13f, 0}, 0.7f);
        Tween::Rotate(tray, {-51, 0, 0}, 0.7f);
        return Tween::Scale(tray, 0.5f, 0.7f);
      })
      .Then([self] {
        self->openDoor->SetActive(false);
        self->closedDoor->SetActive(true);
        // The oven step is still playing at this point, which is exactly what AfterBake checks
        // for. Finishing it here would make AfterBake return at once; its own chain ends the step.
        self->AfterBake();
        return TweenHandle();
      })
      .Play();
}

void PizzaKitchen::AfterBake() {
  // Bakes the tray the oven holds: only while the oven step plays.
  if (order.Current() != kOven || !order.Playing()) return;
  services::PlaySound("oven");
  // The raw pizza is gone after 5 s while the baked one takes 6 s to appear. The two overlap, and
  // the 6 s fade decides when the oven opens.
  FadeSprite(uncookedPizza, 0, 5);
  // The baked pizza waits switched off: a pick-up of the tray turns every sprite on it opaque,
  // which would show it before the oven has baked it.
  auto baked = cookedPizza->GetComponent<engine::SpriteRenderer>();
  baked->color.a = 0;
  cookedPizza->SetActive(true);
  Handle<PizzaKitchen> self(this);
  StepChain(Self())
      .Then([self] { return FadeSprite(self->cookedPizza, 1, 6); })
      .Then([self] {
        services::StopSound("oven");
        services::PlaySound("ding");
        self->closedDoor->SetActive(false);
        self->openDoor->SetActive(true);
        // Undoes what IntoOven did to the sheet: back out of the oven, level again from the -51
        // degree tilt, and up from scale 0.5 to 0.76.
        Tween::Move(self->pizzaTray, kSheetBaked, 1);
        Tween::Rotate(self->pizzaTray, {0, 0, 0}, 1);
        return Tween::Scale(self->pizzaTray, 0.76f, 1);
      })
      .Then([self] {
        self->nextButton->SetActive(true);
        kitchen::PointAt(self->buttonIndicator, self->nextButton);
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void PizzaKitchen::PointAtNextButton() {
  // ToppingClick leaves at most one button switched on, so the first one found is the one to press
  // next. With none on, after the last topping, the hand is hidden.
  for (auto& button : toppingButtons)
    if (button->interactable) {
      kitchen::PointAt(buttonIndicator, button->ObjectHandle());
      return;
    }
  kitchen::HideHand(buttonIndicator);
}

void PizzaKitchen::PlateThePizza() {
  const int plateOrder = servedPizza->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  const int trayOrder = doughTray->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  for (const ObjectRef* part : {&rolledDough, &ketchupLayer, &onionLayer, &tomatoLayer,
                                &oliveLayer, &mushroomLayer, &cabbageLayer, &cheeseLayer}) {
    const ObjectRef& layer = *part;
    // Skips a layer that is not set, and one already on the plate, so a second call cannot shrink
    // and tint it twice.
    if (!layer || layer->ParentRaw() == &*servedPizza) continue;
    // Read before the layer changes parent, since both values are relative to the old one. A layer
    // at (1, 0.5) lands at (0.9, 0.13) on the plate: 0.5 * 0.9 - 0.32 = 0.13. The dough's scale of
    // 1.55 becomes 1.395.
    const Vec3 at = layer->transform.LocalPosition();
    const Vec3 scale = layer->transform.LocalScale();
    layer->SetParent(servedPizza, false);
    layer->transform.SetLocalPosition(kOnPlate + at * kOnPlateScale);
    layer->transform.SetLocalScale(scale * kOnPlateScale);
    // Stacked on the plate as they were on the tray, the crust and the cheese baked golden.
    const engine::Color tint = layer == rolledDough   ? kBakedCrust
                               : layer == cheeseLayer ? kMeltedCheese
                                                      : engine::Color::White();
    for (auto& sprite : layer->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      // Keeps the distance to the base while changing the base: with the tray at 3 and the plate
      // at 10, a sprite at 5 moves to 12.
      sprite->sortingOrder = plateOrder + (sprite->sortingOrder - trayOrder);
      // The tint multiplies the colour and leaves the alpha alone, so a layer that was transparent
      // on the tray stays transparent on the plate.
      sprite->color = {sprite->color.r * tint.r, sprite->color.g * tint.g,
                       sprite->color.b * tint.b, sprite->color.a};
    }
  }
}

// The layers are moved to the plate first, so the pizza is complete before the plate jumps into
// view. The baking sheet and the oven slide off together in 0.8 s, and the jump starts after that.
// ServeDish receives the chain without Play().
void PizzaKitchen::Next() {
  Handle<PizzaKitchen> self(this);
  ServeDish({kServe, "Clicked", nextButton, buttonIndicator, finalButton, fireworks},
            StepChain(Self())
                .Then([self] {
                  self->PlateThePizza();
                  Tween::MoveX(self->pizzaTray, 30, 0.8f).SetEase(engine::Ease::Linear);
                  return Tween::MoveX(self->oven, 30, 0.8f).SetEase(engine::Ease::Linear);
                })
                .Then([self] {
                  return Tween::Jump(self->servedPizza, {0, -2.25f, 0}, 10, 1, 1);
                }));
}

void PizzaKitchen::Leave() {
  LeaveKitchen({kFinal, scenes::kSelection, /*unlock=*/true, "play", buttonIndicator, {}});
}

// Several registered names differ from the members they bind: "PizzaManager" is this class,
// "WaterIndicator" is counterIndicator and "BakeLayer" is powderLayer.
PELLOWIN_COMPONENT_AS(PizzaKitchen, "PizzaManager") {
  Kitchen::RegisterCommon(type);
  type.Field("Bowl", &PizzaKitchen::bowl);
  type.Field("BakingPowder", &PizzaKitchen::bakingPowder);
  type.Field("water", &PizzaKitchen::waterJug);
  type.Field("WaterLayer", &PizzaKitchen::waterLayer);
  type.Field("BakeLayer", &PizzaKitchen::powderLayer);
  type.Field("EggLayer", &PizzaKitchen::eggLayer);
  type.Field("egg", &PizzaKitchen::egg);
  type.Field("spatula", &PizzaKitchen::spatula);
  type.Field("Tray", &PizzaKitchen::doughTray);
  type.Field("roller", &PizzaKitchen::rollingPin);
  type.Field("dough1", &PizzaKitchen::doughBall);
  type.Field("dough2", &PizzaKitchen::rolledDough);
  type.Field("GridButtons", &PizzaKitchen::toppingButtons);
  type.Field("KetchupLayer", &PizzaKitchen::ketchupLayer);
  type.Field("OliveLayer", &PizzaKitchen::oliveLayer);
  type.Field("CabbageLayer", &PizzaKitchen::cabbageLayer);
  type.Field("MushroomLayer", &PizzaKitchen::mushroomLayer);
  type.Field("OnionLayer", &PizzaKitchen::onionLayer);
  type.Field("TomatoLayer", &PizzaKitchen::tomatoLayer);
  // The two names fill one array, with the last argument as the index; Roll and ToppingsDone move
  // both panels, so both need to be set.
  type.Field("Grid1", &PizzaKitchen::toppingPanels, 0);
  type.Field("Grid2", &PizzaKitchen::toppingPanels, 1);
  type.Field("Grater", &PizzaKitchen::grater);
  type.Field("cheeseLayer", &PizzaKitchen::cheeseLayer);
  type.Field("cutscene", &PizzaKitchen::cover);
  type.Field("oven", &PizzaKitchen::oven);
  type.Field("mixing", &PizzaKitchen::mixing);
  type.Field("Finaltray", &PizzaKitchen::pizzaTray);
  type.Field("uncookedPizza", &PizzaKitchen::uncookedPizza);
  type.Field("cookedPizza", &PizzaKitchen::cookedPizza);
  type.Field("opendoor", &PizzaKitchen::openDoor);
  type.Field("closeddoor", &PizzaKitchen::closedDoor);
  type.Field("Finalbtn", &PizzaKitchen::finalButton);
  type.Field("nextbtn", &PizzaKitchen::nextButton);
  type.Field("FINALPIZZA", &PizzaKitchen::servedPizza);
  type.Field("WaterIndicator", &PizzaKitchen::counterIndicator);
  type.Field("PizzaIndicator", &PizzaKitchen::trayIndicator);
  type.Field("eggIndicator", &PizzaKitchen::eggIndicator);
  type.Field("buttonIndicator", &PizzaKitchen::buttonIndicator);
  type.Field("waterParticles", &PizzaKitchen::waterParticles);
  type.Field("flourparticles", &PizzaKitchen::powderParticles);
  type.Field("cheeseparticles", &PizzaKitchen::cheeseParticles);
  type.Field("FireWorks", &PizzaKitchen::fireworks);
  type.Method("Next", &PizzaKitchen::Next);
  type.Method("FinalBtn", &PizzaKitchen::Leave);
  type.Method("ToppingClick", &PizzaKitchen::ToppingClick);
  type.Method("AfterBake", &PizzaKitchen::AfterBake);
}

}  // namespace game
