#pragma once
// AudioSource: plays a clip from its object: at a volume, once or looping, on its own when it
// wakes (playOnAwake). Play starts the clip from the beginning; PlayOneShot plays a clip on top
// without disturbing the main one; Stop ends both. A source is playing until its clip's length
// has passed on the game loop's real-time clock (time scale does not stop sound), so headless
// runs keep the same state as a window with a sound card. Disabling the source stops it. A source
// that is not marked as music starts nothing while the sound effects are off (Audio).
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  bool music = false;  // plays on while the sound effects are switched off

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  bool IsPlaying() const;
  // The main clip is playing on a loop (it would never end by itself).
  bool IsLooping() const { return mainOn_ && main_.loop && Alive(main_); }
  // Seconds into the main clip (0 when not playing).
  float Time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Applies volume changes (tweens) to the sound being heard; the audio module calls it.
  void SyncVolume();

 private:
  struct Voice {
    double start = 0;
    double length = 0;
    float volumeScale = 1;
    bool loop = false;
    int device = -1;
  };
  int StartVoice(const AudioClip& c, float volumeScale, bool looping, bool oneShot);
  bool Alive(const Voice& v) const;
  Voice main_;
  bool mainOn_ = false;
  std::vector<Voice> shots_;
  float syncedVolume_ = -1;
  bool syncedMute_ = false;
};

}  // namespace engine
