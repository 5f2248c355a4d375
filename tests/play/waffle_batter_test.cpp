// The second waffle kitchen played through the pointer in its real scene file: each ingredient
// carried into the purple bowl, the spoon dipped and emptied into the maker, the maker switched
// on and off, the decoration picked, and every way on at the end; then the spoon dipped again
// while the batter bowl is still there, and the presses that must do nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Button.h"
#include "game/RunState.h"
#include "game/activities/waffle_batter/WaffleBatterKitchen.h"
#include "game/interaction/ItemDragM.h"
#include "tests/play/room_support.h"

using engine::Vec3;
using game::WaffleBatterKitchen;

namespace {

class Kitchen : public room_testing::RoomGame<WaffleBatterKitchen> {
 public:
  Kitchen() : RoomGame(game::scenes::kWaffleBatter, false) { Seconds(1.1); }

  Vec3 Bowl() { return M().purpleBowl->transform.Position(); }
  Vec3 BatterBowl() { return M().batterBowl->transform.Position(); }
  Vec3 Maker() { return M().waffleBase->transform.Position(); }
  const engine::SceneObject* HandTarget(const WaffleBatterKitchen::Hand& hand) {
    return hand->Object().ActiveSelf() ? hand->Target().Get() : nullptr;
  }

  // The batter stage, each ingredient as soon as it is in view, with what it must leave.
  void MakeBatter() {
    WaffleBatterKitchen& m = M();
    EXPECT_EQ(HandTarget(m.milkIndicator), m.milkBottle.Get());
    ClearSounds();
    Drag(*m.milkBottle, Bowl(), 2, 3);
    EXPECT_FALSE(m.milkBottle->GetComponent<game::ItemDragM>()) << "taken for good";
    Seconds(6.6);
    EXPECT_EQ(Heard("waterPour"), 1);
    EXPECT_FLOAT_EQ(m.milkLayer->transform.LocalScale().x, 1.3f);
    EXPECT_FALSE(m.milkBottle->ActiveSelf());
    EXPECT_EQ(HandTarget(m.vanillaIndicator), m.vanilla.Get());
    Drag(*m.vanilla, Bowl(), 2, 3);
    Seconds(4.6);
    EXPECT_FLOAT_EQ(m.vanillaEssence->transform.LocalScale().x, 1);
    EXPECT_EQ(HandTarget(m.vanillaIndicator), m.sugarBowl.Get());
    Drag(*m.sugarBowl, Bowl(), 2, 3);
    Seconds(6.1);
    EXPECT_EQ(Heard("powder"), 1);
    EXPECT_FLOAT_EQ(m.sugarLayer->transform.LocalScale().x, 1);
    EXPECT_EQ(HandTarget(m.milkIndicator), m.egg.Get());
    Drag(*m.egg, Bowl(), 2, 3);
    Seconds(7.6);
    EXPECT_EQ(Heard("egg"), 1);
    EXPECT_FLOAT_EQ(m.bowlEgg->transform.LocalScale().x, 1);
    EXPECT_EQ(HandTarget(m.milkIndicator), m.beater.Get());
    Drag(*m.beater, Bowl(), 2, 3);
    Seconds(6.4);
    EXPECT_EQ(Heard("eggBeating"), 1);
    EXPECT_FALSE(m.batterStage->ActiveSelf());
    EXPECT_TRUE(m.makerStage->ActiveSelf());
    EXPECT_EQ(HandTarget(m.spoonIndicator), m.batterSpoon.Get());
  }

  // The spoon filled and emptied into the maker, the maker on until its bar is full, then off.
  void CookWaffle() {
    WaffleBatterKitchen& m = M();
    Drag(*m.batterSpoon, BatterBowl(), 2, 3);
    Seconds(2);
    EXPECT_FLOAT_EQ(m.spoonPaste->transform.LocalScale().x, 1);
    EXPECT_EQ(HandTarget(m.spoonIndicator), m.waffleBase.Get());
    Drag(*m.batterSpoon, Maker(), 2, 3);
    Seconds(6);
    EXPECT_FLOAT_EQ(m.wafflePaste->transform.LocalScale().x, 1);
    EXPECT_EQ(HandTarget(m.onIndicator), m.on.Get());
    Click("On Button");
    EXPECT_TRUE(m.cookedWaffle->ActiveSelf());
    EXPECT_FALSE(m.off->ActiveSelf()) << "no way off before the bar is full";
    Seconds(4.1);
    EXPECT_FLOAT_EQ(m.fillBar->fillAmount, 1);
    EXPECT_EQ(HandTarget(m.offIndicator), m.off.Get());
    Click("Off Button");
    Seconds(4.6);
    EXPECT_TRUE(m.decorationStage->ActiveSelf());
    EXPECT_TRUE(m.mainGrid->ActiveSelf());
    EXPECT_EQ(HandTarget(m.categoryIndicator), m.layerTab.Get());
  }

  // A syrup, a cream and a topping, each category opened in its turn, then done.
  void Decorate() {
    WaffleBatterKitchen& m = M();
    Click("Layer Tab");
    Click("Yellow Choice");
    Click("Red Choice");  // chosen again: the last one shows
    EXPECT_TRUE(m.redLayer->ActiveSelf());
    EXPECT_FALSE(m.yellowLayer->ActiveSelf());
    Click("Next Item Button");
    EXPECT_FALSE(m.layerOptions->ActiveSelf());
    Click("Cream Tab");
    Click("Pink Cream Choice");
    Click("Next Item Button");
    Click("Topping Tab");
    Click("Cherry Choice");
    EXPECT_TRUE(m.cherry->ActiveSelf());
    EXPECT_TRUE(m.onComplete->ActiveSelf());
    EXPECT_FALSE(m.nextButton->ActiveSelf());
    Click("Done Button");
    Seconds(0.8);
    EXPECT_TRUE(m.nextScene->ActiveSelf());
    EXPECT_FLOAT_EQ(m.mainGrid->transform.LocalScale().x, 0);
    EXPECT_EQ(HandTarget(m.categoryIndicator), m.wayHome.Get());
  }
};

struct Way {
  const char* button;
  int target;
};

class WaffleBatterExits : public ::testing::TestWithParam<Way> {};

// The way home opens the selection directly; each dish's picture opens its dish through the
// loading screen (the selection would open whatever its cooking card stored instead).
TEST_P(WaffleBatterExits, FromTheMilkToTheWayOn) {
  const Way& way = GetParam();
  Kitchen g;
  g.MakeBatter();
  g.CookWaffle();
  g.Decorate();
  Kitchen::ClearSounds();
  g.Click(way.button);
  g.Frames(2);
  EXPECT_EQ(Kitchen::Heard("click"), 1);
  EXPECT_EQ(game::Run().sceneInd, way.target);
  if (way.target == game::scenes::kSelection) {
    EXPECT_EQ(g.Open(), game::scenes::kSelection) << "the selection opens directly";
    return;
  }
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  g.Seconds(4.2);
  EXPECT_EQ(g.Open(), way.target) << "the pictured dish opens";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WaffleBatterExits,
                         ::testing::Values(Way{"Selection Way", game::scenes::kSelection},
                                           Way{"Pizza Way", game::scenes::kPizza},
                                           Way{"Cupcake Way", game::scenes::kCupcake},
                                           Way{"Waffle Way", game::scenes::kWaffle},
                                           Way{"Taco Way", game::scenes::kTaco},
                                           Way{"Pozole Way", game::scenes::kPozole}),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           std::string name = info.param.button;
                           return name.substr(0, name.find(' '));
                         });

TEST(WaffleBatterPlay, TheSpoonDippedAgainWhileTheBowlIsThereFillsAgain) {
  Kitchen g;
  g.MakeBatter();
  WaffleBatterKitchen& m = g.M();
  const Vec3 fillPoint{2.6f, -0.16f, 0};
  g.Drag(*m.batterSpoon, g.BatterBowl(), 2, 3);
  g.Seconds(0.4);
  // Lifted out and dipped again before the bowl starts to leave.
  Vec3 out = g.BatterBowl() + Vec3{0, 3.5f, 0};
  g.PressAt(Kitchen::Middle(*m.batterSpoon));
  g.MoveTo(out);
  g.Frames(3);
  EXPECT_GT((m.batterSpoon->transform.Position() - fillPoint).Length(), 1.0f);
  g.MoveTo(g.BatterBowl());
  g.Frames(3);
  g.ReleaseAt(g.BatterBowl());
  g.Seconds(0.35);
  EXPECT_LT((m.batterSpoon->transform.Position() - fillPoint).Length(), 0.05f)
      << "the second dip runs the filling again";
  EXPECT_TRUE(m.batterSpoon->GetComponent<game::ItemDragM>()) << "the spoon stays the player's";
  g.Seconds(2.5);
  EXPECT_GT(g.BatterBowl().x, 8) << "the bowl has left";
  EXPECT_FLOAT_EQ(m.spoonPaste->transform.LocalScale().x, 1);
  g.Drag(*m.batterSpoon, g.Maker(), 2, 3);
  g.Seconds(6);
  EXPECT_TRUE(m.on->ActiveSelf());
}

TEST(WaffleBatterPlay, TheSpoonPickedUpDuringItsDipStillFills) {
  Kitchen g;
  g.MakeBatter();
  WaffleBatterKitchen& m = g.M();
  g.Drag(*m.batterSpoon, g.BatterBowl(), 2, 3);
  g.Frames(6);  // 0.1 s into its 0.3 s dip
  const Vec3 out = g.BatterBowl() + Vec3{-2, 3, 0};
  g.PressAt(Kitchen::Middle(*m.batterSpoon));
  g.MoveTo(out);
  g.Seconds(1);
  EXPECT_FLOAT_EQ(m.spoonPaste->transform.LocalScale().x, 1) << "the filling finishes";
  EXPECT_EQ(g.HandTarget(m.spoonIndicator), m.waffleBase.Get()) << "the hand on the maker";
  EXPECT_LT((Kitchen::Middle(*m.batterSpoon) - out).Length(), 0.05f) << "still in the hand";
  g.MoveTo(g.Maker());
  g.Frames(3);
  g.ReleaseAt(g.Maker());
  g.Seconds(6);
  EXPECT_FLOAT_EQ(m.wafflePaste->transform.LocalScale().x, 1);
  EXPECT_TRUE(m.on->ActiveSelf());
}

TEST(WaffleBatterPlay, PressesOutOfTurnDoNothing) {
  Kitchen g;
  WaffleBatterKitchen& m = g.M();
  // The later categories are locked until their turn; the out-of-range index does nothing.
  m.GridClicked(3);
  m.LayerClicked(-1);
  EXPECT_FALSE(m.nextButton->ActiveSelf());
  g.MakeBatter();
  // An empty spoon on the maker spreads nothing.
  g.Drag(*m.batterSpoon, g.Maker(), 2, 3);
  g.Seconds(1);
  EXPECT_FALSE(m.on->ActiveSelf());
  EXPECT_LT(m.wafflePaste->transform.LocalScale().x, 1);
  g.CookWaffle();
  EXPECT_FALSE(m.creamTab->GetComponent<engine::Button>()->interactable);
  g.Click("Cream Tab");
  EXPECT_FALSE(m.creamOptions->ActiveSelf()) << "a locked category stays shut";
  g.Click("Layer Tab");
  g.Click("Green Choice");
  g.Click("Next Item Button");
  EXPECT_FALSE(m.nextButton->ActiveSelf()) << "one press, one category on";
  EXPECT_EQ(m.itemsCount, 1);
  EXPECT_TRUE(m.creamTab->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(m.toppingTab->GetComponent<engine::Button>()->interactable);
}

}  // namespace
