#pragma once
// PattyKitchen: the patty kitchen. The pan and the stove slide in; the player switches the stove
// on (once), the oil bottle comes and is poured the moment it enters the pan, the raw patty
// comes on its plate and fries in the pan for 3 s with smoke and sizzle, then goes onto the bun;
// cheese, onion and tomato follow from the vegetable board, each in reach once the board has come
// and the one before is on, and the upper bun closes the burger.
// Next swaps the assembly for the complete burger with fireworks; the last button leads on to
// the burger stacking game through the loading screen.
//
// Every item carries a PattyDrag, which hands it to the kitchen the moment it enters its drop box
// (the pan, the bun, the burger); the kitchen's drop rules say what each item does there. Order
// rests on three things: items not yet usable are off screen or have no drag or an enabled
// pointer box, a dropped item loses its drag and box for good, and the two step fields itemToPut
// and decorate must match before a drop acts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/SceneTable.h"
#include "game/activities/common/Kitchen.h"

namespace game {

// What the pan takes next.
enum class ITEMTOPUT { oil = 0, patty = 1 };
// Which topping the burger takes next (patty is never asked for).
enum class DECORATE { cheese = 0, onion = 1, tomato = 2, patty = 3 };

class PattyKitchen : public Kitchen {
 public:
  PattyKitchen() : Kitchen(scenes::kFrying) {}
  using Burst = engine::Handle<engine::ParticleSystem>;

  ObjectRef pan;
  ObjectRef stove;  // child 1 is the knob a released "stove button" turns
  ObjectRef oil;    // "oil bottle", with its PattyDrag and indicator from the start
  ITEMTOPUT itemToPut = ITEMTOPUT::oil;
  DECORATE decorate = DECORATE::cheese;
  ObjectRef oilLayer;  // grows while the oil pours
  ObjectRef oilCap;
  ObjectRef patty;       // the raw patty, "peti"
  ObjectRef friedPatty;  // "fri peti", browned while frying
  ObjectRef plate;       // the serving plate
  ObjectRef bun;
  ObjectRef upperBun;
  ObjectRef vegetableBoard;  // brings the toppings
  ObjectRef onion;       // "onion3": its drag from the start, its pointer box off until its turn
  ObjectRef tomato;      // "tomato3", likewise
  ObjectRef cheese;      // "cheese1": its drag comes when the vegetable board has arrived
  ObjectRef pattyPlate;  // brings the raw patty
  ObjectRef completeBurger;
  Burst oilParticles;
  Burst fireworks;
  Burst fire;
  Burst smoke;  // over the pan while the patty fries
  ObjectRef secondOilLayer;  // a second oil picture in the pan, hidden; no step shows it
  ObjectRef nextButton;      // calls FinalBurger
  ObjectRef pattyIndicator, friedPattyIndicator, cheeseIndicator, onionIndicator, tomatoIndicator;
  ObjectRef stoveIndicator;
  ObjectRef finalPanel;  // the panel whose button calls Leave
  ObjectRef stoveButton;

  void StoveButton();
  // The pan's step for the current itemToPut.
  void PutIn();
  void FinalBurger();
  void Leave();

 protected:
  std::vector<DropRule> DropRules() override;
  Contacts ContactRules() const override { return {.heldOnly = false, .whileOver = false}; }
  void Intro() override;

 private:
  void PourOil();
  void FryPatty();
  void PutOnBun(const ObjectRef& item);
  void PutOnBurger(const ObjectRef& item);
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::ITEMTOPUT> {
  static constexpr const char* const values[] = {"oil", "patty"};
  static constexpr const char* const* names = values;
  static constexpr int count = 2;
};
template <>
struct EnumNames<game::DECORATE> {
  static constexpr const char* const values[] = {"cheese", "onion", "tomato", "patty"};
  static constexpr const char* const* names = values;
  static constexpr int count = 4;
};
}  // namespace engine
