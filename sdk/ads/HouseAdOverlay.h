#pragma once
// HouseAdOverlay: what the local ad service shows, drawn above the game: the banner strip
// across the top of the screen, and the full-screen card of an interstitial or rewarded ad
// (its picture, the "Ad" tag, a countdown ring, then the close button; a star once a reward is
// earned). The card covers the game and takes every press while it is up. It follows the
// service's presentation each frame; its buttons are the player's presses on the ads. The
// services create it (kept across scene changes) the first time there is an ad to show.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace sdk::ads {

class LocalAdsService;

class HouseAdOverlay : public engine::Component {
 public:
  void Awake() override;
  void Start() override { Sync(); }
  void Update() override { Sync(); }

  // The parts, for the services' tests and screenshots.
  engine::SceneObject& BannerStrip() const { return *banner_; }
  engine::SceneObject& Card() const { return *card_; }
  engine::SceneObject& CloseButton() const { return *close_; }
  engine::SceneObject& Countdown() const { return *countdown_; }
  engine::SceneObject& RewardStar() const { return *reward_; }
  const engine::Image& CardPicture() const { return *cardPicture_; }
  const engine::Text& CountdownText() const { return *countdownText_; }

 private:
  void Sync();
  engine::Handle<engine::SceneObject> banner_, card_, close_, countdown_, reward_;
  engine::Handle<engine::Image> bannerPicture_, cardPicture_, ring_;
  engine::Handle<engine::Text> countdownText_;
  std::string bannerSprite_, cardSprite_;  // the pictures' names as configured
};

}  // namespace sdk::ads
