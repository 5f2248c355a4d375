// The screenshot tour writes into a folder of its own only: it replaces its frames and empties
// its data folder, so a folder holding anything else is refused before anything is touched.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "game/shell/Tour.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

// Checks the folder guard at two levels: WhyNotATourFolder called directly on folders built in a
// temporary place, then the real program run as a child process on one foreign folder. An empty
// answer means the folder is accepted; otherwise the text tells what stood in the way. The second
// test looks for the same "holds" wording in the program's output, so a change of message touches
// both.
TEST(TourFolder, OnlyAFolderOfTheToursOwnIsWrittenInto) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // "x/" makes a folder
    const char* refused;             // what the refusal names; null when accepted
  };
  // Within a case "data/" comes before the files in it: an ofstream makes no parent folders and
  // fails silently, so the entry would be missing.
  const Case cases[] = {
      {"a new folder", {}, nullptr},
      {"an empty folder", {"."}, nullptr},
      {"a tour's own output",
       {"tour.txt", "001_main_menu_first_run.png", "042_patty_kitchen.png", "data/",
        "data/settings.json", "data/ads.jsonl", "data/ads.jsonl.1", "data/analytics.jsonl",
        "data/ratepopup.json", "data/pellowin.lock", "data/settings.json.broken"},
       nullptr},
      {"a photo beside the frames", {"tour.txt", "holiday.jpg"}, "holiday.jpg"},
      {"notes in the data folder", {"data/", "data/settings.json", "data/notes.txt"},
       "data/notes.txt"},
      {"a folder in the data folder", {"data/", "data/saves/"}, "data/saves"},
      {"a folder of frames", {"001_menu.png/"}, "001_menu.png"},
      {"a file named like a frame but not one", {"001_Menu.png"}, "001_Menu.png"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    // Only a path so far; with no entries the loop never creates it, so "a new folder" is tested
    // as one that does not exist.
    fs::path tour = dir.Path() / "tour";
    for (std::string f : c.files) {
      fs::create_directories(tour);
      if (f == ".") continue;
      if (f.back() == '/')
        fs::create_directories(tour / f);
      else
        std::ofstream(tour / f) << "x";
    }
    std::string why = game::WhyNotATourFolder(tour.string());
    if (!c.refused) {
      EXPECT_EQ(why, "") << c.name;
    } else {
      // The comma after the name pins where the reported path ends: "data/saves" would not match
      // "data/saves/x".
      EXPECT_NE(why.find(std::string("holds ") + c.refused + ", which the tour did not write"),
                std::string::npos)
          << c.name << ": " << why;
    }
  }
  testing_support::TempDir dir;
  std::ofstream(dir.File("file")) << "x";
  EXPECT_EQ(game::WhyNotATourFolder(dir.File("file")), dir.File("file") + " is not a folder");
  fs::create_directories(dir.Path() / "elsewhere");
  fs::create_directories(dir.Path() / "linked");
  // The link's target is empty, so nothing inside it can cause the refusal, only the link itself.
  fs::create_directory_symlink(dir.Path() / "elsewhere", dir.Path() / "linked" / "data");
  EXPECT_NE(game::WhyNotATourFolder(dir.File("linked")), "") << "a link is not the tour's folder";
}

// Before, `--tour DIR` removed DIR/data whatever it held.
TEST(TourFolder, TheProgramRefusesAForeignFolderAndDeletesNothing) {
  testing_support::TempDir dir;
  fs::create_directories(dir.Path() / "tour" / "data");
  std::ofstream(dir.Path() / "tour" / "data" / "precious.txt") << "the child's drawings";
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PELLOWIN_BINARY +
                    " --headless --tour " + dir.File("tour") + " > " + dir.File("out.txt") +
                    " 2>&1";
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, and WEXITSTATUS means something only after a normal exit.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_NE(WEXITSTATUS(rc), 0);
  std::ifstream out(dir.File("out.txt"));
  std::string text((std::istreambuf_iterator<char>(out)), {});
  EXPECT_NE(text.find("holds data/precious.txt"), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(dir.Path() / "tour" / "data" / "precious.txt"));
  EXPECT_FALSE(fs::exists(dir.Path() / "tour" / "tour.txt"));
}
