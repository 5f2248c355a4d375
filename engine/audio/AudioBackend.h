#pragma once
// AudioBackend: the sound device. Sources keep their own state on the game loop's clock; the
// backend only makes the sound heard. A window run uses the SDL mixer; headless runs have none.
#include "engine/assets/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip; returns a voice id, or -1 when it cannot be played now.
  virtual int Play(const ClipData& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // What the device is driven by ("pulseaudio", "dummy" ...).
  virtual const char* DriverName() const = 0;
};

}  // namespace engine
