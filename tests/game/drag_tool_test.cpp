// Drag: pick-up, drag step, release, the return, the settings-panel guard and the room return
// operations, played through pointer events on a small world.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/interaction/Drag.h"
#include "tests/game/drag_support.h"

using namespace engine;
using drag_testing::DragWorld;
using drag_testing::ExpectNear;
using game::Drag;

TEST(DragTool, PickUpDragAndReturnByTween) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({2, 1, 0});
  tool->isTranslate = true;
  SceneObject& o = tool->Object();
  int down = 0, move = 0, up = 0;
  tool->ActionDownEvent.Subscribe([&] { ++down; });
  tool->ActionMoveEvent.Subscribe([&] { ++move; });
  tool->ActionUpEvent.Subscribe([&] { ++up; });

  w.Press({2.25f, 1.25f, 0});  // off centre: the tool must not jump to the finger
  EXPECT_TRUE(tool->isColide);
  EXPECT_EQ(o.SiblingIndex(), 1u) << "a press brings the tool in front of its siblings";
  ExpectNear(tool->originalPosition, {2, 1, 0});
  EXPECT_EQ(o.GetComponent<SpriteRenderer>()->color, Color::White());
  EXPECT_EQ(o.GetChild(0)->GetComponent<SpriteRenderer>()->color, Color::White());
  EXPECT_EQ(DragWorld::Layer(o), "Drag");
  EXPECT_EQ(DragWorld::ChildLayer(o), "Drag");

  w.Move({-1.75f, -0.75f, 0});
  ExpectNear(o.transform.Position(), {-2, -1, 0});
  w.Release({-1.75f, -0.75f, 0});
  EXPECT_FALSE(tool->isColide);
  EXPECT_FALSE(DragWorld::ColliderOn(o)) << "no pick-up while it flies home";
  w.Seconds(0.25);
  EXPECT_GT(Vec3::Distance(o.transform.Position(), {-2, -1, 0}), 0.5f);
  EXPECT_EQ(DragWorld::Layer(o), "Drag");
  w.Seconds(0.3);
  ExpectNear(o.transform.Position(), {2, 1, 0});
  EXPECT_TRUE(DragWorld::ColliderOn(o));
  EXPECT_EQ(DragWorld::Layer(o), "Default");
  EXPECT_EQ(DragWorld::ChildLayer(o), "Default");
  EXPECT_EQ(down, 1);
  EXPECT_EQ(move, 1);
  EXPECT_EQ(up, 1);
}

TEST(DragTool, ReturnTweenBringsBackThePickUpDepth) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({1, 0, 2.5f});
  tool->isTranslate = true;
  w.Press({1, 0, 0});
  w.Move({-2, 1, 0});
  EXPECT_EQ(tool->Object().transform.Position().z, 0) << "dragged at depth 0";
  w.Release({-2, 1, 0});
  w.Seconds(0.6);
  ExpectNear(tool->Object().transform.Position(), {1, 0, 2.5f});
}

TEST(DragTool, PickUpSnapsToStartScaleAndAssemblingScalesBackOnAllAxes) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({0, 0, 0});
  SceneObject& o = tool->Object();
  EXPECT_EQ(tool->originalScale, (Vec3{1, 1, 1}));
  tool->isTranslate = true;
  tool->isAssembling = true;
  o.transform.SetLocalScale({1.6f, 0.7f, 1.1f});  // as a finished scale tween leaves it
  w.Press({0, 0, 0});
  EXPECT_EQ(o.transform.LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(tool->assemblingScale, 1.6f);
  w.Move({1, 1, 0});
  w.Release({1, 1, 0});
  w.Seconds(0.6);
  ExpectNear(o.transform.LocalScale(), {1.6f, 1.6f, 1.6f});
}

TEST(DragTool, ReleaseWhileWorkingLeavesTheToolWhereItWasDropped) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({0, 0, 0});
  tool->isTranslate = true;
  tool->isWorking = true;
  int up = 0;
  tool->ActionUpEvent.Subscribe([&] { ++up; });
  w.Press({0, 0, 0});
  w.Move({3, -1, 0});
  w.Release({3, -1, 0});
  w.Seconds(1);
  SceneObject& o = tool->Object();
  EXPECT_EQ(up, 1);
  ExpectNear(o.transform.Position(), {3, -1, 0});
  EXPECT_FALSE(DragWorld::ColliderOn(o));
  EXPECT_EQ(DragWorld::Layer(o), "Drag");
  tool->FinishReturn();  // what an activity runs to take the tool back
  EXPECT_TRUE(DragWorld::ColliderOn(o));
  EXPECT_EQ(DragWorld::Layer(o), "Default");
}

TEST(DragTool, SettingsPanelBlocksPressDragAndReleaseButNotTheReturn) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({0, 0, 0});
  SceneObject& o = tool->Object();

  w.ShowPanel(true);
  w.Press({0, 0, 0});
  EXPECT_FALSE(tool->isColide);
  EXPECT_EQ(o.SiblingIndex(), 0u) << "a blocked press does not even bring it to the front";
  w.Release({0, 0, 0});

  // Picked up, then the panel opens: the release is ignored and the tool stays held.
  w.ShowPanel(false);
  w.Press({0.25f, 0, 0});
  w.Move({1.25f, 1, 0});
  w.ShowPanel(true);
  w.Move({3, 3, 0});
  ExpectNear(o.transform.Position(), {1, 1, 0});  // no drag steps while the panel is shown
  w.Release({3, 3, 0});
  EXPECT_TRUE(tool->isColide);

  // A later press is no new pick-up: its drags move the tool and its release returns it to
  // the first pick-up's point.
  w.ShowPanel(false);
  w.Press({1.25f, 1, 0});
  ExpectNear(tool->originalPosition, {0, 0, 0});
  w.Move({2.25f, 1, 0});
  ExpectNear(o.transform.Position(), {2, 1, 0});  // the first pick-up's offset still applies
  w.Release({2.25f, 1, 0});
  ExpectNear(o.transform.Position(), {0, 0, 0});
  EXPECT_FALSE(tool->isColide);

  // FinishReturn is not blocked: a return that lands while the panel is up re-arms the tool.
  tool->isTranslate = true;
  w.Press({0, 0, 0});
  w.Move({2, 0, 0});
  w.Release({2, 0, 0});
  w.ShowPanel(true);
  w.Seconds(0.6);
  EXPECT_TRUE(DragWorld::ColliderOn(o));
}

TEST(DragTool, FreshToolReturnsAtOnce) {
  DragWorld w;
  auto holder = w.MakeTool<Drag>({0, 0, 0});
  SceneObject& o = holder->Object();
  Destroy(*holder);
  w.Frames(1);
  auto fresh = o.AddComponent<Drag>();  // as an activity attaches one at run time
  w.Frames(1);
  EXPECT_FALSE(fresh->isTranslate);
  w.Press({0, 0, 0});
  w.Move({2, 2, 0});
  w.Release({2, 2, 0});
  ExpectNear(o.transform.Position(), {0, 0, 0});
  EXPECT_TRUE(DragWorld::ColliderOn(o));
}

TEST(DragTool, IndicatorFollowsTheHoldAndItsColourTheFlag) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({0, 0, 0});
  auto hint = w.Make("Drop Hint");
  auto look = hint->AddComponent<SpriteRenderer>();
  look->color = {1, 1, 1, 0};
  tool->ind = hint;
  tool->showIndicator = true;
  w.Frames(1);
  EXPECT_FALSE(hint->ActiveSelf());
  w.Press({0, 0, 0});
  w.Frames(1);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_EQ(look->color, (Color{1, 1, 1, 1}));
  w.Release({0, 0, 0});
  w.Frames(1);
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_EQ(look->color, (Color{1, 1, 1, 0}));
}

TEST(DragTool, TapSoundOfAQuickSecondPickUpIsNotCutByTheLastFadeOut) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({0, 0, 0});
  auto sound = tool->Object().AddComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->loop = true;
  sound->clip = AudioClip::Find("pick_up");
  tool->audioOnInteraction = sound;
  w.Press({0, 0, 0});
  EXPECT_TRUE(sound->IsPlaying());
  w.Release({0, 0, 0});
  w.Seconds(0.2);
  EXPECT_LT(sound->volume, 1);
  w.Press({0, 0, 0});  // back at once (no tween), so it can be lifted again mid-fade
  EXPECT_FLOAT_EQ(sound->volume, 1);
  w.Seconds(0.6);
  EXPECT_TRUE(sound->IsPlaying())
      << "the first release's fade must not stop the second hold's sound";
  EXPECT_FLOAT_EQ(sound->volume, 1);
  w.Release({0, 0, 0});
  w.Seconds(0.6);
  EXPECT_FALSE(sound->IsPlaying());
}

TEST(DragTool, ACatchMidMoveRunsTheMoveToItsEndAndGoesHomeThere) {
  DragWorld w;
  auto tool = w.MakeTool<Drag>({0, 0, 0});
  SceneObject& o = tool->Object();
  bool arrived = false;
  Tween::Move(Handle<SceneObject>(&o), {4, 0, 0}, 1).OnComplete([&] { arrived = true; });
  w.Seconds(0.3);
  const Vec3 caught = o.transform.Position();
  ASSERT_GT(caught.x, 0.5f);
  ASSERT_LT(caught.x, 3.5f);

  w.Press(caught);
  EXPECT_TRUE(arrived) << "what waited for the move goes on";
  ExpectNear(tool->originalPosition, {4, 0, 0});
  ExpectNear(o.transform.Position(), caught);  // still under the finger
  w.Move(caught + Vec3{0, 1, 0});
  w.Seconds(1);
  ExpectNear(o.transform.Position(), caught + Vec3{0, 1, 0});  // the move does not pull at it
  w.Release(caught + Vec3{0, 1, 0});
  ExpectNear(o.transform.Position(), {4, 0, 0});
}
