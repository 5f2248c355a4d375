/*
 * Spoons batter into the molds, bakes the tray, decorates one cake and leads out of the kitchen,
 * on top of the batter making inherited from BatterKitchen. Drops arrive through the rules added
 * in DropRules; the buttons and the end of baking arrive through the method names registered at
 * the bottom. Scenery changes run as chains of tweens, most of them behind a full-screen cover,
 * and the last link calls order.Finish so that the next step opens only once everything is in
 * place. Progress inside a step is kept in the scene itself: the enabled collider marks the mold
 * to fill, and enabled renderers mark the decorations chosen.
 */
#include "game/activities/cupcake/CupcakeKitchen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/activities/common/BatterSteps.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/CupCakeDrag.h"

namespace game {

using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// The tray of cups waits beside the oven, and comes back out of it, high enough on the counter
// that its cups and the hand over them stay whole above the screen's bottom edge.
constexpr Vec3 kTrayWaits{4.17f, -3.7f, 0};
constexpr Vec3 kTrayBaked{3.97f, -3.7f, 0.070736f};

// Switches only the object's first collider. The handle is dereferenced unchecked, so it must not
// be empty.
void SetCollider(const Handle<SceneObject>& object, bool on) {
  drag::SetFirstCollider(*object, on);
}

// The object must exist and carry a SpriteRenderer, since both are dereferenced without a check.
engine::SpriteRenderer& Renderer(const Handle<SceneObject>& object) {
  return *object->GetComponent<engine::SpriteRenderer>();
}

void SetRenderer(const Handle<SceneObject>& object, bool on) {
  Renderer(object).SetEnabled(on);
}

}  // namespace

BatterKitchen::MakeRoom CupcakeKitchen::Room() const {
  return {{-4.03f, -2.37f, 0}, tray, {2.61f, -2.39f, 0}, {-4.79f, 3.19f, 0}};
}

// Extends the inherited rules instead of replacing them, so the batter steps keep working.
// Scooping and filling both belong to kSpoon and repeat within it, while the tray's drop begins
// kBake, which AfterBake later finishes. The three molds share one handler; their colliders, not
// these rules, keep them in order.
std::vector<Kitchen::DropRule> CupcakeKitchen::DropRules() {
  std::vector<DropRule> rules = BatterKitchen::DropRules();
  rules.push_back({"spoon", "Mixing", kSpoon, Gate::During, Take(&CupcakeKitchen::Scoop)});
  for (const char* mold : {"mold 2", "mold 3", "mold 4"})
    rules.push_back({"spoon", mold, kSpoon, Gate::During, Take(&CupcakeKitchen::FillMold)});
  rules.push_back({"tray", "trayCollider", kBake, Gate::Begins, Take(&CupcakeKitchen::Bake)});
  return rules;
}

void CupcakeKitchen::Scoop(const ObjectRef&) {
  // The next mold open for batter is where the full spoon's hand points.
  ObjectRef nextMold = molds.front();
  // FillMold leaves just the next mold's collider on, so the first enabled one is the mold to
  // point at. With the first mold filled, its collider is off and the second is found. If none is
  // on, the first mold stands.
  for (const ObjectRef& mold : molds)
    if (auto c = mold->GetComponent<engine::Collider2D>(); c && c->Enabled()) {
      nextMold = mold;
      break;
    }
  kitchen::ScoopBatter(Self(), spoon, spoonPaste, spoonIndicator, fullSpoonIndicator, nextMold,
                       mixing, [] {});
}

void CupcakeKitchen::FillMold(const ObjectRef&, const ObjectRef& target) {
  // Only a full spoon pours: its paste must have grown to scale 1 on every axis. At 0.5 on each
  // axis the distance is about 0.87, so a contact while the paste is still growing or already
  // shrinking changes nothing.
  if (Vec3::Distance(spoonPaste->transform.LocalScale(), {1, 1, 1}) >= 0.00001f) return;
  kitchen::HideHand(fullSpoonIndicator);
  // The spoon has no hint while it empties. The callback below gives it back, except after the
  // last mold, when the spoon is finished with.
  kitchen::SetSpoonHint(spoon, {});
  size_t i = 0;
  while (i < molds.size() && molds[i] != target)
    ++i;
  const bool known = i < molds.size();
  // With three molds, the second gives i = 1 and is not the last, while the third gives i = 2, and
  // 2 + 1 equals the size. An unknown target leaves i at the size, so known must be tested before
  // i is used as an index.
  const bool last = known && i + 1 == molds.size();
  // Earlier spoonfuls leave the step open for more. The last one begins it here, and the matching
  // Finish comes at the end of ToOven.
  if (last) order.TryBegin(kSpoon);
  Handle<CupcakeKitchen> self(this);
  // After each mold but the last the spoon's hand comes back for the next spoonful.
  auto again = [self] {
    kitchen::SetSpoonHint(self->spoon, self->spoonIndicator);
    kitchen::PointAt(self->spoonIndicator, self->spoon);
  };
  StepChain(Self())
      .Then([self] { return Tween::Scale(self->spoonPaste, 0, 0.3f); })
      .Then([self, i, known, last] {
        if (!known) return TweenHandle();
        services::PlaySound("Clicked");
        if (!last) return Tween::Scale(self->moldPastes[i], 1, 1);
        if (auto c = self->spoon->GetComponent<engine::Collider2D>()) c->isTrigger = false;
        kitchen::HideHand(self->fullSpoonIndicator);
        kitchen::HideHand(self->spoonIndicator);
        SetCollider(self->bowl, false);
        return Tween::Scale(self->moldPastes[i], 1, 0.5f);
      })
      .Then([self, i, known, last, again] {
        if (last) {
          self->ToOven();
        } else if (known) {
          // Moving the enabled collider on by one is what enforces the filling order and what
          // Scoop reads. The index i + 1 is valid here because the last mold took the branch
          // above.
          SetCollider(self->molds[i], false);
          SetCollider(self->molds[i + 1], true);
          again();
        } else {
          // A mold the kitchen does not know: the spoonful is lost, the hand back on the spoon.
          again();
        }
        return TweenHandle();
      })
      .Play();
}

// Swaps the bowl and spoon for the oven and tray while the cover is opaque, then opens the baking
// step. FillMold's last link calls it with kSpoon already begun.
void CupcakeKitchen::ToOven() {
  SetCollider(molds.back(), false);
  SetCollider(spoon, false);
  // The spoon may still be held when the last spoonful lands, so it is let go before its tool is
  // switched off.
  if (auto tool = spoon->GetComponent<DragTool>()) {
    tool->LetGo();
    tool->SetEnabled(false);
  }
  cover->SetActive(true);
  auto fade = cover->GetComponent<engine::Image>();
  Handle<CupcakeKitchen> self(this);
  StepChain(Self())
      .Then([fade] { return Tween::Fade(fade, 1, 0.5f).SetDelay(1); })
      .Then([self] {
        return Tween::Move(self->bowl, {-30, 0, 0}, 0.1f);
      })
      .Then([self] {
        self->bowl->SetActive(false);
        // This tween is not returned, so it runs beside the spoon's move, which is the one handed
        // to the chain.
        Tween::Move(self->tray, {20, 0, 0}, 0.1f);
        self->spoon->SetActive(false);
        return Tween::Move(self->spoon, {-20, 6, 0}, 0.1f);
      })
      .Then([self] {
        return Tween::Move(self->oven, {1.26f, -0.76f, 0}, 0.1f);
      })
      .Then([self] {
        return Tween::Move(self->tray, kTrayWaits, 0.1f);
      })
      .Then([self, fade] {
        Tween::Fade(fade, 0, 1);
        kitchen::PointAt(self->trayIndicator, self->tray);
        engine::Log::Info("agya");
        // The tray gets its drag tool only now, so it cannot be dragged by it before the molds are
        // full and the oven is in place.
        auto tool = self->tray->AddComponent<CupCakeDrag>();
        tool->ind = self->trayIndicator;
        tool->showIndicator = true;
        SetCollider(self->tray, true);
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

// Takes the tray out of the child's hands, slides it into the oven and starts the timed bake. The
// step stays open until AfterBake's chain finishes it.
void CupcakeKitchen::Bake(const ObjectRef& piece) {
  services::PlaySound("Clicked");
  kitchen::HideHand(trayIndicator);
  SetCollider(tray, false);
  if (auto tool = piece->GetComponent<DragTool>()) {
    tool->isColide = false;
    tool->SetEnabled(false);
    // With the tool gone, the chain's tweens alone place the tray from here on.
    engine::Destroy(*tool);
  }
  kitchen::ToDefaultLayer(*piece);
  for (const auto* row : {&molds, &bakeCakes, &moldPastes})
    for (const ObjectRef& o : *row)
      kitchen::ToDefaultLayer(*o);
  Handle<CupcakeKitchen> self(this);
  StepChain(Self())
      .Then([piece] {
        Tween::Move(piece, {0, -1.5f, 0}, 1);
        Tween::Rotate(piece, {-40.6f, 0, 0}, 1);
        return Tween::Scale(piece, 0.94f, 1);
      })
      .Then([self] {
        services::PlaySound("oven");
        SetRenderer(self->ovenClosedDoor, true);
        SetRenderer(self->ovenOpenDoor, false);
        SetRenderer(self->ovenLight, true);
        SetRenderer(self->off, false);
        SetRenderer(self->on, true);
        for (const ObjectRef& cake : self->bakeCakes)
          Tween::Scale(cake, 1.4f, 3.5f);
        // The cakes finish growing after 3.5 seconds, 1.5 before the oven opens. The string must
        // match the method name registered at the bottom.
        self->Invoke("AfterBake", 5);
        return TweenHandle();
      })
      .Play();
}

void CupcakeKitchen::AfterBake() {
  // Lets the oven open only during a running bake; a call at another time does nothing.
  if (order.Current() != kBake || !order.Playing()) return;
  services::StopSound("oven");
  services::PlaySound("ding");
  SetRenderer(ovenClosedDoor, false);
  SetRenderer(ovenLight, false);
  SetRenderer(ovenOpenDoor, true);
  SetRenderer(on, false);
  SetRenderer(off, true);
  auto fade = cover->GetComponent<engine::Image>();
  Handle<CupcakeKitchen> self(this);
  StepChain(Self())
      .Then([self] {
        Tween::Scale(self->tray, 1.398902f, 1);
        Tween::Move(self->tray, kTrayBaked, 1);
        // All three tweens last one second, so waiting for this one covers the others.
        return Tween::Rotate(self->tray, {0, 0, 0}, 1);
      })
      .Then([self, fade] {
        self->cover->SetActive(true);
        return Tween::Fade(fade, 1, 0.5f);
      })
      .Then([self] {
        return Tween::Move(self->oven, {20, 10, 0}, 0.1f);
      })
      .Then([self] {
        self->oven->SetActive(false);
        return Tween::Move(self->tray, {20, 10, 0}, 0.1f);
      })
      .Then([self] {
        return Tween::Move(self->finalTray, {0, -2.3201f, 0}, 0.1f);
      })
      .Then([self] {
        Tween::LocalMoveY(self->panel->GetChild(0), 58, 0.1f);
        kitchen::PointAt(self->toppingPanelIndicator, self->panel->GetChild(0));
        // The delay makes this the longer of the two panel moves, 0.6 seconds against 0.1, so the
        // cover does not clear until both panels are in place.
        return Tween::LocalMoveY(self->panel->GetChild(1), -36, 0.1f).SetDelay(0.5f);
      })
      .Then([fade] { return Tween::Fade(fade, 0, 0.7f); })
      .Then([self] {
        self->cover->SetActive(false);
        // Decorations ignores its buttons while a step plays, so this is what brings them to life.
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

// Shows the chosen topping or wrapper, and offers the next button once there is one of each. It
// never begins the step, so the child may change either choice until the step moves on.
void CupcakeKitchen::Decorations(int layerIndex) {
  if (order.Current() != kDecorate || order.Playing()) return;
  const bool topping = layerIndex <= 3;
  const std::vector<engine::Sprite>& sprites = topping ? toppingSprites : moldSprites;
  // Wrapper numbers start at 4, so button 5 takes moldSprites[1]. A negative number counts as a
  // topping and is refused by the range check below.
  const int choice = topping ? layerIndex : layerIndex - 4;
  // A button that names no sprite is a set-up fault of the scene: it changes nothing.
  if (choice < 0 || size_t(choice) >= sprites.size()) {
    engine::Log::Error("CupCakeManagers: no decoration " + std::to_string(layerIndex));
    return;
  }
  toppingParticles->Play();
  if (topping) {
    Renderer(plainCake).SetEnabled(false);
    Renderer(decoratedCake).sprite = sprites[size_t(choice)];
    Renderer(decoratedCake).SetEnabled(true);
    kitchen::HideHand(toppingPanelIndicator);
    for (auto& button : wrapperButtons)
      button->interactable = true;
    // The wrappers' hand shows once they can be chosen.
    if (!Renderer(chosenWrapper).Enabled())
      kitchen::PointAt(wrapperPanelIndicator, panel->GetChild(1));
  } else {
    Renderer(molds.back()).SetEnabled(false);
    Renderer(chosenWrapper).sprite = sprites[size_t(choice)];
    Renderer(chosenWrapper).SetEnabled(true);
    kitchen::HideHand(wrapperPanelIndicator);
  }
  // The enabled renderers record what has been picked, in whichever order. The ActiveSelf test
  // keeps a later change of mind from pointing the hand at the button again.
  if (Renderer(decoratedCake).Enabled() && Renderer(chosenWrapper).Enabled() &&
      !nextButton->ActiveSelf()) {
    nextButton->SetActive(true);
    kitchen::PointAt(buttonIndicator, nextButton);
  }
  services::PlaySound("selection");
}

void CupcakeKitchen::Next() {
  Handle<CupcakeKitchen> self(this);
  // The chain is passed on without Play, so ServeDish decides when the two panels leave.
  ServeDish({kDecorate, "play", nextButton, buttonIndicator, finalPanel, fireworks},
            StepChain(Self()).Then([self] {
              Tween::LocalMoveY(self->panel->GetChild(0), 1100, 1);
              return Tween::LocalMoveY(self->panel->GetChild(1), 1100, 1);
            }));
}

void CupcakeKitchen::Leave() {
  LeaveKitchen(
      {kServe, scenes::kCardMatching, /*unlock=*/false, "Clicked", buttonIndicator, fireworks});
}

// The scene's data finds the component, fields and methods by these strings. Several differ from
// the member names, such as "mold5" for decorationMold and "FINAL" for Leave, so a member can be
// renamed but its string must stay.
PELLOWIN_COMPONENT_AS(CupcakeKitchen, "CupCakeManagers") {
  BatterKitchen::RegisterBatter(type);
  type.Field("tray", &CupcakeKitchen::tray);
  // Must not be empty, as its front and back are taken directly. FillMold uses one index for molds
  // and moldPastes, so both lists need the same order and moldPastes at least as many entries.
  type.Field("molds", &CupcakeKitchen::molds);
  type.Field("moldPastes", &CupcakeKitchen::moldPastes);
  type.Field("bakeCakes", &CupcakeKitchen::bakeCakes);
  type.Field("oven", &CupcakeKitchen::oven);
  type.Field("ovenOpenDoor", &CupcakeKitchen::ovenOpenDoor);
  type.Field("ovenClosedDoor", &CupcakeKitchen::ovenClosedDoor);
  type.Field("ovenLight", &CupcakeKitchen::ovenLight);
  type.Field("on", &CupcakeKitchen::on);
  type.Field("off", &CupcakeKitchen::off);
  type.Field("mold5", &CupcakeKitchen::decorationMold);
  type.Field("bakeCake5", &CupcakeKitchen::plainCake);
  type.Field("finalTray", &CupcakeKitchen::finalTray);
  type.Field("readyMold1", &CupcakeKitchen::chosenWrapper);
  type.Field("toppingSprites", &CupcakeKitchen::toppingSprites);
  type.Field("readyCake1", &CupcakeKitchen::decoratedCake);
  type.Field("moldSprites", &CupcakeKitchen::moldSprites);
  type.Field("decorationIndicator", &CupcakeKitchen::toppingPanelIndicator);
  type.Field("decorationIndicator2", &CupcakeKitchen::wrapperPanelIndicator);
  type.Field("wrapperButtons", &CupcakeKitchen::wrapperButtons);
  type.Field("gridButton", &CupcakeKitchen::toppingButtons);
  type.Method("Decorations", &CupcakeKitchen::Decorations);
  type.Method("AfterBake", &CupcakeKitchen::AfterBake);
  type.Method("Next", &CupcakeKitchen::Next);
  type.Method("FINAL", &CupcakeKitchen::Leave);
}

}  // namespace game
