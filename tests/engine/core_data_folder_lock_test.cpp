// One copy of the game per data folder, and writers that never share a temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SafeFile.h"
#include "engine/core/Settings.h"
#include "engine/core/DataFolderLock.h"
#include "tests/support/TestSupport.h"

using engine::DataFolderLock;
using testing_support::TempDir;

TEST(DataFolderLock, OnlyOneHolderAtATimeAndAKilledHolderLeavesNoLock) {
  struct Case {
    const char* name;
    bool otherHolds;      // another copy holds the folder now
    bool staleFile;       // a copy that was killed left its lock file
    bool otherLetsGo;     // the other copy quits before this one asks
    bool expectAcquired;
  };
  const Case cases[] = {
      {"a free folder", false, false, false, true},
      {"held by a running copy", true, false, false, false},
      {"the running copy has quit", true, false, true, true},
      {"left by a killed copy", false, true, false, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string folder = dir.Path().string();
    if (c.staleFile) {
      // A killed process keeps no lock: its file alone means nothing.
      pid_t pid = ::fork();
      if (pid == 0) {
        DataFolderLock held;
        std::string why;
        ::_exit(held.Acquire(folder, why) ? 0 : 1);
      }
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(std::filesystem::exists(dir.File(DataFolderLock::kFileName)));
    }
    auto other = std::make_unique<DataFolderLock>();
    std::string why;
    if (c.otherHolds) ASSERT_TRUE(other->Acquire(folder, why)) << why;
    if (c.otherLetsGo) other.reset();
    DataFolderLock mine;
    EXPECT_EQ(mine.Acquire(folder, why), c.expectAcquired) << c.name;
    if (!c.expectAcquired)
      EXPECT_EQ(why, "the game is already running with the data folder " + folder) << c.name;
  }
}

TEST(DataFolderLock, ASecondCopyOfTheProgramSaysSoAndExits) {
  TempDir dir;
  std::string folder = dir.File("data");
  std::filesystem::create_directories(folder);
  std::string out = dir.File("out.txt");
  std::string cmd = std::string(PELLOWIN_BINARY) + " --headless --frames 2 --data-dir " + folder +
                    " > " + out + " 2>&1";
  auto read = [&] {
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  {
    DataFolderLock first;
    std::string why;
    ASSERT_TRUE(first.Acquire(folder, why)) << why;
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_NE(WEXITSTATUS(rc), 0);
    EXPECT_NE(read().find("the game is already running with the data folder " + folder),
              std::string::npos)
        << read();
    EXPECT_FALSE(std::filesystem::exists(folder + "/settings.json")) << "it touched nothing";
  }
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << read();
}

// Two processes replacing one file as fast as they can (two stores, or a copy of the game run
// without its lock): every save lands, and the file is always one whole version.
TEST(DataFolderLock, WritersReplacingOneFileNeverCollide) {
  TempDir dir;
  std::string path = dir.File("ratepopup.json");
  pid_t pids[2];
  for (int w = 0; w < 2; ++w) {
    std::fflush(nullptr);
    pids[w] = ::fork();
    if (pids[w] == 0) {
      int failed = 0;
      std::string text = std::string(2000, char('a' + w)) + "\n";
      for (int i = 0; i < 200; ++i) {
        std::string why;
        failed += engine::ReplaceFile(path, text, why) ? 0 : 1;
        engine::FileRead r = engine::ReadRegularFile(path);
        if (r.status != engine::FileRead::Status::Read || r.text.size() != text.size()) ++failed;
      }
      ::_exit(failed == 0 ? 0 : 1);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed or was torn";
  }
  for (auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename(), "ratepopup.json") << "no temporary file is left";
}
