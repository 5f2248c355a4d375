// The monkey soak: a seeded random stream of taps (a press and a release on the spot, as a
// button needs), drags, releases and back keys against
// every scene of the build list, under the sanitizers, restarting the game whenever it quits.
// Any error line fails it (a sanitizer report aborts the run). Short in the test run;
// `make soak` sets PELLOWIN_SOAK_SECONDS for a longer one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Button.h"
#include "game/Game.h"
#include "game/SceneTable.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

double SoakSecondsPerScene() {
  const char* env = std::getenv("PELLOWIN_SOAK_SECONDS");
  double s = env ? std::atof(env) : 0;
  return s > 0 ? s : 1;
}

std::unique_ptr<Engine> StartGame(const testing_support::TempDir& dir) {
  game::GameOptions options;
  options.engine.dataDir = dir.Path().string();
  auto e = game::CreateGame(options, engine::CreatePlatform(options.engine),
                            engine::InstallStandardSystems);
  e->Scenes().LoadNow(0, false);
  return e;
}

}  // namespace

TEST(Soak, ARandomMonkeyOnEverySceneLogsNoErrorAndNeverStops) {
  testing_support::TempDir dir;
  Log::SetEcho(false);
  auto e = StartGame(dir);
  std::mt19937 random(20240518);
  const int frames = int(SoakSecondsPerScene() * 60);
  const auto list = game::BuildList();
  ASSERT_FALSE(list.empty());
  int restarts = 0, clicks = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    LogCapture log;
    std::string error;
    ASSERT_TRUE(e->Scenes().LoadNow(int(i), false, &error)) << list[i].file << ": " << error;
    bool down = false;
    std::optional<Vec2> tapUp;  // a tap's release, the frame after its press
    for (int f = 0; f < frames; ++f) {
      Platform& p = e->GetPlatform();
      Vec2 at{std::uniform_real_distribution<float>(0, float(p.ScreenWidth()))(random),
              std::uniform_real_distribution<float>(0, float(p.ScreenHeight()))(random)};
      int roll = std::uniform_int_distribution<int>(0, 99)(random);
      Input* input = Input::Instance();
      if (tapUp) {
        // A button held down under the pointer now is clicked by this release.
        for (auto& b : FindObjectsOfType<Button>())
          clicks += b->IsPressed() ? 1 : 0;
        input->PushPointer({PointerPhase::Up, *tapUp, 0});
        tapUp.reset();
      } else if (roll >= 80 && roll < 92 && !down) {
        input->PushPointer({PointerPhase::Down, at, 0});
        tapUp = at;
      } else if (roll < 12 && !down) {
        input->PushPointer({PointerPhase::Down, at, 0});
        down = true;
      } else if (roll < 60 && down) {
        input->PushPointer({PointerPhase::Move, at, 0});
      } else if (roll < 75 && down) {
        input->PushPointer({PointerPhase::Up, at, 0});
        down = false;
      } else if (roll == 99) {
        input->PushKey(Key::Escape);
      }
      e->RunFrames(1);
      if (e->GetPlatform().QuitRequested()) {  // the player left: start again where we were
        e.reset();
        e = StartGame(dir);
        ASSERT_TRUE(e->Scenes().LoadNow(int(i), false, &error)) << error;
        down = false;
        tapUp.reset();
        ++restarts;
      }
    }
    for (const LogLine& line : log.Lines())
      EXPECT_NE(line.level, LogLevel::Error) << list[i].file << ": " << line.text;
  }
  RecordProperty("restarts", restarts);
  RecordProperty("buttonClicks", clicks);
  // The stream's taps reach the buttons, so what buttons do is played too.
  EXPECT_GT(clicks, 0);
}

namespace {
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}  // namespace

// Memory stays flat while scenes come and go: the resident size after 2,000 loads is within 2%
// of what it was once every scene had been seen. Part of `make soak` (PELLOWIN_SOAK_LOADS);
// under the address sanitizer, run with ASAN_OPTIONS=quarantine_size_mb=0 so freed memory is
// not held back.
TEST(Soak, ResidentMemoryStaysFlatOverSceneLoads) {
  const char* env = std::getenv("PELLOWIN_SOAK_LOADS");
  if (!env) GTEST_SKIP() << "set PELLOWIN_SOAK_LOADS (make soak)";
  const int loads = std::max(400, std::atoi(env));
  testing_support::TempDir dir;
  Log::SetEcho(false);
  auto e = StartGame(dir);
  const auto list = game::BuildList();
  double settled = 0;
  for (int n = 0; n < loads; ++n) {
    ASSERT_TRUE(e->Scenes().LoadNow(int(size_t(n) % list.size()), false));
    e->RunFrames(2);
    if (n == 199) settled = ResidentMegabytes();
  }
  double end = ResidentMegabytes();
  std::printf("resident memory: %.1f MB after 200 scene loads, %.1f MB after %d\n", settled, end,
              loads);
  RecordProperty("rss_after_200_mb", std::to_string(settled));
  RecordProperty("rss_at_end_mb", std::to_string(end));
  EXPECT_LE(end, settled * 1.02);
}
