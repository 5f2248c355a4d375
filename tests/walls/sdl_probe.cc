// Compiled only by the include-wall tests: it builds where SDL's headers are on the include path.
#include <SDL.h>

int WallProbe() { return SDL_MAJOR_VERSION; }
