#pragma once
// PizzaKitchen: build index 14, the pizza kitchen. The dough first (water, baking powder and an
// egg poured into the bowl, stirred with the spatula, the dough rolled flat), then six toppings
// from two button panels, strictly in the buttons' order, then the cheese grated over it, and
// the tray slid into the oven; the baked pizza is served and the final button leads back to the
// selection, counting the activity as done.
//
// The kitchen holds the scene's objects, its drop rules (water, baking powder and egg into
// "Bowl", the spatula stirring it, the rolling pin and the grater over "Dough1", the tray into
// "PizzaCollider"), the steps, the topping buttons and the two end buttons. The dragged pieces
// carry the Drag tool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleSystem.h"
#include "game/SceneTable.h"
#include "game/activities/common/Kitchen.h"

namespace game {

class PizzaKitchen : public Kitchen {
 public:
  PizzaKitchen() : Kitchen(scenes::kPizza) {}
  // The scene's steps, in the order the StepOrder lets them run.
  enum Step {
    kIntro = 0,
    kWater,
    kPowder,
    kEgg,
    kEggCracked,
    kStir,
    kMixed,
    kRoll,
    kToppings,
    kCheese,
    kOven,
    kServe,
    kFinal,
    kDone
  };

  engine::Handle<engine::SceneObject> bowl;          // "Bowl", a drop target
  engine::Handle<engine::SceneObject> bakingPowder;  // "baking powder"
  engine::Handle<engine::SceneObject> waterJug;      // "water jug "
  engine::Handle<engine::SceneObject> waterLayer;
  engine::Handle<engine::SceneObject> powderLayer;
  engine::Handle<engine::SceneObject> eggLayer;  // its sprite switched off at first
  engine::Handle<engine::SceneObject> egg;       // "full egg", cracks by its animator
  engine::Handle<engine::SceneObject> spatula;   // "spatula", stirs by its animator
  engine::Handle<engine::SceneObject> doughTray;    // brings the dough ("Dough1") in
  engine::Handle<engine::SceneObject> rollingPin;   // "roller"
  engine::Handle<engine::SceneObject> doughBall;    // the dough ball
  engine::Handle<engine::SceneObject> rolledDough;  // the rolled dough, transparent at first
  std::vector<engine::Handle<engine::Button>> toppingButtons;  // pressed in this order only
  engine::Handle<engine::SceneObject> ketchupLayer;
  engine::Handle<engine::SceneObject> oliveLayer;
  engine::Handle<engine::SceneObject> cabbageLayer;
  engine::Handle<engine::SceneObject> mushroomLayer;
  engine::Handle<engine::SceneObject> onionLayer;
  engine::Handle<engine::SceneObject> tomatoLayer;
  engine::Handle<engine::SceneObject> toppingPanels[2];  // moved by local Y
  engine::Handle<engine::SceneObject> grater;            // "Grater"
  engine::Handle<engine::SceneObject> cheeseLayer;  // grated pieces, scale 0 at first
  engine::Handle<engine::SceneObject> cover;        // full-screen cover, transparent at first
  engine::Handle<engine::SceneObject> oven;         // its drop target is "PizzaCollider"
  engine::Handle<engine::SceneObject> mixing;       // the batter, mixes by its animator
  engine::Handle<engine::SceneObject> pizzaTray;    // "TrayFinal"
  engine::Handle<engine::SceneObject> uncookedPizza;
  engine::Handle<engine::SceneObject> cookedPizza;  // transparent at first
  engine::Handle<engine::SceneObject> openDoor;
  engine::Handle<engine::SceneObject> closedDoor;
  engine::Handle<engine::SceneObject> finalButton;  // calls Leave
  engine::Handle<engine::SceneObject> nextButton;   // calls Next
  engine::Handle<engine::SceneObject> servedPizza;
  engine::Handle<engine::SceneObject> counterIndicator;  // water jug, baking powder, grater
  engine::Handle<engine::SceneObject> trayIndicator;     // the pizza tray
  engine::Handle<engine::SceneObject> eggIndicator;     // egg, spatula, rolling pin
  engine::Handle<engine::SceneObject> buttonIndicator;  // the next topping button, next, final
  engine::Handle<engine::ParticleSystem> waterParticles;
  engine::Handle<engine::ParticleSystem> powderParticles;
  engine::Handle<engine::ParticleSystem> cheeseParticles;
  engine::Handle<engine::ParticleSystem> fireworks;

  void Egg() override;      // the egg has cracked into the bowl
  void MoveOut() override;  // the batter is mixed
  // A topping button, by the index of its layer; the buttons run only in their order.
  void ToppingClick(int layerIndex);
  // Bakes the tray the oven holds (only while the oven step plays).
  void AfterBake();

  // The next button: the oven and the tray leave, the served pizza jumps in, dressed with the
  // dough, the toppings and the cheese the child put on it.
  void Next();
  // The final button: "UnlockScene" raised, back to the selection through the loading screen.
  void Leave();

 protected:
  std::vector<DropRule> DropRules() override;
  void Intro() override;

 private:
  // Water and baking powder pour alike; the next piece then slides into reach with the hand.
  void PlayPour(const ObjectRef& piece, const char* sound,
                const engine::Handle<engine::ParticleSystem>& stream, const ObjectRef& layer,
                float layerScale, float layerDelay, const ObjectRef& next,
                const ObjectRef& nextHand);
  void PourWater(const ObjectRef& jug);
  void PourPowder(const ObjectRef& box);
  void CrackEgg(const ObjectRef& whole, const ObjectRef& bowl);
  void Stir(const ObjectRef& tool);
  void Roll(const ObjectRef& pin);
  void ToppingsDone();
  void Grate(const ObjectRef& grater);
  void IntoOven(const ObjectRef& tray);
  // The hand on the topping button that may be pressed now (hidden when none may).
  void PointAtNextButton();
  // Moves the child's pizza (the rolled dough, the sauce, the topping and cheese layers) from the
  // counter's tray onto the serving plate, baked golden and drawn above the plate.
  void PlateThePizza();

  int toppingsPressed_ = 0;
};

}  // namespace game
