// What waits off-stage in the kitchens stays out of the view at every screen shape from 4:3 to
// 21:9 until its turn: nothing peeks in at an edge, so nothing can be picked up out of turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/SceneTable.h"
#include "tests/play/shell_support.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec3;

// A window size the game is opened at. The table holds each ratio at a large and a small size, so
// a piece placed by pixels rather than by proportion shows up too.
struct Shape {
  int width, height;
  const char* name;
};
const Shape kShapes[] = {{1024, 768, "FourThree"},
                         {800, 600, "FourThreeSmall"},
                         {2560, 1080, "TwentyOneNine"},
                         {1680, 720, "TwentyOneNineSmall"}};

struct Waiting {
  const char* kitchen;
  int scene;
  double after;  // seconds from the kitchen's start, its intro played
  // Scene object names, matched as spelt. The piece a kitchen offers first, such as the pizza's
  // water jug, is left out because it is already in reach by then.
  std::vector<const char*> pieces;
};
const Waiting kWaiting[] = {
    {"WaffleBatter", game::scenes::kWaffleBatter, 1.1, {"vanila", "sugar bowl", "egg", "BEATER"}},
    {"CuttingBoard", game::scenes::kCuttingBoard, 3.7, {"Onion", "Cheese"}},
    {"Patty",
     game::scenes::kFrying,
     2.1,
     {"oil bottle", "Empty Plate", "peti", "Plate", "Bun", "Upper Bun", "Vegetable Board",
      "Complete Burger"}},
    {"Pizza",
     game::scenes::kPizza,
     2.2,
     {"baking powder", "full egg", "spatula", "roller", "Grater", "Oven", "TrayFinal", "Tray",
      "Served Pizza"}},
    {"Cupcake",
     game::scenes::kCupcake,
     2.2,
     {"flour", "BUTTER", "full egg", "spatula", "tray", "spoon", "oven", "Decoration Plate"}},
    {"Waffle",
     game::scenes::kWaffle,
     2.2,
     {"flour", "BUTTER", "full egg", "spatula", "Baker", "spoon", "Waffle Plate"}},
};

// GoogleTest finds this by the type's namespace and uses it to print the parameter in failure
// messages.
void PrintTo(const Waiting& waiting, std::ostream* out) {
  *out << waiting.kitchen;
}
void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.width << " x " << shape.height;
}

// The screen pixels the object's pictures (its own and its active children's) cover; empty
// when it shows none.
Rect Shows(const SceneObject& o) {
  engine::Camera* cam = engine::Camera::Main();
  // The box starts inside out, so the first corner sets all four sides; if no picture is counted,
  // x1 stays below x0 and the result is empty.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& sprite : o.GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!sprite->Enabled() || !sprite->Object().ActiveInHierarchy()) continue;
    engine::Vec2 s = sprite->LocalSize();
    // The four corners are taken about the sprite's middle: a 2 by 1 picture gives (±1, ±0.5).
    // Each goes through the object's transform, so a turned picture gets the upright box around
    // it.
    for (float fx : {-0.5f, 0.5f})
      for (float fy : {-0.5f, 0.5f}) {
        Vec3 p = cam->WorldToScreenPoint(
            sprite->Object().transform.TransformPoint({fx * s.x, fy * s.y, 0}));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
  }
  if (x1 < x0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

class KitchenOffStage : public ::testing::TestWithParam<std::tuple<Waiting, Shape>> {};

// Each of the 6 kitchens meets each of the 4 shapes in a fresh game, 24 in all. Nothing is pressed
// after the scene opens, so no step has called a piece in yet.
TEST_P(KitchenOffStage, WaitingPiecesStayOutOfTheView) {
  const auto& [waiting, shape] = GetParam();
  shell_test::ShellGame g(game::scenes::kMainMenu, {}, false, false, shape.width, shape.height);
  g.Seconds(0.5);
  g.OpenDirect(waiting.scene);
  g.Seconds(waiting.after);
  for (const char* name : waiting.pieces) {
    const Rect r = Shows(shell_test::ShellGame::Find(name));
    // A box that only touches an edge is out: x = -50 with width 50 ends at 0, and x = 1024 on a
    // 1024 wide screen starts past the last pixel.
    const bool inView = r.width > 0 && r.x < shape.width && r.x + r.width > 0 &&
                        r.y < shape.height && r.y + r.height > 0;
    EXPECT_FALSE(inView) << "'" << name << "' shows at " << r.x << ", " << r.y << " (" << r.width
                         << " x " << r.height << ") on the " << shape.width << " x " << shape.height
                         << " screen";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, KitchenOffStage,
                         ::testing::Combine(::testing::ValuesIn(kWaiting),
                                            ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                           // Joined as in PizzaFourThree. GoogleTest needs these names unique and
                           // without spaces.
                           return std::string(std::get<0>(info.param).kitchen) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
