#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 32;
constexpr int kMusic = kChannels;  // the voice slot of the one streamed clip
// Looping clips at least this long (the music) are streamed from their file instead of being
// decoded whole when they start (megabytes, and a pause as a scene opens).
constexpr double kStreamFrom = 8.0;

// Voices are channel numbers tagged with how often the channel was used, so stopping a voice
// that already ended never cuts the sound that took its channel since.
class Mixer : public AudioBackend {
 public:
  explicit Mixer(std::string driver) : driver_(std::move(driver)), uses_(kChannels + 1, 0) {}
  ~Mixer() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, music] : music_)
      Mix_FreeMusic(music);
    for (auto& [path, chunk] : chunks_)
      Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A clip that did not decode left SDL's error text on this thread, which SDL frees only for
    // threads it made itself; the game ends without SDL_Quit, so it goes here.
    SDL_TLSCleanup();
  }

  int Play(const ClipData& clip, float volume, bool loop) override {
    // A file that did not decode once stays silent, without decoding or logging it again at
    // every play.
    if (undecodable_.count(clip.path)) return -1;
    if (loop && clip.length >= kStreamFrom && !Mix_PlayingMusic()) {
      int voice = PlayStreamed(clip, volume);
      if (voice >= 0) return voice;
    }
    Mix_Chunk*& chunk = chunks_[clip.path];
    if (!chunk) {
      chunk = Mix_LoadWAV(clip.path.c_str());
      if (!chunk) {
        chunks_.erase(clip.path);
        undecodable_.insert(clip.path);
        Log::Error("Cannot decode " + clip.path + ": " + Mix_GetError() +
                   "; it stays silent for this run");
        return -1;
      }
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, Level(volume));
    return (++uses_[size_t(channel)] << 8) | channel;
  }
  void Stop(int voice) override {
    if (!Valid(voice)) return;
    if ((voice & 0xff) == kMusic)
      Mix_HaltMusic();
    else
      Mix_HaltChannel(voice & 0xff);
  }
  void SetVolume(int voice, float volume) override {
    if (!Valid(voice)) return;
    if ((voice & 0xff) == kMusic) {
      musicVolume_ = volume;
      Mix_VolumeMusic(Level(musicVolume_ * master_));
    } else {
      Mix_Volume(voice & 0xff, Level(volume));
    }
  }
  void SetMasterVolume(float volume) override {
    Mix_MasterVolume(Level(volume));
    // The master volume of the channels does not reach the streamed clip.
    master_ = volume;
    Mix_VolumeMusic(Level(musicVolume_ * master_));
  }
  const char* DriverName() const override { return driver_.c_str(); }

 private:
  static int Level(float v) {
    return v <= 0 ? 0 : v >= 1 ? MIX_MAX_VOLUME : int(v * MIX_MAX_VOLUME + 0.5f);
  }
  bool Valid(int voice) const {
    if (voice < 0) return false;
    int channel = voice & 0xff;
    if (channel == kMusic && !Mix_PlayingMusic()) return false;
    return channel <= kMusic && uses_[size_t(channel)] == (voice >> 8);
  }
  int PlayStreamed(const ClipData& clip, float volume) {
    Mix_Music*& music = music_[clip.path];
    if (!music) music = Mix_LoadMUS(clip.path.c_str());
    if (!music) {
      music_.erase(clip.path);
      return -1;  // played as a decoded clip instead
    }
    musicVolume_ = volume;
    Mix_VolumeMusic(Level(musicVolume_ * master_));
    if (Mix_PlayMusic(music, -1) != 0) return -1;
    return (++uses_[size_t(kMusic)] << 8) | kMusic;
  }
  std::string driver_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;  // opened for streaming; decoded as it plays
  std::set<std::string> undecodable_;
  std::vector<int> uses_;
  float musicVolume_ = 1, master_ = 1;
};

// While the sound drivers probe for a device, the sound library prints its own configuration
// messages to stderr on a machine without a sound card; the game says in one line of its own what
// came of it. The device opens on a thread while the game logs on, so the library's messages are
// turned off at their source (its error handler) rather than by setting stderr aside.
#ifndef __EMSCRIPTEN__
void IgnoreMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

void SilenceSoundLibrary() {
#ifndef __EMSCRIPTEN__
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static bool done = false;
  if (done) return;
  done = true;
  void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return;  // not loaded here, and SDL will not load it either
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreMessage);
    // The library stays loaded: SDL uses it, and the handler must outlive every call.
#endif
}

bool OpenDevice(std::string& error) {
  SilenceSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

namespace {

// Opens the default device, else the dummy driver; note says why it fell back.
std::unique_ptr<AudioBackend> OpenMixer(std::string& error, std::string& note) {
  std::string why;
  if (!OpenDevice(why)) {
    // No sound card: the dummy driver keeps the same timing with nothing heard. The variable
    // already exists (see CreateMixer), so setting it replaces one entry while other threads
    // may read the environment.
    note = "No sound device: the game plays silently (" + why + ")";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OpenDevice(why)) {
      error = "cannot open any sound driver: " + why;
      return nullptr;
    }
  }
  Mix_AllocateChannels(kChannels);
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::make_unique<Mixer>(driver ? driver : "?");
}

// The mixer opened on a thread of its own. Finding the sound device can take longer than the
// whole first frame (with no sound card, the sound library reads its configuration and probes
// every card before giving up), so the game starts meanwhile. What is played before the device
// is open starts, in order, once it is; what was stopped in between does not.
class OpeningMixer : public AudioBackend {
 public:
  OpeningMixer()
      : opener_([this] {
          std::string error, note;
          auto mixer = OpenMixer(error, note);
          std::lock_guard<std::mutex> lock(mutex_);
          opened_ = std::move(mixer);
          error_ = std::move(error);
          note_ = std::move(note);
          done_ = true;
          // SDL keeps per-thread state (its error text) that only its own threads free.
          SDL_TLSCleanup();
        }) {}
  ~OpeningMixer() override { opener_.join(); }

  int Play(const ClipData& clip, float volume, bool loop) override {
    if (AudioBackend* m = Open()) return m->Play(clip, volume, loop);
    if (failed_) return -1;
    int voice = kWaiting + (nextWaiting_++ & 0xfffff);
    waiting_.push_back({&clip, volume, loop, voice});
    return voice;
  }
  void Stop(int voice) override {
    AudioBackend* m = Open();
    if (voice < kWaiting) {
      if (m) m->Stop(voice);
    } else if (m) {
      if (auto it = started_.find(voice); it != started_.end()) {
        m->Stop(it->second);
        started_.erase(it);
      }
    } else {
      std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice; });
    }
  }
  void SetVolume(int voice, float volume) override {
    AudioBackend* m = Open();
    if (voice < kWaiting) {
      if (m) m->SetVolume(voice, volume);
    } else if (m) {
      if (auto it = started_.find(voice); it != started_.end()) m->SetVolume(it->second, volume);
    } else {
      for (Waiting& w : waiting_)
        if (w.voice == voice) w.volume = volume;
    }
  }
  void SetMasterVolume(float volume) override {
    master_ = volume;
    if (AudioBackend* m = Open()) m->SetMasterVolume(volume);
  }
  const char* DriverName() const override { return mixer_ ? mixer_->DriverName() : "opening"; }

 private:
  // Voices handed out before the device opened (the mixer's own are far below).
  static constexpr int kWaiting = 1 << 30;
  struct Waiting {
    const ClipData* clip;  // clips live as long as the asset registry
    float volume;
    bool loop;
    int voice;
  };

  // The mixer once the thread has opened it (starting what waited), else null.
  AudioBackend* Open() {
    if (ready_) return mixer_.get();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!done_) return nullptr;
      mixer_ = std::move(opened_);
    }
    ready_ = true;
    if (!note_.empty()) Log::Warning(note_);
    if (!mixer_) {
      Log::Error("Sound is off: " + error_);
      failed_ = true;
      waiting_.clear();
      return nullptr;
    }
    if (master_ >= 0) mixer_->SetMasterVolume(master_);
    for (const Waiting& w : waiting_)
      started_[w.voice] = mixer_->Play(*w.clip, w.volume, w.loop);
    waiting_.clear();
    return mixer_.get();
  }

  std::mutex mutex_;
  std::unique_ptr<AudioBackend> opened_;  // set by the thread, under the mutex
  std::string error_, note_;
  bool done_ = false;
  std::unique_ptr<AudioBackend> mixer_;
  bool ready_ = false, failed_ = false;
  float master_ = -1;
  std::vector<Waiting> waiting_;
  std::map<int, int> started_;  // voices that waited, to the mixer's
  int nextWaiting_ = 0;
  std::thread opener_;  // last, so it starts once everything above is made
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixer() {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads to spare: the device opens before the game goes on.
  std::string error, note;
  auto mixer = OpenMixer(error, note);
  if (!note.empty()) Log::Warning(note);
  if (!mixer) Log::Error("Sound is off: " + error);
  return mixer;
#else
  // Made to exist here, on the main thread, so the opener's fallback only replaces its value
  // (empty is the same to SDL as unset).
  SDL_setenv("SDL_AUDIODRIVER", "", 0);
  return std::make_unique<OpeningMixer>();
#endif
}

}  // namespace engine::sdl
