#pragma once
// The game as a player meets it, for the shell's play tests: the real build list and scene
// files, headless, with a data folder of its own; pointer presses on objects by name, the back
// key, the game clock stepped frame by frame; and the service records a player's run leaves
// (analytics.jsonl, ads.jsonl, settings.json).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace shell_test {

class ShellGame {
 public:
  // A game over `dataDir` (a fresh one when empty), opened at build index `scene`, on a screen
  // of width x height pixels. The game's own configuration, with the ad service's frequency rule
  // off unless adRule is set, so that the loading screens of a short test show their
  // interstitials. The texts are shown in the first of `languages` the game has a catalogue for
  // (English when none).
  explicit ShellGame(int scene = 0, std::string dataDir = {}, bool offline = false,
                     bool adRule = false, int width = 1280, int height = 720,
                     std::vector<std::string> languages = {});
  ~ShellGame();

  engine::Engine& E() { return *engine_; }
  int Open() const;  // the open scene's build index
  const std::string& DataDir() const { return dataDir_; }

  void Frames(int n);
  void Seconds(double s);  // whole frames of 1/60 s of real time
  // Presses and releases the pointer on the centre of the active object named `name` (one
  // frame each); fails the test when there is no such object or the layout left it off the
  // screen.
  void Click(const std::string& name);
  void PressAt(float refX, float refY);  // a press and release at reference pixels (top left)
  void Back();                           // the back key, one frame

  bool Shown(const std::string& name) const;  // an active object of that name exists

  // An activity's stand-in scene built from the shell's own templates (the placeholder and the
  // settings overlay), put at build index `index` in place of whatever stands there, so the
  // overlay can be played over a scene that stays the same as activities get built.
  void UseStandIn(int index);

  // Lines of a JSON-lines record in the data folder.
  std::vector<nlohmann::json> Records(const std::string& file) const;
  // Analytics events with this name whose single parameter is key = value.
  int AnalyticsCount(const std::string& event, const std::string& key,
                     const std::string& value) const;
  // Ad log lines whose text contains all of the given parts.
  int AdsCount(const std::vector<std::string>& parts) const;
  std::string SettingsText() const;

  engine::LogCapture log;

 private:
  std::unique_ptr<testing_support::TempDir> ownDir_;
  testing_support::TempDir configDir_;
  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace shell_test
