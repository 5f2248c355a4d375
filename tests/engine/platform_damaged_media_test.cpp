// Damaged media files met by the SDL backend: a sound that does not decode is reported once
// and then stays silent (before, every play decoded it again and logged it, 218-232 lines in
// 100 s), and an image that does not decode on a raster worker leaves nothing behind.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "tests/support/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PELLOWIN_LEAK_CHECK 1
#endif

namespace {

size_t CountContaining(const engine::LogCapture& log, const std::string& part) {
  size_t n = 0;
  for (const auto& line : log.Lines())
    n += line.text.find(part) != std::string::npos;
  return n;
}

}  // namespace

TEST(DamagedMedia, ASoundThatDoesNotDecodeIsReportedOnce) {
  testing_support::TempDir dir;
  const char garbage[] = "OggS\x00\x02garbage, not a stream";  // a page header, then nonsense
  std::ofstream(dir.File("broken.ogg"), std::ios::binary).write(garbage, sizeof garbage - 1);
  std::ofstream(dir.File("empty.ogg"), std::ios::binary);
  struct Case {
    const char* name;
    engine::ClipData clip;
    bool loop;
  };
  const Case cases[] = {
      {"a short sound", {"pop", dir.File("broken.ogg"), 0.5, 44100, 2}, false},
      {"music, streamed", {"music", dir.File("empty.ogg"), 60, 44100, 2}, true},
  };
  engine::Log::SetEcho(false);
  engine::LogCapture log;
  auto mixer = engine::sdl::CreateMixer();
  // The device opens on a thread of its own; plays before that wait for it.
  for (long i = 0; i < 100000000 && std::strcmp(mixer->DriverName(), "opening") == 0; ++i) {
    mixer->SetMasterVolume(1);
    std::this_thread::yield();
  }
  ASSERT_STRNE(mixer->DriverName(), "opening");
  for (const Case& c : cases) {
    for (int i = 0; i < 50; ++i)
      EXPECT_LT(mixer->Play(c.clip, 1, c.loop), 0) << c.name;
    EXPECT_EQ(CountContaining(log, "Cannot decode " + c.clip.path), 1u) << c.name;
  }
}

TEST(DamagedMedia, AnImageThatDoesNotDecodeOnAWorkerLeavesNoLeak) {
#ifndef PELLOWIN_LEAK_CHECK
  GTEST_SKIP() << "needs the AddressSanitizer build, which checks for leaks";
#else
  testing_support::TempDir dir;
  std::ofstream(dir.File("flipped.svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' "
                                            "height='1\x80'><rect width='1' height='x'/><";
  std::ofstream(dir.File("flipped.png"), std::ios::binary) << "\x89PNG\r\n\x1a\nnot an image";
  const std::string files[] = {dir.File("flipped.svg"), dir.File("flipped.png"),
                               dir.File("missing.svg")};
  auto decoder = engine::sdl::CreateImageDecoder();
  for (const std::string& file : files) {
    std::thread worker([&] {
      engine::Bitmap out;
      std::string error;
      decoder->Decode(file, 32, 32, out, error);
    });
    worker.join();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0)
        << file << ": a raster worker left SDL's error text";
  }
#endif
}
