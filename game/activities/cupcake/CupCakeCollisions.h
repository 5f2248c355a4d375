#pragma once
// CupCakeCollisions: on each drop target of the cupcake kitchen ("bowl", "Mixing", the molds
// "mold 2" to "mold 4", "trayCollider"). A dragged piece entering its trigger runs the step that
// the pair of names stands for, if the step order lets it run now; any other contact runs nothing
// and the drag tool takes the piece home. It also hosts the steps that follow an animation's end
// (Egg, MoveOut), the baking, and the way home to the selection.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/activities/cupcake/CupCakeManagers.h"

namespace engine {
class Collider2D;
}

namespace game {

class CupCakeCollisions : public engine::Component {
 public:
  engine::Handle<CupCakeManagers> manager;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  void Egg();
  void MoveOut();
  void AfterBake();
  void CupCakeMake() {}
  // A scene button: back to the selection through the loading screen.
  void SelectionScene();

 private:
  engine::Handle<engine::Component> Owner() const {
    return engine::Handle<engine::Component>(manager.Get());
  }
  void Intro();
  void Dispatch(engine::Collider2D& other, bool entered);
  void Ingredient(int step, const engine::Handle<engine::SceneObject>& piece);
  void Scoop();
  void FillMold(const engine::Handle<engine::SceneObject>& target);
  void ToOven();
  void Bake(const engine::Handle<engine::SceneObject>& tray);
};

}  // namespace game
