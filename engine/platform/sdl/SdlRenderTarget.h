#pragma once
// Internal to the SDL backend: a DrawTarget on an SDL renderer (the window's, accelerated where
// the machine can, or a software renderer drawing into a surface), with the bitmaps it draws
// kept as textures while they are in use. On a software surface, upright copies (nearly all of a
// frame) are blended by the target itself from the bitmaps' row runs; SDL draws the rest.
#include <SDL.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawTarget.h"
#include "engine/render/SoftwareBlend.h"

namespace engine::sdl {

class SdlRenderTarget : public DrawTarget {
 public:
  // Takes ownership of the surface (may be null) and, when ownsRenderer, of the renderer.
  SdlRenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsRenderer, bool present);
  ~SdlRenderTarget() override;

  int Width() const override;
  int Height() const override;
  int LargestBitmapSide() const override;
  void Begin(Color clear) override;
  void DrawTriangles(const BitmapPtr& bitmap, const DrawVertex* vertices, int vertexCount,
                     const int* indices, int indexCount) override;
  void End() override;
  bool ReadPixels(Bitmap& out, std::string& error) override;
  bool SavePng(const std::string& path, std::string& error) override;

  void SetBackgroundWork(bool on) override;
  void FinishBackgroundWork() override;

  size_t TextureCount() const { return textures_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Bitmap> bitmap;
    SDL_Texture* texture = nullptr;  // made when SDL draws the bitmap
    // The bitmap's row runs, or the entry's own for a bitmap that came without (text).
    std::shared_ptr<const RowRuns> rows;
    uint64_t lastFrame = 0;
    int flip = 0;         // SDL_RendererFlip bits the texture and spans are mirrored by
    bool opaque = false;  // every pixel fully opaque
    SDL_Rect content{};   // the pixels that are not fully clear
    float reach = 0;      // how far they reach from the bitmap's centre, in its pixels
  };
  // The entry of a bitmap, or of its mirror image (flip: SDL_RendererFlip bits).
  Entry* EntryFor(const BitmapPtr& bitmap, int flip);
  SDL_Texture* Texture(Entry& e, const Bitmap& bitmap);
  void CopyRectangle(const BitmapPtr& bitmap, SDL_Rect src, SDL_FRect dst, double angle,
                     SDL_RendererFlip flip, const DrawVertex& colour);
  // The software surface the target blends into itself this frame (its own, or the window's);
  // null when SDL draws everything.
  SDL_Surface* BlendSurface() const;
  FrameView Frame() const;  // the surface, for the target's own blending
  // SDL queues what it draws; the target's own blending waits for SDL's queue to be drawn.
  void FlushSdl();
  // A turned or stretched copy on the target's own surface (sampled nearest when asked, for a
  // size close to the bitmap's): sampled straight into the frame, or, for a copy drawn the same
  // way on the frame before (a sprite that holds still), sampled once into a bitmap of its own
  // that later frames copy as they copy an upright sprite.
  void DrawResampled(uint64_t entryKey, const BitmapPtr& bitmap, const BlendSource& from,
                     const Entry& entry, SDL_FRect dst, double angle, bool nearest);
  void Sweep();
  // The frame is cleared row by row as drawing reaches the rows, so rows that an opaque copy
  // overwrites from edge to edge (a full-screen background) are never filled twice.
  void Uncover(int y0, int y1);  // fills the rows of [y0, y1) still to be cleared
  void Covered(int y0, int y1);  // rows about to be overwritten whole: nothing to clear
  void UncoverAll() { Uncover(0, int(cleared_.size())); }

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  bool ownsRenderer_, present_;
  bool shownFirst_ = false;
  bool software_ = false;               // SDL's software renderer (headless frames, the fallback)
  int largestSide_ = 4096;              // the longest side of a bitmap it draws
  SDL_Surface* drawSurface_ = nullptr;  // what the target blends into this frame, if anything
  bool ownBlend_ = false;
  bool sdlQueued_ = false;
  uint32_t clearColour_ = 0;
  std::vector<char> cleared_;  // per row of the frame, while blending ourselves
  int toClear_ = 0;            // rows not cleared yet
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Entry> textures_;
  std::vector<uint64_t> expired_;
  // A turned copy is known by its bitmap entry, the part, how it is sampled, and the exact
  // angle, size and centre's place within a pixel.
  struct TurnedKey {
    uint64_t entry = 0;
    int x = 0, y = 0, w = 0, h = 0;
    bool nearest = false;
    uint64_t angle = 0;
    uint32_t width = 0, height = 0, phaseX = 0, phaseY = 0;
    auto operator<=>(const TurnedKey&) const = default;
  };
  struct Turned {
    std::shared_ptr<const Bitmap> bitmap;  // made on the second frame in a row that draws it
    int dx = 0, dy = 0;                    // its top left from the centre's whole pixel
    uint64_t lastFrame = 0;
  };
  std::map<TurnedKey, Turned> turned_;  // only what the last frame drew
  size_t turnedBytes_ = 0;              // at most one frame's pixels
  // In play (SetBackgroundWork), a sprite drawn turning on two frames in a row has the
  // copy for the step its turn reaches next made off the drawing thread, so a steady turn is
  // drawn from copies the drawing thread never samples.
  struct CopyMaker;
  std::unique_ptr<CopyMaker> maker_;
  bool backgroundWork_ = false;
  struct Track {
    double angle = 0;  // the angle it was asked for, before its step
    uint64_t frame = 0;
  };
  std::map<TurnedKey, Track> tracks_;  // keyed without the angle: the sprites drawn turning
};

// Converts any SDL surface to a bitmap (0xAARRGGBB); frees nothing.
bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out, std::string& error);

}  // namespace engine::sdl
