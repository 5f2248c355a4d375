/*
 * Answers questions about a shared SpriteData record and obtains the bitmap to draw it with. An
 * empty Sprite holds no record, so the accessors fall back to defaults instead of touching it.
 * Both public raster calls end in the private overload, which bounds the scales of vector sprites
 * before Assets rasterises them. Reading a sprite from JSON also appends it to a static list,
 * which TakeNamed hands over and empties.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteData.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Name() and Path() return references, so the empty case needs a string that outlives the call.
const std::string kEmpty;
int largestSide = 4096;

std::vector<NamedSprite>& NamedSprites() {
  static std::vector<NamedSprite> named;
  return named;
}
}  // namespace

std::vector<NamedSprite> Sprite::TakeNamed() {
  std::vector<NamedSprite> out;
  out.swap(NamedSprites());
  return out;
}

Sprite Sprite::Find(const std::string& name, std::string* error) {
  return Assets::GetSprite(name, error);
}

Sprite Sprite::FromBitmap(const std::string& name, BitmapPtr bitmap, float pixelsPerUnit) {
  auto d = std::make_shared<SpriteData>();
  d->name = name;
  d->size = {float(bitmap->width), float(bitmap->height)};
  d->pixelsPerUnit = pixelsPerUnit;
  d->fixed = std::move(bitmap);
  return Sprite(std::move(d));
}

const std::string& Sprite::Name() const {
  return data_ ? data_->name : kEmpty;
}
const std::string& Sprite::Path() const {
  return data_ ? data_->path : kEmpty;
}
bool Sprite::IsVector() const {
  return data_ && data_->vector;
}
Vec2 Sprite::PixelSize() const {
  return data_ ? data_->size : Vec2{};
}
float Sprite::PixelsPerUnit() const {
  return data_ ? data_->pixelsPerUnit : kDefaultPixelsPerUnit;
}

// For 0.6, log2 times 4 is about -2.95, which rounds up to -2 and gives 2^(-0.5), about 0.71. The
// small subtraction keeps a scale already on a step, such as 0.5, from rounding up to the next.
float Sprite::StepScale(float scale) {
  if (!(scale > 0)) scale = 1.0f / 64;
  // Quarter octaves: at most 19% more pixels than drawn, and few steps during a scale tween.
  float k = std::ceil(std::log2(scale) * 4.0f - 1e-4f);
  return std::exp2(k / 4.0f);
}

void Sprite::SetLargestRasterSide(int pixels) {
  // At least 1, so that the upper bound of the clamp in Raster never drops below its lower one.
  largestSide = std::max(1, pixels);
}

BitmapPtr Sprite::Raster(float scaleX, float scaleY) const {
  return Raster(scaleX, scaleY, nullptr);
}

BitmapPtr Sprite::RasterOrLater(float scaleX, float scaleY, bool& later) const {
  later = false;
  return Raster(scaleX, scaleY, &later);
}

BitmapPtr Sprite::Raster(float scaleX, float scaleY, bool* later) const {
  if (!data_) return nullptr;
  SpriteData& d = *data_;
  if (!d.vector) {
    // Made on first use at native size; the requested scales are ignored, and later stays false.
    if (!d.fixed && !d.failed) d.fixed = Assets::Rasterise(d, 1, 1);
    return d.fixed;
  }
  if (d.failed) return nullptr;
  // Keep bitmaps between 1 pixel and the largest side the target draws.
  auto fit = [](float scale, float side) {
    // Written as a negation so that NaN is caught as well as zero and negative scales.
    if (!(scale > 0)) scale = 1.0f / 64;
    return std::clamp(scale, 1.0f / side, float(largestSide) / side);
  };
  // fit divides by these sides.
  if (d.size.x <= 0 || d.size.y <= 0) return nullptr;
  return Assets::Rasterise(d, fit(scaleX, d.size.x), fit(scaleY, d.size.y), later);
}

void FieldCodec<Sprite>::Read(const nlohmann::json& j, Sprite& out, const LoadContext& ctx) {
  out = Sprite();
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("expected a sprite name such as \"room/bed_1\" or null");
  std::string error;
  out = Assets::GetSprite(j.get<std::string>(), &error);
  if (!out) ctx.Fail(error);
  // Templates made in play are read too; what no scene opening takes stays bounded.
  constexpr size_t kMostNamed = 4096;
  if (ctx.object && NamedSprites().size() < kMostNamed)
    NamedSprites().push_back({Handle<SceneObject>(ctx.object), out});
}

}  // namespace engine
