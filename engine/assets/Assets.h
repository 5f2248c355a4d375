#pragma once
// Assets: the one registry of sprites and sound clips by name, under the asset folder.
//   sprite "room/bed_1"          -> sprites/room/bed_1.svg, else sprites/room/bed_1.png
//   clip "click" or "sounds/click" -> sounds/click.ogg, else sounds/click.wav
// Names stay inside their folder ("..", absolute paths and odd characters are refused). Each
// asset is read once and shared; rasterised sprite bitmaps are kept within a memory budget
// that grows to hold what a frame draws, least recently used first out.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/Sprite.h"

namespace engine {

class Assets {
 public:
  static std::string Root();  // the asset folder (SceneLoader::AssetDir)

  static Sprite GetSprite(const std::string& name, std::string* error = nullptr);
  static AudioClip GetClip(const std::string& name, std::string* error = nullptr);

  // The decoder that rasterises sprites; installed by the platform backend.
  static void SetImageDecoder(std::shared_ptr<ImageDecoder> decoder);
  static ImageDecoder* Decoder();

  // Rasterised bitmaps kept in memory, and the budget above which the least recently used are
  // dropped (never one drawn in this frame or the last, nor one a scene's batch made for its
  // first frame; one of 128 x 128 pixels or less only when nothing larger can go). The budget
  // follows what is drawn: the floor set here (the renderer's, for the screen) or the largest
  // frame's bitmaps and a tenth again, whichever is more, so that play never drops what the
  // next frame draws again.
  static size_t RasterBytes();
  static size_t RasterBudget();
  static void SetRasterBudget(size_t floor);
  static size_t LargestFrameRasterBytes();
  static void ClearRasterCache();
  static constexpr size_t kMaxBatchBytes = size_t(512) << 20;

  // A batch of rasterising, for a scene that opens: between the two calls a sprite asked for at
  // a size not in the cache is noted (Raster returns null); EndRasterBatch rasterises every
  // noted size, on all cores when the decoder allows, and returns how many it made.
  // What is noted before RasterBatchFirstFrameDone is what the scene's first frame draws: it
  // is held through that frame whatever the budget. What is noted after (what the scene shows
  // later) is kept as the budget allows and stored on disk, to be read back when it is drawn;
  // in play (SetBackgroundRaster) it is made off the drawing thread once the scene's first
  // frame is drawn, so that frame waits only for what it draws and has the cores to itself.
  // In play what the first frame draws is started on other cores as it is noted, and waited
  // for when a bitmap is next asked for outside a batch (or the cache is asked about), so the
  // scene's start hooks run meanwhile; it goes to the disk cache after that frame.
  static void BeginRasterBatch();
  static void RasterBatchFirstFrameDone();
  static int EndRasterBatch();
  static bool InRasterBatch();

  // Rasterising in play off the drawing thread (runs that draw every frame to a window): a size
  // with no bitmap yet is drawn from the nearest bitmap the sprite has, stretched, until its own
  // is made; a sprite with no bitmap in memory is made (or read back from disk) off the thread
  // when its renderer can do without it meanwhile (Sprite::RasterOrLater: a sprite swapped by
  // name shows the bitmap drawn before), and at once otherwise. Off by default, and where the
  // decoder or the platform has no threads; headless frames keep it off, so what they draw
  // never depends on timing.
  static void SetBackgroundRaster(bool on);
  static bool BackgroundRaster();
  // Rasterising in slices, for runs that draw to a window on one thread (the browser build): a
  // scene's batch is only noted, and MakeRasterSlice, once a frame before the frame is drawn,
  // makes what it noted for about `seconds` (at least one bitmap a call), what the scene's first
  // frame draws before what it shows later. Meanwhile a sprite's new size in play is drawn from
  // its nearest bitmap, as with background rasterising. 0 turns it off (the default).
  static void SetRasterSlice(double seconds);
  static double RasterSlice();
  // Returns whether some of what the opening scene's first frame draws is still to be made:
  // that frame is better not drawn yet, the last one staying on the screen.
  static bool MakeRasterSlice();
  static size_t SlicedRastersPending();

  // Waits for every bitmap being made off the drawing thread; they are taken up by the next
  // frame that draws their sprite (or any later one).
  static void FinishBackgroundRasters();
  static size_t BackgroundRastersPending();
  // How many bitmaps have been started off the drawing thread in this process.
  static uint64_t BackgroundRastersStarted();

  // How many bitmaps were rasterised on the drawing thread while a frame was drawn (not in a
  // scene's batch, nor off the thread), and the seconds it took: each is a hitch in play.
  static uint64_t DrawingThreadRasters();
  static double DrawingThreadRasterSeconds();
  // How many bitmaps were read back from the disk cache on the drawing thread while a frame was
  // drawn (evicted, then drawn again by a renderer that could not do without them).
  static uint64_t DrawingThreadReadBacks();

  // Whether a name is a safe asset name (letters, digits, _ - . space and / between parts).
  static bool IsSafeName(const std::string& name);

 private:
  friend class Sprite;
  // later, when given, lets a sprite with no bitmap in memory be made off the drawing thread
  // in play (set when it is).
  static BitmapPtr Rasterise(SpriteData& data, float scaleX, float scaleY, bool* later = nullptr);
};

}  // namespace engine
