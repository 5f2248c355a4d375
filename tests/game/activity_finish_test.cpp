// Leaving a finished activity: the unlock counter grows by one and never wraps over.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "game/activities/common/ActivityFinish.h"
#include "tests/support/TestSupport.h"

TEST(ActivityFinish, TheUnlockCounterGrowsByOneAndStopsAtItsLargestValue) {
  testing_support::EngineFixture f;
  auto& settings = f.engine->GetSettings();
  const int kMax = std::numeric_limits<int>::max();
  const std::pair<int, int> cases[] = {{0, 1}, {3, 4}, {kMax - 1, kMax}, {kMax, kMax}};
  for (auto [before, after] : cases) {
    settings.SetInt("UnlockScene", before);
    game::RaiseUnlockCounter();
    EXPECT_EQ(settings.GetInt("UnlockScene"), after) << before;
  }
}
