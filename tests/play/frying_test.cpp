// The patty kitchen played through the pointer: the stove switch (once), the oil poured the
// moment the bottle reaches the pan, the patty fried for 3 s, the fried patty, cheese, onion and
// tomato onto the bun in that order only, the complete burger after Next, and the ways out.
#include <gtest/gtest.h>

#include "engine/physics/PointerHitArea.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/activities/frying/PattyDrag.h"
#include "game/shell/MyButton.h"
#include "tests/play/kitchen_support.h"

using game::DECORATE;
using game::PattyDrag;
using game::PattyKitchen;
using game::ITEMTOPUT;
using kitchen_testing::Near;
using kitchen_testing::Vec3;

namespace {

class Pan : public kitchen_testing::Kitchen<PattyKitchen> {
 public:
  Pan() : Kitchen(game::scenes::kFrying, "FryingPeti") {}

  static bool Draggable(const engine::SceneObject& o) {
    auto area = o.GetComponent<engine::PointerHitArea>();
    return o.GetComponent<PattyDrag>() && area && area->Enabled();
  }
  static int Sorting(const engine::SceneObject& o) {
    return o.GetComponent<engine::SpriteRenderer>()->sortingOrder;
  }
  void SwitchOn() {
    Seconds(2.1);
    Tap(S().stoveButton->transform.Position());
    Seconds(1.6);
  }
  void PourAndFry() {
    Drag(S().oil->transform.Position(), kitchen_testing::kInPan);
    Seconds(9.1);
    Drag(S().patty->transform.Position(), kitchen_testing::kInPan);
  }
};

}  // namespace

TEST(FryingPlay, FromTheStoveToTheCompleteBurgerAndOnToTheStackingGame) {
  Pan g;
  PattyKitchen& s = g.S();
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene10.. burger making "), 1);
  g.Seconds(2.1);
  EXPECT_EQ(Near(s.pan->transform.Position()), Vec3(-2.91f, -1.15f, 0));
  EXPECT_TRUE(s.stoveIndicator->ActiveInHierarchy());

  // The switch works once.
  for (int i = 0; i < 3; ++i) {
    g.Tap(s.stoveButton->transform.Position());
  }
  EXPECT_EQ(Pan::Heard("Clicked"), 1);
  EXPECT_FALSE(s.stoveButton->GetComponent<game::MyButton>());
  g.Seconds(1.6);
  EXPECT_TRUE(s.fire->IsPlaying());
  EXPECT_EQ(Pan::Heard("fire"), 1);
  EXPECT_EQ(Near(s.oil->transform.Position()), Vec3(4.71f, -1.4f, 0));
  EXPECT_TRUE(s.oil->GetComponent<PattyDrag>()->indicator->ActiveInHierarchy());

  // Pouring starts the moment the bottle is over the pan, the finger still down.
  g.PressAt(s.oil->transform.Position());
  g.MoveTo({2, -0.5f, 0});
  g.MoveTo(kitchen_testing::kInPan);
  EXPECT_EQ(s.itemToPut, ITEMTOPUT::patty);
  EXPECT_FALSE(s.oil->GetComponent<PattyDrag>());
  g.Seconds(0.6);
  EXPECT_TRUE(s.oilParticles->IsPlaying());
  EXPECT_EQ(Pan::Heard("water fill"), 1);
  g.ReleaseAt(kitchen_testing::kInPan);
  g.Seconds(8.5);
  EXPECT_NEAR(s.oilLayer->transform.LocalScale().x, 0.8f, 1e-4f);
  EXPECT_GT(s.oil->transform.Position().x, 20) << "the bottle left";
  EXPECT_TRUE(Pan::Draggable(*s.patty));
  EXPECT_TRUE(s.pattyIndicator->ActiveInHierarchy());

  // Frying: 3 s from the end of the jump; the fried patty can be taken 4.5 s after it.
  Pan::ClearSounds();
  g.Drag(s.patty->transform.Position(), kitchen_testing::kInPan);
  EXPECT_EQ(Pan::Heard("selection"), 1);
  g.Seconds(1.05);
  EXPECT_EQ(Near(s.patty->transform.Position()), Vec3(-1.73f, -1.12f, 0));
  EXPECT_EQ(Pan::Heard("frying"), 1);
  EXPECT_TRUE(s.smoke->IsPlaying());
  g.Seconds(4.3);
  EXPECT_FALSE(Pan::Draggable(*s.friedPatty)) << "still frying at 4.3 s";
  g.Seconds(0.3);
  EXPECT_TRUE(Pan::Draggable(*s.friedPatty));
  EXPECT_TRUE(s.friedPattyIndicator->ActiveInHierarchy());
  EXPECT_EQ(s.patty->GetComponent<engine::SpriteRenderer>()->color.a, 0);

  // The toppings only in their order: the onion's and the tomato's boxes are off.
  g.Drag(s.friedPatty->transform.Position(), kitchen_testing::kOnBun);
  g.Seconds(3.1);
  EXPECT_EQ(Near(s.vegetableBoard->transform.Position()), Vec3(-2.81f, -2.3f, 0));
  EXPECT_TRUE(s.cheeseIndicator->ActiveInHierarchy());
  const Vec3 onionHome = s.onion->transform.Position();
  g.Drag(onionHome, kitchen_testing::kOnBurger);
  EXPECT_EQ(s.onion->transform.Position(), onionHome) << "the onion waits for the cheese";
  EXPECT_EQ(s.decorate, DECORATE::cheese);
  struct Topping {
    engine::Handle<engine::SceneObject> item, hand;
    int sorting;
  } toppings[] = {
      {s.cheese, s.onionIndicator, 7}, {s.onion, s.tomatoIndicator, 8}, {s.tomato, {}, 9}};
  for (const Topping& t : toppings) {
    g.Drag(t.item->transform.Position(), kitchen_testing::kOnBurger);
    g.Seconds(1.1);
    EXPECT_EQ(Pan::Sorting(*t.item), t.sorting);
    if (t.hand) {
      EXPECT_TRUE(t.hand->ActiveInHierarchy());
    }
  }
  EXPECT_EQ(s.decorate, DECORATE::tomato);
  g.Seconds(0.6);
  EXPECT_TRUE(s.nextButton->ActiveInHierarchy());
  EXPECT_EQ(Pan::Heard("well done"), 1);
  EXPECT_GT(s.completeBurger->transform.Position().x, 10) << "not before Next";

  g.Click("Burger Next Button");
  g.Seconds(2.2);
  EXPECT_FALSE(s.nextButton->ActiveInHierarchy());
  EXPECT_EQ(Near(s.completeBurger->transform.Position()), Vec3(0, -2.5f, 0));
  EXPECT_LT(s.friedPatty->transform.Position().x, -15) << "the patty left with its plate";
  EXPECT_TRUE(s.finalPanel->ActiveInHierarchy());
  EXPECT_TRUE(s.fireworks->IsPlaying());

  Pan::ClearSounds();
  g.Click("Burger Play Button");
  EXPECT_EQ(Pan::Heard("selection"), 1);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kBurgerStacking);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
}

TEST(FryingPlay, ADropBesideItsBoxGoesBackAndEachPressSendsTheCapOff) {
  Pan g;
  PattyKitchen& s = g.S();
  g.SwitchOn();
  const Vec3 home = s.oil->transform.Position();
  for (int i = 0; i < 2; ++i) {
    s.oilCap->transform.SetPosition({4.71f, 0.35f, 0});
    g.PressAt(home);
    g.MoveTo({1.6f, 0, 0});  // just right of the pan's box
    g.ReleaseAt({1.6f, 0, 0});
    EXPECT_EQ(s.oil->transform.Position(), home);
    EXPECT_EQ(s.itemToPut, ITEMTOPUT::oil);
    g.Seconds(2.1);
    EXPECT_EQ(Near(s.oilCap->transform.Position()), Vec3(0, 25, 0)) << "press " << i;
  }
  EXPECT_EQ(Pan::Heard("water fill"), 0);

  g.PourAndFry();
  g.Seconds(5.6);
  // The fried patty let go short of the bun returns to the pan and draws at order 6.
  const Vec3 inPan = s.friedPatty->transform.Position();
  g.Drag(inPan, {4.2f, -3.2f, 0});
  EXPECT_EQ(s.friedPatty->transform.Position(), inPan);
  EXPECT_EQ(Pan::Sorting(*s.friedPatty), 6);
  EXPECT_TRUE(s.friedPattyIndicator->ActiveInHierarchy());
  EXPECT_TRUE(Pan::Draggable(*s.friedPatty));
}

TEST(FryingPlay, TheCheeseIsOutOfReachUntilTheBoardHasArrivedAndAMissedDropPutsItBackOnIt) {
  Pan g;
  PattyKitchen& s = g.S();
  g.SwitchOn();
  g.PourAndFry();
  g.Seconds(5.6);
  const Vec3 onBoard = s.cheese->transform.LocalPosition();
  g.Drag(s.friedPatty->transform.Position(), kitchen_testing::kOnBun);
  // The patty goes onto the bun and the stove leaves (2 s), then the board slides in (1 s).
  g.Seconds(2.6);
  ASSERT_LT(s.vegetableBoard->transform.Position().x, -3.5f) << "the board is still coming";
  ASSERT_GT(s.cheese->transform.Position().x, -8) << "with the cheese in view";
  // Caught as it comes in, carried short of the burger and let go.
  g.PressAt(s.cheese->transform.Position());
  g.MoveTo({1, -1, 0});
  g.ReleaseAt({1, -1, 0});
  EXPECT_FALSE(s.cheeseIndicator->ActiveInHierarchy()) << "no hand before the board is in";
  g.Seconds(1);
  EXPECT_EQ(Near(s.vegetableBoard->transform.Position()), Vec3(-2.81f, -2.3f, 0));
  EXPECT_EQ(Near(s.cheese->transform.LocalPosition()), Near(onBoard)) << "still in its place";
  EXPECT_TRUE(s.cheeseIndicator->ActiveInHierarchy());

  // Now it is the player's: a drop beside the burger puts it back on the board.
  const Vec3 home = s.cheese->transform.Position();
  g.Drag(home, {1, -1, 0});
  EXPECT_LT((s.cheese->transform.Position() - home).Length(), 0.02f);
  EXPECT_TRUE(Pan::Draggable(*s.cheese));
  g.Drag(home, kitchen_testing::kOnBurger);
  EXPECT_EQ(s.decorate, DECORATE::onion);
}

TEST(FryingPlay, TheOpenSettingsPanelHoldsPressesAndDragsAndTheReleaseLeavesTheItem) {
  Pan g;
  PattyKitchen& s = g.S();
  g.SwitchOn();
  const Vec3 home = s.oil->transform.Position();
  g.Click("Settings Button");
  g.Drag(home, kitchen_testing::kInPan);
  EXPECT_EQ(s.oil->transform.Position(), home);
  EXPECT_EQ(s.itemToPut, ITEMTOPUT::oil);
  g.Click("Close Button");

  // Held when the panel opens: the drag stops and the release leaves it where it is.
  g.PressAt(home);
  g.MoveTo({3, -1, 0});
  g.Click("Settings Button");
  g.MoveTo(kitchen_testing::kInPan);
  g.ReleaseAt(kitchen_testing::kInPan);
  EXPECT_EQ(Near(s.oil->transform.Position()), Vec3(3, -1, 0));
  EXPECT_EQ(s.itemToPut, ITEMTOPUT::oil);
  g.Click("Close Button");

  Pan::ClearSounds();
  g.Click("Kitchen Home Button");
  EXPECT_EQ(Pan::Heard("Clicked"), 1);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
}

// The finger is let go inside the pan with no drag step having been there (the last step was
// still outside its box): the release point counts, the bottle pours and the patty fries, as
// when the item was dragged in.
TEST(FryingPlay, AnItemLetGoAsItReachesItsBoxIsDropped) {
  Pan g;
  PattyKitchen& s = g.S();
  g.SwitchOn();
  g.PressAt(s.oil->transform.Position());
  g.MoveTo({2, -0.5f, 0});
  EXPECT_EQ(s.itemToPut, ITEMTOPUT::oil) << "not in the pan yet";
  g.ReleaseAt(kitchen_testing::kInPan);
  EXPECT_EQ(s.itemToPut, ITEMTOPUT::patty);
  EXPECT_FALSE(s.oil->GetComponent<PattyDrag>());
  g.Seconds(0.6);
  EXPECT_EQ(Pan::Heard("water fill"), 1);

  g.Seconds(8.5);
  ASSERT_TRUE(Pan::Draggable(*s.patty));
  g.PressAt(s.patty->transform.Position());
  g.MoveTo({2, -0.5f, 0});
  g.ReleaseAt(kitchen_testing::kInPan);
  EXPECT_FALSE(s.patty->GetComponent<PattyDrag>());
  EXPECT_EQ(Pan::Heard("selection"), 1) << "the patty goes into the pan";
}
