// The waffle kitchen played as a child plays it, from the chooser's card to the cutting board:
// the batter made, one spoonful poured into the waffle maker, the maker switched on until its bar
// is full and off again, and the waffle decorated; with the spoon a child gets wrong, the buttons
// pressed twice, the pause overlay mid-bake and the end that counts the activity.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/activities/waffle/WaffleKitchen.h"
#include "tests/play/baking_support.h"

using baking_testing::KitchenGame;
using game::WaffleKitchen;

namespace {

// The bar's progress from 0 to 1, read from the image itself, so the tests see what is drawn and
// not a timer inside the kitchen.
float Fill(const WaffleKitchen& m) {
  return m.bakeBarFill->GetComponent<engine::Image>()->fillAmount;
}

class WaffleGame : public KitchenGame {
 public:
  // Looked up in the open scene on each call, so a scene with the kitchen in it must be open
  // first, and the reference is good only until that scene closes.
  WaffleKitchen& M() {
    auto m = engine::FindObjectOfType<WaffleKitchen>();
    EXPECT_TRUE(m) << "the waffle kitchen is not open";
    return *m;
  }
  // Needs the batter made and the maker in place. The 0.8 s wait lets the spoon fill, since a
  // spoon still filling pours nothing; the 4.5 s cover the pour and the spoon's way out.
  void ScoopAndPour() {
    Drag(*M().spoon, *M().batter, 12, 4);
    Seconds(0.8);
    Drag(*M().spoon, *M().maker, 12, 4);
    Seconds(4.5);
  }
  void Bake() {
    Click("Switch On Button");
    Seconds(8.3);
    Click("Switch Off Button");
  }
};

}  // namespace

TEST(WafflesPlay, FromTheChooserCardToTheCuttingBoardWithEveryStepSeenAndHeard) {
  WaffleGame g;
  // Set to a known value so that the end of the test can tell whether this route changes it.
  g.E().GetSettings().SetInt("UnlockScene", 2);
  g.OpenFromChooser("Waffle Button", game::scenes::kWaffle);
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene13.. Waffle Making "), 1);
  EXPECT_TRUE(g.log.Contains("Start Called"));
  WaffleKitchen& m = g.M();
  g.MakeBatter(g.M());
  EXPECT_EQ(KitchenGame::Heard("water fill"), 1);
  EXPECT_EQ(KitchenGame::Heard("powder"), 1);
  EXPECT_EQ(KitchenGame::Heard("egg break"), 1);
  EXPECT_EQ(KitchenGame::Heard("mix"), 1);
  EXPECT_TRUE(g.log.Contains("Butter Jumping"));
  EXPECT_NEAR(m.milk->transform.LocalScale().x, 0, 1e-3f) << "stirred into the batter";
  EXPECT_FALSE(m.mixing->ActiveSelf());
  EXPECT_TRUE(m.batter->ActiveSelf());
  EXPECT_FALSE(m.milkJugIndicator) << "the milk's hand is gone for good";
  EXPECT_NEAR(m.maker->transform.Position().x, -3.61f, 1e-3f);
  EXPECT_EQ(KitchenGame::PointsAt(m.spoonIndicator), m.spoon);

  g.ScoopAndPour();
  EXPECT_NEAR(m.batterLayer->transform.LocalScale().x, 1, 1e-3f);
  EXPECT_NEAR(m.spoonPaste->transform.LocalScale().x, 0, 1e-3f);
  EXPECT_GT(m.spoon->transform.Position().x, 20) << "the spoon has left";
  // Sounds have not been cleared since the batter stage, so this counts the milk poured there and
  // the spoonful poured now.
  EXPECT_EQ(KitchenGame::Heard("water fill"), 2);
  EXPECT_TRUE(m.bakeBar->ActiveSelf());
  EXPECT_EQ(KitchenGame::PointsAt(m.buttonIndicator), m.onButton);

  KitchenGame::ClearSounds();
  g.Click("Switch On Button");
  EXPECT_TRUE(m.closedMaker->ActiveSelf());
  EXPECT_FALSE(m.openMaker->ActiveSelf());
  g.Seconds(4);
  // Half of the 8 s have passed, so the fill is 4 / 8 = 0.5; the tolerance takes in a frame or two
  // either way.
  EXPECT_NEAR(Fill(m), 0.5f, 0.02f) << "the bar fills in 8 s";
  EXPECT_FALSE(m.offButton->ActiveSelf());
  // 4 + 4.3 = 8.3 s, just past the full bar, when the off button comes up.
  g.Seconds(4.3);
  EXPECT_EQ(KitchenGame::Heard("oven"), 1);
  EXPECT_EQ(KitchenGame::Heard("ding"), 1);
  ASSERT_TRUE(m.offButton->ActiveSelf());
  g.Click("Switch Off Button");
  EXPECT_TRUE(m.cookedLayer->ActiveSelf());
  EXPECT_FALSE(m.batterLayer->ActiveSelf());
  EXPECT_FALSE(m.bakeBar->ActiveSelf());
  g.Click("Decorate Waffle Button");
  g.Seconds(3);
  // On, Off and Decorate, one each since the sounds were cleared before On.
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 3);
  EXPECT_NEAR(m.plate->transform.Position().y, -2.6f, 1e-3f);
  EXPECT_NEAR(m.decorationButtons->transform.LocalPosition().y, -118, 0.5f);

  KitchenGame::ClearSounds();
  g.Click("Syrup Choice 2");
  g.Click("Cream Tab");
  EXPECT_FALSE(m.grids[0]->ActiveSelf());
  EXPECT_TRUE(m.grids[1]->ActiveSelf());
  g.Click("Cream Choice 3");
  // The button needs one choice from each of the three categories; syrup and cream alone are not
  // enough.
  EXPECT_FALSE(m.doneButton->ActiveSelf()) << "no fruit yet";
  g.Click("Fruit Tab");
  g.Click("Fruit Choice 1");
  EXPECT_TRUE(m.doneButton->ActiveSelf());
  EXPECT_EQ(KitchenGame::Heard("well done"), 1);
  EXPECT_EQ(m.syrup->sprite.Name(), "waffle/syrup_chocolate");
  EXPECT_EQ(m.cream->sprite.Name(), "waffle/cream_mint");
  EXPECT_EQ(KitchenGame::PointsAt(m.buttonIndicator), m.doneButton);

  // Once all three are on, every further choice shows the button again and praises again.
  g.Click("Fruit Choice 2");
  // One from the choice that completed the set and one from this change of fruit.
  EXPECT_EQ(KitchenGame::Heard("well done"), 2);
  EXPECT_EQ(m.fruit->sprite.Name(), "waffle/fruit_blueberry");

  g.Click("Complete Waffle Button");
  EXPECT_EQ(KitchenGame::Heard("play"), 1);
  EXPECT_FALSE(m.decorationButtons->ActiveSelf());
  g.Seconds(0.9);
  EXPECT_EQ(g.Open(), game::scenes::kWaffle) << "the way on waits a second";
  // 0.9 + 0.2 = 1.1 s, just past the one-second wait.
  g.Seconds(0.2);
  // The run state already names the cutting board while the loading screen is the open scene, so
  // the two are checked apart.
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kCuttingBoard);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  // Going on to the cutting board leaves the count at 2; it is the end panel's Leave that raises
  // it.
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 2);
}

TEST(WafflesPlay, TheMakerTakesOnlyAFullSpoonAndTheButtonsRunOnce) {
  WaffleGame g;
  g.OpenDirect(game::scenes::kWaffle);
  g.MakeBatter(g.M());
  WaffleKitchen& m = g.M();
  KitchenGame::ClearSounds();

  // An empty spoon at the maker: nothing, home again.
  const engine::Vec3 home = m.spoon->transform.Position();
  g.Drag(*m.spoon, *m.maker, 12, 4);
  g.Frames(2);
  EXPECT_LT(engine::Vec3::Distance(m.spoon->transform.Position(), home), 1e-3f);
  EXPECT_EQ(m.batterLayer->transform.LocalScale().x, 0);

  // A spoon still filling at the maker: nothing either.
  g.Push(engine::PointerPhase::Down, KitchenGame::Middle(*m.spoon));
  g.Push(engine::PointerPhase::Move, KitchenGame::Middle(*m.batter));
  g.Frames(2);
  g.Push(engine::PointerPhase::Move, KitchenGame::Middle(*m.maker));
  g.Frames(2);
  EXPECT_LT(m.spoonPaste->transform.LocalScale().x, 1);
  EXPECT_EQ(KitchenGame::Heard("water fill"), 0);
  g.Push(engine::PointerPhase::Move, home);
  g.Push(engine::PointerPhase::Up, home);
  // The filling started at the batter runs on by itself, even with the spoon carried away and let
  // go at home.
  g.Seconds(0.6);
  EXPECT_NEAR(m.spoonPaste->transform.LocalScale().x, 1, 1e-3f) << "it filled at the batter";

  // A full spoon back at the batter takes no second spoonful.
  const float batter = m.batter->transform.LocalScale().x;
  g.Drag(*m.spoon, *m.batter, 12, 4);
  g.Seconds(0.6);
  EXPECT_NEAR(m.batter->transform.LocalScale().x, batter, 1e-3f);
  g.Drag(*m.spoon, *m.maker, 12, 4);
  g.Seconds(4.5);
  // The sounds were cleared after the batter was made, so the milk is not in this count: only the
  // full spoon's pour is.
  EXPECT_EQ(KitchenGame::Heard("water fill"), 1);

  // On pressed twice: one bake; Off twice: one switch-off.
  g.Click("Switch On Button");
  // Called directly, so the handler itself has to refuse the second run, whatever state the button
  // is in.
  m.SwitchOn();
  g.Seconds(8.3);
  EXPECT_EQ(KitchenGame::Heard("oven"), 1);
  EXPECT_EQ(KitchenGame::Heard("ding"), 1);
  g.Click("Switch Off Button");
  m.SwitchOff();
  // The empty spoon, the half-filled one, the full one back at the batter and both repeated
  // presses add no click.
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 4) << "the scoop, the pour, On and Off";
  // A choice before the board is in does nothing.
  m.Syrups(0);
  EXPECT_FALSE(m.syrup->Enabled());
}

TEST(WafflesPlay, ThePauseOverlayHoldsTheBakingBarAndItGoesOnWhereItWas) {
  WaffleGame g;
  g.OpenDirect(game::scenes::kWaffle);
  g.MakeBatter(g.M());
  g.ScoopAndPour();
  WaffleKitchen& m = g.M();
  g.Click("Switch On Button");
  g.Seconds(3);
  g.Click("Settings Button");
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  const float filled = Fill(m);
  // Longer than the 5 s or so the bar still needs, so a bar that ignored the pause would be full
  // by now.
  g.Seconds(10);
  // Compared exactly: with the time scale at 0 the fill may not move at all.
  EXPECT_EQ(Fill(m), filled);
  EXPECT_FALSE(m.offButton->ActiveSelf());
  g.Click("Close Button");
  // 3 s before the pause and 5.5 s after make 8.5 s, enough for the 8 s bar only if it kept its
  // earlier progress.
  g.Seconds(5.5);
  EXPECT_TRUE(m.offButton->ActiveSelf());
  EXPECT_NEAR(Fill(m), 1, 1e-3f);
}

TEST(WafflesPlay, TheFinalButtonCountsTheActivityOnceAndHomeLeadsToTheSelection) {
  {
    // The inner block ends this game before the second one is opened.
    WaffleGame g;
    g.E().GetSettings().SetInt("UnlockScene", 4);
    g.OpenDirect(game::scenes::kWaffle);
    WaffleKitchen& m = g.M();
    // The end panel's button, bound by the scene.
    m.Next();
    g.Seconds(1.2);
    ASSERT_TRUE(m.finalPanel->ActiveSelf());
    KitchenGame::ClearSounds();
    m.Leave();
    m.Leave();  // a second press in the same moment
    g.Frames(1);
    EXPECT_EQ(KitchenGame::Heard("selection"), 1);
    // Two presses raise 4 to 5, not to 6.
    EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 5);
    EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
    EXPECT_EQ(g.Open(), game::scenes::kLoading);
  }
  WaffleGame g;
  g.OpenFromChooser("Waffle Button", game::scenes::kWaffle);
  g.Seconds(1);
  // The way home in the middle of the activity, with nothing made yet, also goes through the
  // loading screen.
  g.Click("Home Kitchen Button");
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
}
