// The card matching game played through the pointer: the instructions, a pair that stays open,
// a pair that turns back and the third card that cannot turn meanwhile, seven pairs that win,
// the time bar that empties in the same game time at any frame rate, and the failure panel that
// an empty bar shows once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/SceneTable.h"
#include "game/activities/card_matching/MatchingCard.h"
#include "game/audio/SoundRegistry.h"
#include "tests/play/shell_support.h"

using engine::SceneObject;
using engine::Vec3;
using game::MatchingCard;

namespace {

constexpr int kCards = 14;

// The table opened from the main menu (which makes the sound registry for the whole run).
class CardTable : public shell_test::ShellGame {
 public:
  CardTable() : ShellGame(game::scenes::kMainMenu) {
    Seconds(0.5);
    start_ = engine::Time::GameTime();
    OpenDirect(game::scenes::kCardMatching);
  }
  // Past the instructions.
  void Ready() { Seconds(MatchingCard::kInstructionSeconds); }
  // Frames of 1/60 s until the table has been open for `seconds` of game time.
  void OpenFor(double seconds) { Until(start_ + seconds); }

  static MatchingCard& Card(int n) {
    auto o = engine::Find("Card " + std::to_string(n));
    EXPECT_TRUE(o) << "no card " << n;
    return *o->GetComponent<MatchingCard>();
  }
  // The card whose picture is the same as card n's (cards 2k-1 and 2k are dealt as a pair).
  static int PairOf(int n) { return n % 2 ? n + 1 : n - 1; }
  static bool Pressable(int n) {
    auto box = Card(n).GetComponent<engine::BoxCollider2D>();
    return box && box->Enabled();
  }
  static bool Matched(int n) { return !Card(n).GetComponent<engine::BoxCollider2D>(); }

  // A tap on card n, then the turn's 0.3 s.
  void Turn(int n) {
    Click("Card " + std::to_string(n));
    Seconds(0.35);
  }
  void PressCard(int n) {
    Vec3 s = engine::Camera::Main()->WorldToScreenPoint(Card(n).GetTransform().Position());
    engine::Input::Instance()->PushPointer({engine::PointerPhase::Down, {s.x, s.y}, 0});
    engine::Input::Instance()->PushPointer({engine::PointerPhase::Up, {s.x, s.y}, 0});
  }
  void FindAllPairs() {
    for (int n = 1; n <= kCards; ++n)
      Turn(n);
  }

  static float Bar() { return MatchingCard::ForRun().barDecrement; }
  static bool FailureShown() { return engine::Find("Failure Panel").Get() != nullptr; }

 private:
  double start_ = 0;
};

}  // namespace

TEST(CardMatching, OpensWithTheInstructionsThenDealsTheCardsFaceDownToShuffledPlaces) {
  CardTable g;
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene8.. Math Cards mini game"), 1)
      << "one report for the table, not one per card";
  EXPECT_TRUE(g.Shown("Instructions"));
  // As authored, the cards stand in pairs side by side in rows of five, five and four.
  std::vector<std::pair<float, float>> authored;
  for (float x : {-4.2f, -2.1f, 0.0f, 2.1f, 4.2f})
    authored.push_back({x, 1.85f});
  for (float x : {-4.2f, -2.1f, 0.0f, 2.1f, 4.2f})
    authored.push_back({x, -0.7f});
  for (float x : {-3.15f, -1.05f, 1.05f, 3.15f})
    authored.push_back({x, -3.25f});
  std::vector<std::pair<float, float>> places;
  int moved = 0;
  for (int n = 1; n <= kCards; ++n) {
    MatchingCard& card = g.Card(n);
    EXPECT_FALSE(card.FaceUp());
    EXPECT_FALSE(CardTable::Pressable(n)) << "no card turns during the instructions";
    Vec3 at = card.GetTransform().LocalPosition();
    places.push_back({at.x, at.y});
    moved += std::abs(at.x - authored[size_t(n - 1)].first) > 0.01f ||
             std::abs(at.y - authored[size_t(n - 1)].second) > 0.01f;
  }
  std::sort(places.begin(), places.end());
  std::sort(authored.begin(), authored.end());
  EXPECT_EQ(places, authored) << "one card a place, every place taken";
  EXPECT_GT(moved, kCards / 2) << "the cards are dealt, not left in pairs side by side";

  g.Click("Card 1");
  g.Seconds(0.4);
  EXPECT_FALSE(g.Card(1).FaceUp());
  g.Seconds(MatchingCard::kInstructionSeconds);
  EXPECT_FALSE(g.Shown("Instructions"));
  for (int n = 1; n <= kCards; ++n)
    EXPECT_TRUE(CardTable::Pressable(n));
}

TEST(CardMatching, AMatchingPairStaysOpenWithABurstAndAnyOtherPairTurnsBack) {
  CardTable g;
  g.Ready();
  g.Turn(1);
  EXPECT_TRUE(g.Card(1).FaceUp());
  EXPECT_FALSE(CardTable::Pressable(1)) << "a card cannot be pressed twice in one attempt";
  EXPECT_TRUE(CardTable::Pressable(3));
  g.Turn(3);
  EXPECT_TRUE(g.Card(3).FaceUp());
  for (int n = 1; n <= kCards; ++n)
    EXPECT_FALSE(CardTable::Pressable(n)) << "card " << n << " while the pair waits";
  g.Seconds(MatchingCard::kTurnBackDelay + 0.35);
  EXPECT_FALSE(g.Card(1).FaceUp());
  EXPECT_FALSE(g.Card(3).FaceUp());
  for (int n = 1; n <= kCards; ++n)
    EXPECT_TRUE(CardTable::Pressable(n));
  EXPECT_EQ(MatchingCard::ForRun().numberOfMatches, 0);
  EXPECT_EQ(CardTable::Heard("card match"), 0);

  g.Turn(3);
  g.Turn(4);
  EXPECT_TRUE(CardTable::Matched(3));
  EXPECT_TRUE(CardTable::Matched(4));
  EXPECT_EQ(MatchingCard::ForRun().numberOfMatches, 1);
  EXPECT_EQ(CardTable::Heard("card match"), 1);
  EXPECT_TRUE(engine::Find("Match Burst 1")->GetComponent<engine::ParticleSystem>()->IsPlaying());
  g.Seconds(2);
  EXPECT_TRUE(g.Card(3).FaceUp()) << "a found pair stays open";
  EXPECT_TRUE(g.Card(4).FaceUp());
  EXPECT_TRUE(CardTable::Pressable(1));
  EXPECT_EQ(CardTable::Heard("card flip"), 5) << "four turns up, one pair turned back";
}

TEST(CardMatching, AThirdCardPressedWhileAPairWaitsCannotTurn) {
  CardTable g;
  g.Ready();
  g.Turn(1);
  // The finger comes down on a third card in every frame from the second card's press until
  // the pair is back face down.
  g.PressCard(5);
  g.Frames(1);
  int frames = 0;
  while (!CardTable::Pressable(1) && frames < 120) {
    g.PressCard(frames % 2 ? 7 : 9);
    g.Frames(1);
    ++frames;
    EXPECT_FALSE(g.Card(7).FaceUp());
    EXPECT_FALSE(g.Card(9).FaceUp());
  }
  EXPECT_GT(frames, 55) << "the pair shows for its turn and 0.4 s, then turns back";
  for (int n : {1, 5, 7, 9})
    EXPECT_FALSE(g.Card(n).FaceUp()) << n;
  // The next attempt starts afresh: its two cards are judged, not stale names.
  g.Turn(9);
  g.Turn(10);
  EXPECT_TRUE(CardTable::Matched(9));
  EXPECT_EQ(MatchingCard::ForRun().numberOfMatches, 1);

  // Two cards pressed in the same frame turn only the first.
  g.PressCard(1);
  g.PressCard(3);
  g.Seconds(0.35);
  EXPECT_NE(g.Card(1).FaceUp(), g.Card(3).FaceUp());
}

TEST(CardMatching, SevenPairsWinAndTheButtonLeadsToTheSelection) {
  CardTable g;
  g.Ready();
  g.FindAllPairs();
  EXPECT_EQ(MatchingCard::ForRun().numberOfMatches, MatchingCard::kPairs);
  EXPECT_TRUE(g.Shown("Next Button"));
  EXPECT_TRUE(engine::Find("Fireworks")->GetComponent<engine::ParticleSystem>()->IsPlaying());
  EXPECT_EQ(CardTable::Heard("well done"), 1);
  const float bar = CardTable::Bar();
  g.Seconds(80);
  EXPECT_EQ(CardTable::Bar(), bar) << "the bar stops at the win";
  EXPECT_FALSE(CardTable::FailureShown());

  g.Click("Next Button");
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  g.Seconds(4.5);
  EXPECT_EQ(g.Open(), game::scenes::kSelection);
}

TEST(CardMatching, TheTimeBarTakesTheSameGameTimeAtAnyFrameRate) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(fps);
    CardTable g;
    const float frame = 1.0f / float(fps);
    const float width =
        engine::Find("empty")->GetChild(0)->GetComponent<engine::SpriteRenderer>()->size.x;
    EXPECT_NEAR(width, MatchingCard::kFullBar, 0.01f);
    g.E().RunFrames(fps * 70, frame);
    EXPECT_GT(CardTable::Bar(), 0) << "not empty after 70 s";
    EXPECT_LT(CardTable::Bar(), 0.15f);
    g.E().RunFrames(fps * 2, frame);
    EXPECT_LE(CardTable::Bar(), 0) << "empty after 72 s (71.3 s: 4,278 frames at 60 Hz)";
    EXPECT_TRUE(CardTable::FailureShown());
  }
}

TEST(CardMatching, TheBarStandsStillWhileTheGameIsPaused) {
  CardTable g;
  g.Ready();
  g.Click("Settings Button");
  const float bar = CardTable::Bar();
  g.Seconds(20);
  EXPECT_EQ(CardTable::Bar(), bar);
  g.Click("Card 1");
  g.Seconds(0.5);
  EXPECT_FALSE(g.Card(1).FaceUp()) << "the open panel keeps the cards from the finger";
}

TEST(CardMatching, AnEmptyBarShowsTheFailurePanelOnceAndItsButtonGoesToTheSelection) {
  CardTable g;
  g.Ready();
  g.Turn(1);
  g.Turn(2);
  g.OpenFor(71.2);
  EXPECT_GT(CardTable::Bar(), 0);
  g.OpenFor(71.3 + MatchingCard::kFailureDelay - 0.05);
  EXPECT_LE(CardTable::Bar(), 0);
  EXPECT_FALSE(CardTable::FailureShown()) << "half a second after the bar is empty";
  g.Seconds(0.1);
  ASSERT_TRUE(CardTable::FailureShown());
  EXPECT_EQ(CardTable::Heard("time up"), 1);
  g.Click("Card 3");
  g.Seconds(0.4);
  EXPECT_FALSE(g.Card(3).FaceUp()) << "the panel covers the table";

  // However long the bar stays empty, the panel is not shown again.
  engine::Find("Failure Panel")->SetActive(false);
  g.Seconds(10);
  EXPECT_FALSE(CardTable::FailureShown());
  EXPECT_EQ(CardTable::Heard("time up"), 1);

  engine::Find("Card Canvas")->FindChild("Failure Panel")->SetActive(true);
  g.Seconds(0.5);
  g.Click("Home Button");
  EXPECT_EQ(CardTable::Heard("Clicked"), 1);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  g.Seconds(4.6);
  EXPECT_EQ(g.Open(), game::scenes::kSelection);
}

TEST(CardMatching, TheFailurePanelOffersANewRoundThatPlaysFromTheStart) {
  CardTable g;
  g.Ready();
  g.Turn(1);
  g.Turn(2);
  g.OpenFor(71.3 + MatchingCard::kFailureDelay + 0.1);
  ASSERT_TRUE(CardTable::FailureShown());
  CardTable::ClearSounds();
  g.Click("Again Button");
  EXPECT_EQ(CardTable::Heard("Clicked"), 1);
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kCardMatching);
  EXPECT_FALSE(CardTable::FailureShown());
  EXPECT_NEAR(CardTable::Bar(), MatchingCard::kFullBar, 0.01) << "a full bar for the new round";
  for (int n = 1; n <= kCards; ++n)
    EXPECT_FALSE(g.Card(n).FaceUp()) << "card " << n << " is still open from the last round";
  // The new round plays like the first: after the instructions a pair stays open.
  g.Ready();
  g.Turn(1);
  g.Turn(CardTable::PairOf(1));
  EXPECT_TRUE(CardTable::Matched(1));
  EXPECT_EQ(MatchingCard::ForRun().numberOfMatches, 1);
}
