// The kitchens' looping sounds (the stove's flame, the sizzle, the pouring, the stirring, the
// oven) played through the pointer: each one is heard while its step plays, stops when that step
// ends, and stops when the player leaves the kitchen in the middle of it, whichever way out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "game/RunState.h"
#include "game/SceneTable.h"
#include "game/activities/frying/PattyKitchen.h"
#include "tests/play/kitchen_support.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;
using shell_test::Spot;

namespace {

class LoopGame : public ShellGame {
 public:
  explicit LoopGame(int scene) : ShellGame(game::scenes::kMainMenu) {
    Seconds(0.5);
    if (Shown("Accept Button")) Click("Accept Button");
    // Through the loading screen, as every way into a kitchen goes (it takes the banner down).
    game::Run().sceneInd = scene;
    OpenDirect(game::scenes::kLoading);
    Seconds(4.2);
    CloseAd();
    EXPECT_EQ(Open(), scene);
  }
  // A piece carried by name onto a target by name, as the tour's `drag` carries it.
  void Carry(const std::string& piece, const std::string& target, double after) {
    Drag(Spot(piece), Spot(target), 12, 4);
    Seconds(after);
  }
  // The batter kitchens' ingredients up to the spatula dropped into the bowl.
  void StirBatter() {
    Seconds(2.2);
    for (const char* piece : {"Milk", "flour", "BUTTER"})
      Carry(piece, "bowl", 6.5);
    Carry("full egg", "bowl", 5.5);
    Carry("spatula", "bowl", 1);
  }
  game::PattyKitchen& Patty() {
    return *engine::Find("FryingPeti")->GetComponent<game::PattyKitchen>();
  }
  void LightStove() {
    Seconds(2.1);
    Tap(Patty().stoveButton->transform.Position());
    Seconds(1.6);
  }
  void FryPatty() {
    LightStove();
    Drag(Patty().oil->transform.Position(), kitchen_testing::kInPan);
    Seconds(9.1);
    Drag(Patty().patty->transform.Position(), kitchen_testing::kInPan);
    Seconds(2);
  }
  // Whether the sound registry's sound of that name is playing now.
  static bool Playing(const std::string& sound) {
    for (const std::string& p : engine::Audio::Instance()->PlayingEffects())
      if (p.rfind(sound + " on ", 0) == 0) return true;
    return false;
  }
};

struct Loop {
  const char* name;
  int scene;
  const char* clip;                       // the looping clip, as the registry names its file
  std::function<void(LoopGame&)> start;   // until the loop is heard
  std::function<void(LoopGame&)> finish;  // until its step has ended
  std::vector<const char*> wayOut;        // buttons pressed in the middle of it
};

const Loop kLoops[] = {
    {"StoveFlame",
     game::scenes::kFrying,
     "fire",
     [](LoopGame& g) { g.LightStove(); },
     [](LoopGame& g) {
       g.Drag(g.Patty().oil->transform.Position(), kitchen_testing::kInPan);
       g.Seconds(9.1);
       g.Drag(g.Patty().patty->transform.Position(), kitchen_testing::kInPan);
       g.Seconds(5.6);
       g.Drag(g.Patty().friedPatty->transform.Position(), kitchen_testing::kOnBun);
       g.Seconds(3.1);
     },
     {"Kitchen Home Button"}},
    {"Sizzle",
     game::scenes::kFrying,
     "frying",
     [](LoopGame& g) { g.FryPatty(); },
     [](LoopGame& g) { g.Seconds(2.5); },
     {"Settings Button", "Home Button"}},
    {"PizzaWater",
     game::scenes::kPizza,
     "water_fill",
     [](LoopGame& g) {
       g.Seconds(2.2);
       g.Carry("water jug ", "Bowl", 2);
     },
     [](LoopGame& g) { g.Seconds(3.5); },
     {"Settings Button", "Play Button"}},
    {"PizzaRolling",
     game::scenes::kPizza,
     "roller",
     [](LoopGame& g) {
       g.Seconds(2.2);
       g.Carry("water jug ", "Bowl", 5.5);
       g.Carry("baking powder", "Bowl", 6);
       g.Carry("full egg", "Bowl", 5.5);
       g.Carry("spatula", "Bowl", 8);
       g.Carry("roller", "Dough1", 1);
     },
     [](LoopGame& g) { g.Seconds(7); },
     {"Settings Button", "Home Button"}},
    {"CupcakeStirring",
     game::scenes::kCupcake,
     "mix",
     [](LoopGame& g) { g.StirBatter(); },
     [](LoopGame& g) { g.Seconds(7); },
     {"Settings Button", "Home Button"}},
    {"WaffleOven",
     game::scenes::kWaffle,
     "oven",
     [](LoopGame& g) {
       g.StirBatter();
       g.Seconds(7);
       g.Carry("spoon", "Mixing1", 0.8);
       g.Carry("spoon", "Baker", 4.5);
       g.Click("Switch On Button");
       g.Seconds(1);
     },
     [](LoopGame& g) {
       g.Seconds(7.5);
       g.Click("Switch Off Button");
     },
     {"Home Kitchen Button"}},
};

void PrintTo(const Loop& loop, std::ostream* out) {
  *out << loop.name;
}

class KitchenLoops : public ::testing::TestWithParam<Loop> {};

TEST_P(KitchenLoops, StopsWhenItsStepEnds) {
  const Loop& loop = GetParam();
  LoopGame g(loop.scene);
  loop.start(g);
  ASSERT_TRUE(LoopGame::Playing(loop.clip)) << "the step's loop is heard while it plays";
  loop.finish(g);
  EXPECT_FALSE(LoopGame::Playing(loop.clip)) << "still heard after its step";
}

TEST_P(KitchenLoops, StopsWhenThePlayerLeavesInTheMiddleOfIt) {
  const Loop& loop = GetParam();
  LoopGame g(loop.scene);
  loop.start(g);
  ASSERT_TRUE(LoopGame::Playing(loop.clip));
  for (const char* button : loop.wayOut)
    g.Click(button);
  g.Seconds(30);
  EXPECT_NE(g.Open(), loop.scene);
  EXPECT_EQ(engine::Audio::Instance()->PlayingEffects(), std::vector<std::string>{})
      << "only the music crosses scenes";
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, KitchenLoops, ::testing::ValuesIn(kLoops),
                         [](const ::testing::TestParamInfo<Loop>& info) {
                           return info.param.name;
                         });

}  // namespace
