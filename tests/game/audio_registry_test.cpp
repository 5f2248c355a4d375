// The named sound registry: names, mute and vibration, the music, and a single registry across
// scene loads. What plays is read from the audio module's record of started sounds.
#include <gtest/gtest.h>

#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "game/audio/SoundRegistry.h"
#include "tests/support/TestSupport.h"

using game::Sound;
using game::SoundRegistry;

namespace {

// A registry in a scene read from a scene file, loaded again by LoadScene(0).
struct Registry {
  explicit Registry(const std::string& components = R"([{"type": "AudioManager"}])") {
    engine::Log::SetEcho(false);
    // The component list is pasted into the scene text as it stands, so a test can pass its own
    // entries in the same JSON form as a scene file.
    std::string text =
        R"({"name": "Menu", "objects": [{"name": "Sounds", "components": )" + components + "}]}";
    // The text is captured by value and returned for whatever build entry is asked for, so loading
    // scene 0 again later gives a second copy of the same scene.
    f.engine->Scenes().SetLoader([text](const engine::BuildEntry&, int index, std::string& error) {
      return engine::SceneLoader::LoadText(text, "menu.json", index, error);
    });
    std::string error;
    EXPECT_TRUE(f.engine->Scenes().LoadNow(0, false, &error)) << error;
  }
  // Looked up on each call, so it follows the live registry even after a scene load.
  SoundRegistry& Get() { return *engine::Live<game::SoundRegistry>(); }
  engine::AudioSource& Source(const std::string& name) {
    // Returns the first entry with the name, the same one Play and Stop use when names repeat. An
    // unknown name throws, which fails the test instead of yielding an invalid reference.
    for (Sound& s : Get().sounds)
      if (s.name == name) return *s.source;
    throw std::runtime_error("no entry " + name);
  }
  size_t Played(const std::string& clip) { return engine::Audio::Instance()->PlayCount(clip); }
  testing_support::EngineFixture f;
  engine::LogCapture log;
};

// Every name the game's components play or stop.
const char* const kGameNames[] = {"brush",     "click",     "Clicked",   "correct",    "cut",
                                  "ding",      "egg",       "egg break", "eggBeating", "fire",
                                  "frying",    "hammer",    "Hammer",    "mix",        "oven",
                                  "play",      "powder",    "roller",    "selection",  "water fill",
                                  "waterPour", "well done", "wow"};

}  // namespace

TEST(SoundRegistry, HoldsEveryNameTheGamePlaysWithTheMusicFirst) {
  Registry r;
  auto& sounds = r.Get().sounds;
  ASSERT_FALSE(sounds.empty());
  // Entry 0 is the music by position. KillAllSounds and BgController rely on that order, so
  // another sound must not be put before it.
  EXPECT_TRUE(sounds[0].loop);
  EXPECT_TRUE(sounds[0].playOnAwake);
  EXPECT_TRUE(sounds[0].source->IsPlaying()) << "the music plays from creation";
  for (const char* name : kGameNames) {
    r.Get().Play(name);
    EXPECT_TRUE(r.Source(name).IsPlaying()) << name;
  }
  // A name missing from the list would have logged an error, so an empty log covers the whole
  // table. The message after the check is evaluated only on failure, when a first line exists.
  EXPECT_TRUE(r.log.Lines().empty()) << r.log.Lines()[0].text;
  for (const char* name : kGameNames)
    r.Get().Stop(name);
  // Starts at 1 to leave out the music, which none of the names above stops.
  for (size_t i = 1; i < sounds.size(); ++i)
    EXPECT_FALSE(sounds[i].source->IsPlaying());
  EXPECT_TRUE(r.Source(sounds[0].name).IsPlaying());
  // Each entry has its own source on the registry's object.
  EXPECT_EQ(r.Get().Object().GetComponents<engine::AudioSource>().size(), sounds.size());
}

TEST(SoundRegistry, NamesAreExactAndUnknownOnesAreLogged) {
  Registry r;
  // Upper and lower case and spaces count: the list has "hammer", "Hammer" and "well done", but
  // neither "HAMMER" nor "welldone". Both Play and Stop report an unknown name.
  r.Get().Play("HAMMER");
  r.Get().Stop("welldone");
  EXPECT_TRUE(r.log.ContainsError("Sound HAMMER not found"));
  EXPECT_TRUE(r.log.ContainsError("Sound welldone not found"));
  r.Get().Play("hammer");
  EXPECT_TRUE(r.Source("hammer").IsPlaying());
  EXPECT_FALSE(r.Source("Hammer").IsPlaying()) << "\"Hammer\" is another entry";
}

TEST(SoundRegistry, MutedPlaysNothingLogsNothingAndStopStillStops) {
  Registry r;
  r.Get().Play("fire");  // a loop started before muting goes on
  // The flag is checked when a sound is asked for. It does not silence a source that is already
  // playing, so the fire loop is still running three seconds later.
  r.Get().isSoundMute = true;
  r.Get().Play("Clicked");
  r.Get().Play("nope");  // an unknown name is reported, muted or not
  EXPECT_EQ(r.Played("clicked"), 0u);
  r.f.engine->RunSeconds(3);
  EXPECT_TRUE(r.Source("fire").IsPlaying());
  r.Get().Stop("fire");
  EXPECT_FALSE(r.Source("fire").IsPlaying());
  // The music is switched only by BgController, muted or not.
  r.Get().BgController(false);
  EXPECT_FALSE(r.Get().sounds[0].source->IsPlaying());
  r.Get().BgController(true);
  EXPECT_TRUE(r.Get().sounds[0].source->IsPlaying());
  EXPECT_EQ(r.log.Count("Sound nope not found"), 1u) << "a muted Play of an unknown name is logged";
}

TEST(SoundRegistry, KillAllSoundsSparesTheMusic) {
  {
    Registry r;
    for (const char* name : {"fire", "oven", "mix", "Clicked"})
      r.Get().Play(name);
    // A loop such as the fire goes as well as a single sound, so looping alone does not spare an
    // entry.
    r.Get().KillAllSounds();
    for (size_t i = 1; i < r.Get().sounds.size(); ++i)
      EXPECT_FALSE(r.Get().sounds[i].source->IsPlaying()) << r.Get().sounds[i].name;
    EXPECT_TRUE(r.Get().sounds[0].source->IsPlaying());
  }
  {
    // A list from the scene file replaces the default one, and its first entry is spared in the
    // same way. The volume is read from the key "volum", which must keep that spelling to match
    // the field.
    Registry r(R"([{"type": "AudioManager", "sounds": [
        {"name": "tune", "clip": "music_loop", "volum": 0.5, "loop": true, "playOnAwake": true}]}])");
    r.Get().KillAllSounds();
    EXPECT_TRUE(r.Source("tune").IsPlaying());
    EXPECT_FLOAT_EQ(r.Source("tune").volume, 0.5f);
  }
}

TEST(SoundRegistry, OnlyTheFirstOfTwoEntriesWithOneNameIsUsed) {
  Registry r(R"([{"type": "AudioManager", "sounds": [
      {"name": "music", "clip": "music_loop", "loop": true, "playOnAwake": true},
      {"name": "pop", "clip": "click"},
      {"name": "pop", "clip": "ding", "loop": true, "playOnAwake": true}]}])");
  // Taken by index, because a lookup by name stops at the first "pop".
  engine::AudioSource& second = *r.Get().sounds[2].source;
  EXPECT_TRUE(second.IsPlaying()) << "it plays on creation, by its own setting";
  r.Get().Play("pop");
  EXPECT_EQ(r.Played("click"), 1u);
  r.Get().Stop("pop");
  EXPECT_TRUE(second.IsPlaying()) << "Stop reaches only the first";
  // The one start is from creation. Neither Play nor Stop by name reached this entry, though it
  // was playing all along.
  EXPECT_EQ(r.Played("ding"), 1u);
}

TEST(SoundRegistry, VibratesOnlyWhenAllowed) {
  Registry r;
  EXPECT_TRUE(r.Get().canVibrate);
  r.Get().Vibrate();
  r.Get().canVibrate = false;
  r.Get().Vibrate();
  auto& requests = r.f.engine->GetPlatform().Requests();
  // Two calls but one request: the second was made with canVibrate off. The flag is on by default.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "vibrate"), 1);
}

// Opening the main menu again brings a second registry, which goes at once; the first keeps the
// music going without a restart.
TEST(SoundRegistry, ReloadingItsSceneKeepsTheFirstRegistryAndItsMusic) {
  Registry r;
  // The reference stays valid across the load below because the first registry and its sources
  // survive it.
  engine::AudioSource& music = *r.Get().sounds[0].source;
  SoundRegistry* first = &r.Get();
  r.f.engine->RunSeconds(2);
  // Changed from its default, so that a fresh registry taking over would show up as unmuted.
  r.Get().isSoundMute = true;
  r.f.engine->Scenes().LoadScene(0);
  // The requested load is carried out in this frame, and the second registry is already gone when
  // it ends.
  r.f.engine->RunFrames(1);
  EXPECT_EQ(&r.Get(), first);
  EXPECT_TRUE(r.Get().isSoundMute) << "the flags live as long as the registry";
  EXPECT_EQ(engine::FindObjectsOfType<SoundRegistry>().size(), 1u);
  EXPECT_TRUE(music.IsPlaying());
  // The music had played for two seconds before the load. A restart would put its time near zero,
  // and the start count of 1 confirms that there was none.
  EXPECT_GT(music.Time(), 1.9f);
  EXPECT_EQ(r.Played("music_loop"), 1u);
}

TEST(SoundRegistry, SceneFilesNameOnlyTheFieldsOfAnEntry) {
  testing_support::EngineFixture f;
  std::string error;
  auto scene = engine::SceneLoader::LoadText(
      R"({"name": "M", "objects": [{"name": "Sounds", "components": [{"type": "AudioManager",
          "sounds": [{"name": "pop", "clip": "click", "source": "Sounds"}]}]}]})",
      "menu.json", 0, error);
  EXPECT_FALSE(scene);
  EXPECT_NE(error.find("menu.json"), std::string::npos) << error;
  EXPECT_NE(error.find("source"), std::string::npos) << error;
  scene = engine::SceneLoader::LoadText(
      R"({"name": "M", "objects": [{"name": "Sounds", "components": [{"type": "AudioManager",
          "sounds": [{"name": "pop", "clip": "no_such_sound"}]}]}]})",
      "menu.json", 0, error);
  EXPECT_FALSE(scene);
  EXPECT_NE(error.find("no_such_sound"), std::string::npos) << error;
}
