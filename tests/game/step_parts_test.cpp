// The parts every kitchen and hub step is built from: the step order, the chain of links, the
// pointing hand and the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/Kitchen.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/activities/common/StepChain.h"
#include "game/activities/common/StepIndicator.h"
#include "tests/support/TestSupport.h"

using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// Empty, as the chains and the pieces need just some component to belong to.
class Owner : public engine::Component {};

// The order of the fields matters: owner is added to root, so root must be built first. The jug is
// an object of its own, so destroying root removes the owner and leaves the jug.
struct Steps : testing_support::EngineFixture {
  Handle<SceneObject> root = Make("Kitchen");
  Handle<engine::Component> owner = root->AddComponent<Owner>();
  Handle<SceneObject> jug = Make("Jug");
};

}  // namespace

TEST(StepOrder, OnlyTheCurrentStepRunsAndOnlyWhenNoneIsPlaying) {
  game::StepOrder order;
  EXPECT_FALSE(order.TryBegin(1)) << "the wrong order";
  EXPECT_TRUE(order.TryBegin(0));
  EXPECT_FALSE(order.TryBegin(0)) << "a quick second drop while the step plays";
  EXPECT_FALSE(order.TryBegin(1)) << "the next step before this one ends";
  // Finish ends step 0 and moves Current to 1. The second call finds nothing playing; if it
  // counted as well, Current would be 2 and step 1 would be skipped.
  order.Finish();
  order.Finish();  // a second end changes nothing
  EXPECT_EQ(order.Current(), 1);
  EXPECT_TRUE(order.TryBegin(1));
  // Called while step 1 is still playing, so it has to clear the playing flag as well as the step
  // number.
  order.Reset();
  EXPECT_EQ(order.Current(), 0);
  EXPECT_FALSE(order.Playing());
}

TEST(StepChain, LinksFollowEachOtherOnTheGameClockAndDoneRunsAfterTheLast) {
  Steps f;
  std::vector<std::string> seen;
  auto jug = f.jug;
  game::StepChain(f.owner)
      .Then([&, jug] {
        seen.push_back("move");
        return Tween::Move(jug, {2, 0, 0}, 0.5f);
      })
      .Then([&] {
        // An empty handle stands for a link with nothing to wait for, so the chain goes straight
        // on to the half-second wait.
        seen.push_back("sound");  // takes no time
        return TweenHandle();
      })
      .Wait(0.5f)
      .Then([&, jug] {
        seen.push_back("scale");
        return Tween::Scale(jug, 2.0f, 0.25f);
      })
      .Play([&] { seen.push_back("done"); });
  EXPECT_EQ(seen, std::vector<std::string>{"move"}) << "the first link starts at once";
  // The move lasts 0.5 s, or 30 frames; the one extra lets the chain pass to the next links. The
  // later counts work alike: 31 for the wait and 16 for the 15 frames of the scale.
  f.Frames(31);
  EXPECT_EQ(seen, (std::vector<std::string>{"move", "sound"}));
  engine::Time::SetTimeScale(0);  // the pause overlay: the wait stops too
  // Sixty frames would be twice the wait if it ran on real frames, so an unchanged list shows that
  // it follows the scaled clock.
  f.Frames(60);
  EXPECT_EQ(seen.size(), 2u);
  // The time scale is set through a static call and not on this engine, so it is put back to 1 for
  // the rest of the test.
  engine::Time::SetTimeScale(1);
  f.Frames(31);
  EXPECT_EQ(seen.back(), "scale");
  f.Frames(16);
  EXPECT_EQ(seen.back(), "done");
  EXPECT_EQ(f.jug->transform.LocalScale(), (Vec3{2, 2, 2}));
}

TEST(StepChain, NoLinkStartsOnceItsOwnerIsGoneOrItsTweenKilled) {
  // Two ways for a chain to be cut during its first link: the owner goes while the jug being moved
  // stays, or the tween itself is killed.
  for (bool destroyOwner : {true, false}) {
    Steps f;
    int later = 0;
    // Kept outside the chain so that the first link can hand its tween out to be killed below.
    TweenHandle move;
    auto jug = f.jug;
    game::StepChain(f.owner)
        .Then([&, jug] {
          return move = Tween::Move(jug, {2, 0, 0}, 0.5f);
        })
        .Then([&] { return ++later, TweenHandle(); })
        .Play([&] { ++later; });
    if (destroyOwner)
      engine::Destroy(*f.root);
    else
      move.Kill();
    // Twice the length of the move, so a chain that was still alive would have run its second link
    // and the final callback; later counts both.
    f.Frames(60);
    EXPECT_EQ(later, 0) << (destroyOwner ? "owner destroyed" : "tween killed");
  }
}

TEST(StepIndicator, FollowsItsTargetAndHidesWithIt) {
  Steps f;
  auto hand = f.Make("Hand")->AddComponent<game::StepIndicator>();
  hand->ShowOn(f.jug, {1, 0, 0});
  EXPECT_TRUE(hand->Object().ActiveSelf());
  Tween::Move(f.jug, {3, 2, 0}, 0.25f);
  f.Frames(20);
  // The jug ends its slide at (3, 2, 0), and the offset (1, 0, 0) given to ShowOn is added to
  // that.
  EXPECT_EQ(hand->Object().transform.Position(), (Vec3{4, 2, 0})) << "followed the slide";
  f.jug->SetActive(false);  // the target used up
  f.Frames(1);
  EXPECT_FALSE(hand->Object().ActiveSelf()) << "never points at nothing";
  EXPECT_FALSE(hand->Target());
}

TEST(ActivityFinish, TheButtonPopsInToItsOwnSize) {
  Steps f;
  auto button = f.Make("Next");
  button->transform.SetLocalScale(1.5f);
  button->SetActive(false);
  // The size of 1.5 has to be read before the button is shrunk to zero, as the pop-in ends at that
  // size and not at 1.
  game::CelebrateFinish({}, button);
  EXPECT_TRUE(button->ActiveSelf());
  EXPECT_EQ(button->transform.LocalScale(), (Vec3{0, 0, 0}));
  f.Frames(30);
  EXPECT_NEAR(button->transform.LocalScale().x, 1.5f, 1e-4);
}

namespace {

// Makes a layer whose children are in the order of their numbers, so GetChild(9) is the tenth
// piece. They start at scale 0, the state from which growth can be seen; a count of 0 gives an
// empty layer.
Handle<SceneObject> Layer(Steps& f, int pieces) {
  Handle<SceneObject> layer = f.Make("Layer");
  for (int i = 0; i < pieces; ++i) {
    Handle<SceneObject> piece = f.Make("Piece " + std::to_string(i));
    piece->SetParent(layer, false);
    piece->transform.SetLocalScale(0);
  }
  return layer;
}

}  // namespace

TEST(KitchenPieces, PiecesGrowTenAtATimeAndTheStepGoesOnOnceWhenTheLastHasGrown) {
  Steps f;
  Handle<SceneObject> layer = Layer(f, 12);
  int done = 0;
  game::kitchen::GrowPieces(layer, 0.8f, 0.2f, f.owner, /*byTens=*/true, [&] { ++done; });
  f.Frames(20);  // 0.33 s: the first ten have grown, the eleventh waits for the next second
  EXPECT_FLOAT_EQ(layer->GetChild(9)->transform.LocalScale().x, 0.8f);
  EXPECT_EQ(layer->GetChild(10)->transform.LocalScale().x, 0);
  EXPECT_EQ(done, 0);
  // Now 80 frames, or 1.33 s. The last two pieces start at 1 s and need 0.2 s, so they are full
  // size by about 1.2 s.
  f.Frames(60);
  EXPECT_FLOAT_EQ(layer->GetChild(11)->transform.LocalScale().x, 0.8f);
  EXPECT_EQ(done, 1) << "once, not once a piece";
}

TEST(KitchenPieces, ALayerWithoutPiecesDoesNotHoldTheStepUp) {
  Steps f;
  int done = 0;
  game::kitchen::GrowPieces(Layer(f, 0), 1, 2, f.owner, /*byTens=*/false, [&] { ++done; });
  // No frame has run since the call, so with nothing to grow the callback must come from inside
  // GrowPieces itself.
  EXPECT_EQ(done, 1);
}

namespace {

class Receiver : public engine::Component {
 public:
  int eggs = 0, moves = 0;
  void Egg() { ++eggs; }
  void MoveOut() { ++moves; }
};

// SendMessage finds a method by its name as text, so both must be registered here under the names
// the test sends.
PELLOWIN_COMPONENT(Receiver) {
  type.Method("Egg", &Receiver::Egg);
  type.Method("MoveOut", &Receiver::MoveOut);
}

}  // namespace

TEST(KitchenPieces, AClipsEndReachesTheStepOnItsReceiver) {
  Steps f;
  auto receiver = f.root->AddComponent<Receiver>();
  auto relay = f.jug->AddComponent<game::kitchen::ClipEventRelay>();
  // The messages go to the jug while the counters sit on the kitchen object; this link is what
  // carries them across.
  relay->receiver = f.root;
  EXPECT_TRUE(f.jug->SendMessage("Egg"));
  EXPECT_TRUE(f.jug->SendMessage("MoveOut"));
  EXPECT_EQ(receiver->eggs, 1);
  EXPECT_EQ(receiver->moves, 1);
}

namespace {

// A kitchen of four rules, recording which bodies ran.
class TableKitchen : public game::Kitchen {
 public:
  TableKitchen() : Kitchen(0) {}
  std::vector<std::string> ran;
  bool eggReady = false;
  bool heldOnly = false;

 protected:
  std::vector<DropRule> DropRules() override {
    // Builds an action that notes its label. The inner lambda copies the pointer, as it runs long
    // after record has returned; the labels are string literals, so the text stays valid.
    auto record = [this](const char* what) {
      return [this, what](const ObjectRef&, const ObjectRef&) { ran.push_back(what); };
    };
    // Each rule names the piece, the target, the step, the gate and the action; the egg's has a
    // condition too, which reads eggReady when it is asked, so the test can flip it between drops.
    return {
        {"jug", "bowl", 0, Gate::Begins, record("pour")},
        {"jug", "bowl", 0, Gate::Begins, record("second rule")},  // never: the first rule wins
        {"spoon", "bowl", 1, Gate::During, record("scoop")},
        {"egg", "bowl", 1, Gate::Always, record("egg"),
         [this](const ObjectRef&) { return eggReady; }},
    };
  }
  // The first value follows heldOnly, so the test can switch the kitchen to counting held pieces
  // only.
  Contacts ContactRules() const override { return {heldOnly, true, false}; }
};

}  // namespace

TEST(KitchenTable, EachRuleRunsOnlyAsItsGateLetsIt) {
  Steps f;
  auto kitchen = f.root->AddComponent<TableKitchen>();
  auto bowl = f.Make("bowl"), spoon = f.Make("spoon"), egg = f.Make("egg"), jug = f.Make("jug");
  auto drop = [&](const Handle<SceneObject>& piece) { kitchen->TakeDrop(piece, bowl, true); };
  struct Case {
    Handle<SceneObject> piece;
    std::vector<std::string> ran;
    const char* why;
  };
  // The drops share one kitchen, so ran is the whole record so far and the order of the cases
  // matters: the third expects "pour" still alone because the second began step 0.
  const Case cases[] = {
      {spoon, {}, "a During rule waits for its step"},
      {jug, {"pour"}, "the current step begins, by the first rule for the names"},
      {jug, {"pour"}, "a second drop while the step plays"},
  };
  for (const Case& c : cases) {
    drop(c.piece);
    EXPECT_EQ(kitchen->ran, c.ran) << c.why;
  }
  // Ends step 0, so the current step is 1, the spoon's. Its rule runs although nobody has begun
  // that step.
  kitchen->order.Finish();
  drop(spoon);
  drop(spoon);
  EXPECT_EQ(kitchen->ran, (std::vector<std::string>{"pour", "scoop", "scoop"}))
      << "a During rule runs each time and begins nothing";
  EXPECT_FALSE(kitchen->order.Playing());
  // The jug's rules belong to step 0, now past, and eggReady is still false, so neither drop adds
  // to the three entries.
  drop(jug);
  drop(egg);
  EXPECT_EQ(kitchen->ran.size(), 3u) << "the wrong step, and a rule whose condition fails";
  kitchen->eggReady = true;
  drop(egg);
  EXPECT_EQ(kitchen->ran.back(), "egg");
  kitchen->TakeDrop(egg, f.Make("plate"), true);
  EXPECT_EQ(kitchen->ran.size(), 4u) << "no rule for the target";
  kitchen->heldOnly = true;
  // The same drop ran the egg's rule a moment ago; with heldOnly set it is ignored, because
  // nothing in this test has picked the egg up.
  drop(egg);
  EXPECT_EQ(kitchen->ran.size(), 4u) << "a piece nobody holds, where only held pieces count";
}
