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
constexpr float kBakeSeconds = 8;
}

BatterKitchen::MakeRoom WaffleKitchen::Room() const {
  return {{4.03f, -2.37f, 0}, Baker, {-3.61f, -2.39f, 0}, {4.79f, 3.19f, 0}};
}

void WaffleKitchen::Intro() {
  engine::Log::Info("Start Called");
  BatterKitchen::Intro();
}

void WaffleKitchen::BatterMixed() {
  mixing->SetActive(false);
  mixing1->SetActive(true);
  if (milkJugIndicator) engine::Destroy(*milkJugIndicator);
}

std::vector<Kitchen::DropRule> WaffleKitchen::DropRules() {
  std::vector<DropRule> rules = BatterKitchen::DropRules();
  rules.push_back({"spoon", "Mixing1", kScoop, Gate::Begins, Take(&WaffleKitchen::Scoop),
                   [this](const ObjectRef&) { return spoonPaste->transform.LocalScale().x <= 0; }});
  rules.push_back({"spoon", "Baker", kPour, Gate::Begins, Take(&WaffleKitchen::PourIntoMaker),
                   [this](const ObjectRef&) { return spoonPaste->transform.LocalScale().x == 1; }});
  return rules;
}

void WaffleKitchen::Scoop(const ObjectRef&) {
  Handle<WaffleKitchen> self(this);
  kitchen::ScoopBatter(Self(), spoon, spoonPaste, spoonIndicator, spoon2Indicator, Baker, mixing1,
                       [self] { self->order.Finish(); });
}

void WaffleKitchen::PourIntoMaker(const ObjectRef& spoon) {
  kitchen::HideHand(spoon2Indicator);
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
        mh->pasteparticle->Play();
        Tween::Scale(mh->spoonPaste, 0, 1);
        return Tween::Scale(mh->PasteLayer, 1, 1);
      })
      .Then([mh, spoon] {
        services::StopSound("water fill");
        mh->pasteparticle->Stop();
        return Tween::Rotate(spoon, {0, 0, 0}, 0.8f);
      })
      .Then([spoon] { return Tween::MoveX(spoon, 30, 0.6f); })
      .Then([mh] {
        mh->Bar->SetActive(true);
        mh->On->SetActive(true);
        kitchen::PointAt(mh->buttonIndicator, mh->On);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void WaffleKitchen::ONBAKE() {
  if (!order.TryBegin(kSwitchOn)) return;
  services::PlaySound("Clicked");
  services::PlaySound("oven");
  On->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  OpenedBaker->SetActive(false);
  closedBaker->SetActive(true);
  SmokeParticle->Play();
  engine::Handle<WaffleKitchen> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        return Tween::Fill(self->fillbar->GetComponent<engine::Image>(), 1, kBakeSeconds)
            .SetEase(engine::Ease::Linear);
      })
      .Then([self] {
        services::StopSound("oven");
        services::PlaySound("ding");
        self->Off->SetActive(true);
        kitchen::PointAt(self->buttonIndicator, self->Off);
        self->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void WaffleKitchen::OFFBAKE() {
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

void WaffleKitchen::Decorate() {
  if (!order.TryBegin(kDecorate)) return;
  services::PlaySound("Clicked");
  Bar->SetActive(false);
  Decoratebtn->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  engine::Handle<WaffleKitchen> self(this);
  StepChain(engine::Handle<engine::Component>(this))
      .Then([self] {
        Tween::MoveX(self->bowl, 30, 0.8f);
        return Tween::MoveX(self->Baker, 30, 0.8f);
      })
      .Then([self] { return Tween::MoveY(self->finaltray, -2.6f, 0.8f); })
      .Then([self] { return Tween::LocalMoveY(self->grid1, -118, 0.8f); })
      .Then([self] {
        self->order.Finish();
        self->PointAtNextChoice();
        return TweenHandle();
      })
      .Play();
}

void WaffleKitchen::Decorations(int LayerIndex) {
  if (order.Current() != kChoose) return;
  // A tab that names no panel is a set-up fault of the scene: it changes nothing.
  if (LayerIndex < 0 || size_t(LayerIndex) >= grids.size()) {
    engine::Log::Error("WaffleKitchen: there is no panel " + std::to_string(LayerIndex));
    return;
  }
  // Every panel is hidden and the chosen one shown again on each turn, so only it is open
  // after; the sound restarts each turn and is heard once.
  for (auto& grid : grids) {
    services::PlaySound("selection");
    grid->SetActive(false);
    grids[size_t(LayerIndex)]->SetActive(true);
  }
  PointAtNextChoice();
}

void WaffleKitchen::Choose(engine::SpriteRenderer& layer,
                           const std::vector<engine::Sprite>& choices, int index) {
  if (order.Current() != kChoose) return;
  if (index < 0 || size_t(index) >= choices.size()) {
    engine::Log::Error("WaffleKitchen: there is no choice " + std::to_string(index));
    return;
  }
  services::PlaySound("selection");
  layer.SetEnabled(true);
  layer.sprite = choices[size_t(index)];
  Check();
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

void WaffleKitchen::Check() {
  if (fruit->Enabled() && syrup->Enabled() && cream->Enabled()) {
    Complete->SetActive(true);
    services::PlaySound("well done");
  }
}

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
  if (Complete->ActiveSelf())
    kitchen::PointAt(buttonIndicator, Complete);
  else
    kitchen::HideHand(buttonIndicator);
}

void WaffleKitchen::Completebtn() {
  if (!order.TryBegin(kChoose)) return;
  grid1->SetActive(false);
  for (auto& grid : grids)
    grid->SetActive(false);
  services::PlaySound("play");
  fireworks->Play();
  Complete->SetActive(false);
  kitchen::HideHand(buttonIndicator);
  StepChain(engine::Handle<engine::Component>(this)).Wait(1).Play([] {
    OpenThroughLoading(scenes::kCuttingBoard);
  });
}

void WaffleKitchen::Next() {
  Handle<WaffleKitchen> self(this);
  ServeDish({kOnce, "play", next, {}, final, fireworks, /*celebrate=*/false},
            StepChain(Self()).Then([self] {
              Tween::LocalMoveY(self->panel->GetChild(0), 1100, 1);
              return Tween::LocalMoveY(self->panel->GetChild(1), 1100, 1);
            }));
}

void WaffleKitchen::FINAL() {
  LeaveKitchen({kOnce, scenes::kSelection, /*unlock=*/true, "selection", {}, fireworks});
}

PELLOWIN_COMPONENT_AS(WaffleKitchen, "WaffleManager") {
  BatterKitchen::RegisterBatter(type);
  type.Field("Baker", &WaffleKitchen::Baker);
  type.Field("closedBaker", &WaffleKitchen::closedBaker);
  type.Field("OpenedBaker", &WaffleKitchen::OpenedBaker);
  type.Field("pasteparticle", &WaffleKitchen::pasteparticle);
  type.Field("SmokeParticle", &WaffleKitchen::SmokeParticle);
  type.Field("PasteLayer", &WaffleKitchen::PasteLayer);
  type.Field("cookedLayer", &WaffleKitchen::cookedLayer);
  type.Field("Bar", &WaffleKitchen::Bar);
  type.Field("On", &WaffleKitchen::On);
  type.Field("Off", &WaffleKitchen::Off);
  type.Field("fillbar", &WaffleKitchen::fillbar);
  type.Field("Decoratebtn", &WaffleKitchen::Decoratebtn);
  type.Field("finaltray", &WaffleKitchen::finaltray);
  type.Field("grid1", &WaffleKitchen::grid1);
  type.Field("grid2", &WaffleKitchen::grid2);
  type.Field("Complete", &WaffleKitchen::Complete);
  type.Field("grids", &WaffleKitchen::grids);
  type.Field("syrup", &WaffleKitchen::syrup);
  type.Field("cream", &WaffleKitchen::cream);
  type.Field("fruit", &WaffleKitchen::fruit);
  type.Field("syrups", &WaffleKitchen::syrups);
  type.Field("creams", &WaffleKitchen::creams);
  type.Field("fruits", &WaffleKitchen::fruits);
  type.Field("mixing1", &WaffleKitchen::mixing1);
  type.Field("tabs", &WaffleKitchen::tabs);
  type.Method("ONBAKE", &WaffleKitchen::ONBAKE);
  type.Method("OFFBAKE", &WaffleKitchen::OFFBAKE);
  type.Method("Decorate", &WaffleKitchen::Decorate);
  type.Method("Decorations", &WaffleKitchen::Decorations);
  type.Method("Syrups", &WaffleKitchen::Syrups);
  type.Method("Creams", &WaffleKitchen::Creams);
  type.Method("Fruits", &WaffleKitchen::Fruits);
  type.Method("Check", &WaffleKitchen::Check);
  type.Method("Completebtn", &WaffleKitchen::Completebtn);
  type.Method("Next", &WaffleKitchen::Next);
  type.Method("FINAL", &WaffleKitchen::FINAL);
}

}  // namespace game
