// A long run keeps no record that grows with play: the sounds started and the platform
// requests keep their latest entries only, the newest last.
#include <gtest/gtest.h>

#include "engine/assets/AudioClip.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "tests/support/TestSupport.h"

using namespace engine;

TEST(LongRunRecords, SoundsStartedAndPlatformRequestsStayBounded) {
  testing_support::EngineFixture f;
  auto src = f.Make("Speaker")->AddComponent<AudioSource>();
  Audio* audio = Audio::Instance();
  Platform& platform = f.engine->GetPlatform();
  for (int i = 0; i < 20000; ++i) {
    src->PlayOneShot(AudioClip::Find("click"), 1);
    platform.Vibrate();
  }
  src->PlayOneShot(AudioClip::Find("ding"), 1);
  platform.OpenUrl("https://pellowin.example/last");
  EXPECT_LE(audio->Played().size(), Audio::kPlayedKept);
  EXPECT_GE(audio->Played().size(), Audio::kPlayedKept / 2) << "recent sounds are still there";
  EXPECT_EQ(audio->Played().back().clip, "ding");
  EXPECT_TRUE(audio->WasPlayed("click"));
  EXPECT_LE(platform.Requests().size(), Platform::kRequestsKept);
  EXPECT_EQ(platform.Requests().back(), "open https://pellowin.example/last");
}
