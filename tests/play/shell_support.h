#pragma once
// The game as a player meets it, for every play test: the real build list and scene files,
// headless, with a data folder of its own; the player's hands (the script runner's verbs: press,
// move, release, tap, drag, rub, swipe, by object name, on an object or at a point), the back
// key, the game clock stepped frame by frame; what the player hears; and the service records a
// player's run leaves (analytics.jsonl, ads.jsonl, settings.json).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "tests/support/TestSupport.h"

namespace engine {
class SceneObject;
}

namespace shell_test {

// Where a finger goes: a world point; an object (the middle of its box collider, where a finger
// presses a piece or a piece lands; its position when it has none); the same for the active
// object of that name; or reference pixels of the design rectangle (origin top left).
class Spot {
 public:
  Spot(engine::Vec3 world) : world_(world) {}
  Spot(float x, float y, float z = 0) : world_{x, y, z} {}
  Spot(const engine::SceneObject& object);
  Spot(const std::string& name);
  Spot(const char* name) : Spot(std::string(name)) {}
  static Spot Reference(float x, float y);

  engine::Vec2 Screen() const;  // screen pixels (origin bottom left)

 private:
  Spot() = default;
  engine::Vec3 world_{};
  bool reference_ = false;
  engine::Vec2 pixels_{};
};

// The screen shapes the game is laid out for, from 4:3 to 21:9 (the tour's).
struct ScreenShape {
  int width, height;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {1280, 720}, {1024, 768}, {800, 600}, {2560, 1080}, {1680, 720}};

// What an object shows on the screen, in pixels (origin bottom left): a sprite's picture or a
// UI element's rectangle, turned and scaled with its object.
engine::Rect ScreenRect(const engine::SceneObject& o);
// Whether that picture lies wholly on the screen, or wholly off it.
bool WhollyOnScreen(const engine::SceneObject& o);
bool WhollyOffScreen(const engine::SceneObject& o);
// The first sprite drawn under o (o's own included) that the screen cuts, by name; "" when the
// whole of it is on the screen.
std::string CutByTheScreen(const engine::SceneObject& o);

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
  // Frames until the game clock reaches t.
  void Until(double t);
  // The scene at build index `scene` opened straight from its scene file (two frames), and the
  // sounds heard so far forgotten.
  void OpenDirect(int scene);

  // Presses and releases the pointer on the centre of the active object named `name` (one
  // frame each); fails the test when there is no such object or the layout left it off the
  // screen.
  void Click(const std::string& name);
  void Back();  // the back key, one frame
  // Closes the full-screen ad a loading screen may have left over the scene, as a player closes
  // it, then one frame.
  void CloseAd();

  // One pointer event, then one frame.
  void Push(engine::PointerPhase phase, const Spot& at);
  void PressAt(const Spot& at) { Push(engine::PointerPhase::Down, at); }
  void MoveTo(const Spot& at) { Push(engine::PointerPhase::Move, at); }
  void ReleaseAt(const Spot& at) { Push(engine::PointerPhase::Up, at); }
  // A press and a release, one frame each.
  void Tap(const Spot& at);
  // Pressed at `from`, moved in `steps` even steps to `to`, `rest` frames there, released there.
  void Drag(const Spot& from, const Spot& to, int steps = 2, int rest = 0);
  // A drag in the script runner's twelve steps.
  void Swipe(const Spot& from, const Spot& to) { Drag(from, to, 12); }
  // Pressed at `tool`, moved over `target` and back `strokes` times resting `rest` frames at each
  // end (so that contacts begin and end as under a finger), released at `tool`.
  void Rub(const Spot& tool, const Spot& target, int strokes, int rest = 3);

  // The middle of an object's box collider (its position when it has none).
  static engine::Vec3 Middle(const engine::SceneObject& o);
  // The active object of that name; fails the test when there is none.
  static engine::SceneObject& Find(const std::string& name);
  bool Shown(const std::string& name) const;             // an active object of that name exists
  static bool ColliderOn(const engine::SceneObject& o);  // it has a collider, switched on

  // Times the sound registry played its sound of that name since the last ClearSounds (fails
  // the test when the registry has no such sound).
  static int Heard(const std::string& name);
  static void ClearSounds();
  // Whether the registry's sound of that name is playing now (a loop goes on until stopped).
  static bool Playing(const std::string& name);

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
