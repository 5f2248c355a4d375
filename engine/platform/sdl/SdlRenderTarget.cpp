#include "engine/platform/sdl/SdlRenderTarget.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine::sdl {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsRenderer,
                                 bool present)
    : renderer_(renderer), surface_(surface), ownsRenderer_(ownsRenderer), present_(present) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderTarget::~SdlRenderTarget() {
  for (auto& [id, e] : textures_)
    SDL_DestroyTexture(e.texture);
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderTarget::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderTarget::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderTarget::Begin(Color c) {
  ++frame_;
  auto byte = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0f + 0.5f)); };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderTarget::TextureFor(const BitmapPtr& bitmap) {
  auto it = textures_.find(bitmap->id);
  if (it != textures_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     bitmap->width, bitmap->height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, bitmap->pixels.data(), bitmap->width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_.emplace(bitmap->id, Entry{bitmap, t, frame_});
  return t;
}

namespace {

// Whether six indices are a quad as the draw list makes them (a b c, a c d) whose corners form a
// rectangle with a rectangle of the bitmap and one colour; if so, fills in how to copy it.
bool AsRectangle(const DrawVertex* v, const int* i, int texW, int texH, SDL_Rect& src,
                 SDL_FRect& dst, double& angle, SDL_RendererFlip& flip) {
  if (i[3] != i[0] || i[4] != i[2]) return false;
  const DrawVertex &a = v[i[0]], &b = v[i[1]], &c = v[i[2]], &d = v[i[5]];
  if (a.r != b.r || a.r != c.r || a.r != d.r || a.g != b.g || a.g != c.g || a.g != d.g ||
      a.b != b.b || a.b != c.b || a.b != d.b || a.a != b.a || a.a != c.a || a.a != d.a)
    return false;
  // a bottom left, b bottom right, c top right, d top left (as seen in the bitmap).
  float ex = b.x - a.x, ey = b.y - a.y, fx = d.x - a.x, fy = d.y - a.y;
  float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
  if (w < 1e-3f || h < 1e-3f) return false;
  if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h) return false;  // not square-cornered
  if (std::fabs(c.x - (b.x + fx)) > 0.01f || std::fabs(c.y - (b.y + fy)) > 0.01f) return false;
  if (a.u != d.u || b.u != c.u || a.v != b.v || c.v != d.v)
    return false;                         // bitmap part not a rectangle
  bool mirrored = ex * fy - ey * fx > 0;  // the bitmap's up does not point up on screen
  float u0 = std::min(a.u, b.u), u1 = std::max(a.u, b.u), v0 = std::min(a.v, d.v),
        v1 = std::max(a.v, d.v);
  int flips = 0;
  if (b.u < a.u) flips |= SDL_FLIP_HORIZONTAL;
  if (d.v > a.v) flips ^= SDL_FLIP_VERTICAL;
  if (mirrored) flips ^= SDL_FLIP_VERTICAL;
  flip = SDL_RendererFlip(flips);
  int x0 = int(std::lround(u0 * float(texW))), x1 = int(std::lround(u1 * float(texW)));
  int y0 = int(std::lround(v0 * float(texH))), y1 = int(std::lround(v1 * float(texH)));
  if (x1 <= x0 || y1 <= y0) return false;
  src = {x0, y0, x1 - x0, y1 - y0};
  float cx = (a.x + c.x) / 2, cy = (a.y + c.y) / 2;
  dst = {cx - w / 2, cy - h / 2, w, h};
  angle = std::atan2(ey, ex) * 180.0 / M_PI;
  return true;
}

}  // namespace

void SdlRenderTarget::DrawTriangles(const BitmapPtr& bitmap, const DrawVertex* vertices,
                                    int vertexCount, const int* indices, int indexCount) {
  SDL_Texture* t = nullptr;
  if (bitmap) {
    if (bitmap->width <= 0 || bitmap->height <= 0) return;
    t = TextureFor(bitmap);
    if (!t) return;
  }
  const SDL_Vertex* sv = reinterpret_cast<const SDL_Vertex*>(vertices);
  if (!t) {
    SDL_RenderGeometry(renderer_, nullptr, sv, vertexCount, indices, indexCount);
    return;
  }
  // Rectangles are copied (rotated and flipped as needed): SDL's software triangle filler
  // shifts the bitmap between the two halves of a quad, a copy draws it whole. Everything else
  // (fills around a centre, sheared quads) goes through the triangle path.
  int pending = 0;  // start of triangles not yet drawn
  auto flush = [&](int upTo) {
    if (upTo > pending)
      SDL_RenderGeometry(renderer_, t, sv, vertexCount, indices + pending, upTo - pending);
  };
  int at = 0;
  while (at < indexCount) {
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    if (at + 6 <= indexCount &&
        AsRectangle(vertices, indices + at, bitmap->width, bitmap->height, src, dst, angle, flip)) {
      flush(at);
      const DrawVertex& c = vertices[indices[at]];
      SDL_SetTextureColorMod(t, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(t, c.a);
      SDL_FPoint centre{dst.w / 2, dst.h / 2};
      SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, &centre, flip);
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      at += 6;
      pending = at;
    } else {
      at += 3;
    }
  }
  flush(indexCount);
}

void SdlRenderTarget::Sweep() {
  // Textures of bitmaps that are gone, or unused for ten seconds, are released.
  expired_.clear();
  for (auto& [id, e] : textures_)
    if (e.bitmap.expired() || frame_ - e.lastFrame > 600) expired_.push_back(id);
  for (uint64_t id : expired_) {
    SDL_DestroyTexture(textures_[id].texture);
    textures_.erase(id);
  }
}

void SdlRenderTarget::End() {
  if (present_) SDL_RenderPresent(renderer_);
  if (frame_ % 120 == 0) Sweep();
}

bool SdlRenderTarget::ReadPixels(Bitmap& out, std::string& error) {
  int w = Width(), h = Height();
  out.width = w;
  out.height = h;
  out.pixels.assign(size_t(w) * size_t(h), 0);
  out.id = Bitmap::NextId();
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                           w * 4) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool SdlRenderTarget::SavePng(const std::string& path, std::string& error) {
  Bitmap frame;
  if (!ReadPixels(frame, error)) return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
                                         frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out, std::string& error) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) {
    error = std::string("cannot convert the image: ") + SDL_GetError();
    return false;
  }
  out.width = s->w;
  out.height = s->h;
  out.pixels.resize(size_t(s->w) * size_t(s->h));
  out.id = Bitmap::NextId();
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.pixels[size_t(y) * size_t(s->w)],
                static_cast<const char*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace engine::sdl
