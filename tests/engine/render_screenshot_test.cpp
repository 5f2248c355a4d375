// Headless screenshots through the program: a script's `screenshot` writes the frame a player
// would see, drawn by the window's drawing code into a software surface, with no display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>

#include "engine/assets/Assets.h"
#include "game/SceneTable.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {
int DemoIndex() {
  auto list = game::BuildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].file == "scenes/demo.json") return int(i);
  return -1;
}
}  // namespace

TEST(RenderScreenshot, TheProgramWritesTheFramesAScriptAsksFor) {
  testing_support::EngineFixture f;  // installs the image decoder used to read the PNGs back
  testing_support::TempDir dir;
  int demo = DemoIndex();
  ASSERT_GE(demo, 0) << "the demo scene is in the build list";
  std::ofstream(dir.File("s.txt"))
      << "wait 0.5\nscreenshot " << dir.File("a.png") << "\nclick Play\nwait 0.5\n"
      << "screenshot " << dir.File("b.png") << "\nquit\n";
  // No display and no sound card: the program picks SDL's dummy drivers itself.
  std::string cmd = std::string("env -u DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER ") +
                    PELLOWIN_BINARY + " --headless --size 640x360 --scene " + std::to_string(demo) +
                    " --data-dir " + dir.File("data") + " --script " + dir.File("s.txt") + " > " +
                    dir.File("out.txt") + " 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  std::ifstream log(dir.File("out.txt"));
  std::string text((std::istreambuf_iterator<char>(log)), {});
  ASSERT_EQ(WEXITSTATUS(rc), 0) << text;

  Bitmap a, b;
  std::string error;
  ASSERT_TRUE(Assets::Decoder());
  ASSERT_TRUE(Assets::Decoder()->Decode(dir.File("a.png"), 0, 0, a, error)) << error;
  ASSERT_TRUE(Assets::Decoder()->Decode(dir.File("b.png"), 0, 0, b, error)) << error;
  EXPECT_EQ(a.width, 640);
  EXPECT_EQ(a.height, 360);
  // The room is drawn (no background colour left showing), and the click changed the picture.
  size_t sky = 0, changed = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    if ((a.pixels[i] & 0xffffff) == 0x8fd4ff) ++sky;  // the camera's background
    if (a.pixels[i] != b.pixels[i]) ++changed;
  }
  EXPECT_LT(sky, a.pixels.size() / 100);
  EXPECT_GT(changed, a.pixels.size() / 200);
}
