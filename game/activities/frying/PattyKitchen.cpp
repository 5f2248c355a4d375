/*
 * Plays the burger from switching on the stove to the finished dish as a series of timed chains,
 * each set off by a press or a drop. PattyDrag hands over a dropped item, DropRules maps the item,
 * its target and the current step to a body, and the body plays the moves and gives the player the
 * next item at the end. The step fields itemToPut and decorate move on as soon as a drop is
 * accepted, while its animation still runs. Until the chain ends, the player is held back because
 * the next item has no drag or has its pointer box disabled.
 */
#include "game/activities/frying/PattyKitchen.h"

#include "engine/core/Log.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/StepChain.h"
#include "game/activities/common/StepIndicator.h"
#include "game/activities/frying/PattyDrag.h"
#include "game/shell/MyButton.h"
#include "game/shell/SceneFlow.h"

namespace game {

using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

constexpr Vec3 kPanAt{-2.91f, -1.15f, 0};
constexpr Vec3 kStoveAt{-0.89f, -2.65f, 0};
constexpr Vec3 kOilAt{4.71f, -1.4f, 0};
constexpr Vec3 kCapAt{4.71f, 0.35f, 0};
constexpr Vec3 kPourAt{1.390852f, 1.131915f, 0};
constexpr float kPourAngle = 75.191f;
constexpr Vec3 kOilGone{30, -1.4f, 0};
constexpr Vec3 kEmptyPlateAt{4.36f, -2.89f, 0};
constexpr Vec3 kRawPattyAt{4.34f, -2.55f, 0};
// Measured from the patty's parent, because FryPatty goes there with LocalJump; the places given
// to Tween::Move are world positions.
constexpr Vec3 kInThePan{-1.73f, -1.12f, 0};
constexpr engine::Color kBrowned{0.7f, 0.5f, 0.5f, 1};
// Same height as kEmptyPlateAt, so the empty plate leaves straight sideways.
constexpr Vec3 kEmptyPlateGone{30, -2.89f, 0};
constexpr Vec3 kPlateAt{4.44f, -3.42f, 0};
constexpr Vec3 kBunAt{4.45f, -3.14f, 0};
constexpr Vec3 kKitchenGone{-30, -2.89f, 0};
constexpr Vec3 kBoardAt{-2.81f, -2.3f, 0};
constexpr Vec3 kUpperBunAt{4.5f, -2.2f, 0};
constexpr Vec3 kAssemblyGone{-25, -2.3f, 0};
constexpr Vec3 kCompleteAt{0, -2.5f, 0};

// Gives the item a drag with its hand, and shows the hand on it.
void MakeDraggable(const engine::Handle<engine::SceneObject>& item,
                   const engine::Handle<engine::SceneObject>& hand) {
  // A drag already on the item is reused, so a second call does not stack two of them. A newly
  // added drag gets its pointer box in Awake. The hand is stored in the drag so that a press can
  // hide it and a missed drop can show it again; an empty hand is allowed and simply gives no
  // hint.
  auto drag = item->GetComponent<PattyDrag>();
  if (!drag) drag = item->AddComponent<PattyDrag>();
  drag->indicator = hand;
  if (hand) ShowHintOn(hand, item);
}

// Does nothing on an object without a PointerHitArea. The onion and the tomato carry their drag
// from the start, so this switch is what puts them within the player's reach.
void SetPointerBox(engine::SceneObject& item, bool on) {
  if (auto area = item.GetComponent<engine::PointerHitArea>()) area->SetEnabled(on);
}

}  // namespace

// The conditions read itemToPut and decorate when a drop arrives, not when the rules are built:
// the lambdas capture this and copy just the value to compare with. PattyDrag has already given up
// its drag by then, so a refused item could not be picked up again. An item must therefore not
// come within reach before its own step.
std::vector<Kitchen::DropRule> PattyKitchen::DropRules() {
  auto putting = [this](ITEMTOPUT item) {
    return [this, item](const ObjectRef&) { return itemToPut == item; };
  };
  auto decorating = [this](DECORATE topping) {
    return [this, topping](const ObjectRef&) { return decorate == topping; };
  };
  // PutIn goes by itemToPut and ignores the item, so the conditions on the two pan rules are what
  // tie the bottle to pouring and the raw patty to frying.
  auto inPan = [this](const ObjectRef&, const ObjectRef&) { PutIn(); };
  const Body onBurger = Take(&PattyKitchen::PutOnBurger);
  return {
      {"oil bottle", "pan", 0, Gate::Always, inPan, putting(ITEMTOPUT::oil)},
      {"peti", "pan", 0, Gate::Always, inPan, putting(ITEMTOPUT::patty)},
      {"fri peti", "bun", 0, Gate::Always, Take(&PattyKitchen::PutOnBun),
       putting(ITEMTOPUT::patty)},
      {"cheese1", "burger", 0, Gate::Always, onBurger, decorating(DECORATE::cheese)},
      {"onion3", "burger", 0, Gate::Always, onBurger, decorating(DECORATE::onion)},
      {"tomato3", "burger", 0, Gate::Always, onBurger, decorating(DECORATE::tomato)},
  };
}

void PattyKitchen::Intro() {
  Tween::Move(pan, kPanAt, 2);
  // The button's pointer box opens when the stove has arrived, so the switch cannot be pressed
  // while it is still sliding.
  Tween::Move(stove, kStoveAt, 2).OnComplete([this] {
    SetPointerBox(*stoveButton, true);
    ShowHintOn(stoveIndicator, stoveButton);
  });
}

void PattyKitchen::StoveButton() {
  stoveIndicator->SetActive(false);
  services::PlaySound("Clicked");
  // The switch works once.
  if (auto button = stoveButton->GetComponent<MyButton>()) engine::DestroyImmediate(*button);
  StepChain(Self())
      .Then([this] {
        return Tween::Rotate(stoveButton, {0, 0, 90}, 0.5f);
      })
      .Play([this] {
        fire->Play();
        services::PlaySound("fire");
        Tween::Move(oil, kOilAt, 1).OnComplete([this] {
          // The drag is gone once the bottle has been dropped, and then there is no hand to show.
          // A press during the slide runs the slide to its end first, so this callback shows the
          // hand and the press hides it again right after.
          if (auto drag = oil->GetComponent<PattyDrag>())
            if (drag->indicator) ShowHintOn(drag->indicator, oil);
        });
        Tween::Move(oilCap, kCapAt, 1);
      });
}

// Pouring moves itemToPut on at once, but frying leaves it at patty on purpose: the "fri peti"
// rule for the bun asks for that same value, and another one would refuse the fried patty.
void PattyKitchen::PutIn() {
  if (itemToPut == ITEMTOPUT::oil) {
    PourOil();
    itemToPut = ITEMTOPUT::patty;
  } else if (itemToPut == ITEMTOPUT::patty) {
    FryPatty();
  }
}

// The bottle is set straight at the pouring point from wherever it was dropped. The steps then
// take 0.5 s to tilt, 1 + 3 s to pour, 1 s to turn upright, 1.5 s to leave and 2 s for the plate
// and patty to arrive, so the raw patty can be dragged about 9 s after the drop.
void PattyKitchen::PourOil() {
  StepChain(Self())
      .Then([this] {
        oil->transform.SetPosition(kPourAt);
        return Tween::Rotate(oil, {0, 0, kPourAngle}, 0.5f);
      })
      .Then([this] {
        oilParticles->Play();
        services::PlaySound("water fill");
        // The delay counts towards the wait, so the stream and its sound run for 4 s and start one
        // second before the oil layer begins to grow.
        return Tween::Scale(oilLayer, Vec3{0.8f, 0.8f, 0.8f}, 3).SetDelay(1);
      })
      .Then([this] {
        oilParticles->Stop();
        services::StopSound("water fill");
        return Tween::Rotate(oil, {0, 0, 0}, 1);
      })
      .Then([this] { return Tween::Move(oil, kOilGone, 1.5f); })
      .Then([this] {
        Tween::Move(pattyPlate, kEmptyPlateAt, 2);
        return Tween::Move(patty, kRawPattyAt, 2);
      })
      .Play([this] { MakeDraggable(patty, pattyIndicator); });
}

void PattyKitchen::FryPatty() {
  services::PlaySound("selection");
  StepChain(Self())
      .Then([this] { return Tween::LocalJump(patty, kInThePan, 2, 1, 1); })
      .Then([this] {
        patty->GetComponent<engine::SpriteRenderer>()->sortingOrder = 8;
        services::PlaySound("frying");
        if (smoke) smoke->Play();
        Tween::Color(friedPatty->GetComponent<engine::SpriteRenderer>(), kBrowned, 1);
        // The chain waits for the handle a step returns, so this 3 s fade sets the frying time.
        // The browning started just above takes 1 s and is not waited for.
        return Tween::Color(patty->GetComponent<engine::SpriteRenderer>(),
                            engine::Color{1, 1, 1, 0}, 3);
      })
      .Then([this] {
        services::StopSound("frying");
        if (smoke) smoke->Stop();
        Tween::Move(pattyPlate, kEmptyPlateGone, 0.5f);
        return Tween::Move(plate, kPlateAt, 1.5f);
      })
      .Play([this] {
        // The bun's drop box is a fixed area in PattyDrag, so the drop is judged by position and
        // does not wait for this slide to end.
        Tween::Move(bun, kBunAt, 1);
        MakeDraggable(friedPatty, friedPattyIndicator);
      });
}

namespace {

// A held item is drawn at order 50, and a drop skips the release code that would lower it again,
// so the drop body has to set the final order. The burger stacks upwards as patty 6, cheese 7,
// onion 8, tomato 9.
void SortAs(const Kitchen::ObjectRef& item, int order) {
  item->GetComponent<engine::SpriteRenderer>()->sortingOrder = order;
}

}  // namespace

void PattyKitchen::PutOnBun(const ObjectRef& item) {
  services::PlaySound("Clicked");
  SortAs(item, 6);
  StepChain(Self())
      .Then([this] {
        return Tween::Move(friedPatty, {4.46f, -2.9f, 0}, 1);
      })
      .Then([this] {
        services::StopSound("fire");
        fire->Stop();
        Tween::Move(stove, kKitchenGone, 1);
        return Tween::Move(pan, kKitchenGone, 1);
      })
      .Then([this] { return Tween::Move(vegetableBoard, kBoardAt, 1); })
      // The cheese rides in on the board and is the player's only once the board stands, so
      // a press while it slides cannot make a point beside the board its way home.
      .Play([this] { MakeDraggable(cheese, cheeseIndicator); });
}

// The item's name picks the branch. Cheese and onion move decorate on at once but open the next
// topping's pointer box only when they have settled, so toppings land one after the other. Tomato
// leaves decorate alone, since its own drag is already gone.
void PattyKitchen::PutOnBurger(const ObjectRef& item) {
  engine::Log::Info("Check 2");
  services::PlaySound("Clicked");
  const std::string& name = item->Name();
  if (name == "cheese1") {
    SortAs(item, 7);
    decorate = DECORATE::onion;
    Tween::Move(cheese, {4.45f, -2.85f, 0}, 1).OnComplete([this] {
      SetPointerBox(*onion, true);
      ShowHintOn(onionIndicator, onion);
    });
  } else if (name == "onion3") {
    SortAs(item, 8);
    decorate = DECORATE::tomato;
    Tween::Move(onion, {4.5f, -2.6f, 0}, 1).OnComplete([this] {
      SetPointerBox(*tomato, true);
      ShowHintOn(tomatoIndicator, tomato);
    });
  } else if (name == "tomato3") {
    SortAs(item, 9);
    StepChain(Self())
        .Then([this] {
          return Tween::Move(tomato, {4.3f, -2.5f, 0}, 1);
        })
        .Then([this] { return Tween::Move(upperBun, kUpperBunAt, 0.5f); })
        .Play([this] {
          services::PlaySound("Clicked");
          nextButton->SetActive(true);
          ShowHintBeside(nextButton->GetChild(0), nextButton);
          services::PlaySound("well done");
        });
  }
}

void PattyKitchen::FinalBurger() {
  // The chain is built here without Play() and handed to ServeDish, which takes it together with
  // the button, the panel and the fireworks.
  ServeDish({kOnce, "play", nextButton, {}, finalPanel, fireworks, /*celebrate=*/false},
            StepChain(Self())
                .Then([this] {
                  for (const ObjectRef& o : {upperBun, bun, patty, plate})
                    Tween::Move(o, kAssemblyGone, 1);
                  return Tween::Move(vegetableBoard, kAssemblyGone, 1);
                })
                .Then([this] { return Tween::Move(completeBurger, kCompleteAt, 1); })
                .Then([this] {
                  // The panel (shown by the serve as the chain ends) and its one button, with
                  // the hand the panel draws beside it.
                  finalPanel->SetActive(true);
                  // Relies on the order of children in the scene: the panel's first child is the
                  // button, and that button's first child is its hand.
                  const ObjectRef play = finalPanel->GetChild(0);
                  ShowHintBeside(play->GetChild(0), play);
                  return engine::TweenHandle();
                }));
}

void PattyKitchen::Leave() {
  LeaveKitchen({kOnce, scenes::kBurgerStacking, /*unlock=*/false, "selection", {}, fireworks});
}

// Several registered names differ from the members they bind: "emptyplate" is pattyPlate and
// "FINAL" is Leave. Go by the member pointer when tracing a binding.
PELLOWIN_COMPONENT_AS(PattyKitchen, "FryingPeti") {
  type.Field("pan", &PattyKitchen::pan);
  type.Field("stove", &PattyKitchen::stove);
  type.Field("oil", &PattyKitchen::oil);
  type.Field("itemToPut", &PattyKitchen::itemToPut);
  type.Field("decorate", &PattyKitchen::decorate);
  type.Field("oillayer", &PattyKitchen::oilLayer);
  type.Field("oilbottlecap", &PattyKitchen::oilCap);
  type.Field("patty", &PattyKitchen::patty);
  type.Field("friedPatty", &PattyKitchen::friedPatty);
  type.Field("plate", &PattyKitchen::plate);
  type.Field("bun", &PattyKitchen::bun);
  type.Field("upperbun", &PattyKitchen::upperBun);
  type.Field("VegetableBoard", &PattyKitchen::vegetableBoard);
  type.Field("onion", &PattyKitchen::onion);
  type.Field("tomato", &PattyKitchen::tomato);
  type.Field("cheese", &PattyKitchen::cheese);
  type.Field("emptyplate", &PattyKitchen::pattyPlate);
  type.Field("CompleteBurger", &PattyKitchen::completeBurger);
  type.Field("oilparticle", &PattyKitchen::oilParticles);
  type.Field("fireworks", &PattyKitchen::fireworks);
  type.Field("fire", &PattyKitchen::fire);
  type.Field("smoke", &PattyKitchen::smoke);
  type.Field("oilLayer1", &PattyKitchen::secondOilLayer);
  type.Field("Next", &PattyKitchen::nextButton);
  type.Field("pattyIndicator", &PattyKitchen::pattyIndicator);
  type.Field("friedPattyIndicator", &PattyKitchen::friedPattyIndicator);
  type.Field("cheeseIndicator", &PattyKitchen::cheeseIndicator);
  type.Field("onionIndicator", &PattyKitchen::onionIndicator);
  type.Field("tomatoIndicator", &PattyKitchen::tomatoIndicator);
  type.Field("stoveInd", &PattyKitchen::stoveIndicator);
  type.Field("final", &PattyKitchen::finalPanel);
  type.Field("stoveButton", &PattyKitchen::stoveButton);
  type.Method("StoveBtn", &PattyKitchen::StoveButton);
  type.Method("PutIn", &PattyKitchen::PutIn);
  type.Method("FinalBurger", &PattyKitchen::FinalBurger);
  type.Method("FINAL", &PattyKitchen::Leave);
  type.Method("Home", &PattyKitchen::Home);
}

}  // namespace game
