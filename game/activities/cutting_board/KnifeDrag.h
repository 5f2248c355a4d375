#pragma once
// KnifeDrag: the knife's drag on the cutting board. A press takes the knife up (drawn in
// front of everything), each drag step puts it under the finger, and the moment it enters the
// board's box the stroke starts while the finger is still down: the drag removes itself and the
// knife's pointer box, and the board (the CuttingBoard on "Cutting Scene") plays the stroke.
// The release point counts as a last drag step, so a knife let go over the board cuts however
// briefly it was there. A release anywhere else puts the knife back at its rest at once, having
// cut nothing.
//
// The component needs a pointer box on its object; added to an object without one it gives the
// object a box the size of its sprite.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "sdk/Signal.h"

namespace game {

class KnifeDrag : public engine::Component, public engine::PointerReceiver {
 public:
  // The board's box: a knife whose position enters it (all bounds strict) starts a stroke.
  static constexpr float kBoardMinX = -2.5f, kBoardMaxX = 0.5f;
  static constexpr float kBoardMinY = -3.6f, kBoardMaxY = 1.0f;

  bool showIndicator = false;               // ind hidden while held, shown on release
  engine::Handle<engine::SceneObject> ind;  // managed when showIndicator is set
  bool didAction = false;                   // while set, drag steps are ignored

  void Awake() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  static bool InBoardBox(engine::Vec3 p);

 private:
  engine::Vec3 PointerWorld() const;
  // Puts the knife under the finger (logged as what, unless null) and starts the stroke when it
  // is in the board's box; true if it did.
  bool FollowFinger(const char* what);

  engine::Vec3 screenPoint;  // its z is the pointer's depth; nothing sets it
  engine::Vec3 offset;       // object position minus the pointer's world point at the press
  sdk::Signal<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};

}  // namespace game
