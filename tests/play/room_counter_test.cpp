// The count of finished activities stops at its largest value: a way out taken at that count
// keeps every card of the selection open instead of wrapping round and locking them.
#include <gtest/gtest.h>

#include <climits>

#include "tests/play/bath_support.h"
#include "tests/play/wake_up_support.h"

template <class Room>
class RoomCounter : public testing::Test {};
using Rooms = testing::Types<bath_testing::Bath, wake_up_testing::WakeUpRoom>;
TYPED_TEST_SUITE(RoomCounter, Rooms);

TYPED_TEST(RoomCounter, TheWayOutAtTheLargestCountKeepsIt) {
  TypeParam g;
  auto& settings = g.E().GetSettings();
  settings.SetInt("UnlockScene", INT_MAX);
  g.M().NextScene();
  EXPECT_EQ(settings.GetInt("UnlockScene"), INT_MAX);
  settings.SetInt("UnlockScene", 0);
  g.M().NextScene();
  EXPECT_EQ(settings.GetInt("UnlockScene"), 1);
}
