// The screenshot tour run by the program: one PNG per line of tour.txt, and every shot of every
// leg taken (a leg whose script no longer fits its scene names itself on failing), at 16:9 and
// at the narrowest and widest shapes the game is laid out for (a leg that presses something the
// layout left off the screen fails there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "game/shell/Tour.h"
#include "tests/support/TestSupport.h"

namespace {

int Shots(const std::string& scriptFile) {
  int n = 0;
  std::ifstream in(engine::SceneLoader::AssetDir() + "/" + scriptFile);
  EXPECT_TRUE(in) << scriptFile;
  std::string line;
  while (std::getline(in, line)) {
    size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, 5, "shot ") == 0) ++n;
  }
  return n;
}

}  // namespace

class Tour : public testing::TestWithParam<const char*> {};

TEST_P(Tour, EveryShotOfEveryLegIsWrittenAndListed) {
  testing_support::TempDir dir;
  std::string out = dir.File("tour");
  std::string size = GetParam();
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PELLOWIN_BINARY +
                    " --headless" + (size.empty() ? "" : " --size " + size) + " --tour " + out +
                    " > " + dir.File("log.txt") + " 2>&1";
  int status = std::system(cmd.c_str());
  if (status != 0) {
    std::ifstream log(dir.File("log.txt"));
    std::stringstream text;
    text << log.rdbuf();
    std::string tail = text.str();
    if (tail.size() > 4000) tail = tail.substr(tail.size() - 4000);
    ADD_FAILURE() << "the tour at " << (size.empty() ? "the default size" : size)
                  << " failed; the end of its log:\n"
                  << tail;
  }
  std::ifstream index(out + "/tour.txt");
  ASSERT_TRUE(index) << "no tour.txt";
  std::map<std::string, int> perLeg;
  std::string line;
  int lines = 0;
  while (std::getline(index, line)) {
    ++lines;
    std::string file = line.substr(0, line.find("  "));
    EXPECT_TRUE(std::filesystem::exists(out + "/" + file)) << file;
    std::string what = line.substr(line.find("  ") + 2);
    ++perLeg[what.substr(0, what.find(": "))];
  }
  int pngs = 0;
  for (auto& e : std::filesystem::directory_iterator(out))
    pngs += e.path().extension() == ".png";
  EXPECT_EQ(pngs, lines);
  // Every leg with all its shots: legs run one after another in one game, so a leg that leaves
  // something behind (an ad on screen, a scene load) shows up here in the next one.
  for (const game::TourLegRow& leg : game::TourLegs())
    EXPECT_EQ(perLeg[leg.name], Shots(leg.script)) << leg.name;
}

// 16:9 (the default 1280 x 720), 4:3 and 21:9, each a short side small enough to stay quick.
INSTANTIATE_TEST_SUITE_P(Shapes, Tour, testing::Values("", "800x600", "1680x720"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string s = info.param;
                           return s.empty() ? std::string("Default") : "At" + s;
                         });
