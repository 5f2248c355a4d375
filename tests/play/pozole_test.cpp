// The pozole played through the pointer in its real scene file: the six panels, the two pots'
// burner switches that let their water take what goes in 2 s after they are lit, the trip to
// dress-up and the resume at making the pozole, the bowl picked, and the reset at the end; then
// the quick double press of Next and the cases where the scene is entered again.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/RunState.h"
#include "game/activities/pozole/PozoleHub.h"
#include "tests/play/hub_support.h"

using game::PozoleHub;

namespace {

class Pozole : public hub_testing::HubGame<PozoleHub> {
 public:
  Pozole() : HubGame(game::scenes::kPozole) {}

  int& Counter() override { return game::PozoleHub::ForRun().counter; }

  void BoilMeat() {
    Click("Meat Pot Switch");
    Seconds(2.1);
    Carry("Meat Plate", "Meat Pot Water");
    Carry("Onion", "Meat Pot Water");
  }
  void SauceMixture() {
    Carry("Chili", "Blender");
    Carry("Garlic", "Blender");
    Carry("Tomato", "Blender");
    Tap("Blender", 3);
  }
  void BoilHominy() {
    Click("Hominy Pot Switch");
    Seconds(2.1);
    Carry("Hominy Bag", "Hominy Pot Water");
    RubOn("Hominy Ladle", "Hominy Pot Water", 3);
  }
  void MakePozole() {
    Carry("Sauce Jug", "Broth");
    Carry("Hominy Bowl", "Broth");
    RubOn("Pozole Ladle", "Broth", 3);
  }
  void Decorate() {
    Carry("Lettuce", "Pozole Bowl");
    Carry("Radish", "Pozole Bowl");
    Carry("Lime", "Pozole Bowl");
  }
  void PickBowl() { Tap("Yellow Bowl"); }
};

TEST(PozolePlay, FromTheFirstPanelThroughDressUpAndBackToTheEnd) {
  Pozole g;
  PozoleHub& m = g.M();
  EXPECT_TRUE(m.boilMeat->ActiveSelf());
  g.Panel(&Pozole::BoilMeat, 1);
  EXPECT_TRUE(game::PozoleHub::ForRun().dishStarted);
  EXPECT_FALSE(m.meatPotBurner->ActiveSelf()) << "the meat pot's burner goes out";
  g.Panel(&Pozole::SauceMixture, 2);
  EXPECT_TRUE(m.hominyPotSwitch->ActiveSelf());
  g.Panel(&Pozole::BoilHominy, 3);
  g.Frames(2);
  ASSERT_EQ(g.Open(), game::scenes::kDressUp) << "dress-up opens directly";

  // Dress-up's way on leads straight back into the dish.
  g.DressAndGoOn();
  ASSERT_EQ(g.Open(), game::scenes::kPozole);
  PozoleHub& back = g.M();
  EXPECT_TRUE(back.makePozole->ActiveSelf());
  EXPECT_FALSE(back.boilMeat->ActiveSelf());
  EXPECT_FALSE(back.meatPotSwitch->ActiveSelf());
  EXPECT_TRUE(back.meatPotBurner->ActiveSelf()) << "the meat pot is on again";
  g.Panel(&Pozole::MakePozole, 4);
  EXPECT_FALSE(back.meatPotBurner->ActiveSelf());
  EXPECT_TRUE(back.decorate->ActiveSelf());
  g.Panel(&Pozole::Decorate, 5);
  EXPECT_TRUE(back.bowlGrid->ActiveSelf());
  EXPECT_TRUE(back.bowlSelection->ActiveSelf());
  EXPECT_FALSE(g.NextShown()) << "no Next before a bowl is picked";
  g.Panel(&Pozole::PickBowl, 0);
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kKitchen);
  g.Seconds(4.6);
  EXPECT_EQ(g.Open(), game::scenes::kKitchen) << "the next dish is picked in the kitchen chooser";

  g.Enter();
  EXPECT_TRUE(g.M().boilMeat->ActiveSelf()) << "the next visit starts at the first panel";
  EXPECT_TRUE(g.M().meatPotSwitch->ActiveSelf());
  EXPECT_FALSE(g.M().makePozole->ActiveSelf());
}

TEST(PozolePlay, EachBurnerLetsItsWaterTakeWhatGoesInExactly2sLater) {
  Pozole g;
  PozoleHub& m = g.M();
  struct Pot {
    const char* switchName;
    engine::SceneObject* water;
    engine::SceneObject* smoke;
  };
  // The meat pot on the first panel, the hominy pot on the third.
  for (int pot = 0; pot < 2; ++pot) {
    Pot p = pot == 0 ? Pot{"Meat Pot Switch", m.meatPotWater.Get(), m.meatPotSmoke.Get()}
                     : Pot{"Hominy Pot Switch", m.hominyPotWater.Get(), m.hominyPotSmoke.Get()};
    if (pot == 1) {
      g.Next();
      g.SauceMixture();
      g.Seconds(0.5);
      g.Next();
    }
    g.Click(p.switchName);
    const double lit = engine::Time::GameTime();
    EXPECT_FALSE(g.Shown(p.switchName)) << "the switch goes at once";
    g.Frames(1);
    EXPECT_EQ(Pozole::HandOn(), nullptr) << "nothing can go into the cold water yet";
    g.Until(lit + 1.95);
    EXPECT_FALSE(Pozole::ColliderOn(*p.water)) << p.switchName;
    EXPECT_FALSE(p.smoke->ActiveSelf());
    EXPECT_EQ(Pozole::HandOn(), nullptr);
    g.Until(lit + 2.02);
    EXPECT_TRUE(Pozole::ColliderOn(*p.water)) << p.switchName;
    EXPECT_TRUE(p.smoke->ActiveSelf());
    g.Frames(1);
    EXPECT_NE(Pozole::HandOn(), nullptr) << "the hand comes when the water takes what goes in";
    if (pot == 0) {
      g.Carry("Meat Plate", "Meat Pot Water");
      g.Carry("Onion", "Meat Pot Water");
      g.Seconds(0.5);
    }
  }
}

// Each ladle stirred on its pot without ever leaving it: the strokes count, the step ends, and
// the stirring's loop stops with it.
TEST(PozolePlay, StrokesInsideThePotCountAndTheirLoopStopsWithTheStep) {
  struct Case {
    const char* ladle;
    const char* pot;
    void (*before)(Pozole&);
  };
  const Case cases[] = {
      {"Hominy Ladle", "Hominy Pot Water",
       [](Pozole& g) {
         g.Panel(&Pozole::BoilMeat, 1);
         g.Panel(&Pozole::SauceMixture, 2);
         g.Click("Hominy Pot Switch");
         g.Seconds(2.1);
         g.Carry("Hominy Bag", "Hominy Pot Water");
       }},
      {"Pozole Ladle", "Broth",
       [](Pozole& g) {
         g.Counter() = PozoleHub::kTripStep;
         g.Enter();
         g.Carry("Sauce Jug", "Broth");
         g.Carry("Hominy Bowl", "Broth");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ladle);
    Pozole g;
    c.before(g);
    g.StrokesFinishTheStep(c.ladle, c.pot, "mix");
  }
}

// Whatever goes into the blender shows in its jar, and the blending's loop stops when the sauce
// is made.
TEST(PozolePlay, EachIngredientShowsInTheBlenderAndItsLoopStopsWithTheSauce) {
  Pozole g;
  g.Panel(&Pozole::BoilMeat, 1);
  const std::pair<const char*, const char*> drops[] = {
      {"Chili", "Chili Pieces"}, {"Garlic", "Garlic Pieces"}, {"Tomato", "Tomato Pieces"}};
  for (auto [item, pieces] : drops) {
    EXPECT_FALSE(g.Shown(pieces)) << pieces << " before the " << item;
    g.Carry(item, "Blender");
    EXPECT_TRUE(g.Shown(pieces)) << "the " << item << " added nothing to the jar";
  }
  g.Tap("Blender", 3);
  g.Seconds(0.5);
  EXPECT_TRUE(g.NextShown());
  EXPECT_GE(Pozole::Heard("mix"), 1);
  EXPECT_FALSE(Pozole::Playing("mix")) << "the blender is still heard after the sauce is made";
}

TEST(PozolePlay, TwoQuickPressesOfNextAdvanceOneStep) {
  Pozole g;
  g.BoilMeat();
  g.Seconds(0.5);
  g.Click("Next Button");
  EXPECT_TRUE(g.TouchBurst()) << "the touch burst at the finger";
  g.Click("Next Button");
  g.Seconds(0.2);
  g.Click("Next Button");
  g.Seconds(0.8);
  EXPECT_EQ(g.Counter(), 1);
  EXPECT_TRUE(g.M().sauceMixture->ActiveSelf());
  EXPECT_FALSE(g.M().boilHominy->ActiveSelf());
}

TEST(PozolePlay, ComingBackResumesAtThePozoleAndGoesOnFromThere) {
  Pozole g;
  g.Counter() = 1;  // left through the pause overlay after the meat
  g.Enter();
  PozoleHub& m = g.M();
  EXPECT_TRUE(m.makePozole->ActiveSelf());
  EXPECT_FALSE(m.boilMeat->ActiveSelf());
  g.Panel(&Pozole::MakePozole, 4);
  EXPECT_TRUE(m.decorate->ActiveSelf());
  EXPECT_FALSE(m.sauceMixture->ActiveSelf()) << "no other panel over it";
}

}  // namespace
