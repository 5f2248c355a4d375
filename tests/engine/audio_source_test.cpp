// Sound without a sound card: clip lengths read from the files, sources that stop playing when
// their clip's length has passed on the frame clock, and the record of what was played.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::TempDir;

namespace {
// Writes the 44-byte header of a 16-bit PCM WAV and then silence, so the test sets the length by
// its choice of frames and rate. A frame is one sample for each channel. The numbers go out in the
// machine's own byte order, which is RIFF's order on a little-endian machine.
void WriteWav(const std::string& path, int rate, int channels, int frames) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Two bytes a sample: 11025 mono frames make 22050 bytes, 12000 stereo frames make 48000.
  uint32_t data = uint32_t(frames * channels * 2);
  out.write("RIFF", 4);
  // RIFF counts what follows its first 8 bytes: 4 for WAVE, 24 for the format chunk with its head,
  // 8 for the data chunk's head, then the samples.
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  // The size of the format chunk is the six fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(16);
  u16(1);
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  // Bytes a second, which must agree with the other fields: 48000 * 2 * 2 = 192000 for the stereo
  // file.
  u32(uint32_t(rate * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(data);
  std::string zeros(data, '\0');
  out.write(zeros.data(), std::streamsize(zeros.size()));
}
}  // namespace

TEST(AudioClipInfo, LengthsComeFromTheFiles) {
  TempDir dir;
  WriteWav(dir.File("a.wav"), 22050, 1, 11025);
  // 12000 / 48000 is 0.25 s. A reader that counted the samples of both channels would find 24000
  // and answer 0.5, which is why one file is stereo.
  WriteWav(dir.File("b.wav"), 48000, 2, 12000);
  ClipData d;
  std::string error;
  ASSERT_TRUE(AudioClip::ReadInfo(dir.File("a.wav"), d, error)) << error;
  EXPECT_DOUBLE_EQ(d.length, 0.5);
  ASSERT_TRUE(AudioClip::ReadInfo(dir.File("b.wav"), d, error)) << error;
  EXPECT_DOUBLE_EQ(d.length, 0.25);
  EXPECT_EQ(d.channels, 2);
  // The music is twelve bars at 100 beats a minute.
  AudioClip music = AudioClip::Find("music_loop");
  ASSERT_TRUE(music);
  // Four beats to a bar give 48 beats of 0.6 s each, so 28.8 s.
  EXPECT_NEAR(music.Length(), 28.8, 0.01);
  AudioClip click = AudioClip::Find("click");
  ASSERT_TRUE(click);
  EXPECT_GT(click.Length(), 0.01);
  EXPECT_LT(click.Length(), 0.15);
}

TEST(AudioClipInfo, ABrokenFileNamesWhatItWasTriedAs) {
  TempDir dir;
  // The cases get further one by one: no known signature, an Ogg page with no Vorbis in it, a RIFF
  // head with no chunks. The last text is given its length, 12, because a plain literal would end
  // at its first zero byte.
  const struct {
    const char* file;
    std::string content;
    const char* message;
  } cases[] = {
      {"garbage.ogg", "not a sound at all, just text", "neither an OGG Vorbis nor a WAV file"},
      {"garbage.wav", "not a sound", "neither an OGG Vorbis nor a WAV file"},
      {"speech.ogg", std::string("OggS") + std::string(60, '\0'), "not an OGG Vorbis stream"},
      {"empty.wav", std::string("RIFF\0\0\0\0WAVE", 12), "no format or data chunk"},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before ReadInfo opens it.
    std::ofstream(dir.File(c.file), std::ios::binary) << c.content;
    ClipData d;
    std::string error;
    EXPECT_FALSE(AudioClip::ReadInfo(dir.File(c.file), d, error)) << c.file;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
  }
}

TEST(AudioSourceHeadless, PlayingEndsWhenTheClipHasPlayed) {
  EngineFixture f;
  auto o = f.Make("Speaker");
  auto src = o->AddComponent<AudioSource>();
  src->playOnAwake = false;
  src->clip = AudioClip::Find("ding");
  ASSERT_TRUE(src->clip);
  const double length = src->clip.Length();
  src->Play();
  // Read with no frame run since Play, so the start and this value lie on the same tick of the
  // frame clock.
  double started = Time::RealTime();
  EXPECT_TRUE(src->IsPlaying());
  // Pausing the game does not pause sound.
  Time::SetTimeScale(0);
  // The limit keeps a source that never ends from hanging the test; 1000 frames are over 16
  // seconds at 60 a second.
  int frames = 0;
  while (src->IsPlaying() && frames < 1000) {
    f.Frames(1);
    ++frames;
  }
  Time::SetTimeScale(1);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_GE(Time::RealTime() - started, length - 1e-6);
  // The end is seen on a frame, so it may come up to one frame of 1/60 s late; the 1e-6 allows for
  // rounding.
  EXPECT_LT(Time::RealTime() - started, length + 1.0 / 60 + 1e-6);

  // Play starts over from the beginning; a looping source plays until stopped.
  src->loop = true;
  src->Play();
  // Three lengths, so a source that ignored the loop flag would have stopped by now.
  f.engine->RunSeconds(length * 3);
  EXPECT_TRUE(src->IsPlaying());
  // The position is counted within the clip: it wraps at each round and does not grow with the
  // time played.
  EXPECT_LT(src->Time(), length);
  src->Stop();
  EXPECT_FALSE(src->IsPlaying());

  // A one-shot plays over the main clip; switching the source off stops both.
  src->loop = false;
  src->Play();
  src->PlayOneShot(AudioClip::Find("music_loop"));
  // Long enough for the main clip to end, far too short for the 28.8 s of music, so what still
  // plays can be the one-shot alone.
  f.engine->RunSeconds(length + 0.1);
  EXPECT_TRUE(src->IsPlaying()) << "the one-shot is still playing";
  src->SetEnabled(false);
  EXPECT_FALSE(src->IsPlaying());
}

TEST(AudioSourceHeadless, WhatPlayedIsRecorded) {
  EngineFixture f;
  Audio* audio = Audio::Instance();
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->Backend(), nullptr) << "headless runs have no device";
  auto o = f.Make("Music");
  auto src = o->AddComponent<AudioSource>();  // playOnAwake, but no clip yet: nothing plays
  EXPECT_FALSE(src->IsPlaying());
  // Switched off while clip and loop are set, since enabling is what starts the sound: both must
  // be in place by then.
  src->SetEnabled(false);
  src->clip = AudioClip::Find("music_loop");
  src->loop = true;
  // Moves the clock to 0.5 s, so that the time in the record can be told from a zero nobody filled
  // in.
  f.Frames(30);
  src->SetEnabled(true);  // plays on waking
  EXPECT_TRUE(src->IsPlaying());
  src->PlayOneShot(AudioClip::Find("click"), 0.5f);
  // One record from waking and one from the one-shot. The source's first waking, without a clip,
  // left none.
  ASSERT_EQ(audio->Played().size(), 2u);
  const PlayRecord& music = audio->Played()[0];
  EXPECT_EQ(music.clip, "music_loop");
  EXPECT_EQ(music.object, "Music");
  EXPECT_TRUE(music.loop);
  EXPECT_NEAR(music.realTime, 30.0 / 60, 1e-6);
  EXPECT_TRUE(audio->Played()[1].oneShot);
  EXPECT_TRUE(audio->WasPlayed("click"));
  EXPECT_FALSE(audio->WasPlayed("ding"));
  EXPECT_EQ(audio->PlayCount("music_loop"), 1u);
  AudioListener::SetVolume(0);
  EXPECT_EQ(AudioListener::Volume(), 0);
  // Volume is held to the range 0 to 1, so 2 is stored as 1.
  AudioListener::SetVolume(2);
  EXPECT_EQ(AudioListener::Volume(), 1);
}

// Music is the only sound that crosses scenes: a scene closing stops every looping effect, also
// those of a source that survives the change (the named-sound registry lives in the survivors),
// while the click that led away plays to its end.
TEST(AudioSourceHeadless, AClosingSceneStopsEveryLoopButTheMusic) {
  EngineFixture f;
  f.engine->Scenes().SetBuildList({{"Kitchen", "kitchen"}, {"Selection", "selection"}});
  // Makes an empty scene in memory from the entry's name, so the test needs no scene files.
  f.engine->Scenes().SetLoader([](const BuildEntry& e, int index, std::string& error) {
    return SceneLoader::LoadText(R"({"name": ")" + e.name + R"(", "objects": []})", e.file,
                                 index, error);
  });
  ASSERT_TRUE(f.engine->Scenes().LoadNow(0, false));
  auto registry = f.Make("Registry");
  DontDestroyOnLoad(*registry);
  // Plays only after every field is set, so that loop and music are known when the sound starts.
  // The music flag is what sets the one survivor apart from the effects.
  auto source = [&](SceneObject& on, const char* clip, bool loop, bool music) {
    auto s = on.AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = AudioClip::Find(clip);
    s->loop = loop;
    s->music = music;
    s->Play();
    return s;
  };
  auto music = source(*registry, "music_loop", true, true);
  auto fire = source(*registry, "fire", true, false);
  auto click = source(*registry, "click", false, false);
  auto stove = f.Make("Stove");
  auto frying = source(*stove, "frying", true, false);
  Audio* audio = Audio::Instance();
  // Fire, click and frying. The music plays too but is not counted among the effects.
  EXPECT_EQ(audio->PlayingEffects().size(), 3u);

  f.engine->Scenes().LoadScene(1);
  // LoadScene only asks; the change is made at the end of this frame.
  f.Frames(1);
  ASSERT_EQ(f.engine->Scenes().ActiveBuildIndex(), 1);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(fire->IsPlaying()) << "a survivor's loop stops with the scene that started it";
  EXPECT_FALSE(frying) << "the stove went with its scene";
  EXPECT_TRUE(click->IsPlaying()) << "the click that led away is not cut off";
  ASSERT_EQ(audio->PlayingEffects(), std::vector<std::string>{"click on Registry"});
  // The click is under 0.15 s long, as checked in the first test, so it has ended by itself.
  f.engine->RunSeconds(0.2);
  EXPECT_TRUE(audio->PlayingEffects().empty());
  EXPECT_TRUE(music->IsPlaying());
}
