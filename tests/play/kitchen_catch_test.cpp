// A piece a child catches while it slides into reach and lets go again goes to its place in
// reach, the same as if it had been left to arrive, and its step still comes: the kitchens'
// drag tools (the pizza's, the batter kitchens', the second waffle kitchen's, the patty
// kitchen's).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/SceneTable.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;
using shell_test::Spot;

namespace {

struct Slide {
  const char* name;
  int scene;
  std::function<void(ShellGame&)> before;  // up to the step that sends the piece in
  const char* piece;
  const char* target;
  const char* sound;  // heard when the piece is taken into the target
};

void Carry(ShellGame& g, const std::string& piece, const std::string& target) {
  g.Drag(Spot(piece), Spot(target), 12, 4);
}

const Slide kSlides[] = {
    {"PizzaBakingPowder", game::scenes::kPizza,
     [](ShellGame& g) {
       g.Seconds(2.2);
       Carry(g, "water jug ", "Bowl");
     },
     "baking powder", "Bowl", "powder"},
    {"CupcakeFlour", game::scenes::kCupcake,
     [](ShellGame& g) {
       g.Seconds(2.2);
       Carry(g, "Milk", "bowl");
     },
     "flour", "bowl", "powder"},
    {"WaffleBatterVanilla", game::scenes::kWaffleBatter,
     [](ShellGame& g) {
       g.Seconds(1.1);
       Carry(g, "MILKBottle", "purple bowl");
     },
     "vanila", "purple bowl", "waterPour"},
    {"PattyOilBottle", game::scenes::kFrying,
     [](ShellGame& g) {
       g.Seconds(2.1);
       g.Tap(Spot("stove button"));
     },
     "oil bottle", "Pan", "water fill"},
};

void PrintTo(const Slide& slide, std::ostream* out) {
  *out << slide.name;
}

class Game : public ShellGame {
 public:
  explicit Game(const Slide& slide) : ShellGame(game::scenes::kMainMenu) {
    Seconds(0.5);
    OpenDirect(slide.scene);
    slide.before(*this);
  }
  // Frames until the piece starts to move (at most 12 s).
  void UntilItMoves(const std::string& piece) {
    const engine::Vec3 from = Find(piece).transform.Position();
    for (int frame = 0; frame < 720 && Find(piece).transform.Position() == from; ++frame)
      Frames(1);
    ASSERT_NE(Find(piece).transform.Position(), from) << piece << " never slides in";
  }
};

class CaughtSliding : public ::testing::TestWithParam<Slide> {};

TEST_P(CaughtSliding, ALetGoPieceGoesToItsPlaceInReachAndItsStepStillComes) {
  const Slide& slide = GetParam();
  engine::Vec3 inReach;
  {
    Game left(slide);
    left.UntilItMoves(slide.piece);
    left.Seconds(3);
    inReach = ShellGame::Find(slide.piece).transform.Position();
  }
  Game g(slide);
  g.UntilItMoves(slide.piece);
  g.Frames(4);
  const engine::Vec3 caught = ShellGame::Find(slide.piece).transform.Position();
  ASSERT_GT((caught - inReach).Length(), 1) << "caught well before it is in";
  const Spot at(ShellGame::Find(slide.piece));
  g.PressAt(at);
  // Held up above the bowls and the pan for longer than the slide would have taken, let go.
  g.MoveTo(engine::Vec3{2, 3.5f, 0});
  g.Seconds(1.2);
  g.ReleaseAt(engine::Vec3{2, 3.5f, 0});
  g.Seconds(3);
  EXPECT_LT((ShellGame::Find(slide.piece).transform.Position() - inReach).Length(), 0.01f)
      << "left where it was caught";

  ShellGame::ClearSounds();
  Carry(g, slide.piece, slide.target);
  g.Seconds(1.5);
  EXPECT_EQ(ShellGame::Heard(slide.sound), 1) << "its step plays";
}

INSTANTIATE_TEST_SUITE_P(EveryDragTool, CaughtSliding, ::testing::ValuesIn(kSlides),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
