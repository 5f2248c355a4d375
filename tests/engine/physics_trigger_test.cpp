// Triggers: enter / stay / exit over a drag, whatever moves the tool, leaving physics silently,
// and handlers that destroy or switch things off while events are being delivered.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/physics_support.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::Follower;
using physics_test::World;

// Checks which trigger events are delivered, in which fixed step and to whom, while tools move,
// leave physics or are changed by the handlers themselves. An overlapping pair gives an enter in
// its first step and one stay in each later step. Moving apart gives an exit, but a side that
// leaves physics ends the pair without one. ContactLog records the events with their step numbers,
// and its onEnter and onStay callbacks let a test act in the middle of delivery. Two parameterised
// suites run one scenario over a table of lambdas, so a new way to move or leave is a new table
// entry.
TEST(PhysicsTriggers, ScriptedDragEntersStaysOncePerStepAndExits) {
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  tool->AddComponent<Follower>();
  auto toolLog = tool->AddComponent<ContactLog>();
  auto target = w.Thing("Target", {3, 0}, true);
  auto targetLog = target->AddComponent<ContactLog>();
  w.Frames(2);

  // Pressing off-centre makes Follower keep a grip offset of (-0.2, -0.1). The last pointer
  // position, x = 6.2, therefore puts the tool at 6.0.
  w.Press({0.2f, 0.1f});
  for (int k = 1; k <= 24; ++k)
    w.Drag({0.2f + 0.25f * float(k), 0.1f});
  w.Release({6.2f, 0.1f});
  w.Frames(3);

  EXPECT_NEAR(tool->transform.Position().x, 6.0f, 1e-4f) << "the tool followed the pointer";
  // Both sides of a pair get the events, including the tool, whose own collider is not a trigger.
  for (auto* log : {targetLog.Get(), toolLog.Get()}) {
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 1);
    auto enter = log->Steps("enter")[0], exit = log->Steps("exit")[0];
    auto stays = log->Steps("stay");
    // An enter in step 10 and an exit in step 18, for example, need stays in steps 11 to 17, which
    // is 18 - 10 - 1 = 7. It is an ASSERT because the loop below relies on the list being
    // complete.
    ASSERT_EQ(static_cast<long long>(stays.size()), exit - enter - 1)
        << "one stay in every step between enter and exit";
    for (size_t i = 0; i < stays.size(); ++i)
      EXPECT_EQ(stays[i], enter + 1 + static_cast<long long>(i));
    // Nine frames over the target (x from 2 to 4 in steps of 0.25); 50 steps a second at 60
    // frames make seven or eight steps there: the enter and six or seven stays.
    EXPECT_GE(stays.size(), 6u);
    EXPECT_LE(stays.size(), 7u);
  }
  EXPECT_EQ(targetLog->entries[0].other, "Tool");
  EXPECT_EQ(toolLog->entries[0].other, "Target");
}

// Every way a tool can move must trigger against a standing trigger.
struct Mover {
  const char* name;
  // Runs once, before the target exists and before any step, to add whatever body this way of
  // moving needs.
  std::function<void(SceneObject&)> setUp;
  // Called ahead of each step with the x to reach; it does nothing for the ways that are carried
  // by their own velocity.
  std::function<void(SceneObject&, float x)> moveTo;
  // GoogleTest finds this function by argument lookup and prints the name in place of the raw
  // bytes of the struct.
  friend void PrintTo(const Mover& m, std::ostream* os) { *os << m.name; }
};

class PhysicsMovers : public ::testing::TestWithParam<Mover> {};

TEST_P(PhysicsMovers, ToolMovedAcrossAStandingTriggerEntersOnceAndExitsOnce) {
  const Mover& m = GetParam();
  World w;
  auto tool = w.Thing<CircleCollider2D>("Tool", {-3, 0});
  m.setUp(*tool);
  auto target = w.Thing("Target", {0, 0}, true);
  auto log = target->AddComponent<ContactLog>();
  w.Steps(2);
  // Takes x from -3 to 3 at 0.2 per step, the pace that a velocity of 10 gives by itself. The
  // velocity ways also move during the 2 steps before and the 3 after, so they end near x = 4.
  for (int i = 1; i <= 30; ++i) {
    m.moveTo(*tool, -3 + 0.2f * float(i));
    w.Steps(1);
  }
  w.Steps(3);
  EXPECT_GT(tool->transform.Position().x, 1.5f) << "the tool went right across";
  EXPECT_EQ(log->Count("enter", "Tool"), 1);
  EXPECT_EQ(log->Count("exit", "Tool"), 1);
  EXPECT_GE(log->Count("stay", "Tool"), 5);
}

// The last argument turns each entry's name into the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsMovers,
    ::testing::Values(
        Mover{"TransformNoBody", [](SceneObject&) {},
              [](SceneObject& o, float x) {
                o.transform.SetPosition({x, 0, 0});
              }},
        Mover{"KinematicByTransform",
              [](SceneObject& o) { o.AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic; },
              [](SceneObject& o, float x) {
                o.transform.SetPosition({x, 0, 0});
              }},
        Mover{"KinematicMovePosition",
              [](SceneObject& o) { o.AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic; },
              [](SceneObject& o, float x) {
                // Only the body is told to move, so the final check on the transform also shows
                // that the body carries its object along.
                o.GetComponent<Rigidbody2D>()->MovePosition({x, 0});
              }},
        Mover{"KinematicVelocity",
              [](SceneObject& o) {
                auto rb = o.AddComponent<Rigidbody2D>();
                rb->bodyType = BodyType::Kinematic;
                rb->SetVelocity({10, 0});  // 0.2 units per step
              },
              [](SceneObject&, float) {}},
        Mover{"DynamicWithoutGravity",
              [](SceneObject& o) {
                auto rb = o.AddComponent<Rigidbody2D>();
                // Gravity would pull the tool off the line y = 0 on its way to the target.
                rb->gravityScale = 0;
                rb->SetVelocity({10, 0});
              },
              [](SceneObject&, float) {}}),
    [](const ::testing::TestParamInfo<Mover>& i) { return std::string(i.param.name); });

TEST(PhysicsTriggers, PairsWithoutATriggerReportNothingUntilOneBecomesATrigger) {
  // Two solid colliders without a dynamic body report nothing (there is no trigger in the pair).
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto wall = w.Thing("Wall", {0.5f, 0});
  auto log = wall->AddComponent<ContactLog>();
  w.Steps(3);
  EXPECT_TRUE(log->entries.empty());
  // The two boxes have overlapped since the start. Becoming a trigger must start the pair as if
  // they had just met: an enter in the next step, then a stay.
  tool->GetComponent<BoxCollider2D>()->isTrigger = true;
  w.Steps(2);
  EXPECT_EQ(log->Count("enter", "Tool"), 1);
  EXPECT_EQ(log->Count("stay", "Tool"), 1);
}

// Leaving physics while overlapping sends no exit; coming back gives a fresh enter.
struct Leave {
  const char* name;
  // May be null when the tool needs no body; the test checks before calling it.
  std::function<void(SceneObject& tool)> setUp;
  std::function<void(SceneObject& tool)> leave;
  std::function<void(SceneObject& tool)> back;  // null: the tool is gone for good
  friend void PrintTo(const Leave& l, std::ostream* os) { *os << l.name; }
};

class PhysicsLeaving : public ::testing::TestWithParam<Leave> {};

TEST_P(PhysicsLeaving, LeavingMidOverlapIsSilentAndComingBackEntersAgain) {
  const Leave& l = GetParam();
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto toolLog = tool->AddComponent<ContactLog>();
  if (l.setUp) l.setUp(*tool);
  auto target = w.Thing("Target", {0.3f, 0}, true);
  auto log = target->AddComponent<ContactLog>();
  w.Steps(3);
  ASSERT_EQ(log->Sequence(), (std::vector<std::string>{"enter:Tool", "stay:Tool", "stay:Tool"}));

  l.leave(*tool);
  // Five steps give a late exit or a stray stay time to appear. The count of 2 stays is the one
  // asserted just before leaving.
  w.Steps(5);
  EXPECT_EQ(log->Count("exit"), 0) << "no exit when the tool leaves physics";
  EXPECT_EQ(log->Count("stay"), 2) << "and no more stays";
  // Returns early because the tool's log has gone with the tool, so nothing below may touch it.
  if (!l.back) {
    EXPECT_FALSE(tool);
    return;
  }
  EXPECT_EQ(toolLog->Count("exit"), 0);
  l.back(*tool);
  // The first step gives the new enter and the second one stay, which brings the stays from 2 to
  // 3.
  w.Steps(2);
  EXPECT_EQ(log->Count("enter"), 2) << "a fresh enter once it takes part again";
  EXPECT_EQ(log->Count("stay"), 3);
  tool->transform.SetPosition({5, 0, 0});
  w.Steps(1);
  EXPECT_EQ(log->Count("exit"), 1) << "moving apart is what sends an exit";
}

// BodyNotSimulated uses a kinematic body so that the tool does not fall off the target before it
// leaves. ColliderDestroyed comes back with a new collider, which must be treated as a new pair.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsLeaving,
    ::testing::Values(
        Leave{"ColliderSwitchedOff", nullptr,
              [](SceneObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(false); },
              [](SceneObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(true); }},
        Leave{"ObjectDeactivated", nullptr, [](SceneObject& o) { o.SetActive(false); },
              [](SceneObject& o) { o.SetActive(true); }},
        Leave{"BodyNotSimulated",
              [](SceneObject& o) { o.AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic; },
              [](SceneObject& o) { o.GetComponent<Rigidbody2D>()->simulated = false; },
              [](SceneObject& o) { o.GetComponent<Rigidbody2D>()->simulated = true; }},
        Leave{"ObjectDestroyed", nullptr, [](SceneObject& o) { Destroy(o); }, nullptr},
        Leave{"ColliderDestroyed", nullptr,
              [](SceneObject& o) { Destroy(*o.GetComponent<BoxCollider2D>()); },
              [](SceneObject& o) { o.AddComponent<BoxCollider2D>(); }}),
    [](const ::testing::TestParamInfo<Leave>& i) { return std::string(i.param.name); });

TEST(PhysicsTriggers, StayHandlerThatSwitchesTheToolOffEndsThePairWithoutAnExit) {
  // The shape of a target accepting a tool: on the first stay it takes the tool away.
  World w;
  auto tool = w.Thing("Hammer", {0, 0});
  auto target = w.Thing("crack", {0.2f, 0}, true);
  auto log = target->AddComponent<ContactLog>();
  // Runs in the second step, during delivery. Switching the collider off ends the pair, so the
  // four steps left must add neither a stay nor an exit, even though the tool also changes parent.
  log->onStay = [&](Collider2D& other) {
    other.SetEnabled(false);
    other.Object().SetParent(target->Self());
  };
  w.Steps(6);
  EXPECT_EQ(log->Sequence(), (std::vector<std::string>{"enter:Hammer", "stay:Hammer"}));
}

TEST(PhysicsTriggers, HandlerDestroyingTheOtherObjectStopsItsRemainingEvents) {
  // Both forms must give the same events: even when the object is destroyed by plain Destroy, the
  // second target must not hear about it.
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    World w;
    // The tool lands on two overlapping targets in the same step.
    auto tool = w.Thing("Tool", {-5, 0});
    auto toolLog = tool->AddComponent<ContactLog>();
    // Side by side, not overlapping each other; the tool at 0 overlaps both.
    auto first = w.Thing("First", {-0.6f, 0}, true);
    auto second = w.Thing("Second", {0.6f, 0}, true);
    auto firstLog = first->AddComponent<ContactLog>();
    auto secondLog = second->AddComponent<ContactLog>();
    int calls = 0;
    auto eat = [&](Collider2D& other) {
      ++calls;
      if (immediate)
        DestroyImmediate(other.Object());
      else
        Destroy(other.Object());
    };
    firstLog->onEnter = eat;
    secondLog->onEnter = eat;
    // The tool waits at x = -5, clear of both targets, so that both overlaps begin in the same
    // step after the move.
    w.Steps(2);
    tool->transform.SetPosition({0, 0, 0});
    w.Steps(3);
    EXPECT_EQ(calls, 1) << "once the tool is destroyed nothing more is delivered about it";
    // Either target may be served first, so only the sum of the two is fixed.
    EXPECT_EQ(firstLog->Count("enter") + secondLog->Count("enter"), 1);
    EXPECT_EQ(firstLog->Count("exit") + secondLog->Count("exit"), 0);
    EXPECT_FALSE(tool);
    EXPECT_FALSE(toolLog);
    // The targets carry on with other tools.
    auto next = w.Thing("Next", {0, 0});
    // Without this the targets would destroy the next tool too, and only one of them would log its
    // enter.
    firstLog->onEnter = nullptr;
    secondLog->onEnter = nullptr;
    w.Steps(2);
    EXPECT_EQ(firstLog->Count("enter", "Next"), 1);
    EXPECT_EQ(secondLog->Count("enter", "Next"), 1);
  }
}

TEST(PhysicsTriggers, HandlerThatDestroysItselfAndLoadsASceneIsSafe) {
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto target = w.Thing("Target", {0.1f, 0}, true);
  auto log = target->AddComponent<ContactLog>();
  // The target is destroyed inside its own hook, so from then on the handler uses nothing of it
  // and reaches the scenes through Engine::Current().
  log->onEnter = [&](Collider2D&) {
    DestroyImmediate(*target);
    Engine::Current().Scenes().LoadScene(0);
  };
  w.Steps(3);
  EXPECT_FALSE(target);
  EXPECT_FALSE(tool) << "the scene was replaced at the end of the frame";
  // Neither the collider destroyed during delivery nor those of the replaced scene may stay
  // registered.
  EXPECT_EQ(w.Physics().ColliderCount(), 0);
}

TEST(PhysicsTriggers, TimeScaleZeroFreezesStepsBodiesAndStays) {
  World w;
  auto faller = w.Thing("Faller", {0, 0});
  faller->AddComponent<Rigidbody2D>();
  auto target = w.Thing("Target", {0, 0}, true);
  auto log = target->AddComponent<ContactLog>();
  // About ten steps of 0.02 s: a fall of roughly 0.0004 * 9.81 * 55 = 0.22 units, past the 0.1
  // asked for below while still overlapping the target.
  w.Frames(12);  // 0.2 s
  long long steps = w.Physics().StepCount();
  float y = faller->transform.Position().y;
  int stays = log->Count("stay");
  EXPECT_LT(y, -0.1f);

  Time::SetTimeScale(0);
  // A whole second of frames at scale zero. If that time were saved up, about 50 extra steps would
  // break the exact count after the scale returns to 1.
  w.Frames(60);
  EXPECT_EQ(w.Physics().StepCount(), steps);
  EXPECT_EQ(faller->transform.Position().y, y);
  EXPECT_EQ(log->Count("stay"), stays);

  Time::SetTimeScale(1);
  w.Frames(6);
  EXPECT_EQ(w.Physics().StepCount(), steps + 5) << "0.1 s of game time is five fixed steps";
  EXPECT_LT(faller->transform.Position().y, y);
}

TEST(PhysicsTriggers, RestingBodiesKeepTheirStaysAndMeetTriggersMovedOntoThem) {
  // A box comes to rest (and falls asleep) on the floor inside a zone; then a second zone is
  // slid over it and the first one taken away.
  World w;
  auto floor = w.Make("Floor");
  floor->AddComponent<BoxCollider2D>()->size = {20, 1};
  auto box = w.Thing("Box", {0, 1});
  box->AddComponent<Rigidbody2D>();
  auto zone = w.Thing("Zone", {0, 1}, true);
  // The zone reaches down to y = -0.5 and so overlaps the floor as well, which is why the counts
  // below ask for "Box" by name.
  zone->GetComponent<BoxCollider2D>()->size = {3, 3};
  auto zoneLog = zone->AddComponent<ContactLog>();
  auto other = w.Thing("Other", {6, 1}, true);
  auto otherLog = other->AddComponent<ContactLog>();
  w.engine->RunSeconds(3);
  ASSERT_EQ(zoneLog->Count("enter", "Box"), 1);
  int stays = zoneLog->Count("stay", "Box");
  w.Steps(10);
  EXPECT_EQ(zoneLog->Count("stay", "Box"), stays + 10) << "a resting pair stays every step";
  EXPECT_EQ(zoneLog->Count("exit"), 0);

  // Box and zone now share x from 0 to 0.5, while the first zone lands far to the left. The box
  // itself is not touched, so a sleeping body must still get both the enter and the exit in the
  // next step.
  other->transform.SetPosition({0.5f, 1, 0});
  zone->transform.SetPosition({-6, 1, 0});
  w.Steps(1);
  EXPECT_EQ(otherLog->Count("enter", "Box"), 1);
  EXPECT_EQ(zoneLog->Count("exit", "Box"), 1);
  EXPECT_NEAR(box->transform.Position().y, 1.0f, 0.03f) << "still resting on the floor";
}

// A contact check between steps (a tool let go just after it arrived): the pairs the tool has
// begun get their enter and a stay at once, a pair it was already in a stay, its stays go on from
// the next step with no second enter, and a tool moved away before its check leaves no stale
// pair behind.
TEST(PhysicsTriggers, AContactCheckBetweenStepsDeliversAtOnceAndTheStepsGoOnFromIt) {
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto toolLog = tool->AddComponent<ContactLog>();
  auto target = w.Thing("Target", {3, 0}, true);
  auto targetLog = target->AddComponent<ContactLog>();
  auto other = w.Thing("Other", {-3, 0}, true);
  auto otherLog = other->AddComponent<ContactLog>();
  w.Frames(2);

  // Arrived by hand with no step since: the check finds the target.
  tool->transform.SetPosition({3, 0, 0});
  const long long steps = w.Physics().StepCount();
  w.Physics().TouchNow(*tool);
  EXPECT_EQ(w.Physics().StepCount(), steps) << "nothing was stepped";
  EXPECT_EQ(targetLog->Sequence(), (std::vector<std::string>{"enter:Tool", "stay:Tool"}));
  EXPECT_EQ(toolLog->Sequence(), (std::vector<std::string>{"enter:Target", "stay:Target"}));
  EXPECT_EQ(otherLog->entries.size(), 0u) << "only the tool's pairs";

  // A second check: a stay only.
  w.Physics().TouchNow(*tool);
  EXPECT_EQ(targetLog->Count("enter"), 1);
  EXPECT_EQ(targetLog->Count("stay"), 2);

  // The steps take the pair on: stays, no second enter.
  w.Frames(3);
  EXPECT_EQ(targetLog->Count("enter"), 1);
  EXPECT_GE(targetLog->Count("stay"), 3);

  // Moved away and checked between steps: the old pair ends at the next step.
  tool->transform.SetPosition({-3, 0, 0});
  w.Physics().TouchNow(*tool);
  EXPECT_EQ(otherLog->Sequence(), (std::vector<std::string>{"enter:Tool", "stay:Tool"}));
  w.Frames(2);
  EXPECT_EQ(targetLog->Count("exit"), 1) << "the target is left";
  EXPECT_EQ(otherLog->Count("enter"), 1);

  // A child collider of the tool counts as the tool's.
  auto tip = tool->CreateChild("Tip");
  tip->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
  w.Frames(2);
  tool->transform.SetPosition({3, 0, 0});
  w.Physics().TouchNow(*tool);
  EXPECT_EQ(targetLog->Count("enter", "Tip"), 1);
}
