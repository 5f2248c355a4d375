#pragma once
// The screenshot tour: plays the built scenes headless through pointer input, as a child would,
// and writes numbered PNG frames at the key moments, with one line per frame in tour.txt saying
// what it shows.
//
// A leg is a script file (engine/platform/headless/Script.h) run against the game from a start
// scene, with one more command, `shot WHAT`, that writes the next numbered frame described by
// WHAT. The legs are rows of the scene table (game/SceneTable.h); a leg's script lives next to
// its scene's assets (assets/activities/<name>/tour.script), so it changes without a build.
//
// Legs run in the order of their numbers, in one game with a fresh data folder, so the first
// leg meets the game as on a first run.
#include <functional>
#include <string>
#include <vector>

#include "game/SceneTable.h"

namespace engine {
class Engine;
}

namespace game {

// The legs of the scene table, in the order they run.
std::vector<TourLegRow> TourLegs();

// Draws the current frame into a PNG; false with a reason when it cannot.
using ScreenshotFn = std::function<bool(const std::string& file, std::string& error)>;

struct TourResult {
  bool ok = true;
  int frames = 0;
  std::string error;  // the first failure: leg, line and reason
};

// "" when the tour may write into dir: it does not exist yet, or holds only what a tour wrote
// (tour.txt, its numbered frames, and a data folder of the game's own files). Otherwise why
// not, naming the first thing the tour did not write: the tour replaces its frames and empties
// its data folder, so it never runs over a folder of the player's.
std::string WhyNotATourFolder(const std::string& dir);

// Runs every registered leg against engine, writing DIR/NN_leg.png and DIR/tour.txt. A failing
// leg is reported and the tour goes on with the next one.
TourResult RunTour(engine::Engine& engine, const std::string& dir, const ScreenshotFn& screenshot);

}  // namespace game
