/*
 * Handles the start of the pizza scene, the hand over the topping buttons, and the serving and
 * leaving steps behind the two end buttons. Both button handlers first ask the shared step order
 * for their turn and do nothing when it refuses. Next plays its animation as a chain owned by this
 * component and finishes kServe in the last link, which opens the way for FinalBtn to begin
 * kFinal. The registration at the end exposes the scene handles and both handlers by name.
 */
#include "game/activities/pizza/PizzaManager.h"

#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/KitchenSteps.h"

namespace game {

using engine::Tween;

void PizzaManager::Start() {
  ReportSceneStart(scenes::kPizza);
}

// Takes the first interactable entry, so the vector's order must be the pressing order: with
// entries 0 and 1 switched off and 2 on, the hand goes to 2.
void PizzaManager::PointAtNextButton() {
  for (auto& button : GridButtons)
    if (button->interactable) {
      kitchen::PointAt(buttonIndicator, button->ObjectHandle());
      return;
    }
  // Reached when no button is interactable, an empty list included.
  kitchen::HideHand(buttonIndicator);
}

void PizzaManager::Next() {
  // The turn is taken before anything else, so a refused press makes no sound and leaves the
  // button as it is.
  if (!order.TryBegin(kServe)) return;
  services::PlaySound("Clicked");
  nextbtn->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  // The links run after this call has returned, so they capture a handle by value and reach the
  // manager through it.
  engine::Handle<PizzaManager> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        // Both tweens start together, but only the oven's is handed to the chain. Keep the
        // durations equal (0.8 s), or the tray may still be moving when the pizza jumps in.
        Tween::MoveX(self->Finaltray, 30, 0.8f).SetEase(engine::Ease::Linear);
        return Tween::MoveX(self->oven, 30, 0.8f).SetEase(engine::Ease::Linear);
      })
      .Then([self] {
        return Tween::Jump(self->FINALPIZZA, {0, -2.25f, 0}, 10, 1, 1);
      })
      .Then([self] {
        CelebrateFinish(self->FireWorks, self->Finalbtn, "well done");
        kitchen::PointAt(self->buttonIndicator, self->Finalbtn);
        // kServe ends only here, once the jump is over, so the final button cannot run its step
        // while the serving still plays.
        self->order.Finish();
        return engine::TweenHandle();
      })
      .Play();
}

void PizzaManager::FinalBtn() {
  // Refused until kServe is finished.
  if (!order.TryBegin(kFinal)) return;
  kitchen::HideHand(buttonIndicator);
  LeaveActivity(scenes::kSelection, /*unlock=*/true, "play");
}

// Each string is a separate key from the member it names, so renaming a member leaves its key
// unchanged. The step order is run state and is not registered.
PELLOWIN_COMPONENT(PizzaManager) {
  type.Field("Bowl", &PizzaManager::Bowl);
  type.Field("BakingPowder", &PizzaManager::BakingPowder);
  type.Field("water", &PizzaManager::water);
  type.Field("WaterLayer", &PizzaManager::WaterLayer);
  type.Field("BakeLayer", &PizzaManager::BakeLayer);
  type.Field("EggLayer", &PizzaManager::EggLayer);
  type.Field("egg", &PizzaManager::egg);
  type.Field("spatula", &PizzaManager::spatula);
  type.Field("Tray", &PizzaManager::Tray);
  type.Field("roller", &PizzaManager::roller);
  type.Field("dough1", &PizzaManager::dough1);
  type.Field("dough2", &PizzaManager::dough2);
  type.Field("GridButtons", &PizzaManager::GridButtons);
  type.Field("KetchupLayer", &PizzaManager::KetchupLayer);
  type.Field("OliveLayer", &PizzaManager::OliveLayer);
  type.Field("CabbageLayer", &PizzaManager::CabbageLayer);
  type.Field("MushroomLayer", &PizzaManager::MushroomLayer);
  type.Field("OnionLayer", &PizzaManager::OnionLayer);
  type.Field("TomatoLayer", &PizzaManager::TomatoLayer);
  type.Field("Grid1", &PizzaManager::Grid1);
  type.Field("Grid2", &PizzaManager::Grid2);
  type.Field("Grater", &PizzaManager::Grater);
  type.Field("cheeseLayer", &PizzaManager::cheeseLayer);
  type.Field("cutscene", &PizzaManager::cutscene);
  type.Field("oven", &PizzaManager::oven);
  type.Field("mixing", &PizzaManager::mixing);
  type.Field("Finaltray", &PizzaManager::Finaltray);
  type.Field("uncookedPizza", &PizzaManager::uncookedPizza);
  type.Field("cookedPizza", &PizzaManager::cookedPizza);
  type.Field("opendoor", &PizzaManager::opendoor);
  type.Field("closeddoor", &PizzaManager::closeddoor);
  type.Field("Finalbtn", &PizzaManager::Finalbtn);
  type.Field("nextbtn", &PizzaManager::nextbtn);
  type.Field("FINALPIZZA", &PizzaManager::FINALPIZZA);
  type.Field("WaterIndicator", &PizzaManager::WaterIndicator);
  type.Field("PizzaIndicator", &PizzaManager::PizzaIndicator);
  type.Field("eggIndicator", &PizzaManager::eggIndicator);
  type.Field("buttonIndicator", &PizzaManager::buttonIndicator);
  type.Field("waterParticles", &PizzaManager::waterParticles);
  type.Field("flourparticles", &PizzaManager::flourparticles);
  type.Field("cheeseparticles", &PizzaManager::cheeseparticles);
  type.Field("FireWorks", &PizzaManager::FireWorks);
  type.Method("Next", &PizzaManager::Next);
  type.Method("FinalBtn", &PizzaManager::FinalBtn);
}

}  // namespace game
