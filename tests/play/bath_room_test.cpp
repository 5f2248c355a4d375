// The bath played through pointer input in its real scene file: from the selection's bath card,
// decorating, cleaning a tub with the hammer, the sponge and the towel, the germ mini game that
// its close opens, a toilet, and the way out to the selection with "UnlockScene" raised; then
// the cases where the order of the room's steps could go wrong.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/interaction/ScaleLoopHelper.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MyButton.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"
#include "tests/play/bath_support.h"

using namespace engine;
using bath_testing::Bath;

namespace {

// Closes the interstitial the loading screen may have left over the scene.
void CloseInterstitial(Bath& g) {
  sdk::ads::LocalAdsService* ads = sdk::Services::Find()->LocalAds();
  ASSERT_NE(ads, nullptr);
  while (ads->Shown().card != sdk::ads::LocalAdsService::Presentation::Card::None) {
    ASSERT_LT(Time::RealTime(), 60.0) << "the card never closes";
    g.Frames(1);
    ads->PressClose();
  }
  g.Frames(1);
}

}  // namespace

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
  CloseInterstitial(g);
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
      {"Mat Tab", "Mat Choice 3", m.MatsRenderer, "bath/mat_3"},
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
  EXPECT_TRUE(m.Tub3->ActiveSelf());
  EXPECT_FALSE(m.Tub1->ActiveSelf());
  g.Click("Toilet Tab");
  g.Click("Toilet Choice 2");
  EXPECT_TRUE(m.toilet2->ActiveSelf());
  EXPECT_FALSE(m.toilet1->ActiveSelf());
  EXPECT_EQ(Bath::Heard("selection"), 7);
  EXPECT_EQ(Bath::Heard("Clicked"), 7);

  // The furniture cannot be pressed while the panel is up.
  g.Click("Tub 3");
  EXPECT_FALSE(m.Panel->ActiveSelf());

  // Room view: the hints point at the pieces still to clean.
  g.Click("Hide Button");
  EXPECT_FALSE(m.SelectionHide->ActiveSelf());
  EXPECT_FALSE(g.Shown("Toilet Choices"));
  EXPECT_TRUE(g.Shown("Decorate Button"));
  EXPECT_TRUE(m.bedind->ActiveSelf());
  EXPECT_TRUE(m.rackind->ActiveSelf());

  // The tub: its close-up, the tray, the hammer first and pulsing.
  g.Click("Tub 3");
  ASSERT_TRUE(m.Panel->ActiveSelf());
  EXPECT_TRUE(m.Tub3Clicked->ActiveSelf());
  EXPECT_TRUE(m.Tub3Wroking);
  EXPECT_EQ(m.FinalCount, 1);
  EXPECT_FALSE(m.bedind->ActiveSelf());
  EXPECT_TRUE(m.hammerInd->ActiveSelf());
  EXPECT_TRUE(g.Hammer().ActiveSelf());
  EXPECT_TRUE(m.GRID1->Enabled());
  EXPECT_TRUE(g.Hammer().FindChild("Hammer Art")->GetComponent<game::ScaleLoopHelper>()->Enabled());
  EXPECT_FALSE(Bath::ColliderOn(g.Sponge())) << "the sponge waits for the cracks";
  EXPECT_FALSE(Bath::ColliderOn(g.Towel()));
  EXPECT_FALSE(m.Tub3->GetComponent<game::MyButton>()) << "an opened piece cannot be pressed again";
  for (size_t i = 0; i < m.abbu3->ChildCount(); ++i)
    EXPECT_FALSE(m.abbu3->ChildRaw(i)->ActiveSelf());
  for (auto& piece : m.colliders)
    EXPECT_FALSE(Bath::ColliderOn(*piece));

  Vec3 hammerHome = g.Hammer().transform.Position();
  auto cracks = Bath::Targets(*m.Tub3Clicked, "crack");
  auto spots = Bath::Targets(*m.Tub3Clicked, "dust");
  ASSERT_EQ(cracks.size(), 2u);
  ASSERT_EQ(spots.size(), 3u);
  for (auto& crack : cracks) {
    g.Knock(*crack);
    EXPECT_FALSE(crack->ActiveSelf());
    EXPECT_EQ(Bath::Alpha(*crack), 0);
    EXPECT_EQ(g.Hammer().transform.Parent(), &m.Parent->transform);
    EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), hammerHome), 1e-3f);
  }
  EXPECT_EQ(Bath::Heard("hammer"), 2);
  EXPECT_FALSE(m.hammerInd->ActiveSelf());
  EXPECT_TRUE(m.spongInd->ActiveSelf());
  EXPECT_TRUE(Bath::ColliderOn(g.Sponge()));
  EXPECT_FALSE(g.Hammer().GetComponent<game::Drag>()->Enabled()) << "the hammer is put down";

  for (auto& spot : spots) {
    g.Rub(g.Sponge(), *spot, 4);
    EXPECT_EQ(Bath::Alpha(*spot->GetChild(0)), 1.0f);
  }
  EXPECT_TRUE(m.KapraInd->ActiveSelf());
  EXPECT_TRUE(Bath::ColliderOn(g.Towel()));
  for (auto& spot : spots) {
    g.Rub(g.Towel(), *spot, 4);
    EXPECT_FALSE(spot->ActiveSelf());
  }
  EXPECT_EQ(Bath::Heard("brush"), 24);
  EXPECT_EQ(Bath::Heard("well done"), 1);
  EXPECT_TRUE(g.Shown("Done Button"));
  EXPECT_FALSE(g.Hammer().ActiveSelf());
  EXPECT_FALSE(g.Sponge().ActiveSelf());
  EXPECT_FALSE(g.Towel().GetComponent<Image>()->Enabled());
  EXPECT_FALSE(m.GRID1->Enabled());

  // Closing the first piece opens the germ game.
  g.Click("Done Button");
  EXPECT_FALSE(m.Panel->ActiveSelf());
  EXPECT_FALSE(m.Tub3Clicked->ActiveSelf());
  ASSERT_TRUE(m.MiniGamePanel->ActiveSelf());
  EXPECT_FALSE(m.NextScenebtn->ActiveSelf()) << "one piece is not enough to leave";
  EXPECT_TRUE(m.hammer->GetComponent<game::Drag>()->Enabled());
  for (auto& piece : m.colliders)
    EXPECT_TRUE(Bath::ColliderOn(*piece));
  g.Click("Toilet 2");
  EXPECT_FALSE(m.Panel->ActiveSelf()) << "the germ game covers the room";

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
  EXPECT_TRUE(m.rackind->ActiveSelf());
  g.OpenCleanAndClose("Toilet 2", *m.Toilet2Clicked);
  EXPECT_TRUE(m.Toilet2Wroking);
  EXPECT_FALSE(m.rackind->ActiveSelf());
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
  EXPECT_FALSE(game::BathManager::instance) << "the room's manager is gone with its scene";
}
