#pragma once
// waffleCollideM: on each drop target of the second waffle kitchen (the purple bowl, the batter
// bowl "BOWL" and the maker's base "waffle maker base "): an ingredient entering the target's
// trigger starts the step its name and the target's name call for (wafflesManager).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/activities/waffle_batter/wafflesManager.h"

namespace game {

class waffleCollideM : public engine::Component {
 public:
  engine::Handle<wafflesManager> mainController;  // found at start

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
