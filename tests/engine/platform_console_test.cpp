// The console of a window run on a machine without a sound device: one line of the game's own
// says it plays silently; the sound library's probe messages do not reach the console.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

TEST(Console, NoSoundDeviceIsOneClearLineAndTheDriversProbeStaysQuiet) {
  testing_support::TempDir dir;
  std::string out = dir.File("console.txt");
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ") + PELLOWIN_BINARY +
                    " --seconds 0.2 --data-dir " + dir.File("data") + " > " + out + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  const std::string console = text.str();
  EXPECT_EQ(console.find("ALSA lib"), std::string::npos) << console;
  // On a machine with a sound card nothing is said at all.
  size_t first = console.find("No sound device");
  if (first != std::string::npos) {
    EXPECT_NE(console.find("plays silently"), std::string::npos) << console;
    EXPECT_EQ(console.find("No sound device", first + 1), std::string::npos) << "said once";
  }
}
