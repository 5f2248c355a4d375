/*
 * Plays the cooking of one burger as a row of tween chains, each set off by a button or a dropped
 * item and ending by making the next item usable. Start leads to StoveBtn, then DragPeti calls
 * PutIn for the oil and the raw patty and PUTON for the fried patty, cheese, onion and tomato, and
 * the Next button runs FinalBurger. PutIn branches on itemToPut, which DragPeti advances; PUTON
 * branches on the object name and advances decorate itself. A chain that fails to unlock its
 * successor stops the game at that point.
 */
#include "game/activities/frying/FryingPeti.h"

#include "engine/physics/PointerHitArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/StepChain.h"
#include "game/activities/common/StepIndicator.h"
#include "game/activities/frying/DragPeti.h"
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
// Same x as the bottle and 1.75 above it (0.35 against -1.4), so the two arrive as one.
constexpr Vec3 kCapAt{4.71f, 0.35f, 0};
constexpr Vec3 kPourAt{1.390852f, 1.131915f, 0};
constexpr float kPourAngle = 75.191f;
constexpr Vec3 kOilGone{30, -1.4f, 0};
constexpr Vec3 kEmptyPlateAt{4.36f, -2.89f, 0};
constexpr Vec3 kRawPattyAt{4.34f, -2.55f, 0};
constexpr Vec3 kInThePan{-1.73f, -1.12f, 0};
constexpr engine::Color kBrowned{0.7f, 0.5f, 0.5f, 1};
constexpr Vec3 kEmptyPlateGone{30, -2.89f, 0};
constexpr Vec3 kPlateAt{4.44f, -3.42f, 0};
constexpr Vec3 kBunAt{4.45f, -3.14f, 0};
constexpr Vec3 kKitchenGone{-30, -2.89f, 0};
constexpr Vec3 kBoardAt{-2.81f, -2.3f, 0};
constexpr Vec3 kUpperBunAt{4.5f, -2.2f, 0};
constexpr Vec3 kAssemblyGone{-25, -2.3f, 0};
constexpr Vec3 kCompleteAt{0, -2.5f, 0};

engine::Handle<engine::Component> Owner(engine::Component* c) {
  return engine::Handle<engine::Component>(c);
}

// Gives the item a drag with its hand, and shows the hand on it.
void MakeDraggable(const engine::Handle<engine::SceneObject>& item,
                   const engine::Handle<engine::SceneObject>& hand) {
  auto drag = item->GetComponent<DragPeti>();
  if (!drag) drag = item->AddComponent<DragPeti>();
  drag->indicator = hand;
  if (hand) ShowHintOn(hand, item);
}

void SetPointerBox(engine::SceneObject& item, bool on) {
  if (auto area = item.GetComponent<engine::PointerHitArea>()) area->SetEnabled(on);
}

}  // namespace

void FryingPeti::Start() {
  Tween::Move(pan, kPanAt, 2);
  // The button's box goes on only when the stove has arrived, so with the box off in the scene no
  // press can light the fire during the slide.
  Tween::Move(stove, kStoveAt, 2).OnComplete([this] {
    SetPointerBox(*stoveButton, true);
    ShowHintOn(stoveInd, stoveButton);
  });
  ReportSceneStart(scenes::kFrying);
}

void FryingPeti::StoveBtn() {
  stoveInd->SetActive(false);
  services::PlaySound("Clicked");
  // The switch works once.
  if (auto button = stoveButton->GetComponent<MyButton>()) engine::DestroyImmediate(*button);
  // Each Then returns the tween the chain waits for; Play's callback runs after the last one, so
  // the fire lights once the button has turned.
  StepChain(Owner(this))
      .Then([this] {
        return Tween::Rotate(stoveButton, {0, 0, 90}, 0.5f);
      })
      .Play([this] {
        fire->Play();
        services::PlaySound("fire");
        // Bottle and cap are separate objects moved for the same 1 s, which keeps them together
        // until a press sends the cap off.
        Tween::Move(oil, kOilAt, 1).OnComplete([this] {
          if (auto drag = oil->GetComponent<DragPeti>())
            if (drag->indicator) ShowHintOn(drag->indicator, oil);
        });
        Tween::Move(oilbottlecap, kCapAt, 1);
      });
}

void FryingPeti::PutIn() {
  if (itemToPut == ITEMTOPUT::oil)
    PourOil();
  else if (itemToPut == ITEMTOPUT::patty)
    FryPatty();
}

void FryingPeti::PourOil() {
  // Takes 0.5 s to tilt, 4 s to pour (1 s delay and 3 s of growth), 1 s to straighten, 1.5 s to
  // leave and 2 s for the patty to come: about 9 s before the patty can be dragged.
  StepChain(Owner(this))
      .Then([this] {
        oil->transform.SetPosition(kPourAt);
        return Tween::Rotate(oil, {0, 0, kPourAngle}, 0.5f);
      })
      .Then([this] {
        oilparticle->Play();
        services::PlaySound("water fill");
        return Tween::Scale(oillayer, Vec3{0.8f, 0.8f, 0.8f}, 3).SetDelay(1);
      })
      .Then([this] {
        oilparticle->Stop();
        services::StopSound("water fill");
        return Tween::Rotate(oil, {0, 0, 0}, 1);
      })
      .Then([this] { return Tween::Move(oil, kOilGone, 1.5f); })
      .Then([this] {
        Tween::Move(emptyplate, kEmptyPlateAt, 2);
        return Tween::Move(patty, kRawPattyAt, 2);
      })
      .Play([this] { MakeDraggable(patty, pattyIndicator); });
}

void FryingPeti::FryPatty() {
  services::PlaySound("selection");
  StepChain(Owner(this))
      .Then([this] { return Tween::LocalJump(patty, kInThePan, 2, 1, 1); })
      .Then([this] {
        // The press raised the patty to 50 and the drop left it there, so the jump plays at 50 and
        // the patty settles at 8 only once it has landed.
        patty->GetComponent<engine::SpriteRenderer>()->sortingOrder = 8;
        services::PlaySound("frying");
        if (smoke) smoke->Play();
        // Raw and fried patty are two objects: the fried one takes its tint in 1 s while the raw
        // one fades to nothing over 3 s, and the chain waits for the longer fade.
        Tween::Color(friedPatty->GetComponent<engine::SpriteRenderer>(), kBrowned, 1);
        return Tween::Color(patty->GetComponent<engine::SpriteRenderer>(),
                            engine::Color{1, 1, 1, 0}, 3);
      })
      .Then([this] {
        services::StopSound("frying");
        if (smoke) smoke->Stop();
        Tween::Move(emptyplate, kEmptyPlateGone, 0.5f);
        MakeDraggable(cheese, {});  // its hand comes with the vegetable board
        return Tween::Move(plate, kPlateAt, 1.5f);
      })
      .Play([this] {
        // The fried patty can be dragged while the bun still slides. Its own move in PUTON also
        // takes 1 s and starts later, so it does not land before the bun.
        Tween::Move(bun, kBunAt, 1);
        MakeDraggable(friedPatty, friedPattyIndicator);
      });
}

// The orders 6 to 9 replace the held 50 and stack patty, cheese, onion and tomato from the bottom
// up. A name outside the four only plays the click.
void FryingPeti::PUTON(const ObjectRef& temp) {
  services::PlaySound("Clicked");
  const std::string& name = temp->Name();
  // Holds temp by reference, so it may run only before PUTON returns; the later steps use the
  // members instead.
  auto sortAs = [&](int order) {
    temp->GetComponent<engine::SpriteRenderer>()->sortingOrder = order;
  };
  if (name == "fri peti") {
    sortAs(6);
    StepChain(Owner(this))
        .Then([this] {
          return Tween::Move(friedPatty, {4.46f, -2.9f, 0}, 1);
        })
        .Then([this] {
          services::StopSound("fire");
          fire->Stop();
          Tween::Move(stove, kKitchenGone, 1);
          return Tween::Move(pan, kKitchenGone, 1);
        })
        .Then([this] { return Tween::Move(VegetableBoard, kBoardAt, 1); })
        .Play([this] {
          if (auto drag = cheese->GetComponent<DragPeti>()) drag->indicator = cheeseIndicator;
          ShowHintOn(cheeseIndicator, cheese);
        });
  } else if (name == "cheese1") {
    sortAs(7);
    // Advanced at once, but the onion's pointer box stays off until the cheese has landed, so the
    // onion cannot be taken early.
    decorate = DECORATE::onion;
    Tween::Move(cheese, {4.45f, -2.85f, 0}, 1).OnComplete([this] {
      SetPointerBox(*onion, true);
      ShowHintOn(onionIndicator, onion);
    });
  } else if (name == "onion3") {
    sortAs(8);
    decorate = DECORATE::tomato;
    Tween::Move(onion, {4.5f, -2.6f, 0}, 1).OnComplete([this] {
      SetPointerBox(*tomato, true);
      ShowHintOn(tomatoIndicator, tomato);
    });
  } else if (name == "tomato3") {
    // decorate stays at tomato here; the dropped tomato has lost its drag, so the step cannot
    // repeat.
    sortAs(9);
    StepChain(Owner(this))
        .Then([this] {
          return Tween::Move(tomato, {4.3f, -2.5f, 0}, 1);
        })
        .Then([this] { return Tween::Move(upperbun, kUpperBunAt, 0.5f); })
        .Play([this] {
          services::PlaySound("Clicked");
          Next->SetActive(true);
          services::PlaySound("well done");
        });
  }
}

void FryingPeti::FinalBurger() {
  services::PlaySound("play");
  // Hidden before the chain starts, so a second press cannot start the chain again.
  Next->SetActive(false);
  StepChain(Owner(this))
      .Then([this] {
        for (const ObjectRef& o : {upperbun, bun, patty, plate})
          Tween::Move(o, kAssemblyGone, 1);
        return Tween::Move(VegetableBoard, kAssemblyGone, 1);
      })
      .Then([this] { return Tween::Move(CompleteBurger, kCompleteAt, 1); })
      .Play([this] {
        fireworks->Play();
        final->SetActive(true);
      });
}

void FryingPeti::FINAL() {
  fireworks->Play();
  services::PlaySound("selection");
  OpenThroughLoading(scenes::kBurgerStacking);
}

void FryingPeti::Home() {
  services::PlaySound("Clicked");
  OpenThroughLoading(scenes::kSelection);
}

// PUTON is not registered by name; DragPeti calls it directly with the dropped object.
PELLOWIN_COMPONENT(FryingPeti) {
  type.Field("pan", &FryingPeti::pan);
  type.Field("stove", &FryingPeti::stove);
  type.Field("oil", &FryingPeti::oil);
  type.Field("itemToPut", &FryingPeti::itemToPut);
  type.Field("decorate", &FryingPeti::decorate);
  type.Field("oillayer", &FryingPeti::oillayer);
  type.Field("oilbottlecap", &FryingPeti::oilbottlecap);
  type.Field("patty", &FryingPeti::patty);
  type.Field("friedPatty", &FryingPeti::friedPatty);
  type.Field("plate", &FryingPeti::plate);
  type.Field("bun", &FryingPeti::bun);
  type.Field("upperbun", &FryingPeti::upperbun);
  type.Field("VegetableBoard", &FryingPeti::VegetableBoard);
  type.Field("onion", &FryingPeti::onion);
  type.Field("tomato", &FryingPeti::tomato);
  type.Field("cheese", &FryingPeti::cheese);
  type.Field("emptyplate", &FryingPeti::emptyplate);
  type.Field("CompleteBurger", &FryingPeti::CompleteBurger);
  type.Field("oilparticle", &FryingPeti::oilparticle);
  type.Field("fireworks", &FryingPeti::fireworks);
  type.Field("fire", &FryingPeti::fire);
  type.Field("smoke", &FryingPeti::smoke);
  type.Field("oilLayer1", &FryingPeti::oilLayer1);
  type.Field("Next", &FryingPeti::Next);
  type.Field("pattyIndicator", &FryingPeti::pattyIndicator);
  type.Field("friedPattyIndicator", &FryingPeti::friedPattyIndicator);
  type.Field("cheeseIndicator", &FryingPeti::cheeseIndicator);
  type.Field("onionIndicator", &FryingPeti::onionIndicator);
  type.Field("tomatoIndicator", &FryingPeti::tomatoIndicator);
  type.Field("stoveInd", &FryingPeti::stoveInd);
  type.Field("final", &FryingPeti::final);
  type.Field("stoveButton", &FryingPeti::stoveButton);
  type.Method("StoveBtn", &FryingPeti::StoveBtn);
  type.Method("PutIn", &FryingPeti::PutIn);
  type.Method("FinalBurger", &FryingPeti::FinalBurger);
  type.Method("FINAL", &FryingPeti::FINAL);
  type.Method("Home", &FryingPeti::Home);
}

}  // namespace game
