// Drawing costs: each scene of the build list drawn by the software renderer (the headless
// frames, and any machine without a GPU) at 1280x720 and 1920x1080; opening each scene (scene
// file, rasterising, first frame against a later one); rasterising one SVG; and the per-frame
// logic of each scene without drawing.
//
// Frame figures are reported as counters in milliseconds: mean, p99 and worst of the measured
// frames, in the drawing thread's CPU time, so other programs running on the machine do not add
// to them (opening a scene rasterises on every core and is measured on the wall clock). Every
// scene starts with an empty raster cache, as on its first visit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "game/SceneTable.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The CPU time this thread has used, in milliseconds.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A headless game at a screen size, with a software-drawn frame of the same size. The player
// has met the privacy panel on an earlier run, unless firstRun asks for the first-ever start
// (the panel over whatever scene opens).
struct GameRig {
  GameRig(int width, int height, bool firstRun = false) {
    engine::Log::SetEcho(false);
    game::GameOptions options;
    options.engine.width = width;
    options.engine.height = height;
    options.engine.headless = true;
    options.offline = true;
    game = game::CreateGame(options, engine::CreatePlatform(options.engine),
                            engine::InstallStandardSystems);
    if (!firstRun) game->GetSettings().SetInt("StartPolicy", 100);
    std::string error;
    target = engine::sdl::CreateSurfaceTarget(width, height, error);
    renderer = engine::Renderer::Instance();
    // Drawn every frame as in a window, where sizes new in play (and turned copies a step
    // ahead) are made off the drawing thread.
    engine::Assets::SetBackgroundRaster(true);
    if (target) target->SetBackgroundWork(true);
  }
  // Opens a scene as the game does: asked for in one frame and loaded at its end, where the
  // scene before is taken down too; fresh empties the raster cache first.
  bool Open(int index, bool fresh = true) {
    if (fresh) engine::Assets::ClearRasterCache();
    game->Scenes().LoadScene(index);
    game->Frame(kFrame);
    engine::Scene* scene = game->Scenes().ActiveScene();
    return scene && scene->BuildIndex() == index;
  }
  // One frame of logic (with the draw stage's layout), then the frame drawn; returns the time
  // of the drawing alone.
  double DrawnFrame() {
    game->Frame(kFrame);
    double start = ThreadMs();
    renderer->Render(*target);
    return ThreadMs() - start;
  }
  std::unique_ptr<engine::Engine> game;
  std::unique_ptr<engine::DrawTarget> target;
  engine::Renderer* renderer = nullptr;
};

void ReportFrames(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms)
    sum += v;
  size_t p99 = std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99));
  state.counters["mean_ms"] = sum / double(ms.size());
  state.counters["p99_ms"] = ms[p99];
  state.counters["max_ms"] = ms.back();
}

// Drawing one frame of a scene that has run for a moment, with the software renderer.
void SceneFrame(benchmark::State& state, int scene, int width, int height, bool firstRun = false) {
  GameRig rig(width, height, firstRun);
  if (!rig.target || !rig.Open(scene)) {
    state.SkipWithError("the scene cannot be opened");
    return;
  }
  for (int i = 0; i < 10; ++i)
    rig.DrawnFrame();
  std::vector<double> ms;
  for (auto _ : state) {
    double t = rig.DrawnFrame();
    state.SetIterationTime(t / 1000.0);
    ms.push_back(t);
  }
  ReportFrames(state, std::move(ms));
}

// Opening a scene from the one a player comes from (the selection, or the main menu for the
// selection itself), whose bitmaps the cache still holds as in the game: the frame that loads
// it (the scene file and everything done before its first frame), then the first frame (logic
// and drawing) against the mean of later frames. The scene's own bitmaps are not in memory.
void OpenScene(benchmark::State& state, int scene) {
  GameRig rig(1280, 720);
  double openSum = 0, firstSum = 0, laterSum = 0, worstRatio = 0, firstDrawSum = 0,
         laterDrawSum = 0;
  const int from =
      scene == game::scenes::kSelection ? game::scenes::kMainMenu : game::scenes::kSelection;
  for (auto _ : state) {
    state.PauseTiming();
    if (!rig.Open(from)) {
      state.SkipWithError("the scene before cannot be opened");
      return;
    }
    for (int i = 0; i < 10; ++i)
      rig.DrawnFrame();
    state.ResumeTiming();
    auto start = Clock::now();
    if (!rig.Open(scene, false)) {
      state.SkipWithError("the scene cannot be opened");
      return;
    }
    double open = Ms(Clock::now() - start);
    double firstStart = ThreadMs();
    double firstDraw = rig.DrawnFrame();
    double first = ThreadMs() - firstStart;
    double later = 0, laterDraw = 0;
    constexpr int kLater = 10;
    for (int i = 0; i < kLater; ++i) {
      double s = ThreadMs();
      laterDraw += rig.DrawnFrame();
      later += ThreadMs() - s;
    }
    later /= kLater;
    laterDraw /= kLater;
    firstDrawSum += firstDraw;
    laterDrawSum += laterDraw;
    state.SetIterationTime((open + first) / 1000.0);
    openSum += open;
    firstSum += first;
    laterSum += later;
    worstRatio = std::max(worstRatio, first / std::max(later, 1e-3));
  }
  double n = double(state.iterations());
  state.counters["open_ms"] = openSum / n;
  state.counters["first_ms"] = firstSum / n;
  state.counters["later_ms"] = laterSum / n;
  // The drawing alone (the rest of a frame is its logic).
  state.counters["first_draw_ms"] = firstDrawSum / n;
  state.counters["later_draw_ms"] = laterDrawSum / n;
  state.counters["first_vs_later"] = worstRatio;
}

// The per-frame logic of a scene (every stage but the drawing itself).
void SceneLogic(benchmark::State& state, int scene) {
  GameRig rig(1280, 720);
  if (!rig.Open(scene)) {
    state.SkipWithError("the scene cannot be opened");
    return;
  }
  rig.game->RunFrames(30);
  std::vector<double> ms;
  for (auto _ : state) {
    double start = ThreadMs();
    rig.game->Frame(kFrame);
    double t = ThreadMs() - start;
    state.SetIterationTime(t / 1000.0);
    ms.push_back(t);
  }
  ReportFrames(state, std::move(ms));
}

// Rasterising one of the larger SVGs (the menu's background) at the screen sizes.
void BM_RasteriseSvg(benchmark::State& state) {
  engine::Log::SetEcho(false);
  auto decoder = engine::sdl::CreateImageDecoder();
  std::string path = engine::Sprite::Find("menu/menu_background").Path();
  if (path.empty()) {
    state.SkipWithError("no such SVG");
    return;
  }
  for (auto _ : state) {
    engine::Bitmap out;
    std::string error;
    if (!decoder->Decode(path, int(state.range(0)), int(state.range(1)), out, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(out.pixels.data());
  }
}
BENCHMARK(BM_RasteriseSvg)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// One sprite (127 px, an SVG of the house style) copied upright, turned 30 degrees, and
// stretched by a sixth, as fallen parts and settled tweens are drawn, into a software frame; the
// frame starts again every 60 copies, as a second of play would. A spinning one turns by spin
// degrees from one frame to the next and is drawn once a frame: a tenth of a degree is a slow
// turn, six degrees is a confetti piece's turn a second, a new angle every frame.
void BM_DrawSprite(benchmark::State& state, double angle, float scale, int perFrame,
                   double spin = 0) {
  engine::Log::SetEcho(false);
  std::string path = engine::Sprite::Find("kitchen/egg").Path(), error;
  auto decoded = std::make_shared<engine::Bitmap>();
  auto target = engine::sdl::CreateSurfaceTarget(1280, 720, error);
  if (path.empty() || !target ||
      !engine::sdl::CreateImageDecoder()->Decode(path, 127, 127, *decoded, error)) {
    state.SkipWithError("the sprite cannot be drawn");
    return;
  }
  decoded->Analyse();
  engine::BitmapPtr bitmap = decoded;
  // A quad as the draw list makes it: bottom left, bottom right, top right, top left.
  const float cx = 640.3f, cy = 360.6f, hw = float(bitmap->width) * scale / 2,
              hh = float(bitmap->height) * scale / 2;
  engine::DrawVertex v[4];
  const float corners[4][4] = {{-hw, hh, 0, 1}, {hw, hh, 1, 1}, {hw, -hh, 1, 0}, {-hw, -hh, 0, 0}};
  auto turn = [&](double degrees) {
    const float rad = float(degrees * M_PI / 180.0), c = std::cos(rad), s = std::sin(rad);
    for (int k = 0; k < 4; ++k) {
      v[k].x = cx + corners[k][0] * c - corners[k][1] * s;
      v[k].y = cy + corners[k][0] * s + corners[k][1] * c;
      v[k].u = corners[k][2];
      v[k].v = corners[k][3];
    }
  };
  turn(angle);
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // Every frame starts with an opaque background over the whole screen, as a scene's does, so
  // the frame's rows are not cleared while the sprite is drawn. Only the sprite's copies are
  // timed, not starting and ending frames.
  auto ground = std::make_shared<engine::Bitmap>(1280, 720);
  std::fill(ground->pixels.begin(), ground->pixels.end(), 0xffe6ccb3u);
  ground->Analyse();
  engine::BitmapPtr background = ground;
  engine::DrawVertex screen[4];
  const float screenCorners[4][4] = {{0, 720, 0, 1}, {1280, 720, 1, 1}, {1280, 0, 1, 0}, {0, 0, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    screen[k].x = screenCorners[k][0];
    screen[k].y = screenCorners[k][1];
    screen[k].u = screenCorners[k][2];
    screen[k].v = screenCorners[k][3];
  }
  // As in play, the target makes what later frames draw off the drawing thread, and a frame's
  // time passes between frames (not timed here).
  target->SetBackgroundWork(true);
  auto begin = [&] {
    target->FinishBackgroundWork();
    target->Begin({0.9f, 0.8f, 0.7f, 1});
    target->DrawTriangles(background, screen, 4, indices, 6);
  };
  begin();
  int drawn = 0;
  for (auto _ : state) {
    if (spin != 0) turn(angle + std::fmod(double(drawn) * spin, 360.0));
    auto start = std::chrono::steady_clock::now();
    target->DrawTriangles(bitmap, v, 4, indices, 6);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (++drawn % perFrame == 0) {
      target->End();
      begin();
    }
  }
  target->End();
}
// Drawn 60 times a frame, the sprite stays in the processor's caches; drawn once a frame, as
// each sprite is in play, it is read from memory after the rest of the frame.
BENCHMARK_CAPTURE(BM_DrawSprite, upright, 0.0, 1.0f, 60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, turned, 30.0, 1.0f, 60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, stretched, 0.0, 7.0f / 6.0f, 60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, turned_stretched, 30.0, 7.0f / 6.0f, 60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, spinning, 30.0, 1.0f, 60, 0.1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, upright_once_a_frame, 0.0, 1.0f, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, turned_once_a_frame, 30.0, 1.0f, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, spinning_once_a_frame, 30.0, 1.0f, 1, 0.1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprite, spinning_fast_once_a_frame, 30.0, 1.0f, 1, 6.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

struct Registrar {
  Registrar() {
    auto list = game::BuildList();
    for (int i = 0; i < int(list.size()); ++i) {
      std::string name = std::to_string(i) + "_" + list[size_t(i)].name;
      for (auto& n : name)
        if (n == ' ') n = '_';
      for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
        benchmark::RegisterBenchmark(
            ("BM_SceneFrame/" + name + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
            [i, w, h](benchmark::State& s) { SceneFrame(s, i, w, h); })
            ->UseManualTime()
            ->Iterations(120)
            ->Unit(benchmark::kMillisecond);
      if (i == 0)
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
          benchmark::RegisterBenchmark(
              ("BM_SceneFrame/" + name + "_FirstRun/" + std::to_string(w) + "x" + std::to_string(h))
                  .c_str(),
              [i, w, h](benchmark::State& s) { SceneFrame(s, i, w, h, true); })
              ->UseManualTime()
              ->Iterations(120)
              ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_OpenScene/" + name).c_str(),
                                   [i](benchmark::State& s) { OpenScene(s, i); })
          ->UseManualTime()
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_SceneLogic/" + name).c_str(),
                                   [i](benchmark::State& s) { SceneLogic(s, i); })
          ->UseManualTime()
          ->Iterations(600)
          ->Unit(benchmark::kMicrosecond);
    }
  }
} registrar;

}  // namespace
