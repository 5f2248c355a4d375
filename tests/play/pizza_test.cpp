// The pizza kitchen played as a child plays it, from the chooser's card to the way out: the
// dough poured, cracked, stirred and rolled, the six toppings pressed in their order, the cheese
// grated, the pizza baked and served; with the drops a child gets wrong and the pause overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/activities/pizza/PizzaKitchen.h"
#include "tests/play/baking_support.h"

using baking_testing::KitchenGame;
using engine::SceneObject;
using game::PizzaKitchen;

namespace {

PizzaKitchen& Manager() {
  auto m = engine::FindObjectOfType<PizzaKitchen>();
  EXPECT_TRUE(m) << "the pizza kitchen is not open";
  return *m;
}

// Reads x alone, as the measure of the whole size, and locally, so a parent's scale does not enter
// into it.
float ScaleOf(const engine::Handle<engine::SceneObject>& o) {
  return o->transform.LocalScale().x;
}

// The object itself must carry a SpriteRenderer. This is the colour's own alpha and does not tell
// whether the object is active.
float AlphaOf(const engine::Handle<engine::SceneObject>& o) {
  return o->GetComponent<engine::SpriteRenderer>()->color.a;
}

// The pieces of a topping layer that have grown.
int Grown(const engine::Handle<engine::SceneObject>& layer) {
  // Only direct children are counted. The 0.5 limit lies below the settled sizes checked in the
  // first test (0.73 for a tomato, 0.86 for a mushroom), so a finished piece counts and one still
  // at zero does not.
  int n = 0;
  for (size_t i = 0; i < layer->ChildCount(); ++i)
    if (layer->ChildRaw(i)->transform.LocalScale().x > 0.5f) ++n;
  return n;
}

class PizzaGame : public KitchenGame {
 public:
  using KitchenGame::KitchenGame;
  PizzaKitchen& M() { return Manager(); }

  // The dough from the water to the rolled-out disc, as each step's hand shows it.
  void MakeDough() {
    PizzaKitchen& m = M();
    Seconds(2.2);
    Drag(*m.waterJug, *m.bowl, 12, 4);
    Seconds(5.5);
    Drag(*m.bakingPowder, *m.bowl, 12, 4);
    Seconds(6);
    Drag(*m.egg, *m.bowl, 12, 4);
    Seconds(5.5);
    Drag(*m.spatula, *m.bowl, 12, 4);
    Seconds(8);
    Drag(*m.rollingPin, *m.doughBall, 12, 4);
    Seconds(8);
  }
  void PressToppings() {
    for (const char* b : {"Ketchup Button", "Onion Button", "Tomato Button", "Olive Button",
                          "Mushroom Button", "Cabbage Button"}) {
      Click(b);
      Seconds(0.6);
    }
    Seconds(2);
  }
  void GrateAndBake() {
    PizzaKitchen& m = M();
    Drag(*m.grater, *m.doughBall, 12, 4);
    Seconds(6.5);
    Drag(*m.pizzaTray, *engine::Find("PizzaCollider"), 12, 4);
    Seconds(9);
  }
};

}  // namespace

TEST(PizzaPlay, FromTheChooserCardToTheSelectionWithEveryStepSeenAndHeard) {
  PizzaGame g;
  g.E().GetSettings().SetInt("UnlockScene", 3);
  g.OpenFromChooser("Pizza Button", game::scenes::kPizza);
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene12.. Pizza Making"), 1);
  PizzaKitchen& m = g.M();

  // The intro: the bowl, then the jug with the hand on it.
  g.Seconds(2.2);
  EXPECT_NEAR(m.bowl->transform.Position().x, 0.77f, 1e-3f);
  EXPECT_EQ(KitchenGame::PointsAt(m.counterIndicator), m.waterJug);

  g.Drag(*m.waterJug, *m.bowl, 12, 4);
  EXPECT_FALSE(KitchenGame::PointsAt(m.counterIndicator)) << "hidden while the jug pours";
  EXPECT_FALSE(KitchenGame::ColliderOn(*m.waterJug));
  g.Seconds(5.5);
  EXPECT_EQ(KitchenGame::Heard("water fill"), 1);
  EXPECT_NEAR(ScaleOf(m.waterLayer), 0.85f, 1e-3f);
  EXPECT_LT(m.waterJug->transform.Position().x, -20) << "the jug has left";
  EXPECT_EQ(KitchenGame::PointsAt(m.counterIndicator), m.bakingPowder);

  g.Drag(*m.bakingPowder, *m.bowl, 12, 4);
  g.Seconds(6);
  EXPECT_EQ(KitchenGame::Heard("powder"), 1);
  EXPECT_NEAR(ScaleOf(m.powderLayer), 0.67f, 1e-3f);
  EXPECT_EQ(KitchenGame::PointsAt(m.eggIndicator), m.egg);

  g.Drag(*m.egg, *m.bowl, 12, 4);
  EXPECT_EQ(m.egg->Parent(), m.bowl) << "the egg cracks into the bowl";
  g.Seconds(1.2);
  EXPECT_EQ(KitchenGame::Heard("egg break"), 1);
  g.Seconds(4.3);
  EXPECT_TRUE(m.eggLayer->GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_FALSE(m.egg->ActiveSelf());
  EXPECT_EQ(KitchenGame::PointsAt(m.eggIndicator), m.spatula);

  g.Drag(*m.spatula, *m.bowl, 12, 4);
  g.Seconds(1);
  EXPECT_EQ(KitchenGame::Heard("mix"), 1);
  EXPECT_FALSE(m.waterLayer->ActiveSelf());
  g.Seconds(7);
  EXPECT_FALSE(m.spatula->ActiveSelf()) << "the mixing has ended";
  EXPECT_GT(m.bowl->transform.Position().x, 20) << "the bowl has left";
  EXPECT_EQ(KitchenGame::PointsAt(m.eggIndicator), m.rollingPin);

  g.Drag(*m.rollingPin, *m.doughBall, 12, 4);
  g.Seconds(8);
  EXPECT_EQ(KitchenGame::Heard("roller"), 1);
  EXPECT_NEAR(ScaleOf(m.rolledDough), 1.55f, 1e-3f);
  EXPECT_NEAR(AlphaOf(m.doughBall), 0, 1e-3f);
  EXPECT_NEAR(m.toppingPanels[0]->transform.LocalPosition().y, -35, 0.5f) << "the panels are in";
  EXPECT_EQ(KitchenGame::PointsAt(m.buttonIndicator), m.toppingButtons[0]->ObjectHandle());

  g.PressToppings();
  EXPECT_EQ(KitchenGame::Heard("selection"), 6);
  EXPECT_NEAR(AlphaOf(m.ketchupLayer), 1, 1e-3f);
  for (auto* layer :
       {&m.onionLayer, &m.tomatoLayer, &m.oliveLayer, &m.mushroomLayer, &m.cabbageLayer})
    EXPECT_EQ(Grown(*layer), int((*layer)->ChildCount())) << (*layer)->Name();
  EXPECT_NEAR(ScaleOf(m.tomatoLayer->GetChild(0)), 0.73f, 1e-3f);
  EXPECT_NEAR(ScaleOf(m.mushroomLayer->GetChild(0)), 0.86f, 1e-3f);
  for (auto& b : m.toppingButtons)
    EXPECT_FALSE(b->interactable);
  EXPECT_EQ(KitchenGame::PointsAt(m.counterIndicator), m.grater);

  g.GrateAndBake();
  EXPECT_EQ(KitchenGame::Heard("brush"), 1);
  EXPECT_EQ(Grown(m.cheeseLayer), int(m.cheeseLayer->ChildCount()));
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 1);
  EXPECT_EQ(KitchenGame::Heard("oven"), 1);
  EXPECT_EQ(KitchenGame::Heard("ding"), 1);
  EXPECT_NEAR(AlphaOf(m.cookedPizza), 1, 1e-3f);
  EXPECT_NEAR(AlphaOf(m.uncookedPizza), 0, 1e-3f);
  EXPECT_TRUE(m.openDoor->ActiveSelf());
  EXPECT_FALSE(m.closedDoor->ActiveSelf());
  EXPECT_NEAR(ScaleOf(m.pizzaTray), 0.76f, 1e-3f);
  ASSERT_TRUE(m.nextButton->ActiveInHierarchy());
  EXPECT_EQ(KitchenGame::PointsAt(m.buttonIndicator), m.nextButton);

  g.Click("Next Pizza Button");
  g.Seconds(2.5);
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 2);
  EXPECT_EQ(KitchenGame::Heard("well done"), 1);
  EXPECT_NEAR(m.servedPizza->transform.Position().y, -2.25f, 1e-3f);
  ASSERT_TRUE(m.finalButton->ActiveInHierarchy());
  EXPECT_EQ(KitchenGame::PointsAt(m.buttonIndicator), m.finalButton);

  g.Click("Final Pizza Button");
  EXPECT_EQ(KitchenGame::Heard("play"), 1);
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 4);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  g.Seconds(4.2);
  EXPECT_EQ(g.Open(), game::scenes::kSelection);
  EXPECT_NE(g.SettingsText().find("\"UnlockScene\": 4"), std::string::npos) << g.SettingsText();
}

// At every screen shape: the baking sheet waiting beside the oven with the hand on it, and the
// sheet out of the oven, whole above the bottom edge; then the served pizza, which is the child's
// own: its dough, sauce, every topping pressed and the cheese lie on the plate, drawn above it and
// inside it, and the plate and the way out are whole on the screen.
TEST(PizzaPlay, TheBakingSheetStaysOnTheScreenAndTheServedPizzaIsTheChildsAtEveryShape) {
  for (const auto& shape : shell_test::kScreenShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    PizzaGame g(shape.width, shape.height);
    g.OpenDirect(game::scenes::kPizza);
    g.MakeDough();
    g.PressToppings();
    PizzaKitchen& m = g.M();
    g.Drag(*m.grater, *m.doughBall, 12, 4);
    g.Seconds(6.5);
    ASSERT_EQ(KitchenGame::PointsAt(m.trayIndicator), m.pizzaTray);
    EXPECT_EQ(shell_test::CutByTheScreen(*m.pizzaTray), "") << "the sheet waiting";
    EXPECT_EQ(shell_test::CutByTheScreen(*m.trayIndicator), "") << "the hand on the sheet";
    g.Drag(*m.pizzaTray, *engine::Find("PizzaCollider"), 12, 4);
    g.Seconds(9);
    ASSERT_TRUE(m.nextButton->ActiveInHierarchy());
    EXPECT_EQ(shell_test::CutByTheScreen(*m.pizzaTray), "") << "the sheet out of the oven";

    g.Click("Next Pizza Button");
    g.Seconds(2.5);
    const SceneObject& plate = *m.servedPizza;
    EXPECT_EQ(shell_test::CutByTheScreen(plate), "");
    EXPECT_TRUE(shell_test::WhollyOnScreen(*m.finalButton));
    const engine::Rect onScreen = shell_test::ScreenRect(plate);
    const int plateOrder = plate.GetComponent<engine::SpriteRenderer>()->sortingOrder;
    int pieces = 0;
    for (auto* layer : {&m.rolledDough, &m.ketchupLayer, &m.onionLayer, &m.tomatoLayer,
                        &m.oliveLayer, &m.mushroomLayer, &m.cabbageLayer, &m.cheeseLayer}) {
      SCOPED_TRACE((*layer)->Name());
      EXPECT_TRUE((*layer)->ActiveInHierarchy());
      for (auto& sprite : (*layer)->GetComponentsInChildren<engine::SpriteRenderer>()) {
        const SceneObject& piece = sprite->Object();
        if (piece.transform.LossyScale().x < 0.1f || sprite->color.a < 0.5f) continue;
        ++pieces;
        EXPECT_GT(sprite->sortingOrder, plateOrder) << piece.Name() << " under the plate";
        const engine::Rect r = shell_test::ScreenRect(piece);
        EXPECT_TRUE(r.x >= onScreen.x && r.x + r.width <= onScreen.x + onScreen.width &&
                    r.y >= onScreen.y && r.y + r.height <= onScreen.y + onScreen.height)
            << piece.Name() << " is off the plate";
      }
    }
    // The dough, the sauce, every onion, tomato, olive, mushroom and cabbage piece, the cheese.
    int made = 2 + int(m.cheeseLayer->ChildCount());
    for (auto* layer :
         {&m.onionLayer, &m.tomatoLayer, &m.oliveLayer, &m.mushroomLayer, &m.cabbageLayer})
      made += int((*layer)->ChildCount());
    EXPECT_EQ(pieces, made);
  }
}

TEST(PizzaPlay, TheToppingButtonsTakeOnlyTheirOrderAndEachOnce) {
  PizzaGame g;
  g.OpenDirect(game::scenes::kPizza);
  g.MakeDough();
  PizzaKitchen& m = g.M();
  KitchenGame::ClearSounds();

  // A button out of order is not interactable: nothing grows, nothing is heard.
  g.Click("Onion Button");
  g.Click("Cabbage Button");
  g.Seconds(1.5);
  EXPECT_EQ(Grown(m.onionLayer), 0);
  EXPECT_EQ(Grown(m.cabbageLayer), 0);
  EXPECT_EQ(KitchenGame::Heard("selection"), 0);

  // The first button once, then again: the second press does nothing.
  g.Click("Ketchup Button");
  g.Click("Ketchup Button");
  g.Seconds(1.2);
  EXPECT_EQ(KitchenGame::Heard("selection"), 1);
  EXPECT_NEAR(AlphaOf(m.ketchupLayer), 1, 1e-3f);
  EXPECT_TRUE(m.toppingButtons[1]->interactable);
  EXPECT_EQ(KitchenGame::PointsAt(m.buttonIndicator), m.toppingButtons[1]->ObjectHandle());

  // The rest in order; the grater comes only after the last.
  for (const char* b : {"Onion Button", "Tomato Button", "Olive Button", "Mushroom Button"})
    g.Click(b);
  g.Seconds(2);
  EXPECT_LT(m.grater->transform.Position().x, -10) << "the grater waits for the last topping";
  g.Click("Cabbage Button");
  g.Seconds(2);
  EXPECT_EQ(KitchenGame::Heard("selection"), 6);
  EXPECT_NEAR(m.grater->transform.Position().x, -5.36f, 1e-3f);
}

TEST(PizzaPlay, DropsOffTheTargetGoHomeAndAnAcceptedPieceCannotBeTakenAgain) {
  PizzaGame g;
  g.OpenDirect(game::scenes::kPizza);
  PizzaKitchen& m = g.M();
  g.Seconds(2.2);
  const engine::Vec3 home = m.waterJug->transform.Position();

  // Dropped on the empty counter: home again, nothing poured.
  g.Drag(*m.waterJug, {-1, 3.5f, 0}, 12, 4);
  g.Seconds(0.8);
  EXPECT_LT(engine::Vec3::Distance(m.waterJug->transform.Position(), home), 1e-3f);
  EXPECT_EQ(KitchenGame::Heard("water fill"), 0);
  EXPECT_TRUE(KitchenGame::ColliderOn(*m.waterJug));

  // On the bowl: the pour starts; the jug no longer answers a finger, its step runs once.
  g.Drag(*m.waterJug, *m.bowl, 12, 4);
  g.Seconds(0.3);
  g.Push(engine::PointerPhase::Down, KitchenGame::Middle(*m.waterJug));
  EXPECT_FALSE(KitchenGame::Held(*m.waterJug));
  g.Push(engine::PointerPhase::Up, KitchenGame::Middle(*m.waterJug));
  g.Seconds(5.2);
  EXPECT_EQ(KitchenGame::Heard("water fill"), 1);

  // The baking powder caught while it slides in stops where it is; dropped on the bowl from
  // there it pours all the same.
  ASSERT_GT(std::fabs(m.bakingPowder->transform.Position().x - -5.36f), 0.01f)
      << "still sliding in";
  g.Drag(*m.bakingPowder, *m.bowl, 12, 4);
  g.Seconds(6);
  EXPECT_EQ(KitchenGame::Heard("powder"), 1);
  EXPECT_NEAR(ScaleOf(m.powderLayer), 0.67f, 1e-3f);
  EXPECT_EQ(KitchenGame::PointsAt(m.eggIndicator), m.egg);
}

TEST(PizzaPlay, ThePauseOverlayStopsAStepMidChainAndItGoesOnWhereItWas) {
  PizzaGame g;
  g.OpenDirect(game::scenes::kPizza);
  PizzaKitchen& m = g.M();
  g.Seconds(2.2);
  g.Drag(*m.waterJug, *m.bowl, 12, 4);
  g.Seconds(1.6);  // pouring
  g.Click("Settings Button");
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  const float poured = ScaleOf(m.waterLayer);
  ASSERT_GT(poured, 0);
  ASSERT_LT(poured, 0.85f);
  g.Seconds(4);
  EXPECT_EQ(ScaleOf(m.waterLayer), poured) << "nothing moves while paused";
  // The powder under the open panel cannot be picked up.
  g.Push(engine::PointerPhase::Down, KitchenGame::Middle(*m.bakingPowder));
  EXPECT_FALSE(KitchenGame::Held(*m.bakingPowder));
  g.Push(engine::PointerPhase::Up, KitchenGame::Middle(*m.bakingPowder));

  g.Click("Close Button");
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  g.Seconds(4.5);
  EXPECT_NEAR(ScaleOf(m.waterLayer), 0.85f, 1e-3f);
  EXPECT_EQ(KitchenGame::Heard("water fill"), 1);
  EXPECT_EQ(KitchenGame::PointsAt(m.counterIndicator), m.bakingPowder);
}

TEST(PizzaPlay, NextAndFinalPressedTwiceRunOnceAndCountTheActivityOnce) {
  PizzaGame g;
  g.E().GetSettings().SetInt("UnlockScene", 1);
  g.OpenDirect(game::scenes::kPizza);
  g.MakeDough();
  g.PressToppings();
  g.GrateAndBake();
  PizzaKitchen& m = g.M();
  KitchenGame::ClearSounds();
  g.Click("Next Pizza Button");
  m.Next();  // a second press in the same moment
  g.Seconds(2.5);
  EXPECT_EQ(KitchenGame::Heard("Clicked"), 1);
  EXPECT_EQ(KitchenGame::Heard("well done"), 1);
  m.Leave();
  m.Leave();
  EXPECT_EQ(KitchenGame::Heard("play"), 1);
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 2);
}
