/*
 * Keeps each sound as a Voice timed on the real-time clock, with the device as an optional
 * listener to that state. Play replaces the one main voice and PlayOneShot adds to shots_; both
 * start through StartVoice, which registers the source, records the sound and asks the device.
 * SyncVolume later carries changes of volume and mute to the voices still alive.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Registering Play and Stop lets Component::Invoke reach them by name: Invoke("Stop", 2) ends the
// sound after two seconds of game time.
PELLOWIN_COMPONENT(AudioSource) {
  type.Field("clip", &AudioSource::clip);
  type.Field("volume", &AudioSource::volume);
  type.Field("loop", &AudioSource::loop);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Field("mute", &AudioSource::mute);
  type.Field("music", &AudioSource::music);
  type.Method("Play", &AudioSource::Play);
  type.Method("Stop", &AudioSource::Stop);
}

// A looping voice lives until it is stopped, unless its clip has no length. Any other voice ends
// by the clock: started at 10 with a length of 2, it is over at 12.
bool AudioSource::Alive(const Voice& v) const {
  return v.loop ? v.length > 0 : engine::Time::RealTime() - v.start < v.length;
}

// The clip must not be empty, as its data is dereferenced; both callers check first. The result is
// -1 without a module or device, and callers keep the voice anyway, so playing state does not
// depend on the device.
int AudioSource::StartVoice(const AudioClip& c, float volumeScale, bool looping, bool oneShot) {
  Audio* audio = Audio::Instance();
  if (!audio) return -1;
  audio->Register(*this);
  PlayRecord r;
  r.clip = c.Name();
  r.object = Object().Path();
  r.gameTime = engine::Time::GameTime();
  r.realTime = engine::Time::RealTime();
  r.loop = looping;
  r.oneShot = oneShot;
  audio->Record(std::move(r));
  // A muted source still starts its voice, at volume 0, so that SyncVolume can make it audible
  // partway through when mute is lifted.
  if (AudioBackend* b = audio->Backend())
    return b->Play(*c.Data(), mute ? 0 : volume * volumeScale, looping);
  return -1;
}

namespace {
bool EffectsOff(const AudioSource& source) {
  Audio* audio = Audio::Instance();
  return !source.music && audio && audio->EffectsMuted();
}
}  // namespace

void AudioSource::Play() {
  if (!clip || EffectsOff(*this)) return;
  // Play restarts the clip from the beginning.
  if (mainOn_) {
    if (Audio* a = Audio::Instance())
      if (AudioBackend* b = a->Backend()) b->Stop(main_.device);
  }
  main_ = {engine::Time::RealTime(), clip.Length(), 1, loop, -1};
  mainOn_ = true;
  main_.device = StartVoice(clip, 1, loop, false);
  syncedVolume_ = volume;
  syncedMute_ = mute;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!oneShot || EffectsOff(*this)) return;
  // Finished shots are cleared out here, which keeps the list from growing with every shot played.
  std::erase_if(shots_, [this](const Voice& v) { return !Alive(v); });
  Voice v{engine::Time::RealTime(), oneShot.Length(), volumeScale, false, -1};
  v.device = StartVoice(oneShot, volumeScale, false, true);
  shots_.push_back(v);
}

void AudioSource::Stop() {
  AudioBackend* b = Audio::Instance() ? Audio::Instance()->Backend() : nullptr;
  if (b) {
    if (mainOn_) b->Stop(main_.device);
    for (auto& v : shots_)
      b->Stop(v.device);
  }
  // The state is cleared with or without a device, so IsPlaying turns false in headless runs too.
  mainOn_ = false;
  shots_.clear();
}

bool AudioSource::IsPlaying() const {
  if (mainOn_ && Alive(main_)) return true;
  for (auto& v : shots_)
    if (Alive(v)) return true;
  return false;
}

float AudioSource::Time() const {
  if (!mainOn_ || !Alive(main_)) return 0;
  double t = engine::Time::RealTime() - main_.start;
  // A loop wraps around its length: 5 seconds into a 2-second clip gives 1.
  return float(main_.loop && main_.length > 0 ? std::fmod(t, main_.length) : t);
}

// This runs each time the source goes live, so with playOnAwake a source that is disabled and
// enabled again starts its clip from the beginning.
void AudioSource::OnEnable() {
  if (Audio* a = Audio::Instance()) a->Register(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::SyncVolume() {
  if (volume == syncedVolume_ && mute == syncedMute_) return;
  syncedVolume_ = volume;
  syncedMute_ = mute;
  AudioBackend* b = Audio::Instance() ? Audio::Instance()->Backend() : nullptr;
  if (!b) return;
  // Each shot keeps its own scale on top of the source's volume: 0.5 with a scale of 0.4 is sent
  // as 0.2. The main voice has scale 1 and takes the volume as it is.
  float v = mute ? 0 : volume;
  if (mainOn_ && Alive(main_)) b->SetVolume(main_.device, v);
  for (auto& s : shots_)
    if (Alive(s)) b->SetVolume(s.device, v * s.volumeScale);
}

}  // namespace engine
