// Drawing within the frame: what is off the screen is neither rasterised nor drawn, a scene's
// sprites are rasterised as it loads, the raster cache keeps to its budget by dropping the least
// recently used bitmap but never what play draws again, round particles are one quad each, and a
// scene's bitmaps are kept on disk for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/RasterDiskCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRasterizer.h"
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
  BitmapPtr b = star.Raster(1.25f);  // a budget of a and b is more than b with its headroom
  size_t ab = Assets::RasterBytes();
  Assets::SetRasterBudget(ab);
  f.Frames(10);
  star.Raster(1);  // a is now more recent than b
  f.Frames(10);
  BitmapPtr c = star.Raster(0.5f);
  EXPECT_LE(Assets::RasterBytes(), ab);
  EXPECT_EQ(star.Raster(1), a) << "the most recently used stays";
  f.Frames(10);
  EXPECT_NE(star.Raster(1.25f), b) << "the least recently used was dropped";
  // Everything asked for in one frame stays, even over the budget.
  Assets::SetRasterBudget(1);
  BitmapPtr d = star.Raster(2.5f);
  EXPECT_EQ(star.Raster(2.5f), d);
  EXPECT_GT(Assets::RasterBytes(), 1u);
  Assets::SetRasterBudget(budget);
}

// The budget follows the largest frame. A scene opened again, its bitmaps all made, counts what
// its first frame draws as that frame, not added to the frame that loads it nor with what it
// holds for later, which would grow the budget past anything a frame draws.
TEST(RenderRasterCache, AReopenedScenesBatchCountsOnlyItsFirstFrame) {
  testing_support::EngineFixture f;
  Assets::ClearRasterCache();
  Sprite star = Sprite::Find("ui/particle_star");
  ASSERT_TRUE(star);
  auto open = [&] {  // a scene drawing the star at 2x, holding it at 3x for later
    Assets::BeginRasterBatch();
    star.Raster(2);
    Assets::RasterBatchFirstFrameDone();
    star.Raster(3);
    Assets::EndRasterBatch();
  };
  open();
  f.Frames(1);
  size_t first = star.Raster(2)->pixels.size() * 4;
  EXPECT_EQ(Assets::LargestFrameRasterBytes(), first);
  f.Frames(1);
  star.Raster(1);  // the frame that loads the scene again draws the one before
  open();
  EXPECT_EQ(Assets::LargestFrameRasterBytes(), first);
  f.Frames(1);
  EXPECT_EQ(star.Raster(2)->pixels.size() * 4, first) << "the reopened scene's bitmap was kept";
  EXPECT_EQ(Assets::LargestFrameRasterBytes(), first);
}

// A text's bitmap comes with its clear pixels found, like a sprite's: a scene's texts are made
// as it loads, so its first frame copies them as fast as every later one.
TEST(RenderRasterCache, TextIsMadeReadyToCopy) {
  RenderFixture f;
  TextRasterizer* text = TextRasterizer::Installed();
  ASSERT_TRUE(text);
  TextStyle style;
  style.pixelSize = 24;
  std::string error;
  BitmapPtr made = text->Render("Hello", style, error);
  ASSERT_TRUE(made) << error;
  ASSERT_TRUE(made->rows);
  int x = 0, y = 0, w = 0, h = 0;
  made->rows->Bounds(x, y, w, h);
  EXPECT_GT(w, 0);
  EXPECT_LE(x + w, made->width);
}

// A sprite drawn wider than 4096 pixels (a kitchen's wide background at a tablet's height) is
// rasterised at its drawn size where the target copies bitmaps of any size, instead of being
// stretched from a narrower bitmap every frame; a target whose textures stop at 4096 pixels
// gets bitmaps it can take.
TEST(RenderRasterCache, ASpriteWiderThan4096PixelsIsRasterisedAsWideAsTheTargetTakes) {
  struct Textures : DrawTarget {
    int Width() const override { return 320; }
    int Height() const override { return 180; }
    void Begin(Color) override {}
    void DrawTriangles(const BitmapPtr&, const DrawVertex*, int, const int*, int) override {}
    void End() override {}
    bool ReadPixels(Bitmap&, std::string&) override { return false; }
    bool SavePng(const std::string&, std::string&) override { return false; }
  } textures;
  const float scale = 3.45f;  // 1300 pixels across, drawn 4485 wide
  const struct {
    const char* what;
    DrawTarget* target;  // null: the software frame
    int width;
  } cases[] = {{"the software frame", nullptr, 4485}, {"textures of at most 4096", &textures, 4096}};
  for (const auto& c : cases) {
    RenderFixture f;  // 18 pixels a unit: a sprite's pixels are drawn a quarter their size
    Assets::ClearRasterCache();
    auto o = f.Make("Bunting");
    auto sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Find("selection/bunting");
    ASSERT_TRUE(sr->sprite);
    o->transform.SetLocalScale({scale * 4, scale * 4, 1});
    if (c.target)
      Renderer::Instance()->Render(*c.target);
    else
      f.Frame();
    uint64_t before = Assets::DrawingThreadRasters();
    BitmapPtr drawn = sr->sprite.Raster(scale);
    ASSERT_TRUE(drawn) << c.what;
    EXPECT_EQ(Assets::DrawingThreadRasters(), before) << c.what << ": not the bitmap drawn";
    EXPECT_NEAR(drawn->width, c.width, 2) << c.what;
    EXPECT_NEAR(drawn->height, 552, 2) << c.what;
  }
  Sprite::SetLargestRasterSide(4096);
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

// Kept on disk, a bitmap rasterised while a scene loads is read back by a later run instead of
// rasterised again; a cache file cut short is not trusted.
TEST(RenderRasterCache, ADiskCacheGivesBackWhatAnEarlierRunRasterised) {
  testing_support::EngineFixture f;
  testing_support::TempDir dir;
  RasterDiskCache::SetFolder(dir.Path().string());
  Sprite star = Sprite::Find("ui/particle_star");
  ASSERT_TRUE(star);
  auto open = [&] {  // a scene that opens with the star at twice its size
    Assets::ClearRasterCache();
    Assets::BeginRasterBatch();
    EXPECT_FALSE(star.Raster(2));
    EXPECT_EQ(Assets::EndRasterBatch(), 1);
    return star.Raster(2);
  };
  BitmapPtr made = open();
  ASSERT_TRUE(made);
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  uintmax_t whole = std::filesystem::file_size(files[0]);
  EXPECT_EQ(whole, made->pixels.size() * 4 + 24);
  {  // what is read back is the file's, not a new rasterising: mark its first pixel
    std::fstream io(files[0], std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(std::streamoff(whole - made->pixels.size() * 4));
    uint32_t mark = 0xff123456;
    io.write(reinterpret_cast<const char*>(&mark), 4);
  }
  BitmapPtr read = open();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->At(0, 0), 0xff123456u);
  EXPECT_EQ(read->width, made->width);
  EXPECT_EQ(read->pixels.back(), made->pixels.back());
  std::filesystem::resize_file(files[0], whole / 2);
  BitmapPtr again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixels, made->pixels) << "a cut cache file was read";
  EXPECT_EQ(std::filesystem::file_size(files[0]), whole) << "and it is stored whole again";
  RasterDiskCache::SetFolder("");
}

// Drawing to a window every frame, a new size is made off the drawing thread while the nearest
// bitmap stands in; a sprite never drawn before is made at once, and a scale tween makes a few
// size steps, not a bitmap a frame.
TEST(RenderRasterCache, InPlayNewSizesAreMadeOffTheDrawingThread) {
  testing_support::EngineFixture f;
  Assets::ClearRasterCache();
  Assets::SetBackgroundRaster(true);
  ASSERT_TRUE(Assets::BackgroundRaster());
  Sprite star = Sprite::Find("ui/particle_star");
  ASSERT_TRUE(star);
  BitmapPtr first = star.Raster(1);
  ASSERT_TRUE(first) << "a sprite never drawn before is made at once";
  EXPECT_EQ(Assets::BackgroundRastersPending(), 0u);
  f.Frames(10);
  // A size standing still: the 1x bitmap stands in until the 3x one is made. The thread making
  // it may or may not have finished by the next frame, so what is checked is that it was asked
  // for once and that the next frame draws one of the two.
  const uint64_t started = Assets::BackgroundRastersStarted();
  EXPECT_EQ(star.Raster(3), first);
  EXPECT_EQ(Assets::BackgroundRastersStarted(), started + 1);
  f.Frames(1);
  BitmapPtr meanwhile = star.Raster(3);
  EXPECT_TRUE(meanwhile == first || meanwhile->width > first->width);
  EXPECT_EQ(Assets::BackgroundRastersStarted(), started + 1) << "asked for once, not every frame";
  Assets::FinishBackgroundRasters();
  f.Frames(1);
  BitmapPtr big = star.Raster(3);
  ASSERT_TRUE(big);
  EXPECT_NEAR(big->width, star.PixelSize().x * 3, 1);
  EXPECT_EQ(big->At(big->width / 2, big->height / 2) >> 24, 0xffu);
  // A tween from 1x to 2x over a second asks for a new size every frame.
  size_t before = Assets::RasterBytes();
  const uint64_t startedBefore = Assets::BackgroundRastersStarted();
  for (int i = 0; i <= 60; ++i) {
    f.Frames(1);
    ASSERT_TRUE(star.Raster(1 + float(i) / 60));
    Assets::FinishBackgroundRasters();
  }
  const uint64_t made = Assets::BackgroundRastersStarted() - startedBefore;
  EXPECT_GT(Assets::RasterBytes(), before);
  EXPECT_LE(made, 6u) << "a bitmap per quarter-octave step at most";
  // Standing at 2x, it gets its own size.
  f.Frames(10);
  star.Raster(2);
  Assets::FinishBackgroundRasters();
  f.Frames(1);
  EXPECT_NEAR(star.Raster(2)->width, star.PixelSize().x * 2, 1);
  Assets::SetBackgroundRaster(false);
}

// Game code swaps sprites by name: two of a room's sprites become ones never drawn before.
void SwapSprites(std::vector<Handle<SceneObject>>& room) {
  room[1]->GetComponent<SpriteRenderer>()->sprite = Sprite::Find("ui/star_filled");
  room[3]->GetComponent<SpriteRenderer>()->sprite = Sprite::Find("ui/btn_sound_on");
}

// Play draws again what it drew a frame ago, and a scene's first frame draws what its batch
// made as the scene loaded: however small the budget the renderer set for the screen, neither is
// dropped, so nothing is rasterised again while a frame is drawn. The budget grows to the
// largest frame's bitmaps instead. Particles, which cannot wait for a bitmap, find theirs made
// as their scene opens and still kept after larger bitmaps came and went, never read back from
// disk while a frame is drawn.
TEST(RenderRasterCache, NothingIsRasterisedAgainWhileDrawingPlay) {
  struct Stage {
    RenderFixture f{1280, 720};  // sprites at their own size: particles small, the rest not
    testing_support::TempDir dir;
    std::vector<Handle<SceneObject>> room, next;  // two scenes' worth of different sprites
    Handle<SceneObject> extra, popUp;
    Handle<ParticleSystem> sparkles;
    Stage() {
      RasterDiskCache::SetFolder(dir.Path().string());  // what is dropped is read back from here
      f.Frame();  // the renderer sets its floor for the screen once
      Assets::ClearRasterCache();
      const char* roomSprites[] = {"ui/btn_play", "ui/btn_home", "ui/btn_close", "ui/panel_small",
                                   "ui/btn_settings"};
      const char* nextSprites[] = {"ui/btn_check", "ui/btn_exit", "ui/btn_rate", "ui/lock"};
      auto place = [&](const char* sprite, float x, float y, bool active) {
        auto o = f.Make(sprite);
        o->transform.SetPosition({x, y, 0});
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::Find(sprite);
        o->SetActive(active);
        return o;
      };
      for (size_t i = 0; i < std::size(roomSprites); ++i)
        room.push_back(place(roomSprites[i], -6 + 3 * float(i), 2, true));
      for (size_t i = 0; i < std::size(nextSprites); ++i)
        next.push_back(place(nextSprites[i], -6 + 3 * float(i), -2, false));
      extra = place("ui/hand_point", 0, 0, false);
      extra->GetComponent<SpriteRenderer>()->sortingOrder = -1;  // drawn before the room
      popUp = place("ui/panel_large", 0, 0, false);
      popUp->transform.SetLocalScale({0.5f, 0.5f, 1});
      sparkles = f.Make("Sparkles")->AddComponent<ParticleSystem>();
      sparkles->sprites = std::vector<Sprite>{Sprite::Find("ui/particle_star")};
      sparkles->playOnAwake = false;
      sparkles->bursts = std::vector<ParticleBurst>{{0, 8, 1, 0}};
      sparkles->Stop();
      // Far less than one frame draws.
      Assets::SetRasterBudget(1);
    }
    ~Stage() { RasterDiskCache::SetFolder(""); }
    void Draw() {
      f.Frames(1);
      f.Frame();
    }
    void Load() { Renderer::Instance()->OnSceneLoaded(f.ActiveScene()); }
  };
  const struct Case {
    const char* what;
    bool background;  // drawing to a window every frame, new sizes made off the thread
    void (*before)(Stage&);
    // In the last frame before the frames that must rasterise nothing (but the new sprites).
    void (*change)(Stage&);
    int made;  // sprites never drawn before that the change brings
  } cases[] = {
      {"a frame's sprites over the budget, one more added", false, [](Stage& s) { s.Draw(); },
       [](Stage& s) { s.extra->SetActive(true); }, 1},
      {"a scene opening in the frame after the last one drew the scene before", false,
       [](Stage& s) { s.Draw(); },
       [](Stage& s) {
         for (auto& o : s.room)
           o->SetActive(false);
         for (auto& o : s.next)
           o->SetActive(true);
         s.Load();
       },
       0},
      {"in play: a pop-up opening and a sprite growing", true,
       [](Stage& s) {
         s.Load();
         Assets::FinishBackgroundRasters();  // the pop-up, made off the thread after the load
         for (int i = 0; i < 10; ++i)
           s.Draw();
       },
       [](Stage& s) {
         s.popUp->SetActive(true);
         s.room[0]->transform.SetLocalScale({1.6f, 1.6f, 1});
       },
       0},
      {"in play: sprites swapped by name (a choice, a tool's frame)", true,
       [](Stage& s) {
         s.Load();
         s.Draw();
       },
       [](Stage& s) { SwapSprites(s.room); }, 0},
      {"in play: a burst of particles again after pop-ups came and went", true,
       [](Stage& s) {
         s.Load();
         Assets::FinishBackgroundRasters();
         s.sparkles->Play();
         for (int i = 0; i < 4; ++i)
           s.Draw();
         s.sparkles->Stop();
         s.sparkles->Clear();
         // More bitmaps drawn since than the budget holds with the room, the sparkles' the
         // least recently used.
         auto show = [&](std::vector<Handle<SceneObject>> shown) {
           for (auto& o : shown)
             o->SetActive(true);
           for (int i = 0; i < 4; ++i)
             s.Draw();
           for (auto& o : shown)
             o->SetActive(false);
           Assets::FinishBackgroundRasters();
         };
         show(s.next);
         show({s.popUp});
         show({s.extra});
         show({s.popUp});
         s.Draw();
       },
       [](Stage& s) { s.sparkles->Play(); }, 0},
      {"in play: a burst of particles after every bitmap was dropped", true,
       [](Stage& s) {
         s.Load();
         Assets::FinishBackgroundRasters();
         s.Draw();
         Assets::ClearRasterCache();  // which forgets the frames, so a floor to hold them again
         Assets::SetRasterBudget(size_t(16) << 20);
         s.Draw();
         Assets::FinishBackgroundRasters();
       },
       [](Stage& s) { s.sparkles->Play(); }, 0},
      {"in play: a burst of particles as soon as their scene opens", true, [](Stage&) {},
       [](Stage& s) {
         s.Load();
         s.sparkles->Play();
       },
       0},
      {"headless: sprites swapped by name", false,
       [](Stage& s) {
         s.Load();
         s.Draw();
       },
       [](Stage& s) { SwapSprites(s.room); }, 2},
  };
  for (const Case& c : cases) {
    Stage stage;
    Assets::SetBackgroundRaster(c.background);
    c.before(stage);
    c.change(stage);
    uint64_t before = Assets::DrawingThreadRasters();
    uint64_t readBefore = Assets::DrawingThreadReadBacks();
    for (int i = 0; i < 4; ++i) {
      stage.Draw();
      Assets::FinishBackgroundRasters();
    }
    EXPECT_EQ(Assets::DrawingThreadRasters() - before, uint64_t(c.made)) << c.what;
    EXPECT_EQ(Assets::DrawingThreadReadBacks() - readBefore, 0u) << c.what;
    EXPECT_GT(Assets::RasterBudget(), size_t(1)) << c.what << ": the budget follows the frames";
    Assets::SetBackgroundRaster(false);
  }
}

// In play a scene's first frame is drawn whole from bitmaps made on other cores while the
// scene starts: as headless draws it, with nothing rasterised on the drawing thread. What the
// scene shows later, and the disk cache's copies of what the first frame drew, come after that
// frame, so it has the cores to itself.
TEST(RenderRasterCache, InPlayAScenesFirstFrameIsWholeAndTheRestComesAfterIt) {
  Bitmap headlessFirst;
  size_t headlessFiles = 0;
  auto filesIn = [](const testing_support::TempDir& dir) {
    auto all = std::filesystem::directory_iterator(dir.Path());
    return size_t(std::distance(begin(all), end(all)));
  };
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "in play" : "headless");
    testing_support::TempDir dir;
    RenderFixture f;
    Assets::ClearRasterCache();
    RasterDiskCache::SetFolder(dir.Path().string());
    const char* shown[] = {"ui/btn_play", "ui/btn_home", "ui/btn_close", "ui/panel_small"};
    for (size_t i = 0; i < std::size(shown); ++i) {
      auto o = f.Make(shown[i]);
      o->transform.SetPosition({-6 + 4 * float(i), 0, 0});
      o->AddComponent<SpriteRenderer>()->sprite = Sprite::Find(shown[i]);
    }
    auto popUp = f.Make("Pop-up");
    popUp->AddComponent<SpriteRenderer>()->sprite = Sprite::Find("ui/panel_large");
    popUp->SetActive(false);
    Assets::SetBackgroundRaster(background);
    const uint64_t onThread = Assets::DrawingThreadRasters();
    const uint64_t started = Assets::BackgroundRastersStarted();
    Renderer::Instance()->OnSceneLoaded(f.ActiveScene());
    f.Frames(1);
    Bitmap first = f.Frame();
    EXPECT_EQ(Assets::DrawingThreadRasters(), onThread) << "the first frame rasterised";
    if (background) {
      EXPECT_EQ(first.pixels, headlessFirst.pixels) << "the first frame is not the whole scene";
      EXPECT_EQ(Assets::BackgroundRastersStarted(), started)
          << "what the scene shows later was started before its first frame";
      EXPECT_EQ(filesIn(dir), 0u) << "the disk cache was written before the first frame";
    } else {
      headlessFirst = first;
      headlessFiles = filesIn(dir);
      EXPECT_EQ(headlessFiles, std::size(shown) + 1) << "every bitmap is on disk at once";
    }
    f.Frames(1);
    f.Frame();
    Assets::FinishBackgroundRasters();
    EXPECT_EQ(filesIn(dir), headlessFiles) << "what the scene made is on disk after its frame";
    popUp->SetActive(true);
    f.Frame();
    EXPECT_EQ(Assets::DrawingThreadRasters(), onThread) << "the pop-up was not made ready";
    Assets::SetBackgroundRaster(false);
    RasterDiskCache::SetFolder("");
  }
  // Once on disk, a first frame's bitmap the cache drops is let go.
  testing_support::EngineFixture f;
  testing_support::TempDir dir;
  Assets::ClearRasterCache();
  RasterDiskCache::SetFolder(dir.Path().string());
  Assets::SetBackgroundRaster(true);
  Sprite star = Sprite::Find("ui/particle_star");
  Assets::BeginRasterBatch();
  EXPECT_FALSE(star.Raster(2));
  Assets::EndRasterBatch();
  f.Frames(1);
  std::weak_ptr<const Bitmap> drawn = star.Raster(2);
  EXPECT_FALSE(drawn.expired());
  f.Frames(1);
  Assets::FinishBackgroundRasters();
  EXPECT_EQ(filesIn(dir), 1u);
  Assets::ClearRasterCache();
  EXPECT_TRUE(drawn.expired()) << "kept after it was written to disk";
  Assets::SetBackgroundRaster(false);
  RasterDiskCache::SetFolder("");
}

// A sprite swapped by name in play is shown as it was until its own bitmap is made off the
// drawing thread, then as it is; headless frames draw the new sprite in the same frame.
TEST(RenderRasterCache, ASpriteSwappedInPlayShowsTheOldOneUntilTheNewIsMade) {
  for (bool background : {true, false}) {
    RenderFixture f;
    Assets::ClearRasterCache();
    auto o = f.Make("Star");
    auto sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Find("ui/star_empty");
    Assets::SetBackgroundRaster(background);
    f.Frame();
    Bitmap before = f.Frame();
    sr->sprite = Sprite::Find("ui/star_filled");
    Bitmap meanwhile = f.Frame();
    Assets::FinishBackgroundRasters();
    f.Frames(1);
    Bitmap after = f.Frame();
    Assets::SetBackgroundRaster(false);
    // The new star as a fresh run draws it.
    RenderFixture fresh;
    fresh.Make("Star")->AddComponent<SpriteRenderer>()->sprite = Sprite::Find("ui/star_filled");
    Bitmap expected = fresh.Frame();
    ASSERT_NE(before.pixels, expected.pixels) << "the two stars look different";
    EXPECT_EQ(meanwhile.pixels, background ? before.pixels : expected.pixels)
        << (background ? "in play" : "headless");
    EXPECT_EQ(after.pixels, expected.pixels) << (background ? "in play" : "headless");
  }
}

// The frame is cleared only where an opaque copy does not overwrite it from edge to edge: rows
// under a full-width background are not filled first, and every other row is cleared, never
// left as the last frame drew it.
TEST(RenderRasterCache, OnlyRowsNoOpaqueBackgroundCoversAreCleared) {
  RenderFixture f;  // 320 x 180, 18 pixels a unit
  auto wallBitmap = std::make_shared<Bitmap>(320, 90);
  std::fill(wallBitmap->pixels.begin(), wallBitmap->pixels.end(), 0xffff0000u);
  wallBitmap->Analyse();
  ASSERT_TRUE(wallBitmap->opaque);
  auto wall = f.Make("Wall");
  auto sr = wall->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::FromBitmap("wall", wallBitmap, 18);
  auto veil = f.Square("Veil", {1, 1, 1, 0.5f}, {0, 2.5f, 0}, "Default", 1);
  const Color red{1, 0, 0, 1}, black{0, 0, 0, 1};
  const struct {
    float wallY;
    bool veiled;
    Color top, bottom;
  } cases[] = {
      {2.5f, false, red, black},                // the top half covered
      {-2.5f, false, black, red},               // moved down: the top is cleared, not left red
      {2.5f, true, {1, 0.5f, 0.5f, 1}, black},  // a veil blends over the wall, not stale rows
  };
  for (const auto& c : cases) {
    wall->transform.SetPosition({0, c.wallY, 0});
    veil->SetActive(c.veiled);
    Bitmap frame = f.Frame();
    EXPECT_TRUE(Shows(frame.At(160, 45), c.top)) << c.wallY << " " << Hex(frame.At(160, 45));
    EXPECT_TRUE(Shows(frame.At(5, 135), c.bottom)) << c.wallY << " " << Hex(frame.At(5, 135));
  }
  f.camera->backgroundColor = {0, 0, 1, 1};
  wall->SetActive(false);
  veil->SetActive(false);
  Bitmap frame = f.Frame();
  EXPECT_TRUE(Shows(frame.At(160, 45), {0, 0, 1, 1})) << Hex(frame.At(160, 45));
}

// Drawing to a window on one thread, a scene's bitmaps are made a slice a frame (here one
// bitmap a frame): the last frame stays on the screen until everything the scene's first frame
// draws is made, what it shows later comes after, and a new size in play is drawn from the
// nearest bitmap until its slice comes.
TEST(RenderRasterCache, OnOneThreadAScenesBitmapsAreMadeASliceAFrame) {
  struct Window : DrawTarget {
    int Width() const override { return 320; }
    int Height() const override { return 180; }
    void Begin(Color) override { ++drawn; }
    void DrawTriangles(const BitmapPtr&, const DrawVertex*, int, const int*, int) override {}
    void End() override {}
    bool ReadPixels(Bitmap&, std::string&) override { return false; }
    bool SavePng(const std::string&, std::string&) override { return false; }
    int drawn = 0;
  } window;
  RenderFixture f;
  Assets::ClearRasterCache();
  const char* shown[] = {"ui/btn_play", "ui/btn_home", "ui/btn_close"};
  std::vector<Handle<SpriteRenderer>> sprites;
  for (size_t i = 0; i < std::size(shown); ++i) {
    auto o = f.Make(shown[i]);
    o->transform.SetPosition({-4 + 4 * float(i), 0, 0});
    sprites.push_back(o->AddComponent<SpriteRenderer>());
    sprites.back()->sprite = Sprite::Find(shown[i]);
  }
  auto popUp = f.Make("Pop-up");
  popUp->AddComponent<SpriteRenderer>()->sprite = Sprite::Find("ui/panel_small");
  popUp->SetActive(false);
  Renderer::Instance()->SetWindowTarget(&window);
  Assets::SetRasterSlice(1e-9);
  ASSERT_GT(Assets::RasterSlice(), 0);

  Renderer::Instance()->OnSceneLoaded(f.ActiveScene());
  EXPECT_EQ(Assets::RasterBytes(), 0u) << "the load made bitmaps at once";
  EXPECT_EQ(Assets::SlicedRastersPending(), 4u);
  for (size_t i = 1; i < std::size(shown); ++i) {
    f.Frames(1);
    EXPECT_EQ(window.drawn, 0) << "a frame was drawn with " << i << " of its sprites";
    EXPECT_EQ(Assets::SlicedRastersPending(), 4u - i);
  }
  f.Frames(1);
  EXPECT_EQ(window.drawn, 1) << "the first frame waited past its last bitmap";
  EXPECT_EQ(Assets::SlicedRastersPending(), 1u) << "the pop-up comes after";
  f.Frames(1);
  EXPECT_EQ(Assets::SlicedRastersPending(), 0u);
  size_t made = Assets::RasterBytes();
  popUp->SetActive(true);
  f.Frames(1);
  EXPECT_EQ(Assets::RasterBytes(), made) << "the pop-up was made again";

  // A new size in play (small enough to be made whole in one slice): the nearest bitmap stands
  // in until the next slice makes its own.
  const Sprite& play = sprites[0]->sprite;
  BitmapPtr standIn = play.Raster(0.5f);
  ASSERT_TRUE(standIn);
  EXPECT_LT(standIn->width, play.PixelSize().x * 0.5f - 1);
  EXPECT_EQ(Assets::SlicedRastersPending(), 1u);
  EXPECT_EQ(play.Raster(0.5f), standIn);
  EXPECT_EQ(Assets::SlicedRastersPending(), 1u) << "asked for once, not every frame";
  f.Frames(1);
  EXPECT_NEAR(play.Raster(0.5f)->width, play.PixelSize().x * 0.5f, 1);
  EXPECT_GE(window.drawn, 3) << "frames with all they draw are drawn";

  // Turned off, whatever is still noted is made at once.
  sprites[1]->sprite.Raster(4);
  EXPECT_EQ(Assets::SlicedRastersPending(), 1u);
  Assets::SetRasterSlice(0);
  EXPECT_EQ(Assets::SlicedRastersPending(), 0u);
  EXPECT_NEAR(sprites[1]->sprite.Raster(4)->width, sprites[1]->sprite.PixelSize().x * 4, 1);
  Renderer::Instance()->SetWindowTarget(nullptr);
}
