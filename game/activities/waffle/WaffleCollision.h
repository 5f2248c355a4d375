#pragma once
// WaffleCollision: on each drop target of the waffle kitchen ("bowl", "Mixing1", "Baker"). A
// dragged piece entering its trigger runs the step that the pair of names stands for, if the step
// order lets it run now; any other contact runs nothing and the drag tool takes the piece home.
// It also hosts the steps that follow an animation's end (Egg, MoveOut) and the way home.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/activities/waffle/WaffleManager.h"

namespace engine {
class Collider2D;
}

namespace game {

class WaffleCollision : public engine::Component {
 public:
  engine::Handle<WaffleManager> manager;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  void Egg();
  void MoveOut();
  // A scene button: back to the selection through the loading screen.
  void SelectionScene();

 private:
  engine::Handle<engine::Component> Owner() const {
    return engine::Handle<engine::Component>(manager.Get());
  }
  void Intro();
  void Dispatch(engine::Collider2D& other, bool entered);
  void Ingredient(int step, const engine::Handle<engine::SceneObject>& piece);
  void PourIntoMaker(const engine::Handle<engine::SceneObject>& spoon);
};

}  // namespace game
