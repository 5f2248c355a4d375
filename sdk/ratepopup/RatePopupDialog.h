#pragma once
// RatePopupDialog: the rate popup as the player sees it, above the game: a wooden panel with a
// question, five stars to tap and the three answers "Rate", "Later" and "Never". A dim backdrop
// takes every press while it is up. It follows the local rate popup each frame and hands the
// taps to it; the services create it (kept across scene changes) the first time the popup shows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"

namespace sdk::ratepopup {

class RatePopupDialog : public engine::Component {
 public:
  void Awake() override;
  void Start() override { Sync(); }
  void Update() override { Sync(); }

  // The parts, for tests and screenshots.
  engine::SceneObject& Panel() const { return *panel_; }
  engine::Button& Star(int index) const { return *stars_[size_t(index)]; }
  engine::Button& RateButton() const { return *rate_; }
  engine::Button& LaterButton() const { return *later_; }
  engine::Button& NeverButton() const { return *never_; }

 private:
  void Sync();
  engine::Handle<engine::SceneObject> panel_;
  std::vector<engine::Handle<engine::Button>> stars_;
  std::vector<engine::Handle<engine::Image>> starImages_;
  engine::Handle<engine::Button> rate_, later_, never_;
  engine::Sprite filled_, empty_;
};

}  // namespace sdk::ratepopup
