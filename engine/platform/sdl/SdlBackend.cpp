/*
 * Turns image files and strings of text into engine bitmaps, and makes frames that are drawn in
 * memory instead of a window. Decoding and text take the same path: an SDL library makes a
 * surface, SurfaceToBitmap copies its pixels into a Bitmap, and the surface is freed before
 * returning. Failures come back as false or null, usually with a message in the caller's error
 * string. Fonts are opened on first use and kept until the rasterizer goes, while each decode
 * starts afresh from the file.
 */
#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "engine/assets/SvgRoot.h"

#include "engine/platform/sdl/SdlRenderTarget.h"

namespace engine::sdl {

void UseDummyDrivers() {
  // Left to itself SDL may try a display or sound device first; headless runs need neither.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The final 1 replaces a driver already named in the environment; with 0 a user's own setting
  // would win.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

namespace {

// Ignores case, so "Logo.SVG" ends with ".svg". The length is tested first, or a name shorter than
// the tail would be compared from before its start.
bool EndsWith(const std::string& s, const char* tail) {
  size_t n = SDL_strlen(tail);
  return s.size() >= n && SDL_strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

class SdlImageDecoder : public ImageDecoder {
 public:
  // The SVG and PNG loaders keep no shared state, and SDL's errors are per thread.
  bool ThreadSafe() const override { return true; }
  bool Decode(const std::string& path, int width, int height, Bitmap& out,
              std::string& error) override {
    // DecodeFile has copied SDL's message into error by the time it returns, so the thread's own
    // copy can be dropped below.
    bool ok = DecodeFile(path, width, height, out, error);
    // SDL keeps its error text per thread and frees it only for threads it made itself: a
    // raster worker lets it go here, or a file that failed to decode leaks it.
    if (std::this_thread::get_id() != madeOn_) SDL_TLSCleanup();
    return ok;
  }

  // Rasterises rows top up to but not including bottom of an SVG drawn at width x height: 100 to
  // 164 gives a bitmap 64 rows high. SvgBand rewrites the document to show just that strip, so the
  // loader never makes the full picture. Other file types and rows out of range return false with
  // error left as it was.
  bool DecodeRows(const std::string& path, int width, int height, int top, int bottom,
                  Bitmap& out, std::string& error) override {
    if (!EndsWith(path, ".svg") || width <= 0 || top < 0 || bottom <= top || bottom > height)
      return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SvgRoot root;
    if (!ReadSvgRoot(text, root, error)) return false;
    text = SvgBand(text, root, width, height, top, bottom);
    // The stream reads text's memory in place, so text must stay alive and unchanged until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return false;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, bottom - top);
    SDL_RWclose(rw);
    if (!s) {
      error = path + ": " + IMG_GetError();
      return false;
    }
    // The loader keeps the document's shape and may return another size, so a strip that is not
    // exactly as asked is refused.
    bool ok = s->w == width && s->h == bottom - top && SurfaceToBitmap(s, out, error);
    SDL_FreeSurface(s);
    return ok;
  }

 private:
  bool DecodeFile(const std::string& path, int width, int height, Bitmap& out,
                  std::string& error) {
    SDL_Surface* s = nullptr;
    if (EndsWith(path, ".svg")) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        error = "cannot open " + path;
        return false;
      }
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The loader keeps the file's shape; another shape is asked of the document itself.
      SvgRoot root;
      std::string unused;
      // A root that cannot be read is no failure here: the text goes to the loader unchanged, and
      // the loader's own message is the one reported.
      if (width > 0 && height > 0 && ReadSvgRoot(text, root, unused)) {
        // A 100 x 50 drawing asked for at 200 x 200 fits at scale 2, giving 200 x 100; the height
        // is 100 off, so it is stretched. Asked for at 201 x 100 it is one pixel off, which counts
        // as rounding and is left alone.
        float fit = std::min(float(width) / root.width, float(height) / root.height);
        if (std::fabs(std::ceil(root.width * fit) - float(width)) > 1 ||
            std::fabs(std::ceil(root.height * fit) - float(height)) > 1)
          text = StretchSvg(text, root, width, height);
      }
      SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
      if (!rw) {
        error = path + ": " + SDL_GetError();
        return false;
      }
      s = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
    } else {
      // Other images come out at their own size; width and height are not used.
      s = IMG_Load(path.c_str());
    }
    if (!s) {
      error = path + ": " + IMG_GetError();
      return false;
    }
    bool ok = SurfaceToBitmap(s, out, error);
    SDL_FreeSurface(s);
    return ok;
  }

  // Set on the thread that constructs the decoder, so that must be the main thread for the test in
  // Decode to hold.
  std::thread::id madeOn_ = std::this_thread::get_id();  // the main thread
};

class SdlTextRasterizer : public TextRasterizer {
 public:
  SdlTextRasterizer(std::string regular, std::string bold)
      : regular_(std::move(regular)), bold_(std::move(bold)) {}
  ~SdlTextRasterizer() override {
    for (auto& [key, font] : fonts_)
      TTF_CloseFont(font);
  }

  BitmapPtr Render(const std::string& text, const TextStyle& style, std::string& error) override {
    // Null with error untouched means there is nothing to draw, not that drawing failed.
    if (text.empty()) return nullptr;
    TTF_Font* font = Font(style.pixelSize, style.bold, error);
    if (!font) return nullptr;
    // Alignment is stored in the font, and styles of one size and weight share a font, so it is
    // set before each drawing.
    TTF_SetFontWrappedAlign(font, style.align == TextHAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.align == TextHAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
    // White pixels take on whatever colour they are multiplied by when drawn. A wrap width of 0
    // breaks lines only at newlines.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       Uint32(style.wrapWidth > 0 ? style.wrapWidth : 0));
    if (!s) {
      error = std::string("cannot draw the text: ") + TTF_GetError();
      return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bool ok = SurfaceToBitmap(s, *bitmap, error);
    SDL_FreeSurface(s);
    // Where its pixels are clear is found now, as a scene loads and makes the texts its first
    // frame shows, rather than by the frame that first copies it.
    if (ok) bitmap->Analyse();
    return ok ? bitmap : nullptr;
  }

  // Lists each character the font lacks once, in order of first appearance. True means the check
  // ran, even if some are missing; false means the font did not open or the text is malformed.
  bool MissingCharacters(const std::string& text, bool bold, std::vector<char32_t>& missing,
                         std::string& error) override {
    missing.clear();
    TTF_Font* font = Font(32, bold, error);
    if (!font) return false;
    for (size_t i = 0; i < text.size();) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      // The lead byte tells how many bytes follow. 0x80 to 0xC1 and 0xF5 upwards cannot start a
      // valid character and give -1.
      int more = c < 0x80 ? 0 : c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2
                : c >= 0xF0 && c < 0xF5 ? 3 : -1;
      // The last byte of the character must lie inside the text: a three-byte one at index 4 needs
      // a size of at least 7.
      if (more < 0 || i + size_t(more) >= text.size() + (more == 0)) {
        error = "the text is not UTF-8";
        return false;
      }
      // The mask keeps the lead byte's payload bits. For C3 A9, more is 1: C3 & 1F is 3, then 3 <<
      // 6 joined with 29 gives E9.
      char32_t code = more == 0 ? c : c & (0x3F >> more);
      for (int k = 1; k <= more; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((next & 0xC0) != 0x80) {
          error = "the text is not UTF-8";
          return false;
        }
        code = (code << 6) | (next & 0x3F);
      }
      i += size_t(more) + 1;
      // Line breaks are layout, not glyphs.
      if (code == '\n') continue;
      if (!TTF_GlyphIsProvided32(font, Uint32(code)) &&
          std::find(missing.begin(), missing.end(), code) == missing.end())
        missing.push_back(code);
    }
    return true;
  }

 private:
  // The font at this size and weight, opened once.
  TTF_Font* Font(int pixelSize, bool bold, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      error = std::string("the font library cannot start: ") + TTF_GetError();
      return nullptr;
    }
    int size = pixelSize < 1 ? 1 : pixelSize > 512 ? 512 : pixelSize;
    // A reference into the map, where a new key starts as null. A failed open erases the entry, so
    // no null font is left for the destructor to close, and font must not be touched after that.
    TTF_Font*& font = fonts_[{size, bold}];
    if (!font) {
      const std::string& file = bold && !bold_.empty() ? bold_ : regular_;
      font = TTF_OpenFont(file.c_str(), size);
      if (!font) {
        fonts_.erase({size, bold});
        error = "cannot open the font " + file + ": " + TTF_GetError();
        return nullptr;
      }
    }
    return font;
  }

  std::string regular_, bold_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace

std::shared_ptr<ImageDecoder> CreateImageDecoder() {
  return std::make_shared<SdlImageDecoder>();
}

std::shared_ptr<TextRasterizer> CreateTextRasterizer(const std::string& regularFont,
                                                     const std::string& boldFont) {
  return std::make_shared<SdlTextRasterizer>(regularFont, boldFont);
}

std::unique_ptr<DrawTarget> CreateSurfaceTarget(int width, int height, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // This is a format SdlRenderTarget::BlendSurface accepts, so the target can blend straight into
  // the pixels.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = std::string("cannot make a frame surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(s);
    return nullptr;
  }
  // The target now owns both and destroys the renderer before the surface it draws into. The last
  // argument is false as there is no window to present to.
  return std::make_unique<SdlRenderTarget>(r, s, true, false);
}

}  // namespace engine::sdl
