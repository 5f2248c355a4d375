#pragma once
// KitchenChooser: the kitchen behind the selection's cooking card, a row of dish cards; each card
// opens its kitchen through the loading screen.
// BackButton: a way back from a scene that has no flow of its own (the kitchen chooser, the
// stand-in scenes of activities not built yet, the ad test panel): through the loading screen
// to a fixed build index.
#include "engine/core/Component.h"

namespace game {

class KitchenChooser : public engine::Component {
 public:
  void OpenKitchen(int buildIndex);  // bound to each dish card's button
};

class BackButton : public engine::Component {
 public:
  int backTo = 2;  // build index the button leads to
  void BackBtnClicked();
};

}  // namespace game
