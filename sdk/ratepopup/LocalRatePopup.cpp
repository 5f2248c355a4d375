/*
 * Keeps the counts and answers that decide when to ask for a rating, and runs one showing from its
 * opening to the player's answer. The constructor loads the records and counts this launch; later
 * events add to them, ConditionsHold compares them with the configured thresholds, and Open starts
 * a showing that Choose ends. Changes go into records_ first and then through Save, so a run
 * without a usable file still counts in memory. While showing_ is set a second opening is refused;
 * while it is clear, stars and answers are ignored.
 */
#include "sdk/ratepopup/LocalRatePopup.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/SafeFile.h"
#include "sdk/DataFiles.h"
#include "sdk/Links.h"

namespace sdk::ratepopup {

using nlohmann::json;

namespace {
constexpr double kSecondsPerDay = 86400;
}

LocalRatePopup::LocalRatePopup(RatePopupConfig config, std::string recordsPath,
                               std::function<double()> clock, bool saveLaunchLater)
    : config_(std::move(config)),
      path_(std::move(recordsPath)),
      clock_(clock ? std::move(clock) : std::function<double()>(WallClockSeconds)) {
  Load();
  // Zero means Load found no usable records. Both times then start together, so the days waited
  // begin at 0.
  if (records_.firstRun == 0) records_.firstRun = records_.countingSince = clock_();
  records_.launches = engine::SaturatingAdd(records_.launches, 1);
  unsaved_ = true;
  if (!saveLaunchLater) Save();
}

LocalRatePopup::~LocalRatePopup() {
  SavePending();
}

void LocalRatePopup::SavePending() {
  if (unsaved_) Save();
}

// A missing file leaves the defaults, an unreadable one also blocks saving through cannotSave_,
// and one with bad content is renamed so that counting can start afresh.
void LocalRatePopup::Load() {
  records_ = {};
  if (path_.empty()) return;
  engine::RemoveStaleTemporaries(path_);
  engine::FileRead file = engine::ReadRegularFile(path_);
  if (file.status == engine::FileRead::Status::Missing) return;
  if (file.status != engine::FileRead::Status::Read) {
    cannotSave_ = file.why;
    engine::Log::Error("Rate popup records " + path_ + " cannot be read (" + file.why +
                       "); they are left as they are and this run counts without saving");
    return;
  }
  // With exceptions off, a syntax error gives a discarded value, which the check below reports
  // like any other bad content.
  json doc = json::parse(file.text, nullptr, false);
  std::string why;
  try {
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("not a JSON object");
    // Every number is checked: a record edited or damaged outside the game must not turn into
    // an undefined conversion or a counter that wraps.
    auto count = [&](const char* key, bool required) {
      if (!doc.contains(key)) {
        if (required) throw std::runtime_error(std::string("no ") + key);
        return 0;
      }
      std::optional<int> v = engine::CheckedNumber<int>(doc[key]);
      // The integer test also rejects a count written as 3.0, which the JSON library holds as a
      // float.
      if (!v || *v < 0 || !doc[key].is_number_integer())
        throw std::runtime_error(std::string(key) + " is not a count");
      return *v;
    };
    auto seconds = [&](const char* key, bool required) {
      if (!doc.contains(key)) {
        if (required) throw std::runtime_error(std::string("no ") + key);
        return 0.0;
      }
      std::optional<double> v = engine::CheckedNumber<double>(doc[key]);
      if (!v || *v < 0) throw std::runtime_error(std::string(key) + " is not a time");
      return *v;
    };
    records_.firstRun = seconds("firstRun", true);
    records_.countingSince = seconds("countingSince", true);
    records_.launches = count("launches", true);
    records_.customEvents = count("customEvents", true);
    // A missing key or a value that is not a boolean throws here and ends in the same catch.
    records_.rated = doc.at("rated").get<bool>();
    records_.declined = doc.at("declined").get<bool>();
    records_.stars = std::min(count("stars", false), 5);
    records_.timesShown = count("timesShown", false);
    records_.lastShown = seconds("lastShown", false);
    return;
  } catch (const std::exception& e) {
    why = e.what();
  }
  // Fields read before the fault are already filled in; without this reset a bad "launches" would
  // leave the file's firstRun in use.
  records_ = {};
  std::error_code ec;
  // The first copy set aside is kept: a second broken file goes next to it.
  std::string aside = path_ + ".broken";
  for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n)
    aside = path_ + ".broken." + std::to_string(n);
  std::filesystem::rename(path_, aside, ec);
  engine::Log::Error("Rate popup records " + path_ + " cannot be read (" + why +
                     "); moved aside to " + aside + "; counting starts again");
}

void LocalRatePopup::Save() {
  unsaved_ = false;
  if (path_.empty() || !cannotSave_.empty()) return;
  json doc = {{"firstRun", records_.firstRun},  {"countingSince", records_.countingSince},
              {"launches", records_.launches},  {"customEvents", records_.customEvents},
              {"rated", records_.rated},        {"declined", records_.declined},
              {"stars", records_.stars},        {"timesShown", records_.timesShown},
              {"lastShown", records_.lastShown}};
  WriteFileAtomically(path_, doc.dump(2) + "\n");
}

void LocalRatePopup::IncreaseCustomEvents() {
  records_.customEvents = engine::SaturatingAdd(records_.customEvents, 1);
  Save();
}

bool LocalRatePopup::ConditionsHold() const {
  if (records_.rated || records_.declined) return false;
  // Days are fractional and the thresholds inclusive: 216000 seconds give 2.5 days, enough for a
  // setting of 2 but not of 3.
  double days = (clock_() - records_.countingSince) / kSecondsPerDay;
  return records_.customEvents >= config_.eventsUntilPrompt &&
         days >= double(config_.daysUntilPrompt) &&
         records_.launches >= config_.launchesUntilPrompt;
}

// A refused call leaves the running showing's callback in place and drops the new one.
bool LocalRatePopup::Open(std::function<void()> onClosed) {
  if (showing_) return false;
  showing_ = true;
  stars_ = 0;
  onClosed_ = std::move(onClosed);
  records_.timesShown = engine::SaturatingAdd(records_.timesShown, 1);
  records_.lastShown = clock_();
  Save();
  return true;
}

bool LocalRatePopup::ShowRatePopup(std::function<void()> onClosed) {
  if (!ConditionsHold()) return false;
  return Open(std::move(onClosed));
}

// Skips ConditionsHold entirely, so it opens even after the player has rated or declined.
bool LocalRatePopup::ForceShowRatePopup(std::function<void()> onClosed) {
  return Open(std::move(onClosed));
}

void LocalRatePopup::SelectStars(int stars) {
  if (showing_) stars_ = std::clamp(stars, 0, 5);
}

void LocalRatePopup::Choose(Choice choice) {
  if (!showing_) return;
  switch (choice) {
    case Choice::Rate:
      records_.rated = true;
      records_.stars = stars_;
      break;
    case Choice::Later:
      records_.countingSince = clock_();
      records_.customEvents = 0;
      // The current run no longer counts; the next start makes this 1. firstRun keeps its value.
      records_.launches = 0;
      break;
    case Choice::Never:
      records_.declined = true;
      break;
  }
  Save();
  // Cleared before the callback runs, since Open would otherwise refuse a new showing from inside
  // it.
  showing_ = false;
  if (choice == Choice::Rate) {
    if (!config_.storeAddress.empty())
      OpenStoreAddress(config_.storeAddress);
    else
      OpenAddress(Config::Get().StorePageLink());
  }
  // The callback may show the popup again; take it out first.
  auto closed = std::move(onClosed_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly, and before
  // the call, which may store a new callback here.
  onClosed_ = nullptr;
  if (closed) closed();
}

}  // namespace sdk::ratepopup
