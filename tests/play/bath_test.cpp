// The bath played through pointer input in its real scene file: from the selection's bath card,
// decorating, cleaning a tub with the hammer, the sponge and the towel, the germ mini game that
// its close opens, a toilet, and the way out to the selection with "UnlockScene" raised; then
// the cases where the order of the room's steps could go wrong (which decoration choices take
// the room-view hints away, the hammer's pulse and its re-arming after the last crack, the tools
// still in the hand or flying home when their part of a piece is over, the room's buttons under
// its panels), and the germ mini game: a germ placed the moment it touches its own slot while
// still held, a germ on the wrong slot taken home, "well done" on every contact once all six are
// placed, the reset that closing it makes, and the button that leads on to the patty kitchen.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/LoopTween.h"
#include "game/RunState.h"
#include "game/interaction/ScaleLoopHelper.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MyButton.h"
#include "tests/play/bath_support.h"

using namespace engine;
using bath_testing::Bath;

TEST(BathPlay, FromTheCardThroughTwoPiecesAndTheGermGameToTheSelection) {
  Bath g(/*viaSelection=*/true);
  g.Click("Accept Button");  // the privacy panel of a first run
  g.Click("Play Button");
  g.Seconds(1.2);
  ASSERT_EQ(g.Open(), game::scenes::kSelection);
  g.Click("Next Button");
  g.Seconds(0.7);
  g.Click("Bath Button");
  g.Seconds(4.5);  // the loading screen's two halves
  ASSERT_EQ(g.Open(), game::scenes::kBath);
  g.CloseAd();
  game::BathManager& m = g.M();
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene5.. Bath Scene"), 1);
  EXPECT_TRUE(g.Shown("Start Hint"));
  EXPECT_TRUE(g.Shown("Panel Hand"));
  EXPECT_FALSE(m.BunnyRenderer->Enabled()) << "the tub stands empty until a look is chosen";

  // Decorate every category; the renderers that start hidden come on at their first choice.
  Bath::ClearSounds();
  struct Choice {
    const char* tab;
    const char* button;
    Handle<SpriteRenderer> renderer;
    const char* sprite;
  } choices[] = {
      {"Floor Tab", "Floor Choice 2", m.FloorRenderer, "bath/floor_2"},
      {"Wall Tab", "Wall Choice 4", m.WallRenderer, "bath/wall_4"},
      {"Mat Tab", "Mat Choice 3", m.MatRenderer, "bath/mat_3"},
      {"Towel Tab", "Towel Choice 1", m.TowelRenderer, "bath/towel_1"},
      {"Bunny Tab", "Bunny Choice 3", m.BunnyRenderer, "bath/bunny_bath_3"},
  };
  for (auto& c : choices) {
    g.Click(c.tab);
    EXPECT_FALSE(g.Shown("Start Hint"));
    EXPECT_FALSE(g.Shown("Panel Hand"));
    g.Click(c.button);
    EXPECT_TRUE(c.renderer->Enabled()) << c.button;
    EXPECT_EQ(c.renderer->sprite.Name(), c.sprite);
  }
  g.Click("Tub Tab");
  g.Click("Tub Choice 3");
  EXPECT_TRUE(m.Tubs[2]->ActiveSelf());
  EXPECT_FALSE(m.Tubs[0]->ActiveSelf());
  g.Click("Toilet Tab");
  g.Click("Toilet Choice 2");
  EXPECT_TRUE(m.Toilets[1]->ActiveSelf());
  EXPECT_FALSE(m.Toilets[0]->ActiveSelf());
  EXPECT_EQ(Bath::Heard("selection"), 7);
  EXPECT_EQ(Bath::Heard("Clicked"), 7);

  // The furniture cannot be pressed while the panel is up.
  g.Click("Tub 3");
  EXPECT_FALSE(m.cleaning->Panel->ActiveSelf());

  // Room view: the hints point at the pieces still to clean.
  g.Click("Hide Button");
  EXPECT_FALSE(m.decoration->SelectionHide->ActiveSelf());
  EXPECT_FALSE(g.Shown("Toilet Choices"));
  EXPECT_TRUE(g.Shown("Decorate Button"));
  EXPECT_TRUE(m.tubHint->ActiveSelf());
  EXPECT_TRUE(m.toiletHint->ActiveSelf());

  // The tub cleaned (the close-up's own steps are played out in close_up_test.cpp); closing
  // the first piece opens the germ game.
  g.Click("Tub 3");
  EXPECT_TRUE(m.TubCloseUps[2]->ActiveSelf());
  EXPECT_TRUE(m.tubOpened[2]);
  EXPECT_FALSE(m.tubHint->ActiveSelf());
  g.CleanPiece(*m.TubCloseUps[2]);
  g.Click("Done Button");
  EXPECT_FALSE(m.TubCloseUps[2]->ActiveSelf());
  ASSERT_TRUE(m.MiniGamePanel->ActiveSelf());
  EXPECT_FALSE(m.NextScenebtn->ActiveSelf()) << "one piece is not enough to leave";
  g.Click("Toilet 2");
  EXPECT_FALSE(m.cleaning->Panel->ActiveSelf()) << "the germ game covers the room";

  Bath::ClearSounds();
  g.PlaceAllGerms();
  EXPECT_EQ(m.MatchCounter, 6);
  for (auto& germ : m.Germs)
    EXPECT_FALSE(germ->ActiveSelf());
  for (auto& slot : m.Shadows)
    EXPECT_TRUE(slot->GetChild(0)->ActiveSelf());
  EXPECT_EQ(Bath::Heard("wow"), 6);
  EXPECT_EQ(Bath::Heard("well done"), 1);
  ASSERT_TRUE(g.Shown("Close Mini Game Button"));
  g.Click("Close Mini Game Button");
  EXPECT_FALSE(m.MiniGamePanel->ActiveSelf());
  EXPECT_EQ(m.MatchCounter, 0);

  // The toilet, then the way out.
  EXPECT_TRUE(m.toiletHint->ActiveSelf());
  g.OpenCleanAndClose("Toilet 2", *m.ToiletCloseUps[1]);
  EXPECT_TRUE(m.toiletOpened[1]);
  EXPECT_FALSE(m.toiletHint->ActiveSelf());
  EXPECT_FALSE(m.MiniGamePanel->ActiveSelf()) << "the germ game comes after the first piece only";
  ASSERT_TRUE(m.NextScenebtn->ActiveSelf());

  Bath::ClearSounds();
  g.Click("Leave Button");
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", -1), 1);
  EXPECT_EQ(Bath::Heard("play"), 1);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kSelection);
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  g.Seconds(4.5);
  EXPECT_EQ(g.Open(), game::scenes::kSelection);
  EXPECT_FALSE(engine::FindObjectOfType<game::BathManager>())
      << "the room's manager is gone with its scene";
}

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
  g.OpenCleanAndClose("Tub 1", *m.TubCloseUps[0]);
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");
  ASSERT_TRUE(m.tubOpened[0]);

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
    ASSERT_FALSE(m.decoration->SelectionHide->ActiveSelf());
    EXPECT_EQ(m.tubHint->ActiveSelf(), r.tubBefore);
    EXPECT_EQ(m.toiletHint->ActiveSelf(), r.toiletBefore);
    g.Click("Decorate Button");
    g.Click(r.tab);
    g.Click(r.choice);
    EXPECT_EQ(m.tubHint->ActiveSelf(), r.tubAfter);
    EXPECT_EQ(m.toiletHint->ActiveSelf(), r.toiletAfter);
    g.Click("Hide Button");
  }
}

TEST(BathEdges, TheHammerPulsesWhileCracksAreLeftAndAgainForEveryPiece) {
  Bath g;
  game::BathManager& m = g.M();
  SceneObject& art = *g.Hammer().FindChild("Hammer Art");
  g.Click("Hide Button");
  g.Click("Toilet 1");
  g.Frames(2);
  EXPECT_TRUE(Pulsing(art));

  auto cracks = Bath::Targets(*m.ToiletCloseUps[0], "crack");
  g.Knock(*cracks[0]);
  EXPECT_TRUE(Pulsing(art)) << "a crack is left for the hammer";
  g.Knock(*cracks[1]);
  EXPECT_FALSE(Pulsing(art)) << "the hammer's part is done";
  g.CleanPiece(*m.ToiletCloseUps[0]);  // what is left of it
  g.Click("Done Button");
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");

  g.Click("Tub 1");
  g.Frames(30);
  EXPECT_TRUE(Pulsing(art)) << "the next piece starts with the hammer again";
  EXPECT_TRUE(m.cleaning->hammerInd->ActiveSelf());
}

TEST(BathEdges, AfterTheLastCrackTheHammerLandsWithItsColliderOnButCannotBePickedUp) {
  Bath g;
  game::BathManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Toilet 1");
  auto cracks = Bath::Targets(*m.ToiletCloseUps[0], "crack");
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
  EXPECT_TRUE(m.cleaning->spongeInd->ActiveSelf());
  g.Seconds(0.6);
  EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), home), 1e-3f);
  EXPECT_TRUE(Bath::ColliderOn(g.Hammer())) << "its landing switches it on again";
  auto tool = g.Hammer().GetComponent<game::Drag>();
  ASSERT_TRUE(tool);
  EXPECT_FALSE(tool->Enabled());

  // A press on it picks nothing up, and dragging it moves nothing.
  g.PressAt(Bath::Middle(g.Hammer()));
  g.MoveTo(Bath::Middle(*m.ToiletCloseUps[0]));
  g.Frames(3);
  EXPECT_FALSE(tool->isColide);
  EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), home), 1e-3f);
  g.ReleaseAt(Bath::Middle(*m.ToiletCloseUps[0]));
}

TEST(BathEdges, TheSpongeBackInTheTrayCannotCountASpotTwiceWhileTheTowelWipes) {
  Bath g;
  game::BathManager& m = g.M();
  g.Click("Hide Button");
  g.Click("Tub 1");
  for (auto& crack : Bath::Targets(*m.TubCloseUps[0], "crack"))
    g.Knock(*crack);
  auto spots = Bath::Targets(*m.TubCloseUps[0], "dust");
  ASSERT_EQ(spots.size(), 3u);
  for (auto& spot : spots)
    g.Scrub(g.Sponge(), *spot, 4);
  ASSERT_TRUE(m.cleaning->towelInd->ActiveSelf());
  // The sponge was in the hand at its last spot; it went home and its landing re-armed it.
  ASSERT_TRUE(Bath::ColliderOn(g.Sponge()));

  // The towel wipes a quarter; the sponge brings the foam back to exactly full on that spot.
  g.Scrub(g.Towel(), *spots[0], 1);
  Bath::ClearSounds();
  g.Scrub(g.Sponge(), *spots[0], 1);
  EXPECT_EQ(Bath::Alpha(*spots[0]->GetChild(0)), 1.0f);
  EXPECT_EQ(Bath::Heard("brush"), 1);
  EXPECT_EQ(m.cleaning->spongeTask, 0) << "no second foam step";

  // Two spots wiped and one three quarters: the piece is not done.
  g.Scrub(g.Towel(), *spots[1], 4);
  g.Scrub(g.Towel(), *spots[2], 4);
  g.Scrub(g.Towel(), *spots[0], 2);
  EXPECT_FALSE(m.cleaning->next->ActiveSelf()) << "a dirt spot is still on the tub";
  EXPECT_TRUE(spots[0]->ActiveSelf());
  g.Scrub(g.Towel(), *spots[0], 1);
  EXPECT_FALSE(spots[0]->ActiveSelf());
  EXPECT_TRUE(m.cleaning->next->ActiveSelf());
  EXPECT_EQ(Bath::Heard("well done"), 1);
}

TEST(BathEdges, TheRoomsButtonsCannotBePressedThroughTheCloseUpOrTheGermGame) {
  Bath g;
  game::BathManager& m = g.M();
  g.Click("Hide Button");
  ASSERT_TRUE(m.decoration->ComeBack->ActiveSelf());
  g.Click("Tub 1");
  g.Click("Decorate Button");  // under the close-up's frame
  EXPECT_FALSE(m.decoration->SelectionHide->ActiveSelf());
  g.CleanPiece(*m.TubCloseUps[0]);
  g.Click("Done Button");
  ASSERT_TRUE(m.MiniGamePanel->ActiveSelf());
  g.Click("Decorate Button");  // under the germ board
  EXPECT_FALSE(m.decoration->SelectionHide->ActiveSelf());
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");

  // After two pieces the leave button is up; a third piece covers it too.
  g.OpenCleanAndClose("Toilet 1", *m.ToiletCloseUps[0]);
  ASSERT_TRUE(m.NextScenebtn->ActiveSelf());
  g.Click("Decorate Button");
  g.Click("Toilet Tab");
  g.Click("Toilet Choice 2");
  g.Click("Hide Button");
  g.Click("Toilet 2");
  ASSERT_TRUE(m.cleaning->Panel->ActiveSelf());
  g.Click("Leave Button");
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kBath);
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 0);
}

namespace {

// The bath with a toilet cleaned and closed: the germ game is open.
class GermGame : public Bath {
 public:
  GermGame() {
    OpenCleanAndClose("Toilet 1", *M().ToiletCloseUps[0]);
    EXPECT_TRUE(M().MiniGamePanel->ActiveSelf());
    ClearSounds();
  }
  SceneObject& Germ(int n) const { return *M().Germs.at(size_t(n - 1)); }
  SceneObject& Slot(int n) const { return *M().Shadows.at(size_t(n - 1)); }
  static game::Drag& Tool(const SceneObject& germ) { return *germ.GetComponent<game::Drag>(); }
};

}  // namespace

TEST(BathGermGame, AGermIsPlacedTheMomentItTouchesItsSlotWhileStillHeld) {
  GermGame g;
  game::BathManager& m = g.M();
  SceneObject& germ = g.Germ(3);
  const Vec3 onSlot = Bath::Middle(g.Slot(3));
  g.Carry(germ, onSlot, /*keepHeld=*/true);
  EXPECT_FALSE(germ.ActiveSelf()) << "hidden at once, the finger still down";
  EXPECT_FALSE(germ.GetComponent<BoxCollider2D>()->Enabled());
  EXPECT_TRUE(g.Slot(3).GetChild(0)->ActiveSelf());
  EXPECT_EQ(m.MatchCounter, 1);
  EXPECT_EQ(Bath::Heard("wow"), 1);
  EXPECT_EQ(Bath::Heard("selection"), 1);
  EXPECT_EQ(Bath::Heard("well done"), 0);

  // The release goes nowhere: the tool still thinks it is held and nothing flies home.
  g.ReleaseAt(onSlot + Vec3{2, 0, 0});
  g.Seconds(0.6);
  EXPECT_TRUE(g.Tool(germ).isColide);
  EXPECT_LT(Vec3::Distance(germ.transform.Position().XY(), onSlot.XY()), 0.05f);
  EXPECT_FALSE(m.ClosePanelBtn->ActiveSelf());
}

TEST(BathGermGame, AGermOnAnotherSlotIsNotPlacedAndGoesHomeWhenLetGo) {
  GermGame g;
  game::BathManager& m = g.M();
  SceneObject& germ = g.Germ(1);
  const Vec3 home = germ.transform.Position();
  g.Carry(germ, Bath::Middle(g.Slot(2)));
  EXPECT_TRUE(germ.ActiveSelf());
  EXPECT_FALSE(g.Slot(2).GetChild(0)->ActiveSelf());
  EXPECT_EQ(m.MatchCounter, 0);
  EXPECT_EQ(Bath::Heard("wow"), 0);
  g.Seconds(0.6);
  EXPECT_LT(Vec3::Distance(germ.transform.Position(), home), 1e-3f);
  EXPECT_TRUE(germ.GetComponent<BoxCollider2D>()->Enabled()) << "it can be picked up again";

  g.Carry(germ, Bath::Middle(g.Slot(1)));
  EXPECT_FALSE(germ.ActiveSelf());
  EXPECT_EQ(m.MatchCounter, 1);
}

TEST(BathGermGame, SixGermsShowTheCloseButtonAndEveryLaterContactSaysWellDoneAgain) {
  GermGame g;
  game::BathManager& m = g.M();
  for (int n = 1; n <= 5; ++n)
    g.Carry(g.Germ(n), Bath::Middle(g.Slot(n)));
  EXPECT_FALSE(m.ClosePanelBtn->ActiveSelf());
  EXPECT_EQ(Bath::Heard("well done"), 0);
  g.Carry(g.Germ(6), Bath::Middle(g.Slot(6)));
  EXPECT_TRUE(m.ClosePanelBtn->ActiveSelf());
  EXPECT_EQ(Bath::Heard("wow"), 6);
  EXPECT_EQ(Bath::Heard("well done"), 1);

  // Something else dragged over the slots: a bath toy with a drag tool, carried across three.
  Handle<SceneObject> toy = m.MiniGamePanel->CreateChild("Rubber Duck");
  toy->AddComponent<Image>()->sprite = Sprite::Find("bath/germ_1");
  toy->AddComponent<Button>();  // takes presses before the board, as the germs do
  toy->AddComponent<BoxCollider2D>()->size = {110, 110};
  toy->AddComponent<game::Drag>();
  toy->transform.SetLocalPosition({0, 60, 0});
  g.Frames(2);
  g.PressAt(Bath::Middle(*toy));
  for (int n : {4, 1, 6}) {
    g.MoveTo(Bath::Middle(g.Slot(n)));
    g.Frames(3);
  }
  g.ReleaseAt(Bath::Middle(g.Slot(6)));
  EXPECT_EQ(Bath::Heard("well done"), 4);
  EXPECT_EQ(Bath::Heard("wow"), 6) << "no germ, no match";
  EXPECT_EQ(m.MatchCounter, 6);
}

TEST(BathGermGame, ClosingPutsEveryGermHomeAndEmptiesTheSlots) {
  GermGame g;
  game::BathManager& m = g.M();
  std::vector<Vec3> starts;
  for (auto& germ : m.Germs)
    starts.push_back(germ->transform.LocalPosition());
  g.PlaceAllGerms();
  g.Click("Close Mini Game Button");
  EXPECT_FALSE(m.MiniGamePanel->ActiveSelf());
  EXPECT_EQ(m.MatchCounter, 0);
  EXPECT_FALSE(m.ClosePanelBtn->ActiveSelf());
  for (size_t j = 0; j < m.Germs.size(); ++j) {
    SceneObject& germ = *m.Germs[j];
    EXPECT_TRUE(germ.ActiveSelf());
    EXPECT_TRUE(germ.GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_LT(Vec3::Distance(germ.transform.LocalPosition(), starts[j]), 1e-3f) << germ.Name();
    EXPECT_FALSE(m.Shadows[j]->GetChild(0)->ActiveSelf());
  }
  for (auto& piece : m.cleaning->colliders)
    EXPECT_TRUE(Bath::ColliderOn(*piece));
  // The room view again, and no second germ game after the next piece.
  g.OpenCleanAndClose("Tub 1", *m.TubCloseUps[0]);
  EXPECT_FALSE(m.MiniGamePanel->ActiveSelf());
  EXPECT_TRUE(m.NextScenebtn->ActiveSelf());
}

// When the germs are all caught, the hand and the big button lead back into the bath; the patty
// kitchen is a smaller choice beside them.
TEST(BathGermGame, TheHandAndTheBigButtonLeadBackIntoTheBath) {
  GermGame g;
  g.PlaceAllGerms();
  ASSERT_TRUE(g.Shown("Close Mini Game Button"));
  ASSERT_TRUE(g.Shown("Play On Button"));
  auto onScreen = [](const char* name) {
    SceneObject& o = *engine::Find(name);
    return o.GetComponent<Image>()->sprite.PixelSize().x * o.transform.LossyScale().x;
  };
  EXPECT_GT(onScreen("Close Mini Game Button"), 1.3f * onScreen("Play On Button"));
  // The hand stands on the button back into the bath, not on the way out.
  auto hands = [](const char* name) {
    int n = 0;
    for (auto& image : engine::Find(name)->GetComponentsInChildren<Image>(false))
      n += image->sprite.Name() == "ui/hand_point";
    return n;
  };
  EXPECT_EQ(hands("Close Mini Game Button"), 1);
  EXPECT_EQ(hands("Play On Button"), 0);
  g.Click("Close Mini Game Button");
  EXPECT_FALSE(g.M().MiniGamePanel->ActiveSelf());
  EXPECT_EQ(g.Open(), game::scenes::kBath);
}

TEST(BathGermGame, ThePlayButtonLeadsThroughTheLoadingScreenToThePattyKitchen) {
  GermGame g;
  g.PlaceAllGerms();
  ASSERT_TRUE(g.Shown("Play On Button"));
  g.Click("Play On Button");
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kFrying);
  EXPECT_EQ(g.E().GetSettings().GetInt("UnlockScene", 0), 0) << "this way out unlocks nothing";
  g.Frames(2);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
  g.Seconds(4.5);
  EXPECT_EQ(g.Open(), game::scenes::kFrying);
}
