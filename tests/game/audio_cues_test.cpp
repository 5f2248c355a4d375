// The effect-cue board and the two small clip players.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/audio/ClipShelf.h"
#include "game/audio/CueBoard.h"
#include "game/audio/EffectPlayer.h"
#include "game/audio/SoundRegistry.h"
#include "tests/support/TestSupport.h"

using engine::AudioClip;
using game::CueBoard;

namespace {

// The cue clips of the sound manifest, in index order.
std::vector<AudioClip> ManifestClickSounds() {
  std::ifstream in(std::string(PELLOWIN_ASSET_DIR) + "/sounds/sounds.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  std::vector<AudioClip> out;
  // The order of the file must be kept, because the cues pick their clip by index; the slice, for
  // one, is at index 18.
  for (auto& f : doc["cues"]["clickSound"]) {
    std::string file = f.get<std::string>();
    // Clips are found by name without extension, so the text is cut at the last dot. A name
    // without a dot is used whole.
    out.push_back(AudioClip::Find(file.substr(0, file.rfind('.'))));
  }
  return out;
}

// A scene with a cue board, its single audio source, a tagged camera and a particle effect.
// Because the cues share that source, the clip it holds tells which cue ran last, and PlayCount
// tells how often a clip was really started.
struct Board {
  Board() {
    engine::Log::SetEcho(false);
    // The pointer cue turns screen positions into world positions through the main camera, so the
    // scene needs one with this tag.
    auto cam = f.Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto o = f.Make("Cues");
    source = o->AddComponent<engine::AudioSource>();
    // Keeps the source silent until a cue plays, so IsPlaying can be put down to the board.
    source->playOnAwake = false;
    board = o->AddComponent<CueBoard>();
    board->clickSound = ManifestClickSounds();
    board->light_on = AudioClip::Find("light_on");
    hit = Quiet("Hit");
    board->hit = hit;
    f.Frames(1);  // Start: the board takes its source
  }
  // A particle system that waits to be played.
  engine::Handle<engine::ParticleSystem> Quiet(const std::string& name) {
    auto o = f.Make(name);
    // Inactive while the component is added, so playOnAwake can be turned off before the system
    // wakes. On an active object it could start at once.
    o->SetActive(false);
    auto ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->bursts = std::vector<engine::ParticleBurst>{{0, 10, 1, 0.1f}};
    o->SetActive(true);
    return ps;
  }
  size_t Played(const std::string& clip) { return engine::Audio::Instance()->PlayCount(clip); }
  void PointerAt(float x, float y) {
    // The event is only queued here; the frame that follows makes it the current pointer position
    // for the cue.
    engine::Input::Instance()->PushPointer({engine::PointerPhase::Move, {x, y}, 0});
    f.Frames(1);
  }
  testing_support::EngineFixture f;
  engine::LogCapture log;
  engine::Handle<engine::AudioSource> source;
  engine::Handle<CueBoard> board;
  engine::Handle<engine::ParticleSystem> hit;
};

}  // namespace

TEST(SoundManagerOwn, TheCueSlotsCarryTheirSounds) {
  Board b;
  ASSERT_EQ(b.board->Controller.Get(), b.source.Get());
  // Pointers to member functions let one loop run the cues, each paired with the clip it should
  // leave in the source.
  const std::pair<void (CueBoard::*)(), const char*> cues[] = {
      {&CueBoard::bite_sound, "bite"},
      {&CueBoard::Cheese_sound, "cheese_grate"},
      {&CueBoard::Jug_sound, "jug_pour"},
      {&CueBoard::Pouring_Sound, "water_pour"},
      {&CueBoard::scerroirs_sound, "scissors"},
      {&CueBoard::frying, "sizzle"},
      {&CueBoard::cutting, "slice"},
      {&CueBoard::pouring_flour, "powder"},
      {&CueBoard::b_light_on, "light_on"}};
  for (auto& [cue, clip] : cues) {
    // Some cues, such as cutting and frying, are skipped while the source is busy, so each one has
    // to start from silence.
    b.board->StopSound();
    ((*b.board).*cue)();
    EXPECT_EQ(b.source->clip.Name(), clip);
    EXPECT_TRUE(b.source->IsPlaying()) << clip;
  }
}

TEST(SoundManagerOwn, CuttingWaitsForSilenceAndANewCueCutsTheLastOff) {
  Board b;
  b.board->cutting();
  b.f.Frames(2);
  b.board->cutting();  // still playing: skipped
  EXPECT_EQ(b.Played("slice"), 1u);
  // Runs just past the end of the slice clip, after which the same cue is accepted again.
  b.f.engine->RunSeconds(b.board->clickSound[18].Length() + 0.05);
  b.board->cutting();
  EXPECT_EQ(b.Played("slice"), 2u);
  b.board->bite_sound();  // one source: the bite replaces the slice
  EXPECT_EQ(b.source->clip.Name(), "bite");
  // The cue is dropped, not queued: bite_sound cuts off what is playing, while frying gives way to
  // it.
  b.board->frying();  // waits for the bite to end
  EXPECT_EQ(b.Played("sizzle"), 0u);
}

TEST(SoundManagerOwn, StopFryingStopsWhateverTheBoardPlays) {
  Board b;
  b.board->Jug_sound();
  // The stop does not check what is playing: the jug sound ends too, and the source is left
  // holding the sizzle clip.
  b.board->stop_frying();
  EXPECT_FALSE(b.source->IsPlaying());
  EXPECT_EQ(b.source->clip.Name(), "sizzle");
  b.board->Click_s();
  // Unlike stop_frying, this also empties the source's clip.
  b.board->StopSound();
  EXPECT_FALSE(b.source->IsPlaying());
  EXPECT_FALSE(b.source->clip);
}

TEST(SoundManagerOwn, RandomClickIsOneOfTheClicksAndIsLogged) {
  Board b;
  // The pick is random, so it is repeated. The log is cleared each time, so that the single line
  // left belongs to this click and can be compared with the clip in the source.
  for (int i = 0; i < 10; ++i) {
    b.log.Clear();
    b.board->Click_s();
    ASSERT_EQ(b.log.Lines().size(), 1u);
    EXPECT_EQ(b.log.Lines()[0].text, b.source->clip.Name());
  }
}

TEST(SoundManagerOwn, PointerCueMovesItsBurstAndStartsItAgain) {
  Board b;
  b.PointerAt(200, 150);
  b.board->collision2();
  engine::Vec3 first = engine::Camera::Main()->ScreenToWorldPoint({200, 150, 0});
  EXPECT_NEAR(b.hit->GetTransform().Position().x, first.x, 1e-4);
  EXPECT_NEAR(b.hit->GetTransform().Position().y, first.y, 1e-4);
  EXPECT_TRUE(b.hit->IsEmitting());
  b.f.Frames(3);
  // Taken while the first burst's particles are still alive, so that the second cue can be seen to
  // add to them and not to clear them.
  size_t live = b.hit->ParticleCount();
  b.PointerAt(1000, 600);
  b.board->collision2();
  engine::Vec3 second = engine::Camera::Main()->ScreenToWorldPoint({1000, 600, 0});
  EXPECT_NEAR(b.hit->GetTransform().Position().x, second.x, 1e-4);
  // The cue also stores the world position in the board, and P_Hit_Boom_S uses it below without
  // reading the pointer.
  EXPECT_NEAR(b.board->pos.y, second.y, 1e-4);
  EXPECT_TRUE(b.hit->IsEmitting());
  b.f.Frames(1);
  EXPECT_GT(b.hit->ParticleCount(), live) << "a new burst on top of the first one's particles";
  // The stored-position cue places the boom there without playing it.
  auto boom = b.Quiet("Boom");
  b.board->hit_boom = boom;
  b.board->P_Hit_Boom_S();
  EXPECT_NEAR(boom->GetTransform().Position().x, second.x, 1e-4);
  EXPECT_FALSE(boom->IsPlaying());
}

TEST(SoundManagerOwn, CuesAreHeardWhenNamedSoundsAreMuted) {
  Board b;
  auto registry = b.f.Make("Sounds")->AddComponent<game::SoundRegistry>();
  // The mute flag acts on sounds played by name through the registry; the board drives its own
  // source and does not consult it.
  registry->isSoundMute = true;
  b.board->Pouring_Sound();
  EXPECT_TRUE(b.source->IsPlaying());
}

TEST(SoundManagerOwn, WhatTheSceneLeftOutDoesNothingAndSparesTheOtherCues) {
  Board b;
  // Five clips leave index 18 and other high slots out of range, and the empty handle stands for
  // an effect the scene never assigned. Such cues must return without starting a sound or logging
  // an error.
  b.board->clickSound.resize(5);
  b.board->hit = {};
  b.board->cutting();
  b.board->pouring_flour();
  b.board->collision2();
  b.board->P_Complete();
  b.board->v_o_boom();  // no clip
  EXPECT_FALSE(b.source->IsPlaying());
  // This cue has a clip field of its own, so the shortened list does not affect it.
  b.board->b_light_on();
  EXPECT_TRUE(b.source->IsPlaying());
  EXPECT_FALSE(b.log.ContainsError(""));
}

TEST(SoundManagerOwn, TheNextScenesBoardTakesOverOnceTheLastIsGone) {
  Board b;
  EXPECT_EQ(engine::Live<game::CueBoard>().Get(), b.board.Get());
  // The first live board wins, so a second one in the same scene does not replace it.
  auto second = b.f.Make("Second cues")->AddComponent<CueBoard>();
  EXPECT_EQ(engine::Live<game::CueBoard>().Get(), b.board.Get()) << "the live board keeps it";
  b.f.engine->Scenes().LoadScene(0);
  b.f.Frames(1);
  // The scene change has removed both earlier boards, so a newly created one can take the place.
  auto next = engine::CreateObject("Next scene's cues")->AddComponent<CueBoard>();
  EXPECT_EQ(engine::Live<game::CueBoard>().Get(), next.Get());
}

TEST(EffectPlayer, EffectsOverlapAndTheLoopCanBeStopped) {
  testing_support::EngineFixture f;
  auto o = f.Make("Player");
  // Effects and the loop get separate sources, so stopping the loop leaves effects alone and an
  // effect does not cut the loop off.
  auto effects = o->AddComponent<engine::AudioSource>();
  auto loop = o->AddComponent<engine::AudioSource>();
  auto player = o->AddComponent<game::EffectPlayer>();
  player->effectSource = effects;
  player->loopSource = loop;
  EXPECT_EQ(engine::Live<game::EffectPlayer>().Get(), player.Get());
  player->PlayEffect(AudioClip::Find("poof"));
  player->PlayEffect(AudioClip::Find("clicked"));
  EXPECT_EQ(engine::Audio::Instance()->PlayCount("poof"), 1u);
  EXPECT_EQ(engine::Audio::Instance()->PlayCount("clicked"), 1u);
  // Looping is a setting of the source and PlayLoop is given just the clip, so it is set before
  // the call.
  loop->loop = true;
  player->PlayLoop(AudioClip::Find("frying"));
  f.engine->RunSeconds(5);
  EXPECT_TRUE(loop->IsPlaying());
  player->StopLoop();
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_FALSE(loop->clip);
  auto later = f.Make("Later")->AddComponent<game::ClipShelf>();
  auto latest = f.Make("Latest")->AddComponent<game::ClipShelf>();
  // The opposite of the cue board's rule: here the newest instance replaces an older one that is
  // still alive.
  EXPECT_EQ(engine::Live<game::ClipShelf>().Get(), latest.Get()) << "the last one created";
}
