#pragma once
// Render test helpers: a small headless engine with a camera, flat-colour sprites made in
// memory, and frames captured and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestSupport.h"

namespace render_test {

using namespace engine;

inline EngineOptions SmallScreen(int width = 320, int height = 180) {
  EngineOptions o;
  o.width = width;  // 320 x 180: 18 pixels per world unit with the camera's size 5
  o.height = height;
  return o;
}

struct RenderFixture : testing_support::EngineFixture {
  Handle<Camera> camera;

  explicit RenderFixture(int width = 320, int height = 180)
      : EngineFixture(SmallScreen(width, height)) {
    auto cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform.SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
  }

  // A one-unit square sprite of one colour.
  static Sprite Solid(Color c, const std::string& name = "solid") {
    auto b = std::make_shared<Bitmap>(16, 16);
    auto byte = [](float v) { return uint32_t(std::lround(v * 255)); };
    uint32_t px = (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    for (auto& p : b->pixels)
      p = px;
    return Sprite::FromBitmap(name, b, 16);
  }

  Handle<SceneObject> Square(const std::string& name, Color c, Vec3 position,
                             const std::string& layer = "Default", int order = 0,
                             Handle<SceneObject> parent = {}) {
    auto o = parent ? parent->CreateChild(name) : Make(name);
    o->transform.SetPosition(position);
    auto sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Solid(c);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return o;
  }

  Bitmap Frame() {
    Bitmap b;
    std::string error;
    EXPECT_TRUE(Renderer::Instance()->Capture(b, error)) << error;
    return b;
  }

  // The frame's pixel at a world point.
  uint32_t PixelAt(const Bitmap& frame, Vec2 world) const {
    Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    int x = int(std::floor(s.x)), y = frame.height - 1 - int(std::floor(s.y));
    x = std::clamp(x, 0, frame.width - 1);
    y = std::clamp(y, 0, frame.height - 1);
    return frame.At(x, y);
  }
};

// Whether a pixel (0xAARRGGBB) shows a colour, within a tolerance per channel out of 255.
inline bool Shows(uint32_t px, Color c, int tolerance = 6) {
  auto ch = [&](int shift) { return int((px >> shift) & 0xff); };
  auto want = [](float v) { return int(std::lround(v * 255)); };
  return std::abs(ch(16) - want(c.r)) <= tolerance && std::abs(ch(8) - want(c.g)) <= tolerance &&
         std::abs(ch(0) - want(c.b)) <= tolerance;
}

inline std::string Hex(uint32_t px) {
  char s[16];
  std::snprintf(s, sizeof s, "#%06X", px & 0xffffff);
  return s;
}

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kBlack{0, 0, 0}, kWhite{1, 1, 1};

}  // namespace render_test
