#pragma once
// Selection: build index 2, the activity carousel. One card is on screen at a time; Next and
// Previous slide the cards left and right. Each card's button opens its activity through the
// loading screen. At start the rate popup gets its chance and the suggested card slides in (the
// card just unlocked, else the first open one not played in this run, else the one after the
// last played), with the cards before it waiting on the left; only that card shows its pointing
// hand. The first slide stops that slide-in, so the card leaves instead of coming back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Which of a row of choices the hand suggests: `preferred` when it is open and not yet opened
// in this run, else the first open one not yet opened, else the open one after the last opened
// (round the row); 0 when none is open. `opened` lists choices by their place, oldest first.
int SuggestedChoice(const std::vector<bool>& open, const std::vector<int>& opened,
                    int preferred = -1);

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
  engine::TweenHandle slideIn_;  // the suggested card's slide-in at start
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
  bool pointing = true;                          // the open mark is shown (the suggested card)
  void Start() override { Update(); }
  void Update() override;
};

}  // namespace game
