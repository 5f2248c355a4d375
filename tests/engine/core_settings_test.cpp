// The settings store: defaults, persistence, broken files, atomic writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::TempDir;

TEST(Settings, AbsentKeysReadAsTheDefaultAndValuesSurviveARestart) {
  TempDir dir;
  std::string path = dir.File("settings.json");
  {
    Settings s(path);
    EXPECT_EQ(s.GetInt("UnlockScene"), 0);
    EXPECT_EQ(s.GetInt("UnlockScene", 5), 5);
    s.SetInt("UnlockScene", 2);
    s.SetFloat("Volume", 0.25f);
    s.SetString("Name", "bunny");
  }
  Settings again(path);
  EXPECT_EQ(again.GetInt("UnlockScene"), 2);
  EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(again.GetString("Name"), "bunny");
  EXPECT_TRUE(again.HasKey("Name"));
  again.DeleteKey("Name");
  EXPECT_FALSE(Settings(path).HasKey("Name"));
}

TEST(Settings, ABrokenOrForeignFileIsMovedAsideAndReported) {
  const char* cases[] = {"{\"UnlockScene\": 3", "[1, 2, 3]", "{\"UnlockScene\": [1]}",
                         "\x01\x02garbage"};
  for (const char* content : cases) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    std::ofstream(path) << content;
    LogCapture log;
    Log::SetEcho(false);
    Settings s(path);
    EXPECT_EQ(s.GetInt("UnlockScene"), 0) << content;
    EXPECT_TRUE(log.ContainsError("moved aside")) << content;
    EXPECT_TRUE(std::filesystem::exists(path + ".broken")) << content;
    s.SetInt("UnlockScene", 1);
    EXPECT_EQ(Settings(path).GetInt("UnlockScene"), 1) << "the store works again after";
  }
}

TEST(Settings, AWriterKilledMidWriteLeavesTheOldOrTheNewValue) {
  TempDir dir;
  std::string path = dir.File("settings.json");
  Settings(path).SetInt("Counter", 0);
  for (int round = 0; round < 20; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Settings s(path);
      for (int i = 1;; ++i) {
        s.SetInt("Counter", i);
        // After some writes, tell the parent; keep writing until killed.
        if (i == 5 + round * 3 && write(ready[1], "x", 1) != 1) _exit(1);
      }
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);  // lands somewhere in the middle of a later write
    close(ready[0]);
    close(ready[1]);
    int status = 0;
    waitpid(child, &status, 0);
    LogCapture log;
    Log::SetEcho(false);
    Settings after(path);
    EXPECT_FALSE(log.ContainsError("moved aside")) << "round " << round;
    EXPECT_TRUE(after.HasKey("Counter")) << "round " << round;
  }
}
