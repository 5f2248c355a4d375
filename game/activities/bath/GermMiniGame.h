#pragma once
// GermMiniGame: one slot of the bath's germ mini game. Six germs (tag "Germ", a box collider
// and a drag tool whose Matcher names their slot) are dragged onto six slots (tag "Match", a 2D
// trigger and this component). A germ is placed the moment its collider enters its own slot,
// while the child still holds it: it is hidden, the slot shows its caught picture (its first
// child), and the sixth placement shows the close button with "well done". A germ on another
// slot is not placed; its drag tool takes it home when it is let go.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/activities/bath/BathManager.h"

namespace game {

class GermMiniGame : public engine::Component {
 public:
  int Matcher = 0;                      // the number of the germ that belongs in this slot
  engine::Handle<BathManager> manager;  // found when the slot starts

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // The close button: the panel goes and the game is put back as it started.
  void CloseMiniGame();
  // Leads on to the patty kitchen through the loading screen.
  void play();
};

}  // namespace game
