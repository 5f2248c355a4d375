#pragma once
// BurgerDropper: the stacking game's dropper. The instruction panel shows for 2 s; then one
// ingredient a second, of a kind drawn at random (cheese, cucumber, leaf, patty or the top bun,
// each as likely), falls from a random point of the drop line, each drawn above the one before.
// The drop line lies just above the view's top edge at every screen shape, so each ingredient
// falls in from out of sight.
// It stops once the order is complete. Ingredients that fall past the bottom of the screen are
// cleared away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class BurgerDropper : public engine::Component {
 public:
  static constexpr float kDropMinX = 22, kDropMaxX = 27.5f;
  static constexpr float kDropClearance = 0.1f;  // between the view's top and a new drop
  static constexpr float kGoneBelowY = -8;

  // The five kinds, as template names; top is the top bun.
  std::string cheese, cucumber, leaf, patty, top;
  int sortingOrder = 0;  // raised before every drop and given to it
  engine::Handle<engine::SceneObject> popUp;

  void Start() override;
  void Update() override;
  void HidePopUp();
  void generate();
  void next();

  // The template of kind 1 to 5.
  const std::string& Kind(int kind) const;

 private:
  std::vector<engine::Handle<engine::SceneObject>> dropped_;
};

}  // namespace game
