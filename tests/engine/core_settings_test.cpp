// The settings store: defaults, persistence, broken files, atomic writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testing_support::TempDir;

TEST(Settings, AbsentKeysReadAsTheDefaultAndValuesSurviveARestart) {
  TempDir dir;
  std::string path = dir.File("settings.json");
  {
    // The inner scope ends this store's life before the next one opens the same path, so the later
    // reads can only come from the file.
    Settings s(path);
    EXPECT_EQ(s.GetInt("UnlockScene"), 0);
    // The read above did not store its implicit 0: the key is still absent, so this call's own
    // fallback of 5 comes back.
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
  // A fresh store reads the file while `again` is still alive, so the deletion has to reach the
  // disk within DeleteKey and not at destruction.
  EXPECT_FALSE(Settings(path).HasKey("Name"));
}

TEST(Settings, ABrokenOrForeignFileIsMovedAsideAndReported) {
  // Three ways to be unusable: an object cut off before its closing brace, valid JSON whose root
  // is an array, and bytes that are no JSON at all. The \x02 escape ends at the "g", which is no
  // hex digit.
  const char* cases[] = {"{\"UnlockScene\": 3", "[1, 2, 3]", "\x01\x02garbage"};
  for (const char* content : cases) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the store opens it.
    std::ofstream(path) << content;
    LogCapture log;
    Log::SetEcho(false);
    Settings s(path);
    EXPECT_EQ(s.GetInt("UnlockScene"), 0) << content;
    EXPECT_TRUE(log.ContainsError("moved aside")) << content;
    EXPECT_TRUE(std::filesystem::exists(path + ".broken")) << content;
    s.SetInt("UnlockScene", 1);
    // `s` is still open here, so the 1 is visible to a second store only because SetInt saved it
    // at once.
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
    // What the killed save left beside the file is cleared away when the store is read.
    for (auto& entry : std::filesystem::directory_iterator(dir.Path()))
      EXPECT_EQ(entry.path().filename(), "settings.json") << "round " << round;
  }
}

namespace {
// Returns the whole file as text. A file that cannot be opened gives an empty string, so a missing
// copy shows up as a failed comparison.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

// A value of the wrong type or beyond its type's range costs its own key only, named in the log.
TEST(Settings, OneBadValueIsDroppedAndEveryOtherKeyKept) {
  // The first four are of the wrong type. 1e39 lies beyond FLT_MAX, about 3.4e38, and the whole
  // numbers lie beyond a 32-bit int; 9999999999 would fit a float, yet it is dropped as well.
  const char* bad[] = {"[1]",   "null",       "true",        "{\"x\": 1}",          "1e39",
                       "-1e39", "9999999999", "-9999999999", "18446744073709551615"};
  for (const char* value : bad) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    // The bad entry sits between good ones, so the loader has to carry on past it to find Volume
    // and Name.
    std::ofstream(path) << "{\"UnlockScene\": 3, \"Bad\": " << value
                        << ", \"Volume\": 0.5, \"Name\": \"bunny\"}";
    LogCapture log;
    Log::SetEcho(false);
    Settings s(path);
    EXPECT_EQ(s.GetInt("UnlockScene"), 3) << value;
    EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.5f) << value;
    EXPECT_EQ(s.GetString("Name"), "bunny") << value;
    EXPECT_FALSE(s.HasKey("Bad")) << value;
    EXPECT_TRUE(log.ContainsError("'Bad'")) << value;
    EXPECT_FALSE(std::filesystem::exists(path + ".broken")) << value;
  }
}

// What the store writes reads back the same; a value JSON cannot hold is refused, not written
// as null (which would cost the whole file at the next start).
TEST(Settings, EveryStoredValueReadsBackAndNonFiniteFloatsAreRefused) {
  TempDir dir;
  std::string path = dir.File("settings.json");
  LogCapture log;
  Log::SetEcho(false);
  {
    Settings s(path);
    s.SetFloat("Big", FLT_MAX);
    // FLT_MIN is the smallest normal magnitude, not the most negative float, so this probes
    // precision close to zero.
    s.SetFloat("Tiny", -FLT_MIN);
    s.SetInt("Most", INT_MAX);
    s.SetInt("Least", INT_MIN);
    s.SetFloat("Inf", INFINITY);
    s.SetFloat("Nan", NAN);
    EXPECT_FALSE(s.HasKey("Inf"));
    EXPECT_FALSE(s.HasKey("Nan"));
    EXPECT_TRUE(log.ContainsError("'Inf'"));
  }
  Settings again(path);
  // Compared exactly, not with EXPECT_FLOAT_EQ: the text in the file must carry enough digits to
  // restore the very same float.
  EXPECT_EQ(again.GetFloat("Big"), FLT_MAX);
  EXPECT_EQ(again.GetFloat("Tiny"), -FLT_MIN);
  EXPECT_EQ(again.GetInt("Most"), INT_MAX);
  EXPECT_EQ(again.GetInt("Least"), INT_MIN);
  EXPECT_EQ(again.GetInt("Big", 7), 7) << "a float beyond int range is no integer";
  EXPECT_FALSE(std::filesystem::exists(path + ".broken"));
}

TEST(Settings, ASecondBrokenFileKeepsTheFirstCopySetAside) {
  TempDir dir;
  std::string path = dir.File("settings.json");
  LogCapture log;
  Log::SetEcho(false);
  std::ofstream(path) << "first broken";
  // The braces matter: `Settings(path);` would declare a new variable named path instead of
  // opening a store on the file. Opening and dropping the store is enough to move the broken file
  // aside.
  Settings{path};
  std::ofstream(path) << "second broken";
  Settings{path};
  // The older copy keeps its name and the newer one gets a number, so neither content is
  // overwritten.
  EXPECT_EQ(Read(path + ".broken"), "first broken");
  EXPECT_EQ(Read(path + ".broken.2"), "second broken");
}

// A save that fails (the folder gone, a disk that refuses) keeps every value, and the next
// change writes them all; what a killed save left behind never blocks the next one.
TEST(Settings, AFailedSaveKeepsTheValuesForTheNextChange) {
  TempDir dir;
  std::filesystem::path folder = dir.Path() / "data";
  std::filesystem::create_directories(folder);
  std::string path = (folder / "settings.json").string();
  LogCapture log;
  Log::SetEcho(false);
  Settings s(path);
  s.SetInt("UnlockScene", 1);
  // Takes away the directory the store saves into while the store stays open, which makes the next
  // save fail.
  std::filesystem::remove_all(folder);
  s.SetInt("UnlockScene", 2);
  EXPECT_TRUE(s.Unsaved());
  EXPECT_TRUE(log.ContainsError("not saved"));
  EXPECT_EQ(s.GetInt("UnlockScene"), 2) << "kept in memory";
  std::filesystem::create_directories(folder);
  // Only Name changes here, but the save writes the full set of values, including the UnlockScene
  // of 2 that failed earlier.
  s.SetString("Name", "bunny");
  EXPECT_FALSE(s.Unsaved());
  Settings again(path);
  EXPECT_EQ(again.GetInt("UnlockScene"), 2);
  EXPECT_EQ(again.GetString("Name"), "bunny");
}

TEST(Settings, AStaleTemporaryFileOrFolderNeverBlocksSaving) {
  for (bool asFolder : {false, true}) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    std::string tmp = path + ".tmp";
    if (asFolder) {
      // A folder with something in it is the harder case: it cannot be opened as a file, and a
      // plain non-recursive remove fails on it.
      std::filesystem::create_directories(tmp + "/inside");
    } else {
      std::ofstream(tmp) << "{\"half";
      // Leaves the file readable by its owner and nothing more, so an ordinary user cannot simply
      // open it for writing; it has to be replaced.
      std::filesystem::permissions(tmp, std::filesystem::perms::owner_read);
    }
    LogCapture log;
    Log::SetEcho(false);
    Settings(path).SetInt("UnlockScene", 4);
    EXPECT_EQ(Settings(path).GetInt("UnlockScene"), 4) << (asFolder ? "folder" : "file");
    EXPECT_FALSE(log.ContainsError("not saved")) << (asFolder ? "folder" : "file");
  }
}
