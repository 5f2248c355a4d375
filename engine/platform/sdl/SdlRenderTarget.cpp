#include "engine/platform/sdl/SdlRenderTarget.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine::sdl {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
std::atomic<uint64_t> copiesWhileDrawing{0}, copiesAhead{0};
}  // namespace

TurnedCopyCounts TurnedCopies() {
  return {copiesWhileDrawing.load(), copiesAhead.load()};
}

// One thread making turned copies for later frames, in the order asked; what it makes waits in
// `ready` until a frame draws it (or is dropped when none does).
struct SdlRenderTarget::CopyMaker {
  struct Job {
    TurnedKey key;
    BitmapPtr bitmap;  // kept alive while the copy is made
    BlendSource plain;
    float cx = 0, cy = 0, w = 0, h = 0;
    double angle = 0;
    int baseX = 0, baseY = 0;
    uint64_t frame = 0;  // the frame that asked: the copy is for the next
    size_t bytes = 0;    // counted in readyBytes from the start: at most this
  };
  std::mutex mutex;
  std::condition_variable wake, idle;
  bool stop = false;
  std::deque<Job> queue;
  std::set<TurnedKey> pending;  // queued or being made
  std::map<TurnedKey, Turned> ready;
  size_t readyBytes = 0;  // what is ready, and what is queued or being made at most
  std::thread thread{[this] { Run(); }};

  ~CopyMaker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    thread.join();
  }
  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || !queue.empty(); });
      if (stop) return;
      Job job = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      int x0 = 0, y0 = 0;
      auto made = std::make_shared<Bitmap>(
          TurnedCopy(job.plain, job.cx, job.cy, job.w, job.h, job.angle, x0, y0));
      lock.lock();
      pending.erase(job.key);
      Turned& t = ready[job.key];
      t.bitmap = std::move(made);
      t.dx = x0 - job.baseX;
      t.dy = y0 - job.baseY;
      t.lastFrame = job.frame;
      readyBytes = readyBytes - job.bytes + t.bitmap->pixels.size() * 4;
      if (queue.empty() && pending.empty()) idle.notify_all();
    }
  }
  void Finish() {
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [&] { return queue.empty() && pending.empty(); });
  }
};

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsRenderer,
                                 bool present)
    : renderer_(renderer), surface_(surface), ownsRenderer_(ownsRenderer), present_(present) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE);
  // A software frame copies bitmaps of any size (a kitchen's wide background at a tablet's
  // height is wider than 4096 pixels); a texture only as large as the renderer takes.
  constexpr int kLargest = 8192;
  int textureSide = known ? std::min(info.max_texture_width, info.max_texture_height) : 0;
  largestSide_ = software_ ? kLargest : textureSide > 0 ? std::min(textureSide, kLargest) : 4096;
#ifndef __EMSCRIPTEN__
  backgroundWork_ = present;  // a window's frames (the browser's page has no other thread)
#endif
}

SDL_Surface* SdlRenderTarget::BlendSurface() const {
  if (!software_) return nullptr;
  // The software renderer of a window draws into the window's surface, which can change with
  // the window's size, so it is asked for every frame.
  SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
  SDL_Surface* s = surface_ ? surface_ : window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s || SDL_MUSTLOCK(s)) return nullptr;
  Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

SdlRenderTarget::~SdlRenderTarget() {
  maker_.reset();  // its jobs hold bitmaps, not the target's textures
  for (auto& [id, e] : textures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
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

int SdlRenderTarget::LargestBitmapSide() const {
  return largestSide_;
}

void SdlRenderTarget::Begin(Color c) {
  ++frame_;
  auto byte = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0f + 0.5f)); };
  FlushSdl();
  drawSurface_ = BlendSurface();
  ownBlend_ = drawSurface_ != nullptr;
  if (ownBlend_) {
    clearColour_ = SDL_MapRGBA(drawSurface_->format, byte(c.r), byte(c.g), byte(c.b), 255);
    cleared_.assign(size_t(drawSurface_->h), 0);
    toClear_ = drawSurface_->h;
    return;
  }
  cleared_.clear();
  toClear_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderTarget::Entry* SdlRenderTarget::EntryFor(const BitmapPtr& bitmap, int flip) {
  uint64_t key = (bitmap->id << 2) | uint64_t(flip & 3);
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  const Bitmap& b = *bitmap;
  Entry e;
  e.bitmap = bitmap;
  e.lastFrame = frame_;
  e.flip = flip;
  e.opaque = b.opaque;
  e.rows = b.rows ? b.rows : std::make_shared<RowRuns>(RowRuns::Of(b));
  // The box of pixels that are not fully clear, in the bitmap as mirrored.
  int x = 0, y = 0, w = 0, h = 0;
  e.rows->Bounds(x, y, w, h);
  if (flip & SDL_FLIP_HORIZONTAL) x = b.width - (x + w);
  if (flip & SDL_FLIP_VERTICAL) y = b.height - (y + h);
  e.content = {x, y, w, h};
  // How far from the centre the pixels that are not clear reach (a round sprite's corners are
  // clear), mirrored or not.
  const float midX = float(b.width) / 2, midY = float(b.height) / 2;
  for (int row = 0; row < b.height; ++row) {
    const PixelRun *first = e.rows->begin(row), *last = e.rows->end(row);
    if (first == last) continue;
    const float dx = std::max(std::fabs(float(first->x) - midX),
                              std::fabs(float((last - 1)->x + (last - 1)->length) - midX)),
                dy = std::max(std::fabs(float(row) - midY), std::fabs(float(row + 1) - midY));
    e.reach = std::max(e.reach, std::sqrt(dx * dx + dy * dy));
  }
  return &textures_.emplace(key, std::move(e)).first->second;
}

SDL_Texture* SdlRenderTarget::Texture(Entry& e, const Bitmap& b) {
  if (e.texture) return e.texture;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     b.width, b.height);
  if (!t) return nullptr;
  if (e.flip == 0) {
    SDL_UpdateTexture(t, nullptr, b.pixels.data(), b.width * 4);
  } else {
    // A mirrored copy of the bitmap, so the software renderer copies it like any other.
    std::vector<uint32_t> mirrored(b.pixels.size());
    for (int y = 0; y < b.height; ++y) {
      int sy = e.flip & SDL_FLIP_VERTICAL ? b.height - 1 - y : y;
      const uint32_t* from = &b.pixels[size_t(sy) * size_t(b.width)];
      uint32_t* to = &mirrored[size_t(y) * size_t(b.width)];
      if (e.flip & SDL_FLIP_HORIZONTAL)
        std::reverse_copy(from, from + b.width, to);
      else
        std::copy(from, from + b.width, to);
    }
    SDL_UpdateTexture(t, nullptr, mirrored.data(), b.width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  e.texture = t;
  return t;
}

void SdlRenderTarget::FlushSdl() {
  if (!sdlQueued_) return;
  SDL_RenderFlush(renderer_);
  sdlQueued_ = false;
}

void SdlRenderTarget::Uncover(int y0, int y1) {
  if (toClear_ == 0 || !drawSurface_) return;
  y0 = std::max(y0, 0);
  y1 = std::min(y1, int(cleared_.size()));
  FrameView frame = Frame();
  for (int y = y0; y < y1; ++y) {
    if (cleared_[size_t(y)]) continue;
    uint32_t* row = frame.pixels + size_t(y) * size_t(frame.pitch);
    std::fill(row, row + frame.width, clearColour_);
    cleared_[size_t(y)] = 1;
    --toClear_;
  }
}

void SdlRenderTarget::Covered(int y0, int y1) {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, int(cleared_.size()));
  for (int y = y0; y < y1 && toClear_ > 0; ++y)
    if (!cleared_[size_t(y)]) {
      cleared_[size_t(y)] = 1;
      --toClear_;
    }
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

// Whether six indices are a quad of one colour whose corners form an upright rectangle.
bool AsUprightRectangle(const DrawVertex* v, const int* i, float& x0, float& y0, float& x1,
                        float& y1) {
  if (i[3] != i[0] || i[4] != i[2]) return false;
  const DrawVertex &a = v[i[0]], &b = v[i[1]], &c = v[i[2]], &d = v[i[5]];
  for (const DrawVertex* p : {&b, &c, &d})
    if (p->r != a.r || p->g != a.g || p->b != a.b || p->a != a.a) return false;
  bool across = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
  bool down = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
  if (!across && !down) return false;
  x0 = std::min(a.x, c.x);
  x1 = std::max(a.x, c.x);
  y0 = std::min(a.y, c.y);
  y1 = std::max(a.y, c.y);
  return true;
}

}  // namespace

FrameView SdlRenderTarget::Frame() const {
  return {static_cast<uint32_t*>(drawSurface_->pixels), drawSurface_->w, drawSurface_->h,
          drawSurface_->pitch / 4};
}

void SdlRenderTarget::CopyRectangle(const BitmapPtr& bitmap, SDL_Rect src, SDL_FRect dst,
                                    double angle, SDL_RendererFlip flip, const DrawVertex& colour) {
  // A sprite mirrored by its transform comes out as a half turn; within a hundredth of a degree
  // of a quarter turn the angle is snapped, so a half turn becomes a flip of both axes and SDL
  // copies flips and exact quarter turns without resampling the bitmap.
  double quarters = std::round(angle / 90.0);
  if (std::fabs(angle - quarters * 90.0) < 0.01) {
    int q = ((int(quarters) % 4) + 4) % 4;
    angle = q == 2 ? 0.0 : q * 90.0;
    if (q == 2) flip = SDL_RendererFlip(flip ^ (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
  }
  // dst is the rectangle before the turn, so its sides go with the bitmap's.
  float w = dst.w, h = dst.h;
  float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  bool sameSize = std::fabs(w - float(src.w)) <= 1.0f && std::fabs(h - float(src.h)) <= 1.0f;
  if (sameSize) {
    // Drawn at the bitmap's own size (within a pixel): whole pixels, so the copy is a plain blit.
    dst = {std::round(cx - float(src.w) / 2), std::round(cy - float(src.h) / 2), float(src.w),
           float(src.h)};
  }
  // The software renderer makes a flipped or turned copy through temporary surfaces on every
  // draw; a flip is drawn from a mirrored texture instead (or read mirrored by our own blending,
  // turned or not).
  int textureFlip = 0;
  if (software_ && (angle == 0.0 || ownBlend_) && flip != SDL_FLIP_NONE) {
    textureFlip = flip;
    if (flip & SDL_FLIP_HORIZONTAL) src.x = bitmap->width - (src.x + src.w);
    if (flip & SDL_FLIP_VERTICAL) src.y = bitmap->height - (src.y + src.h);
    flip = SDL_FLIP_NONE;
  }
  Entry* e = EntryFor(bitmap, textureFlip);
  if (!e) return;
  float ratio = std::max(w / float(src.w), h / float(src.h));
  // From four fifths (within the rounding of the corners' positions: a pop-up's first frame,
  // growing from four fifths of its size) to five quarters a bitmap is sampled nearest.
  bool nearest = software_ && !sameSize && ratio > 0.799f && ratio < 1.25f;
  if (angle == 0.0 && flip == SDL_FLIP_NONE) {
    // Only the part of the bitmap that is not clear is copied: sprites often have wide margins.
    SDL_Rect part;
    if (!SDL_IntersectRect(&src, &e->content, &part)) return;
    float kx = dst.w / float(src.w), ky = dst.h / float(src.h);
    dst = {dst.x + float(part.x - src.x) * kx, dst.y + float(part.y - src.y) * ky,
           float(part.w) * kx, float(part.h) * ky};
    src = part;
  }
  if (ownBlend_) {
    FlushSdl();
    FrameView frame = Frame();
    BlendSource from{bitmap.get(),
                     e->rows.get(),
                     src.x,
                     src.y,
                     src.w,
                     src.h,
                     bool(e->flip & SDL_FLIP_HORIZONTAL),
                     bool(e->flip & SDL_FLIP_VERTICAL),
                     colour.r,
                     colour.g,
                     colour.b,
                     colour.a};
    if (angle == 0.0 && sameSize) {
      int x = int(dst.x), y = int(dst.y);
      // An opaque bitmap copied across the whole width overwrites its rows.
      if (e->opaque && colour.a == 255 && x <= 0 && x + src.w >= frame.width)
        Covered(y, y + src.h);
      else
        Uncover(y, y + src.h);
      BlendCopy(frame, from, x, y);
    } else {
      DrawResampled((bitmap->id << 2) | uint64_t(textureFlip & 3), bitmap, from, *e, dst, angle,
                    angle == 0.0 && nearest);
    }
    return;
  }
  SDL_Texture* t = Texture(*e, *bitmap);
  if (!t) return;
  SDL_SetTextureColorMod(t, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(t, colour.a);
  // An opaque bitmap drawn opaque is a plain copy, with nothing to blend.
  SDL_SetTextureBlendMode(t,
                          e->opaque && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (software_) {
    // SDL's software renderer resamples a blended copy bilinearly through temporary surfaces;
    // a bitmap rasterised at about the drawn size looks the same sampled nearest, without them.
    SDL_SetTextureScaleMode(t, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  if (angle == 0.0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, t, &src, &dst);
  } else {
    SDL_FPoint centre{dst.w / 2, dst.h / 2};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, &centre, flip);
  }
  sdlQueued_ = true;
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void SdlRenderTarget::DrawTriangles(const BitmapPtr& bitmap, const DrawVertex* vertices,
                                    int vertexCount, const int* indices, int indexCount) {
  const SDL_Vertex* sv = reinterpret_cast<const SDL_Vertex*>(vertices);
  if (!bitmap) {
    // Upright rectangles of plain colour are filled by the target itself on a software surface;
    // SDL draws the rest (discs, turned rectangles).
    int at = 0, pending = 0;
    auto flush = [&](int upTo) {
      if (upTo <= pending) return;
      UncoverAll();  // SDL draws into the same frame
      SDL_RenderGeometry(renderer_, nullptr, sv, vertexCount, indices + pending, upTo - pending);
      sdlQueued_ = true;
    };
    while (ownBlend_ && at + 6 <= indexCount) {
      float x0, y0, x1, y1;
      if (!AsUprightRectangle(vertices, indices + at, x0, y0, x1, y1)) {
        at += 3;
        continue;
      }
      flush(at);
      FlushSdl();
      const DrawVertex& v = vertices[indices[at]];
      if (v.a == 255 && x0 <= 0 && x1 >= float(drawSurface_->w))
        Covered(int(std::ceil(y0 - 0.5f)), int(std::ceil(y1 - 0.5f)));
      else
        Uncover(int(std::floor(y0)), int(std::ceil(y1)) + 1);
      BlendFill(Frame(), x0, y0, x1, y1,
                (uint32_t(v.a) << 24) | (uint32_t(v.r) << 16) | (uint32_t(v.g) << 8) | v.b);
      at += 6;
      pending = at;
    }
    flush(indexCount);
    return;
  }
  if (bitmap->width <= 0 || bitmap->height <= 0) return;
  Entry* e = EntryFor(bitmap, 0);
  if (!e) return;
  // Rectangles are copied (rotated and flipped as needed): SDL's software triangle filler
  // shifts the bitmap between the two halves of a quad, a copy draws it whole. Everything else
  // (fills around a centre, sheared quads) goes through the triangle path.
  int pending = 0;  // start of triangles not yet drawn
  auto flush = [&](int upTo) {
    if (upTo <= pending) return;
    UncoverAll();
    if (SDL_Texture* t = Texture(*e, *bitmap))
      SDL_RenderGeometry(renderer_, t, sv, vertexCount, indices + pending, upTo - pending);
    sdlQueued_ = true;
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
      CopyRectangle(bitmap, src, dst, angle, flip, vertices[indices[at]]);
      at += 6;
      pending = at;
    } else {
      at += 3;
    }
  }
  flush(indexCount);
}

void SdlRenderTarget::DrawResampled(uint64_t entryKey, const BitmapPtr& bitmap,
                                    const BlendSource& from, const Entry& entry, SDL_FRect dst,
                                    double angle, bool nearest) {
  const SDL_Rect& content = entry.content;
  FrameView frame = Frame();
  const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  // A sprite that holds still is drawn from the same numbers every frame, so they are compared
  // exactly; its centre by its place within a pixel, so a copy also serves a whole-pixel move.
  const float baseX = std::floor(cx), baseY = std::floor(cy);
  auto bits = [](float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
  };
  // A turn is drawn in steps of about a pixel where the sprite reaches farthest from its centre
  // (as an upright sprite moves in whole pixels), counted from the nearest quarter turn, which
  // stays exact: a sprite turning slowly then draws the same few frames in a row, and can be
  // copied. For a part of a bitmap, the part's corner counts.
  const bool whole = from.x == 0 && from.y == 0 && from.w == from.bitmap->width &&
                     from.h == from.bitmap->height;
  const double scale = std::max(dst.w / float(from.w), dst.h / float(from.h));
  const double radius = std::max(1.0, whole ? double(entry.reach) * scale
                                            : std::hypot(double(dst.w), double(dst.h)) / 2);
  const double turnStep = 180.0 / M_PI / radius;
  const bool turned = angle != 0.0;
  // One turn's angles are the same whatever whole turns were added, in keys and in a turn's
  // speed.
  auto wrap = [](double a) { return a - 360.0 * std::floor(a / 360.0); };
  if (turned) angle = wrap(angle);
  const double asked = angle, quarter = std::round(angle / 90.0) * 90.0;
  long steps = 0;
  if (turned) {
    steps = std::lround((angle - quarter) / turnStep);
    angle = quarter + double(steps) * turnStep;
  }
  auto keyAt = [&](double a) {
    uint64_t angleBits;
    std::memcpy(&angleBits, &a, 8);
    return TurnedKey{entryKey,  from.x,      from.y,      from.w,           from.h,
                     nearest,   angleBits,   bits(dst.w), bits(dst.h),      bits(cx - baseX),
                     bits(cy - baseY)};
  };
  const TurnedKey key = keyAt(angle);
  auto [it, fresh] = turned_.try_emplace(key);
  Turned& t = it->second;
  t.lastFrame = frame_;
  // A turned sprite is sampled only where it is not clear, with a clear pixel around so its
  // edges fade out as before; the rest of its rectangle would sample as clear anyway. Its centre
  // moves with that part's, turned.
  BlendSource sampled = from;
  float offsetX = 0, offsetY = 0, sampledW = dst.w, sampledH = dst.h;
  if (!nearest) {
    const SDL_Rect asDrawn{from.x, from.y, from.w, from.h},
        grown{content.x - 1, content.y - 1, content.w + 2, content.h + 2};
    SDL_Rect part;
    if (!SDL_IntersectRect(&asDrawn, &grown, &part)) return;
    const float kx = dst.w / float(from.w), ky = dst.h / float(from.h);
    offsetX = (float(part.x) + float(part.w) / 2 - float(from.x) - float(from.w) / 2) * kx;
    offsetY = (float(part.y) + float(part.h) / 2 - float(from.y) - float(from.h) / 2) * ky;
    sampledW = float(part.w) * kx;
    sampledH = float(part.h) * ky;
    sampled.x = part.x;
    sampled.y = part.y;
    sampled.w = part.w;
    sampled.h = part.h;
  }
  auto centreAt = [&](double a, float& x, float& y) {
    const float rad = float(a * M_PI / 180.0), c = std::cos(rad), s = std::sin(rad);
    x = cx + offsetX * c - offsetY * s;
    y = cy + offsetX * s + offsetY * c;
  };
  float sampledX = cx, sampledY = cy;
  centreAt(angle, sampledX, sampledY);
  const size_t budget = size_t(frame.width) * size_t(frame.height) * 4;
  const bool ahead = turned && !nearest && backgroundWork_;
  bool beingMade = false;
  if (ahead) {
    if (!maker_) maker_ = std::make_unique<CopyMaker>();
    std::lock_guard<std::mutex> lock(maker_->mutex);
    // A copy made a step ahead for this frame, when the turn got here.
    if (auto made = maker_->ready.find(key); made != maker_->ready.end()) {
      if (!t.bitmap) {
        ++copiesAhead;
        t.bitmap = made->second.bitmap;
        t.dx = made->second.dx;
        t.dy = made->second.dy;
        turnedBytes_ += t.bitmap->pixels.size() * 4;
      }
      maker_->readyBytes -= made->second.bitmap->pixels.size() * 4;
      maker_->ready.erase(made);
    }
    // A sprite turning at a steady speed (a spinning sparkle, a falling part) is next drawn as
    // far on again: that step's copy is made off the drawing thread meanwhile, while what is
    // made ahead stays within a quarter of a frame's pixels (or a megabyte).
    constexpr size_t kAheadFloor = size_t(1) << 20;
    TurnedKey trackKey = key;
    trackKey.angle = 0;
    Track& track = tracks_[trackKey];
    if (track.frame + 1 == frame_ && track.angle != asked) {
      const double guess = wrap(2 * asked - track.angle),
                   guessQuarter = std::round(guess / 90.0) * 90.0;
      const double next =
          guessQuarter + double(std::lround((guess - guessQuarter) / turnStep)) * turnStep;
      const TurnedKey nextKey = keyAt(next);
      auto drawn = turned_.find(nextKey);
      float reach = std::sqrt(dst.w * dst.w + dst.h * dst.h) + 4;
      const size_t bytes = size_t(reach * reach) * 4;  // the copy's box at any angle
      if ((drawn == turned_.end() || !drawn->second.bitmap) && !maker_->pending.count(nextKey) &&
          !maker_->ready.count(nextKey) && maker_->queue.size() < 64 &&
          maker_->readyBytes + bytes <= std::max(budget / 4, kAheadFloor)) {
        CopyMaker::Job job{nextKey,  bitmap, sampled,    0,          0,      sampledW,
                           sampledH, next,   int(baseX), int(baseY), frame_, bytes};
        maker_->readyBytes += bytes;
        job.plain.r = job.plain.g = job.plain.b = job.plain.a = 255;
        job.plain.rows = nullptr;  // the entry's runs may go before the job runs
        centreAt(next, job.cx, job.cy);
        maker_->pending.insert(nextKey);
        maker_->queue.push_back(std::move(job));
        maker_->wake.notify_one();
      }
    }
    track.angle = asked;
    track.frame = frame_;
    beingMade = maker_->pending.count(key) != 0;
  }
  // Drawn the same way before (holding still), or a step on from a turn drawn the frame before
  // (turning slowly, so this step is drawn again), unless that copy is being made off the
  // drawing thread.
  bool copyNow = !fresh;
  if (fresh && turned)
    for (long next : {steps - 1, steps + 1})
      if (turned_.count(keyAt(quarter + double(next) * turnStep))) copyNow = true;
  if (beingMade) copyNow = false;
  if (!t.bitmap && copyNow) {
    BlendSource plain = sampled;
    plain.r = plain.g = plain.b = plain.a = 255;
    float reach = std::sqrt(dst.w * dst.w + dst.h * dst.h) + 4;
    size_t bytes = size_t(reach * reach) * 4;
    if (turnedBytes_ + bytes <= budget) {
      ++copiesWhileDrawing;
      int x0 = 0, y0 = 0;
      auto made = std::make_shared<Bitmap>(
          nearest ? ScaledCopy(plain, dst.x, dst.y, dst.w, dst.h, x0, y0)
                  : TurnedCopy(plain, sampledX, sampledY, sampledW, sampledH, angle, x0, y0));
      t.dx = x0 - int(baseX);
      t.dy = y0 - int(baseY);
      turnedBytes_ += made->pixels.size() * 4;
      t.bitmap = std::move(made);
    }
  }
  if (t.bitmap) {
    const Bitmap& b = *t.bitmap;
    BlendSource copy = from;
    copy.bitmap = &b;
    copy.rows = b.rows.get();
    copy.x = copy.y = 0;
    copy.w = b.width;
    copy.h = b.height;
    copy.mirrorX = copy.mirrorY = false;
    int x = int(baseX) + t.dx, y = int(baseY) + t.dy;
    Uncover(y, y + b.height);
    BlendCopy(frame, copy, x, y);
    return;
  }
  if (nearest) {
    Uncover(int(std::floor(dst.y)), int(std::ceil(dst.y + dst.h)) + 1);
    BlendScaled(frame, from, dst.x, dst.y, dst.w, dst.h);
    return;
  }
  float reach = std::sqrt(dst.w * dst.w + dst.h * dst.h) / 2 + 2;
  Uncover(int(std::floor(cy - reach)), int(std::ceil(cy + reach)));
  BlendTransformed(frame, sampled, sampledX, sampledY, sampledW, sampledH, angle);
}

void SdlRenderTarget::SetBackgroundWork(bool on) {
  backgroundWork_ = on;
  if (!on) maker_.reset();
}

void SdlRenderTarget::FinishBackgroundWork() {
  if (maker_) maker_->Finish();
}

void SdlRenderTarget::Sweep() {
  // A texture goes with its bitmap (the raster cache dropped it), or after a second unused (off
  // the screen, or a scene left), so textures stay about what the screen shows.
  bool idle = frame_ % 60 == 0;
  expired_.clear();
  for (auto& [id, e] : textures_)
    if (e.bitmap.expired() || (idle && frame_ - e.lastFrame > 60)) expired_.push_back(id);
  for (uint64_t id : expired_) {
    if (textures_[id].texture) SDL_DestroyTexture(textures_[id].texture);
    textures_.erase(id);
  }
  // Copies made ahead that this frame did not take, and sprites not drawn turning this frame,
  // are forgotten: a turn that goes on is asked for again.
  if (maker_) {
    std::lock_guard<std::mutex> lock(maker_->mutex);
    for (auto it = maker_->ready.begin(); it != maker_->ready.end();) {
      if (it->second.lastFrame + 1 < frame_) {
        maker_->readyBytes -= it->second.bitmap->pixels.size() * 4;
        it = maker_->ready.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = tracks_.begin(); it != tracks_.end();)
    it = it->second.frame == frame_ ? std::next(it) : tracks_.erase(it);
  // Turned copies live only while drawn frame after frame.
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    if (it->second.bitmap) turnedBytes_ -= it->second.bitmap->pixels.size() * 4;
    it = turned_.erase(it);
  }
}

void SdlRenderTarget::End() {
  UncoverAll();  // rows nothing was drawn on
  FlushSdl();
  if (present_) {
    SDL_RenderPresent(renderer_);
    // Start-up is measured to this line.
    if (!shownFirst_) Log::Info("First frame shown");
    shownFirst_ = true;
  }
  Sweep();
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
  // A software frame is written from its own surface; a window's is read back first.
  Bitmap frame;
  SDL_Surface* s = nullptr;
  if (surface_) {
    FlushSdl();
    s = surface_;
  } else {
    if (!ReadPixels(frame, error)) return false;
    s = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
                                           frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
      error = std::string("cannot make a surface: ") + SDL_GetError();
      return false;
    }
  }
  int rc = IMG_SavePNG(s, path.c_str());
  if (s != surface_) SDL_FreeSurface(s);
  if (rc != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out, std::string& error) {
  if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    // Pixels through a palette (some PNG files) are converted by way of a surface.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) {
      error = std::string("cannot convert the image: ") + SDL_GetError();
      return false;
    }
    bool ok = SurfaceToBitmap(s, out, error);
    SDL_FreeSurface(s);
    return ok;
  }
  // Converted straight into the bitmap: a sprite's pixels are never held three times over.
  out.width = surface->w;
  out.height = surface->h;
  out.pixels.resize(size_t(surface->w) * size_t(surface->h));
  out.id = Bitmap::NextId();
  SDL_LockSurface(surface);
  int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                             surface->pitch, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                             surface->w * 4);
  SDL_UnlockSurface(surface);
  if (rc != 0) {
    error = std::string("cannot convert the image: ") + SDL_GetError();
    out = Bitmap();
    return false;
  }
  return true;
}

}  // namespace engine::sdl
