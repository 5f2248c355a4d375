// Every touch is answered: a piece already cleaned wobbles with a sound when tapped, a kitchen
// piece let go on its target out of turn says "not yet" (a soft sound and a wobble) on its way
// back to its place, so does a close-up's tool pressed before its turn, and the germ game's
// closing tick clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "game/activities/common/BatterKitchen.h"
#include "tests/play/baking_support.h"
#include "tests/play/bath_support.h"
#include "tests/play/wake_up_support.h"

using engine::SceneObject;
using engine::Vec3;
using shell_test::ShellGame;

namespace {

// How far the object has turned from upright, in degrees.
float Tilt(const SceneObject& o) {
  float z = std::fmod(o.transform.LocalEulerAngles().z + 540.0f, 360.0f) - 180.0f;
  return std::fabs(z);
}

// The most it tilts over the next half second.
float MostTilt(ShellGame& g, const SceneObject& o) {
  float most = 0;
  for (int frame = 0; frame < 30; ++frame) {
    g.Frames(1);
    most = std::max(most, Tilt(o));
  }
  return most;
}

// A room's first piece cleaned and closed, then tapped in the room.
template <class Room>
void TapACleanedPiece(const char* piece, std::function<void(Room&)> afterClose = {}) {
  Room g;
  auto& m = g.M();
  g.Click("Hide Button");
  g.Click(piece);
  const SceneObject* closeUp = g.OpenCloseUp();
  ASSERT_TRUE(closeUp);
  g.CleanPiece(*closeUp);
  g.Click("Done Button");
  if (afterClose) afterClose(g);
  g.Seconds(0.5);
  Room::ClearSounds();
  const SceneObject& cleaned = ShellGame::Find(piece);
  g.Tap(cleaned);
  EXPECT_EQ(Room::Heard("click"), 1);
  EXPECT_GT(MostTilt(g, cleaned), 5.0f) << "it wobbles";
  g.Seconds(0.5);
  EXPECT_LT(Tilt(cleaned), 0.01f) << "and stands upright again";
  EXPECT_FALSE(m.cleaning->Shown()) << "it does not open again";
}

TEST(Answers, ACleanedBedWobblesWhenTapped) {
  TapACleanedPiece<wake_up_testing::WakeUpRoom>("Bed 1");
}
TEST(Answers, ACleanedTubWobblesWhenTapped) {
  // The first piece closed opens the germ game, played and closed first.
  TapACleanedPiece<bath_testing::Bath>("Tub 1", [](bath_testing::Bath& g) {
    g.PlaceAllGerms();
    g.Click("Close Mini Game Button");
  });
}

// A kitchen piece let go on its target before its turn.
struct OutOfTurn {
  const char* name;
  int scene;
  // The piece and its target once the kitchen has opened and played its intro.
  std::function<std::pair<engine::Handle<SceneObject>, engine::Handle<SceneObject>>()> pick;
};

class NotYet : public testing::TestWithParam<OutOfTurn> {};

TEST_P(NotYet, APieceLetGoOnItsTargetOutOfTurnWobblesHomeWithASound) {
  baking_testing::KitchenGame g;
  g.OpenDirect(GetParam().scene);
  g.Seconds(2.5);
  auto [piece, target] = GetParam().pick();
  ASSERT_TRUE(piece && target);
  const Vec3 home = piece->transform.Position();
  ShellGame::ClearSounds();
  g.Drag(*piece, *target, 12, 4);
  EXPECT_EQ(ShellGame::Heard("not yet"), 1);
  EXPECT_GT(MostTilt(g, *piece), 5.0f) << "it wobbles";
  g.Seconds(0.5);
  EXPECT_LT(Tilt(*piece), 0.01f);
  EXPECT_LT(Vec3::Distance(piece->transform.Position(), home), 1e-3f) << "it is home";

  // Taken up again mid-wobble, it is upright in the hand.
  g.Drag(*piece, *target, 12, 4);
  g.Frames(3);
  g.PressAt(*piece);
  g.Frames(1);
  EXPECT_LT(Tilt(*piece), 0.01f) << "upright when taken up mid-wobble";
  g.ReleaseAt(*piece);
  g.Seconds(0.6);

  // Let go away from any target, it goes home as before, quietly.
  ShellGame::ClearSounds();
  g.Drag(*piece, home + Vec3{0, 1.5f, 0}, 12, 4);
  g.Seconds(0.6);
  EXPECT_EQ(ShellGame::Heard("not yet"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, NotYet,
    testing::Values(OutOfTurn{"CupcakeEggBeforeTheMilk", game::scenes::kCupcake,
                              [] {
                                auto& m = *engine::FindObjectOfType<game::BatterKitchen>();
                                return std::pair{m.egg, m.bowl};
                              }},
                    OutOfTurn{"WaffleEggBeforeTheMilk", game::scenes::kWaffle,
                              [] {
                                auto& m = *engine::FindObjectOfType<game::BatterKitchen>();
                                return std::pair{m.egg, m.bowl};
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// The close-up's sponge before its turn cannot be taken, but it answers: "not yet" and a wobble,
// staying in the tray. In its turn a press takes it, with no "not yet".
TEST(Answers, ACloseUpToolPressedBeforeItsTurnSaysNotYet) {
  wake_up_testing::WakeUpRoom g;
  g.Click("Hide Button");
  g.Click("Bed 1");
  SceneObject& sponge = g.Sponge();
  const Vec3 home = sponge.transform.Position();
  ShellGame::ClearSounds();
  g.Tap(sponge);
  EXPECT_EQ(ShellGame::Heard("not yet"), 1);
  EXPECT_GT(MostTilt(g, sponge), 5.0f) << "it wobbles";
  g.Seconds(0.5);
  EXPECT_LT(Tilt(sponge), 0.01f);
  EXPECT_LT(Vec3::Distance(sponge.transform.Position(), home), 1e-3f) << "it stays in the tray";

  for (auto& crack : wake_up_testing::WakeUpRoom::Targets(*g.M().BedCloseUps[0], "crack"))
    g.Knock(*crack);
  ShellGame::ClearSounds();
  g.PressAt(sponge);
  EXPECT_TRUE(baking_testing::KitchenGame::Held(sponge)) << "its turn: taken";
  g.ReleaseAt(sponge);
  EXPECT_EQ(ShellGame::Heard("not yet"), 0);
}

TEST(Answers, TheGermGamesClosingTickClicks) {
  bath_testing::Bath g;
  g.Click("Hide Button");
  g.Click("Toilet 1");
  auto& m = g.M();
  const SceneObject* closeUp = m.ToiletCloseUps[0].Get();
  g.CleanPiece(*closeUp);
  g.Click("Done Button");
  g.PlaceAllGerms();
  bath_testing::Bath::ClearSounds();
  g.Click("Close Mini Game Button");
  EXPECT_EQ(bath_testing::Bath::Heard("Clicked"), 1);
  EXPECT_FALSE(m.MiniGamePanel->ActiveSelf());
}

}  // namespace
