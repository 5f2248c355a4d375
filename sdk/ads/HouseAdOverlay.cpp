#include "sdk/ads/HouseAdOverlay.h"

#include <cmath>

#include "engine/input/ModalLayer.h"
#include "engine/render/RectTransform.h"
#include "sdk/OverlayUi.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"

namespace sdk::ads {

using engine::Color;
using engine::Vec2;
using Card = LocalAdsService::Presentation::Card;

namespace {

constexpr float kBannerHeight = 100;
constexpr Vec2 kCardSize{960, 600};
// Pictures for a house ad the configuration gave none.
const char* const kDefaultBanner = "ads/house_banner_kitchen";
const char* const kDefaultCard = "ads/house_card_kitchen";

// Null while there are no services or they have no local ad service; the callers then do nothing.
LocalAdsService* Service() {
  Services* s = Services::Find();
  return s ? s->LocalAds() : nullptr;
}

// Presses that go to the service, looked up when they happen.
void PressClose() {
  if (auto* s = Service()) s->PressClose();
}
void PressCard() {
  if (auto* s = Service()) s->PressCard();
}
void PressBanner() {
  if (auto* s = Service()) s->PressBanner();
}

// Widens a tag to hold its word with `padding` on each side: "Ad" is longer in most languages.
// A widened tag keeps its rounded ends by stretching only its middle.
void FitTag(engine::SceneObject& tag, const engine::Text& word, float padding) {
  auto rect = tag.GetComponent<engine::RectTransform>();
  float wanted = word.PreferredSize().x + 2 * padding;
  if (!rect || wanted <= rect->size.x) return;
  rect->size.x = wanted;
  if (auto image = tag.GetComponent<engine::Image>()) {
    image->type = engine::ImageType::Sliced;
    image->border = {20, 24, 20, 24};
  }
}

}  // namespace

void HouseAdOverlay::Awake() {
  engine::SceneObject& root = Object();

  // The strip hangs from the top edge, across the whole width.
  banner_ = root.CreateChild("Banner");
  auto rect = banner_->AddComponent<engine::RectTransform>();
  rect->size = {0, kBannerHeight};
  rect->pivot = {0.5f, 1};
  rect->SetAnchors({0, 1}, {1, 1});
  bannerPicture_ = ui::AddImage(*banner_, bannerSprite_ = kDefaultBanner);
  ui::AddButton(*banner_, PressBanner)->pressedColor = {0.92f, 0.92f, 0.92f, 1};
  // Left of the play pill at the strip's right end, clear of its rounded corner.
  auto bannerTag = ui::MakeAnchored(*banner_, "Ad tag", {60, 34}, {1, 1}, {1, 1}, {-236, -10});
  ui::AddImage(*bannerTag, "ads/ad_tag");
  FitTag(*bannerTag, *ui::AddText(*bannerTag, "Ad", 20, true), 12);

  // The card: a dim backdrop whose modal layer keeps every press and drag from the game, the
  // picture, its tag, countdown and close.
  card_ = ui::MakeFullScreen(root, "Card");
  ui::AddImage(*card_, "", Color{0.24f, 0.15f, 0.11f, 0.78f});
  card_->AddComponent<engine::ModalLayer>();
  auto picture = ui::MakeElement(*card_, "Picture", kCardSize, {0, -16});
  cardPicture_ = ui::AddImage(*picture, cardSprite_ = kDefaultCard);
  ui::AddButton(*picture, PressCard)->pressedColor = {0.94f, 0.94f, 0.94f, 1};
  auto tag =
      ui::MakeElement(*card_, "Ad tag", {84, 48}, {-kCardSize.x / 2 + 76, kCardSize.y / 2 - 50});
  ui::AddImage(*tag, "ads/ad_tag");
  FitTag(*tag, *ui::AddText(*tag, "Ad", 26, true), 16);

  Vec2 corner{kCardSize.x / 2 - 30, kCardSize.y / 2 - 30};
  countdown_ = ui::MakeElement(*card_, "Countdown", {104, 104}, corner);
  ui::AddImage(*countdown_, "ads/countdown_disc");
  auto ring = ui::MakeElement(*countdown_, "Ring", {104, 104}, {0, 0});
  ring_ = ui::AddImage(*ring, "ads/countdown_ring");
  ring_->type = engine::ImageType::Filled;
  ring_->fillMethod = engine::FillMethod::Radial360;
  ring_->fillOrigin = 2;  // from the top
  auto seconds = ui::MakeElement(*countdown_, "Seconds", {90, 90}, {0, 2});
  countdownText_ = ui::AddText(*seconds, "", 44, true);
  countdownText_->translate = false;

  close_ = ui::MakeElement(*card_, "Close", {100, 107}, corner);
  ui::AddImage(*close_, "ui/btn_close");
  ui::AddButton(*close_, PressClose);

  reward_ = ui::MakeElement(*card_, "Reward", {130, 130}, {0, kCardSize.y / 2 - 10});
  ui::AddImage(*reward_, "ui/star_filled");

  banner_->SetActive(false);
  card_->SetActive(false);
}

void HouseAdOverlay::Sync() {
  LocalAdsService* ads = Service();
  if (!ads) return;
  const LocalAdsService::Presentation& shown = ads->Shown();
  Services* services = Services::Find();
  const bool banner = shown.banner && !(services && services->BannerHeld());
  if (banner_->ActiveSelf() != banner) banner_->SetActive(banner);
  if (banner) {
    std::string name = shown.bannerAd.banner.empty() ? kDefaultBanner : shown.bannerAd.banner;
    if (name != bannerSprite_) bannerPicture_->sprite = ui::FindSprite(bannerSprite_ = name);
  }
  bool card = shown.card != Card::None;
  if (card_->ActiveSelf() != card) {
    card_->SetActive(card);
    // The card draws over the banner.
    if (card) card_->SetAsLastSibling();
  }
  if (!card) return;
  std::string picture = shown.cardAd.card.empty() ? kDefaultCard : shown.cardAd.card;
  if (picture != cardSprite_) cardPicture_->sprite = ui::FindSprite(cardSprite_ = picture);
  bool rewarded = shown.card == Card::Rewarded;
  double total =
      rewarded ? ads->Behaviour().rewardAfterSeconds : ads->Behaviour().closeAfterSeconds;
  countdown_->SetActive(!shown.closeAvailable);
  close_->SetActive(shown.closeAvailable);
  reward_->SetActive(shown.rewardGranted);
  ring_->fillAmount = total > 0 ? float(shown.countdown / total) : 0;
  countdownText_->SetText(std::to_string(int(std::ceil(shown.countdown))));
}

}  // namespace sdk::ads
