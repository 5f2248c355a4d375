#pragma once
// WaffleKitchen: build index 16, the waffle kitchen. The batter as every batter kitchen makes it
// (milk, flour and butter poured into the bowl, an egg cracked, the batter stirred), then one
// spoonful poured into the waffle maker, the maker switched on until its bar is full and off
// again, and the waffle decorated with a syrup, a cream and a fruit; the complete button leads on
// to the cutting board.
//
// Its own drop rules: the empty spoon dipped into the finished batter ("Mixing1") and the full
// spoon over the waffle maker ("Baker"). The dragged pieces carry CupCakeDrag; every button is
// the kitchen's, and each runs only in its step.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/SceneTable.h"
#include "game/activities/common/BatterKitchen.h"

namespace game {

class WaffleKitchen : public BatterKitchen {
 public:
  WaffleKitchen()
      : BatterKitchen(scenes::kWaffle,
                      {{0.87f, 0.87f, 0.87f}, 0.5f, 0.45f, 0.02f, "Butter Jumping"}) {}
  enum Step {
    kScoop = kBatterMixed,
    kPour,
    kSwitchOn,
    kSwitchOff,
    kDecorate,
    kChoose,  // syrup, cream and fruit, in any order, as often as the child likes
    kComplete,
    kDone
  };

  ObjectRef maker;  // the waffle maker, drop target "Baker"
  ObjectRef closedMaker;
  ObjectRef openMaker;
  engine::Handle<engine::ParticleSystem> pasteParticles;
  engine::Handle<engine::ParticleSystem> smokeParticles;
  ObjectRef batterLayer;  // raw batter in the maker
  ObjectRef cookedLayer;  // the baked waffle in the maker
  ObjectRef bakeBar;      // the baking bar
  ObjectRef onButton;     // calls SwitchOn
  ObjectRef offButton;    // calls SwitchOff
  ObjectRef bakeBarFill;  // the bar's fill image
  ObjectRef decorateButton;                          // calls Decorate
  ObjectRef plate;                                   // the plate with the waffle
  ObjectRef decorationButtons;
  ObjectRef doneButton;                              // calls DecorationDone
  std::vector<engine::Handle<engine::Button>> tabs;  // syrup, cream, fruit
  std::vector<ObjectRef> grids;                      // one choice panel shown at a time
  engine::Handle<engine::SpriteRenderer> syrup;
  engine::Handle<engine::SpriteRenderer> cream;
  engine::Handle<engine::SpriteRenderer> fruit;
  std::vector<engine::Sprite> syrups;
  std::vector<engine::Sprite> creams;
  std::vector<engine::Sprite> fruits;
  ObjectRef batter;  // the finished batter, drop target "Mixing1"

  void SwitchOn();
  void SwitchOff();
  void Decorate();
  void Decorations(int layerIndex);
  void Syrups(int layerIndex);
  void Creams(int layerIndex);
  void Fruits(int layerIndex);
  void ShowDoneWhenDecorated();
  void DecorationDone();
  void Next();
  void Leave();

 protected:
  MakeRoom Room() const override;
  void BatterMixed() override;
  std::vector<DropRule> DropRules() override;
  void Intro() override;

 private:
  void Scoop(const ObjectRef& spoon);
  void PourIntoMaker(const ObjectRef& spoon);
  void Choose(engine::SpriteRenderer& layer, const std::vector<engine::Sprite>& choices, int index);
  // The hand on what to press next while decorating.
  void PointAtNextChoice();
};

}  // namespace game
