// Pointer routing: a press goes to UI first, else to the front-most receiver under the pointer
// (collider or hit area); its drags and release stay with the pressed receivers; live modal
// layers keep presses and drags from what they cover.
#include <gtest/gtest.h>

#include <map>

#include "engine/input/ModalLayer.h"
#include "engine/physics/PointerHitArea.h"
#include "tests/engine/physics_support.h"

using namespace engine;
using physics_test::Follower;
using physics_test::World;

namespace {

// Reports a fixed object as interactive UI wherever the pointer is.
struct FakeUi : PointerHitSource {
  Handle<SceneObject> object;
  void CollectHits(Vec2, std::vector<PointerHit>& out) override {
    if (object) out.push_back({object, true, 0});
  }
};

struct Order {
  std::map<std::string, long long> keys;  // by object name; absent: 0
  void Install(Input& in) {
    in.drawOrderKey = [this](const SceneObject& o) {
      auto it = keys.find(o.Name());
      return it == keys.end() ? 0LL : it->second;
    };
  }
};

}  // namespace

TEST(InputRouting, PressOnOverlappingObjectsGoesToTheOneInFront) {
  struct Setup {
    const char* name;
    long long keyA, keyB;
    float zA, zB;
    bool bLater;  // B comes after A in the hierarchy
    const char* expected;
  };
  for (const Setup& s : {
           Setup{"larger draw key wins", 5, 1, 0, 0, true, "A"},
           Setup{"larger draw key wins over depth", 1, 5, -1, 0, false, "B"},
           Setup{"tie: nearer the camera", 2, 2, 0, -1, false, "B"},
           Setup{"tie: later in the hierarchy", 2, 2, 0, 0, true, "B"},
           Setup{"tie: later in the hierarchy (other order)", 2, 2, 0, 0, false, "A"},
       }) {
    SCOPED_TRACE(s.name);
    World w;
    Order order;
    order.keys = {{"A", s.keyA}, {"B", s.keyB}};
    order.Install(w.In());
    Handle<SceneObject> a, b;
    if (s.bLater) {
      a = w.Thing("A", {0, 0});
      b = w.Thing("B", {0.3f, 0});
    } else {
      b = w.Thing("B", {0.3f, 0});
      a = w.Thing("A", {0, 0});
    }
    a->transform.SetPosition({0, 0, s.zA});
    b->transform.SetPosition({0.3f, 0, s.zB});
    auto fa = a->AddComponent<Follower>();
    auto fb = b->AddComponent<Follower>();
    w.Press({0.2f, 0});
    EXPECT_EQ(fa->downs, std::string(s.expected) == "A" ? 1 : 0);
    EXPECT_EQ(fb->downs, std::string(s.expected) == "B" ? 1 : 0);
  }
}

TEST(InputRouting, ChildrenDrawOverParentsAndReceiversWithoutCollidersOrSwitchedOffDoNotBlock) {
  World w;
  auto parent = w.Thing("Parent", {0, 0});
  auto pf = parent->AddComponent<Follower>();
  auto child = parent->CreateChild("Child");
  child->AddComponent<BoxCollider2D>();
  auto cf = child->AddComponent<Follower>();
  // In front by key but no receiver; and one whose receiver is switched off.
  Order order;
  order.keys = {{"Cover", 10}, {"Off", 9}};
  order.Install(w.In());
  w.Thing("Cover", {0, 0});
  auto off = w.Thing("Off", {0, 0});
  off->AddComponent<Follower>()->SetEnabled(false);
  w.Press({0.1f, 0});
  EXPECT_EQ(cf->downs, 1);
  EXPECT_EQ(pf->downs, 0);
  w.Release({0.1f, 0});
  EXPECT_EQ(cf->ups, 1);
}

TEST(InputRouting, DragsAndReleaseGoToThePressedObjectEvenOffIt) {
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto follower = tool->AddComponent<Follower>();
  auto bystander = w.Thing("Bystander", {4, 0});
  auto other = bystander->AddComponent<Follower>();
  w.Press({0.25f, 0.25f});
  // A fast swipe: the pointer runs far ahead of where the tool was, over the bystander.
  w.Drag({4, 0});
  w.Drag({4.2f, 0.1f});
  w.Release({4.2f, 0.1f});
  EXPECT_EQ(follower->downs, 1);
  EXPECT_EQ(follower->drags, 2);
  EXPECT_EQ(follower->ups, 1);
  EXPECT_EQ(other->downs + other->drags + other->ups, 0);
  EXPECT_NEAR(tool->transform.Position().x, 3.95f, 1e-3f) << "the grip offset is kept";
  EXPECT_NEAR(follower->lastPointer.x, 4.2f, 1e-3f);
  // A move or release with no press reaches nobody.
  w.Drag({0, 0});
  w.Release({0, 0});
  EXPECT_EQ(follower->drags + other->drags, 2);
  EXPECT_EQ(follower->ups, 1);
}

TEST(InputRouting, ReceiverSwitchedOffOrDestroyedMidDragGetsNothingMore) {
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto first = tool->AddComponent<Follower>();
  auto second = tool->AddComponent<Follower>();
  w.Press({0, 0});
  w.Drag({0.5f, 0});
  first->SetEnabled(false);
  w.Drag({1, 0});
  first->SetEnabled(true);  // back on, but out of this press
  w.Drag({1.5f, 0});
  // A receiver added during the press is not part of it either.
  auto late = tool->AddComponent<Follower>();
  w.Release({1.5f, 0});
  EXPECT_EQ(first->drags, 1);
  EXPECT_EQ(first->ups, 0);
  EXPECT_EQ(second->drags, 3);
  EXPECT_EQ(second->ups, 1);
  EXPECT_EQ(late->ups, 0);

  // The pressed object destroyed while held: the rest of the press goes nowhere.
  w.Press({1.5f, 0});
  EXPECT_EQ(first->downs, 2);
  Destroy(*tool);
  w.Drag({2, 0});
  w.Release({2, 0});
  EXPECT_FALSE(tool);
}

TEST(InputRouting, ReleaseSwitchingTheColliderOffStillEndsThePress) {
  // Drag tools switch their collider off on release; the release must still arrive, and the
  // object is not pressable until it is switched back on.
  struct OffOnRelease : Follower {
    void OnPointerUp() override {
      Follower::OnPointerUp();
      GetComponent<BoxCollider2D>()->SetEnabled(false);
    }
  };
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto f = tool->AddComponent<OffOnRelease>();
  w.Press({0, 0});
  w.Release({0, 0});
  w.Press({0, 0});
  EXPECT_EQ(f->downs, 1);
  EXPECT_EQ(f->ups, 1);
  w.Release({0, 0});
  tool->GetComponent<BoxCollider2D>()->SetEnabled(true);
  w.Press({0, 0});
  EXPECT_EQ(f->downs, 2);
}

TEST(InputRouting, UiTakesThePressBeforeWorldObjects) {
  World w;
  Order order;
  order.keys = {{"World", 1000}};
  order.Install(w.In());
  auto world = w.Thing("World", {0, 0});
  auto wf = world->AddComponent<Follower>();
  auto button = w.Make("Button");
  auto bf = button->AddComponent<Follower>();
  FakeUi ui;
  ui.object = button;
  w.In().hitSources.push_back(&ui);
  w.Press({0, 0});
  w.Release({0, 0});
  EXPECT_EQ(bf->downs, 1);
  EXPECT_EQ(bf->ups, 1);
  EXPECT_EQ(wf->downs, 0);
  std::erase(w.In().hitSources, &ui);
  w.Press({0, 0});
  EXPECT_EQ(wf->downs, 1);
}

TEST(InputRouting, TriggersAndHitAreasArePressableAndFollowTheirTransforms) {
  World w;
  auto trigger = w.Thing<CircleCollider2D>("Trigger", {-3, 0}, true);
  auto tf = trigger->AddComponent<Follower>();
  auto spot = w.Make("Spot");
  spot->transform.SetPosition({3, 1, 0});
  spot->transform.SetLocalScale({2, 1, 1});
  auto area = spot->AddComponent<PointerHitArea>();
  area->size = {1, 1};  // 2 x 1 in the world
  auto sf = spot->AddComponent<Follower>();
  struct Tap {
    Vec2 at;
    int triggerDowns, spotDowns;
  };
  int n = 0;
  for (const Tap& t : {Tap{{-3.4f, 0}, 1, 0}, Tap{{-3.6f, 0}, 1, 0}, Tap{{3.9f, 1.4f}, 1, 1},
                       Tap{{4.1f, 1}, 1, 1}, Tap{{3, 1.6f}, 1, 1}, Tap{{2.2f, 0.6f}, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << "tap " << n++);
    w.Press(t.at);
    w.Release(t.at);
    EXPECT_EQ(tf->downs, t.triggerDowns);
    EXPECT_EQ(sf->downs, t.spotDowns);
  }
  area->SetEnabled(false);
  w.Press({3, 1});
  EXPECT_EQ(sf->downs, 2) << "a switched-off hit area takes no press";
}

TEST(InputRouting, EachFingerHasItsOwnPressWhenMultiTouchIsOn) {
  World w;
  auto left = w.Thing("Left", {-3, 0});
  auto right = w.Thing("Right", {3, 0});
  auto lf = left->AddComponent<Follower>();
  auto rf = right->AddComponent<Follower>();
  w.Push(PointerPhase::Down, {-3, 0}, 0);
  w.Push(PointerPhase::Down, {3, 0}, 1);
  w.Frames(1);
  w.Push(PointerPhase::Move, {-2, 1}, 0);
  w.Push(PointerPhase::Move, {2, -1}, 1);
  w.Frames(1);
  EXPECT_NEAR(left->transform.Position().x, -2, 1e-3f);
  EXPECT_NEAR(right->transform.Position().x, 2, 1e-3f)
      << "the second finger's hook saw its own position";
  EXPECT_NEAR(right->transform.Position().y, -1, 1e-3f);
  EXPECT_NEAR(Camera::Main()->ScreenToWorldPoint(Vec3(Input::PointerPosition())).x, -2, 1e-3f)
      << "the polled position stays the first finger's";
  w.Push(PointerPhase::Up, {2, -1}, 1);
  w.Frames(1);
  EXPECT_EQ(rf->ups, 1);
  EXPECT_EQ(lf->ups, 0);

  w.engine->GetPlatform().SetMultiTouch(false);
  w.Push(PointerPhase::Down, {2, -1}, 1);
  w.Frames(1);
  EXPECT_EQ(rf->downs, 1) << "with multi-touch off a second finger is ignored";
}

namespace {

// Follows the pointer through any modal layer, as a tool that must not stop mid-drag.
class StubbornFollower : public Follower {
 public:
  bool DragsThroughModalLayers() const override { return true; }
};

}  // namespace

TEST(InputRouting, ALiveModalLayerPassesOnlyWhatIsInsideItOrInFrontAndSwallowsTheRest) {
  World w;
  Order order;
  order.keys = {{"Panel", 10}, {"Inside", 5}, {"Behind", 9}, {"Deeper", 1}, {"Front", 11}};
  order.Install(w.In());
  auto panel = w.Make("Panel");
  auto layer = panel->AddComponent<ModalLayer>();
  auto inside = panel->CreateChild("Inside");  // drawn lower, but part of the panel
  inside->transform.SetPosition({-4, 0, 0});
  inside->AddComponent<BoxCollider2D>();
  auto behind = w.Thing("Behind", {0, 0});
  auto deeper = w.Thing("Deeper", {0, 0});
  auto front = w.Thing("Front", {4, 0});
  std::map<std::string, Handle<Follower>> f;
  for (auto& o : {inside, behind, deeper, front})
    f[o->Name()] = o->AddComponent<Follower>();

  const struct {
    const char* what;
    bool live;
    Vec2 at;
    const char* taker;  // "" when the press is swallowed
  } cases[] = {
      {"inside the layer", true, {-4, 0}, "Inside"},
      {"in front of the layer", true, {4, 0}, "Front"},
      {"behind: swallowed, not handed further back", true, {0, 0}, ""},
      {"layer switched off", false, {0, 0}, "Behind"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    layer->SetEnabled(c.live);
    std::map<std::string, int> before;
    for (auto& [name, r] : f)
      before[name] = r->downs;
    w.Press(c.at);
    w.Release(c.at);
    for (auto& [name, r] : f)
      EXPECT_EQ(r->downs - before[name], name == c.taker ? 1 : 0) << name;
  }
  // Deactivating the panel's object takes the layer off as well.
  layer->SetEnabled(true);
  panel->SetActive(false);
  w.Press({0, 0});
  EXPECT_EQ(f["Behind"]->downs, 2);
}

TEST(InputRouting, ALayerOpeningMidDragHoldsTheDragBackUntilItCloses) {
  World w;
  Order order;
  order.keys = {{"Panel", 10}};
  order.Install(w.In());
  auto panel = w.Make("Panel");
  panel->AddComponent<ModalLayer>();
  panel->SetActive(false);
  auto toolObject = w.Thing("Tool", {0, 0});
  auto tool = toolObject->AddComponent<Follower>();
  auto stubborn = w.Thing("Stubborn", {3, 0})->AddComponent<StubbornFollower>();
  auto x = [&] { return toolObject->transform.Position().x; };

  w.Press({0, 0});
  panel->SetActive(true);
  w.Drag({1, 1});
  EXPECT_EQ(tool->drags, 0) << "held back under the open panel";
  EXPECT_FLOAT_EQ(x(), 0);
  panel->SetActive(false);
  w.Drag({2, 2});
  EXPECT_EQ(tool->drags, 1) << "the press is still there once the panel closes";
  EXPECT_NEAR(x(), 2, 1e-4);
  panel->SetActive(true);
  w.Release({2, 2});
  EXPECT_EQ(tool->ups, 0) << "the release under the panel is held back too";

  // A receiver that follows through panels keeps its press's steps.
  panel->SetActive(false);
  w.Press({3, 0});
  panel->SetActive(true);
  w.Drag({4, 1});
  w.Release({4, 1});
  EXPECT_EQ(stubborn->drags, 1);
  EXPECT_EQ(stubborn->ups, 1);
}
