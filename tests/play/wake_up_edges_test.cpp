// The wake-up room's edge cases, played in the real scene: the swapped bed buttons and the
// hints of opened pieces, a fifth sponge contact, the hammer's fresh drag tool, the pause panel
// over the tools, and the way out only after two pieces (a third can still be cleaned).
#include <gtest/gtest.h>

#include "tests/play/wake_up_support.h"

using namespace engine;
using wake_up_testing::WakeUpRoom;

TEST(WakeUpRoomEdges, VariantButtonsStandTheirPieceAndTheFirstTwoBedsSwap) {
  struct Case {
    const char* tab;
    const char* choice;
    const char* shown;  // the variant standing in the room afterwards
  } cases[] = {
      {"Bed Tab", "Bed Choice 2", "Bed 2"},  // Bed1On shows the second bed
      {"Bed Tab", "Bed Choice 1", "Bed 1"},  // Bed2On shows the first
      {"Bed Tab", "Bed Choice 3", "Bed 3"},
      {"Rack Tab", "Rack Choice 2", "Rack 2"},
      {"Rack Tab", "Rack Choice 1", "Rack 1"},
      {"Side Table Tab", "Side Table Choice 2", "Side Table 2"},
      {"Side Table Tab", "Side Table Choice 1", "Side Table 1"},
  };
  WakeUpRoom g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    g.Click(c.tab);
    g.Click(c.choice);
    std::string family = std::string(c.shown).substr(0, std::string(c.shown).size() - 2);
    for (int n = 1; n <= 3; ++n) {
      std::string name = family + " " + std::to_string(n);
      if (!g.E().Scenes().ActiveScene()->FindPath("Room/" + name)) continue;
      EXPECT_EQ(g.Shown(name), name == c.shown) << name;
    }
  }
  // The handlers themselves, as the decoration panel's component has them.
  auto& handlers = *g.M().SelectionHide->GetComponent<game::AwakeCollision>();
  handlers.Bed1On();
  EXPECT_TRUE(g.Shown("Bed 2"));
  handlers.Bed2On();
  EXPECT_TRUE(g.Shown("Bed 1"));
}

TEST(WakeUpRoomEdges, ChoosingAVariantHidesItsHintOnlyWhenThatHandlersPieceWasOpened) {
  struct Case {
    const char* opened;  // which flag is set
    const char* choice;
    bool hintHidden;
  } cases[] = {
      {"Bed1Working", "Bed Choice 2", true},   // Bed1On reads Bed1Working
      {"Bed1Working", "Bed Choice 1", false},  // Bed2On reads Bed2Working
      {"Bed3Working", "Bed Choice 3", true},          {"Side1Working", "Side Table Choice 1", true},
      {"Side1Working", "Side Table Choice 2", false}, {"Side2Working", "Side Table Choice 2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opened) + ", " + c.choice);
    WakeUpRoom g;
    game::AwakeManager& m = g.M();
    std::string flag = c.opened;
    m.Bed1Working = flag == "Bed1Working";
    m.Bed3Working = flag == "Bed3Working";
    m.Side1Working = flag == "Side1Working";
    m.Side2Working = flag == "Side2Working";
    bool bed = std::string(c.choice).rfind("Bed", 0) == 0;
    auto& hint = bed ? m.bedind : m.rackind;
    hint->SetActive(true);
    g.Click(bed ? "Bed Tab" : "Side Table Tab");
    g.Click(c.choice);
    EXPECT_EQ(!hint->ActiveSelf(), c.hintHidden);
  }
}

TEST(WakeUpRoomEdges, AFifthSpongeContactPlaysTheBrushButFinishesNothing) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Bed 1");
  for (auto& crack : WakeUpRoom::Targets(*m.Bed1Clicked, "crack"))
    g.Knock(*crack);
  auto spot = WakeUpRoom::Targets(*m.Bed1Clicked, "dust")[0];
  WakeUpRoom::ClearSounds();
  g.Rub(g.Sponge(), *spot, 4);
  EXPECT_EQ(game::AwakeCollision::TaskCounter, 3);
  EXPECT_EQ(m.spongeTask, 1);
  g.Rub(g.Sponge(), *spot, 1);
  EXPECT_EQ(WakeUpRoom::Heard("brush"), 5);
  EXPECT_EQ(game::AwakeCollision::TaskCounter, 3);
  EXPECT_EQ(m.spongeTask, 1);
  EXPECT_FLOAT_EQ(WakeUpRoom::Alpha(*spot->GetChild(0)), 1.25f);
  EXPECT_TRUE(WakeUpRoom::Alpha(*spot) == 1.0f) << "the sponge never touches the dirt itself";
}

TEST(WakeUpRoomEdges, AfterItsFirstCrackTheHammerIsPutBackAtOnceWhereverItIsDropped) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Bed 1");
  Vec3 home = g.Hammer().transform.Position();
  auto first = g.Hammer().GetComponent<game::Drag>();
  g.Knock(*WakeUpRoom::Targets(*m.Bed1Clicked, "crack")[0]);
  auto fresh = g.Hammer().GetComponent<game::Drag>();
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(first) << "the scene's drag tool was taken off at the crack";
  EXPECT_FALSE(fresh->isTranslate);
  Vec3 grip = WakeUpRoom::Middle(g.Hammer());
  g.PressAt(grip);
  g.MoveTo(grip + Vec3{-3, -2, 0});  // over the close-up, on no crack
  g.ReleaseAt(grip + Vec3{-3, -2, 0});
  EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), home), 1e-3f);
  EXPECT_TRUE(WakeUpRoom::ColliderOn(g.Hammer()));
}

TEST(WakeUpRoomEdges, ThePausePanelKeepsTheToolsFromBeingPickedUp) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Bed 1");
  Vec3 grip = WakeUpRoom::Middle(g.Hammer());
  g.Click("Settings Button");
  ASSERT_TRUE(g.Shown("Setting Panel"));
  g.PressAt(grip);
  g.MoveTo(grip + Vec3{-4, 0, 0});
  EXPECT_FALSE(g.Hammer().GetComponent<game::Drag>()->isColide);
  EXPECT_LT(Vec3::Distance(WakeUpRoom::Middle(g.Hammer()), grip), 1e-3f);
  g.ReleaseAt(grip + Vec3{-4, 0, 0});
  g.Click("Close Button");
  ASSERT_FALSE(g.Shown("Setting Panel"));
  g.PressAt(grip);
  EXPECT_TRUE(g.Hammer().GetComponent<game::Drag>()->isColide);
  g.ReleaseAt(grip);
  EXPECT_TRUE(m.Panel->ActiveSelf());
}

TEST(WakeUpRoomEdges, TheWayOutAppearsAfterTwoPiecesAndAThirdCanStillBeCleaned) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  EXPECT_FALSE(g.Shown("Leave Button"));
  g.OpenCleanAndClose("Bed 1", *m.Bed1Clicked);
  EXPECT_FALSE(g.Shown("Leave Button"));
  g.OpenCleanAndClose("Side Table 1", *m.sideTable1Clicked);
  EXPECT_TRUE(g.Shown("Leave Button"));

  // Another bed stands in the room: its hint comes back, and it opens and cleans like the first.
  g.Click("Decorate Button");
  g.Click("Bed Tab");
  g.Click("Bed Choice 3");
  g.Click("Hide Button");
  EXPECT_TRUE(m.bedind->ActiveSelf());
  EXPECT_FALSE(m.rackind->ActiveSelf());
  g.Click("Bed 3");
  ASSERT_TRUE(m.Bed3Clicked->ActiveSelf());
  EXPECT_EQ(m.FinalCount, 3);
  g.CleanPiece(*m.Bed3Clicked);
  EXPECT_TRUE(g.Shown("Done Button"));
  g.Click("Done Button");
  EXPECT_TRUE(g.Shown("Leave Button"));
  EXPECT_FALSE(m.bedind->ActiveSelf());
}

TEST(WakeUpRoomEdges, ATowelLetGoJustBeforeTheCloseIsNotArmedForTheNextPiece) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Bed 1");
  auto spots = WakeUpRoom::Targets(*m.Bed1Clicked, "dust");
  for (auto& crack : WakeUpRoom::Targets(*m.Bed1Clicked, "crack"))
    g.Knock(*crack);
  for (auto& spot : spots)
    g.Rub(g.Sponge(), *spot, 4);
  for (size_t i = 0; i + 1 < spots.size(); ++i)
    g.Rub(g.Towel(), *spots[i], 4);

  // The last wipe, let go, and Done pressed while the towel is still on its way home.
  const Vec3 home = WakeUpRoom::Middle(g.Towel());
  g.PressAt(home);
  for (int i = 0; i < 4; ++i) {
    g.MoveTo(WakeUpRoom::Middle(*spots.back()));
    g.Frames(3);
    g.MoveTo(home + Vec3{-1.5f, 0, 0});
    g.Frames(3);
  }
  ASSERT_TRUE(m.next->ActiveSelf());
  g.ReleaseAt(home + Vec3{-1.5f, 0, 0});
  g.Click("Done Button");
  g.Seconds(1);
  EXPECT_FALSE(WakeUpRoom::ColliderOn(g.Towel()));
  EXPECT_LT(Vec3::Distance(WakeUpRoom::Middle(g.Towel()), home), 1e-3f) << "it is home";

  // The next piece starts with the hammer; the towel waits for the foam.
  g.Click("Side Table 1");
  ASSERT_TRUE(m.sideTable1Clicked->ActiveSelf());
  EXPECT_FALSE(WakeUpRoom::ColliderOn(g.Towel()));
  EXPECT_FALSE(WakeUpRoom::ColliderOn(g.Sponge()));
}
