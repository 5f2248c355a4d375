#pragma once
// SoundRegistry: the registry of named sounds. Every click, step sound and the music are played
// and stopped by name ("Clicked", "selection", "well done" ...); each entry has its own audio
// source on the registry's object, so entries play independently and overlap. Entry 0 is the
// background music, which only BgController switches. One registry lives for the whole run
// (created with the main menu, kept across scene changes); a copy that comes with a reloaded
// main menu destroys itself at once, so the music goes on without a restart. It also carries
// the run's two sound settings: the sound-effects mute flag and the vibration flag, both back to
// their defaults at every start of the program.
//
// A scene may list the entries itself; a registry given none takes them from the sound
// manifest (assets/sounds/sounds.json): the music first, then every named sound.
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"

namespace game {

// One entry of the registry.
struct Sound {
  std::string name;  // compared exactly, case-sensitive
  engine::AudioClip clip;
  float volum = 1;  // 0 to 1, applied when the registry is created
  bool loop = false;
  bool playOnAwake = false;
  engine::Handle<engine::AudioSource> source;  // made by the registry, one per entry
};

class SoundRegistry : public engine::Component {
 public:
  std::vector<Sound> sounds;
  bool isSoundMute = false;  // Play does nothing while set; the music is not affected
  bool canVibrate = true;

  void Awake() override;

  void Play(const std::string& name);
  void Stop(const std::string& name);
  // Stops the named sound if it is a loop; a one-shot sound is left to finish.
  void StopLoop(const std::string& name);
  void BgController(bool play);
  void KillAllSounds();
  void Vibrate();

  // The entries of the sound manifest: music first, then each named sound in the manifest.
  static std::vector<Sound> ManifestSounds();

 private:
  Sound* Find(const std::string& name);
};

}  // namespace game

namespace engine {
// {"name": "Clicked", "clip": "clicked", "volum": 1, "loop": false, "playOnAwake": false}
template <>
struct FieldCodec<game::Sound> {
  static void Read(const nlohmann::json& j, game::Sound& out, const LoadContext& ctx);
};
}  // namespace engine
