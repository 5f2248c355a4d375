// A tool let go the instant it reaches its target acts, as one held there a while does: the
// hammer is released the frame after the drag step that put it on a crack, before the physics
// steps have seen it rest there, in both rooms, and for every crack of the piece.
#include <gtest/gtest.h>

#include "tests/play/bath_support.h"
#include "tests/play/wake_up_support.h"

using engine::SceneObject;

namespace {

template <class Room>
class QuickRelease : public testing::Test {};
struct Names {
  template <class Room>
  static std::string GetName(int) {
    return std::is_same_v<Room, wake_up_testing::WakeUpRoom> ? "WakeUp" : "Bath";
  }
};
using Rooms = testing::Types<wake_up_testing::WakeUpRoom, bath_testing::Bath>;
TYPED_TEST_SUITE(QuickRelease, Rooms, Names);

TYPED_TEST(QuickRelease, AHammerLetGoAsItReachesACrackKnocksItAway) {
  TypeParam g;
  g.Click("Hide Button");
  g.Click(std::is_same_v<TypeParam, wake_up_testing::WakeUpRoom> ? "Bed 1" : "Tub 1");
  const SceneObject* closeUp = g.OpenCloseUp();
  ASSERT_TRUE(closeUp);
  const auto cracks = TypeParam::Targets(*closeUp, "crack");
  ASSERT_FALSE(cracks.empty());
  for (auto& crack : cracks) {
    TypeParam::ClearSounds();
    g.Drag(g.Hammer(), *crack, 1, 0);  // pressed, on the crack, let go: one frame each
    g.Seconds(2.7);
    EXPECT_EQ(TypeParam::Heard("hammer"), 1) << crack->Name();
    EXPECT_FALSE(crack->ActiveSelf()) << crack->Name() << " is knocked away";
  }
}

}  // namespace
