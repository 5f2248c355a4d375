// The activity selection: the carousel's slides and its ends, and cards that open once enough
// activities have been finished ("UnlockScene").
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "game/RunState.h"
#include "game/SceneTable.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/Selection.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;
namespace scenes = game::scenes;

namespace {

bool Interactable(const char* button) {
  return engine::Find(button)->GetComponent<engine::Button>()->interactable;
}

// The card named by its button, in world x (0 is the middle of the screen).
float CardX(const char* card) {
  return engine::Find(card)->transform.Position().x;
}

// From the main menu of a first run, as a player comes: the privacy panel, then Play.
void ComeToTheSelection(ShellGame& g) {
  g.Seconds(0.5);
  g.Click("Accept Button");
  g.Seconds(3);
  g.Click("Play Button");
  g.Seconds(1.5);
}

}  // namespace

TEST(SelectionPlay, TheCarouselSlidesCardByCardAndStopsAtBothEnds) {
  ShellGame g(scenes::kSelection);
  auto sel = engine::FindObjectOfType<game::Selection>();
  g.Frames(1);
  g.Click("Accept Button");  // a first run opened straight here meets the privacy panel
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene3.. Selection Start"), 1);
  EXPECT_GT(CardX("Wake Up Card"), 1) << "the first card comes in from the right";
  g.Seconds(1.0);
  EXPECT_NEAR(CardX("Wake Up Card"), 0, 1e-3);
  EXPECT_FALSE(Interactable("Previous Button"));
  EXPECT_TRUE(Interactable("Next Button"));

  g.Click("Previous Button");  // off on the first card: nothing moves
  EXPECT_EQ(sel->counter, 0);

  const char* cards[] = {"Wake Up Card", "Bath Card", "Dress Up Card", "Cooking Card"};
  for (int i = 1; i < 4; ++i) {
    g.Click("Next Button");
    EXPECT_EQ(sel->counter, i) << "counted at once";
    EXPECT_FALSE(Interactable("Next Button")) << "both off while sliding";
    EXPECT_FALSE(Interactable("Previous Button"));
    // Linear: 16 frames of the 30 (the click's frame counts) bring it 16/30 of the way.
    g.Seconds(0.25);
    EXPECT_NEAR(CardX(cards[i - 1]), -15 * 16 / 30.0f, 0.01f);
    EXPECT_NEAR(CardX(cards[i]), 15 - 15 * 16 / 30.0f, 0.01f);
    g.Seconds(0.3);
    EXPECT_NEAR(CardX(cards[i - 1]), -15, 1e-3);
    EXPECT_NEAR(CardX(cards[i]), 0, 1e-3);
    EXPECT_TRUE(Interactable("Previous Button"));
    EXPECT_EQ(Interactable("Next Button"), i != 3) << "Next stays off on the last card";
  }
  EXPECT_TRUE(g.log.Contains("3"));
  sel->Movenext(true);  // past the end: only the counter is logged
  EXPECT_EQ(sel->counter, 3);

  for (int i = 2; i >= 0; --i) {
    g.Click("Previous Button");
    g.Seconds(0.55);
    EXPECT_NEAR(CardX(cards[i + 1]), 15, 1e-3);
    EXPECT_NEAR(CardX(cards[i]), 0, 1e-3);
  }
  EXPECT_EQ(sel->counter, 0);
  EXPECT_FALSE(Interactable("Previous Button"));
  EXPECT_TRUE(Interactable("Next Button"));
}

TEST(SelectionPlay, ALockedCardOpensOnceEnoughActivitiesAreFinished) {
  testing_support::TempDir dir;
  const struct {
    int finished;
    bool dressUp, cooking;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {7, true, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.finished);
    ShellGame g(scenes::kMainMenu, dir.Path().string());
    g.E().GetSettings().SetInt("UnlockScene", c.finished);
    g.E().Scenes().LoadScene(scenes::kSelection);
    g.Frames(2);
    EXPECT_TRUE(Interactable("Wake Up Button")) << "never a dead end";
    EXPECT_TRUE(Interactable("Bath Button"));
    EXPECT_EQ(Interactable("Dress Up Button"), c.dressUp);
    EXPECT_EQ(Interactable("Cooking Button"), c.cooking);
    EXPECT_EQ(g.Shown("Dress Up Lock"), !c.dressUp) << "a locked card shows its padlock";
    EXPECT_EQ(g.Shown("Cooking Lock"), !c.cooking);
  }

  // With one activity done, the dress-up card takes the child through the loading screen.
  ShellGame g(scenes::kMainMenu, dir.Path().string());
  g.E().GetSettings().SetInt("UnlockScene", 0);
  g.E().Scenes().LoadScene(scenes::kSelection);
  g.Seconds(1.1);
  g.Click("Next Button");
  g.Seconds(0.6);
  g.Click("Next Button");
  g.Seconds(0.6);
  g.Click("Dress Up Button");
  EXPECT_EQ(g.Open(), scenes::kSelection) << "locked: the press does nothing";
  g.E().GetSettings().SetInt("UnlockScene", 1);  // an activity's exit raises it
  g.E().Scenes().LoadScene(scenes::kSelection);
  g.Seconds(1.1);  // the card just unlocked is the one that slides in
  g.Click("Dress Up Button");
  EXPECT_EQ(game::Run().sceneInd, scenes::kDressUp);
  EXPECT_EQ(g.Open(), scenes::kLoading);
  g.Seconds(4.1);
  EXPECT_EQ(g.Open(), scenes::kDressUp);
}

// A child's quick taps: the second tap of a double tap lands on Next while it is switched off
// for the slide, and a tap lands on a locked card's button. Neither press may fall through to
// the card behind, and a Next during the first card's slide-in takes that card away for good.
TEST(SelectionPlay, QuickTapsThroughThePointerNeverOpenAnActivity) {
  const struct {
    const char* what;
    double before;   // seconds from the scene's start to the first tap on Next
    int secondTaps;  // taps on Next right after the first
    bool tapLockedCard;
  } cases[] = {
      {"double tap on Next", 1.1, 1, false},
      {"triple tap on Next", 1.1, 2, false},
      {"Next during the slide-in, then the locked card", 0.3, 0, true},
      {"double tap during the slide-in, then the locked card", 0.3, 1, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    ShellGame g(scenes::kMainMenu, dir.Path().string());
    g.E().GetSettings().SetInt("UnlockScene", 0);
    g.E().Scenes().LoadScene(scenes::kSelection);
    g.Frames(2);
    if (g.Shown("Accept Button")) g.Click("Accept Button");
    g.Seconds(c.before);
    auto sel = engine::FindObjectOfType<game::Selection>();
    g.Click("Next Button");
    for (int i = 0; i < c.secondTaps; ++i)
      g.Click("Next Button");
    ASSERT_EQ(g.Open(), scenes::kSelection) << "opened through the loading screen";
    EXPECT_EQ(sel->counter, 1) << "a tap on the switched-off Next moves nothing";
    g.Seconds(0.6);
    EXPECT_NEAR(CardX("Wake Up Card"), -15, 1e-3) << "the first card left and stays gone";
    EXPECT_NEAR(CardX("Bath Card"), 0, 1e-3);
    if (c.tapLockedCard) {
      g.Click("Next Button");
      g.Seconds(0.6);
      EXPECT_NEAR(CardX("Wake Up Card"), -15, 1e-3);
      EXPECT_FALSE(Interactable("Dress Up Button"));
      g.Click("Dress Up Button");
    }
    g.Seconds(0.5);
    EXPECT_EQ(g.Open(), scenes::kSelection) << "no activity opened";
    EXPECT_EQ(game::Run().sceneInd, 0);
  }
}

// A locked card is not dead: a tap wobbles the whole card (frame, picture and lock) with a
// sound, and opens nothing; an open card answers by opening its activity instead.
TEST(SelectionPlay, ALockedCardWobblesWithASoundWhenTappedAndOpensNothing) {
  ShellGame g(scenes::kMainMenu);  // the way a player comes, with the run's sounds
  ComeToTheSelection(g);
  ASSERT_EQ(g.Open(), scenes::kSelection);
  g.Click("Next Button");
  g.Seconds(0.6);
  g.Click("Next Button");
  g.Seconds(0.6);
  ASSERT_FALSE(Interactable("Dress Up Button"));
  auto* audio = engine::Audio::Instance();
  audio->ClearPlayed();
  auto tilt = [] { return engine::Find("Dress Up Card")->transform.LocalEulerAngles().z; };
  g.Click("Dress Up Button");
  g.Frames(4);
  EXPECT_GT(std::abs(tilt()), 2.0f) << "wobbling";
  EXPECT_TRUE(audio->WasPlayed("ding"));
  g.Seconds(0.6);
  EXPECT_NEAR(tilt(), 0, 1e-3) << "back at rest";
  EXPECT_EQ(g.Open(), scenes::kSelection);
  EXPECT_NEAR(CardX("Dress Up Card"), 0, 1e-3) << "still in the middle";

  g.Click("Previous Button");
  g.Seconds(0.6);
  g.Click("Previous Button");
  g.Seconds(0.6);
  audio->ClearPlayed();
  g.Click("Wake Up Button");
  EXPECT_FALSE(audio->WasPlayed("ding")) << "an open card answers by opening";
  EXPECT_EQ(game::Run().sceneInd, scenes::kWakeUp);
}

// The playroom's bunting and toys answer a tap with a sound and a squash or a wobble, and open
// nothing; at every screen shape they stay on the screen, where the child can reach them. The
// banner, while it is up, covers the top of the bunting: it is tapped at its lowest pennants.
TEST(SelectionPlay, TheBuntingAndTheToysAnswerATap) {
  for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ShellGame g(scenes::kMainMenu, {}, false, false, w, h);
    ComeToTheSelection(g);
    ASSERT_EQ(g.Open(), scenes::kSelection);
    const int stored = game::Run().sceneInd;
    const struct {
      const char* name;
      float below;  // reference pixels below the picture's centre
      const char* sound;
      bool wobbles;
    } cases[] = {{"Bunting", 45, "clicked", true},
                 {"Toy Ball", 0, "item_drop", false},
                 {"Toy Blocks", 0, "click", true}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      auto found = engine::Find(c.name);
      ASSERT_TRUE(found) << "a picture of its own, not part of the background";
      engine::SceneObject& o = *found;
      const auto scale = o.transform.LocalScale();
      const auto turn = o.transform.LocalEulerAngles();
      engine::Audio::Instance()->ClearPlayed();
      const float unitsPerPixel = 10.0f / 720;
      const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(
          o.transform.Position() - engine::Vec3{0, c.below * unitsPerPixel, 0});
      ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= w && s.y <= h) << "on the screen";
      engine::Input::Instance()->PushPointer({engine::PointerPhase::Down, {s.x, s.y}, 0});
      g.Frames(1);
      engine::Input::Instance()->PushPointer({engine::PointerPhase::Up, {s.x, s.y}, 0});
      g.Frames(3);
      const bool moved = c.wobbles ? std::abs(o.transform.LocalEulerAngles().z - turn.z) > 1
                                   : std::abs(o.transform.LocalScale().x - scale.x) > 0.02f;
      EXPECT_TRUE(moved);
      EXPECT_TRUE(engine::Audio::Instance()->WasPlayed(c.sound));
      g.Seconds(0.6);
      EXPECT_EQ(g.Open(), scenes::kSelection);
      EXPECT_EQ(game::Run().sceneInd, stored) << "nothing was opened";
    }
  }
}

// The selection opens on what the child should do next, with the only hand on it: the card an
// activity just unlocked, else the first open card not played in this run, else the one after
// the last played; the cards before it wait on the left and Previous leads back to them.
TEST(SelectionPlay, ItOpensOnTheCardToPlayNextWithTheHandOnIt) {
  const char* const cardNames[] = {"Wake Up", "Bath", "Dress Up", "Cooking"};
  const struct {
    const char* what;
    int finished;
    std::vector<int> played;  // cards opened earlier in the run
    int card;
  } cases[] = {
      {"a first start", 0, {}, 0},
      {"the wake-up room finished: dress-up just unlocked", 1, {0}, 2},
      {"the bath finished too: the cooking card", 2, {0, 2, 1}, 3},
      {"all open, wake-up not yet played in this run", 5, {3, 1, 2}, 0},
      {"all open and played: after the last played", 5, {0, 1, 2, 3, 1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    ShellGame g(scenes::kMainMenu, dir.Path().string());
    g.E().GetSettings().SetInt("UnlockScene", c.finished);
    game::Run().cardsOpened = c.played;
    g.E().Scenes().LoadScene(scenes::kSelection);
    g.Frames(2);
    if (g.Shown("Accept Button")) g.Click("Accept Button");
    g.Seconds(1.5);
    auto sel = engine::FindObjectOfType<game::Selection>();
    EXPECT_EQ(sel->counter, c.card);
    for (int i = 0; i < 4; ++i) {
      const std::string name = cardNames[i];
      const float want = i < c.card ? -15.f : i == c.card ? 0.f : 15.f;
      EXPECT_NEAR(CardX((name + " Card").c_str()), want, 1e-3) << name;
      EXPECT_EQ(g.Shown(name + " Hand"), i == c.card) << name << "'s hand";
    }
    EXPECT_EQ(Interactable("Previous Button"), c.card > 0);
    EXPECT_EQ(Interactable("Next Button"), c.card < 3);
    if (c.card > 0) {
      g.Click("Previous Button");
      g.Seconds(0.6);
      EXPECT_NEAR(CardX((std::string(cardNames[c.card - 1]) + " Card").c_str()), 0, 1e-3)
          << "the card before slides in from the left";
    }
  }
}

// The kitchen chooser's hand stands on the first dish not cooked in this run, and leaves it
// for the next once it was chosen.
TEST(SelectionPlay, TheKitchenChoosersHandPointsAtTheNextDish) {
  const struct {
    std::vector<int> cooked;  // kitchens opened earlier in the run (build indices)
    const char* card;
  } cases[] = {{{}, "Pizza Card"},
               {{scenes::kPizza}, "Cupcake Card"},
               {{scenes::kPizza, scenes::kCupcake, scenes::kWaffle}, "Pancake Waffle Card"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    ShellGame g(scenes::kMainMenu);
    game::Run().kitchensOpened = c.cooked;
    g.E().Scenes().LoadScene(scenes::kKitchen);
    g.Frames(2);
    if (g.Shown("Accept Button")) g.Click("Accept Button");
    g.Seconds(0.5);
    const auto hand = engine::Find("Kitchen Hand")->transform.Position();
    const auto pizzaHand = engine::Vec3{-300, 20, 0} - engine::Vec3{-390, 110, 0};
    const auto card = engine::Find(c.card)->transform.Position();
    const float unitsPerPixel = 10.0f / 720;
    EXPECT_NEAR(hand.x - card.x, pizzaHand.x * unitsPerPixel, 0.2f);
    EXPECT_NEAR(hand.y - card.y, pizzaHand.y * unitsPerPixel, 0.2f);
  }
}
