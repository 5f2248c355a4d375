#pragma once
// MatchingCard: one card of the card matching game, build index 8. Fourteen face-down cards
// (seven pairs of pictures) lie on the table; the child turns two at a time. A pair whose pictures are
// the same sprite stays open with a burst and is out of play; any other pair turns back, and no
// card can be pressed until it has. Seven pairs win and pop in the button to go on; a time bar
// runs down meanwhile, and once it is empty the failure panel is shown, once; it offers a new
// round beside the way back to the selection.
//
// Every card carries this component and the table's state is shared by all of them (ForRun()).
// Each card lowers the bar by its share every frame, so the bar empties in the same game time on
// every device (71.3 s for fourteen cards) and stops while the game is paused. The first card of
// `gameobjects` acts for the table at the start: it deals the cards to shuffled places, shows the
// instructions, and reports the scene's start.
//
// A card: its own sprite renderer shows the back (sorting order 2 face down, -1 face up) over its
// first child's first child, the picture; a box collider is its pointer target. The time bar is
// the object named "empty", whose first child is drawn sliced at the width of the time left.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class MatchingCard : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr int kPairs = 7;
  static constexpr float kFullBar = 5.39f;  // the time bar's width at the start
  // The bar's width each card takes away per game second: 0.00009 per frame at 60 frames.
  static constexpr float kBarPerCardPerSecond = 0.00009f * 60;
  static constexpr float kTurnSeconds = 0.15f;  // each half of a turn
  static constexpr float kInstructionSeconds = 2;
  static constexpr float kTurnBackDelay = 0.4f;
  static constexpr float kFailureDelay = 0.5f;

  std::vector<engine::Handle<engine::SceneObject>> gameobjects;  // every card of the table
  engine::Handle<engine::SceneObject> nextButton;                // the way on after seven pairs
  engine::Handle<engine::SceneObject> popUp;                     // the instructions, for 2 s
  engine::Handle<engine::SceneObject> fail;                      // the failure panel
  std::vector<engine::Handle<engine::ParticleSystem>> bursts;    // one per card of a found pair
  engine::Handle<engine::ParticleSystem> fireworks;              // the win
  bool OneTime = false;  // the game is won: this card's per-frame step is over

  void Start() override;
  void Update() override;
  void OnPointerDown() override;

  // The instructions go and the cards can be pressed.
  void ShowCards();
  // The failure panel, unless the table was won meanwhile.
  void ShowFailure();
  // The two cards of a failed attempt turn face down again; then every card still in play can
  // be pressed.
  void TurnPairBack();
  // The failure panel's button: "Clicked", then the selection through the loading screen.
  void BackToSelection();
  // The failure panel's other button: "Clicked", then a new round of cards at once.
  void PlayAgain();
  // The win's button: the selection through the loading screen.
  void Finish();

  bool FaceUp() const;
  std::string Picture() const;  // the name of the face's sprite

  // The table's state, shared by every card of it for the run.
  struct Table : engine::System {
    std::string gameobjectsNames[2];  // the cards turned in the current attempt
    int doCheck = 0;                  // cards turned in the current attempt (0, 1 or 2)
    int numberOfMatches = 0;          // pairs found
    float barDecrement = kFullBar;    // time left, as the drawn width of the time bar
    bool failureScheduled = false;    // the failure panel has been scheduled (it is, once)
    bool busy = false;                // a card is turning or a pair waits to turn back
  };
  static Table& ForRun();

 private:
  bool IsLead() const;
  // Switches the collider of every card still in play (not yet matched) on or off.
  void SetTableColliders(bool on) const;
  void SetOwnCollider(bool on) const;
  // Half a turn to the edge, the side shown switched, half a turn back; then done.
  void Turn(int backOrder, std::function<void()> done);
  void Turned();
  void Compare();
  engine::Handle<MatchingCard> CardNamed(const std::string& name) const;
  void DrawBar() const;

  engine::Handle<engine::SpriteRenderer> timeBar_;
};

}  // namespace game
