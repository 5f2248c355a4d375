#pragma once
// KitchenChooser: the kitchen behind the selection's cooking card, a row of dish cards; each card
// opens its kitchen through the loading screen. The pointing hand stands on the first dish not
// yet cooked in this run (the one after the last cooked, once every dish was), placed where the
// scene puts it on the first card, moved by as much as that card is from the suggested one.
// BackButton: a way back from a scene that has no flow of its own (the kitchen chooser, the
// stand-in scenes of activities not built yet, the ad test panel): through the loading screen
// to a fixed build index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class KitchenChooser : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> cards;  // the dish cards, in order
  std::vector<int> kitchens;  // the build index each card opens, in the same order
  engine::Handle<engine::SceneObject> hand;

  void Awake() override;
  void OpenKitchen(int buildIndex);  // bound to each dish card's button
};

class BackButton : public engine::Component {
 public:
  int backTo = 2;  // build index the button leads to
  void BackBtnClicked();
};

}  // namespace game
