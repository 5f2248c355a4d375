// The cutting board played through the pointer: the knife dragged onto the board strokes by
// itself, one piece slides off per stroke, the items follow one another, and after the cheese
// only Next (straight on to the patty kitchen) and Home remain.
#include <gtest/gtest.h>

#include "engine/physics/PointerHitArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/RunState.h"
#include "game/activities/cutting_board/CuttingBoard.h"
#include "game/activities/cutting_board/KnifeDrag.h"
#include "tests/play/kitchen_support.h"

using engine::Vec3;
using game::CuttingBoard;
using game::KnifeDrag;
using game::ITEMTOCUT;
using kitchen_testing::Near;

namespace {

constexpr Vec3 kRest = CuttingBoard::kKnifeRest;
using kitchen_testing::kOnBoard;

class Board : public room_testing::RoomGame<CuttingBoard> {
 public:
  Board() : RoomGame(game::scenes::kCuttingBoard, false) { Seconds(3.7); }  // the intro

  CuttingBoard& S() const {
    auto s = engine::Find("Cutting Scene");
    EXPECT_TRUE(s) << "the board is not open";
    return *s->GetComponent<CuttingBoard>();
  }
  engine::SceneObject& Knife() const { return *S().knife; }
  int KnifeSorting() const { return Knife().GetComponent<engine::SpriteRenderer>()->sortingOrder; }
  bool Armed() const { return bool(Knife().GetComponent<KnifeDrag>()); }

  // Press on the knife at its rest and drag it onto the board: the stroke starts there, the
  // finger still down. The sorting the knife took at the stroke's start is returned.
  int StrokeHeld() {
    PressAt(kRest);
    MoveTo({2, -1.5f, 0});
    MoveTo(kOnBoard);
    return KnifeSorting();
  }
  int Stroke() {
    const int sorting = StrokeHeld();
    ReleaseAt(kOnBoard);
    Seconds(2.1);
    return sorting;
  }
};

}  // namespace

TEST(CuttingBoardPlay, ThreeItemsCutStrokeByStrokeThenNextOpensThePattyKitchen) {
  Board g;
  CuttingBoard& s = g.S();
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene9.. Cutting Salad Scene"), 1);
  EXPECT_EQ(Near(s.cuttingBoard->transform.Position()), Vec3(0, -2.4f, 0));
  EXPECT_EQ(Near(g.Knife().transform.Position()), kRest);
  EXPECT_TRUE(s.knifeIndicator->ActiveInHierarchy());
  EXPECT_TRUE(g.Armed());
  EXPECT_FALSE(s.nextButton->ActiveInHierarchy());

  struct Pass {
    ITEMTOCUT item;
    engine::SceneObject* object;
    const std::vector<Vec3>* pieceEnd;
    Vec3 arrival;
  } passes[] = {{ITEMTOCUT::tomato, &*s.tomato, &s.endTomatoPosition, {0, 0.5f, 0}},
                {ITEMTOCUT::onion, &*s.onion, &s.endOnionPosition, {-1, -0.5f, 0}},
                {ITEMTOCUT::cheese, &*s.cheese, &s.endCheesePosition, {-2.13f, -0.41f, 0}}};
  for (const Pass& p : passes) {
    SCOPED_TRACE(int(p.item));
    ASSERT_EQ(s.itemToCut, p.item);
    EXPECT_EQ(Near(p.object->transform.Position()), p.arrival);
    const size_t strokes = p.pieceEnd->size();
    for (size_t k = 0; k < strokes; ++k) {
      Board::ClearSounds();
      const Vec3 untouched = p.object->GetChild(k + 1)->transform.LocalPosition();
      EXPECT_EQ(g.Stroke(), 9 - 2 * int(k)) << "each stroke draws the knife two orders lower";
      EXPECT_EQ(Board::Heard("cut"), 1);
      // Relative to its item, which stood at its arrival point while the piece slid (after the
      // last stroke it is already flying off).
      EXPECT_EQ(Near(p.object->GetChild(k)->transform.LocalPosition()),
                Near((*p.pieceEnd)[k] - p.arrival))
          << "piece " << k << " slid to its place";
      EXPECT_EQ(p.object->GetChild(k + 1)->transform.LocalPosition(), untouched);
      if (k + 1 < strokes) {
        EXPECT_EQ(s.knifeCounter, int(k + 1));
      }
    }
    g.Seconds(2.1);  // the item flies off and the next springs on
    if (p.item != ITEMTOCUT::cheese) {
      EXPECT_GT(p.object->transform.Position().x, 20) << "the cut item flew off";
    }
  }
  EXPECT_EQ(Near(s.cheese->GetChild(0)->transform.Position()), Near(s.endCheesePosition[0]))
      << "the cheese stays on the board, cut";
  EXPECT_FALSE(g.Knife().ActiveInHierarchy());
  EXPECT_FALSE(g.Armed());
  EXPECT_FALSE(s.knifeIndicator->ActiveInHierarchy());
  EXPECT_TRUE(s.nextButton->ActiveInHierarchy());

  game::Run().sceneInd = 6;
  Board::ClearSounds();
  g.Click("Board Next Button");
  EXPECT_EQ(Board::Heard("play"), 1);
  EXPECT_EQ(g.Open(), game::scenes::kFrying) << "opened directly";
  EXPECT_EQ(game::Run().sceneInd, 6) << "Next stores nothing";
}

TEST(CuttingBoardPlay, TheStrokeStartsWithoutAReleaseAndTheKnifeIgnoresItUntilTheNextPress) {
  Board g;
  g.StrokeHeld();
  EXPECT_FALSE(g.Armed()) << "the stroke took the knife from the finger";
  EXPECT_FALSE(g.Knife().GetComponent<engine::PointerHitArea>());
  EXPECT_EQ(Board::Heard("cut"), 1);
  g.Seconds(2.1);  // the stroke ends, the finger still down
  ASSERT_TRUE(g.Armed());
  EXPECT_TRUE(g.Knife().GetComponent<KnifeDrag>()->didAction);
  g.MoveTo({3, 1, 0});
  g.MoveTo(kOnBoard);
  EXPECT_EQ(Near(g.Knife().transform.Position()), kRest) << "the new drag never saw this press";
  g.ReleaseAt(kOnBoard);
  EXPECT_EQ(Board::Heard("cut"), 1) << "nothing more was cut";
  EXPECT_EQ(g.Stroke(), 7) << "the next press strokes again";
  EXPECT_EQ(Board::Heard("cut"), 2);
}

TEST(CuttingBoardPlay, DropsBesideTheBoardAndPressesDuringAStrokeCutNothing) {
  Board g;
  CuttingBoard& s = g.S();
  // Just outside the box on each side, then let go: the knife snaps back to its rest.
  for (Vec3 beside :
       {Vec3{0.55f, -1, 0}, Vec3{-1, -3.7f, 0}, Vec3{-2.6f, 0, 0}, Vec3{-1, 1.1f, 0}}) {
    g.PressAt(kRest);
    EXPECT_EQ(g.KnifeSorting(), CuttingBoard::kHeldSorting);
    EXPECT_FALSE(s.knifeIndicator->ActiveInHierarchy()) << "the hand goes while the knife is held";
    g.MoveTo({3, 2, 0});
    // The way there stays outside the box: over the top of it, then down to the point.
    g.MoveTo({beside.x, 2, 0});
    if (beside.y < -3.6f) {
      g.MoveTo({-3, 2, 0});
      g.MoveTo({-3, beside.y, 0});
    }
    g.MoveTo(beside);
    g.ReleaseAt(beside);
    EXPECT_EQ(Near(g.Knife().transform.Position()), kRest);
    EXPECT_EQ(g.KnifeSorting(), CuttingBoard::kRestSorting);
  }
  EXPECT_EQ(Board::Heard("cut"), 0);
  EXPECT_EQ(s.knifeCounter, 0);

  g.Stroke();
  g.StrokeHeld();
  g.ReleaseAt(kOnBoard);
  // Presses on the knife mid-stroke and mid-change reach nothing.
  for (int i = 0; i < 4; ++i) {
    g.PressAt(g.Knife().transform.Position());
    g.MoveTo(kOnBoard);
    g.ReleaseAt(kOnBoard);
  }
  EXPECT_EQ(Board::Heard("cut"), 2);
  g.Seconds(2);
  g.Stroke();
  EXPECT_EQ(Board::Heard("cut"), 3);
  // The tomato's change: pressing while the onion springs in cuts nothing.
  g.PressAt(kRest);
  g.MoveTo(kOnBoard);
  g.ReleaseAt(kOnBoard);
  EXPECT_EQ(Board::Heard("cut"), 3);
  g.Seconds(2.2);
  EXPECT_EQ(s.itemToCut, ITEMTOCUT::onion);
  EXPECT_EQ(s.knifeCounter, 0);
  EXPECT_EQ(s.sorting, CuttingBoard::kFirstSorting);
  EXPECT_EQ(g.Stroke(), 9);
}

// The finger is let go over the board with no drag step having been there: the release point
// counts, and the stroke plays as if the knife had been dragged in.
TEST(CuttingBoardPlay, AKnifeLetGoAsItReachesTheBoardCuts) {
  Board g;
  CuttingBoard& s = g.S();
  g.PressAt(kRest);
  g.MoveTo({2, -1.5f, 0});
  g.ReleaseAt(kOnBoard);
  EXPECT_EQ(Board::Heard("cut"), 1);
  EXPECT_FALSE(g.Armed()) << "the stroke has the knife";
  g.Seconds(2.1);
  EXPECT_EQ(s.knifeCounter, 1);
  EXPECT_TRUE(g.Armed());
  EXPECT_EQ(g.Stroke(), 7) << "the next stroke as usual";
}

TEST(CuttingBoardPlay, HomeLeadsThroughTheLoadingScreenAndTheOpenPanelHoldsTheKnife) {
  Board g;
  g.Click("Settings Button");
  g.PressAt(kRest);
  g.MoveTo(kOnBoard);
  g.ReleaseAt(kOnBoard);
  EXPECT_EQ(Board::Heard("cut"), 0);
  g.Click("Close Button");
  g.Seconds(0.2);
  EXPECT_EQ(g.Stroke(), 9);

  Board::ClearSounds();
  g.Click("Board Home Button");
  EXPECT_EQ(Board::Heard("Clicked"), 1);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
}
