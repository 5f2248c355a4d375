// render_icon: writes the program's SVG icon as square PNG files, one per size, with the game's
// own SVG rasteriser, so the menu's icon at every size matches what the game draws.
//   render_icon ICON.svg OUT_FOLDER SIZE...   writes OUT_FOLDER/SIZExSIZE.png for each SIZE
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/platform/sdl/SdlBackend.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icon ICON.svg OUT_FOLDER SIZE...\n");
    return 2;
  }
  auto decoder = engine::sdl::CreateImageDecoder();
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 8 || size > 4096) {
      std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
      return 2;
    }
    engine::Bitmap bitmap;
    std::string error;
    if (!decoder->Decode(argv[1], int(size), int(size), bitmap, error)) {
      std::fprintf(stderr, "render_icon: %s\n", error.c_str());
      return 1;
    }
    // Bitmaps hold straight-alpha 0xAARRGGBB, which is what a PNG stores.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width,
                                                        bitmap.height, 32, bitmap.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    std::string out = std::string(argv[2]) + "/" + argv[i] + "x" + argv[i] + ".png";
    int rc = s ? IMG_SavePNG(s, out.c_str()) : -1;
    if (s) SDL_FreeSurface(s);
    if (rc != 0) {
      std::fprintf(stderr, "render_icon: cannot write %s: %s\n", out.c_str(), IMG_GetError());
      return 1;
    }
  }
  return 0;
}
