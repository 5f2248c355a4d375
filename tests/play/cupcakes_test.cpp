// The cupcake kitchen played as a child plays it, from the chooser's card to the card matching
// game: milk, flour and butter poured, the egg cracked, the batter stirred, three cups filled a
// spoonful at a time, the tray baked, one cupcake decorated; with the spoon a child gets wrong,
// the pause overlay mid-chain and the way home.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/activities/cupcake/CupcakeKitchen.h"
#include "tests/play/baking_support.h"

using baking_testing::KitchenGame;
using game::CupcakeKitchen;

namespace {

// Reads the x axis alone, which is enough for pieces that grow evenly. The milk is checked on y
// directly instead, because its level is what rises.
float ScaleOf(const engine::Handle<engine::SceneObject>& o) {
  return o->transform.LocalScale().x;
}

bool RendererOn(const engine::Handle<engine::SceneObject>& o) {
  return o->GetComponent<engine::SpriteRenderer>()->Enabled();
}

// Each helper is a drag followed by a wait in game time long enough for the animation it starts.
// The next step is taken up only once the previous one has finished, so shortening a wait makes
// later drags land on pieces that are not ready.
class CupcakeGame : public KitchenGame {
 public:
  using KitchenGame::KitchenGame;
  // Looks the kitchen up afresh on each call, so it works only while the cupcake scene is open.
  // Tests call it after opening the scene and then keep the reference.
  CupcakeKitchen& M() {
    auto m = engine::FindObjectOfType<CupcakeKitchen>();
    EXPECT_TRUE(m) << "the cupcake kitchen is not open";
    return *m;
  }
  void Pour(const engine::Handle<engine::SceneObject>& piece) {
    Drag(*piece, *M().bowl, 12, 4);
    Seconds(6.5);
  }
  void Scoop() {
    Drag(*M().spoon, *M().mixing, 12, 4);
    Seconds(0.8);
  }
  void Fill(const engine::Handle<engine::SceneObject>& mold) {
    Drag(*M().spoon, *mold, 12, 4);
    Seconds(1.6);
  }
  // Needs finished batter and an empty spoon. The cups go in index order because a cup accepts the
  // spoon only after the one before it is filled. The 3 s let the tray become ready to drag, and
  // the 9 s cover the baking and the move to the decorating view.
  void FillAllAndBake() {
    CupcakeKitchen& m = M();
    for (auto* mold : {&m.molds[0], &m.molds[1], &m.molds[2]}) {
      Scoop();
      Fill(*mold);
    }
    Seconds(3);
    Drag(*m.tray, *engine::Find("trayCollider"), 12, 4);
    Seconds(9);
  }
};

}  // namespace

TEST(CupcakesPlay, FromTheChooserCardToTheCardGameWithEveryStepSeenAndHeard) {
  CupcakeGame g;
  // The value 2 is read back at the end of the test to show that finishing the cupcakes leaves it
  // alone.
  g.E().GetSettings().SetInt("UnlockScene", 2);
  g.OpenFromChooser("Cupcake Button", game::scenes::kCupcake);
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene11.. CupCake Making"), 1);
  CupcakeKitchen& m = g.M();
  g.Seconds(2.2);
  EXPECT_EQ(KitchenGame::PointsAt(m.milkJugIndicator), m.milkJug);

  // The two halves of Pour are written out here so that the hand can be checked between the drag
  // and the wait.
  g.Drag(*m.milkJug, *m.bowl, 12, 4);
  EXPECT_FALSE(m.milkJugIndicator->ActiveSelf()) << "the drag tool hides the hand while held";
  g.Seconds(6.5);
  EXPECT_EQ(KitchenGame::Heard("water fill"), 1);
  EXPECT_NEAR(m.milk->transform.LocalScale().y, 0.9f, 1e-3f);
  EXPECT_FALSE(m.milkJug->ActiveSelf()) << "the jug has gone";
  EXPECT_NEAR(m.milkJug->transform.Position().x, -30, 1e-3f);
  EXPECT_EQ(KitchenGame::PointsAt(m.flourIndicator), m.flour);

  g.Pour(m.flour);
  EXPECT_EQ(KitchenGame::Heard("powder"), 1);
  EXPECT_NEAR(ScaleOf(m.flourLayer), 0.5f, 1e-3f);
  g.Pour(m.butter);
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 1);
  EXPECT_TRUE(m.butterLayer->ActiveSelf());
  EXPECT_FALSE(m.butterCubes[2]->ActiveSelf());
  // The cube is now a child of the bowl, so it moves with the bowl from here on.
  EXPECT_EQ(m.butterCubes[0]->Parent(), m.bowl);
  EXPECT_EQ(KitchenGame::PointsAt(m.eggIndicator), m.egg);

  g.Drag(*m.egg, *m.bowl, 12, 4);
  g.Seconds(5.5);
  EXPECT_EQ(KitchenGame::Heard("egg break"), 1);
  // The egg layer is judged by its renderer, while the butter layer is judged by whether its
  // object is active.
  EXPECT_TRUE(RendererOn(m.eggLayer));
  EXPECT_EQ(KitchenGame::PointsAt(m.spatulaIndicator), m.spatula);
  g.Drag(*m.spatula, *m.bowl, 12, 4);
  g.Seconds(8);
  EXPECT_EQ(KitchenGame::Heard("mix"), 1);
  EXPECT_FALSE(m.butterLayer->ActiveSelf());
  EXPECT_EQ(KitchenGame::PointsAt(m.spoonIndicator), m.spoon);

  g.FillAllAndBake();
  for (auto* paste : {&m.moldPastes[0], &m.moldPastes[1], &m.moldPastes[2]})
    EXPECT_NEAR(ScaleOf(*paste), 1, 1e-3f);
  for (auto* cake : {&m.bakeCakes[0], &m.bakeCakes[1], &m.bakeCakes[2]})
    EXPECT_NEAR(ScaleOf(*cake), 1.4f, 1e-3f);
  // A scoop takes 0.1 off the batter's scale: one leaves 0.9, as the spoon test checks, and three
  // leave 0.7.
  EXPECT_NEAR(ScaleOf(m.mixing), 0.7f, 1e-3f) << "three spoonfuls taken";
  EXPECT_EQ(KitchenGame::Heard("oven"), 1);
  EXPECT_EQ(KitchenGame::Heard("ding"), 1);
  EXPECT_TRUE(g.log.Contains("agya"));
  EXPECT_FALSE(m.oven->ActiveSelf());
  EXPECT_NEAR(m.finalTray->transform.Position().y, -2.3201f, 1e-3f);
  // The two halves of the decorating panel have arrived at their places; half a unit of slack is
  // allowed.
  EXPECT_NEAR(m.panel->GetChild(0)->transform.LocalPosition().y, 58, 0.5f);
  EXPECT_NEAR(m.panel->GetChild(1)->transform.LocalPosition().y, -36, 0.5f);
  // Checks that the hand points at something, not at which button.
  EXPECT_TRUE(KitchenGame::PointsAt(m.toppingPanelIndicator));
  EXPECT_FALSE(m.wrapperButtons[0]->interactable) << "no wrapper before a topping";

  // The butter has already sounded "Clicked" once, so without this the count of 1 after the final
  // button would fail.
  KitchenGame::ClearSounds();
  g.Click("Chocolate Top Button");
  EXPECT_TRUE(m.wrapperButtons[0]->interactable);
  // A topping alone unlocks the wrappers but does not bring up Next; that takes a wrapper as well.
  EXPECT_FALSE(m.nextButton->ActiveSelf());
  g.Click("Blue Cup Button");
  EXPECT_TRUE(m.nextButton->ActiveSelf());
  EXPECT_EQ(m.decoratedCake->GetComponent<engine::SpriteRenderer>()->sprite.Name(),
            "cupcake/topping_chocolate");
  EXPECT_EQ(m.chosenWrapper->GetComponent<engine::SpriteRenderer>()->sprite.Name(),
            "cupcake/wrapper_sky");
  EXPECT_EQ(KitchenGame::Heard("selection"), 2);

  g.Click("Next Cupcake Button");
  g.Seconds(1.6);
  EXPECT_EQ(KitchenGame::Heard("play"), 1);
  EXPECT_EQ(KitchenGame::Heard("well done"), 1);
  // An assertion that stops the test, since the button clicked next belongs to this panel.
  ASSERT_TRUE(m.finalPanel->ActiveInHierarchy());
  g.Click("Final Cupcake Button");
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 1);
  // The destination is stored at the click, while the scene itself is checked 4.2 s later, once
  // loading is over.
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kCardMatching);
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 2) << "the cupcakes count nothing";
  g.Seconds(4.2);
  EXPECT_EQ(g.Open(), game::scenes::kCardMatching);
}

// The tray of filled cups waiting beside the oven with the hand on it, and the tray out of the
// oven, whole above the bottom edge at every screen shape.
TEST(CupcakesPlay, TheTrayOfCupsAndItsHandStayWholeOnTheScreenAtEveryShape) {
  for (const auto& shape : shell_test::kScreenShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    CupcakeGame g(shape.width, shape.height);
    g.OpenDirect(game::scenes::kCupcake);
    CupcakeKitchen& m = g.M();
    g.MakeBatter(m);
    // The steps of FillAllAndBake are repeated here because the test has to stop and measure while
    // the tray is still waiting.
    for (auto* mold : {&m.molds[0], &m.molds[1], &m.molds[2]}) {
      g.Scoop();
      g.Fill(*mold);
    }
    g.Seconds(3);
    // Stops here if the tray is not yet being offered, as the measurements below would then
    // describe some other moment.
    ASSERT_EQ(KitchenGame::PointsAt(m.trayIndicator), m.tray);
    EXPECT_EQ(shell_test::CutByTheScreen(*m.tray), "") << "the tray waiting";
    EXPECT_EQ(shell_test::CutByTheScreen(*m.trayIndicator), "") << "the hand on the tray";
    g.Drag(*m.tray, *engine::Find("trayCollider"), 12, 4);
    g.Seconds(7.2);  // baked and out of the oven, before the cover falls
    EXPECT_EQ(shell_test::CutByTheScreen(*m.tray), "") << "the tray out of the oven";
  }
}

// Follows the spoon through empty, partly full and full, and checks at each stage what the batter
// and the cups accept.
TEST(CupcakesPlay, TheSpoonScoopsOnlyWhenEmptyAndFillsOnlyTheNextCupWhenFull) {
  CupcakeGame g;
  g.OpenDirect(game::scenes::kCupcake);
  g.MakeBatter(g.M());
  CupcakeKitchen& m = g.M();
  // Drops the sounds of making the batter, so the zero below speaks for the empty spoon alone.
  KitchenGame::ClearSounds();

  // An empty spoon at a cup does nothing.
  g.Fill(m.molds[0]);
  EXPECT_EQ(ScaleOf(m.moldPastes[0]), 0);
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 0);

  // Still filling (not yet full) at the cup: nothing; a second scoop while full: nothing.
  const engine::Vec3 home = KitchenGame::Middle(*m.spoon);
  // The pointer is pushed by hand because the finger must stay down from the batter to the cup.
  // Two frames at the batter start the filling without completing it.
  g.Push(engine::PointerPhase::Down, home);
  g.Push(engine::PointerPhase::Move, KitchenGame::Middle(*m.mixing));
  g.Frames(2);
  g.Push(engine::PointerPhase::Move, KitchenGame::Middle(*m.molds[0]));
  g.Frames(2);
  // These two bounds prove the spoon really was partly full; without them the cup could stay empty
  // for another reason.
  EXPECT_GT(ScaleOf(m.spoonPaste), 0);
  EXPECT_LT(ScaleOf(m.spoonPaste), 1);
  EXPECT_EQ(ScaleOf(m.moldPastes[0]), 0) << "a spoon that is not full does nothing at a cup";
  // The finger returns home before letting go, so the release does not count as a drop on the cup.
  // The wait that follows gives the spoon time to settle.
  g.Push(engine::PointerPhase::Move, home);
  g.Push(engine::PointerPhase::Up, home);
  g.Seconds(0.6);
  EXPECT_EQ(ScaleOf(m.moldPastes[0]), 0);
  g.Scoop();
  // The earlier touch and this scoop together cost one spoonful: 0.9, where two would have left
  // 0.8.
  EXPECT_NEAR(ScaleOf(m.mixing), 0.9f, 1e-3f) << "one spoonful only";
  EXPECT_EQ(KitchenGame::PointsAt(m.fullSpoonIndicator), m.molds[0]);

  // Only the first cup is open; it takes the spoonful and opens the second.
  EXPECT_FALSE(KitchenGame::ColliderOn(*m.molds[1]));
  EXPECT_FALSE(KitchenGame::ColliderOn(*m.molds[2]));
  g.Fill(m.molds[0]);
  EXPECT_NEAR(ScaleOf(m.moldPastes[0]), 1, 1e-3f);
  EXPECT_NEAR(ScaleOf(m.spoonPaste), 0, 1e-3f);
  // The open collider passes from the first cup to the second, which is what keeps the filling in
  // order and stops a cup from being filled twice.
  EXPECT_TRUE(KitchenGame::ColliderOn(*m.molds[1]));
  EXPECT_FALSE(KitchenGame::ColliderOn(*m.molds[0]));
  EXPECT_EQ(KitchenGame::PointsAt(m.spoonIndicator), m.spoon) << "the hand is back for more";
}

TEST(CupcakesPlay, AnAcceptedIngredientCannotBeDraggedAgainAndAWrongDropGoesHome) {
  CupcakeGame g;
  g.OpenDirect(game::scenes::kCupcake);
  CupcakeKitchen& m = g.M();
  g.Seconds(2.2);
  // Read after the opening wait, when the hand is already on the jug, so it is the resting place
  // that a wrong drop must return to.
  const engine::Vec3 home = m.milkJug->transform.Position();
  g.Drag(*m.milkJug, {-4.5f, 3, 0}, 12, 4);
  // Two frames are enough, so the return is practically immediate and not a slow glide.
  g.Frames(2);
  EXPECT_LT(engine::Vec3::Distance(m.milkJug->transform.Position(), home), 1e-3f);
  EXPECT_EQ(KitchenGame::PointsAt(m.milkJugIndicator), m.milkJug) << "the hand is back on it";
  EXPECT_EQ(KitchenGame::Heard("water fill"), 0);

  g.Drag(*m.milkJug, *m.bowl, 12, 4);
  // Half a second into a pour that Pour allows 6.5 s for, so the jug is still at work when the
  // finger tries it again.
  g.Seconds(0.5);
  const engine::Vec3 pouring = m.milkJug->transform.Position();
  g.Drag(*m.milkJug, {-4.5f, 3, 0}, 12, 4);
  EXPECT_LT(engine::Vec3::Distance(m.milkJug->transform.Position(), pouring), 1e-3f)
      << "the jug no longer answers a finger";
  // With the 0.5 s above this makes up the full pouring time. A count still at 1 shows that the
  // second drag did not start another pour.
  g.Seconds(6);
  EXPECT_EQ(KitchenGame::Heard("water fill"), 1);
}

TEST(CupcakesPlay, ThePauseOverlayMidChainHoldsTheOvenAndTheHomeButtonLeads) {
  CupcakeGame g;
  g.OpenDirect(game::scenes::kCupcake);
  g.MakeBatter(g.M());
  CupcakeKitchen& m = g.M();
  for (auto* mold : {&m.molds[0], &m.molds[1], &m.molds[2]}) {
    g.Scoop();
    g.Fill(*mold);
  }
  g.Seconds(3);
  g.Drag(*m.tray, *engine::Find("trayCollider"), 12, 4);
  g.Seconds(2);  // baking, the cakes rising
  g.Click("Settings Button");
  const float risen = ScaleOf(m.bakeCakes[0]);
  // Together with the next line this proves the pause fell in the middle of the rise, since 1.4 is
  // the size of a finished cake. At either end, the unchanged size below would prove nothing.
  ASSERT_GT(risen, 0);
  ASSERT_LT(risen, 1.4f);
  // Longer than the 6 s that are enough for the ding after the overlay closes, so an oven that
  // kept running would have rung by now.
  g.Seconds(8);
  // Compared exactly, because not even one frame of growth is allowed during the pause.
  EXPECT_EQ(ScaleOf(m.bakeCakes[0]), risen);
  EXPECT_EQ(KitchenGame::Heard("ding"), 0) << "the oven waits while paused";
  g.Click("Close Button");
  g.Seconds(6);
  EXPECT_EQ(KitchenGame::Heard("ding"), 1);

  g.Click("Home Kitchen Button");
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  // The loading screen opens first; the stored scene number tells it where to lead.
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
}
