#pragma once
// PizzaCollisions: on each drop target of the pizza kitchen ("Bowl", "Dough1", "PizzaCollider").
// A dragged piece entering its trigger runs the step that the pair of names stands for (water,
// baking powder and egg into the bowl, the spatula stirring it, the rolling pin and the grater
// over the dough, the tray into the oven), if the step order lets it run now; any other contact
// runs nothing and the drag tool takes the piece home. It also hosts the steps that follow an
// animation's end (Egg, MoveOut), the topping buttons and the baking.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/activities/pizza/PizzaManager.h"

namespace engine {
class Collider2D;
}

namespace game {

class PizzaCollisions : public engine::Component {
 public:
  engine::Handle<PizzaManager> manager;
  int clickCounter = 0;  // topping buttons pressed through this instance

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  void Egg();      // the egg has cracked into the bowl
  void MoveOut();  // the batter is mixed
  void ToppingClick(int layerIndex);
  void AfterBake();

 private:
  // The scene's chains belong to the manager, which lives as long as the scene (a drop
  // target is hidden on the way, its chain must go on).
  engine::Handle<engine::Component> Owner() const {
    return engine::Handle<engine::Component>(manager.Get());
  }
  void Intro();
  void Dispatch(engine::Collider2D& other);
  void PourWater(const engine::Handle<engine::SceneObject>& jug);
  void PourPowder(const engine::Handle<engine::SceneObject>& box);
  void CrackEgg(const engine::Handle<engine::SceneObject>& whole);
  void Stir(const engine::Handle<engine::SceneObject>& tool);
  void Roll(const engine::Handle<engine::SceneObject>& pin);
  void ToppingsDone();
  void Grate(const engine::Handle<engine::SceneObject>& grater);
  void IntoOven(const engine::Handle<engine::SceneObject>& tray);
};

}  // namespace game
