/*
 * Prints, for twelve samples a quarter second apart, how many particles each category's burst and
 * its ring hold after an item was chosen in all five. Nothing is asserted: the printed counts are
 * there to be read by eye.
 */
#include "tests/play/dress_up_support.h"
#include "engine/render/ParticleSystem.h"
#include <cstdio>
TEST(DressUpProbe, Particles) {
  dress_up_testing::DressUpGame g;
  g.Open(6);
  g.Tap("Accept Button");
  g.Tap("Choice 2");
  for (auto b : {"Glasses", "Lens", "Muffler", "Shoes"}) { g.Tap(std::string(b) + " Button"); g.Tap("Choice 1"); }
  for (int i = 0; i < 12; ++i) {
    std::printf("t=%d", i);
    for (auto b : {"Cap", "Glasses", "Lens", "Muffler", "Shoes"}) {
      auto ps = engine::Find(std::string("Bursts/") + b + " Burst")->GetComponent<engine::ParticleSystem>();
      auto ring = engine::Find(std::string("Bursts/") + b + " Burst/Ring")->GetComponent<engine::ParticleSystem>();
      std::printf(" %zu/%zu", ps->ParticleCount(), ring->ParticleCount());
    }
    std::printf("\n");
    g.Seconds(0.25);
  }
}
