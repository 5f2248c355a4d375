#pragma once
// BurgerDrag: the stack of the stacking game, on the bottom bun. The player slides it along the
// bottom line, the whole stack kept on the screen and clear of the bar; an ingredient whose
// middle lands over the picture of the bun or of what is stacked on it is caught (it becomes
// the stack's last child, the stack's collider grows one layer and widens to the stack's
// picture, the bar grows and the order counts down), one that lands beside it is spun away and
// falls on. Catching the top bun before the order is complete restarts the game (the scene
// "Mini Game 1" unloaded and loaded again); completing the order stops the dropper and shows the
// button that leads on. The stack squashes a little as it grows.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace game {

class BurgerDrag : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr float kStackY = -2.69f;
  static constexpr float kBarGap = 0.1f;  // kept between the bar and the stack
  static constexpr float kLayerOffset = 0.1278044f, kLayerHeight = 0.2556088f;
  static constexpr float kFullBar = 5.39f, kBarWidth = 0.52f;
  static constexpr int kMinOrder = 9, kMaxOrder = 16;
  static constexpr const char* kSceneName = "Mini Game 1";

  // The order is complete: the dropper stops and nextButton shows. Lives for the run.
  // Kept for the run: the order is complete, and the first style is unlocked.
  struct Order : engine::System {
    bool done = false;
    bool unlockStyle1 = false;
  };
  static Order& ForRun();
  static bool& done();
  static bool& unlockStyle1();

  engine::Vec3 objectInitialPosition;  // the stack's position at the last press
  bool dragEnable = true;
  std::vector<engine::Handle<engine::SpriteRenderer>> stackSprites;  // every sprite under it
  std::vector<int> initialSortingOrders;                             // theirs at start
  engine::Vec3 offset;
  float colliderOffsetY = 0;  // the y of the stack's collider offset; grows with the stack
  float colliderHeight = 0;   // the collider's height; grows with the stack
  float barStep = 0;          // bar growth per catch: the full bar over the order
  engine::Handle<engine::SceneObject> nextButton;
  engine::Handle<engine::Text> counter;
  int count = 0;                                    // ingredients still to catch
  engine::Handle<engine::SceneObject> hand;         // on the bun until the player first slides it
  engine::Handle<engine::SpriteRenderer> bun;       // the bottom bun's picture
  engine::Handle<engine::SpriteRenderer> barFrame;  // the bar the stack keeps clear of

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnCollisionEnter2D(const engine::Collision2D& contact) override;
  // Restarts the game: the scene unloaded and loaded again by name.
  void next();
  // The button shown at the end: on through the loading screen.
  void LeaveGame();

 private:
  // What a catch lands on: the bun's and the caught ingredients' pictures, side to side.
  engine::Bounds2 StackPicture() const;
  // The stack's x range: every picture under it on the screen and right of the bar.
  float MinX() const;
  float MaxX() const;
  void Catch(engine::SceneObject& ingredient);
  void Squash();
  // Moves the stack sideways to x, or as near as its range lets it.
  void SlideTo(float x);
  // The collider across the stack's picture, so whatever falls on it touches it.
  void FitCollider();
  // Left and right of the stack's x: how far everything drawn under it reaches.
  std::pair<float, float> DrawnReach() const;
  int squashedAt_ = 0;      // the child count the last squash was started for
  size_t ownChildren_ = 0;  // the bun's own children (its shadow, its picture) before any catch
};

}  // namespace game
