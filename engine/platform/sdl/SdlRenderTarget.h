#pragma once
// Internal to the SDL backend: a DrawTarget on an SDL renderer (the window's, accelerated where
// the machine can, or a software renderer drawing into a surface), with the bitmaps it draws
// kept as textures while they are in use.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawTarget.h"

namespace engine::sdl {

class SdlRenderTarget : public DrawTarget {
 public:
  // Takes ownership of the surface (may be null) and, when ownsRenderer, of the renderer.
  SdlRenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsRenderer, bool present);
  ~SdlRenderTarget() override;

  int Width() const override;
  int Height() const override;
  void Begin(Color clear) override;
  void DrawTriangles(const BitmapPtr& bitmap, const DrawVertex* vertices, int vertexCount,
                     const int* indices, int indexCount) override;
  void End() override;
  bool ReadPixels(Bitmap& out, std::string& error) override;
  bool SavePng(const std::string& path, std::string& error) override;

  size_t TextureCount() const { return textures_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Bitmap> bitmap;
    SDL_Texture* texture = nullptr;
    uint64_t lastFrame = 0;
    bool opaque = false;  // every pixel fully opaque
    SDL_Rect content{};   // the pixels that are not fully clear
  };
  // The texture of a bitmap, or of its mirror image (flip: SDL_RendererFlip bits).
  Entry* TextureFor(const BitmapPtr& bitmap, int flip);
  void CopyRectangle(const BitmapPtr& bitmap, SDL_Rect src, SDL_FRect dst, double angle,
                     SDL_RendererFlip flip, const DrawVertex& colour);
  void Sweep();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  bool ownsRenderer_, present_;
  bool shownFirst_ = false;
  bool software_ = false;  // SDL's software renderer (headless frames, the fallback)
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Entry> textures_;
  std::vector<uint64_t> expired_;
};

// Converts any SDL surface to a bitmap (0xAARRGGBB); frees nothing.
bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out, std::string& error);

}  // namespace engine::sdl
