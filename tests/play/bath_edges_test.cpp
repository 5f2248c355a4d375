// The bath's cases where the order of its steps could go wrong: which decoration choices take
// the room-view hints away, the hammer's pulse and its re-arming after the last crack, and the
// tools that are still in the hand or flying home when their part of a piece is over.
#include <gtest/gtest.h>

#include "engine/tween/LoopTween.h"
#include "tests/play/bath_support.h"

using namespace engine;
using bath_testing::Bath;

namespace {

bool Pulsing(const SceneObject& o) {
  for (auto& loop : o.GetComponents<LoopTween>())
    if (loop->Running()) return true;
  return false;
}

}  // namespace

TEST(BathEdges, AToiletChoiceAlwaysHidesTheToiletHintATubChoiceOnlyWhenThatTubWasOpened) {
  Bath g;
  game::BathManager& m = g.M();
  // Tub 1 cleaned and closed, then the mini game closed: the room view points at the rest.
  g.OpenCleanAndClose("Tub 1", *m.Tub1Clicked);
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");
  ASSERT_TRUE(m.Tub1Wroking);

  // Each row, from the room view: what Hide left the hints showing, one choice in the panel,
  // and what the hints show right after it (Hide then points them again).
  struct Row {
    const char* tab;
    const char* choice;
    bool tubBefore, toiletBefore, tubAfter, toiletAfter;
  } rows[] = {
      {"Toilet Tab", "Toilet Choice 2", false, true, false,
       false},                                                // unopened, hidden all the same
      {"Tub Tab", "Tub Choice 3", false, true, false, true},  // a choice never shows a hint
      {"Tub Tab", "Tub Choice 4", true, true, true, true},    // not opened: the tub hint stays
      {"Tub Tab", "Tub Choice 1", true, true, false, true},   // opened: it goes
      {"Toilet Tab", "Toilet Choice 1", false, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.choice);
    ASSERT_FALSE(m.SelectionHide->ActiveSelf());
    EXPECT_EQ(m.bedind->ActiveSelf(), r.tubBefore);
    EXPECT_EQ(m.rackind->ActiveSelf(), r.toiletBefore);
    g.Click("Decorate Button");
    g.Click(r.tab);
    g.Click(r.choice);
    EXPECT_EQ(m.bedind->ActiveSelf(), r.tubAfter);
    EXPECT_EQ(m.rackind->ActiveSelf(), r.toiletAfter);
    g.Click("Hide Button");
  }
}

TEST(BathEdges, TheHammersPulseStartsWithTheFirstPieceAndStopsForGoodAtItsFirstCrack) {
  Bath g;
  game::BathManager& m = g.M();
  SceneObject& art = *g.Hammer().FindChild("Hammer Art");
  g.Click("Hide Button");
  g.Click("Toilet 1");
  g.Frames(2);
  EXPECT_TRUE(Pulsing(art));

  auto cracks = Bath::Targets(*m.Toilet1Clicked, "crack");
  g.Knock(*cracks[0]);
  EXPECT_FALSE(Pulsing(art));
  g.CleanPiece(*m.Toilet1Clicked);  // what is left of it
  g.Click("Done Button");
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");

  g.Click("Tub 1");
  g.Frames(30);
  EXPECT_FALSE(Pulsing(art)) << "a helper already on starts nothing";
  EXPECT_TRUE(m.hammerInd->ActiveSelf());
}

TEST(BathEdges, AfterTheLastCrackTheHammerLandsWithItsColliderOnButCannotBePickedUp) {
  Bath g;
  game::BathManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Toilet 1");
  auto cracks = Bath::Targets(*m.Toilet1Clicked, "crack");
  g.Knock(*cracks[0]);
  const Vec3 home = g.Hammer().transform.Position();

  // The last crack: the fade ends, the hammer is put down and sent home.
  Vec3 grip = Bath::Middle(g.Hammer());
  g.PressAt(grip);
  g.MoveTo(Bath::Middle(*cracks[1]));
  g.Frames(4);
  g.ReleaseAt(Bath::Middle(*cracks[1]));
  g.Seconds(2.05);
  EXPECT_FALSE(cracks[1]->ActiveSelf());
  EXPECT_FALSE(Bath::ColliderOn(g.Hammer())) << "switched off with the last crack";
  EXPECT_TRUE(Bath::ColliderOn(g.Sponge()));
  EXPECT_TRUE(m.spongInd->ActiveSelf());
  g.Seconds(0.6);
  EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), home), 1e-3f);
  EXPECT_TRUE(Bath::ColliderOn(g.Hammer())) << "its landing switches it on again";
  auto tool = g.Hammer().GetComponent<game::Drag>();
  ASSERT_TRUE(tool);
  EXPECT_FALSE(tool->Enabled());

  // A press on it picks nothing up, and dragging it moves nothing.
  g.PressAt(Bath::Middle(g.Hammer()));
  g.MoveTo(Bath::Middle(*m.Toilet1Clicked));
  g.Frames(3);
  EXPECT_FALSE(tool->isColide);
  EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), home), 1e-3f);
  g.ReleaseAt(Bath::Middle(*m.Toilet1Clicked));
}

TEST(BathEdges, TheSpongeBackInTheTrayCannotCountASpotTwiceWhileTheTowelWipes) {
  Bath g;
  game::BathManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Tub 1");
  for (auto& crack : Bath::Targets(*m.Tub1Clicked, "crack"))
    g.Knock(*crack);
  auto spots = Bath::Targets(*m.Tub1Clicked, "dust");
  ASSERT_EQ(spots.size(), 3u);
  for (auto& spot : spots)
    g.Rub(g.Sponge(), *spot, 4);
  ASSERT_TRUE(m.KapraInd->ActiveSelf());
  // The sponge was in the hand at its last spot; it went home and its landing re-armed it.
  ASSERT_TRUE(Bath::ColliderOn(g.Sponge()));

  // The towel wipes a quarter; the sponge brings the foam back to exactly full on that spot.
  g.Rub(g.Towel(), *spots[0], 1);
  Bath::ClearSounds();
  g.Rub(g.Sponge(), *spots[0], 1);
  EXPECT_EQ(Bath::Alpha(*spots[0]->GetChild(0)), 1.0f);
  EXPECT_EQ(Bath::Heard("brush"), 1);
  EXPECT_EQ(m.spongeTask, 0) << "no second foam step";

  // Two spots wiped and one three quarters: the piece is not done.
  g.Rub(g.Towel(), *spots[1], 4);
  g.Rub(g.Towel(), *spots[2], 4);
  g.Rub(g.Towel(), *spots[0], 2);
  EXPECT_FALSE(m.next->ActiveSelf()) << "a dirt spot is still on the tub";
  EXPECT_TRUE(spots[0]->ActiveSelf());
  g.Rub(g.Towel(), *spots[0], 1);
  EXPECT_FALSE(spots[0]->ActiveSelf());
  EXPECT_TRUE(m.next->ActiveSelf());
  EXPECT_EQ(Bath::Heard("well done"), 1);
}

TEST(BathEdges, ATowelLetGoJustBeforeTheCloseIsNotArmedForTheNextPiece) {
  Bath g;
  game::BathManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Toilet 1");
  auto spots = Bath::Targets(*m.Toilet1Clicked, "dust");
  for (auto& crack : Bath::Targets(*m.Toilet1Clicked, "crack"))
    g.Knock(*crack);
  for (auto& spot : spots)
    g.Rub(g.Sponge(), *spot, 4);
  g.Rub(g.Towel(), *spots[0], 4);

  // The last wipe, let go, and Done pressed while the towel is still on its way home.
  const Vec3 home = Bath::Middle(g.Towel());
  g.PressAt(home);
  for (int i = 0; i < 4; ++i) {
    g.MoveTo(Bath::Middle(*spots[1]));
    g.Frames(3);
    g.MoveTo(home + Vec3{-1.5f, 0, 0});
    g.Frames(3);
  }
  ASSERT_TRUE(m.next->ActiveSelf());
  g.ReleaseAt(home + Vec3{-1.5f, 0, 0});
  g.Click("Done Button");
  g.Seconds(1);
  EXPECT_FALSE(Bath::ColliderOn(g.Towel()));
  EXPECT_LT(Vec3::Distance(Bath::Middle(g.Towel()), home), 1e-3f) << "it is home";

  // The next piece starts with the hammer; the towel waits for the foam.
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");
  g.Click("Tub 1");
  EXPECT_FALSE(Bath::ColliderOn(g.Towel()));
  EXPECT_FALSE(Bath::ColliderOn(g.Sponge()));
}

TEST(BathEdges, TheRoomsButtonsCannotBePressedThroughTheCloseUpOrTheGermGame) {
  Bath g;
  game::BathManager& m = g.M();
  g.Click("Hide Button");
  ASSERT_TRUE(m.ComeBack->ActiveSelf());
  g.Click("Tub 1");
  g.Click("Decorate Button");  // under the close-up's frame
  EXPECT_FALSE(m.SelectionHide->ActiveSelf());
  g.CleanPiece(*m.Tub1Clicked);
  g.Click("Done Button");
  ASSERT_TRUE(m.MiniGamePanel->ActiveSelf());
  g.Click("Decorate Button");  // under the germ board
  EXPECT_FALSE(m.SelectionHide->ActiveSelf());
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");

  // After two pieces the leave button is up; a third piece covers it too.
  g.OpenCleanAndClose("Toilet 1", *m.Toilet1Clicked);
  ASSERT_TRUE(m.NextScenebtn->ActiveSelf());
  g.Click("Decorate Button");
  g.Click("Toilet Tab");
  g.Click("Toilet Choice 2");
  g.Click("Hide Button");
  g.Click("Toilet 2");
  ASSERT_TRUE(m.Panel->ActiveSelf());
  g.Click("Leave Button");
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kBath);
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 0);
}
