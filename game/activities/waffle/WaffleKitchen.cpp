/*
 * Carries the waffle from the mixed batter to the decorated plate, adding its own steps to those
 * of BatterKitchen. Two drop rules lead to Scoop and PourIntoMaker, and button handlers do the
 * rest. Handlers that move the dish on ask the shared order to begin their step and do nothing if
 * it refuses; animated steps call Finish in the last link of their chain, so the next step waits
 * for the picture to settle. While decorating, the enabled state of the syrup, cream and fruit
 * renderers is the only record of what has been chosen.
 */
#include "game/activities/waffle/WaffleKitchen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/BatterSteps.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/DragTool.h"

namespace game {

using engine::Handle;
using engine::Tween;
using engine::TweenHandle;

namespace {
// The bar fills linearly over this time, so from empty it is half full after 4 s.
constexpr float kBakeSeconds = 8;
}

BatterKitchen::MakeRoom WaffleKitchen::Room() const {
  return {{4.03f, -2.37f, 0}, maker, {-3.61f, -2.39f, 0}, {4.79f, 3.19f, 0}};
}

void WaffleKitchen::Intro() {
  engine::Log::Info("Start Called");
  BatterKitchen::Intro();
}

// Swaps the mixing picture for the finished batter, which is the target the scoop rule names.
void WaffleKitchen::BatterMixed() {
  mixing->SetActive(false);
  batter->SetActive(true);
  if (milkJugIndicator) engine::Destroy(*milkJugIndicator);
}

// The base rules stay first and the two spoon rules are added after them. The paste's scale tells
// an empty spoon from a full one: 0 allows a scoop, exactly 1 allows a pour, and a paste still
// growing at 0.5 allows neither.
std::vector<Kitchen::DropRule> WaffleKitchen::DropRules() {
  std::vector<DropRule> rules = BatterKitchen::DropRules();
  rules.push_back({"spoon", "Mixing1", kScoop, Gate::Begins, Take(&WaffleKitchen::Scoop),
                   [this](const ObjectRef&) { return spoonPaste->transform.LocalScale().x <= 0; }});
  rules.push_back({"spoon", "Baker", kPour, Gate::Begins, Take(&WaffleKitchen::PourIntoMaker),
                   [this](const ObjectRef&) { return spoonPaste->transform.LocalScale().x == 1; }});
  return rules;
}

// The step finishes in the callback handed to ScoopBatter, not on return, so code added after the
// call would run with the step still open.
void WaffleKitchen::Scoop(const ObjectRef&) {
  Handle<WaffleKitchen> self(this);
  kitchen::ScoopBatter(Self(), spoon, spoonPaste, spoonIndicator, fullSpoonIndicator, maker, batter,
                       [self] { self->order.Finish(); });
}

// Here spoon is the dropped piece passed in and hides the member of the same name. The links copy
// it, because they run after this call has returned and its reference may no longer hold.
void WaffleKitchen::PourIntoMaker(const ObjectRef& spoon) {
  kitchen::HideHand(fullSpoonIndicator);
  kitchen::Accept(*spoon);
  kitchen::SetSpoonHint(spoon, {});
  kitchen::HideHand(spoonIndicator);
  services::PlaySound("Clicked");
  Handle<WaffleKitchen> mh(this);
  StepChain(Self())
      .Then([spoon] {
        return Tween::Move(spoon, {-2.5f, 0.7f, 0}, 0.5f);
      })
      .Then([spoon] {
        return Tween::Rotate(spoon, {0, 0, 45}, 0.8f);
      })
      .Then([mh] {
        services::PlaySound("water fill");
        mh->pasteParticles->Play();
        // The spoon empties while the maker fills, both over 1 s. The chain is handed only the
        // second tween, so the two durations must stay equal for the spoon to be empty when the
        // sound and particles stop.
        Tween::Scale(mh->spoonPaste, 0, 1);
        return Tween::Scale(mh->batterLayer, 1, 1);
      })
      .Then([mh, spoon] {
        services::StopSound("water fill");
        mh->pasteParticles->Stop();
        // Turning back to 0 undoes the 45 degree tilt before the spoon slides off to the side.
        return Tween::Rotate(spoon, {0, 0, 0}, 0.8f);
      })
      .Then([spoon] { return Tween::MoveX(spoon, 30, 0.6f); })
      .Then([mh] {
        mh->bakeBar->SetActive(true);
        mh->onButton->SetActive(true);
        kitchen::PointAt(mh->buttonIndicator, mh->onButton);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

// Starts the bake and leaves the step open for the whole fill. The off button appears only in the
// last link, together with Finish, so baking cannot be cut short from the screen.
void WaffleKitchen::SwitchOn() {
  if (!order.TryBegin(kSwitchOn)) return;
  services::PlaySound("Clicked");
  services::PlaySound("oven");
  onButton->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  openMaker->SetActive(false);
  closedMaker->SetActive(true);
  smokeParticles->Play();
  engine::Handle<WaffleKitchen> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        return Tween::Fill(self->bakeBarFill->GetComponent<engine::Image>(), 1, kBakeSeconds)
            .SetEase(engine::Ease::Linear);
      })
      .Then([self] {
        services::StopSound("oven");
        services::PlaySound("ding");
        self->offButton->SetActive(true);
        kitchen::PointAt(self->buttonIndicator, self->offButton);
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

// Nothing here is animated, so the step begins and finishes within the one call. The raw layer is
// hidden and the cooked one shown as the maker opens, so the change is not seen.
void WaffleKitchen::SwitchOff() {
  if (!order.TryBegin(kSwitchOff)) return;
  services::PlaySound("Clicked");
  smokeParticles->Stop();
  bakeBar->SetActive(false);
  offButton->SetActive(false);
  batterLayer->SetActive(false);
  openMaker->SetActive(true);
  closedMaker->SetActive(false);
  cookedLayer->SetActive(true);
  decorateButton->SetActive(true);
  kitchen::PointAt(buttonIndicator, decorateButton);
  order.Finish();
}

void WaffleKitchen::Decorate() {
  if (!order.TryBegin(kDecorate)) return;
  services::PlaySound("Clicked");
  bakeBar->SetActive(false);
  decorateButton->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  engine::Handle<WaffleKitchen> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        // Bowl and maker leave together; only the maker's tween is returned, and both last 0.8 s.
        Tween::MoveX(self->bowl, 30, 0.8f);
        return Tween::MoveX(self->maker, 30, 0.8f);
      })
      .Then([self] { return Tween::MoveY(self->plate, -2.6f, 0.8f); })
      .Then([self] { return Tween::LocalMoveY(self->decorationButtons, -118, 0.8f); })
      .Then([self] {
        // Finish comes before the hand is placed, and the choice handlers ignore presses until the
        // step is kChoose, so tabs pressed while still sliding in do nothing.
        self->order.Finish();
        self->PointAtNextChoice();
        return TweenHandle();
      })
      .Play();
}

void WaffleKitchen::Decorations(int layerIndex) {
  // Only compares the current step and does not begin it, so panels can be opened as often as
  // wanted; DecorationDone is what begins kChoose.
  if (order.Current() != kChoose) return;
  // A tab that names no panel is a set-up fault of the scene: it changes nothing.
  if (layerIndex < 0 || size_t(layerIndex) >= grids.size()) {
    engine::Log::Error("WaffleKitchen: there is no panel " + std::to_string(layerIndex));
    return;
  }
  // Every panel is hidden and the chosen one shown again on each turn, so only it is open
  // after; the sound restarts each turn and is heard once.
  for (auto& grid : grids) {
    services::PlaySound("selection");
    grid->SetActive(false);
    grids[size_t(layerIndex)]->SetActive(true);
  }
  PointAtNextChoice();
}

// Shared by the three choice handlers, which differ only in layer and list. With three sprites,
// indexes 0 to 2 are accepted and 3 is logged and ignored.
void WaffleKitchen::Choose(engine::SpriteRenderer& layer,
                           const std::vector<engine::Sprite>& choices, int index) {
  if (order.Current() != kChoose) return;
  if (index < 0 || size_t(index) >= choices.size()) {
    engine::Log::Error("WaffleKitchen: there is no choice " + std::to_string(index));
    return;
  }
  services::PlaySound("selection");
  // Enabling the layer marks it as chosen, so it must come before the two calls below, which read
  // that state. Choosing again just replaces the sprite.
  layer.SetEnabled(true);
  layer.sprite = choices[size_t(index)];
  ShowDoneWhenDecorated();
  PointAtNextChoice();
}

void WaffleKitchen::Syrups(int layerIndex) {
  Choose(*syrup, syrups, layerIndex);
}

void WaffleKitchen::Creams(int layerIndex) {
  Choose(*cream, creams, layerIndex);
}

void WaffleKitchen::Fruits(int layerIndex) {
  Choose(*fruit, fruits, layerIndex);
}

// Needs all three layers enabled; a renderer the scene starts enabled would count as already
// chosen. Each later change of choice passes the test again and replays the sound.
void WaffleKitchen::ShowDoneWhenDecorated() {
  if (fruit->Enabled() && syrup->Enabled() && cream->Enabled()) {
    doneButton->SetActive(true);
    services::PlaySound("well done");
  }
}

// Walks syrup, cream and fruit in that order, so grids and tabs must be listed the same way. With
// syrup chosen and cream not, the hand goes to the first choice in grids[1] if that panel is open,
// otherwise to tabs[1]. When nothing is left to choose it goes to the done button.
void WaffleKitchen::PointAtNextChoice() {
  const engine::SpriteRenderer* layers[] = {&*syrup, &*cream, &*fruit};
  for (size_t i = 0; i < 3 && i < grids.size() && i < tabs.size(); ++i) {
    if (layers[i]->Enabled()) continue;
    if (grids[i]->ActiveSelf() && grids[i]->ChildCount() > 0)
      kitchen::PointAt(buttonIndicator, grids[i]->GetChild(0));
    else
      kitchen::PointAt(buttonIndicator, tabs[i]->ObjectHandle());
    return;
  }
  if (doneButton->ActiveSelf())
    kitchen::PointAt(buttonIndicator, doneButton);
  else
    kitchen::HideHand(buttonIndicator);
}

void WaffleKitchen::DecorationDone() {
  if (!order.TryBegin(kChoose)) return;
  decorationButtons->SetActive(false);
  for (auto& grid : grids)
    grid->SetActive(false);
  services::PlaySound("play");
  fireworks->Play();
  doneButton->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  // The fireworks get one second before the loading screen opens.
  StepChain(engine::Handle<engine::Component>(this)).Wait(1).Play([] {
    OpenThroughLoading(scenes::kCuttingBoard);
  });
}

void WaffleKitchen::Next() {
  Handle<WaffleKitchen> self(this);
  ServeDish({kOnce, "play", nextButton, {}, finalPanel, fireworks, /*celebrate=*/false},
            StepChain(Self()).Then([self] {
              // Both children of the panel move up together, so the panel needs at least two.
              Tween::LocalMoveY(self->panel->GetChild(0), 1100, 1);
              return Tween::LocalMoveY(self->panel->GetChild(1), 1100, 1);
            }));
}

void WaffleKitchen::Leave() {
  LeaveKitchen({kOnce, scenes::kSelection, /*unlock=*/true, "selection", {}, fireworks});
}

// Many registered names differ from the members they bind: "Baker" is maker, "On" is onButton,
// "ONBAKE" is SwitchOn. Renaming a member leaves its string as it is.
PELLOWIN_COMPONENT_AS(WaffleKitchen, "WaffleManager") {
  BatterKitchen::RegisterBatter(type);
  type.Field("Baker", &WaffleKitchen::maker);
  type.Field("closedBaker", &WaffleKitchen::closedMaker);
  type.Field("OpenedBaker", &WaffleKitchen::openMaker);
  type.Field("pasteparticle", &WaffleKitchen::pasteParticles);
  type.Field("SmokeParticle", &WaffleKitchen::smokeParticles);
  type.Field("PasteLayer", &WaffleKitchen::batterLayer);
  type.Field("cookedLayer", &WaffleKitchen::cookedLayer);
  type.Field("Bar", &WaffleKitchen::bakeBar);
  type.Field("On", &WaffleKitchen::onButton);
  type.Field("Off", &WaffleKitchen::offButton);
  type.Field("fillbar", &WaffleKitchen::bakeBarFill);
  type.Field("Decoratebtn", &WaffleKitchen::decorateButton);
  type.Field("finaltray", &WaffleKitchen::plate);
  type.Field("grid1", &WaffleKitchen::decorationButtons);
  type.Field("Complete", &WaffleKitchen::doneButton);
  type.Field("grids", &WaffleKitchen::grids);
  type.Field("syrup", &WaffleKitchen::syrup);
  type.Field("cream", &WaffleKitchen::cream);
  type.Field("fruit", &WaffleKitchen::fruit);
  type.Field("syrups", &WaffleKitchen::syrups);
  type.Field("creams", &WaffleKitchen::creams);
  type.Field("fruits", &WaffleKitchen::fruits);
  type.Field("mixing1", &WaffleKitchen::batter);
  type.Field("tabs", &WaffleKitchen::tabs);
  type.Method("ONBAKE", &WaffleKitchen::SwitchOn);
  type.Method("OFFBAKE", &WaffleKitchen::SwitchOff);
  type.Method("Decorate", &WaffleKitchen::Decorate);
  type.Method("Decorations", &WaffleKitchen::Decorations);
  type.Method("Syrups", &WaffleKitchen::Syrups);
  type.Method("Creams", &WaffleKitchen::Creams);
  type.Method("Fruits", &WaffleKitchen::Fruits);
  type.Method("Check", &WaffleKitchen::ShowDoneWhenDecorated);
  type.Method("Completebtn", &WaffleKitchen::DecorationDone);
  type.Method("Next", &WaffleKitchen::Next);
  type.Method("FINAL", &WaffleKitchen::Leave);
}

}  // namespace game
