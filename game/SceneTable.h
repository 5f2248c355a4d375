#pragma once
// The one table of the game's scenes: for each build index its scene name, its file, what kind of
// scene it is, whether the loading screen leaves the banner up on the way to it, the analytics
// text its scene reports at start, the selection card that opens it and the screenshot tour's
// legs through it. The build list, the loading screen, the selection, the scene managers' start
// reports, the tour and the README's table all read this table; adding an activity is one row.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

// Build indices the game's code names (the rows of SceneTable() at these indices).
namespace scenes {
constexpr int kMainMenu = 0;
constexpr int kLoading = 1;
constexpr int kSelection = 2;
constexpr int kKitchen = 3;  // the kitchen behind the selection's cooking card
constexpr int kFrying = 4;
constexpr int kSplash = 5;
constexpr int kDressUp = 6;
constexpr int kBurgerStacking = 7;
constexpr int kCardMatching = 8;
constexpr int kCuttingBoard = 9;
constexpr int kBath = 10;
constexpr int kWakeUp = 11;
constexpr int kAdTest = 12;
constexpr int kTomatoSlicing = 13;
constexpr int kPizza = 14;
constexpr int kCupcake = 15;
constexpr int kWaffle = 16;
constexpr int kWaffleBatter = 17;
constexpr int kTaco = 18;
constexpr int kPozole = 19;
constexpr int kTweenDemo = 20;
constexpr int kDemo = 21;
}  // namespace scenes

enum class SceneKind { Shell, Activity, MiniGame, Demo };

// One leg of the screenshot tour: a script file (relative to the asset folder) of script lines
// plus `shot WHAT` lines, run from startScene. Legs run in increasing order.
struct TourLegRow {
  int order = 0;
  std::string name;    // for messages and frame file names
  std::string script;  // e.g. "activities/bath/tour.script"
  int startScene = 0;
  bool throughLoading = false;  // startScene is opened through the loading screen
};

struct SceneRow {
  int index = 0;
  std::string name;   // the scene's name (scenes are also loaded and unloaded by name)
  std::string title;  // what a reader calls it (the README's build list)
  std::string file;   // relative to the asset folder
  SceneKind kind = SceneKind::Shell;
  bool keepsBanner = false;   // the loading screen leaves the banner up when opening it
  std::string startText;      // reported as GamePlay / GameStart when the scene starts; "" none
  std::string selectionCard;  // the selection's by-name method that opens it; "" none
  std::vector<TourLegRow> tour;
};

const std::vector<SceneRow>& SceneTable();
// The row of a build index; null outside the table.
const SceneRow* FindScene(int buildIndex);
// The build list the engine loads scenes from, in table order.
std::vector<engine::BuildEntry> BuildList();
// Reports the start text of the scene at that build index, if it has one.
void ReportSceneStart(int buildIndex);

}  // namespace game
