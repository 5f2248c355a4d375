// The hand that shows a child the next thing, through every step of the close-ups, the cupcake
// kitchen and the second waffle kitchen: after each step, once what it plays has played, a hand is on screen
// pointing at something that can be used; and a child who then does nothing for five seconds
// hears the soft "hint" and still sees the hand. A full spoon keeps its hand on the mould or the
// maker while it is carried.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/activities/common/CleaningCloseUp.h"
#include "game/activities/common/StepIndicator.h"
#include "game/activities/cupcake/CupcakeKitchen.h"
#include "game/activities/pizza/PizzaKitchen.h"
#include "game/activities/waffle/WaffleKitchen.h"
#include "game/activities/waffle_batter/WaffleBatterKitchen.h"
#include "tests/play/baking_support.h"
#include "tests/play/bath_support.h"
#include "tests/play/kitchen_support.h"
#include "tests/play/wake_up_support.h"
#include "game/RunState.h"
#include "game/SceneTable.h"
#include "game/interaction/DragTool.h"

using engine::SceneObject;
using engine::Vec3;
using shell_test::ShellGame;

namespace {

// The hand on screen: an indicator shown on a target that is there to be used.
const SceneObject* ShownHand() {
  for (auto& hand : engine::FindObjectsOfType<game::StepIndicator>())
    if (hand->Object().ActiveInHierarchy() && hand->Target() &&
        hand->Target()->ActiveInHierarchy())
      return &hand->Object();
  return nullptr;
}

// Frames until a hand shows, at most `seconds` (the step before may still be playing).
bool HandWithin(ShellGame& g, double seconds) {
  for (int frame = 0; frame < int(seconds * 60); ++frame) {
    if (ShownHand()) return true;
    g.Frames(1);
  }
  return ShownHand() != nullptr;
}

using Step = std::function<void(ShellGame&)>;
struct Activity {
  const char* name;
  std::function<std::unique_ptr<ShellGame>()> open;
  // The child's steps from the first to the last, each one thing the hand asks for.
  std::function<std::vector<Step>(ShellGame&)> steps;
  // Whether the steps brought it to its end (so none of them was missed).
  std::function<bool()> done;
};

// A room's first piece: each crack knocked, each spot foamed, each spot wiped.
template <class Room>
Activity CloseUp(const char* name, const char* piece) {
  return {name,
          [piece] {
            auto g = std::make_unique<Room>();
            g->Click("Hide Button");
            g->Click(piece);
            return g;
          },
          [](ShellGame& shell) {
            auto& g = static_cast<Room&>(shell);
            const SceneObject* closeUp = g.OpenCloseUp();
            EXPECT_TRUE(closeUp);
            std::vector<Step> steps;
            if (!closeUp) return steps;
            const auto cracks = Room::Targets(*closeUp, "crack");
            const auto spots = Room::Targets(*closeUp, "dust");
            for (auto& crack : cracks)
              steps.push_back([crack](ShellGame& s) { static_cast<Room&>(s).Knock(*crack); });
            for (const char* tool : {"Sponge", "Towel"})
              for (auto& spot : spots)
                steps.push_back([tool, spot](ShellGame& s) {
                  s.Rub(tool, *spot, 4);
                  s.Seconds(0.6);
                });
            return steps;
          },
          [] {
            auto closeUp = engine::FindObjectOfType<game::CleaningCloseUp>();
            return closeUp && closeUp->next->ActiveSelf();
          }};
}

// The second waffle kitchen from the milk to its decoration done.
Activity WaffleBatter() {
  using game::WaffleBatterKitchen;
  auto m = [] { return engine::FindObjectOfType<WaffleBatterKitchen>(); };
  auto carry = [m](engine::Handle<SceneObject> WaffleBatterKitchen::*piece,
                   std::function<Vec3()> to) {
    return [m, piece, to](ShellGame& g) {
      const SceneObject& what = *((*m()).*piece);
      g.PressAt(ShellGame::Middle(what));
      g.MoveTo((ShellGame::Middle(what) + to()) * 0.5f);
      g.MoveTo(to());
      g.Frames(3);
      g.ReleaseAt(to());
    };
  };
  auto bowl = [m] { return m()->purpleBowl->transform.Position(); };
  auto click = [](const char* name) { return [name](ShellGame& g) { g.Click(name); }; };
  using K = WaffleBatterKitchen;
  return {"WaffleBatter",
          [] {
            auto g = std::make_unique<room_testing::RoomGame<K>>(game::scenes::kWaffleBatter,
                                                                  false);
            g->Seconds(1.1);
            return g;
          },
          [=](ShellGame&) {
            return std::vector<Step>{
                carry(&K::milkBottle, bowl),
                carry(&K::vanilla, bowl),
                carry(&K::sugarBowl, bowl),
                carry(&K::egg, bowl),
                carry(&K::beater, bowl),
                carry(&K::batterSpoon, [m] { return m()->batterBowl->transform.Position(); }),
                carry(&K::batterSpoon, [m] { return m()->waffleBase->transform.Position(); }),
                click("On Button"),
                click("Off Button"),
                click("Layer Tab"),
                click("Red Choice"),
                click("Next Item Button"),
                click("Cream Tab"),
                click("Pink Cream Choice"),
                click("Next Item Button"),
                click("Topping Tab"),
                click("Cherry Choice"),
                click("Done Button"),
            };
          },
          [m] { return m()->nextScene->ActiveSelf(); }};
}

// The cupcake kitchen from the milk to the cupcake decorated.
Activity Cupcakes() {
  using game::CupcakeKitchen;
  auto m = [] { return engine::FindObjectOfType<CupcakeKitchen>(); };
  using Ref = engine::Handle<SceneObject> CupcakeKitchen::*;
  auto onto = [m](Ref piece, std::function<engine::Handle<SceneObject>()> target) {
    return [m, piece, target](ShellGame& g) {
      static_cast<baking_testing::KitchenGame&>(g).Drag(*((*m()).*piece), *target(), 12, 4);
    };
  };
  auto bowl = [m] { return m()->bowl; };
  auto mixing = [m] { return m()->mixing; };
  auto mold = [m](size_t i) { return [m, i] { return m()->molds[i]; }; };
  auto click = [](const char* name) { return [name](ShellGame& g) { g.Click(name); }; };
  using K = CupcakeKitchen;
  return {"Cupcakes",
          [] {
            auto g = std::make_unique<baking_testing::KitchenGame>();
            g->OpenDirect(game::scenes::kCupcake);
            return g;
          },
          [=](ShellGame&) {
            return std::vector<Step>{
                onto(&K::milkJug, bowl),
                onto(&K::flour, bowl),
                onto(&K::butter, bowl),
                onto(&K::egg, bowl),
                onto(&K::spatula, bowl),
                onto(&K::spoon, mixing),
                onto(&K::spoon, mold(0)),
                onto(&K::spoon, mixing),
                onto(&K::spoon, mold(1)),
                onto(&K::spoon, mixing),
                onto(&K::spoon, mold(2)),
                onto(&K::tray, [] { return engine::Find("trayCollider"); }),
                click("Chocolate Top Button"),
                click("Blue Cup Button"),
                click("Next Cupcake Button"),
                click("Final Cupcake Button"),
            };
          },
          // Served and left: the way out pressed, the kitchen on its way to the next activity.
          [] { return game::Run().sceneInd == game::scenes::kCardMatching; }};
}

// The pizza kitchen from the water to the way out.
Activity Pizza() {
  using game::PizzaKitchen;
  auto m = [] { return engine::FindObjectOfType<PizzaKitchen>(); };
  using Ref = engine::Handle<SceneObject> PizzaKitchen::*;
  auto onto = [m](Ref piece, std::function<engine::Handle<SceneObject>()> target) {
    return [m, piece, target](ShellGame& g) {
      static_cast<baking_testing::KitchenGame&>(g).Drag(*((*m()).*piece), *target(), 12, 4);
    };
  };
  auto bowl = [m] { return m()->bowl; };
  auto dough = [m] { return m()->doughBall; };
  auto click = [](const char* name) { return [name](ShellGame& g) { g.Click(name); }; };
  using K = PizzaKitchen;
  return {"Pizza",
          [] {
            auto g = std::make_unique<baking_testing::KitchenGame>();
            g->OpenDirect(game::scenes::kPizza);
            return g;
          },
          [=](ShellGame&) {
            return std::vector<Step>{
                onto(&K::waterJug, bowl),
                onto(&K::bakingPowder, bowl),
                onto(&K::egg, bowl),
                onto(&K::spatula, bowl),
                onto(&K::rollingPin, dough),
                click("Ketchup Button"),
                click("Onion Button"),
                click("Tomato Button"),
                click("Olive Button"),
                click("Mushroom Button"),
                click("Cabbage Button"),
                onto(&K::grater, dough),
                onto(&K::pizzaTray, [] { return engine::Find("PizzaCollider"); }),
                click("Next Pizza Button"),
                click("Final Pizza Button"),
            };
          },
          [] { return game::Run().sceneInd == game::scenes::kSelection; }};
}

// The cutting board: three strokes for each of its three items, then Next.
Activity Board() {
  using game::CuttingBoard;
  auto stroke = [](ShellGame& g) {
    g.PressAt(CuttingBoard::kKnifeRest);
    g.MoveTo(Vec3{2, -1.5f, 0});
    g.MoveTo(kitchen_testing::kOnBoard);
    g.ReleaseAt(kitchen_testing::kOnBoard);
  };
  return {"CuttingBoard",
          [] {
            return std::make_unique<room_testing::RoomGame<CuttingBoard>>(
                game::scenes::kCuttingBoard, false);
          },
          [=](ShellGame&) {
            std::vector<Step> steps(9, stroke);
            steps.push_back([](ShellGame& g) { g.Click("Board Next Button"); });
            return steps;
          },
          [] { return engine::FindObjectOfType<game::PattyKitchen>() != nullptr; }};
}

// The patty kitchen from the stove to the way on to the stacking game.
Activity Patty() {
  using game::PattyKitchen;
  auto m = [] { return engine::FindObjectOfType<PattyKitchen>(); };
  using Ref = engine::Handle<SceneObject> PattyKitchen::*;
  auto onto = [m](Ref piece, Vec3 to) {
    return [m, piece, to](ShellGame& g) {
      g.Drag(((*m()).*piece)->transform.Position(), to, 12, 4);
    };
  };
  auto click = [](const char* name) { return [name](ShellGame& g) { g.Click(name); }; };
  using K = PattyKitchen;
  using namespace kitchen_testing;
  return {"PattyKitchen",
          [] {
            return std::make_unique<room_testing::RoomGame<PattyKitchen>>(game::scenes::kFrying,
                                                                           false);
          },
          [=](ShellGame&) {
            return std::vector<Step>{
                [m](ShellGame& g) { g.Tap(m()->stoveButton->transform.Position()); },
                onto(&K::oil, kInPan),
                onto(&K::patty, kInPan),
                onto(&K::friedPatty, kOnBun),
                onto(&K::cheese, kOnBurger),
                onto(&K::onion, kOnBurger),
                onto(&K::tomato, kOnBurger),
                click("Burger Next Button"),
                click("Burger Play Button"),
            };
          },
          [] { return game::Run().sceneInd == game::scenes::kBurgerStacking; }};
}

class HandsEverywhere : public testing::TestWithParam<Activity> {};

TEST_P(HandsEverywhere, AHandShowsBeforeEveryStepAndComesBackWithASoundAfterIdling) {
  std::unique_ptr<ShellGame> g = GetParam().open();
  const std::vector<Step> steps = GetParam().steps(*g);
  ASSERT_FALSE(steps.empty());
  for (size_t i = 0; i < steps.size(); ++i) {
    ASSERT_TRUE(HandWithin(*g, 10)) << "no hand before step " << i;
    ShellGame::ClearSounds();
    // Left alone, the child is shown the way again, with a sound, and the hand is still there.
    g->Seconds(game::StepIndicator::kIdleSeconds + 0.2);
    EXPECT_GE(ShellGame::Heard("hint"), 1) << "idle before step " << i;
    EXPECT_TRUE(ShownHand()) << "idle before step " << i;
    steps[i](*g);
  }
  g->Seconds(2);
  EXPECT_TRUE(GetParam().done()) << "the steps played it to its end";
}

INSTANTIATE_TEST_SUITE_P(Activities, HandsEverywhere,
                         testing::Values(CloseUp<wake_up_testing::WakeUpRoom>("WakeUp", "Bed 1"),
                                         CloseUp<bath_testing::Bath>("Bath", "Tub 1"),
                                         WaffleBatter(), Cupcakes(), Pizza(), Board(),
                                         Patty()),
                         [](const auto& info) { return std::string(info.param.name); });

// The hand shown last, switched off while its step is still to come (as a drag tool hides its
// piece's hand), comes back on its own target once the child has been idle, not while a finger
// is on the screen, and not to a target a step has taken; a hand hidden by its step stays away.
TEST(IdleHand, AHandSwitchedOffComesBackOnlyWhileItsTargetCanStillBeUsed) {
  room_testing::RoomGame<game::WaffleBatterKitchen> g(game::scenes::kWaffleBatter, false);
  g.Seconds(1.1);
  game::StepIndicator& hand = *g.M().milkIndicator;
  const engine::Handle<SceneObject> milk = g.M().milkBottle;
  ASSERT_EQ(hand.Target(), milk);

  hand.Object().SetActive(false);
  g.Seconds(1);
  ShellGame::ClearSounds();
  g.Seconds(game::StepIndicator::kIdleSeconds);
  EXPECT_TRUE(hand.Object().ActiveSelf());
  EXPECT_EQ(hand.Target(), milk);
  EXPECT_EQ(ShellGame::Heard("hint"), 1);

  // A finger held on the screen is a child at work: no sound however long it stays.
  hand.Object().SetActive(false);
  ShellGame::ClearSounds();
  g.PressAt(Vec3{-6, 4, 0});
  g.Seconds(game::StepIndicator::kIdleSeconds * 2);
  EXPECT_EQ(ShellGame::Heard("hint"), 0);
  EXPECT_FALSE(hand.Object().ActiveSelf());
  g.ReleaseAt(Vec3{-6, 4, 0});

  // Taken by a step (its collider off): the hand does not come back to it.
  game::drag::SetFirstCollider(*milk, false);
  ShellGame::ClearSounds();
  g.Seconds(game::StepIndicator::kIdleSeconds * 2);
  EXPECT_EQ(ShellGame::Heard("hint"), 0);
  EXPECT_FALSE(hand.Object().ActiveSelf());

  // Hidden by the kitchen: that step is over, whatever its target.
  game::drag::SetFirstCollider(*milk, true);
  hand.ShowOn(milk);
  hand.Hide();
  ShellGame::ClearSounds();
  g.Seconds(game::StepIndicator::kIdleSeconds * 2);
  EXPECT_EQ(ShellGame::Heard("hint"), 0);
  EXPECT_FALSE(hand.Object().ActiveSelf());
}

// The full spoon carried toward where it is emptied: the hand stays on that target all the way.
struct SpoonKitchen {
  const char* name;
  std::function<void(ShellGame&, Vec3& spoon, engine::Handle<SceneObject>& target)> fill;
};

class FullSpoon : public testing::TestWithParam<SpoonKitchen> {};

TEST_P(FullSpoon, KeepsItsHandOnTheTargetWhileCarried) {
  Vec3 spoon;
  engine::Handle<SceneObject> target;
  std::unique_ptr<ShellGame> g;
  if (std::string(GetParam().name) == "WaffleBatter")
    g = std::make_unique<room_testing::RoomGame<game::WaffleBatterKitchen>>(
        game::scenes::kWaffleBatter, false);
  else
    g = std::make_unique<baking_testing::KitchenGame>();
  GetParam().fill(*g, spoon, target);
  ASSERT_TRUE(target);
  auto pointsAtTarget = [&] {
    for (auto& hand : engine::FindObjectsOfType<game::StepIndicator>())
      if (hand->Object().ActiveInHierarchy() && hand->Target() == target) return true;
    return false;
  };
  ASSERT_TRUE(pointsAtTarget()) << "the full spoon's hand";
  g->PressAt(spoon);
  g->MoveTo(spoon + Vec3{-0.5f, 0.8f, 0});
  g->Frames(10);
  EXPECT_TRUE(pointsAtTarget()) << "while carried";
  g->ReleaseAt(spoon + Vec3{-0.5f, 0.8f, 0});
  g->Seconds(0.6);
  EXPECT_TRUE(pointsAtTarget()) << "after a drop that missed";
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, FullSpoon,
    testing::Values(
        SpoonKitchen{"Cupcakes",
                     [](ShellGame& shell, Vec3& spoon, engine::Handle<SceneObject>& target) {
                       auto& g = static_cast<baking_testing::KitchenGame&>(shell);
                       g.OpenDirect(game::scenes::kCupcake);
                       auto& m = *engine::FindObjectOfType<game::CupcakeKitchen>();
                       g.MakeBatter(m);
                       g.Drag(*m.spoon, *m.mixing, 12, 4);
                       g.Seconds(0.8);
                       spoon = ShellGame::Middle(*m.spoon);
                       target = m.molds.front();
                     }},
        SpoonKitchen{"Waffles",
                     [](ShellGame& shell, Vec3& spoon, engine::Handle<SceneObject>& target) {
                       auto& g = static_cast<baking_testing::KitchenGame&>(shell);
                       g.OpenDirect(game::scenes::kWaffle);
                       auto& m = *engine::FindObjectOfType<game::WaffleKitchen>();
                       g.MakeBatter(m);
                       g.Drag(*m.spoon, *m.mixing, 12, 4);
                       g.Seconds(0.8);
                       spoon = ShellGame::Middle(*m.spoon);
                       target = m.maker;
                     }},
        SpoonKitchen{"WaffleBatter",
                     [](ShellGame& g, Vec3& spoon, engine::Handle<SceneObject>& target) {
                       g.Seconds(1.1);
                       // The batter stage and the spoon dipped: the kitchen's first six steps.
                       const std::vector<Step> steps = WaffleBatter().steps(g);
                       for (size_t i = 0; i < 6; ++i) {
                         ASSERT_TRUE(HandWithin(g, 10));
                         steps[i](g);
                         g.Seconds(1);
                       }
                       g.Seconds(1.5);
                       auto& m = *engine::FindObjectOfType<game::WaffleBatterKitchen>();
                       spoon = ShellGame::Middle(*m.batterSpoon);
                       target = m.waffleBase;
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
