#pragma once
// Sprite: an image asset by name ("room/bed_1" is assets/sprites/room/bed_1.svg or .png). Its
// size in pixels is its size in reference pixels (1280 x 720 screen); 72 pixels make one world
// unit, so with the camera's size 5 a sprite appears at its drawn size. Vector sprites are
// rasterised at the size they are drawn and the bitmaps cached, so they stay sharp and a
// bitmap is copied to the screen pixel for pixel; a size that keeps changing (a scale tween)
// is drawn from size steps until it settles.
// A Sprite is a cheap shared value: copies name the same asset, which lives for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Bitmap.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

struct SpriteData;
struct NamedSprite;
class SceneObject;

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 72.0f;

  Sprite() = default;
  // The sprite of that name; empty with error set when there is no such file.
  static Sprite Find(const std::string& name, std::string* error = nullptr);
  // A sprite made from a bitmap in memory (generated images, tests); never rasterised again.
  static Sprite FromBitmap(const std::string& name, BitmapPtr bitmap,
                           float pixelsPerUnit = kDefaultPixelsPerUnit);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Sprite& o) const { return data_ == o.data_; }
  const std::string& Name() const;
  const std::string& Path() const;  // "" for sprites made in memory
  bool IsVector() const;
  Vec2 PixelSize() const;  // native size in (reference) pixels
  float PixelsPerUnit() const;
  Vec2 WorldSize() const { return PixelSize() / PixelsPerUnit(); }

  // A bitmap of the sprite for drawing at `scale` bitmap pixels per sprite pixel: one already
  // made within a pixel (or 2%) of that size, else a new one. Null when the file cannot be
  // decoded (logged once), and inside a raster batch for a size still to be made.
  BitmapPtr Raster(float scale) const { return Raster(scale, scale); }
  // The same for a sprite drawn stretched: scaleX across, scaleY up.
  BitmapPtr Raster(float scaleX, float scaleY) const;
  // The same for a caller that can draw something else meanwhile (the bitmap it drew before its
  // sprite was swapped, or nothing for a frame): in play (Assets::SetBackgroundRaster) a sprite
  // with no bitmap in memory is made, or read back from disk, off the drawing thread, and until
  // it is ready this returns null with later set.
  BitmapPtr RasterOrLater(float scaleX, float scaleY, bool& later) const;
  // The size step used while a sprite's drawn size keeps changing: 2^(k/4) for the smallest k
  // reaching scale.
  static float StepScale(float scale);
  // The longest side a sprite is rasterised at (4096 pixels unless the renderer's target takes
  // more); one drawn larger is stretched from a bitmap of that size.
  static void SetLargestRasterSide(int pixels);

  // Every sprite a scene file or template names is noted with the object it is read for, so
  // that a scene opening can make ready the sprites its objects may switch to in play (a
  // choice's picture, a tool's frames). Taken, and forgotten, as each scene opens.
  static std::vector<NamedSprite> TakeNamed();

 private:
  friend class Assets;
  explicit Sprite(std::shared_ptr<SpriteData> data) : data_(std::move(data)) {}
  BitmapPtr Raster(float scaleX, float scaleY, bool* later) const;
  std::shared_ptr<SpriteData> data_;
};

struct NamedSprite {
  Handle<SceneObject> object;
  Sprite sprite;
};

// Scene files name sprites by string; a missing sprite refuses the file.
template <>
struct FieldCodec<Sprite> {
  static void Read(const nlohmann::json& j, Sprite& out, const LoadContext& ctx);
};

}  // namespace engine
