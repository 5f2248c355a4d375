// The cleaning close-up both rooms share, played in each room's real scene file: a piece opened
// from the room view shows its close-up with the tool tray, the hammer knocks the cracks away,
// the sponge foams every spot and the towel wipes it, each tool armed only in its turn; closing
// the piece gives the room back; and a towel let go just before the close is not left armed
// for the next piece.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "game/interaction/Drag.h"
#include "game/interaction/ScaleLoopHelper.h"
#include "game/shell/MyButton.h"
#include "tests/play/bath_support.h"
#include "tests/play/wake_up_support.h"

using namespace engine;

namespace {

// What a room's test needs to know: the piece cleaned first, its close-up, its opened flag and
// the dirt it shows in the room, the room-view hint at it; a second piece; and what stands between
// closing the first piece and pressing the second.
struct WakeUp {
  using Game = wake_up_testing::WakeUpRoom;
  using Manager = game::AwakeManager;
  static constexpr const char* kPiece = "Bed 1";
  static SceneObject& CloseUp(Manager& m) { return *m.BedCloseUps[0]; }
  static bool Opened(Manager& m) { return m.bedOpened[0]; }
  static SceneObject& Piece(Manager& m) { return *m.Beds[0]; }
  static SceneObject& Dirt(Manager& m) { return *m.Beds[0]; }
  static SceneObject& Hint(Manager& m) { return *m.bedHint; }
  static constexpr const char* kNextPiece = "Side Table 1";
  static SceneObject& NextCloseUp(Manager& m) { return *m.SideTableCloseUps[0]; }
  static void BeforeNextPiece(Game&) {}
};

struct Bath {
  using Game = bath_testing::Bath;
  using Manager = game::BathManager;
  static constexpr const char* kPiece = "Tub 1";
  static SceneObject& CloseUp(Manager& m) { return *m.TubCloseUps[0]; }
  static bool Opened(Manager& m) { return m.tubOpened[0]; }
  static SceneObject& Piece(Manager& m) { return *m.Tubs[0]; }
  static SceneObject& Dirt(Manager& m) { return *m.TubDirt[0]; }
  static SceneObject& Hint(Manager& m) { return *m.tubHint; }
  static constexpr const char* kNextPiece = "Toilet 1";
  static SceneObject& NextCloseUp(Manager& m) { return *m.ToiletCloseUps[0]; }
  // The first piece closed opens the germ game over the room.
  static void BeforeNextPiece(Game& g) {
    g.PlaceAllGerms();
    g.Click("Close Mini Game Button");
  }
};

template <class Room>
class CloseUp : public testing::Test {};
using Rooms = testing::Types<WakeUp, Bath>;
struct RoomName {
  template <class Room>
  static std::string GetName(int) {
    return std::is_same_v<Room, WakeUp> ? "WakeUp" : "Bath";
  }
};
TYPED_TEST_SUITE(CloseUp, Rooms, RoomName);

}  // namespace

TYPED_TEST(CloseUp, APieceIsCleanedWithTheHammerThenTheSpongeThenTheTowel) {
  using Room = TypeParam;
  using Game = typename Room::Game;
  Game g;
  auto& m = g.M();
  g.Click("Hide Button");

  // The close-up, the tray, the hammer first and pulsing.
  g.Click(Room::kPiece);
  ASSERT_TRUE(m.cleaning->Panel->ActiveSelf());
  EXPECT_TRUE(Room::CloseUp(m).ActiveSelf());
  EXPECT_TRUE(Room::Opened(m));
  EXPECT_EQ(m.cleaning->piecesOpened, 1);
  EXPECT_FALSE(Room::Hint(m).ActiveSelf()) << "the piece's hint goes once it is opened";
  EXPECT_TRUE(m.cleaning->hammerInd->ActiveSelf());
  EXPECT_TRUE(g.Hammer().ActiveSelf());
  EXPECT_TRUE(g.Sponge().ActiveSelf());
  EXPECT_TRUE(m.cleaning->toolTray[0]->Enabled());
  EXPECT_TRUE(g.Hammer()
                  .FindChild("Hammer Art")
                  ->template GetComponent<game::ScaleLoopHelper>()
                  ->Enabled());
  EXPECT_FALSE(Game::ColliderOn(g.Sponge())) << "the sponge waits for the cracks";
  EXPECT_FALSE(Game::ColliderOn(g.Towel()));
  EXPECT_FALSE(Room::Piece(m).template GetComponent<game::MyButton>())
      << "an opened piece cannot be pressed again";
  for (size_t i = 0; i < Room::Dirt(m).ChildCount(); ++i)
    EXPECT_FALSE(Room::Dirt(m).ChildRaw(i)->ActiveSelf());
  for (auto& piece : m.cleaning->colliders)
    EXPECT_FALSE(Game::ColliderOn(*piece));

  // The cracks knocked away one by one; the hammer comes home each time and is put down.
  Vec3 hammerHome = g.Hammer().transform.Position();
  auto cracks = Game::Targets(Room::CloseUp(m), "crack");
  auto spots = Game::Targets(Room::CloseUp(m), "dust");
  ASSERT_EQ(cracks.size(), 2u);
  ASSERT_EQ(spots.size(), 3u);
  for (auto& crack : cracks) {
    g.Knock(*crack);
    EXPECT_FALSE(crack->ActiveSelf());
    EXPECT_EQ(Game::Alpha(*crack), 0);
    EXPECT_EQ(g.Hammer().transform.Parent(), &m.cleaning->Parent->transform);
    EXPECT_LT(Vec3::Distance(g.Hammer().transform.Position(), hammerHome), 1e-3f);
    EXPECT_EQ(g.Hammer().transform.LocalScale(), (Vec3{1.2f, 1.2f, 1.2f}));
  }
  EXPECT_EQ(Game::Heard("hammer"), 2);
  EXPECT_FALSE(m.cleaning->hammerInd->ActiveSelf());
  EXPECT_TRUE(m.cleaning->spongeInd->ActiveSelf());
  EXPECT_TRUE(Game::ColliderOn(g.Sponge()));
  EXPECT_FALSE(g.Hammer().template GetComponent<game::Drag>()->Enabled())
      << "the hammer is put down";

  // Every spot foamed, then every spot wiped.
  Vec3 spongeHome = g.Sponge().transform.Position();
  for (auto& spot : spots) {
    g.Scrub(g.Sponge(), *spot, 4);
    EXPECT_EQ(Game::Alpha(*spot->GetChild(0)), 1.0f);
  }
  EXPECT_TRUE(m.cleaning->towelInd->ActiveSelf());
  EXPECT_TRUE(Game::ColliderOn(g.Towel()));
  EXPECT_EQ(g.Sponge().template GetComponent<game::Drag>()->Enabled(),
            !m.cleaning->spongeDragOffWhenDone);
  // Put down at its last contact while still in the hand, it went home rather than staying
  // stuck on the spot for the next piece.
  EXPECT_FALSE(g.Sponge().template GetComponent<game::Drag>()->isColide);
  EXPECT_LT(Vec3::Distance(g.Sponge().transform.Position(), spongeHome), 1e-3f);
  for (auto& spot : spots) {
    g.Scrub(g.Towel(), *spot, 4);
    EXPECT_FALSE(spot->ActiveSelf());
  }
  EXPECT_EQ(Game::Heard("brush"), 24);
  EXPECT_EQ(Game::Heard("well done"), 1);
  EXPECT_EQ(m.cleaning->taskCounter, 0);
  EXPECT_TRUE(g.Shown("Done Button"));
  EXPECT_FALSE(g.Hammer().ActiveSelf());
  EXPECT_FALSE(g.Sponge().ActiveSelf());
  EXPECT_FALSE(g.Towel().template GetComponent<Image>()->Enabled());
  EXPECT_FALSE(m.cleaning->toolTray[0]->Enabled());

  // Closed, the room is back with its pieces pressable and the hammer ready for the next one.
  g.Click("Done Button");
  EXPECT_FALSE(m.cleaning->Panel->ActiveSelf());
  EXPECT_FALSE(Room::CloseUp(m).ActiveSelf());
  EXPECT_FALSE(m.NextScenebtn->ActiveSelf()) << "one piece is not enough to leave";
  EXPECT_TRUE(m.cleaning->hammer->template GetComponent<game::Drag>()->Enabled());
  for (auto& piece : m.cleaning->colliders)
    EXPECT_TRUE(Game::ColliderOn(*piece));
}

TYPED_TEST(CloseUp, ATowelLetGoJustBeforeTheCloseIsNotArmedForTheNextPiece) {
  using Room = TypeParam;
  using Game = typename Room::Game;
  Game g;
  auto& m = g.M();
  g.Click("Hide Button");
  g.Click(Room::kPiece);
  auto spots = Game::Targets(Room::CloseUp(m), "dust");
  for (auto& crack : Game::Targets(Room::CloseUp(m), "crack"))
    g.Knock(*crack);
  for (auto& spot : spots)
    g.Scrub(g.Sponge(), *spot, 4);
  for (size_t i = 0; i + 1 < spots.size(); ++i)
    g.Scrub(g.Towel(), *spots[i], 4);

  // The last wipe, let go away from the tray, and Done pressed while the towel is still on its
  // way home.
  const Vec3 home = Game::Middle(g.Towel());
  const Vec3 away = home + Vec3{-1.5f, 0, 0};
  g.PressAt(home);
  for (int i = 0; i < 4; ++i) {
    g.MoveTo(*spots.back());
    g.Frames(3);
    g.MoveTo(away);
    g.Frames(3);
  }
  ASSERT_TRUE(m.cleaning->next->ActiveSelf());
  g.ReleaseAt(away);
  g.Click("Done Button");
  g.Seconds(1);
  EXPECT_FALSE(Game::ColliderOn(g.Towel()));
  EXPECT_LT(Vec3::Distance(Game::Middle(g.Towel()), home), 1e-3f) << "it is home";

  // The next piece starts with the hammer; the towel waits for the foam.
  Room::BeforeNextPiece(g);
  g.Click(Room::kNextPiece);
  ASSERT_TRUE(Room::NextCloseUp(m).ActiveSelf());
  EXPECT_FALSE(Game::ColliderOn(g.Towel()));
  EXPECT_FALSE(Game::ColliderOn(g.Sponge()));
}
