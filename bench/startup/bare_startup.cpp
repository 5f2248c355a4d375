// The least a program of this kind does before its first frame: SDL2 with its image, mixer and
// font libraries, the game's window and renderer, one SVG and one font loaded, one frame
// presented. The start-up benchmark runs it beside the game and compares the two.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bare_startup SVG FONT\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024)) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  SDL_Window* window = SDL_CreateWindow("Pellowin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* image = rw ? IMG_LoadSizedSVG_RW(rw, 1280, 720) : nullptr;
  if (rw) SDL_RWclose(rw);
  TTF_Font* font = TTF_OpenFont(argv[2], 48);
  if (!image || !font) return 1;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "First frame shown\n");
  std::fflush(stderr);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(image);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
