// Every file the game keeps in its data folder, or reads as its configuration, is met by
// something that is not that file: a folder, a FIFO, a device, a loop of links, a file far too
// large, or a file it may not open. Each store must answer at once, name what it found, leave
// it exactly as it is, and keep running on values in memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Settings.h"
#include "sdk/Config.h"
#include "sdk/DataFiles.h"
#include "sdk/ratepopup/LocalRatePopup.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using engine::FileRead;

namespace {

enum class Hostile { Folder, Fifo, DevZero, DevUrandom, LinkLoop, Huge, Unreadable };

struct HostileCase {
  Hostile kind;
  const char* name;
  const char* said;  // part of the message naming what was found
};

const HostileCase kCases[] = {
    {Hostile::Folder, "folder", "a folder"},
    {Hostile::Fifo, "FIFO", "a FIFO"},
    {Hostile::DevZero, "link to /dev/zero", "a character device"},
    {Hostile::DevUrandom, "link to /dev/urandom", "a character device"},
    {Hostile::LinkLoop, "loop of links", "a loop of symbolic links"},
    {Hostile::Huge, "huge file", "too large"},
    {Hostile::Unreadable, "unreadable file", "Permission denied"},
};

const char* kHeld = "{\"UnlockScene\": 37}\n";

void Plant(Hostile kind, const std::string& path) {
  switch (kind) {
    case Hostile::Folder:
      fs::create_directories(path + "/inside");
      break;
    case Hostile::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Hostile::DevZero:
      fs::create_symlink("/dev/zero", path);
      break;
    case Hostile::DevUrandom:
      fs::create_symlink("/dev/urandom", path);
      break;
    case Hostile::LinkLoop:
      fs::create_symlink(path + ".other", path);
      fs::create_symlink(path, path + ".other");
      break;
    case Hostile::Huge: {
      std::ofstream(path) << kHeld;
      fs::resize_file(path, 64u << 20);  // sparse: costs no disk
      break;
    }
    case Hostile::Unreadable:
      std::ofstream(path) << kHeld;
      fs::permissions(path, fs::perms::none);
      // Whoever runs the store may replace the file, but not read it.
      fs::permissions(fs::path(path).parent_path(), fs::perms::all);
      break;
  }
}

// What is at path, compared before and after: its kind, and a regular file's size.
std::string Shape(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  std::string kind = S_ISLNK(st.st_mode)   ? "link to " + fs::read_symlink(path).string()
                     : S_ISDIR(st.st_mode) ? "folder"
                     : S_ISFIFO(st.st_mode) ? "fifo"
                                            : "file";
  if (S_ISREG(st.st_mode)) kind += " of " + std::to_string(st.st_size);
  return kind;
}

// Runs body in a child process that gives up after a few seconds, so a store that hangs on a
// FIFO fails the case instead of the whole run. A root run gives the child another user's
// rights, as a file the player may not open is otherwise read by root anyway.
void InChild(const std::function<void()>& body, const std::string& what) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::alarm(20);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << what << (WIFSIGNALED(status) ? ": the store hung or crashed" : ": see above");
}

// A folder every user may write into, as the child may run as another user.
struct OpenFolder {
  testing_support::TempDir dir;
  OpenFolder() { fs::permissions(dir.Path(), fs::perms::all); }
  std::string File(const std::string& name) const { return dir.File(name); }
};

}  // namespace

TEST(HostileFiles, ReadingRefusesAnythingButARegularFileOfASaneSize) {
  for (const HostileCase& c : kCases) {
    OpenFolder dir;
    std::string path = dir.File("settings.json");
    Plant(c.kind, path);
    InChild(
        [&] {
          FileRead r = engine::ReadRegularFile(path);
          EXPECT_EQ(r.status, c.kind == Hostile::Unreadable ? FileRead::Status::Unreadable
                                                            : FileRead::Status::Refused);
          EXPECT_NE(r.why.find(path), std::string::npos) << r.why;
          EXPECT_NE(r.why.find(c.said), std::string::npos) << r.why;
          EXPECT_TRUE(r.text.empty());
        },
        c.name);
  }
  testing_support::TempDir dir;
  EXPECT_EQ(engine::ReadRegularFile(dir.File("none.json")).status, FileRead::Status::Missing);
  fs::create_symlink(dir.File("gone"), dir.File("dangling"));
  EXPECT_EQ(engine::ReadRegularFile(dir.File("dangling")).status, FileRead::Status::Missing);
  std::ofstream(dir.File("fine.json")) << kHeld;
  fs::create_symlink(dir.File("fine.json"), dir.File("link.json"));
  FileRead linked = engine::ReadRegularFile(dir.File("link.json"));
  EXPECT_EQ(linked.status, FileRead::Status::Read) << "a link to a file is that file";
  EXPECT_EQ(linked.text, kHeld);
}

TEST(HostileFiles, TheSettingsRunInMemoryAndLeaveTheFileAsItIs) {
  for (const HostileCase& c : kCases) {
    OpenFolder dir;
    std::string path = dir.File("settings.json");
    Plant(c.kind, path);
    std::string before = Shape(path);
    InChild(
        [&] {
          engine::LogCapture log;
          engine::Log::SetEcho(false);
          engine::Settings s(path);
          EXPECT_TRUE(log.ContainsError(path)) << "the message names the file";
          EXPECT_TRUE(log.ContainsError(c.said));
          EXPECT_FALSE(log.Contains("moved aside"));
          s.SetInt("UnlockScene", 45);
          EXPECT_EQ(s.GetInt("UnlockScene"), 45) << "the game plays on in memory";
          EXPECT_TRUE(s.Unsaved());
          EXPECT_NE(s.CannotSave().find(c.said), std::string::npos) << s.CannotSave();
        },
        c.name);
    EXPECT_EQ(Shape(path), before) << c.name << " was moved or overwritten";
    EXPECT_FALSE(fs::exists(path + ".broken")) << c.name;
    if (c.kind == Hostile::Unreadable) {
      fs::permissions(path, fs::perms::owner_read);
      EXPECT_EQ(engine::Settings(path).GetInt("UnlockScene"), 37) << "the progress is intact";
    }
  }
}

TEST(HostileFiles, TheRatePopupRecordsCountInMemoryAndLeaveTheFileAsItIs) {
  for (const HostileCase& c : kCases) {
    OpenFolder dir;
    std::string path = dir.File("ratepopup.json");
    Plant(c.kind, path);
    std::string before = Shape(path);
    InChild(
        [&] {
          engine::LogCapture log;
          engine::Log::SetEcho(false);
          sdk::ratepopup::LocalRatePopup popup({1, 0, 1, ""}, path, [] { return 1.7e9; });
          popup.IncreaseCustomEvents();
          EXPECT_TRUE(log.ContainsError(path));
          EXPECT_TRUE(log.ContainsError(c.said));
          EXPECT_EQ(popup.Records().launches, 1);
          EXPECT_EQ(popup.Records().customEvents, 1);
        },
        c.name);
    EXPECT_EQ(Shape(path), before) << c.name << " was moved or overwritten";
    EXPECT_FALSE(fs::exists(path + ".broken")) << c.name;
  }
}

TEST(HostileFiles, TheConfigurationIsRefusedAtOnce) {
  for (const HostileCase& c : kCases) {
    OpenFolder dir;
    std::string path = dir.File("game.json");
    Plant(c.kind, path);
    InChild(
        [&] {
          engine::LogCapture log;
          engine::Log::SetEcho(false);
          sdk::Config::UseFile(path);
          const sdk::GameConfig& config = sdk::Config::Get();
          EXPECT_FALSE(config.loaded);
          EXPECT_TRUE(log.ContainsError(path));
          EXPECT_TRUE(log.ContainsError(c.said));
        },
        c.name);
  }
}

TEST(HostileFiles, ALogIsAppendedOnlyToARegularFile) {
  for (const HostileCase& c : kCases) {
    if (c.kind == Hostile::Huge || c.kind == Hostile::Unreadable) continue;  // a log only grows
    OpenFolder dir;
    std::string path = dir.File("ads.jsonl");
    Plant(c.kind, path);
    std::string before = Shape(path);
    InChild(
        [&] {
          engine::LogCapture log;
          engine::Log::SetEcho(false);
          sdk::JsonLinesFile file(path, 0);
          file.Append(nlohmann::json{{"event", "banner"}});
          EXPECT_TRUE(log.ContainsError(path));
        },
        c.name);
    EXPECT_EQ(Shape(path), before) << c.name;
  }
}
