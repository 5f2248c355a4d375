#pragma once
// WaffleManager: build index 16, the waffle kitchen. Milk, flour and butter poured into the
// bowl, an egg cracked, the batter stirred, one spoonful poured into the waffle maker, the maker
// switched on until its bar is full and off again, and the waffle decorated with a syrup, a cream
// and a fruit; the complete button leads on to the cutting board.
//
// The manager holds the scene's objects and every button; WaffleCollision, on each drop target,
// runs the drag steps. The dragged pieces carry CupCakeDrag; the step order (which drop or press
// may run now) lives here, so a drop out of turn or a second press runs nothing.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/common/StepChain.h"

namespace game {

class WaffleManager : public engine::Component {
 public:
  enum Step {
    kIntro = 0,
    kMilk,
    kFlour,
    kButter,
    kEgg,
    kEggCracked,
    kStir,
    kMixed,
    kScoop,
    kPour,
    kSwitchOn,
    kSwitchOff,
    kDecorate,
    kChoose,  // syrup, cream and fruit, in any order, as often as the child likes
    kComplete,
    kDone
  };

  engine::Handle<engine::SceneObject> bowl;    // its drop target is "bowl"
  engine::Handle<engine::SceneObject> sugar;   // the milk jug, "Milk"
  engine::Handle<engine::SceneObject> butter;  // "BUTTER"
  engine::Handle<engine::SceneObject> buttercube1;
  engine::Handle<engine::SceneObject> buttercube2;
  engine::Handle<engine::SceneObject> buttercube3;
  engine::Handle<engine::SceneObject> butterLayer;
  engine::Handle<engine::SceneObject> flour;  // "flour"
  engine::Handle<engine::SceneObject> flourLayer;
  engine::Handle<engine::SceneObject> sugarLayer;  // the milk in the bowl
  engine::Handle<engine::SceneObject> eggLayer;
  engine::Handle<engine::SceneObject> egg;      // "full egg"
  engine::Handle<engine::SceneObject> spatula;  // "spatula"
  engine::Handle<engine::SceneObject> Baker;    // the waffle maker, drop target "Baker"
  engine::Handle<engine::SceneObject> closedBaker;
  engine::Handle<engine::SceneObject> OpenedBaker;
  engine::Handle<engine::SceneObject> mixing;  // the batter being stirred
  engine::Handle<engine::SceneObject> spoonPaste;
  engine::Handle<engine::SceneObject> spoon;  // "spoon"
  engine::Handle<engine::SceneObject> final;  // end panel
  engine::Handle<engine::ParticleSystem> flourparticle;
  engine::Handle<engine::ParticleSystem> sugarparticle;
  engine::Handle<engine::ParticleSystem> pasteparticle;
  engine::Handle<engine::ParticleSystem> fireworks;
  engine::Handle<engine::ParticleSystem> ToppingParticle;
  engine::Handle<engine::ParticleSystem> SmokeParticle;
  engine::Handle<engine::SceneObject> panel;  // children 0 and 1 leave upward on Next
  engine::Handle<engine::SceneObject> next;   // calls Next
  engine::Handle<engine::SceneObject> flourIndicator;
  engine::Handle<engine::SceneObject> sugarIndicator;  // destroyed when the mixing ends
  engine::Handle<engine::SceneObject> butterIndicator;
  engine::Handle<engine::SceneObject> eggIndicator;
  engine::Handle<engine::SceneObject> spatulaIndicator;
  engine::Handle<engine::SceneObject> spoonIndicator;
  engine::Handle<engine::SceneObject> spoon2Indicator;
  engine::Handle<engine::SceneObject> trayIndicator;
  engine::Handle<engine::SceneObject> cutScene;
  engine::Handle<engine::SceneObject> PasteLayer;   // raw batter in the maker
  engine::Handle<engine::SceneObject> cookedLayer;  // the baked waffle in the maker
  engine::Handle<engine::SceneObject> Bar;          // the baking bar
  engine::Handle<engine::SceneObject> On;           // calls ONBAKE
  engine::Handle<engine::SceneObject> Off;          // calls OFFBAKE
  engine::Handle<engine::SceneObject> fillbar;      // the bar's fill image
  engine::Handle<engine::SceneObject> Decoratebtn;  // calls Decorate
  engine::Handle<engine::SceneObject> finaltray;    // the plate with the waffle
  engine::Handle<engine::SceneObject> grid1;        // the decoration buttons
  engine::Handle<engine::SceneObject> grid2;
  engine::Handle<engine::SceneObject> Complete;  // calls Completebtn
  engine::Handle<engine::Button> Button1;        // the decoration tabs
  engine::Handle<engine::Button> Button2;
  engine::Handle<engine::Button> Button3;
  std::vector<engine::Handle<engine::SceneObject>> grids;  // one choice panel shown at a time
  engine::Handle<engine::SpriteRenderer> syrup;
  engine::Handle<engine::SpriteRenderer> cream;
  engine::Handle<engine::SpriteRenderer> fruit;
  std::vector<engine::Sprite> syrups;
  std::vector<engine::Sprite> creams;
  std::vector<engine::Sprite> fruits;
  engine::Handle<engine::SceneObject> mixing1;  // the finished batter, drop target "Mixing1"
  engine::Handle<engine::SceneObject> buttonIndicator;  // the maker's buttons and the choices

  StepOrder order;

  void Start() override;

  void ONBAKE();
  void OFFBAKE();
  void Decorate();
  void Decorations(int LayerIndex);
  void Syrups(int layerIndex);
  void Creams(int layerIndex);
  void Fruits(int layerIndex);
  void Check();
  void Completebtn();
  void Next();
  void FINAL();

 private:
  void Choose(engine::SpriteRenderer& layer, const std::vector<engine::Sprite>& choices, int index);
  // The hand on what to press next while decorating.
  void PointAtNextChoice();
  bool nextPressed_ = false, finalPressed_ = false;
};

}  // namespace game
