// Game time, real time, timed sequences and delayed calls.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {
// Each sequence appends to `events` when it gets past a wait, so a test can tell from the list
// which waits have ended and how often.
class Sequencer : public Component {
 public:
  std::vector<std::string> events;
  Sequence GameAndReal() {
    events.push_back("start");
    co_await WaitSeconds(1);
    events.push_back("game 1s");
  }
  Sequence Real() {
    co_await WaitRealSeconds(1);
    events.push_back("real 1s");
  }
  Sequence EndOfFrame() {
    co_await WaitEndOfFrame{};
    events.push_back("end of frame");
  }
  Sequence Forever() {
    for (;;) {
      co_await NextFrame{};
      events.push_back("tick");
    }
  }
  // Takes a pointer because the id exists only once StartSequence has returned, and the body
  // already runs up to its first wait inside that call. The first NextFrame must therefore come
  // before `*self` is read.
  Sequence StopsItself(SequenceId* self) {
    co_await NextFrame{};
    // Stopping from within does not cut the current step short: the code runs on to its next
    // co_await and is not resumed from there.
    StopSequence(*self);
    events.push_back("after self stop");
    co_await NextFrame{};
    events.push_back("never");
  }
  int Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};
}  // namespace

TEST(Time, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
  EngineFixture f;
  auto s = f.Make("S")->AddComponent<Sequencer>();
  s->StartSequence(s->GameAndReal());
  s->StartSequence(s->Real());
  EXPECT_EQ(s->events, std::vector<std::string>{"start"})
      << "a sequence runs at once to its first wait";
  Time::SetTimeScale(0);
  // Two real seconds pass while game time stands still, so only the real wait can end.
  f.engine->RunSeconds(2);
  EXPECT_EQ(s->Count("game 1s"), 0);
  EXPECT_EQ(s->Count("real 1s"), 1);
  Time::SetTimeScale(1);
  // The paused stretch counted for nothing: 0.95 s of game time is still short of the 1 s wait,
  // and the further 0.1 s brings it to 1.05.
  f.engine->RunSeconds(0.95);
  EXPECT_EQ(s->Count("game 1s"), 0);
  f.engine->RunSeconds(0.1);
  EXPECT_EQ(s->Count("game 1s"), 1);
}

TEST(Time, GameTimeFollowsTheScale) {
  EngineFixture f;
  Time::SetTimeScale(0.5f);
  f.engine->RunSeconds(2);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-3);
  EXPECT_NEAR(Time::RealTime(), 2.0, 1e-3);
  EXPECT_NEAR(Time::DeltaTime(), Time::UnscaledDeltaTime() * 0.5f, 1e-6);
}

TEST(Time, SequencesStopByHandleWithTheirComponentAndWhenTheObjectGoesInactive) {
  EngineFixture f;
  auto o = f.Make("S");
  auto s = o->AddComponent<Sequencer>();
  auto id = s->StartSequence(s->Forever());
  f.Frames(3);
  // StartSequence only reaches the first NextFrame, so three frames give exactly three ticks.
  EXPECT_EQ(s->Count("tick"), 3);
  s->StopSequence(id);
  f.Frames(2);
  EXPECT_EQ(s->Count("tick"), 3);

  s->StartSequence(s->Forever());
  f.Frames(1);
  o->SetActive(false);
  f.Frames(2);
  o->SetActive(true);
  f.Frames(2);
  // Three ticks from the first run plus one before the deactivation. Activating the object again
  // does not revive the sequence.
  EXPECT_EQ(s->Count("tick"), 4) << "deactivation stops a running sequence";

  auto again = s->StartSequence(s->Forever());
  EXPECT_TRUE(f.engine->GetScheduler().IsRunning(again));
  Destroy(*s);
  f.Frames(2);
  // Asks the scheduler, since the component is already destroyed and can no longer be questioned;
  // the object it sat on was not destroyed.
  EXPECT_FALSE(f.engine->GetScheduler().IsRunning(again));
}

TEST(Time, EndOfFrameWaitsAndSelfStopAreSafe) {
  EngineFixture f;
  auto s = f.Make("S")->AddComponent<Sequencer>();
  s->StartSequence(s->EndOfFrame());
  EXPECT_EQ(s->Count("end of frame"), 0);
  f.Frames(1);
  EXPECT_EQ(s->Count("end of frame"), 1);

  SequenceId self;
  self = s->StartSequence(s->StopsItself(&self));
  // One frame reaches the self-stop; the others would let a sequence that was still alive log
  // "never".
  f.Frames(3);
  EXPECT_EQ(s->Count("after self stop"), 1);
  EXPECT_EQ(s->Count("never"), 0);
}
