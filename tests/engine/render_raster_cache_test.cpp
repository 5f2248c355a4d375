// Drawing within the frame: what is off the screen is neither rasterised nor drawn, a scene's
// sprites are rasterised as it loads, the raster cache keeps to its budget by dropping the least
// recently used bitmap, and round particles are one quad each.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render_support.h"

using namespace engine;
using namespace render_test;

namespace {

Handle<SpriteRenderer> Star(RenderFixture& f, Vec3 position) {
  auto o = f.Make("Star");
  o->transform.SetPosition(position);
  auto sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Find("ui/particle_star");
  return sr;
}

}  // namespace

TEST(RenderRasterCache, WhatIsOffTheScreenIsNeitherRasterisedNorDrawn) {
  RenderFixture f;
  Assets::ClearRasterCache();
  auto star = Star(f, {40, 0, 0});  // the screen is about 18 units wide
  f.Frame();
  EXPECT_EQ(Assets::RasterBytes(), 0u);
  EXPECT_EQ(Renderer::Instance()->LastTriangleCount(), 0u);
  star->GetTransform().SetPosition({0, 0, 0});
  f.Frame();
  EXPECT_GT(Assets::RasterBytes(), 0u);
  EXPECT_EQ(Renderer::Instance()->LastTriangleCount(), 2u);
}

TEST(RenderRasterCache, ALoadedScenesSpritesAreRasterisedBeforeItsFirstFrame) {
  RenderFixture f;
  Assets::ClearRasterCache();
  Star(f, {0, 0, 0});
  auto later = Star(f, {2, 0, 0});
  later->Object().SetActive(false);  // a pop-up shown later
  Renderer::Instance()->OnSceneLoaded(f.ActiveScene());
  size_t loaded = Assets::RasterBytes();
  EXPECT_GT(loaded, 0u);
  f.Frame();
  EXPECT_EQ(Assets::RasterBytes(), loaded) << "the first frame rasterised again";
  later->Object().SetActive(true);
  f.Frame();
  EXPECT_EQ(Assets::RasterBytes(), loaded) << "the pop-up was not made ready";
}

TEST(RenderRasterCache, TheBudgetDropsTheLeastRecentlyUsedButNotWhatThisFrameDraws) {
  testing_support::EngineFixture f;
  Assets::ClearRasterCache();
  size_t budget = Assets::RasterBudget();
  Sprite star = Sprite::Find("ui/particle_star");
  ASSERT_TRUE(star);
  BitmapPtr a = star.Raster(1);
  f.Frames(10);
  BitmapPtr b = star.Raster(1.5f);
  size_t ab = Assets::RasterBytes();
  Assets::SetRasterBudget(ab);
  f.Frames(10);
  star.Raster(1);  // a is now more recent than b
  f.Frames(10);
  BitmapPtr c = star.Raster(0.5f);
  EXPECT_LE(Assets::RasterBytes(), ab);
  EXPECT_EQ(star.Raster(1), a) << "the most recently used stays";
  f.Frames(10);
  EXPECT_NE(star.Raster(1.5f), b) << "the least recently used was dropped";
  // Everything asked for in one frame stays, even over the budget.
  Assets::SetRasterBudget(1);
  BitmapPtr d = star.Raster(2.5f);
  EXPECT_EQ(star.Raster(2.5f), d);
  EXPECT_GT(Assets::RasterBytes(), 1u);
  Assets::SetRasterBudget(budget);
}

TEST(RenderRasterCache, RoundParticlesAreOneQuadEach) {
  RenderFixture f;
  auto o = f.Make("Sparkles");
  o->SetActive(false);
  auto ps = o->AddComponent<ParticleSystem>();
  ps->preset = ParticlePreset::Stars;
  ps->sprites = std::vector<Sprite>{};  // soft discs
  ps->playOnAwake = false;
  ps->bursts = std::vector<ParticleBurst>{{0, 10, 1, 0}};
  o->SetActive(true);
  ps->Play();
  f.Frames(2);
  ASSERT_EQ(ps->ParticleCount(), 10u);
  Bitmap frame = f.Frame();
  EXPECT_EQ(Renderer::Instance()->LastTriangleCount(), 2 * ps->ParticleCount());
  size_t lit = std::count_if(frame.pixels.begin(), frame.pixels.end(),
                             [](uint32_t p) { return (p & 0xffffff) != 0; });
  EXPECT_GT(lit, 10u);
}
