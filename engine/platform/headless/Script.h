#pragma once
// Script: drives a headless run from a text file, one command a line, run in order:
//   wait S | wait-for NAME | press X Y | press NAME | move X Y | move NAME | release |
//   click NAME | click-if NAME |
//   drag NAME X Y | drag NAME TONAME | rub FROM TO [STROKES] | key escape | expect-scene N |
//   expect-quiet | screenshot FILE | quit
// Names with blanks are written in double quotes ("Bed 1"); click, wait-for and screenshot also
// take the unquoted rest of the line. click-if clicks NAME when an active object of that name is
// there and does nothing otherwise. rub presses at FROM, moves over TO and back STROKES times
// (4 unless told) and releases at FROM; FROM and TO are each a NAME or X Y. expect-quiet fails
// while any sound but the music is playing (after a scene change, wait out the click that led
// there first).
// Coordinates are reference pixels of the 1280 x 720 design rectangle (origin top left), which
// stands centred on every screen shape; a NAME is the centre of that active object wherever the
// layout put it, so a script written by names works at every size. Blank lines and lines
// starting with # are skipped. A failing line stops the run with a message naming it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

class Script {
 public:
  enum class Status { Running, Finished, Failed };

  // Parses the text; false with Error() set when a line is not a command.
  bool Parse(const std::string& text, const std::string& name = "script");
  bool LoadFile(const std::string& path);

  // Called before each frame: pushes the input of this frame and runs commands that take no
  // time. Returns Finished after the last command (or quit) and Failed with Error() set.
  Status BeforeFrame(Engine& engine);
  const std::string& Error() const { return error_; }
  bool QuitAsked() const { return quit_; }

  // Draws the current frame into a PNG; false with a reason when frames cannot be drawn.
  std::function<bool(const std::string& file, std::string& error)> screenshot;

  // Reference pixels (origin top left) to screen pixels (origin bottom left) and back.
  static Vec2 ReferenceToScreen(Engine& engine, Vec2 reference);
  // Where the centre of the active object named `name` is on the screen (pixels, origin bottom
  // left); false with a reason when there is no such object or no camera.
  static bool ObjectScreenPoint(const std::string& name, Vec2& out, std::string& why);

 private:
  struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string text;
  };
  struct Pending {
    int phase;  // 0 down, 1 move, 2 up, 3 a frame at rest
    Vec2 screen;
  };
  bool Fail(const Command& c, const std::string& why);
  bool Run(Engine& engine, const Command& c);

  std::string name_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  int waitFrames_ = 0;
  const Command* waitingFor_ = nullptr;  // wait-for: until an active object of that name is there
  int waitForFrames_ = 0;
  std::vector<Pending> pending_;  // one input event per frame
  size_t pendingIndex_ = 0;
  std::string error_;
  bool quit_ = false;
  bool failed_ = false;
};

}  // namespace engine
