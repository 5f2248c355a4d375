#pragma once
// LocalRatePopup: the rate popup of a desktop build. Its records (first run, launches, counted
// events, the player's answer) live in ratepopup.json in the data folder, replaced atomically
// at every change; a broken file is set aside as ratepopup.json.broken (a later one beside it as
// .broken.2, so the first copy is kept) and reported. It shows when enough events were counted,
// enough days have passed and the game was launched often enough since counting began (all three
// from configuration), unless the player rated or chose "Never". "Later" starts the counting
// again. The dialog itself (five stars, "Rate", "Later", "Never") is drawn by the services'
// overlay, which calls Choose.
#include <functional>
#include <string>

#include "sdk/Config.h"
#include "sdk/ratepopup/RatePopup.h"

namespace sdk::ratepopup {

struct RateRecords {
  double firstRun = 0;       // wall-clock seconds of the first launch
  double countingSince = 0;  // first launch, or the last "Later"
  int launches = 0;          // since countingSince, this one included
  int customEvents = 0;      // since countingSince
  bool rated = false;
  bool declined = false;  // "Never"
  int stars = 0;          // stars given with "Rate"
  int timesShown = 0;
  double lastShown = 0;
};

class LocalRatePopup : public RatePopup {
 public:
  enum class Choice { Rate, Later, Never };

  // Counts this start of the program as a launch. clock: wall-clock seconds (tests set it).
  // With saveLaunchLater the launch reaches the file at SavePending (or the next change, or
  // the end) instead of at once, so a start does not wait for the disk before its first frame.
  LocalRatePopup(RatePopupConfig config, std::string recordsPath,
                 std::function<double()> clock = {}, bool saveLaunchLater = false);
  ~LocalRatePopup() override;

  // Writes the records if a change has not reached the file yet.
  void SavePending();

  void IncreaseCustomEvents() override;
  bool ShowRatePopup(std::function<void()> onClosed = {}) override;
  bool ForceShowRatePopup(std::function<void()> onClosed = {}) override;
  bool IsShowing() const override { return showing_; }

  bool ConditionsHold() const;
  const RateRecords& Records() const { return records_; }
  const RatePopupConfig& Settings() const { return config_; }

  // The dialog: stars chosen so far (0 to 5), then one of the three buttons, which closes it.
  int SelectedStars() const { return stars_; }
  void SelectStars(int stars);
  void Choose(Choice choice);

 private:
  void Load();
  void Save();
  bool Open(std::function<void()> onClosed);

  RatePopupConfig config_;
  std::string path_;
  // Why the records file is never written: what is in its place could not be read, so the
  // counts in it are left untouched and this run counts in memory.
  std::string cannotSave_;
  std::function<double()> clock_;
  RateRecords records_;
  bool unsaved_ = false;
  bool showing_ = false;
  int stars_ = 0;
  std::function<void()> onClosed_;
};

}  // namespace sdk::ratepopup
