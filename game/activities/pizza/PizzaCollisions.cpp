/*
 * Runs the pizza steps from drops on several targets. The same component sits on the bowl, the
 * dough and the oven; its trigger callbacks go through Dispatch, which matches the held piece's
 * name with the target's own name and calls one step method. Progress is kept in the shared
 * manager's order: a method goes on only if TryBegin accepts its step, plays a StepChain, and
 * calls Finish to open the next. Egg and MoveOut are entered from animations and ToppingClick from
 * the panel buttons instead. A begun step without its Finish would block those that follow.
 */
#include "game/activities/pizza/PizzaCollisions.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/DragTool.h"

namespace game {

using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// The names the scene gives its dragged pieces and drop targets (compared exactly).
constexpr const char* kWaterJug = "water jug ";
constexpr const char* kBakingPowder = "baking powder";
constexpr const char* kFullEgg = "full egg";
constexpr const char* kSpatula = "spatula";
constexpr const char* kRoller = "roller";
constexpr const char* kGrater = "Grater";
constexpr const char* kTrayFinal = "TrayFinal";
constexpr const char* kBowl = "Bowl";
constexpr const char* kDough = "Dough1";
constexpr const char* kOven = "PizzaCollider";

// Where the pieces come to: the side of the counter they wait at, the pouring point beside
// the bowl and the way off screen.
constexpr float kInReach = -5.36f;
constexpr float kOffScreen = -30;
constexpr Vec3 kPourAt{-2.05f, 0.2f, 0};
constexpr Vec3 kPourTilt{0, 0, -65};
constexpr Vec3 kEggAt{-2.43f, -0.55f, 0};
// Local y of the two topping panels: Roll brings them to -35, ToppingsDone sends them back to
// 1300.
constexpr float kPanelsIn = -35, kPanelsOut = 1300;
constexpr float kEggBreakAfter = 1.1f;

void Animate(const Handle<SceneObject>& object, bool on) {
  drag::SetAnimator(*object, on);
}

TweenHandle FadeSprite(const Handle<SceneObject>& object, float alpha, float seconds) {
  return Tween::Fade(object->GetComponent<engine::SpriteRenderer>(), alpha, seconds);
}

}  // namespace

void PizzaCollisions::Start() {
  Intro();
}

void PizzaCollisions::Intro() {
  PizzaManager& m = *manager;
  // Every drop target starts the intro; it plays once, for the first.
  if (!m.order.TryBegin(PizzaManager::kIntro)) return;
  // The steps run after this method has returned, so they hold the manager by a copied handle and
  // not through the local reference.
  Handle<PizzaManager> mh = manager;
  StepChain(Owner())
      .Then([mh] { return Tween::MoveX(mh->Bowl, 0.77f, 1).SetEase(engine::Ease::Linear); })
      .Then([mh] {
        // Not waited for: the step finishes while the jug still slides in, so it can be poured as
        // soon as it is caught.
        Tween::MoveX(mh->water, kInReach, 1).SetEase(engine::Ease::Linear);
        kitchen::PointAt(mh->WaterIndicator, mh->water);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void PizzaCollisions::OnTriggerEnter2D(engine::Collider2D& other) {
  Dispatch(other);
}

void PizzaCollisions::OnTriggerStay2D(engine::Collider2D& other) {
  // A piece held over its target while the step before still plays is taken as soon as its
  // step may run, without the child having to lift it off and bring it back.
  Dispatch(other);
}

void PizzaCollisions::Dispatch(engine::Collider2D& other) {
  Handle<SceneObject> piece = other.ObjectHandle();
  // Pieces also slide about by tween; only one held by the player may start a step.
  if (!piece || !drag::IsHeld(*piece)) return;
  const std::string& name = piece->Name();
  const std::string& own = Object().Name();
  // The jug's name ends in a space and the comparison is exact, so a trimmed name would match
  // nothing.
  if (name == kWaterJug && own == kBowl) PourWater(piece);
  if (name == kBakingPowder && own == kBowl) PourPowder(piece);
  if (name == kFullEgg && own == kBowl) CrackEgg(piece);
  if (name == kSpatula && own == kBowl) Stir(piece);
  if (name == kRoller && own == kDough) Roll(piece);
  if (name == kGrater && own == kDough) Grate(piece);
  if (name == kTrayFinal && own == kOven) IntoOven(piece);
}

namespace {

// Water and baking powder pour alike: to the pouring point, tilt, the stream and the layer
// growing in the bowl, upright again, away, and the next piece slides into reach with the hand.
struct Pour {
  const char* sound;
  Handle<engine::ParticleSystem> stream;
  Handle<SceneObject> layer;
  float layerScale, layerDelay;
  Handle<SceneObject> next, nextHand;
};

void PlayPour(const Handle<engine::Component>& owner, PizzaManager& m,
              const Handle<SceneObject>& piece, const Pour& pour) {
  kitchen::Accept(*piece, /*retireTool=*/true);
  // Right for both pours, as the water's own chain ends by pointing this same hand at the baking
  // powder.
  kitchen::HideHand(m.WaterIndicator);
  Handle<PizzaManager> mh(&m);
  StepChain(owner)
      .Then([piece] { return Tween::Move(piece, kPourAt, 0.5f); })
      .Then([piece] { return Tween::Rotate(piece, kPourTilt, 0.7f); })
      .Then([pour] {
        // pour is captured by value because the caller passes a temporary that is gone when the
        // steps run.
        services::PlaySound(pour.sound);
        pour.stream->Play();
        return Tween::Scale(pour.layer, pour.layerScale, 2).SetDelay(pour.layerDelay);
      })
      .Then([piece, pour] {
        services::StopSound(pour.sound);
        pour.stream->Stop();
        return Tween::Rotate(piece, {0, 0, 0}, 0.7f);
      })
      .Then([piece] { return Tween::MoveX(piece, kOffScreen, 0.7f); })
      .Then([mh, pour] {
        // The slide is the player's to interrupt (a press stops it where it is); the step is
        // over once it starts, and the hand rides along with the piece.
        Tween::MoveX(pour.next, kInReach, 1);
        kitchen::PointAt(pour.nextHand, pour.next);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

}  // namespace

void PizzaCollisions::PourWater(const Handle<SceneObject>& jug) {
  PizzaManager& m = *manager;
  // Dispatch can come here again and again while the piece is held over the bowl; a refused step
  // returns before anything has changed.
  if (!m.order.TryBegin(PizzaManager::kWater)) return;
  PlayPour(Owner(), m, jug,
           {"water fill", m.waterParticles, m.WaterLayer, 0.85f, 0.3f, m.BakingPowder,
            m.WaterIndicator});
}

void PizzaCollisions::PourPowder(const Handle<SceneObject>& box) {
  PizzaManager& m = *manager;
  if (!m.order.TryBegin(PizzaManager::kPowder)) return;
  PlayPour(Owner(), m, box,
           {"powder", m.flourparticles, m.BakeLayer, 0.67f, 0, m.egg, m.eggIndicator});
}

void PizzaCollisions::CrackEgg(const Handle<SceneObject>& whole) {
  PizzaManager& m = *manager;
  if (!m.order.TryBegin(PizzaManager::kEgg)) return;
  kitchen::HideHand(m.eggIndicator);
  whole->SetParent(ObjectHandle(), true);
  kitchen::Accept(*whole);
  whole->transform.SetPosition(kEggAt);
  Animate(whole, true);
  // The crack animation ends by calling Egg; the step is done once it has started.
  m.order.Finish();
  // Runs outside the finished step and only times the sound, 1.1 s after the crack animation
  // starts.
  StepChain(Owner())
      .Wait(kEggBreakAfter)
      .Then([] {
        services::PlaySound("egg break");
        return TweenHandle();
      })
      .Play();
}

void PizzaCollisions::Egg() {
  PizzaManager& m = *manager;
  // A repeated call from the animation is refused here, so the chain below runs once.
  if (!m.order.TryBegin(PizzaManager::kEggCracked)) return;
  m.EggLayer->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
  Handle<PizzaManager> mh = manager;
  // At 2 s the step ends and the spatula is on its way; the egg object is switched off at 3 s, by
  // which time stirring may already have begun.
  StepChain(Owner())
      .Wait(2)
      .Then([mh] {
        Tween::Move(mh->spatula, {-4.86f, 1.35f, 0}, 1);
        // The hand shows the child what comes next, the spatula.
        kitchen::PointAt(mh->eggIndicator, mh->spatula);
        mh->order.Finish();
        return TweenHandle();
      })
      .Wait(1)
      .Then([mh] {
        mh->egg->SetActive(false);
        return TweenHandle();
      })
      .Play();
}

void PizzaCollisions::Stir(const Handle<SceneObject>& tool) {
  PizzaManager& m = *manager;
  if (!m.order.TryBegin(PizzaManager::kStir)) return;
  kitchen::HideHand(m.eggIndicator);
  kitchen::Accept(*tool);
  Animate(tool, true);
  services::PlaySound("mix");
  kitchen::ToDefaultLayer(*tool);
  Animate(m.mixing, true);
  // The three separate layers give way to the mixing animation: water goes at once, egg and powder
  // shrink away in 0.3 s and 0.2 s.
  m.WaterLayer->SetActive(false);
  Tween::Scale(m.EggLayer, 0, 0.3f);
  Tween::Scale(m.BakeLayer, 0, 0.2f);
  // The mixing animation ends by calling MoveOut.
  m.order.Finish();
}

void PizzaCollisions::MoveOut() {
  PizzaManager& m = *manager;
  if (!m.order.TryBegin(PizzaManager::kMixed)) return;
  services::StopSound("mix");
  Animate(m.spatula, false);
  m.spatula->SetActive(false);
  Handle<PizzaManager> mh = manager;
  StepChain(Owner())
      .Then([mh] {
        // The spatula is already switched off, so this move is unseen; the chain still waits its 1
        // s before the bowl leaves.
        return Tween::Move(mh->spatula, {-30, 10, 0}, 1);
      })
      .Then([mh] {
        return Tween::Move(mh->Bowl, {30, -2.37f, 0}, 1);
      })
      .Then([mh] {
        return Tween::Move(mh->Tray, {0.2f, -3.19f, 0}, 1);
      })
      .Then([mh] {
        Tween::MoveX(mh->roller, -3.66f, 1);
        kitchen::PointAt(mh->eggIndicator, mh->roller);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void PizzaCollisions::Roll(const Handle<SceneObject>& pin) {
  PizzaManager& m = *manager;
  if (!m.order.TryBegin(PizzaManager::kRoll)) return;
  services::PlaySound("roller");
  kitchen::HideHand(m.eggIndicator);
  kitchen::Accept(*pin);
  Animate(pin, true);
  kitchen::ToDefaultLayer(*pin);
  // Fades the sprite only and leaves the object active; the grater is later dropped on Dough1 too.
  FadeSprite(m.dough1, 0, 0.3f);
  Handle<PizzaManager> mh = manager;
  // The dough fades in over 0.7 s, then takes four stretches of 1.3 s, to 1, 1.25, 1.4 and 1.55:
  // 5.9 s of rolling before the pin leaves.
  StepChain(Owner())
      .Then([mh] { return FadeSprite(mh->dough2, 1, 0.7f); })
      .Then([mh] { return Tween::Scale(mh->dough2, 1, 1.3f); })
      .Then([mh] { return Tween::Scale(mh->dough2, 1.25f, 1.3f); })
      .Then([mh] { return Tween::Scale(mh->dough2, 1.4f, 1.3f); })
      .Then([mh] { return Tween::Scale(mh->dough2, 1.55f, 1.3f); })
      .Then([mh, pin] {
        services::StopSound("roller");
        Animate(pin, false);
        return Tween::MoveX(pin, kOffScreen, 0.7f);
      })
      .Then([mh] {
        Tween::LocalMoveY(mh->Grid1, kPanelsIn, 1);
        return Tween::LocalMoveY(mh->Grid2, kPanelsIn, 1);
      })
      .Then([mh] {
        mh->order.Finish();
        mh->PointAtNextButton();
        return TweenHandle();
      })
      .Play();
}

void PizzaCollisions::ToppingClick(int layerIndex) {
  PizzaManager& m = *manager;
  // Only while the panels are in and no other step plays.
  if (m.order.Current() != PizzaManager::kToppings || m.order.Playing()) return;
  // Buttons open one at a time: counting from 0, the first click makes this 1, switches all
  // buttons off and then only GridButtons[1] on. After the last button the index is out of range
  // and all stay off.
  ++clickCounter;
  for (auto& button : m.GridButtons)
    button->interactable = false;
  if (size_t(clickCounter) < m.GridButtons.size())
    m.GridButtons[size_t(clickCounter)]->interactable = true;
  m.PointAtNextButton();

  Handle<engine::Component> owner = Owner();
  // The layer comes from the button's argument, not from the counter. An unknown index grows
  // nothing but still counts as a click, with sound and burst.
  switch (layerIndex) {
    case 0: {
      // The sauce is one sprite, so it fades in with its own colour kept and only the alpha
      // raised; the other toppings go through GrowPieces.
      auto sauce = m.KetchupLayer->GetComponent<engine::SpriteRenderer>();
      engine::Color opaque = sauce->color;
      opaque.a = 1;
      Tween::Color(sauce, opaque, 1);
      break;
    }
    case 1:
      kitchen::GrowPieces(m.OnionLayer, 1, 0.2f, owner, true);
      break;
    case 2:
      kitchen::GrowPieces(m.TomatoLayer, 0.73f, 0.2f, owner, true);
      break;
    case 3:
      kitchen::GrowPieces(m.OliveLayer, 1, 0.2f, owner, true);
      break;
    case 4:
      kitchen::GrowPieces(m.MushroomLayer, 0.86f, 0.2f, owner, true);
      break;
    case 5: {
      // This topping's completion closes the panels, so its button has to come last. The handle
      // lets the callback find out that the component is gone.
      Handle<PizzaCollisions> self(this);
      kitchen::GrowPieces(m.CabbageLayer, 1, 0.2f, owner, true, [self] {
        if (self) self->ToppingsDone();
      });
      break;
    }
    default:
      break;
  }
  services::PlaySound("selection");
  m.FireWorks->Play();
}

void PizzaCollisions::ToppingsDone() {
  PizzaManager& m = *manager;
  // The step begins only now, after all the clicks: ToppingClick refuses while a step plays, so
  // beginning it at the first click would shut out the others.
  if (!m.order.TryBegin(PizzaManager::kToppings)) return;
  Handle<PizzaManager> mh = manager;
  StepChain(Owner())
      .Then([mh] {
        Tween::LocalMoveY(mh->Grid1, kPanelsOut, 0.5f);
        return Tween::LocalMoveY(mh->Grid2, kPanelsOut, 0.5f);
      })
      .Then([mh] {
        Tween::MoveX(mh->Grater, kInReach, 1);
        kitchen::PointAt(mh->WaterIndicator, mh->Grater);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void PizzaCollisions::Grate(const Handle<SceneObject>& grater) {
  PizzaManager& m = *manager;
  if (!m.order.TryBegin(PizzaManager::kCheese)) return;
  kitchen::HideHand(m.WaterIndicator);
  kitchen::Accept(*grater);
  Tween::Move(grater, {-0.32f, 0, 0}, 0.5f);
  Animate(grater, true);
  services::PlaySound("brush");
  m.cheeseparticles->Play();
  Handle<PizzaManager> mh = manager;
  Handle<engine::Component> owner = Owner();
  // The chain starts only when the cheese has grown, and the step stays open until its last part.
  // Without a living owner nothing more runs.
  kitchen::GrowPieces(m.cheeseLayer, 1, 2, owner, false, [owner, mh, grater] {
    if (!owner) return;
    auto cover = mh->cutscene->GetComponent<engine::Image>();
    StepChain(owner)
        .Then([mh, grater] {
          services::StopSound("brush");
          mh->cheeseparticles->Stop();
          Animate(grater, false);
          return Tween::MoveX(grater, kOffScreen, 0.7f);
        })
        .Then([cover] { return Tween::Fade(cover, 1, 1); })
        .Then([mh] {
          // The swap happens behind the opaque cover: the old tray goes, the oven and the final
          // tray come in, and the cover lifts after the tray's 1.2 s.
          Tween::MoveX(mh->Tray, 30, 0.1f);
          mh->Tray->SetActive(false);
          Tween::Move(mh->oven, {-1.9f, -0.9f, 0}, 0.1f);
          Tween::Move(mh->Finaltray, {3.87f, -3.77f, 0}, 1.2f);
          return TweenHandle();
        })
        // Timed apart from the tray, which is the player's to pick up as soon as it shows.
        .Wait(1.2f)
        .Then([cover] { return Tween::Fade(cover, 0, 1); })
        .Then([mh] {
          kitchen::PointAt(mh->PizzaIndicator, mh->Finaltray);
          // A tray picked up before this and held over the oven is taken after Finish, through
          // OnTriggerStay2D.
          mh->order.Finish();
          return TweenHandle();
        })
        .Play();
  });
}

void PizzaCollisions::IntoOven(const Handle<SceneObject>& tray) {
  PizzaManager& m = *manager;
  if (!m.order.TryBegin(PizzaManager::kOven)) return;
  kitchen::HideHand(m.PizzaIndicator);
  services::PlaySound("Clicked");
  kitchen::Accept(*tray);
  // Back under the oven's door, which closes over it.
  drag::SetSpriteLayer(*tray, "Default");
  Handle<PizzaManager> mh = manager;
  Handle<PizzaCollisions> self(this);
  StepChain(Owner())
      .Then([tray] {
        Tween::Move(tray, {-3.05f, -1.13f, 0}, 0.7f);
        Tween::Rotate(tray, {-51, 0, 0}, 0.7f);
        return Tween::Scale(tray, 0.5f, 0.7f);
      })
      .Then([mh, self] {
        mh->opendoor->SetActive(false);
        mh->closeddoor->SetActive(true);
        // No Finish here: AfterBake demands that the oven step still plays, and its own chain
        // finishes it.
        self->AfterBake();
        return TweenHandle();
      })
      .Play();
}

void PizzaCollisions::AfterBake() {
  PizzaManager& m = *manager;
  // Bakes the tray the oven holds: only while the oven step plays.
  if (m.order.Current() != PizzaManager::kOven || !m.order.Playing()) return;
  services::PlaySound("oven");
  // Raw and baked pizza cross over: this fade takes 5 s beside the baked one's 6 s, and the chain
  // waits for the latter.
  FadeSprite(m.uncookedPizza, 0, 5);
  // The baked pizza waits switched off: a pick-up of the tray turns every sprite on it opaque,
  // which would show it before the oven has baked it.
  auto baked = m.cookedPizza->GetComponent<engine::SpriteRenderer>();
  baked->color.a = 0;
  m.cookedPizza->SetActive(true);
  Handle<PizzaManager> mh = manager;
  StepChain(Owner())
      .Then([mh] { return FadeSprite(mh->cookedPizza, 1, 6); })
      .Then([mh] {
        services::StopSound("oven");
        services::PlaySound("ding");
        mh->closeddoor->SetActive(false);
        mh->opendoor->SetActive(true);
        // Undoes the -51 degree tilt from IntoOven and grows the tray from 0.5 to 0.76 as it comes
        // out.
        Tween::Move(mh->Finaltray, {3.1f, -3.54f, 0}, 1);
        Tween::Rotate(mh->Finaltray, {0, 0, 0}, 1);
        return Tween::Scale(mh->Finaltray, 0.76f, 1);
      })
      .Then([mh] {
        mh->nextbtn->SetActive(true);
        kitchen::PointAt(mh->buttonIndicator, mh->nextbtn);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

PELLOWIN_COMPONENT(PizzaCollisions) {
  type.Field("manager", &PizzaCollisions::manager);
  type.Field("clickCounter", &PizzaCollisions::clickCounter);
  type.Method("Egg", &PizzaCollisions::Egg);
  type.Method("MoveOut", &PizzaCollisions::MoveOut);
  type.Method("ToppingClick", &PizzaCollisions::ToppingClick);
  type.Method("AfterBake", &PizzaCollisions::AfterBake);
}

}  // namespace game
