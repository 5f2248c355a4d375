// The drag tool variants as their differences from Drag (ItemDragM, CupCakeDrag,
// UniversalDrag), and Drag's return operations in a room.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/interaction/CupCakeDrag.h"
#include "game/interaction/Drag.h"
#include "game/interaction/ItemDragM.h"
#include "game/interaction/UniversalDrag.h"
#include "tests/game/drag_support.h"

using namespace engine;
using drag_testing::DragWorld;
using drag_testing::ExpectNear;

TEST(ItemDragM, ReturnsToItsFirstPickUpEvenAfterAStepMovedIt) {
  DragWorld w;
  auto tool = w.MakeTool<game::ItemDragM>({-2, 0, 0});
  SceneObject& o = tool->Object();
  w.DragTo({-2, 0, 0}, {1, 1, 0});
  ExpectNear(o.transform.Position(), {-2, 0, 0});
  // Only the first pick-up stores the way home. The second drag starts at (3, -2) but still ends
  // at (-2, 0), where the first one began.
  o.transform.SetPosition({3, -2, 0});  // a kitchen step puts it elsewhere
  w.DragTo({3, -2, 0}, {0, 2, 0});
  ExpectNear(o.transform.Position(), {-2, 0, 0});
  // MakeTool adds a sibling after the tool, so index 1 would mean it had been brought to the
  // front.
  EXPECT_EQ(o.SiblingIndex(), 0u) << "ItemDragM never brings its object to the front";
}

TEST(ItemDragM, FrozenOnlyWithBothFlagsAndNeverBlockedByThePanel) {
  struct Case {
    bool multiAction, actionCompleted, panel, moves;
  } cases[] = {
      {false, false, false, true}, {true, false, false, true}, {false, true, false, true},
      {true, true, false, false},  {false, false, true, true},
  };
  // The first four cases run through the flag pairs with the panel closed; the fifth opens the
  // panel with both flags clear. A fresh world per case keeps a held tool from leaking into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "multiAction " << c.multiAction << ", actionCompleted "
                                    << c.actionCompleted << ", panel " << c.panel);
    DragWorld w;
    auto tool = w.MakeTool<game::ItemDragM>({0, 0, 0});
    tool->multiAction = c.multiAction;
    tool->actionCompleted = c.actionCompleted;
    // A panel that opens while the ingredient is held does not stop it (a press under an open
    // panel never reaches it: the panel's modal layer takes it).
    w.Press({0, 0, 0});
    w.ShowPanel(c.panel);
    w.Move({2, 0, 0});
    EXPECT_EQ(tool->isColide, c.moves);
    ExpectNear(tool->Object().transform.Position(), c.moves ? Vec3{2, 0, 0} : Vec3{0, 0, 0});
    w.Release({2, 0, 0});
  }
}

TEST(CupCakeDrag, ReleaseJumpsBackAtOnceStopsParticlesAndLeavesTheSound) {
  DragWorld w;
  auto tool = w.MakeTool<game::CupCakeDrag>({0, 0, 0});
  SceneObject& o = tool->Object();
  tool->isTranslate = true;  // changes nothing for this tool
  auto sparkles = o.AddComponent<ParticleSystem>();
  sparkles->playOnAwake = false;
  sparkles->preset = ParticlePreset::Sparkles;
  tool->particlesOnTap = sparkles;
  auto sound = o.AddComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->loop = true;
  sound->clip = AudioClip::Find("pick_up");
  tool->audioOnInteraction = sound;
  auto hint = w.Make("Hint");
  tool->ind = hint;
  // For this tool the hint shows while the object rests and hides while it is held, the reverse of
  // Drag's indicator.
  tool->showIndicator = true;

  w.Press({0, 0, 0});
  EXPECT_TRUE(sparkles->IsEmitting());
  EXPECT_FALSE(hint->ActiveSelf()) << "the hint hides while the object is held";
  w.Move({2, 1, 0});
  w.Release({2, 1, 0});
  // Checked right after the release's single frame. With isTranslate set, Drag would still be
  // flying home with its collider off.
  ExpectNear(o.transform.Position(), {0, 0, 0});
  EXPECT_TRUE(DragWorld::ColliderOn(o));
  EXPECT_FALSE(sparkles->IsEmitting());
  EXPECT_TRUE(hint->ActiveSelf());
  // Drag fades its sound out and stops it after a release; a second is long enough for that fade
  // to have shown, so full volume means this tool has none.
  w.Seconds(1);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FLOAT_EQ(sound->volume, 1);
}

TEST(CupCakeDrag, AHoldEndedByAKitchenStepKeepsTheObjectWhereTheStepPutIt) {
  DragWorld w;
  auto tool = w.MakeTool<game::CupCakeDrag>({0, 0, 0});
  int up = 0;
  tool->ActionUpEvent.Subscribe([&] { ++up; });
  w.Press({0, 0, 0});
  w.Move({1, 1, 0});
  // isColide is what marks the hold. With it cleared, the release neither jumps back to (0, 0) nor
  // raises ActionUpEvent.
  tool->isColide = false;  // a trigger handler takes the object
  tool->Object().transform.SetPosition({4, 0, 0});
  w.Release({1, 1, 0});
  ExpectNear(tool->Object().transform.Position(), {4, 0, 0});
  EXPECT_EQ(up, 0);
}

TEST(CupCakeDrag, ReleaseWhileThePanelIsShownLeavesItHeld) {
  DragWorld w;
  auto tool = w.MakeTool<game::CupCakeDrag>({0, 0, 0});
  w.Press({0, 0, 0});
  w.ShowPanel(true);
  w.Release({0, 0, 0});
  EXPECT_TRUE(tool->isColide);
}

namespace {

// A world with one piece at (-2, 0) and its outline at (2, 1). The handlers capture this, so a
// SlotWorld must stay where it was built; a copy's counters would not move.
struct SlotWorld : DragWorld {
  Handle<game::UniversalDrag> piece;
  Handle<SceneObject> outline;
  int down = 0, move = 0, up = 0;

  SlotWorld() {
    outline = Make("Outline");
    outline->transform.SetPosition({2, 1, 0});
    outline->AddComponent<SpriteRenderer>();
    auto o = Make("Piece");
    o->transform.SetPosition({-2, 0, 0});
    o->transform.SetLocalScale(0.8f);
    o->AddComponent<BoxCollider2D>();
    o->AddComponent<SpriteRenderer>();
    piece = o->AddComponent<game::UniversalDrag>();
    piece->shadow = outline;
    piece->ActionDownEvent.Subscribe([this] { ++down; });
    piece->ActionMoveEvent.Subscribe([this] { ++move; });
    piece->ActionUpEvent.Subscribe([this] { ++up; });
    Frames(1);
  }
  SceneObject& P() { return piece->Object(); }
};

}  // namespace

// The limit holds for each axis by itself, not for the distance: off by (0.099, 0.099) is about
// 0.14 away in a straight line and still snaps, while 0.1 on one axis is already too far.
TEST(UniversalDrag, SnapsOnlyStrictlyInsideATenthOfTheOutline) {
  struct Case {
    float dx, dy;
    bool snaps;
  } cases[] = {{0.1f, 0, false}, {0, -0.1f, false}, {0.099f, 0.099f, true}, {-0.05f, 0.02f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "off by " << c.dx << ", " << c.dy);
    SlotWorld w;
    w.Press({-2, 0, 0});
    EXPECT_EQ(w.P().GetComponent<SpriteRenderer>()->sortingLayerName, "dragObjects");
    EXPECT_FLOAT_EQ(w.outline->GetComponent<SpriteRenderer>()->color.a, 0.5f);
    // Screen pixels are 1/72 of a unit; the pointer is placed so the piece lands exactly.
    w.Move({2 + c.dx, 1 + c.dy, 0});
    // drag turns true during the move, before the finger is lifted; the landing place checked
    // below goes with it.
    EXPECT_EQ(w.piece->drag, c.snaps);
    w.Release({2 + c.dx, 1 + c.dy, 0});
    w.Seconds(0.6);
    ExpectNear(w.P().transform.Position(), c.snaps ? Vec3{2, 1, 0} : Vec3{-2, 0, 0}, 2e-3f);
    ExpectNear(w.P().transform.LocalScale(), {1, 1, 1});
    EXPECT_EQ(w.P().GetComponent<SpriteRenderer>()->sortingLayerName, "Default");
  }
}

TEST(UniversalDrag, OncePlacedOnlyItsNotificationsAnswer) {
  SlotWorld w;
  w.Press({-2, 0, 0});
  w.Move({2, 1, 0});
  w.Release({2, 1, 0});
  w.Seconds(0.5);
  ASSERT_TRUE(w.piece->drag);
  EXPECT_FLOAT_EQ(w.outline->GetComponent<SpriteRenderer>()->color.a, 0);
  // Placing the piece has already raised the counters, so the checks below compare with these
  // values instead of zero.
  int downBefore = w.down, moveBefore = w.move, upBefore = w.up;
  w.Press({2, 1, 0});
  w.Move({-3, -3, 0});
  w.Release({-3, -3, 0});
  w.Seconds(0.6);
  ExpectNear(w.P().transform.Position(), {2, 1, 0}, 2e-3f);
  EXPECT_EQ(w.down, downBefore) << "a press on a placed piece does nothing at all";
  EXPECT_EQ(w.move, moveBefore + 1) << "every drag step raises the move notification";
  EXPECT_EQ(w.up, upBefore + 1);
}

namespace {

// A room as the drag tools see it: its kind and its hammer and towel.
class TestRoom : public Component, public game::ToolRoom {
 public:
  Kind kind = Kind::WakeUp;
  Handle<SceneObject> hammer, towel;
  Kind RoomKind() const override { return kind; }
  Handle<SceneObject> HammerTool() const override { return hammer; }
  Handle<SceneObject> TowelTool() const override { return towel; }
};

}  // namespace

TEST(DragReturnOperations, EachLandsAndSetsItsRoomsToolAsItSays) {
  struct Case {
    const char* name;
    game::ToolRoom::Kind kind;
    void (game::Drag::*operation)();
    bool hammerOn, towelOn, scaled;
  } cases[] = {
      {"OriginalPos", game::ToolRoom::Kind::WakeUp, &game::Drag::OriginalPos, true, true, true},
      {"OriginalPosBath", game::ToolRoom::Kind::Bath, &game::Drag::OriginalPosBath, true, true,
       false},
      {"OriginalPosTowel", game::ToolRoom::Kind::Bath, &game::Drag::OriginalPosTowel, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragWorld w;
    auto room = w.Make("Room")->AddComponent<TestRoom>();
    // Set before the tools are made, because they look up their room when they start.
    room->kind = c.kind;
    auto hammerTool = w.MakeTool<game::Drag>({4, 0, 0}, "Hammer");
    auto towelTool = w.MakeTool<game::Drag>({-4, 0, 0}, "Towel");
    room->hammer = hammerTool->ObjectHandle();
    room->towel = towelTool->ObjectHandle();
    // Off, so that finding it on afterwards shows the operation did it. The towel's collider
    // starts on, so for it the telling case is OriginalPosTowel, which turns it off.
    hammerTool->SetColliderEnabled(false);  // as a knocked crack leaves it
    // Uneven, so 1.2 on all three axes can come only from the operation.
    hammerTool->Object().transform.SetLocalScale({0.5f, 2, 0.7f});
    // The tool that goes home, dropped while working with its collider off.
    auto tool = w.MakeTool<game::Drag>({0, 2, 0}, "Germ");
    w.Frames(1);  // the tools find their room when they start
    // While isWorking is set, a release leaves the tool where it was dropped with its collider
    // off, so the operation called below has to bring it home.
    tool->isWorking = true;
    w.DragTo({0, 2, 0}, {1, 1, 0});
    // Moved away from the pick-up point (0, 2), so the landing shows that the flight goes to
    // originalPosition as it stands when the operation is called.
    tool->originalPosition = {3, -1, 0};
    ((*tool).*c.operation)();
    w.Seconds(0.25);
    EXPECT_FALSE(DragWorld::ColliderOn(tool->Object())) << "still flying home";
    // Fifteen frames in, the hammer is still off; its collider comes back with the landing, which
    // is done by frame 33.
    EXPECT_FALSE(DragWorld::ColliderOn(hammerTool->Object()));
    w.Seconds(0.3);
    ExpectNear(tool->Object().transform.Position(), {3, -1, 0});
    EXPECT_TRUE(DragWorld::ColliderOn(tool->Object())) << "FinishReturn ends every return";
    EXPECT_EQ(DragWorld::Layer(tool->Object()), "Default");
    EXPECT_EQ(DragWorld::ColliderOn(hammerTool->Object()), c.hammerOn);
    EXPECT_EQ(DragWorld::ColliderOn(towelTool->Object()), c.towelOn);
    EXPECT_EQ(hammerTool->Object().transform.LocalScale() == (Vec3{1.2f, 1.2f, 1.2f}), c.scaled);
  }
}
