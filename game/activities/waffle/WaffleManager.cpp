/*
 * Carries the button side of the waffle kitchen, from switching the maker on to leaving the
 * activity. A press asks the shared order whether its step may begin and returns at once if not;
 * animated steps then run as a chain of links that finishes the step in its last link, which lets
 * the next press through. Decorating is different: it stays in one step and can be repeated, and
 * the enabled flags of the three sprite layers record what has been chosen. Those flags decide
 * both where the hand points and when the complete button appears.
 */
#include "game/activities/waffle/WaffleManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/KitchenSteps.h"

namespace game {

using engine::Tween;
using engine::TweenHandle;

namespace {
// Length of the bake: ONBAKE fills the bar over this time and plays the ding at its end, so
// changing it moves the off button's arrival too.
constexpr float kBakeSeconds = 8;
}

void WaffleManager::Start() {
  engine::Log::Info("Start Called");
  ReportSceneStart(scenes::kWaffle);
}

// Starts the bake. The order is asked before anything changes, so a press out of turn makes no
// sound and leaves the maker as it was.
void WaffleManager::ONBAKE() {
  if (!order.TryBegin(kSwitchOn)) return;
  services::PlaySound("Clicked");
  services::PlaySound("oven");
  On->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  OpenedBaker->SetActive(false);
  closedBaker->SetActive(true);
  SmokeParticle->Play();
  // The links run after this call has returned, so they reach the manager through a copied handle
  // instead of a raw pointer.
  engine::Handle<WaffleManager> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        // Linear easing makes the bar a fair clock: starting empty, it stands at 0.25 after 2
        // seconds and at 0.5 after 4.
        return Tween::Fill(self->fillbar->GetComponent<engine::Image>(), 1, kBakeSeconds)
            .SetEase(engine::Ease::Linear);
      })
      .Then([self] {
        services::StopSound("oven");
        services::PlaySound("ding");
        self->Off->SetActive(true);
        kitchen::PointAt(self->buttonIndicator, self->Off);
        // Finishing here and not in ONBAKE's own body keeps the switch-off step closed until the
        // bar is full.
        self->order.Finish();
        // An empty handle gives the chain no tween to wait for.
        return TweenHandle();
      })
      .Play();
}

// Ends the bake in one go: nothing here is animated, so the step begins and finishes within the
// call and the decorate step is open as soon as its button shows. The raw batter gives way to the
// cooked layer in the same call that opens the maker, so the two are not seen together.
void WaffleManager::OFFBAKE() {
  if (!order.TryBegin(kSwitchOff)) return;
  services::PlaySound("Clicked");
  SmokeParticle->Stop();
  Bar->SetActive(false);
  Off->SetActive(false);
  PasteLayer->SetActive(false);
  OpenedBaker->SetActive(true);
  closedBaker->SetActive(false);
  cookedLayer->SetActive(true);
  Decoratebtn->SetActive(true);
  kitchen::PointAt(buttonIndicator, Decoratebtn);
  order.Finish();
}

// Clears the kitchen and brings in the plate, then the decoration buttons. The links run one after
// another, 0.8 seconds each, so the first choice is possible about 2.4 seconds after the press.
void WaffleManager::Decorate() {
  if (!order.TryBegin(kDecorate)) return;
  services::PlaySound("Clicked");
  Bar->SetActive(false);
  Decoratebtn->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  engine::Handle<WaffleManager> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        // Bowl and maker slide together; the chain waits only for the handle that is returned,
        // which is enough here because both moves last 0.8 seconds.
        Tween::MoveX(self->bowl, 30, 0.8f);
        return Tween::MoveX(self->Baker, 30, 0.8f);
      })
      .Then([self] { return Tween::MoveY(self->finaltray, -2.6f, 0.8f); })
      .Then([self] { return Tween::LocalMoveY(self->grid1, -118, 0.8f); })
      .Then([self] {
        // Opens the choosing step before the hand invites a press, since Decorations and Choose
        // return while another step is current.
        self->order.Finish();
        self->PointAtNextChoice();
        return TweenHandle();
      })
      .Play();
}

// Opens one choice panel. It reads the current step without beginning it, so the tabs can be
// pressed any number of times while choosing lasts.
void WaffleManager::Decorations(int LayerIndex) {
  if (order.Current() != kChoose) return;
  // A tab that names no panel is a set-up fault of the scene: it changes nothing.
  if (LayerIndex < 0 || size_t(LayerIndex) >= grids.size()) {
    engine::Log::Error("WaffleManager: there is no panel " + std::to_string(LayerIndex));
    return;
  }
  // Every panel is hidden and the chosen one shown again on each turn, so only it is open
  // after; the sound restarts each turn and is heard once.
  for (auto& grid : grids) {
    services::PlaySound("selection");
    grid->SetActive(false);
    grids[size_t(LayerIndex)]->SetActive(true);
  }
  // The hand may now point at a choice inside the opened panel where it pointed at the tab before.
  PointAtNextChoice();
}

// Common path of the syrup, cream and fruit buttons: puts the picked sprite on its layer. A later
// pick of the same kind only swaps the sprite, because the layer is already enabled.
void WaffleManager::Choose(engine::SpriteRenderer& layer,
                           const std::vector<engine::Sprite>& choices, int index) {
  if (order.Current() != kChoose) return;
  // The sign is tested before the cast, as a negative int would become a huge size_t. With 4
  // choices, 0 to 3 pass while -1 and 4 are logged and dropped; an empty list refuses every index.
  if (index < 0 || size_t(index) >= choices.size()) {
    engine::Log::Error("WaffleManager: there is no choice " + std::to_string(index));
    return;
  }
  services::PlaySound("selection");
  // Enabling the layer is also the record that this kind has been chosen; Check and
  // PointAtNextChoice read nothing else for it, so it must happen before both.
  layer.SetEnabled(true);
  layer.sprite = choices[size_t(index)];
  // Check has to come first: after the last missing kind is picked it shows the complete button,
  // which PointAtNextChoice then finds active. The other way round the hand would be hidden
  // instead of placed on it.
  Check();
  PointAtNextChoice();
}

void WaffleManager::Syrups(int layerIndex) {
  Choose(*syrup, syrups, layerIndex);
}

void WaffleManager::Creams(int layerIndex) {
  Choose(*cream, creams, layerIndex);
}

void WaffleManager::Fruits(int layerIndex) {
  Choose(*fruit, fruits, layerIndex);
}

// Shows the complete button once all three layers are enabled, in whatever order they were picked.
// Changing a choice after that passes the test again, so the sound plays again too.
void WaffleManager::Check() {
  if (fruit->Enabled() && syrup->Enabled() && cream->Enabled()) {
    Complete->SetActive(true);
    services::PlaySound("well done");
  }
}

// Finds the first kind not yet chosen, in the fixed order syrup, cream, fruit. With syrup and
// fruit on but no cream, the hand goes to index 1: the first child of panel 1 if that panel is
// open, otherwise the tab Button2.
void WaffleManager::PointAtNextChoice() {
  const engine::SpriteRenderer* layers[] = {&*syrup, &*cream, &*fruit};
  // Layers, tabs and panels are matched by index alone, so grids must be filled in the same order
  // as these two arrays.
  const engine::Handle<engine::Button>* tabs[] = {&Button1, &Button2, &Button3};
  // The second bound keeps the index inside grids when fewer than three panels are set; layers
  // past its end are then passed over.
  for (size_t i = 0; i < 3 && i < grids.size(); ++i) {
    if (layers[i]->Enabled()) continue;
    if (grids[i]->ActiveSelf() && grids[i]->ChildCount() > 0)
      kitchen::PointAt(buttonIndicator, grids[i]->GetChild(0));
    else
      kitchen::PointAt(buttonIndicator, (*tabs[i])->ObjectHandle());
    // One hand, one target: the search stops at the first gap.
    return;
  }
  if (Complete->ActiveSelf())
    kitchen::PointAt(buttonIndicator, Complete);
  else
    kitchen::HideHand(buttonIndicator);
}

// Leaves for the cutting board. It does not test the three layers itself; it relies on Check to
// show the button when they are all on.
void WaffleManager::Completebtn() {
  if (!order.TryBegin(kChoose)) return;
  grid1->SetActive(false);
  for (auto& grid : grids)
    grid->SetActive(false);
  services::PlaySound("play");
  fireworks->Play();
  Complete->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  // Leaves the fireworks a second on screen before the loading screen opens.
  StepChain(engine::Handle<engine::Component>(this)).Wait(1).Play([] {
    OpenThroughLoading(scenes::kCuttingBoard);
  });
}

// Clears the panel upward and brings in the end panel. It stands outside the step order, so a flag
// of its own stops a second press from starting the chain again.
void WaffleManager::Next() {
  if (nextPressed_) return;
  nextPressed_ = true;
  services::PlaySound("play");
  next->SetActive(false);
  engine::Handle<WaffleManager> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        // Both children rise for the same second, so waiting for the second one covers the first.
        Tween::LocalMoveY(self->panel->GetChild(0), 1100, 1);
        return Tween::LocalMoveY(self->panel->GetChild(1), 1100, 1);
      })
      .Then([self] {
        self->fireworks->Play();
        self->final->SetActive(true);
        return TweenHandle();
      })
      .Play();
}

// Last button of the activity: unlocks and returns to the selection, once, guarded by its own flag
// like Next.
void WaffleManager::FINAL() {
  if (finalPressed_) return;
  finalPressed_ = true;
  fireworks->Play();
  LeaveActivity(scenes::kSelection, /*unlock=*/true, "selection");
}

// Publishes the members by name. The text is independent of the C++ identifier, so renaming a
// member does not change its published name. The order and the two pressed flags are not listed,
// being run-time state.
PELLOWIN_COMPONENT(WaffleManager) {
  type.Field("bowl", &WaffleManager::bowl);
  type.Field("sugar", &WaffleManager::sugar);
  type.Field("butter", &WaffleManager::butter);
  type.Field("buttercube1", &WaffleManager::buttercube1);
  type.Field("buttercube2", &WaffleManager::buttercube2);
  type.Field("buttercube3", &WaffleManager::buttercube3);
  type.Field("butterLayer", &WaffleManager::butterLayer);
  type.Field("flour", &WaffleManager::flour);
  type.Field("flourLayer", &WaffleManager::flourLayer);
  type.Field("sugarLayer", &WaffleManager::sugarLayer);
  type.Field("eggLayer", &WaffleManager::eggLayer);
  type.Field("egg", &WaffleManager::egg);
  type.Field("spatula", &WaffleManager::spatula);
  type.Field("Baker", &WaffleManager::Baker);
  type.Field("closedBaker", &WaffleManager::closedBaker);
  type.Field("OpenedBaker", &WaffleManager::OpenedBaker);
  type.Field("mixing", &WaffleManager::mixing);
  type.Field("spoonPaste", &WaffleManager::spoonPaste);
  type.Field("spoon", &WaffleManager::spoon);
  type.Field("final", &WaffleManager::final);
  type.Field("flourparticle", &WaffleManager::flourparticle);
  type.Field("sugarparticle", &WaffleManager::sugarparticle);
  type.Field("pasteparticle", &WaffleManager::pasteparticle);
  type.Field("fireworks", &WaffleManager::fireworks);
  type.Field("ToppingParticle", &WaffleManager::ToppingParticle);
  type.Field("SmokeParticle", &WaffleManager::SmokeParticle);
  type.Field("panel", &WaffleManager::panel);
  type.Field("next", &WaffleManager::next);
  type.Field("flourIndicator", &WaffleManager::flourIndicator);
  type.Field("sugarIndicator", &WaffleManager::sugarIndicator);
  type.Field("butterIndicator", &WaffleManager::butterIndicator);
  type.Field("eggIndicator", &WaffleManager::eggIndicator);
  type.Field("spatulaIndicator", &WaffleManager::spatulaIndicator);
  type.Field("spoonIndicator", &WaffleManager::spoonIndicator);
  type.Field("spoon2Indicator", &WaffleManager::spoon2Indicator);
  type.Field("trayIndicator", &WaffleManager::trayIndicator);
  type.Field("cutScene", &WaffleManager::cutScene);
  type.Field("PasteLayer", &WaffleManager::PasteLayer);
  type.Field("cookedLayer", &WaffleManager::cookedLayer);
  type.Field("Bar", &WaffleManager::Bar);
  type.Field("On", &WaffleManager::On);
  type.Field("Off", &WaffleManager::Off);
  type.Field("fillbar", &WaffleManager::fillbar);
  type.Field("Decoratebtn", &WaffleManager::Decoratebtn);
  type.Field("finaltray", &WaffleManager::finaltray);
  type.Field("grid1", &WaffleManager::grid1);
  type.Field("grid2", &WaffleManager::grid2);
  type.Field("Complete", &WaffleManager::Complete);
  type.Field("Button1", &WaffleManager::Button1);
  type.Field("Button2", &WaffleManager::Button2);
  type.Field("Button3", &WaffleManager::Button3);
  type.Field("grids", &WaffleManager::grids);
  type.Field("syrup", &WaffleManager::syrup);
  type.Field("cream", &WaffleManager::cream);
  type.Field("fruit", &WaffleManager::fruit);
  type.Field("syrups", &WaffleManager::syrups);
  type.Field("creams", &WaffleManager::creams);
  type.Field("fruits", &WaffleManager::fruits);
  type.Field("mixing1", &WaffleManager::mixing1);
  type.Field("buttonIndicator", &WaffleManager::buttonIndicator);
  type.Method("ONBAKE", &WaffleManager::ONBAKE);
  type.Method("OFFBAKE", &WaffleManager::OFFBAKE);
  type.Method("Decorate", &WaffleManager::Decorate);
  type.Method("Decorations", &WaffleManager::Decorations);
  type.Method("Syrups", &WaffleManager::Syrups);
  type.Method("Creams", &WaffleManager::Creams);
  type.Method("Fruits", &WaffleManager::Fruits);
  type.Method("Check", &WaffleManager::Check);
  type.Method("Completebtn", &WaffleManager::Completebtn);
  type.Method("Next", &WaffleManager::Next);
  type.Method("FINAL", &WaffleManager::FINAL);
}

}  // namespace game
