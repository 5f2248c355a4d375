// The bath's germ mini game played through pointer input: what opens it, a germ placed the
// moment it touches its own slot while still held, a germ on the wrong slot taken home, "well
// done" on every contact once all six are placed, the reset that closing it makes, and the
// button that leads on to the patty kitchen.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/Button.h"
#include "game/RunState.h"
#include "game/shell/LoadingScene.h"
#include "tests/play/bath_support.h"

using namespace engine;
using bath_testing::Bath;

namespace {

// The bath with a toilet cleaned and closed: the germ game is open.
class GermGame : public Bath {
 public:
  GermGame() {
    OpenCleanAndClose("Toilet 1", *M().Toilet1Clicked);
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
  for (auto& piece : m.colliders)
    EXPECT_TRUE(Bath::ColliderOn(*piece));
  // The room view again, and no second germ game after the next piece.
  g.OpenCleanAndClose("Tub 1", *m.Tub1Clicked);
  EXPECT_FALSE(m.MiniGamePanel->ActiveSelf());
  EXPECT_TRUE(m.NextScenebtn->ActiveSelf());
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
