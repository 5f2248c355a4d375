#pragma once
// CupCakeManagers: build index 15, the cupcake kitchen. Milk, flour and butter poured into the
// bowl, an egg cracked, the batter stirred, three molds filled one spoonful each in their order,
// the tray baked in the oven, and one cupcake decorated with a topping and a wrapper; the final
// button leads on to the card matching game.
//
// The manager holds the scene's objects and the decoration and end buttons; CupCakeCollisions, on
// each drop target, runs the steps. The dragged pieces carry CupCakeDrag; the step order (which
// drop may run now) lives here, so a drop out of turn or during a playing step runs nothing.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/common/StepChain.h"

namespace game {

class CupCakeManagers : public engine::Component {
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
    kSpoon,  // spoonfuls into the molds, in their order, until the last is full
    kBake,
    kDecorate,
    kServe,
    kFinal,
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
  engine::Handle<engine::SceneObject> tray;     // "tray", given its drag tool at the oven step
  engine::Handle<engine::SceneObject> mold2;    // "mold 2", open at first
  engine::Handle<engine::SceneObject> mold3;    // "mold 3"
  engine::Handle<engine::SceneObject> mold4;    // "mold 4"
  engine::Handle<engine::SceneObject> mixing;   // the batter, "Mixing"
  engine::Handle<engine::SceneObject> spoonPaste;
  engine::Handle<engine::SceneObject> spoon;  // "spoon"
  engine::Handle<engine::SceneObject> moldPaste2;
  engine::Handle<engine::SceneObject> moldPaste3;
  engine::Handle<engine::SceneObject> moldPaste4;
  engine::Handle<engine::SceneObject> oven;  // its drop target is "trayCollider"
  engine::Handle<engine::SceneObject> ovenOpenDoor;
  engine::Handle<engine::SceneObject> ovenClosedDoor;
  engine::Handle<engine::SceneObject> ovenLight;
  engine::Handle<engine::SceneObject> on;
  engine::Handle<engine::SceneObject> off;
  engine::Handle<engine::SceneObject> bakeCake2;
  engine::Handle<engine::SceneObject> bakeCake3;
  engine::Handle<engine::SceneObject> bakeCake4;
  engine::Handle<engine::SceneObject> mold5;
  engine::Handle<engine::SceneObject> bakeCake5;  // the plain cake on the decoration tray
  engine::Handle<engine::SceneObject> finalTray;
  engine::Handle<engine::SceneObject> readyMold1;  // the chosen wrapper
  engine::Handle<engine::SceneObject> final;       // the end panel with the final button
  engine::Handle<engine::ParticleSystem> flourparticle;
  engine::Handle<engine::ParticleSystem> sugarparticle;
  engine::Handle<engine::ParticleSystem> fireworks;
  engine::Handle<engine::ParticleSystem> ToppingParticle;
  std::vector<engine::Sprite> toppingSprites;
  engine::Handle<engine::SceneObject> readyCake1;  // the decorated cake
  std::vector<engine::Sprite> moldSprites;
  engine::Handle<engine::SceneObject> panel;  // children 0 and 1: the two button panels
  engine::Handle<engine::SceneObject> next;   // calls Next
  engine::Handle<engine::SceneObject> flourIndicator;
  engine::Handle<engine::SceneObject> sugarIndicator;
  engine::Handle<engine::SceneObject> butterIndicator;
  engine::Handle<engine::SceneObject> eggIndicator;
  engine::Handle<engine::SceneObject> spatulaIndicator;
  engine::Handle<engine::SceneObject> spoonIndicator;
  engine::Handle<engine::SceneObject> spoon2Indicator;
  engine::Handle<engine::SceneObject> trayIndicator;
  engine::Handle<engine::SceneObject> decorationIndicator;
  engine::Handle<engine::SceneObject> decorationIndicator2;
  engine::Handle<engine::SceneObject> cutScene;  // full-screen cover
  engine::Handle<engine::Button> Button1;        // the wrapper buttons
  engine::Handle<engine::Button> Button2;
  engine::Handle<engine::Button> Button3;
  std::vector<engine::Handle<engine::Button>> gridButton;
  engine::Handle<engine::SceneObject> buttonIndicator;  // the next and final buttons

  StepOrder order;

  void Start() override;

  // A decoration button: a topping (0 to 3) or a wrapper (4 and up).
  void Decorations(int LayerIndex);
  // The next button: the panels leave, the fireworks and the end panel.
  void Next();
  // The final button: on to the card matching game through the loading screen.
  void FINAL();
};

}  // namespace game
