/*
 * Keeps the known sources and a log of started sounds, and passes volume changes on once per
 * frame. Sources are held by handles that can turn empty, so the loops that stop or list effects
 * test each one first. Muting and scene unloading both work by walking that list and passing over
 * music sources.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
Audio* currentAudio = nullptr;
}

// Instances nest: the destructor restores the previous one, which relies on destruction in reverse
// order.
Audio::Audio() : previous_(currentAudio) {
  currentAudio = this;
  // Every run starts at full volume, whatever an earlier engine in this process left behind.
  AudioListener::SetVolume(1);
}

Audio::~Audio() {
  if (currentAudio == this) currentAudio = previous_;
}

Audio* Audio::Instance() {
  return currentAudio;
}

bool Audio::WasPlayed(const std::string& clip) const {
  return PlayCount(clip) > 0;
}

// Counts only the records still kept, so a count can fall when Record discards the older 512.
size_t Audio::PlayCount(const std::string& clip) const {
  return size_t(std::count_if(played_.begin(), played_.end(),
                              [&](const PlayRecord& r) { return r.clip == clip; }));
}

void Audio::Record(PlayRecord record) {
  // Dropping the older half at once keeps the cost of a record constant.
  if (played_.size() >= kPlayedKept)
    played_.erase(played_.begin(), played_.begin() + std::ptrdiff_t(kPlayedKept / 2));
  played_.push_back(std::move(record));
}

void Audio::Register(AudioSource& source) {
  // A source registered twice is listed once.
  for (auto& h : sources_)
    if (h.Get() == &source) return;
  sources_.emplace_back(&source);
}

void Audio::SetEffectsMuted(bool muted) {
  effectsMuted_ = muted;
  if (!muted) return;
  for (auto& h : sources_)
    if (h && !h->music) h->Stop();
}

std::vector<std::string> Audio::PlayingEffects() const {
  std::vector<std::string> out;
  for (auto& h : sources_)
    if (h && !h->music && h->IsPlaying())
      out.push_back(h->clip.Name() + " on " + h->Object().Path());
  return out;
}

void Audio::StopLoopingEffects() {
  for (auto& h : sources_)
    if (h && !h->music && h->IsLooping()) h->Stop();
}

void Audio::OnSceneUnloading(Scene&) {
  StopLoopingEffects();
}

void Audio::EndOfFrame() {
  // appliedListener_ starts at -1, so the first frame with a device sends even an unchanged full
  // volume.
  if (backend_ && appliedListener_ != AudioListener::Volume()) {
    appliedListener_ = AudioListener::Volume();
    backend_->SetMasterVolume(appliedListener_);
  }
  // Must come before the loop below, which uses each handle untested.
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  for (auto& h : sources_)
    h->SyncVolume();
}

}  // namespace engine
