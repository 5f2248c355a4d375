#pragma once
// Selection: build index 2, the activity carousel. One card is on screen at a time; Next and
// Previous slide the cards left and right. Each card's button opens its activity through the
// loading screen. At start the rate popup gets its chance and the first card slides in; the
// first slide stops that slide-in, so the card leaves instead of coming back to the middle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class Selection : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kOffScreenX = 15;  // world units either side of the centre

  std::vector<engine::Handle<engine::SceneObject>> Scenes;  // the cards, in carousel order
  engine::Handle<engine::Button> next;
  engine::Handle<engine::Button> previous;
  int counter = 0;  // the card on screen

  void Start() override;
  void Movenext(bool moveNext);
  void MovenextBtn(int moveNext) { Movenext(moveNext != 0); }
  // The card methods by name (one per card row of the scene table) open their scene.
  void OpenActivity(int buildIndex);
  engine::TweenHandle slideIn_;  // the first card's slide-in at start
};

// On an activity button: the button works once "UnlockScene" (finished activities) reaches
// myUnlockInd. Locked buttons are set not interactable in the scene.
class UnlockScene : public engine::Component {
 public:
  int myUnlockInd = 0;
  void Start() override;
};

// Shows its lock mark (a padlock veil) while the button on the same object is not interactable
// and its open mark (a pointing hand) while it is, so a locked card looks locked and opens up
// the moment it unlocks.
class LockedLook : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> lockMark;
  engine::Handle<engine::SceneObject> openMark;  // optional
  void Start() override { Update(); }
  void Update() override;
};

}  // namespace game
