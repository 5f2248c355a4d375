// pellowin: the game's program. Starts at build index 0 in a window, or headless for scripted
// runs and screenshots (see README.md for every option).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/Script.h"
#include "game/Game.h"

namespace {

struct Options {
  bool headless = false;
  int width = 1280, height = 720;
  std::string dataDir;
  int scene = 0;
  unsigned long long seed = 1;
  bool offline = false;
  std::string log;
  long frames = -1;
  double seconds = -1;
  std::string script;
};

const char* kUsage =
    "usage: pellowin [--headless] [--size WxH] [--data-dir DIR] [--scene N] [--seed N]\n"
    "                [--offline] [--log FILE] [--frames N] [--seconds S] [--script FILE]\n";

bool Parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    try {
      if (a == "--headless") {
        o.headless = true;
      } else if (a == "--offline") {
        o.offline = true;
      } else if (a == "--size") {
        if (!value(v)) return false;
        size_t x = v.find('x');
        if (x == std::string::npos) throw std::invalid_argument(v);
        o.width = std::stoi(v.substr(0, x));
        o.height = std::stoi(v.substr(x + 1));
        if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
          throw std::invalid_argument(v);
      } else if (a == "--data-dir") {
        if (!value(o.dataDir)) return false;
      } else if (a == "--scene") {
        if (!value(v)) return false;
        o.scene = std::stoi(v);
      } else if (a == "--seed") {
        if (!value(v)) return false;
        o.seed = std::stoull(v);
      } else if (a == "--log") {
        if (!value(o.log)) return false;
      } else if (a == "--frames") {
        if (!value(v)) return false;
        o.frames = std::stol(v);
      } else if (a == "--seconds") {
        if (!value(v)) return false;
        o.seconds = std::stod(v);
      } else if (a == "--script") {
        if (!value(o.script)) return false;
      } else if (a == "--help" || a == "-h") {
        std::fputs(kUsage, stdout);
        std::exit(0);
      } else {
        error = "unknown option " + a;
        return false;
      }
    } catch (const std::exception&) {
      error = "bad value for " + a + ": " + v;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!Parse(argc, argv, o, error)) {
    std::fprintf(stderr, "pellowin: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (!o.log.empty()) engine::Log::SetFile(o.log);

  engine::Script script;
  if (!o.script.empty() && !script.LoadFile(o.script)) {
    std::fprintf(stderr, "pellowin: %s\n", script.Error().c_str());
    return 2;
  }

  game::GameOptions go;
  go.engine.dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
  go.engine.width = o.width;
  go.engine.height = o.height;
  go.engine.headless = o.headless;
  go.engine.seed = o.seed;
  go.offline = o.offline;
  auto game = game::CreateGame(go);
  engine::Engine& e = *game;

  std::string loadError;
  if (!e.Scenes().LoadNow(o.scene, false, &loadError)) {
    std::fprintf(stderr, "pellowin: cannot open scene %d: %s\n", o.scene, loadError.c_str());
    return 1;
  }

  const float frame = 1.0f / 60.0f;
  long frames = 0;
  int status = 0;
  while (!e.GetPlatform().QuitRequested()) {
    if (o.frames >= 0 && frames >= o.frames) break;
    if (o.seconds >= 0 && engine::Time::RealTime() + 1e-9 >= o.seconds) break;
    if (!o.script.empty()) {
      auto s = script.BeforeFrame(e);
      if (s == engine::Script::Status::Failed) {
        std::fprintf(stderr, "pellowin: %s\n", script.Error().c_str());
        status = 1;
        break;
      }
      if (s == engine::Script::Status::Finished) break;
    } else if (o.headless && o.frames < 0 && o.seconds < 0) {
      std::fprintf(stderr, "pellowin: a headless run needs --script, --frames or --seconds\n");
      return 2;
    }
    e.Frame(frame);
    ++frames;
  }
  return status;
}
