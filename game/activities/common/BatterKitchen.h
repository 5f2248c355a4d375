#pragma once
// BatterKitchen: the kitchen the batter scenes (cupcakes, waffles) share up to the mixed batter.
// The bowl slides in and the milk jug comes into reach; milk, flour and butter poured into the
// bowl ("bowl"), an egg cracked, the batter stirred with the spatula; once the mixing clip ends
// the bowl and the spatula make room for the dish the batter goes into (the mold tray, the waffle
// maker) and the spoon comes into reach. The steps are the shared batter steps (BatterSteps.h);
// each kitchen gives its own numbers (how far the layers grow, when) and carries on from
// kBatterMixed with its own steps.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/common/Kitchen.h"

namespace game {

class BatterKitchen : public Kitchen {
 public:
  enum BatterStep {
    kIntro = 0,
    kMilk,
    kFlour,
    kButter,
    kEgg,
    kEggCracked,
    kStir,
    kMixed,
    kBatterMixed  // the kitchen's own steps start here
  };

  ObjectRef bowl;                      // its drop target is "bowl"
  ObjectRef milkJug;                   // "Milk"
  ObjectRef butter;                    // "BUTTER"
  std::vector<ObjectRef> butterCubes;  // jump into the bowl one after another
  ObjectRef butterLayer;
  ObjectRef flour;  // "flour"
  ObjectRef flourLayer;
  ObjectRef milk;  // the milk in the bowl
  ObjectRef eggLayer;
  ObjectRef egg;      // "full egg"
  ObjectRef spatula;  // "spatula"
  ObjectRef mixing;   // the batter being stirred, mixes by its animator
  ObjectRef spoonPaste;
  ObjectRef spoon;  // "spoon"
  engine::Handle<engine::ParticleSystem> flourParticles;
  engine::Handle<engine::ParticleSystem> milkStream;
  ObjectRef flourIndicator, milkJugIndicator, butterIndicator, eggIndicator, spatulaIndicator;
  ObjectRef spoonIndicator;   // on the empty spoon
  ObjectRef fullSpoonIndicator;  // on the full spoon's way
  ObjectRef trayIndicator;
  ObjectRef cover;  // full-screen cover
  engine::Handle<engine::ParticleSystem> fireworks;
  engine::Handle<engine::ParticleSystem> toppingParticles;
  ObjectRef panel;            // children 0 and 1: the two panels that leave upward on Next
  ObjectRef nextButton;       // calls Next
  ObjectRef finalPanel;       // the end panel with the final button
  ObjectRef buttonIndicator;  // the kitchen's buttons

  void Egg() override;
  void MoveOut() override;

  // The fields above under the names the scene files give them.
  template <class K>
  static void RegisterBatter(engine::TypeBuilder<K>& type) {
    Kitchen::RegisterCommon(type);
    type.Field("bowl", &BatterKitchen::bowl);
    type.Field("sugar", &BatterKitchen::milkJug);
    type.Field("butter", &BatterKitchen::butter);
    type.Field("butterCubes", &BatterKitchen::butterCubes);
    type.Field("butterLayer", &BatterKitchen::butterLayer);
    type.Field("flour", &BatterKitchen::flour);
    type.Field("flourLayer", &BatterKitchen::flourLayer);
    type.Field("sugarLayer", &BatterKitchen::milk);
    type.Field("eggLayer", &BatterKitchen::eggLayer);
    type.Field("egg", &BatterKitchen::egg);
    type.Field("spatula", &BatterKitchen::spatula);
    type.Field("mixing", &BatterKitchen::mixing);
    type.Field("spoonPaste", &BatterKitchen::spoonPaste);
    type.Field("spoon", &BatterKitchen::spoon);
    type.Field("flourparticle", &BatterKitchen::flourParticles);
    type.Field("sugarparticle", &BatterKitchen::milkStream);
    type.Field("flourIndicator", &BatterKitchen::flourIndicator);
    type.Field("sugarIndicator", &BatterKitchen::milkJugIndicator);
    type.Field("butterIndicator", &BatterKitchen::butterIndicator);
    type.Field("eggIndicator", &BatterKitchen::eggIndicator);
    type.Field("spatulaIndicator", &BatterKitchen::spatulaIndicator);
    type.Field("spoonIndicator", &BatterKitchen::spoonIndicator);
    type.Field("spoon2Indicator", &BatterKitchen::fullSpoonIndicator);
    type.Field("trayIndicator", &BatterKitchen::trayIndicator);
    type.Field("cutScene", &BatterKitchen::cover);
    type.Field("fireworks", &BatterKitchen::fireworks);
    type.Field("ToppingParticle", &BatterKitchen::toppingParticles);
    type.Field("panel", &BatterKitchen::panel);
    type.Field("next", &BatterKitchen::nextButton);
    type.Field("final", &BatterKitchen::finalPanel);
    type.Field("buttonIndicator", &BatterKitchen::buttonIndicator);
    type.Method("SelectionScene", &Kitchen::Home);
  }

 protected:
  // Where the kitchens differ until the batter is mixed.
  struct Recipe {
    engine::Vec3 milkScale;
    float milkDelay;
    float flourDelay;
    float stirLayersSeconds;          // the poured layers sinking into the batter
    const char* butterLog = nullptr;  // logged as the butter is taken
  };
  // Where the bowl goes once the batter is mixed, and the dish that comes in its place.
  struct MakeRoom {
    engine::Vec3 bowlTo;
    ObjectRef dish;
    engine::Vec3 dishTo;
    engine::Vec3 spoonTo;
  };
  BatterKitchen(int scene, const Recipe& recipe) : Kitchen(scene), recipe_(recipe) {}

  virtual MakeRoom Room() const = 0;
  // Runs as the mixing clip ends, before the bowl makes room.
  virtual void BatterMixed() {}

  std::vector<DropRule> DropRules() override;
  void Intro() override;

 private:
  void Pour(const ObjectRef& piece);
  void CrackEgg(const ObjectRef& piece, const ObjectRef& bowlTarget);
  void Stir(const ObjectRef& piece);

  Recipe recipe_;
};

}  // namespace game
