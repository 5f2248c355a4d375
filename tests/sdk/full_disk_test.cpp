// A full disk or a size limit meets the player's progress and the logs: the logs give way
// first, a line lands whole or not at all, and a save that failed is written once there is room.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "sdk/DataFiles.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Exit codes of the child beside 0 (passed) and 1 (a check failed).
constexpr int kNoSmallDisk = 77;

bool WriteProc(const char* file, const std::string& text) {
  int fd = ::open(file, O_WRONLY);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  ::close(fd);
  return ok;
}

// Mounts a 64 KiB filesystem at dir, in a mount namespace of this (child) process only; an
// unprivileged run does so in a user namespace of its own.
bool MountSmallDisk(const std::string& dir) {
  if (::geteuid() != 0) {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteProc("/proc/self/setgroups", "deny");
    if (!WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  } else if (::unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// Runs body in a child process (so limits and mounts stay there); false when it was skipped.
bool InChild(const std::function<void()>& body, const std::string& what,
             const std::string& smallDisk = {}) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(60);
    if (!smallDisk.empty() && !MountSmallDisk(smallDisk)) ::_exit(kNoSmallDisk);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSmallDisk) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
  return true;
}

// Every line of a log is a whole JSON document, and the file ends with a line's end.
void ExpectWholeLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  if (text.empty()) return;
  EXPECT_EQ(text.back(), '\n') << path << " ends in a torn line";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded())
        << path << ": " << line;
}

nlohmann::json LogLine(int i) {
  return {{"time", 1559.86 + i}, {"call", "ShowInterstitial"}, {"detail", std::string(150, 'x')}};
}

}  // namespace

// A 64 KiB disk shared by the settings and both logs, as the game uses them.
TEST(FullDisk, OnASmallDiskTheLogsGiveWayAndNoUnlockIsLost) {
  struct Case {
    const char* name;
    bool filler;  // another program fills the disk, then frees it again
  };
  const Case cases[] = {{"logs fill the disk", false}, {"the disk full, then freed", true}};
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    std::string mount = dir.File("disk");
    fs::create_directories(mount);
    bool ran = InChild(
        [&] {
          engine::LogCapture log;
          engine::Log::SetEcho(false);
          std::string settings = mount + "/settings.json";
          auto e = std::make_unique<engine::Engine>(engine::EngineOptions{.dataDir = mount});
          sdk::JsonLinesFile ads(mount + "/ads.jsonl", 1 << 20);
          sdk::JsonLinesFile analytics(mount + "/analytics.jsonl", 1 << 20);
          if (c.filler) {
            std::ofstream fill(mount + "/filler", std::ios::binary);
            std::string block(4096, 'f');
            for (int i = 0; i < 64 && fill; ++i)
              fill.write(block.data(), std::streamsize(block.size())).flush();
          }
          for (int unlock = 1; unlock <= 45; ++unlock) {
            for (int i = 0; i < 40; ++i) {
              ads.Append(LogLine(i));
              analytics.Append(LogLine(i));
            }
            e->GetSettings().SetInt("UnlockScene", unlock);
          }
          if (c.filler) {
            EXPECT_TRUE(e->GetSettings().Unsaved());
            fs::remove(mount + "/filler");
            e->RunFrames(120);  // no change meanwhile: the engine tries again by itself
          }
          EXPECT_FALSE(e->GetSettings().Unsaved()) << c.name;
          EXPECT_EQ(engine::Settings(settings).GetInt("UnlockScene"), 45) << c.name;
          ExpectWholeLines(mount + "/ads.jsonl");
          ExpectWholeLines(mount + "/analytics.jsonl");
          EXPECT_TRUE(log.Contains("dropped to keep room")) << c.name;
        },
        c.name, mount);
    if (!ran) GTEST_SKIP() << "this machine lets no test mount a small filesystem";
  }
}

// A size limit on files cuts a write short where a full disk would.
TEST(FullDisk, AWriteCutShortLeavesWholeLinesAndASaveRetriedLater) {
  struct Case {
    const char* name;
    rlim_t limit;
  };
  // Limits that fall inside a line, on a line's end, and below the smallest settings file.
  const Case cases[] = {{"mid-line", 1000}, {"on a line's end", 0}, {"tiny", 10}};
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    InChild(
        [&] {
          engine::LogCapture log;
          engine::Log::SetEcho(false);
          std::string path = dir.File("ads.jsonl");
          std::string settingsPath = dir.File("settings.json");
          size_t lineBytes = LogLine(0).dump().size() + 1;
          rlim_t limit = c.limit ? c.limit : rlim_t(lineBytes * 3);
          ::signal(SIGXFSZ, SIG_IGN);
          rlimit old{};
          ::getrlimit(RLIMIT_FSIZE, &old);
          rlimit small{limit, old.rlim_max};
          ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
          {
            sdk::JsonLinesFile file(path, 0);
            for (int i = 0; i < 20; ++i)
              file.Append(LogLine(i));
          }
          ExpectWholeLines(path);
          EXPECT_LE(fs::file_size(path), limit);
          engine::Settings s(settingsPath);
          s.SetString("Name", std::string(64, 'b'));
          s.SetInt("UnlockScene", 45);
          bool fits = fs::exists(settingsPath) && fs::file_size(settingsPath) <= limit;
          EXPECT_EQ(s.Unsaved(), !fits) << c.name;
          ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
          s.RetrySave();
          EXPECT_FALSE(s.Unsaved());
          EXPECT_EQ(engine::Settings(settingsPath).GetInt("UnlockScene"), 45) << c.name;
          EXPECT_LE(std::count_if(log.Lines().begin(), log.Lines().end(),
                                  [](const engine::LogLine& l) {
                                    return l.text.find("Settings not saved") != std::string::npos;
                                  }),
                    1)
              << "one line per spell of failures";
        },
        c.name);
  }
}
