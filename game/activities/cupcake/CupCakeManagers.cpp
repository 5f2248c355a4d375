/*
 * Runs the last part of the cupcake kitchen: choosing a topping and a wrapper, closing the
 * decoration, and leaving for the next scene. Decorations turns a button's number into a sprite,
 * and the enabled flags of readyCake1 and readyMold1 record which halves are done; once both are
 * on, the next button appears. Next then ends the decoration step with a tween chain that brings
 * up the end panel, and FINAL leaves from there. All three consult the shared StepOrder first, so
 * a button pressed outside its step changes nothing. The registration at the end binds the members
 * to their names.
 */
#include "game/activities/cupcake/CupCakeManagers.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/KitchenSteps.h"

namespace game {

using engine::Tween;

namespace {

// The object must carry a SpriteRenderer, because the result of GetComponent is dereferenced at
// once. Callers get a reference to the live component, so assigning to its sprite changes what is
// drawn.
engine::SpriteRenderer& Renderer(const engine::Handle<engine::SceneObject>& object) {
  return *object->GetComponent<engine::SpriteRenderer>();
}

}  // namespace

void CupCakeManagers::Start() {
  ReportSceneStart(scenes::kCupcake);
}

// One number covers both button sets: 0 to 3 index toppingSprites, and from 4 up the number minus
// 4 indexes moldSprites. So 3 is topping 3, 4 is wrapper 0 and 5 is wrapper 1. A negative number
// lands in the topping branch and is refused by the range check. Nothing is locked by a choice:
// until Next begins the step's closing, another button simply swaps the sprite.
void CupCakeManagers::Decorations(int LayerIndex) {
  // Testing Current and Playing only looks at the order without beginning the step, so the player
  // can choose as often as they like. Once Next has begun kDecorate, Playing keeps late presses
  // out while the panels leave.
  if (order.Current() != kDecorate || order.Playing()) return;
  const bool topping = LayerIndex <= 3;
  const std::vector<engine::Sprite>& sprites = topping ? toppingSprites : moldSprites;
  const int choice = topping ? LayerIndex : LayerIndex - 4;
  // A button that names no sprite is a set-up fault of the scene: it changes nothing.
  if (choice < 0 || size_t(choice) >= sprites.size()) {
    engine::Log::Error("CupCakeManagers: no decoration " + std::to_string(LayerIndex));
    return;
  }
  ToppingParticle->Play();
  if (topping) {
    // The plain cake must go as the decorated one appears, or both would be drawn. The wrapper
    // branch does the same with mold4 and readyMold1.
    Renderer(bakeCake5).SetEnabled(false);
    Renderer(readyCake1).sprite = sprites[size_t(choice)];
    Renderer(readyCake1).SetEnabled(true);
    kitchen::HideHand(decorationIndicator);
    for (auto* b : {&Button1, &Button2, &Button3})
      (*b)->interactable = true;
    // The wrappers' hand shows once they can be chosen.
    if (!Renderer(readyMold1).Enabled()) kitchen::PointAt(decorationIndicator2, panel->GetChild(1));
  } else {
    Renderer(mold4).SetEnabled(false);
    Renderer(readyMold1).sprite = sprites[size_t(choice)];
    Renderer(readyMold1).SetEnabled(true);
    kitchen::HideHand(decorationIndicator2);
  }
  // Topping and wrapper may be finished in either order, since this test runs after both branches.
  // The ActiveSelf check makes the button and its hand appear once; later swaps of a sprite leave
  // them alone.
  if (Renderer(readyCake1).Enabled() && Renderer(readyMold1).Enabled() && !next->ActiveSelf()) {
    next->SetActive(true);
    kitchen::PointAt(buttonIndicator, next);
  }
  services::PlaySound("selection");
}

// TryBegin comes before any effect, so a second press during the chain neither replays the sound
// nor starts a second chain. The lambdas hold a handle to the manager rather than a raw pointer.
void CupCakeManagers::Next() {
  if (!order.TryBegin(kDecorate)) return;
  services::PlaySound("play");
  next->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  engine::Handle<CupCakeManagers> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        // Both panels move over the same 1 second, so returning only the second tween is enough
        // for the chain to wait for both.
        Tween::LocalMoveY(self->panel->GetChild(0), 1100, 1);
        return Tween::LocalMoveY(self->panel->GetChild(1), 1100, 1);
      })
      .Then([self] {
        CelebrateFinish(self->fireworks, self->final, "well done");
        kitchen::PointAt(self->buttonIndicator, self->final);
        // The step is finished only after the end panel has been set up, since FINAL asks the same
        // order for kServe. The empty handle returned below gives the chain no tween to wait for.
        self->order.Finish();
        return engine::TweenHandle();
      })
      .Play();
}

// TryBegin(kServe) lets one press through; kServe is not finished here, because the scene is being
// left.
void CupCakeManagers::FINAL() {
  if (!order.TryBegin(kServe)) return;
  kitchen::HideHand(buttonIndicator);
  fireworks->Play();
  LeaveActivity(scenes::kCardMatching, /*unlock=*/false, "Clicked");
}

// The strings are separate from the member pointers, so renaming a member in C++ does not rename
// its registered entry. The step order is not registered: it is running state, not set-up.
PELLOWIN_COMPONENT(CupCakeManagers) {
  type.Field("bowl", &CupCakeManagers::bowl);
  type.Field("sugar", &CupCakeManagers::sugar);
  type.Field("butter", &CupCakeManagers::butter);
  type.Field("buttercube1", &CupCakeManagers::buttercube1);
  type.Field("buttercube2", &CupCakeManagers::buttercube2);
  type.Field("buttercube3", &CupCakeManagers::buttercube3);
  type.Field("butterLayer", &CupCakeManagers::butterLayer);
  type.Field("flour", &CupCakeManagers::flour);
  type.Field("flourLayer", &CupCakeManagers::flourLayer);
  type.Field("sugarLayer", &CupCakeManagers::sugarLayer);
  type.Field("eggLayer", &CupCakeManagers::eggLayer);
  type.Field("egg", &CupCakeManagers::egg);
  type.Field("spatula", &CupCakeManagers::spatula);
  type.Field("tray", &CupCakeManagers::tray);
  type.Field("mold2", &CupCakeManagers::mold2);
  type.Field("mold3", &CupCakeManagers::mold3);
  type.Field("mold4", &CupCakeManagers::mold4);
  type.Field("mixing", &CupCakeManagers::mixing);
  type.Field("spoonPaste", &CupCakeManagers::spoonPaste);
  type.Field("spoon", &CupCakeManagers::spoon);
  type.Field("moldPaste2", &CupCakeManagers::moldPaste2);
  type.Field("moldPaste3", &CupCakeManagers::moldPaste3);
  type.Field("moldPaste4", &CupCakeManagers::moldPaste4);
  type.Field("oven", &CupCakeManagers::oven);
  type.Field("ovenOpenDoor", &CupCakeManagers::ovenOpenDoor);
  type.Field("ovenClosedDoor", &CupCakeManagers::ovenClosedDoor);
  type.Field("ovenLight", &CupCakeManagers::ovenLight);
  type.Field("on", &CupCakeManagers::on);
  type.Field("off", &CupCakeManagers::off);
  type.Field("bakeCake2", &CupCakeManagers::bakeCake2);
  type.Field("bakeCake3", &CupCakeManagers::bakeCake3);
  type.Field("bakeCake4", &CupCakeManagers::bakeCake4);
  type.Field("mold5", &CupCakeManagers::mold5);
  type.Field("bakeCake5", &CupCakeManagers::bakeCake5);
  type.Field("finalTray", &CupCakeManagers::finalTray);
  type.Field("readyMold1", &CupCakeManagers::readyMold1);
  type.Field("final", &CupCakeManagers::final);
  type.Field("flourparticle", &CupCakeManagers::flourparticle);
  type.Field("sugarparticle", &CupCakeManagers::sugarparticle);
  type.Field("fireworks", &CupCakeManagers::fireworks);
  type.Field("ToppingParticle", &CupCakeManagers::ToppingParticle);
  type.Field("toppingSprites", &CupCakeManagers::toppingSprites);
  type.Field("readyCake1", &CupCakeManagers::readyCake1);
  type.Field("moldSprites", &CupCakeManagers::moldSprites);
  type.Field("panel", &CupCakeManagers::panel);
  type.Field("next", &CupCakeManagers::next);
  type.Field("flourIndicator", &CupCakeManagers::flourIndicator);
  type.Field("sugarIndicator", &CupCakeManagers::sugarIndicator);
  type.Field("butterIndicator", &CupCakeManagers::butterIndicator);
  type.Field("eggIndicator", &CupCakeManagers::eggIndicator);
  type.Field("spatulaIndicator", &CupCakeManagers::spatulaIndicator);
  type.Field("spoonIndicator", &CupCakeManagers::spoonIndicator);
  type.Field("spoon2Indicator", &CupCakeManagers::spoon2Indicator);
  type.Field("trayIndicator", &CupCakeManagers::trayIndicator);
  type.Field("decorationIndicator", &CupCakeManagers::decorationIndicator);
  type.Field("decorationIndicator2", &CupCakeManagers::decorationIndicator2);
  type.Field("cutScene", &CupCakeManagers::cutScene);
  type.Field("Button1", &CupCakeManagers::Button1);
  type.Field("Button2", &CupCakeManagers::Button2);
  type.Field("Button3", &CupCakeManagers::Button3);
  type.Field("gridButton", &CupCakeManagers::gridButton);
  type.Field("buttonIndicator", &CupCakeManagers::buttonIndicator);
  type.Method("Decorations", &CupCakeManagers::Decorations);
  type.Method("Next", &CupCakeManagers::Next);
  type.Method("FINAL", &CupCakeManagers::FINAL);
}

}  // namespace game
