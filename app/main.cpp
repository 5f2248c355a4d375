// pellowin: the game's program. Starts at build index 0 in a window, or headless for scripted
// runs and screenshots (see README.md for every option).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/FrameLoop.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/GameFiles.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/Script.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "game/shell/Tour.h"
#include "sdk/Config.h"

#ifdef __EMSCRIPTEN__
// The browser's languages (navigator.languages, most wanted first) joined by ',' into out.
EM_JS(void, BrowserLanguages, (char* out, int size), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                : [navigator.language || ''];
  stringToUTF8(Array.prototype.join.call(list, ','), out, size);
});
#endif

namespace {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  int width = 1280, height = 720;
  std::string dataDir;
  int scene = 0;
  unsigned long long seed = 1;
  bool offline = false;
  std::string log;
#ifdef __EMSCRIPTEN__
  // In a browser the console is the page's developer console, which a player never sees; it
  // shows every line, as the browser test reads the scenes from it.
  bool verbose = true;
#else
  bool verbose = false;
#endif
  long frames = -1;
  double seconds = -1;
  std::string script;
  std::string tour;  // folder for the screenshot tour
  std::string lang;  // the language to show; the system's when empty
};

const char* kUsage =
    "usage: pellowin [--headless] [--fullscreen] [--size WxH] [--data-dir DIR] [--scene N] [--seed "
    "N]\n"
    "                [--offline] [--log FILE] [--verbose] [--frames N] [--seconds S]\n"
    "                [--script FILE] [--tour DIR] [--lang CODE]\n";

// The whole of s as a number from lo to hi, written in plain decimal digits (with one point
// where fractions are allowed); throws otherwise, so "12abc", "-1", "0x10", "1e3", "nan" or
// "1e99" are refused rather than misread.
double Number(const std::string& s, double lo, double hi, bool whole = true) {
  bool point = false, digit = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !whole && !point) {
      point = true;
    } else {
      throw std::invalid_argument(s);
    }
  }
  if (!digit || s.size() > 20) throw std::invalid_argument(s);
  double d = std::stod(s);
  if (!std::isfinite(d) || d < lo || d > hi) throw std::invalid_argument(s);
  return d;
}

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
      } else if (a == "--fullscreen") {
        o.fullscreen = true;
      } else if (a == "--verbose") {
        o.verbose = true;
      } else if (a == "--offline") {
        o.offline = true;
      } else if (a == "--size") {
        if (!value(v)) return false;
        size_t x = v.find('x');
        if (x == std::string::npos) throw std::invalid_argument(v);
        o.width = int(Number(v.substr(0, x), 64, 8192));
        o.height = int(Number(v.substr(x + 1), 64, 8192));
        if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
          throw std::invalid_argument(v);
      } else if (a == "--data-dir") {
        if (!value(o.dataDir)) return false;
        if (o.dataDir.empty()) {
          // An empty value would silently fall back to the player's own folder.
          error = "--data-dir needs a folder, not an empty value";
          return false;
        }
      } else if (a == "--scene") {
        if (!value(v)) return false;
        o.scene = int(Number(v, 0, 1e6));
      } else if (a == "--seed") {
        if (!value(v)) return false;
        if (v.empty() || v.size() > 19 || v.find_first_not_of("0123456789") != std::string::npos)
          throw std::invalid_argument(v);
        o.seed = std::stoull(v);
      } else if (a == "--log") {
        if (!value(o.log)) return false;
        if (o.log.empty()) {
          error = "--log needs a file, not an empty value";
          return false;
        }
      } else if (a == "--frames") {
        if (!value(v)) return false;
        o.frames = long(Number(v, 0, 1e12));
      } else if (a == "--seconds") {
        if (!value(v)) return false;
        o.seconds = Number(v, 0, 1e9, false);
      } else if (a == "--script") {
        if (!value(o.script)) return false;
      } else if (a == "--tour") {
        if (!value(o.tour)) return false;
      } else if (a == "--lang") {
        if (!value(o.lang)) return false;
        if (engine::NormalLanguageCode(o.lang).empty()) throw std::invalid_argument(o.lang);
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

// The languages the player reads: --lang, else the system's.
std::vector<std::string> WantedLanguages(const Options& o) {
  if (!o.lang.empty()) return {o.lang};
#ifdef __EMSCRIPTEN__
  char list[512] = {};
  BrowserLanguages(list, int(sizeof list));
  return engine::LanguageList(list);
#else
  return engine::LanguagesFromEnvironment([](const char* name) { return std::getenv(name); });
#endif
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!Parse(argc, argv, o, error)) {
    std::fprintf(stderr, "pellowin: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (!o.log.empty()) {
    std::string why;
    if (!engine::Log::SetFile(o.log, &why)) {
      std::fprintf(stderr, "pellowin: %s\n", why.c_str());
      return 2;
    }
  }
  engine::Log::SetVerbose(o.verbose);
  // Which files this run reads: an installed program's own, or the source tree's.
  engine::Log::Info("Game files: " + engine::GameFiles::AssetDir() + " and " +
                    sdk::Config::DefaultPath());

  engine::Script script;
  if (!o.script.empty() && !script.LoadFile(o.script)) {
    std::fprintf(stderr, "pellowin: %s\n", script.Error().c_str());
    return 2;
  }

  game::GameOptions go;
#ifdef __EMSCRIPTEN__
  // The page keeps this folder in the browser's storage across visits (web/pre.js).
  const std::string defaultDataDir = "/data";
#else
  const std::string defaultDataDir = engine::DefaultDataDir();
#endif
  go.engine.dataDir = o.dataDir.empty() ? defaultDataDir : o.dataDir;
  if (!o.tour.empty()) {
    if (std::string why = game::WhyNotATourFolder(o.tour); !why.empty()) {
      std::fprintf(stderr, "pellowin: --tour: %s\n", why.c_str());
      return 2;
    }
  }
  if (!o.tour.empty() && o.dataDir.empty()) {
    // The tour meets the game as on a first run; its records stay beside its frames (checked
    // above to be a tour's own).
    go.engine.dataDir = o.tour + "/data";
    std::error_code ec;
    std::filesystem::remove_all(go.engine.dataDir, ec);
  }
#ifndef __EMSCRIPTEN__
  // Two copies on one folder would each overwrite the other's progress.
  engine::DataFolderLock folderLock;
  {
    std::error_code ec;
    std::filesystem::create_directories(go.engine.dataDir, ec);
    std::string why;
    if (!folderLock.Acquire(go.engine.dataDir, why)) {
      std::fprintf(stderr, "pellowin: %s\n", why.c_str());
      return 1;
    }
  }
#endif
  go.engine.width = o.width;
  go.engine.height = o.height;
  go.engine.headless = o.headless;
  go.engine.seed = o.seed;
  go.offline = o.offline;
  go.languages = WantedLanguages(o);
  std::unique_ptr<engine::Engine> game;
  try {
    game = game::CreateGame(go, engine::CreatePlatform(go.engine), engine::InstallStandardSystems);
  } catch (const std::exception& ex) {
    // The hint only where a window was asked for: a headless run needs no display.
    std::fprintf(stderr, "pellowin: %s%s\n", ex.what(),
                 o.headless ? "" : " (without a display, run with --headless)");
    return 1;
  }
  engine::Engine& e = *game;
  auto* window = dynamic_cast<engine::SdlPlatform*>(&e.GetPlatform());
  if (window && o.fullscreen) window->SetFullscreen(true);
  // A screenshot draws the frame the player would see now, with the window's drawing code.
  script.screenshot = [](const std::string& file, std::string& why) {
    engine::Renderer* r = engine::Renderer::Instance();
    if (!r) {
      why = "this run does not draw";
      return false;
    }
    return r->SaveScreenshot(file, why);
  };

  if (!o.tour.empty()) {
    if (!o.headless) {
      std::fprintf(stderr, "pellowin: --tour needs --headless\n");
      return 2;
    }
    game::TourResult tour = game::RunTour(e, o.tour, script.screenshot);
    std::printf("pellowin: tour wrote %d frames to %s\n", tour.frames, o.tour.c_str());
    if (!tour.ok) std::fprintf(stderr, "pellowin: %s\n", tour.error.c_str());
    return tour.ok ? 0 : 1;
  }

  // Each scene that opens is logged, so a run can be followed from its log alone.
  e.Scenes().onSceneLoaded = [loaded = e.Scenes().onSceneLoaded](engine::Scene& scene) {
    if (loaded) loaded(scene);
    engine::Log::Info("Scene open: " + std::to_string(scene.BuildIndex()) + " " + scene.Name());
  };

  std::string loadError;
  if (!e.Scenes().LoadNow(o.scene, false, &loadError)) {
    std::fprintf(stderr, "pellowin: cannot open scene %d: %s\n", o.scene, loadError.c_str());
    return 1;
  }
  // The first scene's line has gone to the --log file: a file that takes nothing (a full disk,
  // /dev/full) stops the run here rather than leaving it without its log.
  if (engine::Log::FileFailed()) return 1;

  if (o.headless && o.script.empty() && o.frames < 0 && o.seconds < 0) {
    std::fprintf(stderr, "pellowin: a headless run needs --script, --frames or --seconds\n");
    return 2;
  }
  // Window runs follow the real clock; headless frames are a fixed 1/60 s, so runs repeat.
  engine::Script* runScript = o.script.empty() ? nullptr : &script;
  const app::FrameLoop::Limits limits{o.frames, o.seconds};
#ifdef __EMSCRIPTEN__
  // main() returns to the browser, which then calls one step per animation frame: what the
  // steps use lives on the heap for the rest of the page's life.
  if (runScript) runScript = new engine::Script(std::move(script));
  game.release();
  emscripten_set_main_loop_arg(
      [](void* loop) {
        // The page holds the game while a picture covers it (an upright phone): no frame, and
        // the clock takes up again where it stopped.
        if (EM_ASM_INT({ return Module['gameWaits'] ? 1 : 0; })) return;
        if (!static_cast<app::FrameLoop*>(loop)->Step()) emscripten_cancel_main_loop();
      },
      new app::FrameLoop(e, runScript, limits, true), 0, 1);
  return 0;
#else
  app::FrameLoop loop(e, runScript, limits, window != nullptr);
  while (loop.Step()) {
    // Presenting waits for the display where vsync works; where it does not (or the display is
    // faster), sleep out the rest of 1/60 s.
    auto rest = loop.Rest();
    if (window && rest > std::chrono::milliseconds(1)) std::this_thread::sleep_for(rest);
  }
  return engine::Log::FileFailed() && loop.Status() == 0 ? 1 : loop.Status();
#endif
}
