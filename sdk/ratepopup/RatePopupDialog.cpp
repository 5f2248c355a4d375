/*
 * Builds the dialog's scene objects once, then mirrors the rate popup's state onto them. Sync
 * reads the showing flag and the star count from the popup, while taps go the other way, into
 * SelectStars and Choose. The dialog keeps no answer of its own, so a tap becomes visible at the
 * next Sync.
 */
#include "sdk/ratepopup/RatePopupDialog.h"

#include "engine/input/ModalLayer.h"
#include "sdk/OverlayUi.h"
#include "sdk/Services.h"
#include "sdk/ratepopup/LocalRatePopup.h"

namespace sdk::ratepopup {

using engine::Color;
using Choice = LocalRatePopup::Choice;

namespace {

// Looked up at each use, not stored; null when there are no services or no local popup, so callers
// check it.
LocalRatePopup* Popup() {
  Services* s = Services::Find();
  return s ? s->LocalRatePopup() : nullptr;
}

void Choose(Choice c) {
  if (auto* p = Popup()) p->Choose(c);
}

const Color kWhite = Color::White();

}  // namespace

void RatePopupDialog::Awake() {
  engine::SceneObject& root = Object();
  filled_ = ui::FindSprite("ui/star_filled");
  empty_ = ui::FindSprite("ui/star_empty");

  panel_ = ui::MakeFullScreen(root, "Rate dialog");
  ui::AddImage(*panel_, "", Color{0.24f, 0.15f, 0.11f, 0.7f});
  panel_->AddComponent<engine::ModalLayer>();  // the game under it gets no press or drag

  auto board = ui::MakeElement(*panel_, "Board", {700, 460}, {0, 0});
  ui::AddImage(*board, "ui/panel_large");
  auto title = ui::MakeElement(*board, "Title", {600, 60}, {0, 140});
  ui::AddText(*title, "Do you like playing with the bunny?", 38, true);
  auto hint = ui::MakeElement(*board, "Hint", {600, 40}, {0, 88});
  ui::AddText(*hint, "Tap the stars, then tell us!", 26, false);

  for (int i = 0; i < 5; ++i) {
    // Centres run -220, -110, 0, 110, 220; at 88 wide, neighbours are 22 apart.
    auto star = ui::MakeElement(*board, "Star " + std::to_string(i + 1), {88, 88},
                                {float(-220 + 110 * i), 8});
    starImages_.push_back(ui::AddImage(*star, "ui/star_empty"));
    // The index is captured by value because the loop variable is gone when a tap arrives; star 0
    // reports 1.
    stars_.push_back(ui::AddButton(*star, [i] {
      if (auto* p = Popup()) p->SelectStars(i + 1);
    }));
  }

  // The name serves as both object name and visible label, so changing it changes the button's
  // text.
  auto pill = [&](const char* name, const char* sprite, float x, Choice choice) {
    auto o = ui::MakeElement(*board, name, {190, 76}, {x, -128});
    ui::AddImage(*o, sprite);
    auto label = ui::MakeElement(*o, "Label", {180, 60}, {0, 6});
    ui::AddText(*label, name, 32, true, kWhite);
    return ui::AddButton(*o, [choice] { Choose(choice); });
  };
  rate_ = pill("Rate", "ui/pill_green", -205, Choice::Rate);
  later_ = pill("Later", "ui/pill_sky", 0, Choice::Later);
  never_ = pill("Never", "ads/pill_strawberry", 205, Choice::Never);

  panel_->SetActive(false);
}

void RatePopupDialog::Sync() {
  LocalRatePopup* popup = Popup();
  bool showing = popup && popup->IsShowing();
  if (panel_->ActiveSelf() != showing) panel_->SetActive(showing);
  if (!showing) return;
  // With 3 stars selected, indices 0 to 2 are filled and 3 and 4 are empty.
  for (size_t i = 0; i < starImages_.size(); ++i)
    starImages_[i]->sprite = int(i) < popup->SelectedStars() ? filled_ : empty_;
}

}  // namespace sdk::ratepopup
