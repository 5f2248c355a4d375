// Rigid bodies and solid contacts: falling, landing, impulses under gravity, removal at run
// time, and shapes placed by parent scale and rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "tests/engine/physics_support.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::World;

// Drives rigid bodies and solid colliders through fixed-step physics and compares the outcome with
// numbers worked out by hand. Tests build a fresh World, place objects by transform, add
// components and then let time pass, either with Steps(n), which gives exactly n fixed steps, or
// with RunSeconds. Outcomes are read from two sides: the transforms and bodies, and ContactLog
// components, which keep solid contacts as "hit" and "part" and triggers as "enter", "stay" and
// "exit". A change made by hand shows in the contacts only after another step. The last test runs
// no steps; it loads scene text and reads the fields back.
TEST(PhysicsBodies, FallingBoxTouchesTheGroundOnceAndRestsOnIt) {
  World w;
  auto ground = w.Make("Ground");
  ground->AddComponent<BoxCollider2D>()->size = {10, 1};  // top at y = 0.5
  auto groundLog = ground->AddComponent<ContactLog>();
  auto box = w.Thing("Box", {0, 3});
  auto rb = box->AddComponent<Rigidbody2D>();
  auto boxLog = box->AddComponent<ContactLog>();

  // From y = 3 the box drops 2 units in about 0.64 s, so it rests for more than two seconds of
  // this run. A hit repeated while resting would show in the counts.
  w.engine->RunSeconds(3);
  EXPECT_EQ(groundLog->Count("hit", "Box"), 1) << "first touch only, however long it rests";
  EXPECT_EQ(boxLog->Count("hit", "Ground"), 1);
  EXPECT_EQ(groundLog->Count("part"), 0);
  EXPECT_NEAR(box->transform.Position().y, 1.0f, 0.03f) << "resting on the ground's top";
  EXPECT_NEAR(rb->Velocity().y, 0, 0.01f);

  // What each side is told: the impact, seen from itself.
  const Collision2D& g = groundLog->hits[0];
  const Collision2D& b = boxLog->hits[0];
  // This is about 6.26 units/s. Relative velocity is the other side's minus one's own, so the
  // ground reads -6.26 and the box +6.26. Gravity adds about 0.2 per step, so the 0.4 tolerance
  // allows for two steps of difference from a smooth fall.
  float impact = std::sqrt(2 * 9.81f * 2.0f);  // fell about 2 units
  EXPECT_NEAR(g.relativeVelocity.y, -impact, 0.4f);
  EXPECT_NEAR(b.relativeVelocity.y, impact, 0.4f);
  EXPECT_NEAR(g.normal.y, 1, 1e-4f) << "from the ground towards the box";
  EXPECT_NEAR(b.normal.y, -1, 1e-4f);
  EXPECT_GE(g.contactCount, 1);
  EXPECT_NEAR(g.contacts[0].y, 0.5f, 0.05f);
  EXPECT_TRUE(g.otherBody == rb.Get());
  EXPECT_FALSE(b.otherBody) << "the ground stands on its own";
  EXPECT_TRUE(g.collider == box->GetComponent<BoxCollider2D>().Get());
  EXPECT_TRUE(g.ownCollider == ground->GetComponent<BoxCollider2D>().Get());

  box->transform.SetPosition({0, 4, 0});
  // Physics has to see the pair apart before a new touch can count as a first one. The box then
  // falls 3 units in about 0.78 s, well within the two seconds that follow.
  w.Steps(2);
  EXPECT_EQ(groundLog->Count("part", "Box"), 1);
  w.engine->RunSeconds(2);
  EXPECT_EQ(groundLog->Count("hit", "Box"), 2) << "a new first touch after parting";
}

TEST(PhysicsBodies, ImpulseThrownBodyFollowsTheStepwiseFlightUnderGravity) {
  struct Case {
    float mass, gravityScale;
    Vec2 impulse;
  };
  const float h = PhysicsSystem::kFixedStep, g = -9.81f;
  // Doubling the mass must halve the starting velocity, to (1.5, 5), but leave the pull of gravity
  // alone. The third case halves the pull itself.
  for (const Case& c : {Case{1, 1, {3, 10}}, Case{2, 1, {3, 10}}, Case{1, 0.5f, {-2, 6}}}) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass << " gravity scale " << c.gravityScale);
    World w;
    auto ball = w.Thing<CircleCollider2D>("Ball", {1, 2});
    auto rb = ball->AddComponent<Rigidbody2D>();
    rb->mass = c.mass;
    rb->gravityScale = c.gravityScale;
    rb->AddForce(c.impulse, ForceMode2D::Impulse);  // before the first step: kept until then
    const int n = 40;
    w.Steps(n);
    // Each step: v += h g, then x += h v.
    Vec2 v0 = c.impulse / c.mass;
    float gs = g * c.gravityScale;
    float x = 1 + n * h * v0.x;
    // Velocity changes before position, so gravity contributes h * h * gs * (1 + 2 + ... + n). The
    // first case gives 2 + 8 - 0.0004 * 9.81 * 820, about 6.78. The smooth formula would give
    // 6.86, far outside the tolerance, so the check also pins the order of the two updates.
    float y = 2 + n * h * v0.y + h * h * gs * float(n * (n + 1)) / 2;
    EXPECT_NEAR(ball->transform.Position().x, x, 2e-3f);
    EXPECT_NEAR(ball->transform.Position().y, y, 2e-3f);
    EXPECT_NEAR(rb->Velocity().y, v0.y + n * h * gs, 1e-3f);
    EXPECT_NEAR(rb->Position().x, ball->transform.Position().x, 1e-5f);
  }
}

TEST(PhysicsBodies, ForceModeForceActsOverOneStep) {
  World w;
  auto o = w.Thing("Puck", {0, 0});
  auto rb = o->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->mass = 2;
  // One step passes first, so the force reaches a body that has already been stepped, unlike the
  // impulse in the test before, which is given ahead of the first step.
  w.Steps(1);
  rb->AddForce({10, 0});  // 10 N on 2 kg for 0.02 s: +0.1 units/s
  w.Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f);
  w.Steps(3);
  EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f) << "a force lasts one step";
}

TEST(PhysicsBodies, HandMovesPlaceBodiesAndStaticBodiesStayPut) {
  World w;
  auto dyn = w.Thing("Dynamic", {0, 0});
  auto dynBody = dyn->AddComponent<Rigidbody2D>();
  // Without gravity or angular drag only the hand move and the later spin can change this body, so
  // the tolerances can be tight and the turn reaches its full angle.
  dynBody->gravityScale = 0;
  dynBody->angularDrag = 0;
  auto stat = w.Thing("Static", {5, 0});
  stat->AddComponent<Rigidbody2D>()->bodyType = BodyType::Static;
  w.Steps(2);
  dyn->transform.SetPosition({-3, 1, 2});
  stat->transform.SetPosition({6, -1, 0});
  w.Steps(3);
  EXPECT_NEAR(dyn->transform.Position().x, -3, 1e-5f);
  EXPECT_NEAR(dyn->transform.Position().y, 1, 1e-5f);
  EXPECT_EQ(dyn->transform.Position().z, 2) << "physics leaves the depth alone";
  EXPECT_NEAR(stat->GetComponent<Rigidbody2D>()->Position().x, 6, 1e-5f);
  // Bodies turn their transforms too.
  dynBody->SetAngularVelocity(90);
  // 50 steps of 0.02 s make one second, hence a quarter turn at 90 degrees a second.
  w.Steps(50);
  EXPECT_NEAR(DeltaAngle(0, dyn->transform.EulerAngles().z), 90, 0.5f);
}

TEST(PhysicsBodies, RemovingTheBodyAtRunTimeLeavesAStandingCollider) {
  // The catch of a stacking game: the falling piece's body goes, it stays and still triggers.
  World w;
  auto piece = w.Thing("Piece", {0, 2});
  auto rb = piece->AddComponent<Rigidbody2D>();
  auto zone = w.Thing("Zone", {3, 1.5f}, true);
  auto log = zone->AddComponent<ContactLog>();
  w.Steps(10);
  EXPECT_EQ(w.Physics().BodyCount(), 1);
  Destroy(*rb);
  // The height is read one step after Destroy, so the removal has taken effect before the 20 steps
  // that must leave y exactly equal.
  w.Steps(1);
  float y = piece->transform.Position().y;
  w.Steps(20);
  EXPECT_EQ(piece->transform.Position().y, y) << "no body, no fall";
  EXPECT_EQ(w.Physics().BodyCount(), 0);
  EXPECT_FALSE(piece->GetComponent<BoxCollider2D>()->AttachedRigidbody());
  // Neither side has a body now, so the enter shows that the collider still takes part in physics
  // on its own.
  piece->transform.SetPosition({3, 1.5f, 0});
  w.Steps(1);
  EXPECT_EQ(log->Count("enter", "Piece"), 1);
}

TEST(PhysicsBodies, CollisionHandlerThatTakesThePieceApartIsSafe) {
  World w;
  auto stack = w.Make("Stack");
  auto stackBox = stack->AddComponent<BoxCollider2D>();
  stackBox->size = {2, 0.5f};
  auto log = stack->AddComponent<ContactLog>();
  auto piece = w.Thing("Piece", {0, 2});
  piece->GetComponent<BoxCollider2D>()->size = {1, 0.25f};
  piece->AddComponent<Rigidbody2D>();
  // Runs while the contact is being delivered, and removes the very body and collider that caused
  // it, then reparents the piece and reshapes the box that was hit. Delivery must survive all of
  // that and still report a single hit.
  log->onHit = [&](const Collision2D& c) {
    SceneObject& p = *c.otherObject;
    Destroy(*p.GetComponent<Rigidbody2D>());
    Destroy(*p.GetComponent<BoxCollider2D>());
    p.SetParent(stack->Self());
    // The stack grows by one layer.
    stackBox->offset = {0, stackBox->offset.y + 0.125f};
    // Adding 0.25 to the height while the centre rises by 0.125 keeps the bottom at -0.25 and
    // lifts the top from 0.25 to 0.5. A change of size alone would grow the box downwards as well.
    stackBox->size = {2, stackBox->size.y + 0.25f};
  };
  w.engine->RunSeconds(2);
  EXPECT_EQ(log->Count("hit"), 1);
  EXPECT_EQ(piece->ParentRaw(), stack.Get());
  EXPECT_FALSE(piece->GetComponent<Rigidbody2D>());
  EXPECT_EQ(w.Physics().BodyCount(), 0);
  // A second piece lands on the grown stack, higher than the first one did.
  auto second = w.Thing("Second", {0, 3});
  second->AddComponent<Rigidbody2D>();
  // With the handler left in place the second piece would lose its body and collider at the first
  // touch and could not come to rest.
  log->onHit = nullptr;
  w.engine->RunSeconds(2);
  EXPECT_EQ(log->Count("hit", "Second"), 1);
  // The old top, the added layer and half the height of the second box make 1.0. On a stack that
  // had not grown it would rest at 0.75.
  EXPECT_NEAR(second->transform.Position().y, 0.25f + 0.25f + 0.5f, 0.03f);
}

TEST(PhysicsShapes, ShapesFollowParentScaleAndRotationForPhysicsAndThePointerAlike) {
  // A parent at (0, 2), scaled by 2 and turned by 90 degrees; the child sits at local (1, 0) and
  // each shape has an offset of (0, 0.5). A shape point (x, y) lands at world (-2 y, 4 + 2 x).
  struct Probe {
    Vec2 at;
    bool inside;
  };
  struct Case {
    const char* name;
    // Returns the new collider as its base type, so that one loop can probe every kind of shape
    // the same way.
    std::function<Collider2D&(SceneObject&)> add;
    std::vector<Probe> probes;
  };
  std::vector<Case> cases = {
      {"box 1 x 0.5: world x -1.5 to -0.5, y 3 to 5",
       [](SceneObject& o) -> Collider2D& {
         auto c = o.AddComponent<BoxCollider2D>();
         // With the offset the box covers shape y 0.25 to 0.75, and -2 y turns that into world x
         // -0.5 to -1.5.
         c->size = {1, 0.5f};
         c->offset = {0, 0.5f};
         return *c;
       },
       {{{-1, 4}, true},
        {{-1, 4.9f}, true},
        {{-0.6f, 4}, true},
        {{-1.4f, 3.1f}, true},
        {{-0.3f, 4}, false},
        {{-1, 5.3f}, false}}},
      {"circle radius 0.25: world radius 0.5 around (-1, 4)",
       [](SceneObject& o) -> Collider2D& {
         auto c = o.AddComponent<CircleCollider2D>();
         // The two probes at y = 4.3 lie 0.42 and 0.54 from the centre, one on each side of the
         // scaled radius.
         c->radius = 0.25f;
         c->offset = {0, 0.5f};
         return *c;
       },
       {{{-1, 4}, true}, {{-0.7f, 4.3f}, true}, {{-0.55f, 4.3f}, false}, {{-1, 4.6f}, false}}},
      {"concave L: its notch (shape x, y > 0) is empty",
       [](SceneObject& o) -> Collider2D& {
         auto c = o.AddComponent<PolygonCollider2D>();
         // The centre of the notch, (0.25, 0.25), becomes (0.25, 0.75) with the offset and lands
         // at (-1.5, 4.5). A test against the bounding box alone would count it as inside.
         c->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {-0.5f, 0.5f}};
         c->offset = {0, 0.5f};
         return *c;
       },
       // Quadrant centres of the outline, before the offset: (-,-), (+,-), (-,+) and the notch.
       {{{-0.5f, 3.5f}, true},
        {{-0.5f, 4.5f}, true},
        {{-1.5f, 3.5f}, true},
        {{-1.5f, 4.5f}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto parent = w.Make("Parent");
    parent->transform.SetPosition({0, 2, 0});
    parent->transform.SetLocalScale(2);
    parent->transform.SetLocalEulerAngles({0, 0, 90});
    auto shape = parent->CreateChild("Shape");
    shape->transform.SetLocalPosition({1, 0, 0});
    Collider2D& collider = c.add(*shape);
    // No object here has a body, and a solid pair without a dynamic body reports nothing, so the
    // shape must be a trigger for the log to fill.
    collider.isTrigger = true;
    auto log = shape->AddComponent<ContactLog>();
    std::vector<Handle<SceneObject>> probes;
    for (size_t i = 0; i < c.probes.size(); ++i) {
      auto p = w.Thing<CircleCollider2D>("probe" + std::to_string(i), c.probes[i].at);
      // Small enough to stand in for a point. The closest probe to an edge, (-0.55, 4.3) by the
      // circle, is about 0.04 away, so keep new probes further than 0.02 from the outline.
      p->GetComponent<CircleCollider2D>()->radius = 0.02f;
      probes.push_back(p);
    }
    w.Steps(1);
    for (size_t i = 0; i < c.probes.size(); ++i) {
      SCOPED_TRACE(testing::Message()
                   << "probe at (" << c.probes[i].at.x << ", " << c.probes[i].at.y << ")");
      EXPECT_EQ(collider.OverlapPoint(c.probes[i].at), c.probes[i].inside);
      EXPECT_EQ(log->Count("enter", "probe" + std::to_string(i)), c.probes[i].inside ? 1 : 0);
    }
  }
}

TEST(PhysicsShapes, ResizingAColliderKeepsItsContactsAndScalingToNothingEndsThem) {
  World w;
  auto tool = w.Thing("Tool", {0, 0});
  auto target = w.Thing("Target", {0.8f, 0}, true);
  auto box = target->GetComponent<BoxCollider2D>();
  auto log = target->AddComponent<ContactLog>();
  w.Steps(2);
  ASSERT_EQ(log->Count("enter"), 1);
  box->size = {1.2f, 1.2f};  // still overlapping: the pair carries on
  w.Steps(2);
  EXPECT_EQ(log->Count("enter"), 1);
  // One stay came from the second step before the resize and two from the steps after it.
  EXPECT_EQ(log->Count("stay"), 3);
  // The target's left edge moves to 0.8 - 0.1 = 0.7, while the tool ends at 0.5.
  box->size = {0.2f, 0.2f};  // now clear of the tool
  w.Steps(1);
  EXPECT_EQ(log->Count("exit"), 1);
  box->size = {1, 1};
  w.Steps(1);
  ASSERT_EQ(log->Count("enter"), 2);
  // Shrinking to nothing counts as moving apart and sends an exit, whereas switching a collider
  // off or destroying it ends the pair silently.
  target->transform.SetLocalScale(0);
  w.Steps(1);
  EXPECT_EQ(log->Count("exit"), 2) << "a shape scaled to nothing touches nothing";
  EXPECT_FALSE(box->OverlapPoint({0.8f, 0}));
}

TEST(PhysicsScenes, SceneFilesSetColliderAndBodyFields) {
  World w;
  const char* text = R"({"name": "T", "objects": [
    {"name": "Pan", "position": [1, 2, 0], "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]], "isTrigger": true},
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3,
       "freezeRotation": true, "simulated": false}]},
    {"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 0.3, "offset": [0, 1]}]},
    {"name": "Spot", "components": [{"type": "BoxCollider2D", "size": [2, 3], "enabled": false},
      {"type": "PointerHitArea", "size": [4, 5], "offset": [1, 1]}]}]})";
  std::string error;
  auto scene = SceneLoader::LoadText(text, "t.json", 5, error);
  ASSERT_TRUE(scene) << error;
  auto pan = scene->FindPath("Pan");
  auto poly = pan->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(poly->points.size(), 3u);
  EXPECT_TRUE(poly->isTrigger);
  auto rb = pan->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, BodyType::Kinematic);
  EXPECT_EQ(rb->gravityScale, 0.5f);
  EXPECT_EQ(rb->mass, 3);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_FALSE(rb->simulated);
  auto ball = scene->FindPath("Ball")->GetComponent<CircleCollider2D>();
  EXPECT_EQ(ball->radius, 0.3f);
  EXPECT_EQ(ball->offset, (Vec2{0, 1}));
  auto spot = scene->FindPath("Spot");
  EXPECT_FALSE(spot->GetComponent<BoxCollider2D>()->Enabled());
  EXPECT_EQ(spot->GetComponent<BoxCollider2D>()->size, (Vec2{2, 3}));

  auto bad = SceneLoader::LoadText(
      R"({"name": "T", "objects": [{"name": "X", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"}]}]})",
      "bad.json", 5, error);
  // An unknown word for an enum field must fail the whole load, not fall back to a default, and
  // the message has to name the field.
  EXPECT_FALSE(bad);
  EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
}
