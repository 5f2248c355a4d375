// Particle systems: bursts on play, emission that ends, and the same particles for the same
// seed (drawn frames compared pixel for pixel).
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render_support.h"

using namespace engine;
using namespace render_test;

namespace {
// Plays preset particle systems and checks how many particles live at chosen moments and what they
// draw. Fireworks seeds the generator, plays one system and returns its count at once and its
// frame half a second later, so that whole runs can be compared.
struct FireworksRun {
  size_t afterBurst = 0;
  Bitmap frame;
};

FireworksRun Fireworks(uint64_t seed) {
  RenderFixture f;
  Random::Seed(seed);
  auto o = f.Make("Fireworks");
  o->SetActive(false);  // set up before it wakes
  auto ps = o->AddComponent<ParticleSystem>();
  ps->preset = ParticlePreset::Fireworks;
  ps->playOnAwake = false;
  o->SetActive(true);
  ps->Play();
  FireworksRun r;
  // Counted before the engine advances, so it holds just what Play itself let out.
  r.afterBurst = ps->ParticleCount();
  f.engine->RunSeconds(0.5);
  r.frame = f.Frame();
  return r;
}
}  // namespace

TEST(RenderParticles, BurstsComeOutOnPlayAndEmissionEnds) {
  RenderFixture f;
  auto o = f.Make("Stars");
  o->SetActive(false);  // set up before it wakes
  auto ps = o->AddComponent<ParticleSystem>();
  ps->preset = ParticlePreset::Stars;
  ps->playOnAwake = false;
  // The second burst gives 5 particles twice, 0.1 s apart, at 0.3 and 0.4 s, so by 0.45 s there
  // are 12 + 2 * 5 = 22.
  ps->bursts = std::vector<ParticleBurst>{{0, 12, 1, 0}, {0.3f, 5, 2, 0.1f}};
  o->SetActive(true);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 12u) << "the first burst is out in the frame it was asked for";
  f.engine->RunSeconds(0.45);
  EXPECT_EQ(ps->ParticleCount(), 22u);
  EXPECT_TRUE(ps->IsEmitting());
  f.engine->RunSeconds(0.1);
  EXPECT_FALSE(ps->IsEmitting()) << "past its duration";
  EXPECT_TRUE(ps->IsPlaying()) << "its particles still fly";
  Bitmap frame = f.Frame();
  size_t lit = std::count_if(frame.pixels.begin(), frame.pixels.end(),
                             [](uint32_t p) { return (p & 0xffffff) != 0; });
  EXPECT_GT(lit, 50u);
  f.engine->RunSeconds(2);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsPlaying());

  // A stream emits at its rate until stopped; then its particles finish their lives.
  ps->preset = ParticlePreset::Liquid;
  ps->bursts = Override<std::vector<ParticleBurst>>{};
  ps->emissionRate = 30.0f;
  ps->Play();
  f.engine->RunSeconds(0.5);
  // 30 a second for 0.5 s is 15, with one either way for a birth on the boundary.
  EXPECT_NEAR(double(ps->ParticleCount()), 15, 1);
  ps->Stop();
  // Stop ends IsPlaying at once, though particles remain; running past the duration above did not.
  EXPECT_FALSE(ps->IsPlaying());
  size_t left = ps->ParticleCount();
  f.Frames(1);
  EXPECT_EQ(ps->ParticleCount(), left) << "none born after Stop, none dead yet";
  f.engine->RunSeconds(1);
  EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST(RenderParticles, TheSameSeedGivesTheSameParticles) {
  FireworksRun a = Fireworks(7), b = Fireworks(7), c = Fireworks(8);
  EXPECT_EQ(a.afterBurst, 36u);
  EXPECT_EQ(a.frame.pixels, b.frame.pixels);
  // Guards the check above, which would also pass if the seed were ignored.
  EXPECT_NE(a.frame.pixels, c.frame.pixels);
}
