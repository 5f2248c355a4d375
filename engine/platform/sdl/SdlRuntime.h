#pragma once
// Puts the SDL backend into an engine: the window's event stage (before input), then drawing
// (the window, or off-screen frames for headless screenshots), images, fonts and sound.
#include "engine/core/Engine.h"

namespace engine::sdl {

// Window runs only: reads window events each frame; add before input.
void InstallWindowEvents(Engine& engine);
// The renderer, the image decoder, the font and the sound module; add after input.
void InstallDrawingAndSound(Engine& engine);

}  // namespace engine::sdl
