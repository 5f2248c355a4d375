/*
 * Builds a hidden full-screen panel once and reuses it for every question. Ask stores the address
 * and callback, draws fresh numbers and shows the panel; PressNumber then checks each tap against
 * expected_[entered_]. A wrong tap, Cancel and the last right tap all end in Close, which hides
 * the panel and clears the question's state. Awake has to run before Ask, which writes through the
 * handles made there.
 */
#include "sdk/GrownUpGate.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ModalLayer.h"
#include "sdk/OverlayUi.h"

namespace sdk {

using engine::Color;
using engine::Log;

namespace {

// In English; the catalogue gives them in the player's language.
const std::string kWords[] = {"zero", "one", "two",   "three", "four",
                              "five", "six", "seven", "eight", "nine"};

// Not the game's seeded source: the numbers must not repeat from run to run.
int RandomNumber() {
  // Seeded on the first call and then kept, so later questions continue one sequence. Nothing
  // locks it, so calls belong on one thread.
  static std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive and match the pad's keys; a zero could never be tapped. Repeats such
  // as 4, 4, 7 are possible.
  return std::uniform_int_distribution<int>(1, 9)(generator);
}

}  // namespace

void GrownUpGate::Awake() {
  engine::SceneObject& root = Object();
  panel_ = ui::MakeFullScreen(root, "Grown-up Gate");
  ui::AddImage(*panel_, "", Color{0.24f, 0.15f, 0.11f, 0.85f});
  panel_->AddComponent<engine::ModalLayer>();  // nothing under it takes a press or a drag

  // Tall enough that the title and the pad's bottom row keep clear of the board's wooden frame.
  auto board = ui::MakeElement(*panel_, "Gate Board", {760, 640}, {0, 0});
  ui::AddImage(*board, "ui/panel_large");
  auto title = ui::MakeElement(*board, "Gate Title", {640, 56}, {0, 222});
  ui::AddText(*title, "For grown-ups", 40, true);
  auto hint = ui::MakeElement(*board, "Gate Hint", {640, 40}, {0, 174});
  ui::AddText(*hint, "To leave the game, tap these numbers in order:", 26, false);
  auto words = ui::MakeElement(*board, "Gate Words", {640, 56}, {0, 124});
  words_ = ui::AddText(*words, "", 38, true, Color{0.95f, 0.36f, 0.47f, 1});
  words_->translate = false;  // put together from words already translated

  for (int i = 0; i < kDigits; ++i) {
    // With three dots the x positions are -50, 0 and 50, centred on the board; another kDigits
    // would need a new start offset.
    auto dot = ui::MakeElement(*board, "Gate Dot " + std::to_string(i + 1), {36, 36},
                               {float(-50 + 50 * i), 80});
    ui::AddImage(*dot, "ui/star_filled");
    dots_.push_back(dot);
  }
  for (int n = 1; n <= 9; ++n) {
    // For n = 6 this gives row 1, column 2, so the key sits at (140, -102).
    int row = (n - 1) / 3, column = (n - 1) % 3;
    auto key = ui::MakeElement(*board, "Gate Number " + std::to_string(n), {120, 92},
                               {float(-140 + 140 * column), float(-2 - 100 * row)});
    ui::AddImage(*key, "ui/pill_sky");
    auto label = ui::MakeElement(*key, "Label", {110, 80}, {0, 6});
    ui::AddText(*label, std::to_string(n), 44, true, Color::White())->translate = false;
    // The click holds a handle instead of a bare this, so a press after the gate is gone does
    // nothing.
    engine::Handle<GrownUpGate> self(this);
    ui::AddButton(*key, [self, n] {
      if (self) self->PressNumber(n);
    });
  }
  // The way back, big and plain in the top right corner of the board.
  auto close = ui::MakeElement(*board, "Gate Close", {100, 107}, {330, 280});
  ui::AddImage(*close, "ui/btn_close");
  engine::Handle<GrownUpGate> self(this);
  ui::AddButton(*close, [self] {
    if (self) self->Cancel();
  });
  panel_->SetActive(false);
}

std::string GrownUpGate::NumberWord(int number) {
  // Also keeps the index inside kWords; numbers out of range come back as digits.
  if (number < 0 || number > 9) return std::to_string(number);
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->Messages().Translate(kWords[number]) : kWords[number];
}

bool GrownUpGate::IsShowing() const {
  return panel_ && panel_->ActiveSelf();
}

void GrownUpGate::Ask(const std::string& url, std::function<void()> opened) {
  // The earlier question's callback is dropped without being run.
  if (IsShowing()) Cancel();
  url_ = url;
  opened_ = std::move(opened);
  expected_.clear();
  std::string text;
  for (int i = 0; i < kDigits; ++i) {
    expected_.push_back(RandomNumber());
    text += (i ? ", " : "") + NumberWord(expected_.back());
  }
  words_->SetText(text);
  entered_ = 0;
  for (auto& d : dots_)
    d->SetActive(false);
  Object().SetAsLastSibling();
  panel_->SetActive(true);
  Log::Info("Grown-up gate shown for " + url);
}

void GrownUpGate::PressNumber(int number) {
  if (!IsShowing()) return;
  // While the panel shows, entered_ stays below expected_.size(), because the last right tap
  // closes it. With 4, 7, 2 expected, tapping 4 then 2 fails at index 1.
  if (number != expected_[entered_]) {
    Log::Info("Grown-up gate failed: nothing opened (" + url_ + ")");
    Close();
    return;
  }
  dots_[entered_]->SetActive(true);
  if (++entered_ < expected_.size()) return;
  // Close clears url_ and opened_, so both are taken out first. Closing before the callback runs
  // also lets it call Ask again without the new question being wiped.
  std::string url = url_;
  auto opened = std::move(opened_);
  Close();
  Log::Info("Opening address " + url);
  engine::Engine::Current().GetPlatform().OpenUrl(url);
  if (opened) opened();
}

void GrownUpGate::Cancel() {
  if (!IsShowing()) return;
  Log::Info("Grown-up gate cancelled: nothing opened (" + url_ + ")");
  Close();
}

// Never runs opened_; callers that log the address must do so before calling this.
void GrownUpGate::Close() {
  panel_->SetActive(false);
  url_.clear();
  opened_ = nullptr;
  expected_.clear();
  entered_ = 0;
}

}  // namespace sdk
