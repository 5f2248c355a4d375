// Transforms and the hierarchy.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {
// Compares each axis on its own against an absolute tolerance, so a failure names the axis that is
// off.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPlacementComposesParentRotationAndScale) {
  EngineFixture f;
  auto parent = f.Make("Parent");
  parent->transform.SetLocalPosition({1, 2, 0});
  parent->transform.SetLocalEulerAngles({0, 0, 90});
  parent->transform.SetLocalScale({2, 2, 1});
  auto child = parent->CreateChild("Child");
  child->transform.SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns 90 degrees to
  // (0, 2, 0), and adding (1, 2, 0) gives (1, 4, 0).
  ExpectNear(child->transform.Position(), {1, 4, 0});
  ExpectNear(child->transform.LossyScale(), {2, 2, 1});
  EXPECT_NEAR(child->transform.EulerAngles().z, 90, 1e-3);

  child->transform.SetPosition({5, 5, 3});
  ExpectNear(child->transform.Position(), {5, 5, 3});
  // Moving the parent afterwards moves the cached child too.
  parent->transform.SetLocalPosition({0, 0, 0});
  // The child keeps its local placement, so it shifts by the parent's own move of (-1, -2, 0):
  // from (5, 5, 3) to (4, 3, 3).
  ExpectNear(child->transform.Position(), {4, 3, 3});
}

TEST(Transform, ReparentKeepsWorldPlacementOrLocalValues) {
  EngineFixture f;
  auto a = f.Make("A");
  a->transform.SetLocalPosition({3, 0, 0});
  a->transform.SetLocalEulerAngles({0, 0, 30});
  a->transform.SetLocalScale(2);
  auto b = f.Make("B");
  b->transform.SetLocalPosition({-1, 1, 0});
  b->transform.SetLocalEulerAngles({0, 0, 10});

  // With true the world placement stays and the local values are recomputed: under a parent scaled
  // by 2, b's local scale has to become 0.5 for the world scale to remain 1.
  b->SetParent(a, true);
  ExpectNear(b->transform.Position(), {-1, 1, 0});
  EXPECT_NEAR(b->transform.EulerAngles().z, 10, 1e-3);
  ExpectNear(b->transform.LossyScale(), {1, 1, 1});
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(f.ActiveScene().RootCount(), 1u);

  // An empty handle makes b a root again. With false the local values are kept as they are, and
  // without a parent they are also the world values.
  b->SetParent({}, false);
  EXPECT_EQ(f.ActiveScene().RootCount(), 2u);
  ExpectNear(b->transform.Position(), b->transform.LocalPosition());
}

TEST(Transform, SiblingOrderAndChildrenByIndex) {
  EngineFixture f;
  auto p = f.Make("P");
  auto c0 = p->CreateChild("c0");
  auto c1 = p->CreateChild("c1");
  auto c2 = p->CreateChild("c2");
  c0->SetAsLastSibling();
  // Moving c0 to the end closes the gap, giving c1, c2, c0. Index 3 is past the end and yields an
  // empty handle.
  EXPECT_EQ(p->GetChild(0), c1);
  EXPECT_EQ(p->GetChild(2), c0);
  EXPECT_EQ(c0->SiblingIndex(), 2u);
  EXPECT_FALSE(p->GetChild(3));
  // A parent cannot become its own descendant's child.
  p->SetParent(c2);
  // The request is refused and P stays a root; accepting it would close a loop in the hierarchy.
  EXPECT_FALSE(p->Parent());
}

TEST(Transform, EulerAnglesRoundTripThroughQuaternions) {
  const Vec3 cases[] = {{0, 0, 350}, {0, 180, 0}, {30, 40, 50}, {0, 0, 0}, {10, 0, 270}};
  for (Vec3 c : cases) {
    Quat q = Quat::FromEuler(c);
    Quat back = Quat::FromEuler(q.ToEuler());
    float dot = q.x * back.x + q.y * back.y + q.z * back.z + q.w * back.w;
    // Rotations are compared, not angles, because different angle triples can describe the same
    // turn. q and -q are also the same rotation, hence the absolute value: a dot product of 1 or
    // -1 both mean equal.
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << c.x << "," << c.y << "," << c.z;
  }
}

TEST(Transform, AFlatAxisStillLetsPointsBeFoundOnTheOthers) {
  // A panel that opens from scale (1, 0, 0): its children are still placed and hit in x.
  EngineFixture f;
  auto panel = f.Make("Panel");
  panel->transform.SetLocalPosition({2, 1, 0});
  // A z scale of 0 has no inverse, so the division has to be skipped on that axis alone.
  panel->transform.SetLocalScale({2, 1, 0});
  auto button = panel->CreateChild("Button");
  button->transform.SetPosition({4, 1, 0});
  // In x, (4 - 2) / 2 = 1. On the flat axis the result is 0, not an infinity or NaN that could
  // spoil the others.
  ExpectNear(button->transform.LocalPosition(), {1, 0, 0});
  // x is (3 - 2) / 2 = 0.5 and y is (2 - 1) / 1 = 1.
  ExpectNear(panel->transform.InverseTransformPoint({3, 2, 0}), {0.5f, 1, 0});
}
