#pragma once
// CupcakeKitchen: build index 15, the cupcake kitchen. The batter as every batter kitchen makes
// it (milk, flour and butter poured into the bowl, an egg cracked, the batter stirred), then three
// molds filled one spoonful each in their order, the tray baked in the oven, and one cupcake
// decorated with a topping and a wrapper; the final button leads on to the card matching game.
//
// Its own drop rules: the spoon dipped into the batter ("Mixing"), carried to the open mold
// ("mold 2" to "mold 4"), and the tray into the oven ("trayCollider"). The dragged pieces carry
// CupCakeDrag; the tray gets its own once the molds are full.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleSystem.h"
#include "game/SceneTable.h"
#include "game/activities/common/BatterKitchen.h"

namespace game {

class CupcakeKitchen : public BatterKitchen {
 public:
  CupcakeKitchen() : BatterKitchen(scenes::kCupcake, {{0.95f, 0.9f, 0.9f}, 0.55f, 0.3f, 0.01f}) {}
  enum Step {
    kSpoon = kBatterMixed,  // spoonfuls into the molds, in their order, until the last is full
    kBake,
    kDecorate,
    kServe,
    kFinal,
    kDone
  };

  ObjectRef tray;                     // "tray", given its drag tool at the oven step
  std::vector<ObjectRef> molds;       // "mold 2" to "mold 4", the first open at first
  std::vector<ObjectRef> moldPastes;  // the batter in each mold
  std::vector<ObjectRef> bakeCakes;   // the cake rising in each mold
  ObjectRef oven;                     // its drop target is "trayCollider"
  ObjectRef ovenOpenDoor;
  ObjectRef ovenClosedDoor;
  ObjectRef ovenLight;
  ObjectRef on;
  ObjectRef off;
  ObjectRef decorationMold;
  ObjectRef plainCake;  // the plain cake on the decoration tray
  ObjectRef finalTray;
  ObjectRef chosenWrapper;  // the chosen wrapper
  std::vector<engine::Sprite> toppingSprites;
  ObjectRef decoratedCake;  // the decorated cake
  std::vector<engine::Sprite> moldSprites;
  ObjectRef toppingPanelIndicator;
  ObjectRef wrapperPanelIndicator;
  std::vector<engine::Handle<engine::Button>> wrapperButtons;  // live once a topping is on
  std::vector<engine::Handle<engine::Button>> toppingButtons;  // the scene lists them; no step reads them

  // A decoration button: a topping (0 to 3) or a wrapper (4 and up).
  void Decorations(int layerIndex);
  // Takes out the tray the oven holds: only while the bake step plays.
  void AfterBake();
  // The next button: the panels leave, the fireworks and the end panel.
  void Next();
  // The final button: on to the card matching game through the loading screen.
  void Leave();

 protected:
  MakeRoom Room() const override;
  std::vector<DropRule> DropRules() override;

 private:
  void Scoop(const ObjectRef& spoon);
  void FillMold(const ObjectRef& spoon, const ObjectRef& target);
  void ToOven();
  void Bake(const ObjectRef& tray);
};

}  // namespace game
