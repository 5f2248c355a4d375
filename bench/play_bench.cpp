// Play: the tour legs played one after another as a window plays them, every frame drawn by the
// software renderer, at 1280x720, 1920x1080 and 2560x1600 (a tablet), with the disk cache of
// rasterised bitmaps empty (a first run) and then warm (the same folder again). Where the idle
// drawing benchmarks time each scene standing still, this one sees what play does to the raster
// cache: scenes opening one after another, close-ups, scale tweens, pop-ups.
//
// Each run prints a table per scene (frames drawn, p99 and worst frame, the worst first frame of
// a visit against the median of its later frames) and reports as counters: frames over 16.7 ms,
// bitmaps rasterised on the drawing thread and the time they took, and the peak resident memory.
// Frame times are the drawing thread's CPU time of drawing the frame (building it, rasterising
// what has no bitmap, copying to the target), so other programs running on the machine do not
// add to them. Run one size per process for a fair peak memory
// (--benchmark_filter=BM_PlayTour/1920x1080).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/RasterDiskCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "game/shell/Tour.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 1000.0 / 60.0;

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Resident memory of the process now, in bytes.
size_t ResidentBytes() {
  std::ifstream in("/proc/self/statm");
  size_t pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * size_t(sysconf(_SC_PAGESIZE));
}

struct SceneFrames {
  std::vector<double> all;    // every frame drawn in the scene
  std::vector<double> later;  // frames after the first of each visit
  double worstFirst = 0;
  int visits = 0;
};

// Draws every frame at the engine's draw stage, after the renderer's own layout pass and before
// the end of the frame (where a scene asked for is loaded), as a window's renderer does.
class PlayDrawer : public engine::System {
 public:
  PlayDrawer(engine::Engine& e, engine::DrawTarget& target) : engine_(e), target_(target) {}
  void Draw() override {
    engine::Renderer* renderer = engine::Renderer::Instance();
    engine::Scene* scene = engine_.Scenes().ActiveScene();
    if (!renderer || !scene) return;
    double start = ThreadMs();
    renderer->Render(target_);
    double ms = ThreadMs() - start;
    SceneFrames& f = scenes[scene->Name()];
    bool first = scene != lastScene_ || scene->BuildIndex() != lastIndex_;
    lastScene_ = scene;
    lastIndex_ = scene->BuildIndex();
    if (first) {
      ++f.visits;
      f.worstFirst = std::max(f.worstFirst, ms);
    } else {
      f.later.push_back(ms);
    }
    f.all.push_back(ms);
    ++frames;
    totalMs += ms;
    if (ms > kBudgetMs) ++over;
    worst = std::max(worst, ms);
    if (frames % 8 == 0) peakResident = std::max(peakResident, ResidentBytes());
    peakRaster = std::max(peakRaster, engine::Assets::RasterBytes());
  }

  std::map<std::string, SceneFrames> scenes;
  int frames = 0, over = 0;
  double totalMs = 0, worst = 0;
  size_t peakResident = 0, peakRaster = 0;

 private:
  engine::Engine& engine_;
  engine::DrawTarget& target_;
  const engine::Scene* lastScene_ = nullptr;
  int lastIndex_ = -1;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

fs::path BenchFolder() {
  return fs::temp_directory_path() / "pellowin-play-bench";
}

void PlayTour(benchmark::State& state, int width, int height, bool warm) {
  engine::Log::SetEcho(false);
  fs::path cache =
      BenchFolder() / ("rasters-" + std::to_string(width) + "x" + std::to_string(height));
  fs::path data = BenchFolder() / "data";
  for (auto _ : state) {
    std::error_code ec;
    if (!warm) fs::remove_all(cache, ec);
    fs::remove_all(data, ec);
    engine::Assets::ClearRasterCache();
    malloc_trim(0);
    size_t before = ResidentBytes();
    uint64_t rastersBefore = engine::Assets::DrawingThreadRasters();
    uint64_t readBacksBefore = engine::Assets::DrawingThreadReadBacks();
    double rasterSecondsBefore = engine::Assets::DrawingThreadRasterSeconds();
    game::GameOptions options;
    options.engine.width = width;
    options.engine.height = height;
    options.engine.headless = true;
    options.engine.dataDir = data.string();
    options.offline = true;
    auto game = game::CreateGame(options, engine::CreatePlatform(options.engine),
                                 engine::InstallStandardSystems);
    std::string error;
    auto target = engine::sdl::CreateSurfaceTarget(width, height, error);
    if (!target) {
      state.SkipWithError(error.c_str());
      return;
    }
    // As a window run: a disk cache, and sizes new in play and turned copies a step ahead made
    // off the drawing thread.
    engine::RasterDiskCache::SetFolder(cache.string());
    engine::Assets::SetBackgroundRaster(true);
    target->SetBackgroundWork(true);
    auto& drawer = game->AddSystem(std::make_unique<PlayDrawer>(*game, *target));
    auto noShot = [](const std::string&, std::string&) { return true; };
    game::TourResult result = game::RunTour(*game, (BenchFolder() / "tour").string(), noShot);
    if (!result.ok) {
      state.SkipWithError(("the tour failed: " + result.error).c_str());
      return;
    }
    state.SetIterationTime(drawer.totalMs / 1000.0);

    std::printf("\n%dx%d, %s disk cache: %d frames\n", width, height, warm ? "warm" : "cold",
                drawer.frames);
    std::printf("  %-22s %7s %7s %8s %8s %9s %9s\n", "scene", "frames", "visits", "p99_ms",
                "max_ms", "first_ms", "later_ms");
    double worstP99 = 0, worstFirstRatio = 0;
    for (const auto& [name, f] : drawer.scenes) {
      double p99 = Percentile(f.all, 0.99);
      double later = Percentile(f.later, 0.5);
      worstP99 = std::max(worstP99, p99);
      if (f.worstFirst >= 4.0 && later > 0)
        worstFirstRatio = std::max(worstFirstRatio, f.worstFirst / later);
      std::printf("  %-22s %7zu %7d %8.2f %8.2f %9.2f %9.2f\n", name.c_str(), f.all.size(),
                  f.visits, p99, f.all.empty() ? 0 : *std::max_element(f.all.begin(), f.all.end()),
                  f.worstFirst, later);
    }
    uint64_t rasters = engine::Assets::DrawingThreadRasters() - rastersBefore;
    uint64_t readBacks = engine::Assets::DrawingThreadReadBacks() - readBacksBefore;
    double rasterMs = (engine::Assets::DrawingThreadRasterSeconds() - rasterSecondsBefore) * 1e3;
    std::printf(
        "  over 16.7 ms: %d   drawing-thread rasters: %llu (%.1f ms)   drawing-thread read-backs: "
        "%llu   peak resident: %.1f MB (%.1f MB at start)   peak raster cache: %.1f MB\n",
        drawer.over, static_cast<unsigned long long>(rasters), rasterMs,
        static_cast<unsigned long long>(readBacks), double(drawer.peakResident) / 1e6,
        double(before) / 1e6, double(drawer.peakRaster) / 1e6);
    std::fflush(stdout);
    state.counters["frames"] = drawer.frames;
    state.counters["over_16ms"] = drawer.over;
    state.counters["worst_p99_ms"] = worstP99;
    state.counters["worst_ms"] = drawer.worst;
    state.counters["first_vs_later"] = worstFirstRatio;  // first frames of 4 ms or more
    state.counters["draw_rasters"] = double(rasters);
    state.counters["draw_raster_ms"] = rasterMs;
    state.counters["draw_read_backs"] = double(readBacks);
    state.counters["peak_MB"] = double(drawer.peakResident) / 1e6;
    state.counters["peak_raster_MB"] = double(drawer.peakRaster) / 1e6;
    engine::Assets::SetBackgroundRaster(false);
    engine::RasterDiskCache::SetFolder("");
    target.reset();
    game.reset();
    engine::Assets::ClearRasterCache();
  }
}

struct Registrar {
  Registrar() {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2560, 1600}})
      for (bool warm : {false, true}) {
        std::string name = "BM_PlayTour/" + std::to_string(w) + "x" + std::to_string(h) +
                           (warm ? "/warm" : "/cold");
        benchmark::RegisterBenchmark(name.c_str(),
                                     [w, h, warm](benchmark::State& s) { PlayTour(s, w, h, warm); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
      }
  }
} registrar;

}  // namespace
