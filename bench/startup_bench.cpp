// Start-up: the time from starting the game's window run to its first presented frame of the
// main menu, against a bare SDL program that opens the same window, loads one SVG and one font
// and presents one frame (bench/startup/bare_startup.cpp). Both run alternately in one
// benchmark, with the same video driver (the dummy driver when there is no display), and
// report the moment they print "First frame shown" (the game with --verbose, which puts its
// information lines on the console).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program, returning the milliseconds until it writes the line on its error output, or
// a negative number when it ends without it.
double MsToFirstFrame(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const auto& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  auto start = Clock::now();
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  double ms = -1;
  if (rc == 0) {
    std::string seen;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
      seen.append(buffer, size_t(n));
      if (ms < 0 && seen.find("First frame shown") != std::string::npos)
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(pipeFds[0]);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The game keeps its own disk cache of rasterised sprites for the run (not the user's): emptied
// before every start for a first run (cold), kept from the run before for a later one (warm).
void BM_StartUp(benchmark::State& state, bool warm) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string svg = engine::Sprite::Find("menu/menu_background").Path();
  std::filesystem::path data = std::filesystem::temp_directory_path() / "pellowin-startup-bench";
  std::filesystem::path cache =
      std::filesystem::temp_directory_path() / "pellowin-startup-bench-rasters";
  setenv("PELLOWIN_CACHE_DIR", cache.c_str(), 1);
  std::filesystem::remove_all(cache);
  if (warm) MsToFirstFrame({PELLOWIN_GAME_EXE, "--frames", "3", "--data-dir", data.string()});
  std::vector<double> game, bare;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    if (!warm) std::filesystem::remove_all(cache);
    double g = MsToFirstFrame(
        {PELLOWIN_GAME_EXE, "--verbose", "--frames", "3", "--data-dir", data.string()});
    double b = MsToFirstFrame({PELLOWIN_BARE_STARTUP_EXE, svg, PELLOWIN_FONT});
    if (g < 0 || b < 0) {
      state.SkipWithError("a program ended without showing a frame");
      break;
    }
    game.push_back(g);
    bare.push_back(b);
    state.SetIterationTime(g / 1000.0);
  }
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(cache);
  unsetenv("PELLOWIN_CACHE_DIR");
  double g = Median(game), b = Median(bare);
  state.counters["game_ms"] = g;
  state.counters["bare_ms"] = b;
  state.counters["game_vs_bare"] = b > 0 ? g / b : 0;
}
BENCHMARK_CAPTURE(BM_StartUp, cold, false)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, warm, true)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
