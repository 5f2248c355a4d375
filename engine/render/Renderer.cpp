#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace engine {

namespace {

// Renderers form a chain through previous_, so that destroying the newest brings back the one
// before it.
Renderer* currentRenderer = nullptr;

bool Live(const Component* c) {
  return c->Enabled() && !c->IsDestroyed();
}

// What the renderer does with a component, by its dynamic type. Every frame visits every
// component, and a dynamic_cast that fails compares type names as strings, so each type is
// sorted once and then found by the identity of its type_info.
enum Kind : uint8_t {
  kNone = 0,
  kSprite = 1,
  kParticles = 2,
  kCanvas = 4,
  kRect = 8,
  kOverlayDrawer = 16,
  kImage = 32,
  kText = 64,
  kButton = 128,
};

// The answer is a set of bits, since one type can match several kinds. The map has no lock, so
// calls must come from a single thread.
uint8_t KindOf(const Component* c) {
  static std::unordered_map<const std::type_info*, uint8_t> kinds;
  const std::type_info* type = &typeid(*c);
  auto it = kinds.find(type);
  if (it != kinds.end()) return it->second;
  uint8_t k = 0;
  if (dynamic_cast<const SpriteRenderer*>(c)) k |= kSprite;
  if (dynamic_cast<const ParticleSystem*>(c)) k |= kParticles;
  if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
  if (dynamic_cast<const RectTransform*>(c)) k |= kRect;
  if (dynamic_cast<const OverlayDrawer*>(c)) k |= kOverlayDrawer;
  if (dynamic_cast<const Image*>(c)) k |= kImage;
  if (dynamic_cast<const Text*>(c)) k |= kText;
  if (dynamic_cast<const Button*>(c)) k |= kButton;
  kinds.emplace(type, k);
  return k;
}

// The static_cast is valid because KindOf set the bit after a dynamic_cast to the same type; kind
// must therefore be the one that belongs to T.
template <class T>
T* As(Component* c, Kind kind) {
  return KindOf(c) & kind ? static_cast<T*>(c) : nullptr;
}

// Visits the active, undestroyed objects of every loaded scene (then the survivors) depth first,
// in the order the engine updates them. fn returns false to skip an object's children.
template <class F>
void VisitObjects(const SceneObject& o, F& fn) {
  // An inactive object hides its whole subtree, as its children are not reached.
  if (o.IsDestroyed() || !o.ActiveSelf()) return;
  if (!fn(o)) return;
  for (size_t i = 0; i < o.ChildCount(); ++i)
    VisitObjects(*o.ChildRaw(i), fn);
}
template <class F>
void VisitAll(F&& fn) {
  Engine* e = Engine::CurrentOrNull();
  // Without a running engine nothing is visited, so callers see an empty world.
  if (!e) return;
  auto scene = [&](const Scene& s) {
    for (size_t i = 0; i < s.RootCount(); ++i)
      VisitObjects(*s.RootAt(i), fn);
  };
  for (auto& s : e->Scenes().Loaded())
    scene(*s);
  scene(e->Scenes().Survivors());
}

constexpr int kOrderBits = 22;
// Packs the drawing order into one number, most important part on top: overlay at bit 60, layer in
// bits 56 to 59, order from bit 32, and the place in the tree in the low 32 bits. The top bits
// stay clear, so the key remains positive when DrawOrderKey returns it as signed.
unsigned long long SortKey(bool overlay, int layer, int order, uint32_t rank) {
  long long o =
      std::clamp<long long>(order, -(1LL << (kOrderBits - 1)), (1LL << (kOrderBits - 1)) - 1);
  // Shifts the order so that negative values sort first: -1 becomes 2097151 and 0 becomes 2097152.
  // Without the clamp above, a huge order would spill into the layer bits.
  unsigned long long ou = static_cast<unsigned long long>(o + (1LL << (kOrderBits - 1)));
  return (static_cast<unsigned long long>(overlay) << 60) |
         (static_cast<unsigned long long>(layer & 0xF) << 56) | (ou << 32) | rank;
}

// Without a camera the view is centred on the origin with a half height of 5.
Affine2 WorldToPixel(const Camera* cam, float width, float height) {
  float ortho = cam ? cam->ViewHalfHeight() : 5.0f;
  float aspect = cam ? cam->Aspect() : width / std::max(1.0f, height);
  Vec3 c = cam ? cam->GetTransform().Position() : Vec3{};
  float viewH = 2 * ortho, viewW = viewH * aspect;
  // The vertical scale is negative because world y goes up and pixel y goes down. With a height of
  // 1000 and a half height of 5 it is -100; a camera at y 2 then gives an offset of 700, and the
  // world point y 2 lands on pixel 500, the middle.
  float a = width / viewW, d = -height / viewH;
  return {a, 0, 0, d, width / 2 - c.x * a, height / 2 - c.y * d};
}

}  // namespace

// Interactive UI under the pointer: live buttons. One that is not interactable is still a hit,
// so it catches the press instead of letting it through to what lies behind.
class Renderer::UiHits : public PointerHitSource {
 public:
  explicit UiHits(Renderer& r) : renderer_(r) {}
  void CollectHits(Vec2 screen, std::vector<PointerHit>& out) override {
    VisitAll([&](const SceneObject& o) {
      for (size_t i = 0; i < o.ComponentCount(); ++i) {
        auto* b = As<Button>(o.ComponentAt(i), kButton);
        if (b && Live(b) && b->Contains(screen)) {
          PointerHit hit;
          hit.object = Handle<SceneObject>(const_cast<SceneObject*>(&o));
          hit.ui = true;
          // The same kind of key as in drawing, so the button drawn in front can win. Computing it
          // walks the scenes again for each hit.
          hit.front = renderer_.DrawOrderKey(o);
          out.push_back(hit);
          // One hit per object is enough, even if it carries several buttons.
          break;
        }
      }
      return true;
    });
  }

 private:
  Renderer& renderer_;
};

Renderer::Renderer() : previous_(currentRenderer), uiHits_(std::make_unique<UiHits>(*this)) {
  currentRenderer = this;
  // Overlay drawing belongs to the engine that drew it.
  Overlay::BeginPass();
  input_ = Input::Instance();
  if (input_) {
    // A raw pointer to an object this renderer owns, so the destructor has to take it out again.
    input_->hitSources.push_back(uiHits_.get());
    input_->drawOrderKey = [this](const SceneObject& o) { return DrawOrderKey(o); };
  }
}

Renderer::~Renderer() {
  // The engine removes input before drawing; only an input that is still current is touched.
  if (input_ && input_ == Input::Instance()) {
    std::erase(input_->hitSources, uiHits_.get());
    input_->drawOrderKey = nullptr;
  }
  // If a newer renderer is current, it stays current.
  if (currentRenderer == this) currentRenderer = previous_;
  Overlay::BeginPass();
}

Renderer* Renderer::Instance() {
  return currentRenderer;
}

// Checks the layer names across the tree and then prepares the scene's bitmaps. An unknown layer
// is logged and does not stop the load; sorting later goes through IndexOrDefault.
void Renderer::OnSceneLoaded(Scene& scene) {
  // Sorting layer names are plain strings in scene files; name the unknown ones at load.
  for (size_t i = 0; i < scene.RootCount(); ++i)
    scene.RootAt(i)->VisitTree(true, [&](const SceneObject& o) {
      for (size_t k = 0; k < o.ComponentCount(); ++k) {
        const Component* c = o.ComponentAt(k);
        const std::string* layer = nullptr;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) layer = &s->sortingLayerName;
        if (auto* cv = dynamic_cast<const Canvas*>(c)) layer = &cv->sortingLayerName;
        if (auto* p = dynamic_cast<const ParticleSystem*>(c)) layer = &p->sortingLayerName;
        if (layer && SortingLayers::Find(*layer) < 0)
          Log::Error(scene.Name() + ": object '" + o.Path() + "': unknown sorting layer '" +
                     *layer + "'");
      }
      return true;
    });
  // Its sprites are rasterised now, before its first frame, not in the middle of play.
  Prewarm(scene);
}

// Must run before anything is drawn or measured, as a RectTransform reads its parent's rectangle
// while laying itself out.
void Renderer::Prepare() {
  // Canvases follow the camera and UI rectangles follow their anchors, parents before children.
  VisitAll([](const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (c->IsDestroyed()) continue;
      if (auto* canvas = As<Canvas>(c, kCanvas)) {
        // A disabled canvas keeps its last fit, while a RectTransform is laid out whether enabled
        // or not.
        if (canvas->Enabled()) canvas->Fit();
      } else if (auto* rt = As<RectTransform>(c, kRect)) {
        rt->Layout();
      }
    }
    return true;
  });
}

void Renderer::Draw() {
  Prepare();
  // Overlay drawers run once per frame whether or not the frame is shown, so fades advance on
  // the same clock in a window and headless.
  Overlay::BeginPass();
  Engine* e = Engine::CurrentOrNull();
  drawers_.clear();
  VisitAll([this](const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (Live(c) && (KindOf(c) & kOverlayDrawer)) drawers_.emplace_back(c);
    }
    return true;
  });
  for (auto& h : drawers_) {
    Component* c = h.Get();
    if (!c || !Live(c) || !e) continue;
    e->Guard(*c, "OnOverlay", [c] { dynamic_cast<OverlayDrawer*>(c)->OnOverlay(); });
  }
  if (!window_) return;
  // On one thread, bitmaps are made a slice a frame; until the opening scene's first frame has
  // all it draws, the last frame stays on the screen rather than a scene with pieces missing.
  if (Assets::MakeRasterSlice()) return;
  Render(*window_);
}

void Renderer::Collect() {
  items_.clear();
  // Counts visited objects in tree order, so that of two with equal layer and order the later one
  // is drawn on top. DrawOrderKey counts the same way, and a change here has to be made there too.
  uint32_t rank = 0;
  VisitAll([&](const SceneObject& o) {
    ++rank;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (!Live(c)) continue;
      if (auto* s = As<SpriteRenderer>(c, kSprite)) {
        // Sprites that would show nothing are left out before the sort.
        if (s->sprite && s->color.a > 0)
          items_.push_back({SortKey(false, SortingLayers::IndexOrDefault(s->sortingLayerName),
                                    s->sortingOrder, rank),
                            0, c});
      } else if (auto* p = As<ParticleSystem>(c, kParticles)) {
        if (p->ParticleCount() > 0)
          items_.push_back({SortKey(false, SortingLayers::IndexOrDefault(p->sortingLayerName),
                                    p->sortingOrder, rank),
                            1, c});
      } else if (auto* cv = As<Canvas>(c, kCanvas)) {
        // A canvas inside another canvas draws as part of it.
        SceneObject* parent = o.ParentRaw();
        bool nested = parent && parent->GetComponentInParent<Canvas>();
        if (!nested)
          items_.push_back(
              {SortKey(cv->IsOverlay(),
                       cv->IsOverlay() ? 0 : SortingLayers::IndexOrDefault(cv->sortingLayerName),
                       cv->sortingOrder, rank),
               2, c});
      }
    }
    return true;
  });
  // Ascending keys mean back to front, with overlay canvases after everything in the world.
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.key < b.key; });
}

// Draws an object's own images and texts first and then its children in order, so children cover
// their parents and later siblings cover earlier ones. Sorting layers and orders play no part
// inside a canvas.
void Renderer::DrawCanvas(DrawContext& ctx, const SceneObject& o) const {
  if (o.IsDestroyed() || !o.ActiveSelf()) return;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!Live(c)) continue;
    if (auto* image = As<Image>(c, kImage))
      image->Draw(ctx);
    else if (auto* text = As<Text>(c, kText))
      text->Draw(ctx);
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    DrawCanvas(ctx, *o.ChildRaw(i));
}

void Renderer::DrawOverlay(float width, float height) {
  const auto& commands = Overlay::SortedCommands();
  if (commands.empty()) return;
  Engine* e = Engine::CurrentOrNull();
  float sw = e ? float(e->GetPlatform().ScreenWidth()) : width;
  float sh = e ? float(e->GetPlatform().ScreenHeight()) : height;
  // Screen pixels (origin bottom left) to target pixels (origin top left).
  float kx = width / sw, ky = height / sh;
  // Flips the y axis while scaling. For a screen 2000 high and a target 1000 high, ky is 0.5:
  // screen y 0 lands on 1000, the bottom row, and 2000 lands on 0.
  Affine2 m{kx, 0, 0, -ky, 0, height};
  for (const Overlay::Command& c : commands) {
    BitmapPtr bitmap;
    if (!list_.Visible(m, c.screen.x, c.screen.y, c.screen.x + c.screen.width,
                       c.screen.y + c.screen.height))
      continue;
    if (c.sprite) {
      Vec2 px = c.sprite.PixelSize();
      // The scale is target pixels per sprite pixel, taken separately for both axes, so a
      // stretched sprite is rasterised at its stretched shape.
      bitmap = c.sprite.Raster(c.screen.width * kx / px.x, c.screen.height * ky / px.y);
    }
    list_.Quad(bitmap, m, c.screen.x, c.screen.y, c.screen.x + c.screen.width,
               c.screen.y + c.screen.height, {}, c.color);
  }
}

// Fills list_ and draws nothing to a target yet. Prewarm passes cull as false so that things
// outside the view ask for their bitmaps too.
void Renderer::BuildFrame(float width, float height, bool cull) {
  Camera* cam = Camera::Main();
  Collect();
  list_.Clear();
  if (cull)
    list_.SetBounds(width, height);
  else
    list_.ClearBounds();
  DrawContext ctx{list_, WorldToPixel(cam, width, height),
                  height / (2 * (cam ? cam->ViewHalfHeight() : 5.0f))};
  for (const Item& item : items_) {
    // The numbers are those Collect stores with its items, and they make the static_casts valid.
    switch (item.kind) {
      case 0:
        static_cast<SpriteRenderer*>(item.component)->Draw(ctx);
        break;
      case 1:
        static_cast<ParticleSystem*>(item.component)->Draw(ctx);
        break;
      case 2:
        DrawCanvas(ctx, item.component->Object());
        break;
    }
  }
  // Comes last, so overlay commands cover overlay canvases as well.
  DrawOverlay(width, height);
}

void Renderer::SetWindowTarget(DrawTarget* target) {
  window_ = target;
  // A scene's batch, made before its first frame, rasterises for the window it is shown in.
  if (window_) Sprite::SetLargestRasterSide(window_->LargestBitmapSide());
}

void Renderer::Render(DrawTarget& target) {
  Sprite::SetLargestRasterSide(target.LargestBitmapSide());
  FitRasterBudget();
  Camera* cam = Camera::Main();
  BuildFrame(float(target.Width()), float(target.Height()), true);
  target.Begin(cam ? cam->backgroundColor : Color{0, 0, 0, 1});
  list_.Flush(target);
  target.End();
}

// Sets the bitmap memory limit from the screen size, counting 4 bytes per pixel: a screen of 1000
// by 500 gives 2000000 bytes times kRasterScreens, or the minimum if that is larger. An unchanged
// size returns early.
void Renderer::FitRasterBudget() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  int w = e->GetPlatform().ScreenWidth(), h = e->GetPlatform().ScreenHeight();
  if (w == budgetWidth_ && h == budgetHeight_) return;
  budgetWidth_ = w;
  budgetHeight_ = h;
  Assets::SetRasterBudget(std::max(kMinRasterBudget, size_t(kRasterScreens * double(w) * h * 4)));
}

void Renderer::Prewarm(Scene& scene) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  FitRasterBudget();
  float w = float(e->GetPlatform().ScreenWidth()), h = float(e->GetPlatform().ScreenHeight());
  Prepare();
  Assets::BeginRasterBatch();
  // What the first frame draws, off the screen too (a room's other walls are a swipe away)...
  BuildFrame(w, h, false);
  Assets::RasterBatchFirstFrameDone();
  // ... and what the scene holds switched off for later (panels, pop-ups, rewards), at the size
  // its transform gives it now.
  Camera* cam = Camera::Main();
  DrawContext ctx{list_, WorldToPixel(cam, w, h), h / (2 * (cam ? cam->ViewHalfHeight() : 5.0f))};
  for (size_t i = 0; i < scene.RootCount(); ++i)
    scene.RootAt(i)->VisitTree(true, [&](const SceneObject& o) {
      for (size_t k = 0; k < o.ComponentCount(); ++k) {
        Component* c = o.ComponentAt(k);
        if (c->IsDestroyed()) continue;
        if (auto* canvas = As<Canvas>(c, kCanvas))
          canvas->Fit();
        else if (auto* rt = As<RectTransform>(c, kRect))
          rt->Layout();
        else if (auto* sprite = As<SpriteRenderer>(c, kSprite))
          sprite->Draw(ctx);
        else if (auto* image = As<Image>(c, kImage))
          image->Draw(ctx);
        else if (auto* particles = As<ParticleSystem>(c, kParticles))
          particles->AskRasters(ctx);
      }
      return true;
    });
  // ... and the other sprites its objects name (a choice's picture, a tool's frames), at the
  // size their renderer would draw them if it switched to them now.
  for (const NamedSprite& named : Sprite::TakeNamed()) {
    SceneObject* o = named.object.Get();
    if (!o || o->IsDestroyed()) continue;
    for (size_t k = 0; k < o->ComponentCount(); ++k) {
      Component* c = o->ComponentAt(k);
      if (c->IsDestroyed()) continue;
      auto swapDraw = [&](auto* drawn) {
        if (!drawn || drawn->sprite == named.sprite) return;
        Sprite shown = drawn->sprite;
        drawn->sprite = named.sprite;
        drawn->Draw(ctx);
        drawn->sprite = shown;
      };
      swapDraw(As<SpriteRenderer>(c, kSprite));
      swapDraw(As<Image>(c, kImage));
    }
  }
  Assets::EndRasterBatch();
  list_.Clear();
}

// Draws the current state into a target of the screen's size, which is kept until that size
// changes. The overlay commands recorded by the last pass are drawn again without calling the
// drawers, so taking a capture doesn't advance their fades. If the factory fails, offscreen_ stays
// empty and the next call tries again.
bool Renderer::DrawOffscreen(std::string& error) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) {
    error = "no engine is running";
    return false;
  }
  int w = e->GetPlatform().ScreenWidth(), h = e->GetPlatform().ScreenHeight();
  if (!offscreen_ || offscreen_->Width() != w || offscreen_->Height() != h) {
    offscreen_.reset();
    if (!factory_) {
      error = "this run has no off-screen drawing";
      return false;
    }
    offscreen_ = factory_(w, h, error);
    if (!offscreen_) return false;
  }
  Prepare();
  Render(*offscreen_);
  return true;
}

bool Renderer::Capture(Bitmap& out, std::string& error) {
  // The order matters: offscreen_ is certain to exist only after DrawOffscreen has succeeded.
  return DrawOffscreen(error) && offscreen_->ReadPixels(out, error);
}

bool Renderer::SaveScreenshot(const std::string& file, std::string& error) {
  return DrawOffscreen(error) && offscreen_->SavePng(file, error);
}

long long Renderer::DrawOrderKey(const SceneObject& object) const {
  uint32_t rank = 0, found = 0;
  VisitAll([&](const SceneObject& o) {
    if (found) return false;
    ++rank;
    if (&o == &object) found = rank;
    return true;
  });
  // The object's own renderer decides; else the canvas it belongs to; else a renderer below it.
  auto ownKey = [&](const SceneObject& o, unsigned long long& key) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (c->IsDestroyed()) continue;
      if (auto* s = As<SpriteRenderer>(c, kSprite)) {
        key = SortKey(false, SortingLayers::IndexOrDefault(s->sortingLayerName), s->sortingOrder,
                      found);
        return true;
      }
      if (auto* p = As<ParticleSystem>(c, kParticles)) {
        key = SortKey(false, SortingLayers::IndexOrDefault(p->sortingLayerName), p->sortingOrder,
                      found);
        return true;
      }
    }
    return false;
  };
  unsigned long long key = SortKey(false, 0, 0, found);
  if (ownKey(object, key)) return static_cast<long long>(key);
  if (auto canvas = object.GetComponentInParent<Canvas>()) {
    const Canvas& cv = *canvas;
    return static_cast<long long>(SortKey(
        cv.IsOverlay(), cv.IsOverlay() ? 0 : SortingLayers::IndexOrDefault(cv.sortingLayerName),
        cv.sortingOrder, found));
  }
  if (auto s = object.GetComponentInChildren<SpriteRenderer>()) {
    key =
        SortKey(false, SortingLayers::IndexOrDefault(s->sortingLayerName), s->sortingOrder, found);
    return static_cast<long long>(key);
  }
  // A part with no picture of its own (a hit area over a piece) is as far in front as the
  // picture it belongs to: the nearest parent's own, or the one drawn under that parent (a
  // piece whose picture is a child of its own).
  for (const SceneObject* up = object.ParentRaw(); up; up = up->ParentRaw()) {
    if (ownKey(*up, key)) break;
    if (auto s = up->GetComponentInChildren<SpriteRenderer>()) {
      key = SortKey(false, SortingLayers::IndexOrDefault(s->sortingLayerName), s->sortingOrder,
                    found);
      break;
    }
  }
  return static_cast<long long>(key);
}

}  // namespace engine
