// The wake-up room played through pointer input in its real scene file: decorating, the room
// view, cleaning a bed and a side table with the hammer, the sponge and the towel, and leaving
// for the selection with "UnlockScene" raised; then its edge cases: the swapped bed buttons and
// the hints of opened pieces, a fifth sponge contact, the hammer's fresh drag tool, the pause
// panel over the tools, and the way out only after two pieces (a third can still be cleaned).
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/audio/SoundRegistry.h"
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
  EXPECT_FALSE(m.cleaning->Panel->ActiveSelf());

  // Room view: the hints point at the pieces still to clean.
  g.Click("Hide Button");
  EXPECT_FALSE(m.decoration->SelectionHide->ActiveSelf());
  EXPECT_FALSE(g.Shown("Frame Choices"));
  EXPECT_TRUE(g.Shown("Decorate Button"));
  EXPECT_TRUE(m.bedHint->ActiveSelf());
  EXPECT_TRUE(m.sideTableHint->ActiveSelf());

  // The bed cleaned (the close-up's own steps are played out in close_up_test.cpp).
  g.OpenCleanAndClose("Bed 1", *m.BedCloseUps[0]);
  EXPECT_TRUE(m.bedOpened[0]);
  EXPECT_FALSE(m.bedHint->ActiveSelf());
  EXPECT_EQ(WakeUpRoom::Heard("well done"), 1);
  EXPECT_FALSE(m.NextScenebtn->ActiveSelf()) << "one piece is not enough to leave";

  // The side table, then the way out.
  EXPECT_TRUE(m.sideTableHint->ActiveSelf());
  g.OpenCleanAndClose("Side Table 1", *m.SideTableCloseUps[0]);
  EXPECT_TRUE(m.sideTableOpened[0]);
  EXPECT_FALSE(m.sideTableHint->ActiveSelf());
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
  EXPECT_FALSE(engine::FindObjectOfType<game::AwakeManager>())
      << "the room's manager is gone with its scene";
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
  EXPECT_TRUE(engine::FindObjectOfType<game::AwakeManager>());
}

TEST(WakeUpRoomEdges, VariantButtonsStandTheirPieceAndTheFirstTwoBedsSwap) {
  struct Case {
    const char* tab;
    const char* choice;
    const char* shown;  // the variant standing in the room afterwards
  } cases[] = {
      {"Bed Tab", "Bed Choice 2", "Bed 2"},  // BedOn(0) shows the second bed
      {"Bed Tab", "Bed Choice 1", "Bed 1"},  // BedOn(1) shows the first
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
  auto& handlers = *g.M().decoration->SelectionHide->GetComponent<game::AwakeCollision>();
  handlers.BedOn(0);
  EXPECT_TRUE(g.Shown("Bed 2"));
  handlers.BedOn(1);
  EXPECT_TRUE(g.Shown("Bed 1"));
}

TEST(WakeUpRoomEdges, ChoosingAVariantHidesItsHintOnlyWhenThatHandlersPieceWasOpened) {
  struct Case {
    const char* opened;  // which piece counts as opened
    const char* choice;
    bool hintHidden;
  } cases[] = {
      {"bed 0", "Bed Choice 2", true},   // BedOn(0) reads bedOpened[0]
      {"bed 0", "Bed Choice 1", false},  // BedOn(1) reads bedOpened[1]
      {"bed 2", "Bed Choice 3", true},
      {"side table 0", "Side Table Choice 1", true},
      {"side table 0", "Side Table Choice 2", false},
      {"side table 1", "Side Table Choice 2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opened) + ", " + c.choice);
    WakeUpRoom g;
    game::AwakeManager& m = g.M();
    std::string flag = c.opened;
    m.bedOpened[0] = flag == "bed 0";
    m.bedOpened[2] = flag == "bed 2";
    m.sideTableOpened[0] = flag == "side table 0";
    m.sideTableOpened[1] = flag == "side table 1";
    bool bed = std::string(c.choice).rfind("Bed", 0) == 0;
    auto& hint = bed ? m.bedHint : m.sideTableHint;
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
  for (auto& crack : WakeUpRoom::Targets(*m.BedCloseUps[0], "crack"))
    g.Knock(*crack);
  auto spot = WakeUpRoom::Targets(*m.BedCloseUps[0], "dust")[0];
  WakeUpRoom::ClearSounds();
  g.Scrub(g.Sponge(), *spot, 4);
  EXPECT_EQ(g.M().cleaning->taskCounter, 3);
  EXPECT_EQ(m.cleaning->spongeTask, 1);
  g.Scrub(g.Sponge(), *spot, 1);
  EXPECT_EQ(WakeUpRoom::Heard("brush"), 5);
  EXPECT_EQ(g.M().cleaning->taskCounter, 3);
  EXPECT_EQ(m.cleaning->spongeTask, 1);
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
  g.Knock(*WakeUpRoom::Targets(*m.BedCloseUps[0], "crack")[0]);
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
  EXPECT_TRUE(m.cleaning->Panel->ActiveSelf());
}

TEST(WakeUpRoomEdges, TheWayOutAppearsAfterTwoPiecesAndAThirdCanStillBeCleaned) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  EXPECT_FALSE(g.Shown("Leave Button"));
  g.OpenCleanAndClose("Bed 1", *m.BedCloseUps[0]);
  EXPECT_FALSE(g.Shown("Leave Button"));
  g.OpenCleanAndClose("Side Table 1", *m.SideTableCloseUps[0]);
  EXPECT_TRUE(g.Shown("Leave Button"));

  // Another bed stands in the room: its hint comes back, and it opens and cleans like the first.
  g.Click("Decorate Button");
  g.Click("Bed Tab");
  g.Click("Bed Choice 3");
  g.Click("Hide Button");
  EXPECT_TRUE(m.bedHint->ActiveSelf());
  EXPECT_FALSE(m.sideTableHint->ActiveSelf());
  g.Click("Bed 3");
  ASSERT_TRUE(m.BedCloseUps[2]->ActiveSelf());
  EXPECT_EQ(m.cleaning->piecesOpened, 3);
  g.CleanPiece(*m.BedCloseUps[2]);
  EXPECT_TRUE(g.Shown("Done Button"));
  g.Click("Done Button");
  EXPECT_TRUE(g.Shown("Leave Button"));
  EXPECT_FALSE(m.bedHint->ActiveSelf());
}

TEST(WakeUpRoomMends, TheWayOutAndItsHandHideWhileACloseUpIsOpen) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.OpenCleanAndClose("Bed 1", *m.BedCloseUps[0]);
  g.OpenCleanAndClose("Side Table 1", *m.SideTableCloseUps[0]);
  ASSERT_TRUE(g.Shown("Leave Hand"));
  const Vec3 leave = m.NextScenebtn->transform.Position();

  g.Click("Decorate Button");
  g.Click("Bed Tab");
  g.Click("Bed Choice 3");
  g.Click("Hide Button");
  g.Click("Bed 3");
  ASSERT_TRUE(m.cleaning->Shown());
  EXPECT_FALSE(g.Shown("Leave Button"));
  EXPECT_FALSE(g.Shown("Leave Hand"));
  g.PressAt(leave);
  g.ReleaseAt(leave);
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kWakeUp) << "a tap there does not leave mid-cleaning";
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", -1), -1);

  g.CleanPiece(*m.BedCloseUps[2]);
  g.Click("Done Button");
  EXPECT_TRUE(g.Shown("Leave Button"));
  EXPECT_TRUE(g.Shown("Leave Hand"));
}

TEST(WakeUpRoomMends, TheStartHintGoesWithThePanelAndAHandPointsAtTheCheckOnceAChoiceIsMade) {
  {
    WakeUpRoom g;
    EXPECT_TRUE(g.Shown("Start Hint"));
    g.Click("Hide Button");  // straight to the room, nothing chosen
    EXPECT_FALSE(g.Shown("Start Hint"));
    g.Click("Decorate Button");
    EXPECT_FALSE(g.Shown("Start Hint"));
  }
  WakeUpRoom g;
  EXPECT_FALSE(g.Shown("Done Decorating Hand"));
  g.Click("Floor Tab");
  EXPECT_FALSE(g.Shown("Done Decorating Hand")) << "a category alone is not a choice";
  g.Click("Floor Choice 2");
  EXPECT_TRUE(g.Shown("Done Decorating Hand"));
  g.Click("Hide Button");
  EXPECT_FALSE(g.Shown("Done Decorating Hand"));
  g.Click("Decorate Button");
  EXPECT_FALSE(g.Shown("Done Decorating Hand"));
  g.Click("Bed Tab");
  g.Click("Bed Choice 3");  // a piece of furniture counts as a choice too
  EXPECT_TRUE(g.Shown("Done Decorating Hand"));
}

TEST(WakeUpRoomMends, AtTheEndTheBunnyStretchesOpensItsEyesAndTheZsStop) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  SceneObject& bunny = m.bunny->Object();
  const Vec3 rest = bunny.transform.LocalScale();
  g.OpenCleanAndClose("Bed 1", *m.BedCloseUps[0]);
  EXPECT_EQ(m.bunny->sprite.Name(), "room/bunny_asleep") << "one piece does not wake it";
  EXPECT_TRUE(g.Shown("Zzz"));

  g.OpenCleanAndClose("Side Table 1", *m.SideTableCloseUps[0]);
  EXPECT_EQ(m.bunny->sprite.Name(), "room/bunny_awake_in_bed");
  EXPECT_FALSE(g.Shown("Zzz"));
  EXPECT_EQ(WakeUpRoom::Heard("wow"), 1);
  g.Seconds(0.25);
  EXPECT_GT(bunny.transform.LocalScale().y, rest.y * 1.05f) << "stretching";
  g.Seconds(0.6);
  EXPECT_LT(Vec3::Distance(bunny.transform.LocalScale(), rest), 1e-3f);

  // A third piece wakes nothing again.
  WakeUpRoom::ClearSounds();
  g.Click("Decorate Button");
  g.Click("Bed Tab");
  g.Click("Bed Choice 3");
  g.OpenCleanAndClose("Bed 3", *m.BedCloseUps[2]);
  EXPECT_EQ(WakeUpRoom::Heard("wow"), 0);
}

TEST(WakeUpRoomMends, AfterTheLastWipeTheTowelGoesHomeBeforeTheTrayIsPutAway) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Side Table 1");
  SceneObject& closeUp = *m.SideTableCloseUps[0];
  for (auto& crack : WakeUpRoom::Targets(closeUp, "crack"))
    g.Knock(*crack);
  auto spots = WakeUpRoom::Targets(closeUp, "dust");
  for (auto& spot : spots)
    g.Scrub(g.Sponge(), *spot, 4);
  g.Scrub(g.Towel(), *spots[0], 4);

  // The last spot wiped with the finger still down on it.
  SceneObject& towel = g.Towel();
  const Vec3 home = WakeUpRoom::Middle(towel);
  g.PressAt(home);
  for (int i = 0; i < 4; ++i) {
    g.MoveTo(WakeUpRoom::Middle(*spots[1]));
    g.Frames(3);
    if (i < 3) {
      g.MoveTo(home);
      g.Frames(3);
    }
  }
  ASSERT_TRUE(g.Shown("Done Button"));
  EXPECT_TRUE(towel.GetComponent<Image>()->Enabled()) << "it does not vanish in the hand";
  EXPECT_FALSE(towel.GetComponent<game::Drag>()->isColide) << "it was let go";
  g.Seconds(0.6);
  EXPECT_LT(Vec3::Distance(WakeUpRoom::Middle(towel), home), 1e-3f);
  EXPECT_FALSE(towel.GetComponent<Image>()->Enabled()) << "then the tray is put away";
  EXPECT_FALSE(m.cleaning->toolTray[0]->Enabled());
  g.ReleaseAt(WakeUpRoom::Middle(*spots[1]));
  EXPECT_LT(Vec3::Distance(WakeUpRoom::Middle(towel), home), 1e-3f);
}

// However the hammer meets a crack (a tap on the crack, a drag that only brushes it, one that
// rests on it, a release on it), the crack is afterwards either whole or knocked away: never
// left half-faded.
TEST(WakeUpRoomMends, TheHammerKnocksACrackAwayWithATapOrADragNeverHalfWay) {
  const struct {
    const char* how;
    int restFrames;  // frames the held hammer stays on the crack; -1: a tap on the crack itself
    bool release;    // let go on the crack (else lifted away first)
  } cases[] = {{"a tap on the crack", -1, false},    {"brushed for one frame", 1, false},
               {"brushed for two frames", 2, false}, {"rested on", 10, false},
               {"dropped on at once", 0, true},      {"dropped on after a rest", 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    WakeUpRoom g;
    game::AwakeManager& m = g.M();
    g.Click("Hide Button");
    g.Click("Bed 1");
    SceneObject& crack = *WakeUpRoom::Targets(*m.BedCloseUps[0], "crack")[0];
    const Vec3 on = WakeUpRoom::Middle(crack);
    const Vec3 home = WakeUpRoom::Middle(g.Hammer());
    if (c.restFrames < 0) {
      g.PressAt(on);
      g.ReleaseAt(on);
    } else {
      g.PressAt(home);
      g.MoveTo(on);
      g.Frames(c.restFrames);
      if (!c.release) g.MoveTo(home);
      g.ReleaseAt(c.release ? on : home);
    }
    for (int i = 0; i < 6; ++i) {
      g.Seconds(0.5);
      const float a = WakeUpRoom::Alpha(crack);
      EXPECT_TRUE(a == 1.0f || !crack.ActiveSelf() || Tween::Count(crack.GetComponent<Image>()) > 0)
          << "left at alpha " << a << " with nothing fading it";
    }
    EXPECT_TRUE(WakeUpRoom::Alpha(crack) == 1.0f || !crack.ActiveSelf());
    if (c.restFrames < 0 || c.restFrames >= 2) {
      EXPECT_FALSE(crack.ActiveSelf()) << "knocked away";
      EXPECT_EQ(m.cleaning->hammerCount, 1);
    }
  }
}

// Switched off in the menu, the music and the sound stay off in the room (every effect source:
// the tools' pick-up sounds too), the room's switches say so, and switching the sound on there
// brings the effects back for the next scenes.
TEST(WakeUpRoomMends, WhatAChildSwitchedOffStaysOffAcrossScenes) {
  room_testing::RoomGame<game::AwakeManager> g(game::scenes::kWakeUp, /*viaSelection=*/true);
  g.Click("Accept Button");  // the privacy panel of a first run
  g.Click("Settings Button");
  g.Seconds(0.6);
  g.Click("Music Button");
  g.Click("Sound Button");
  g.Click("Close Button");
  auto& music = *engine::Live<game::SoundRegistry>()->sounds.at(0).source;
  ASSERT_FALSE(music.IsPlaying());

  std::string error;
  ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kWakeUp, false, &error)) << error;
  g.Frames(2);
  auto face = [](const char* name) {
    return engine::Find(name)->GetComponent<Image>()->sprite.Name();
  };
  g.Click("Settings Button");
  EXPECT_EQ(face("Music Button"), "ui/toggle_off");
  EXPECT_EQ(face("Sound Button"), "ui/toggle_off");
  g.Click("Close Button");

  // Picking a tool up and putting it down is silent; the music has not come back.
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Bed 1");
  WakeUpRoom::ClearSounds();
  const Vec3 home = WakeUpRoom::Middle(g.Hammer());
  g.PressAt(home);
  g.ReleaseAt(home);
  g.Knock(*WakeUpRoom::Targets(*m.BedCloseUps[0], "crack")[0]);
  EXPECT_TRUE(Audio::Instance()->Played().empty()) << Audio::Instance()->Played()[0].clip;
  EXPECT_FALSE(music.IsPlaying());

  // On again in the room's overlay: the effects are heard, the music stays off.
  g.Click("Settings Button");
  g.Click("Sound Button");
  EXPECT_EQ(face("Sound Button"), "ui/toggle_on");
  g.Click("Close Button");
  g.Seconds(0.6);
  WakeUpRoom::ClearSounds();
  g.PressAt(home);
  g.ReleaseAt(home);
  EXPECT_FALSE(Audio::Instance()->Played().empty());
  EXPECT_FALSE(music.IsPlaying());

  ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kMainMenu, false, &error)) << error;
  g.Frames(2);
  g.Click("Settings Button");
  g.Seconds(0.6);
  EXPECT_EQ(face("Music Button"), "ui/toggle_off");
  EXPECT_EQ(face("Sound Button"), "ui/toggle_on");
}

// Every piece of the room answers a tap: the decorations squash or wobble with a sound, the
// bunny too (its head, above the bed, which still opens its close-up), a picture frame only once
// it is on the wall.
TEST(WakeUpRoomMends, EveryObjectInTheRoomAnswersATap) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Frame Tab");
  g.Click("Frame Choice 2");
  g.Click("Hide Button");
  const struct {
    const char* name;
    Vec3 at;  // from the object's origin
    const char* sound;
    bool wobbles;  // turns (the Zs, whose scale is their pulse's), else squashes
  } cases[] = {{"Window", {}, "click", false},
               {"Picture Frame", {}, "click", false},
               {"Rack 1", {}, "click", false},
               {"Mat", {}, nullptr, false},
               {"Sleeping Bunny", {0, 1, 0}, "wow", false},
               {"Zzz", {}, "click", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = *engine::Find(c.name);
    const Vec3 scale = o.transform.LocalScale();
    const Vec3 turn = o.transform.LocalEulerAngles();
    WakeUpRoom::ClearSounds();
    const Vec3 at = o.transform.Position() + c.at;
    g.PressAt(at);
    g.ReleaseAt(at);
    g.Frames(3);
    const bool moved = c.wobbles ? Vec3::Distance(o.transform.LocalEulerAngles(), turn) > 1
                                 : Vec3::Distance(o.transform.LocalScale(), scale) > 0.02f;
    if (!c.sound) {
      EXPECT_FALSE(moved) << "the mat is not in the room before it is chosen";
      continue;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(WakeUpRoom::Heard(c.sound), 1);
    g.Seconds(0.6);
    if (!c.wobbles) {
      EXPECT_LT(Vec3::Distance(o.transform.LocalScale(), scale), 1e-3f) << "back at rest";
    }
    EXPECT_LT(Vec3::Distance(o.transform.LocalEulerAngles(), turn), 1e-2f);
  }
  EXPECT_FALSE(m.cleaning->Shown());
  g.Click("Bed 1");
  EXPECT_TRUE(m.cleaning->Shown()) << "the bed's middle still opens its close-up";
}

// A child scrubs with short strokes on the spot instead of lifting the tool off it: a few
// strokes of about 40 px (20 px each side of the middle) foam a spot, a few more wipe it, and
// the tool is see-through while held so the spot shows under it.
TEST(WakeUpRoomMends, ShortStrokesOverASpotFoamAndWipeIt) {
  WakeUpRoom g;
  game::AwakeManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Side Table 1");
  SceneObject& closeUp = *m.SideTableCloseUps[0];
  for (auto& crack : WakeUpRoom::Targets(closeUp, "crack"))
    g.Knock(*crack);
  SceneObject& spot = *WakeUpRoom::Targets(closeUp, "dust")[0];
  const float half = 20.0f / 72;  // 20 reference pixels in world units

  // Strokes until the step is done, at most `most`; returns the strokes it took.
  auto scrub = [&](SceneObject& tool, auto done, int most) {
    const Vec3 home = WakeUpRoom::Middle(tool);
    const Vec3 mid = WakeUpRoom::Middle(spot);
    g.PressAt(home);
    g.MoveTo(mid);
    g.Frames(3);
    EXPECT_LT(tool.GetComponentInChildren<SpriteRenderer>(true)
                  ? tool.GetComponentInChildren<SpriteRenderer>(true)->color.a
                  : tool.GetComponent<Image>()->color.a,
              1.0f)
        << "see-through while held";
    int strokes = 0;
    while (!done() && strokes < most) {
      for (float dx : {half, -half}) {
        g.MoveTo(mid + Vec3{dx, 0, 0});
        g.Frames(2);
      }
      ++strokes;
    }
    g.ReleaseAt(mid);
    g.Seconds(0.6);
    return strokes;
  };
  const int foamStrokes = scrub(
      g.Sponge(), [&] { return WakeUpRoom::Alpha(*spot.GetChild(0)) >= 1.0f; }, 8);
  EXPECT_GE(WakeUpRoom::Alpha(*spot.GetChild(0)), 1.0f) << "foamed";
  EXPECT_EQ(m.cleaning->spongeTask, 1) << "counted once";
  EXPECT_LE(foamStrokes, 3);
  EXPECT_EQ(g.Sponge().GetComponentInChildren<SpriteRenderer>(true)->color.a, 1.0f)
      << "opaque again once let go";
  for (auto& other : WakeUpRoom::Targets(closeUp, "dust"))
    if (other.Get() != &spot) g.Scrub(g.Sponge(), *other, 4);
  ASSERT_TRUE(WakeUpRoom::ColliderOn(g.Towel()));
  const int wipeStrokes = scrub(
      g.Towel(), [&] { return !spot.ActiveSelf(); }, 8);
  EXPECT_FALSE(spot.ActiveSelf()) << "wiped";
  EXPECT_LE(wipeStrokes, 3);
}
