#pragma once
// AudioListener: the one volume over every sound (0 silences the game, as the pause overlay does).
namespace engine {

class AudioListener {
 public:
  static float Volume() { return volume_; }
  static void SetVolume(float v) { volume_ = v < 0 ? 0 : v > 1 ? 1 : v; }

 private:
  static inline float volume_ = 1;
};

}  // namespace engine
