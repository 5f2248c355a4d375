#pragma once
// The screenshot tour: plays the built scenes headless through pointer input, as a child would,
// and writes numbered PNG frames at the key moments, with one line per frame in tour.txt saying
// what it shows.
//
// A leg is a script (engine/platform/headless/Script.h) run against the game from a start scene,
// with one more command, `shot WHAT`, that writes the next numbered frame described by WHAT.
// Adding a leg is one registration next to the scene it shows:
//
//   static const bool kTourLeg = game::RegisterTourLeg({1100, "wake-up room", 11, R"(
//     wait 1
//     shot the wake-up room as it opens
//     click Decorate Button
//     shot the decoration panel
//   )"});
//
// Legs run in the order of their first number, in one game with a fresh data folder, so the
// first leg meets the game as on a first run. The shell's legs take the numbers below 1000;
// an activity takes 1000 plus a hundred times its build index.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct TourLeg {
  int order = 0;       // legs run in increasing order
  std::string name;    // for messages and frame file names
  int startScene = 0;  // build index opened when the leg begins
  std::string script;  // script lines, plus `shot WHAT`
  // Opens startScene through the loading screen, as the game's own exits do (the leg's script
  // then begins when the loading screen does).
  bool throughLoading = false;
};

bool RegisterTourLeg(TourLeg leg);
const std::vector<TourLeg>& TourLegs();

// Draws the current frame into a PNG; false with a reason when it cannot.
using ScreenshotFn = std::function<bool(const std::string& file, std::string& error)>;

struct TourResult {
  bool ok = true;
  int frames = 0;
  std::string error;  // the first failure: leg, line and reason
};

// Runs every registered leg against engine, writing DIR/NN_leg.png and DIR/tour.txt. A failing
// leg is reported and the tour goes on with the next one.
TourResult RunTour(engine::Engine& engine, const std::string& dir, const ScreenshotFn& screenshot);

}  // namespace game
