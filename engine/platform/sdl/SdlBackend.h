#pragma once
// The SDL backend's services, for the runtime to install: image decoding (SVG rasterised at the
// drawn size, PNG), text in the game's font, off-screen frames drawn by SDL's software renderer
// into a surface (the same drawing code as the window), and the mixer. Only this folder includes
// SDL headers; these declarations use engine types only.
#include <memory>
#include <string>

#include "engine/assets/ImageDecoder.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/TextRasterizer.h"

namespace engine::sdl {

// Headless runs: SDL's dummy video and audio drivers, set before anything opens SDL.
void UseDummyDrivers();

std::shared_ptr<ImageDecoder> CreateImageDecoder();
std::shared_ptr<TextRasterizer> CreateTextRasterizer(const std::string& regularFont,
                                                     const std::string& boldFont);
// A software-drawn frame of that size; null with error set when SDL cannot make one.
std::unique_ptr<DrawTarget> CreateSurfaceTarget(int width, int height, std::string& error);
// How many turned or stretched copies the software frames have sampled in this process: on the
// drawing thread, and (in play) off it a step ahead of a turn and then drawn.
struct TurnedCopyCounts {
  uint64_t whileDrawing = 0, ahead = 0;
};
TurnedCopyCounts TurnedCopies();
// The mixer on the default sound device, falling back to SDL's dummy driver when there is none,
// opened on a thread while the game starts; sounds played before it is open start when it is.
// A failure is reported in the log.
std::unique_ptr<AudioBackend> CreateMixer();

}  // namespace engine::sdl
