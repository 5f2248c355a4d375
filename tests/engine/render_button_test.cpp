// Buttons through the pointer path: pushed pointer events reach the button ahead of world
// objects, show the pressed look, and click only when released over the button.
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "tests/engine/render_support.h"

using namespace engine;
using namespace render_test;

namespace {
// Each test starts from a new fixture holding an overlay canvas with one button and a separate
// handler object with a probe. Pointer events are pushed into Input and a frame is run after each,
// then counters, tints or pixels are checked. The button calls the probe through two entries by
// method name and calls a code listener as well, so one click is seen in three places. The same
// probe class is also put on a world object, where it counts the presses that get past the button.
class ButtonProbe : public Component, public PointerReceiver {
 public:
  int hits = 0, lastArg = -1, presses = 0;
  void Hit() { ++hits; }
  void HitWith(int v) { lastArg = v; }
  void OnPointerDown() override { ++presses; }
};
}  // namespace

PELLOWIN_COMPONENT(ButtonProbe) {
  type.Method("Hit", &ButtonProbe::Hit);
  type.Method("HitWith", &ButtonProbe::HitWith);
}

namespace {

struct ButtonFixture : RenderFixture {
  Handle<Button> button;
  Handle<ButtonProbe> probe;
  int listened = 0;

  ButtonFixture() {
    probe = Make("Handler")->AddComponent<ButtonProbe>();
    auto canvas = Make("Canvas");
    canvas->AddComponent<Canvas>()->renderMode = CanvasMode::Overlay;
    auto o = canvas->CreateChild("Play");
    o->AddComponent<RectTransform>()->size = {400, 200};  // 100 x 50 pixels at the centre
    o->AddComponent<Image>()->color = kGreen;
    button = o->AddComponent<Button>();
    // An entry holds the target, the method name, whether an argument is passed, and the argument.
    // This one calls Hit without any, and the next passes 7 to HitWith.
    button->onClick.push_back({probe->ObjectHandle(), "Hit", false, 0});
    button->onClick.push_back({probe->ObjectHandle(), "HitWith", true, 7});
    button->AddListener([this] { ++listened; });
    Frames(1);
  }
  void Pointer(PointerPhase phase, Vec2 screen) {
    // Running a frame for each event keeps press, move and release in separate frames.
    Input::Instance()->PushPointer({phase, screen, 0});
    Frames(1);
  }
};

// The button is centred at (160, 90), so it covers x from 110 to 210 and y from 65 to 115. kOnEdge
// is five pixels inside its corner, and kOff is 50 pixels beyond its right side.
constexpr Vec2 kOn{160, 90}, kOnEdge{205, 110}, kOff{260, 90};

}  // namespace

TEST(RenderButton, ClicksOnReleaseOverTheButton) {
  const struct {
    const char* what;
    Vec2 press, drag, release;
    bool interactable;
    int clicks;
  } cases[] = {
      {"press and release on it", kOn, kOnEdge, kOn, true, 1},
      {"dragged off before release", kOn, kOff, kOff, true, 0},
      {"dragged off and back", kOn, kOff, kOnEdge, true, 1},
      {"pressed elsewhere, released on it", kOff, kOn, kOn, true, 0},
      {"not interactable", kOn, kOn, kOn, false, 0},
  };
  for (auto& c : cases) {
    // A new fixture for each case starts the counters afresh and carries over no held press.
    ButtonFixture f;
    f.button->interactable = c.interactable;
    f.Pointer(PointerPhase::Down, c.press);
    f.Pointer(PointerPhase::Move, c.drag);
    f.Pointer(PointerPhase::Up, c.release);
    EXPECT_EQ(f.probe->hits, c.clicks) << c.what;
    EXPECT_EQ(f.listened, c.clicks) << c.what;
    // The starting value of -1 remains unless HitWith was called.
    EXPECT_EQ(f.probe->lastArg, c.clicks ? 7 : -1) << c.what;
  }
}

TEST(RenderButton, ShowsThePressedLookWhileHeldOverIt) {
  ButtonFixture f;
  Image& image = *f.button->GetComponent<Image>();
  Bitmap frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), kGreen));
  f.Pointer(PointerPhase::Down, kOn);
  EXPECT_TRUE(f.button->IsPressed());
  EXPECT_EQ(image.tint, f.button->pressedColor);
  frame = f.Frame();
  // The tint is combined with the image's own green when drawn, so the press has to show in the
  // frame as well as in the tint field.
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), {0, 0.78f, 0})) << Hex(f.PixelAt(frame, {0, 0}));
  f.Pointer(PointerPhase::Move, kOff);
  // Pressed means held and over the button: moving off clears it although the pointer has not been
  // released.
  EXPECT_FALSE(f.button->IsPressed());
  EXPECT_EQ(image.tint, f.button->normalColor);
  f.Pointer(PointerPhase::Up, kOff);
  f.button->interactable = false;
  // A frame is run after the switch so that the button can bring its tint up to date.
  f.Frames(1);
  EXPECT_EQ(image.tint, f.button->disabledColor);
}

TEST(RenderButton, TakesThePressBeforeWorldObjectsEvenWhenSwitchedOff) {
  ButtonFixture f;
  // A world object under the button, drawn on the top sorting layer, wider than the button.
  auto world = f.Square("Toy", kRed, {0, 0, 0}, "dragObjects", 100);
  auto area = world->AddComponent<PointerHitArea>();
  // The area is wide enough to lie under both kOn and kOff, so what differs between the two
  // presses is whether the button is in the way.
  area->size = {12, 2};
  auto toy = world->AddComponent<ButtonProbe>();
  f.Pointer(PointerPhase::Down, kOn);
  f.Pointer(PointerPhase::Up, kOn);
  EXPECT_EQ(f.probe->hits, 1);
  EXPECT_EQ(toy->presses, 0);
  // Beside the button the press reaches the object.
  f.Pointer(PointerPhase::Down, kOff);
  f.Pointer(PointerPhase::Up, kOff);
  EXPECT_EQ(toy->presses, 1);
  // Switched off, the button still takes the press: nothing falls through to the object.
  f.button->interactable = false;
  f.Pointer(PointerPhase::Down, kOn);
  f.Pointer(PointerPhase::Up, kOn);
  EXPECT_EQ(f.probe->hits, 1);
  EXPECT_EQ(toy->presses, 1);
  EXPECT_EQ(f.probe->hits, 1);
}
