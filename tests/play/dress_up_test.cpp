// The dressing room played as a child plays it: category buttons, choices, the bursts and
// sounds of every change, the button to go on once all five categories are worn, and the way
// out to the mini game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RectTransform.h"
#include "game/RunState.h"
#include "game/shell/LoadingScene.h"
#include "tests/play/dress_up_support.h"

using dress_up_testing::DressRoom;
using game::DressUp;

namespace {

// Categories are numbered from 0 to kAll - 1, and the same number picks the name, the grid, the
// worn item and the burst, so a loop over it covers the whole room.
constexpr int kAll = DressUp::kCategories;

// Joins the names of all open grids with "+", so two left open read as "Cap Grid+Lens Grid" and
// fail a comparison with a single name; with none open the result is empty.
std::string OpenGrid(const DressUp& d) {
  std::string open;
  for (const auto& g : d.Grids)
    if (g->ActiveInHierarchy()) open += (open.empty() ? "" : "+") + g->Name();
  return open;
}

// Gives the live particle system, so a caller can clear it as well as count it. at() throws on a
// category without a burst, and a negative one turns into a huge index and throws too.
engine::ParticleSystem& Burst(const DressUp& d, int category) {
  return *d.Particles.at(size_t(category));
}

}  // namespace

TEST(DressUpPlay, FromTheSelectionCardToTheMiniGame) {
  DressRoom g(/*viaSelection=*/true);
  g.E().GetSettings().SetInt("UnlockScene", 1);  // the wake-up room is done: the card is open
  g.Click("Accept Button");                      // the privacy panel of a first run
  g.Click("Play Button");
  g.Frames(2);
  ASSERT_EQ(g.Open(), game::scenes::kSelection);
  g.Seconds(1.2);  // the card just unlocked is the one on screen
  g.Click("Dress Up Button");
  g.Seconds(4.5);  // the loading screen's two halves
  ASSERT_EQ(g.Open(), game::scenes::kDressUp);
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene6.. Dress Scene Start"), 1);
  // The loading screen's interstitial may still cover the room; the player closes it.
  g.CloseAd();

  // Dress() dereferences what it finds in the open scene, so it can be called only after the room
  // has opened.
  DressUp& d = g.Dress();
  EXPECT_FALSE(d.Next->ActiveSelf()) << "nothing is worn yet";
  EXPECT_EQ(OpenGrid(d), "Cap Grid");
  for (int c = 0; c < kAll; ++c)
    EXPECT_EQ(g.Worn(c), "") << dress_up_testing::kCategory[c];

  // The menu's own clicks must not enter the counts below.
  DressRoom::ClearSounds();
  // Deliberately not the category order: Next has to depend on how many categories are worn, not
  // on reaching the last one.
  const int order[kAll] = {DressUp::kShoes, DressUp::kCap, DressUp::kLens, DressUp::kMuffler,
                           DressUp::kGlasses};
  for (int c : order)
    g.Choose(c, 2);
  for (int c = 0; c < kAll; ++c)
    EXPECT_EQ(g.Worn(c), DressRoom::Item(c, 2));
  EXPECT_TRUE(d.Next->ActiveInHierarchy());
  EXPECT_EQ(DressRoom::Heard("selection"), 5);
  EXPECT_EQ(DressRoom::Heard("wow"), 1);
  // Five button presses at five sounds each make 25, which leaves none for the taps on the
  // choices.
  EXPECT_EQ(DressRoom::Heard("Clicked"), 5 * kAll) << "each category button clicks once a grid";

  // A known value, so that a write by the way out would show in the check after it.
  game::Run().sceneInd = 6;
  g.Click("Next Button");
  EXPECT_EQ(g.Open(), game::scenes::kTomatoSlicing) << "opened directly, not through loading";
  EXPECT_EQ(game::Run().sceneInd, 6) << "the way out stores nothing";
  auto events = g.Records("analytics.jsonl");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["name"], "GamePlay");
  // The comparison is exact, trailing space included; the count after it rules out a second such
  // event earlier in the run.
  EXPECT_EQ(events.back()["params"], nlohmann::json({{"GameStart", "Game Completed "}}));
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Game Completed "), 1);
}

TEST(DressUpPlay, FourCategoriesNeverShowNextTheFirstChoiceInTheFifthDoes) {
  for (int last = 0; last < kAll; ++last) {
    SCOPED_TRACE(dress_up_testing::kCategory[last]);
    // A new room for each pass, so nothing worn in the pass before counts toward the five.
    DressRoom g;
    DressUp& d = g.Dress();
    // Three rounds over four categories make 12 changes, well over five, so counting changes
    // instead of categories worn would show Next too early.
    for (int round = 1; round <= 3; ++round)
      for (int c = 0; c < kAll; ++c)
        if (c != last) g.Choose(c, round);
    EXPECT_FALSE(d.Next->ActiveSelf());
    EXPECT_EQ(DressRoom::Heard("wow"), 0);
    EXPECT_EQ(DressRoom::Heard("selection"), 3 * (kAll - 1));

    g.Choose(last, 4);
    EXPECT_TRUE(d.Next->ActiveInHierarchy());
    EXPECT_EQ(DressRoom::Heard("wow"), 1);
  }
}

TEST(DressUpPlay, OnceAllAreWornEveryChangePlaysSelectionAndWowAndBursts) {
  DressRoom g;
  DressUp& d = g.Dress();
  for (int c = 0; c < kAll; ++c)
    g.Choose(c, 1);
  ASSERT_TRUE(d.Next->ActiveInHierarchy());
  g.Seconds(2);  // every burst has finished

  // The shoes' grid is open: further taps in it, the same choice again, then other grids.
  struct Tap {
    // Choices count from 1, as Choose takes them. The second and fourth taps pick what is already
    // worn, so the sounds and the burst cannot depend on the sprite changing.
    int category, choice;
  } taps[] = {{DressUp::kShoes, 3}, {DressUp::kShoes, 3}, {DressUp::kCap, 4}, {DressUp::kLens, 1}};
  int n = 0;
  for (const Tap& t : taps) {
    ++n;
    DressRoom::ClearSounds();
    // Particles from the tap before may still be flying in the same system; once they are cleared,
    // a count above zero can only come from this tap.
    Burst(d, t.category).Clear();
    g.Choose(t.category, t.choice);
    EXPECT_EQ(DressRoom::Heard("selection"), 1) << "tap " << n;
    EXPECT_EQ(DressRoom::Heard("wow"), 1) << "tap " << n;
    EXPECT_GT(Burst(d, t.category).ParticleCount(), 0u) << "tap " << n;
    EXPECT_EQ(g.Worn(t.category), DressRoom::Item(t.category, t.choice));
    EXPECT_TRUE(d.Next->ActiveInHierarchy());
  }
}

TEST(DressUpPlay, ChoosingTwiceInACategoryWearsTheLastChoiceOnlyThere) {
  for (int c = 0; c < kAll; ++c) {
    SCOPED_TRACE(dress_up_testing::kCategory[c]);
    DressRoom g;
    DressUp& d = g.Dress();
    g.Choose(c, 3);
    EXPECT_EQ(g.Worn(c), DressRoom::Item(c, 3));
    // Read straight after the tap, while the first burst is still alive, to be the mark the second
    // must exceed.
    const size_t firstBurst = Burst(d, c).ParticleCount();
    EXPECT_GT(firstBurst, 0u);
    // A second tap while the first burst is still flying gets a burst of its own.
    g.Click("Choice 1");
    EXPECT_EQ(g.Worn(c), DressRoom::Item(c, 1));
    // Strictly more than before: a second tap that merely restarted the burst with the same number
    // of particles would fail here.
    EXPECT_GT(Burst(d, c).ParticleCount(), firstBurst);
    EXPECT_EQ(DressRoom::Heard("selection"), 2);
    for (int other = 0; other < kAll; ++other) {
      if (other == c) continue;
      EXPECT_EQ(g.Worn(other), "") << dress_up_testing::kCategory[other];
      EXPECT_EQ(Burst(d, other).ParticleCount(), 0u) << dress_up_testing::kCategory[other];
    }
    EXPECT_FALSE(d.Next->ActiveSelf());
  }
}

// One room serves all 25 pairs, because the first click sets the starting grid each time. The
// pairs include from equal to to, so pressing the open grid's own button must leave it open.
TEST(DressUpPlay, ACategoryButtonShowsOnlyItsGridWhicheverWasOpen) {
  DressRoom g;
  DressUp& d = g.Dress();
  for (int from = 0; from < kAll; ++from)
    for (int to = 0; to < kAll; ++to) {
      g.Click(std::string(dress_up_testing::kCategory[from]) + " Button");
      // Placed between the two clicks so that only the second one is heard.
      DressRoom::ClearSounds();
      g.Click(std::string(dress_up_testing::kCategory[to]) + " Button");
      EXPECT_EQ(OpenGrid(d), std::string(dress_up_testing::kCategory[to]) + " Grid")
          << "from " << from;
      EXPECT_GE(DressRoom::Heard("Clicked"), 1);
    }
}

TEST(DressUpPlay, NothingChangesWhileThePauseOverlayIsOpen) {
  DressRoom g;
  DressUp& d = g.Dress();
  auto choice = engine::Find("Choice 1");
  ASSERT_TRUE(choice);
  // Noted before the panel opens, so the tap can be aimed at the spot where the choice lies
  // beneath it.
  const engine::Vec3 at = choice->transform.Position();
  g.Click("Settings Button");
  ASSERT_TRUE(g.Shown("Setting Panel"));
  g.Tap(at);
  EXPECT_EQ(g.Worn(DressUp::kCap), "");
  g.Click("Close Button");
  // The same choice works once the panel is closed, which shows that the panel held the earlier
  // tap. The cap's grid is open from the start, so this is a cap.
  g.Click("Choice 1");
  EXPECT_EQ(g.Worn(DressUp::kCap), DressRoom::Item(DressUp::kCap, 1));
  EXPECT_FALSE(d.Next->ActiveSelf());
}

TEST(DressUpPlay, EveryButtonIsBigEnoughForASmallFinger) {
  DressRoom g;
  DressUp& d = g.Dress();
  for (int c = 0; c < kAll; ++c)
    g.Choose(c, 1);  // Next is shown too
  int buttons = 0;
  // Play never has all the grids open at once; here it lets the choices of every category be
  // measured in one pass.
  for (const auto& grid : d.Grids)
    grid->SetActive(true);
  auto canvas = engine::Find("Dress Up Canvas");
  ASSERT_TRUE(canvas);
  for (const auto& b : canvas->GetComponentsInChildren<engine::Button>()) {
    const engine::SceneObject& o = b->Object();
    const engine::Rect r = engine::UiLocalRect(o, {0, 0});
    const engine::Vec3 scale = o.transform.LossyScale();
    // Local size times scale gives world units, and dividing by this gives reference pixels: a
    // width of 300 at scale 0.01 with 0.02 units per pixel is 150, above the 96 required. A
    // mirrored button has a negative scale, hence the abs.
    const float perPixel = engine::Canvas::UnitsPerReferencePixel();
    EXPECT_GE(r.width * std::abs(scale.x) / perPixel, 96.0f) << o.Name();
    EXPECT_GE(r.height * std::abs(scale.y) / perPixel, 96.0f) << o.Name();
    ++buttons;
  }
  // 5 + 20 + 1 = 26; without this count the loop would pass even if it found no buttons.
  EXPECT_EQ(buttons, kAll + kAll * 4 + 1) << "category buttons, four choices each, Next";
}

TEST(DressUpPlay, TheHandRestsOnTheNextThingToPress) {
  DressRoom g;
  auto hand = engine::FindObjectOfType<game::DressUpHand>();
  ASSERT_TRUE(hand);
  // What the hand points at, and whether the fingertip (the hand's origin) is on it.
  auto pointsAt = [&] {
    // One frame lets the hand react to the last click before it is read.
    g.Frames(1);
    auto target = hand->Target();
    if (!target) return std::string("nothing");
    const engine::Rect r = engine::UiLocalRect(*target, {0, 0});
    // The rectangle is in the target's own space, so the fingertip is brought into that space
    // before comparing; the edges count as on it.
    const engine::Vec3 tip =
        target->transform.InverseTransformPoint(hand->hand->transform.Position());
    const bool on =
        tip.x >= r.x && tip.x <= r.x + r.width && tip.y >= r.y && tip.y <= r.y + r.height;
    // Target and aim go into one string, so a hand aimed badly reads "Choice 1 (fingertip off it)"
    // and fails the same comparison.
    return target->Name() + (on ? "" : " (fingertip off it)");
  };
  EXPECT_EQ(pointsAt(), "Choice 1") << "a cap to choose in the open grid";
  g.Click("Choice 2");
  // With the cap worn, the open grid has nothing left to ask for, so the hand moves to the first
  // bare category in order.
  EXPECT_EQ(pointsAt(), "Glasses Button");
  g.Click("Shoes Button");
  // A bare category whose grid is open comes before an earlier bare one, here the glasses.
  EXPECT_EQ(pointsAt(), "Choice 1") << "the open grid's category is still bare";
  g.Click("Choice 1");
  EXPECT_EQ(pointsAt(), "Glasses Button");
  for (int c : {DressUp::kGlasses, DressUp::kLens})
    g.Choose(c, 1);
  EXPECT_EQ(pointsAt(), "Muffler Button");
  g.Choose(DressUp::kMuffler, 1);
  EXPECT_EQ(pointsAt(), "Next Button");
}

TEST(DressUpPlay, AChoiceOrGridTheSceneDoesNotHaveChangesNothing) {
  DressRoom g;
  DressUp& d = g.Dress();
  // Must exist before the calls below, whose errors it collects.
  engine::LogCapture log;
  // Called directly, since the buttons offer only valid choices: "Choice 4" is index 3, so 4 is
  // one past the end and -1 one before the start. Grids likewise end at 4.
  d.GlassesChange(4);  // choices are 0 to 3
  d.MufflerChange(-1);
  d.OpenGrids(5);
  EXPECT_EQ(g.Worn(DressUp::kGlasses), "");
  EXPECT_EQ(g.Worn(DressUp::kMuffler), "");
  EXPECT_EQ(OpenGrid(d), "Cap Grid");
  EXPECT_EQ(DressRoom::Heard("selection") + DressRoom::Heard("Clicked"), 0);
  EXPECT_TRUE(log.ContainsError("GlassesChange has no choice 4"));
  EXPECT_TRUE(log.ContainsError("there is no grid 5"));
}
