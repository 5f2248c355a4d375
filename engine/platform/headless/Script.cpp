/*
 * Turns a text of commands into a checked list, then plays it against the running engine, one
 * BeforeFrame call ahead of each frame. Parse checks the form of the arguments, so Run converts
 * numbers without catching anything. Run acts at once or leaves work in shared members, and
 * BeforeFrame uses these up before it takes the next command: first queued pointer events, then
 * frames to wait, then an object to wait for. A failure or a quit is remembered, so later calls
 * give the same answer.
 */
#include "engine/platform/headless/Script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Waits are counted in frames of this length, not read from a clock: wait 0.5 becomes 30 frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDragSteps = 12;
constexpr float kWaitForSeconds = 10;
// Longer waits are mistakes (a frame count that overflows), and so are larger files.
constexpr float kMaxWaitSeconds = 24 * 3600;
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr int kRubStrokes = 4;
// A 1/60 s frame is shorter than the 0.02 s physics step, so a single frame may see no step at
// all; six frames at rest span 0.1 s, about five steps at normal time scale.
constexpr int kRubRestFrames = 6;

// True only when the number is the whole string: "12px" leaves used at 2 of 4, and "inf" or "nan"
// convert but are not finite. out may be written although the answer is false.
bool ToFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
bool ToInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}
// Splits on blanks; a word in double quotes may hold blanks. False when a quote is left open.
bool Split(const std::string& text, std::vector<std::string>& out) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) return false;
      word = text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t end = text.find_first_of(" \t", i);
      if (end == std::string::npos) end = text.size();
      word = text.substr(i, end - i);
      i = end;
    }
    out.push_back(word);
  }
  return true;
}

// Where a rub starts or goes: two numbers are reference pixels, anything else an object name.
struct Target {
  bool isPoint = false;
  Vec2 point;
  std::string name;
};
// Moves at past what it read, by two for a point and by one for a name, so calls can be chained:
// in "100 200 Sponge" the first takes the point and the second the name.
bool ReadTarget(const std::vector<std::string>& args, size_t& at, Target& out) {
  if (at >= args.size()) return false;
  float x, y;
  if (at + 1 < args.size() && ToFloat(args[at], x) && ToFloat(args[at + 1], y)) {
    out = {true, {x, y}, {}};
    at += 2;
  } else {
    out = {false, {}, args[at++]};
  }
  return true;
}

}  // namespace

bool Script::LoadFile(const std::string& path) {
  // Only a plain file of a sensible size: a folder would read as an empty script, and a device
  // such as /dev/zero would never end.
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    error_ = path + ": not a script file" + (ec ? " (" + ec.message() + ")" : std::string());
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  // One byte over the limit is enough to tell a file that is too large from one of exactly the
  // limit, without reading the rest.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  if (in.bad()) {
    error_ = path + ": cannot read the script";
    return false;
  }
  text.resize(size_t(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error_ = path + ": a script is at most " + std::to_string(kMaxScriptBytes) + " bytes";
    return false;
  }
  return Parse(text, path);
}

// Stops at the first bad line with error_ set. Run indexes args and calls std::stof and std::stoi
// with no checks of its own, so a new verb or argument form needs its test here as well as its
// branch there.
bool Script::Parse(const std::string& text, const std::string& name) {
  name_ = name;
  commands_.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline cuts at the newline only; a file with Windows line ends would otherwise keep a
    // carriage return in its last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    Command c;
    c.line = number;
    c.text = line.substr(first);
    auto bad = [&](const std::string& usage) {
      error_ = name_ + ":" + std::to_string(number) + ": '" + c.text + "': usage: " + usage;
      return false;
    };
    std::string rest;
    {
      std::istringstream words(c.text);
      words >> c.verb;
      std::getline(words, rest);
    }
    size_t restStart = rest.find_first_not_of(" \t");
    rest = restStart == std::string::npos ? "" : rest.substr(restStart);
    // A quoted argument of these verbs goes through Split instead, so words after the closing
    // quote are counted and refused by the size tests below.
    bool wholeRest =
        c.verb == "click" || c.verb == "click-if" || c.verb == "screenshot" || c.verb == "wait-for";
    if (wholeRest && !rest.empty() && rest[0] != '"') {
      // Unquoted, the rest of the line is one argument: object names may hold blanks.
      c.args.push_back(rest);
    } else if (!Split(rest, c.args)) {
      return bad("a quote left open");
    }
    float f;
    int i;
    const auto& a = c.args;
    if (c.verb == "wait") {
      if (a.size() != 1 || !ToFloat(a[0], f) || f < 0 || f > kMaxWaitSeconds)
        return bad("wait SECONDS (0 to " + std::to_string(int(kMaxWaitSeconds)) + ")");
    } else if (c.verb == "press" || c.verb == "move") {
      size_t at = 0;
      Target to;
      // A lone number is a point missing its Y, not a name.
      if (!ReadTarget(a, at, to) || at != a.size() || (a.size() == 1 && ToFloat(a[0], f)))
        return bad(c.verb + " X Y | " + c.verb + " NAME");
    } else if (c.verb == "release" || c.verb == "quit" || c.verb == "expect-quiet") {
      if (!a.empty()) return bad(c.verb);
    } else if (c.verb == "click" || c.verb == "click-if") {
      if (a.size() != 1) return bad(c.verb + " NAME");
    } else if (c.verb == "wait-for") {
      if (a.size() != 1) return bad("wait-for NAME");
    } else if (c.verb == "drag") {
      if (a.size() == 3 ? !(ToFloat(a[1], f) && ToFloat(a[2], f)) : a.size() != 2)
        return bad("drag NAME X Y | drag NAME TONAME");
    } else if (c.verb == "swipe") {
      bool numbers = a.size() == 4;
      for (size_t k = 0; numbers && k < 4; ++k)
        numbers = ToFloat(a[k], f);
      if (!numbers) return bad("swipe X1 Y1 X2 Y2");
    } else if (c.verb == "rub") {
      size_t at = 0;
      Target from, to;
      // The optional count is read with at++, so the last comparison sees whether anything follows
      // it: for "rub A B 3", at goes from 2 to 3 and matches the size.
      if (!ReadTarget(a, at, from) || !ReadTarget(a, at, to) ||
          (at < a.size() && (!ToInt(a[at++], i) || i < 1 || i > 100)) || at != a.size())
        return bad("rub FROM TO [STROKES], each of FROM and TO a NAME or X Y");
    } else if (c.verb == "key") {
      if (a.size() != 1 || a[0] != "escape") return bad("key escape");
    } else if (c.verb == "expect-scene") {
      if (a.size() != 1 || !ToInt(a[0], i)) return bad("expect-scene N");
    } else if (c.verb == "screenshot") {
      if (a.size() != 1) return bad("screenshot FILE");
    } else {
      error_ = name_ + ":" + std::to_string(number) + ": unknown command '" + c.verb + "'";
      return false;
    }
    commands_.push_back(std::move(c));
  }
  return true;
}

Vec2 Script::ReferenceToScreen(Engine& engine, Vec2 r) {
  // The 1280 x 720 design rectangle stands whole and centred in the camera's view whatever the
  // screen's shape, so a point of it lands where the layout put what was drawn there.
  if (Camera* cam = Camera::Main()) {
    // orthographicSize is half the view's height, so 720 reference pixels span twice that. With a
    // size of 5 the corner (1280, 0) lies 8.89 units right of the camera and 5 above it; Y is
    // turned over because reference rows count downwards.
    float perPixel = 2 * cam->orthographicSize / 720.0f;
    Vec3 c = cam->GetTransform().Position();
    Vec3 s = cam->WorldToScreenPoint(
        {c.x + (r.x - 640.0f) * perPixel, c.y + (360.0f - r.y) * perPixel, 0});
    return {s.x, s.y};
  }
  // Without a camera each axis is stretched to the screen by itself: on 1920 x 1080, (640, 180)
  // becomes (960, 810).
  Platform& p = engine.GetPlatform();
  return {r.x * float(p.ScreenWidth()) / 1280.0f,
          (720.0f - r.y) * float(p.ScreenHeight()) / 720.0f};
}

bool Script::Fail(const Command& c, const std::string& why) {
  error_ = name_ + ":" + std::to_string(c.line) + ": '" + c.text + "': " + why;
  failed_ = true;
  return false;
}

bool Script::ObjectScreenPoint(const std::string& name, Vec2& out, std::string& why) {
  Handle<SceneObject> o = Find(name);
  if (!o) {
    why = "no active object named '" + name + "'";
    return false;
  }
  Camera* cam = Camera::Main();
  if (!cam) {
    why = "the scene has no camera";
    return false;
  }
  Vec3 s = cam->WorldToScreenPoint(o->transform.Position());
  // Written before the edge test, so out holds the point even when that test fails. A point
  // exactly on the edge counts as on the screen.
  out = {s.x, s.y};
  // A finger cannot reach what the layout left off the screen.
  Vec2 size = cam->ScreenSize();
  if (s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y) {
    why = "'" + name + "' is off the screen (at " + std::to_string(int(s.x)) + ", " +
          std::to_string(int(s.y)) + " of " + std::to_string(int(size.x)) + " x " +
          std::to_string(int(size.y)) + ")";
    return false;
  }
  return true;
}

// Returns false only after Fail has recorded the reason. A command that needs frames sets
// pending_, waitFrames_ or waitingFor_ and returns true at once.
bool Script::Run(Engine& engine, const Command& c) {
  const auto& a = c.args;
  Input* input = Input::Instance();
  auto needInput = [&] {
    if (!input) Fail(c, "this run has no pointer input");
    return input != nullptr;
  };
  // Queues a press, 12 equal moves and a release. From x 0 to 120 the moves go 10, 20 and on to
  // 120, so the pointer is at its goal before it is let go. The points are fixed here and do not
  // follow an object that moves meanwhile.
  auto queueDrag = [&](Vec2 from, Vec2 to) {
    pending_.clear();
    pendingIndex_ = 0;
    pending_.push_back({0, from});
    for (int i = 1; i <= kDragSteps; ++i)
      pending_.push_back({1, from + (to - from) * (float(i) / kDragSteps)});
    pending_.push_back({2, to});
  };
  if (c.verb == "wait") {
    waitFrames_ = int(std::lround(std::stof(a[0]) / kFrame));
  } else if (c.verb == "wait-for") {
    // Points into commands_, so that vector must not change while the wait lasts.
    waitingFor_ = &c;
    waitForFrames_ = int(std::lround(kWaitForSeconds / kFrame));
  } else if (c.verb == "press" || c.verb == "move") {
    if (!needInput()) return false;
    size_t at = 0;
    Target to;
    ReadTarget(a, at, to);
    Vec2 p;
    std::string why;
    if (to.isPoint)
      p = ReferenceToScreen(engine, to.point);
    else if (!ObjectScreenPoint(to.name, p, why))
      return Fail(c, why);
    input->PushPointer({c.verb == "press" ? PointerPhase::Down : PointerPhase::Move, p, 0});
    // Holds the next command back until the following frame, so a press and a release never fall
    // into the same one.
    waitFrames_ = 1;
  } else if (c.verb == "release") {
    if (!needInput()) return false;
    // Lets go where the pointer last was, so the release adds no movement.
    input->PushPointer({PointerPhase::Up, Input::PointerPosition(), 0});
    waitFrames_ = 1;
  } else if (c.verb == "click-if" && !Find(a[0])) {
    // Nothing to click: an optional press (an ad's close button when an ad may be up).
  } else if (c.verb == "click" || c.verb == "click-if" || c.verb == "drag") {
    // click-if gets here only when its object was found; one that is off the screen still fails
    // the script.
    if (!needInput()) return false;
    Vec2 from, to;
    std::string why;
    if (!ObjectScreenPoint(a[0], from, why)) return Fail(c, why);
    if (c.verb != "drag") {
      to = from;
      pending_ = {{0, from}, {2, from}};
      pendingIndex_ = 0;
    } else {
      if (a.size() == 3)
        to = ReferenceToScreen(engine, {std::stof(a[1]), std::stof(a[2])});
      else if (!ObjectScreenPoint(a[1], to, why))
        return Fail(c, why);
      queueDrag(from, to);
    }
  } else if (c.verb == "swipe") {
    if (!needInput()) return false;
    queueDrag(ReferenceToScreen(engine, {std::stof(a[0]), std::stof(a[1])}),
              ReferenceToScreen(engine, {std::stof(a[2]), std::stof(a[3])}));
  } else if (c.verb == "rub") {
    if (!needInput()) return false;
    size_t at = 0;
    Target targets[2];
    ReadTarget(a, at, targets[0]);
    ReadTarget(a, at, targets[1]);
    int strokes = at < a.size() ? std::stoi(a[at]) : kRubStrokes;
    Vec2 ends[2];
    for (int t = 0; t < 2; ++t) {
      std::string why;
      if (targets[t].isPoint)
        ends[t] = ReferenceToScreen(engine, targets[t].point);
      else if (!ObjectScreenPoint(targets[t].name, ends[t], why))
        return Fail(c, why);
    }
    // Pressed at the start, then over the target and back once a stroke, resting a few frames
    // at each end so that contacts begin and end as under a finger; released at the start.
    pending_.clear();
    pendingIndex_ = 0;
    pending_.push_back({0, ends[0]});
    // The default 4 strokes make 4 x 2 x 7 = 56 entries, 58 with the press and the release, each
    // taking one frame.
    for (int k = 0; k < strokes; ++k)
      for (Vec2 end : {ends[1], ends[0]}) {
        pending_.push_back({1, end});
        for (int rest = 0; rest < kRubRestFrames; ++rest)
          pending_.push_back({3, end});
      }
    pending_.push_back({2, ends[0]});
  } else if (c.verb == "key") {
    if (!needInput()) return false;
    input->PushKey(Key::Escape);
    waitFrames_ = 1;
  } else if (c.verb == "expect-scene") {
    int want = std::stoi(a[0]);
    int open = engine.Scenes().ActiveBuildIndex();
    if (open != want)
      return Fail(c, "expected build index " + std::to_string(want) + ", the open scene is " +
                         std::to_string(open));
  } else if (c.verb == "expect-quiet") {
    std::vector<std::string> playing;
    // Without an audio module the list stays empty and the check passes.
    if (Audio* audio = Audio::Instance()) playing = audio->PlayingEffects();
    if (!playing.empty()) {
      std::string list;
      for (auto& p : playing)
        list += (list.empty() ? "" : ", ") + p;
      return Fail(c, "expected no sound but the music, playing: " + list);
    }
  } else if (c.verb == "screenshot") {
    std::string why;
    if (!screenshot) return Fail(c, "screenshots are not available: this run cannot draw frames");
    if (!screenshot(a[0], why)) return Fail(c, why);
  } else if (c.verb == "quit") {
    quit_ = true;
  }
  return true;
}

Script::Status Script::BeforeFrame(Engine& engine) {
  if (failed_) return Status::Failed;
  if (quit_) return Status::Finished;
  // A click or drag in progress sends one event per frame.
  if (pendingIndex_ < pending_.size()) {
    // Returns Running even for the last entry, so the command after a click or drag starts on the
    // next frame.
    const Pending& p = pending_[pendingIndex_++];
    if (p.phase == 3) return Status::Running;  // a frame at rest
    if (Input* input = Input::Instance())
      input->PushPointer({p.phase == 0   ? PointerPhase::Down
                          : p.phase == 1 ? PointerPhase::Move
                                         : PointerPhase::Up,
                          p.screen, 0});
    return Status::Running;
  }
  if (waitFrames_ > 0) {
    // The frame that read the command was already the first, so a count of 30 returns Running 29
    // more times here, and the next command runs in the call that reaches 0.
    --waitFrames_;
    if (waitFrames_ > 0) return Status::Running;
  }
  if (waitingFor_) {
    if (!Find(waitingFor_->args[0])) {
      // With 600 frames allowed, the search may miss 600 times; the next miss ends the script.
      if (waitForFrames_-- > 0) return Status::Running;
      Fail(*waitingFor_, "no active object named '" + waitingFor_->args[0] + "' appeared within " +
                             std::to_string(int(kWaitForSeconds)) + " s");
      return Status::Failed;
    }
    // No return here: the next command acts in the very frame the object is found.
    waitingFor_ = nullptr;
  }
  // Commands that take no time run back to back; the first that takes time ends the batch.
  while (next_ < commands_.size()) {
    const Command& c = commands_[next_++];
    if (!Run(engine, c)) return Status::Failed;
    if (quit_) return Status::Finished;
    // The nested call sends the first queued event now; returning Running here would delay it by a
    // frame.
    if (pendingIndex_ < pending_.size()) return BeforeFrame(engine);
    if (waitFrames_ > 0) return Status::Running;  // the frame about to run is the first
    // Looks for the object at once: if it is already there, the wait costs no frame and the nested
    // call carries on with the script.
    if (waitingFor_) return BeforeFrame(engine);
  }
  return Status::Finished;
}

}  // namespace engine
