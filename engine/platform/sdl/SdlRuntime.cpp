#include "engine/platform/sdl/SdlRuntime.h"

#include <malloc.h>

#include "engine/assets/Assets.h"
#include "engine/assets/RasterDiskCache.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"

namespace engine::sdl {

void InstallWindowEvents(Engine& engine) {
  if (auto* window = dynamic_cast<SdlPlatform*>(&engine.GetPlatform()))
    engine.AddSystem(std::make_unique<SdlEventPump>(*window));
}

namespace {
// The part of a frame that rasterising on the drawing thread may take, when it is the only one.
constexpr double kRasterSliceSeconds = 0.008;
}  // namespace

void InstallDrawingAndSound(Engine& engine) {
  // Bitmaps are large and come and go with the raster cache. By default the C library raises
  // its threshold for giving such blocks back to the system after each one freed, and then
  // keeps their memory; a fixed threshold returns it.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#ifdef M_ARENA_MAX
  // A scene opens on every core; an arena per thread would keep each one's leftovers.
  mallopt(M_ARENA_MAX, 2);
#endif
  auto* window = dynamic_cast<SdlPlatform*>(&engine.GetPlatform());
  if (!window) UseDummyDrivers();
  if (!Assets::Decoder()) Assets::SetImageDecoder(CreateImageDecoder());
  // A window is drawn every frame: a sprite's new size is made beside it instead of holding the
  // frame up. Headless frames (screenshots) wait for theirs, so they show the finished bitmap.
  Assets::SetBackgroundRaster(window != nullptr);
  // With no other thread (the browser), they are made a slice of each frame instead, so that
  // no frame, not even one that opens a scene, holds the page up for long.
  Assets::SetRasterSlice(window && !Assets::BackgroundRaster() ? kRasterSliceSeconds : 0);
#ifndef __EMSCRIPTEN__
  // A desktop start reads back what earlier starts rasterised. Headless runs (tests, tours,
  // measurements) leave the user's cache alone.
  if (window) RasterDiskCache::SetFolder(RasterDiskCache::DefaultFolder());
#endif
  if (!TextRasterizer::Installed())
    TextRasterizer::Install(CreateTextRasterizer(PELLOWIN_FONT, PELLOWIN_FONT_BOLD));

  Renderer& renderer = engine.AddSystem(std::make_unique<Renderer>());
  renderer.SetOffscreenFactory(&CreateSurfaceTarget);
  if (window) renderer.SetWindowTarget(&window->Target());

  Audio& audio = engine.AddSystem(std::make_unique<Audio>());
  // Headless runs keep every source's state on the frame clock and need no device.
  if (window) audio.SetBackend(CreateMixer());
}

}  // namespace engine::sdl
