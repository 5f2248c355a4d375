#pragma once
// WaffleBatterKitchen: the second waffle kitchen, in three stages shown one after another.
// 1. Batter (batterStage): milk, vanilla, sugar and an egg go into the purple bowl and the
//    batter is beaten. 2. Waffle maker (makerStage): the spoon takes batter from the batter bowl
//    and spreads it in the maker, which is switched on, cooks while its bar fills, and is
//    switched off.
// 3. Decoration (decorationStage): the waffle comes in on a plate; a layer, a cream and a topping
//    are picked from three panels opened in turn, then the player chooses where to go next.
// Its drop rules: the milk, the vanilla, the sugar, the egg and the beater into the purple bowl,
// the spoon into the batter bowl ("BOWL") and over the maker's base ("waffle maker base "); any
// piece that enters a target counts, held or not. The ingredients carry ItemDragM. Each
// ingredient slides in only when the step before it is done, with a hand on it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "game/SceneTable.h"
#include "game/activities/common/BatterSteps.h"
#include "game/activities/common/Kitchen.h"
#include "game/activities/common/StepIndicator.h"

namespace game {

class WaffleBatterKitchen : public Kitchen {
 public:
  WaffleBatterKitchen() : Kitchen(scenes::kWaffleBatter) {}
  using Burst = engine::Handle<engine::ParticleSystem>;
  using Hand = engine::Handle<StepIndicator>;

  // The batter stage's steps, in order.
  enum Step { kMilk, kVanilla, kSugar, kEgg, kBeating, kSpreading, kDone };

  ObjectRef wafflePaste;  // batter spread in the maker
  ObjectRef purpleBowl;   // its animator (the bowl wobbling while beaten) starts off
  ObjectRef beaterAtWork;  // the beater at work
  ObjectRef milkBottle, milkLayer;
  ObjectRef vanilla, vanillaEssence;
  ObjectRef sugarBowl, sugarLayer, sugarLayer2;
  ObjectRef egg, brokenEgg, eggYolk, bowlEgg;
  ObjectRef beater;       // the beater to drag
  ObjectRef batterLayer;  // the beaten batter, shown while the beater works
  ObjectRef batterStage, makerStage;
  ObjectRef batterBowl;  // the batter bowl
  ObjectRef waffleBase;  // the maker
  ObjectRef batterSpoon, spoonPaste, bowlPaste;
  ObjectRef cookedWaffle;
  ObjectRef on, off;  // the maker's switch, shown in turn
  engine::Handle<engine::Image> fillBar;
  ObjectRef waffleBaseDoor, waffleUpperBase, fillBase;
  ObjectRef decorationStage, mainGrid;
  ObjectRef layerOptions, creamOptions, toppingOptions;  // option panels of categories 0, 1, 2
  ObjectRef layerTab, creamTab, toppingTab;              // category buttons; only the first is live
  ObjectRef nextButton;
  ObjectRef redLayer, yellowLayer, greenLayer;
  ObjectRef whiteCream, pinkCream, iceCream;
  ObjectRef cherry, almond, strawberry;  // toppings; option 0 is the almond, 1 the cherry
  ObjectRef lastPlate;
  ObjectRef onComplete;  // the done button of the decoration
  ObjectRef nextScene;   // the panel of ways on
  ObjectRef wayHome;     // its way back to the selection, where the hand rests at the end
  Burst milkParticles, essenceParticles, sugarParticles, joyParticles, sugarFallParticles,
      sugarCloudParticles, smokeParticles, waffleParticles;
  Hand onIndicator, offIndicator,
      categoryIndicator;                    // on the maker's on and off switch, the categories
  Hand milkIndicator;                       // on the milk, later the egg (and the beater)
  Hand vanillaIndicator;                    // on the vanilla, later the sugar
  Hand spoonIndicator;                      // on the spoon, then on the maker
  int itemsCount = 0;                       // presses of nextButton

  // Buttons.
  void On();
  void Off();
  void GridClicked(int index);
  void LayerClicked(int index);
  void CreamClicked(int index);
  void ToppingClicked(int index);
  void NextItemButton();
  void OnComplete();
  // The ways on at the end: the selection (directly), or a dish's picture opening that dish.
  void ChangeToNextScene(int selection);

 protected:
  std::vector<DropRule> DropRules() override;
  Contacts ContactRules() const override {
    return {.heldOnly = false, .whileOver = false, .logEntries = true};
  }
  void Intro() override;

 private:
  // The steps the drop rules run (the ingredient is the object that entered).
  void Milk(const ObjectRef& ingredient);
  void Vanilla(const ObjectRef& ingredient);
  void Sugar(const ObjectRef& ingredient);
  // The pour's way off and the next ingredient sliding in; done once it is in.
  void PourAway(kitchen::Pouring pour, const ObjectRef& next, float nextX, bool hide,
                std::function<void()> done);
  void CrackEgg(const ObjectRef& ingredient);
  void Beating(const ObjectRef& ingredient);
  void SpoonFilling(const ObjectRef& spoon);
  void Spreading(const ObjectRef& spoon);

  // Option i of a category shown, the other two hidden; false for an index outside 0..2.
  static bool ShowOption(const ObjectRef (&options)[3], int index);
  static void SetInteractable(const ObjectRef& button, bool on);
  // Takes the ingredient from the player for good: its drag tool removed.
  static void TakeAway(const ObjectRef& ingredient);

  bool cooking = false;  // the maker is on
};

}  // namespace game
