#pragma once
// FrameLoop: one step of the program's frame loop, the same for every way the program runs. The
// desktop calls Step() until it returns false and sleeps out the rest of each frame; the browser
// calls it once per animation frame and never sleeps. A step ends the run on quit, at the frame
// or seconds limit, and when the script finishes or fails.
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/headless/Script.h"

namespace app {

class FrameLoop {
 public:
  struct Limits {
    long frames = -1;     // stop after this many frames (negative: no limit)
    double seconds = -1;  // stop after this much real frame time (negative: no limit)
  };
  using Clock = std::chrono::steady_clock;

  // `script` may be null; `realClock` makes each frame as long as the time since the last one
  // (at most 0.1 s), otherwise every frame is 1/60 s so runs repeat.
  FrameLoop(engine::Engine& engine, engine::Script* script, Limits limits, bool realClock);

  // Runs one frame unless the run is over; false once it is (then Status() says how it ended).
  bool Step();
  // 0 when the run ended normally, 1 when the script failed.
  int Status() const { return status_; }
  long Frames() const { return frames_; }
  // What is left of the current 1/60 s frame after the last step's work.
  Clock::duration Rest() const;

 private:
  engine::Engine& engine_;
  engine::Script* script_;
  Limits limits_;
  bool realClock_;
  long frames_ = 0;
  int status_ = 0;
  Clock::time_point last_, stepStart_;
};

}  // namespace app
