// The wake-up room played through pointer input in its real scene file: decorating, the room
// view, cleaning a bed and a side table with the hammer, the sponge and the towel, and leaving
// for the selection with "UnlockScene" raised.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/shell/SettingController.h"
#include "tests/play/wake_up_support.h"

using namespace engine;
using wake_up_testing::WakeUpRoom;

TEST(WakeUpRoomPlay, DecorateCleanTwoPiecesAndLeaveForTheSelection) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene4.. Awake Scene"), 1);
  EXPECT_TRUE(g.Shown("Start Hint"));
  EXPECT_TRUE(g.Shown("Panel Hand"));

  // Decorate: a category, then a choice in it.
  g.Click("Floor Tab");
  EXPECT_TRUE(g.Shown("Floor Choices"));
  EXPECT_FALSE(g.Shown("Start Hint"));
  EXPECT_FALSE(g.Shown("Panel Hand"));
  g.Click("Floor Choice 3");
  EXPECT_EQ(m.FloorRenderer->sprite.Name(), "wake_up/floor_3");
  g.Click("Frame Tab");
  EXPECT_FALSE(g.Shown("Floor Choices"));
  EXPECT_FALSE(m.FrameRenderer->Enabled());
  g.Click("Frame Choice 2");
  EXPECT_TRUE(m.FrameRenderer->Enabled());
  EXPECT_EQ(m.FrameRenderer->sprite.Name(), "wake_up/frame_2");
  EXPECT_EQ(WakeUpRoom::Heard("selection"), 2);

  // The furniture cannot be pressed while the panel is up.
  g.Click("Bed 1");
  EXPECT_FALSE(m.Panel->ActiveSelf());

  // Room view: the hints point at the pieces still to clean.
  g.Click("Hide Button");
  EXPECT_FALSE(m.SelectionHide->ActiveSelf());
  EXPECT_FALSE(g.Shown("Frame Choices"));
  EXPECT_TRUE(g.Shown("Decorate Button"));
  EXPECT_TRUE(m.bedind->ActiveSelf());
  EXPECT_TRUE(m.rackind->ActiveSelf());

  // The bed: its close-up, the tray, the hammer first.
  g.Click("Bed 1");
  ASSERT_TRUE(m.Panel->ActiveSelf());
  EXPECT_TRUE(m.Bed1Clicked->ActiveSelf());
  EXPECT_TRUE(m.Bed1Working);
  EXPECT_EQ(m.FinalCount, 1);
  EXPECT_FALSE(m.bedind->ActiveSelf());
  EXPECT_TRUE(m.hammerInd->ActiveSelf());
  EXPECT_TRUE(g.Hammer().ActiveSelf());
  EXPECT_TRUE(g.Sponge().ActiveSelf());
  EXPECT_FALSE(WakeUpRoom::ColliderOn(g.Sponge())) << "the sponge waits for the cracks";
  EXPECT_FALSE(WakeUpRoom::ColliderOn(g.Towel()));
  for (size_t i = 0; i < m.Bed1->ChildCount(); ++i)
    EXPECT_FALSE(m.Bed1->ChildRaw(i)->ActiveSelf());
  for (auto& piece : m.Colliders)
    EXPECT_FALSE(WakeUpRoom::ColliderOn(*piece));

  Vec3 hammerHome = g.Hammer().transform.Position();
  auto cracks = WakeUpRoom::Targets(*m.Bed1Clicked, "crack");
  auto spots = WakeUpRoom::Targets(*m.Bed1Clicked, "dust");
  ASSERT_EQ(cracks.size(), 2u);
  ASSERT_EQ(spots.size(), 3u);
  for (auto& crack : cracks) {
    g.Knock(*crack);
    EXPECT_FALSE(crack->ActiveSelf());
    EXPECT_EQ(WakeUpRoom::Alpha(*crack), 0);
    EXPECT_EQ(g.Hammer().transform.Parent(), &m.Parent->transform);
    EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), hammerHome), 1e-3f);
    EXPECT_EQ(g.Hammer().transform.LocalScale(), (Vec3{1.2f, 1.2f, 1.2f}));
  }
  EXPECT_EQ(WakeUpRoom::Heard("hammer"), 2);
  EXPECT_FALSE(m.hammerInd->ActiveSelf());
  EXPECT_TRUE(m.SpongeInd->ActiveSelf());
  EXPECT_TRUE(WakeUpRoom::ColliderOn(g.Sponge()));
  EXPECT_FALSE(g.Hammer().GetComponent<game::Drag>()->Enabled()) << "the hammer is put down";

  Vec3 spongeHome = g.Sponge().transform.Position();
  for (auto& spot : spots) {
    g.Rub(g.Sponge(), *spot, 4);
    EXPECT_EQ(WakeUpRoom::Alpha(*spot->GetChild(0)), 1.0f);
  }
  EXPECT_TRUE(m.KapraInd->ActiveSelf());
  EXPECT_TRUE(WakeUpRoom::ColliderOn(g.Towel()));
  EXPECT_FALSE(g.Sponge().GetComponent<game::Drag>()->Enabled());
  // Put down at its last contact while still in the hand, it went home rather than staying
  // stuck on the spot for the next piece.
  EXPECT_FALSE(g.Sponge().GetComponent<game::Drag>()->isColide);
  EXPECT_LT(Vec3::Distance(g.Sponge().transform.Position(), spongeHome), 1e-3f);
  for (auto& spot : spots) {
    g.Rub(g.Towel(), *spot, 4);
    EXPECT_FALSE(spot->ActiveSelf());
  }
  EXPECT_EQ(WakeUpRoom::Heard("brush"), 24);
  EXPECT_EQ(WakeUpRoom::Heard("well done"), 1);
  EXPECT_EQ(game::AwakeCollision::TaskCounter, 0);
  EXPECT_TRUE(g.Shown("Done Button"));
  EXPECT_FALSE(g.Hammer().ActiveSelf());
  EXPECT_FALSE(g.Sponge().ActiveSelf());
  EXPECT_FALSE(g.Towel().GetComponent<Image>()->Enabled());
  EXPECT_FALSE(m.GRID1->Enabled());

  g.Click("Done Button");
  EXPECT_FALSE(m.Panel->ActiveSelf());
  EXPECT_FALSE(m.Bed1Clicked->ActiveSelf());
  EXPECT_FALSE(m.NextScenebtn->ActiveSelf()) << "one piece is not enough to leave";
  EXPECT_TRUE(m.hammer->GetComponent<game::Drag>()->Enabled());
  for (auto& piece : m.Colliders)
    EXPECT_TRUE(WakeUpRoom::ColliderOn(*piece));

  // The side table, then the way out.
  EXPECT_TRUE(m.rackind->ActiveSelf());
  g.OpenCleanAndClose("Side Table 1", *m.sideTable1Clicked);
  EXPECT_TRUE(m.Side1Working);
  EXPECT_FALSE(m.rackind->ActiveSelf());
  EXPECT_EQ(WakeUpRoom::Heard("well done"), 2);
  ASSERT_TRUE(m.NextScenebtn->ActiveSelf());

  // Every hook and tween completion of the two pieces ran without a failure.
  for (const auto& line : g.log.Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;

  WakeUpRoom::ClearSounds();
  g.Click("Leave Button");
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", -1), 1);
  EXPECT_EQ(WakeUpRoom::Heard("play"), 1);
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  g.Seconds(4.5);
  EXPECT_EQ(g.Open(), game::scenes::kSelection);
  EXPECT_FALSE(game::AwakeManager::instance) << "the room's manager is gone with its scene";
}

TEST(WakeUpRoomPlay, TheSelectionsWakeUpCardOpensTheRoomThroughTheLoadingScreen) {
  shell_test::ShellGame g(game::scenes::kMainMenu);
  g.Seconds(0.5);
  g.Click("Accept Button");  // the privacy panel of a first run
  g.Seconds(3);
  g.Click("Play Button");
  g.Seconds(1.5);
  ASSERT_EQ(g.Open(), game::scenes::kSelection);
  g.Click("Wake Up Button");
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  g.Seconds(4.5);
  EXPECT_EQ(g.Open(), game::scenes::kWakeUp);
  EXPECT_TRUE(game::AwakeManager::instance);
}
