// The taco played through the pointer in its real scene file: the nine panels, each a small
// scene of its own, the burner that makes the oil usable 2 s after it is lit, the trip to
// dress-up in the middle and the resume on return, and the reset at the end; then the quick
// double press of Next, and a return with the counter left anywhere.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/RunState.h"
#include "game/activities/taco/TacoHub.h"
#include "tests/play/hub_support.h"

using game::TacoHub;

namespace {

class Taco : public hub_testing::HubGame<TacoHub> {
 public:
  Taco() : HubGame(game::scenes::kTaco) {}

  void DoughMaking() {
    Carry("Flour Bag", "Mixing Bowl");
    Carry("Water Jug", "Mixing Bowl");
    EXPECT_FALSE(NextShown()) << "the dough is not made yet";
    RubOn("Spoon", "Mixing Bowl", 3);
  }
  void DoughFlatten() {
    Tap("Dough", 2);
    RubOn("Rolling Pin", "Dough", 3);
  }
  // The stove lit by its switch, the oil poured once it is usable, then `food` put in the pan.
  void LightAndPour(const std::string& switchName, const std::string& pan) {
    Click(switchName);
    Seconds(2.1);
    Carry("Oil", pan);
  }
  void DoughFrying() {
    LightAndPour("Frying Switch", "Pan");
    Carry("Raw Tortilla", "Pan");
    Tap("Flip Spot");
  }
  void DoughShape() { Tap("Shell Spot", 2); }
  void MeatMixer() {
    LightAndPour("Meat Switch", "Meat Pan");
    Carry("Meat Bowl", "Meat Pan");
    RubOn("Spatula", "Meat Pan", 3);
  }
  void SaladMixer() {
    Tap("Onion Spot", 2);
    Tap("Tomato Spot", 2);
    Carry("Onion Chopped", "Salad Bowl");
    Carry("Tomato Chopped", "Salad Bowl");
    RubOn("Salad Spoon", "Salad Bowl", 3);
  }
  void SauceMaker() {
    Carry("Tomato", "Mortar");
    Carry("Chili", "Mortar");
    RubOn("Pestle", "Mortar", 3);
  }
  void TacoPreparation() {
    Carry("Cooked Meat Bowl", "Taco Shell");
    Carry("Salad Small Bowl", "Taco Shell");
    Carry("Sauce Bowl", "Taco Shell");
  }
  void TapToEat() { Tap("Taco To Eat", 3); }
  // The four dough panels, up to the meat.
  void PlayUpToTheMeat() {
    Panel(&Taco::DoughMaking, 1);
    Panel(&Taco::DoughFlatten, 2);
    Panel(&Taco::DoughFrying, 3);
    Panel(&Taco::DoughShape, 4);
  }

  int& Counter() override { return game::TacoHub::ForRun().counter; }
};

TEST(TacoPlay, FromTheFirstPanelThroughDressUpAndBackToTheEnd) {
  Taco g;
  TacoHub& m = g.M();
  EXPECT_TRUE(m.doughMaking->ActiveSelf());
  g.Panel(&Taco::DoughMaking, 1);
  EXPECT_TRUE(game::TacoHub::ForRun().dishStarted);
  EXPECT_TRUE(m.doughFlatten->ActiveSelf());
  EXPECT_FALSE(m.doughMaking->ActiveSelf());
  g.Panel(&Taco::DoughFlatten, 2);
  EXPECT_TRUE(m.fryingSwitch->ActiveSelf());
  g.Panel(&Taco::DoughFrying, 3);
  EXPECT_FALSE(m.litBurner->ActiveSelf()) << "the stove goes out with the frying panel";
  g.Panel(&Taco::DoughShape, 4);
  EXPECT_TRUE(m.meatSwitch->ActiveSelf());
  g.Panel(&Taco::MeatMixer, 5);
  g.Frames(2);
  ASSERT_EQ(g.Open(), game::scenes::kDressUp) << "dress-up opens directly";

  // Dress-up's way on leads straight back into the dish.
  g.DressAndGoOn();
  ASSERT_EQ(g.Open(), game::scenes::kTaco);
  TacoHub& back = g.M();
  EXPECT_TRUE(back.saladMixer->ActiveSelf());
  EXPECT_FALSE(back.doughMaking->ActiveSelf());
  EXPECT_FALSE(back.meatSwitch->ActiveSelf());
  EXPECT_EQ(g.Counter(), 5);
  g.Panel(&Taco::SaladMixer, 6);
  EXPECT_TRUE(back.sauceMaker->ActiveSelf());
  g.Panel(&Taco::SauceMaker, 7);
  g.Panel(&Taco::TacoPreparation, 8);
  EXPECT_TRUE(back.eatingTable->ActiveSelf());
  g.Panel(&Taco::TapToEat, 0);
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kKitchen);
  g.Seconds(4.6);
  EXPECT_EQ(g.Open(), game::scenes::kKitchen) << "the next dish is picked in the kitchen chooser";

  g.Enter();
  EXPECT_TRUE(g.M().doughMaking->ActiveSelf()) << "the next visit starts at the first panel";
  EXPECT_FALSE(g.M().saladMixer->ActiveSelf());
}

// Each tool stirred, rolled or ground on its target without ever leaving it: the strokes count,
// the step ends, and its looping sound stops with it.
TEST(TacoPlay, StrokesInsideTheTargetCountAndTheirLoopStopsWithTheStep) {
  struct Case {
    const char* tool;
    const char* target;
    const char* sound;
    void (*before)(Taco&);  // the panel played up to the tool's part
  };
  const Case cases[] = {
      {"Spoon", "Mixing Bowl", "mix",
       [](Taco& g) {
         g.Carry("Flour Bag", "Mixing Bowl");
         g.Carry("Water Jug", "Mixing Bowl");
       }},
      {"Rolling Pin", "Dough", "roller",
       [](Taco& g) {
         g.Panel(&Taco::DoughMaking, 1);
         g.Tap("Dough", 2);
       }},
      {"Spatula", "Meat Pan", "mix",
       [](Taco& g) {
         g.PlayUpToTheMeat();
         g.LightAndPour("Meat Switch", "Meat Pan");
         g.Carry("Meat Bowl", "Meat Pan");
       }},
      {"Salad Spoon", "Salad Bowl", "mix",
       [](Taco& g) {
         g.Counter() = TacoHub::kTripStep;
         g.Enter();
         g.Tap("Onion Spot", 2);
         g.Tap("Tomato Spot", 2);
         g.Carry("Onion Chopped", "Salad Bowl");
         g.Carry("Tomato Chopped", "Salad Bowl");
       }},
      {"Pestle", "Mortar", "mix",
       [](Taco& g) {
         g.Counter() = TacoHub::kTripStep;
         g.Enter();
         g.Panel(&Taco::SaladMixer, 6);
         g.Carry("Tomato", "Mortar");
         g.Carry("Chili", "Mortar");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Taco g;
    c.before(g);
    g.StrokesFinishTheStep(c.tool, c.target, c.sound);
  }
}

// A tool only held on its target is not stirring: one contact as it comes in, then nothing
// however long it rests there.
TEST(TacoPlay, AToolHeldStillOnItsTargetStirsNoMore) {
  Taco g;
  g.Carry("Flour Bag", "Mixing Bowl");
  g.Carry("Water Jug", "Mixing Bowl");
  game::PanelStep* stir = g.Find("Mixing Bowl").GetComponents<game::PanelStep>()[2].Get();
  ASSERT_EQ(stir->kind, game::PanelStep::Kind::Rub);
  g.PressAt(g.Find("Spoon"));
  g.MoveTo(g.Find("Mixing Bowl"));
  g.Seconds(3);
  EXPECT_EQ(stir->Contacts(), 1);
  EXPECT_TRUE(Taco::Playing("mix")) << "heard while the spoon is in the bowl";
  g.MoveTo(engine::Vec3{-7.5f, 4, 0});  // the top left corner, far from the bowl
  g.Frames(3);
  EXPECT_FALSE(Taco::Playing("mix")) << "the spoon lifted out: the stirring stops";
  g.ReleaseAt(g.Find("Spoon"));
  g.Seconds(1);
  EXPECT_FALSE(g.NextShown());
}

// Dress-up opened any other way after a trip (here straight from its file) leads on to the mini
// game as before: the way back belongs to the one visit the trip made.
TEST(TacoPlay, OnlyTheTripsOwnVisitToDressUpLeadsBack) {
  Taco g;
  g.PlayUpToTheMeat();
  g.Panel(&Taco::MeatMixer, TacoHub::kTripStep);
  g.Frames(2);
  ASSERT_EQ(g.Open(), game::scenes::kDressUp);
  g.OpenDirect(game::scenes::kDressUp);
  g.DressAndGoOn();
  EXPECT_EQ(g.Open(), game::scenes::kTomatoSlicing);
}

TEST(TacoPlay, TwoQuickPressesOfNextAdvanceOneStep) {
  Taco g;
  g.DoughMaking();
  g.Seconds(0.5);
  g.Click("Next Button");
  EXPECT_TRUE(g.TouchBurst()) << "the touch burst at the finger";
  g.Click("Next Button");  // during the wait: the button is off
  g.Seconds(0.3);
  g.Click("Next Button");
  g.Seconds(0.8);
  EXPECT_EQ(g.Counter(), 1);
  EXPECT_TRUE(g.M().doughFlatten->ActiveSelf());
  EXPECT_FALSE(g.NextShown());
  EXPECT_TRUE(g.M().next->GetComponent<engine::Button>()->interactable);
}

TEST(TacoPlay, TheBurnerMakesTheOilUsableExactly2sLater) {
  Taco g;
  g.Panel(&Taco::DoughMaking, 1);
  g.Panel(&Taco::DoughFlatten, 2);
  TacoHub& m = g.M();
  engine::SceneObject& oil = *m.oil;
  g.Click("Frying Switch");
  const double lit = engine::Time::GameTime();
  EXPECT_FALSE(m.fryingSwitch->ActiveSelf()) << "the switch goes at once";
  EXPECT_TRUE(m.fire->ActiveInHierarchy());
  g.Frames(1);
  EXPECT_EQ(Taco::HandOn(), nullptr) << "while the stove warms the oil cannot be used yet";
  // Tried before it is warm: the oil stays put and the pan stays dry.
  g.Carry("Oil", "Pan");
  EXPECT_FALSE(g.Find("Pan").FindChild("Oil In Pan")->ActiveSelf());
  g.Until(lit + 1.95);
  EXPECT_FALSE(Taco::ColliderOn(oil));
  EXPECT_FALSE(oil.GetComponent<game::Drag>()->Enabled());
  EXPECT_FALSE(m.smoke->ActiveSelf());
  EXPECT_EQ(Taco::HandOn(), nullptr);
  g.Until(lit + 2.02);
  EXPECT_TRUE(Taco::ColliderOn(oil));
  EXPECT_TRUE(oil.GetComponent<game::Drag>()->Enabled());
  EXPECT_TRUE(m.smoke->ActiveSelf());
  g.Frames(1);
  EXPECT_EQ(Taco::HandOn(), &oil) << "the hand comes when the oil can be poured";
  g.Carry("Oil", "Pan");
  EXPECT_TRUE(g.Find("Pan").FindChild("Oil In Pan")->ActiveSelf());
}

TEST(TacoPlay, ComingBackWithTheCounterAnywhereShowsTheSaladAndGoesOnFromThere) {
  Taco g;
  g.Counter() = 2;  // left through the pause overlay in the middle of the frying
  g.Enter();
  TacoHub& m = g.M();
  EXPECT_TRUE(m.saladMixer->ActiveSelf());
  EXPECT_FALSE(m.doughMaking->ActiveSelf());
  g.Panel(&Taco::SaladMixer, 6);
  EXPECT_TRUE(m.sauceMaker->ActiveSelf());
  EXPECT_FALSE(m.saladMixer->ActiveSelf());
  EXPECT_FALSE(m.doughShape->ActiveSelf()) << "no other panel over it";
}

TEST(TacoPlay, APanelTakesNoStepOutOfTurn) {
  Taco g;
  // The water first, the spoon before anything is in: nothing happens, the hand stays on the flour.
  g.Carry("Water Jug", "Mixing Bowl");
  g.RubOn("Spoon", "Mixing Bowl", 2);
  EXPECT_FALSE(g.Find("Mixing Bowl").FindChild("Bowl Mix/Water In Bowl")->ActiveSelf());
  EXPECT_TRUE(g.Shown("Water Jug"));
  auto hand = engine::Find("Hand");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->GetComponent<game::StepIndicator>()->Target().Get(), &g.Find("Flour Bag"));
  g.DoughMaking();
  g.Seconds(0.5);
  EXPECT_TRUE(g.NextShown());
}

}  // namespace
