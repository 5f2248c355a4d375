// The local analytics service: the lines it writes, and that it writes them at a flush.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sdk/SdkTestSupport.h"

using nlohmann::json;
using sdk::analytics::LocalAnalytics;
using sdk_testing::ReadLines;

// Drives the local analytics service and the JSON lines log in a temporary folder and reads the
// files back to see what reached the disk, and when. CustomEvent only queues; Flush writes the
// queue once the service is initialised, and ending the service writes what is left. The last test
// uses JsonLinesFile directly, with a small limit that forces many rotations.
TEST(LocalAnalytics, WritesOneLinePerEventAtEachFlush) {
  testing_support::TempDir dir;
  std::string path = dir.File("analytics.jsonl");
  {
    // True starts the service initialised, so Flush writes without a call to Initialize.
    LocalAnalytics a(true, path);
    EXPECT_TRUE(
        a.CustomEvent("GamePlay", {{"GameStart", std::string("Scene10.. burger making ")}}));
    EXPECT_TRUE(a.CustomEvent("Numbers", {{"level", 3LL}, {"score", 1.5}, {"won", true}}));
    EXPECT_TRUE(ReadLines(path).empty()) << "nothing is sent before a flush";
    a.Flush();
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "GamePlay");
    EXPECT_EQ(lines[0]["params"], json({{"GameStart", "Scene10.. burger making "}}));
    // Wall-clock seconds since 1970; a clock counting from the start of the program would stay far
    // below this.
    EXPECT_GT(lines[0]["time"].get<double>(), 1.6e9);
    EXPECT_EQ(lines[1]["params"], json({{"level", 3}, {"score", 1.5}, {"won", true}}));
    a.Flush();
    EXPECT_EQ(ReadLines(path).size(), 2u) << "a flush sends each event once";
    a.CustomEvent("Late", {});
  }
  EXPECT_EQ(ReadLines(path).size(), 3u) << "what is left goes out when the service ends";
  EXPECT_FALSE(LocalAnalytics(true, path).CustomEvent("", {}));
}

TEST(LocalAnalytics, KeepsEventsUntilItIsInitialised) {
  testing_support::TempDir dir;
  std::string path = dir.File("analytics.jsonl");
  LocalAnalytics a(false, path);
  EXPECT_FALSE(a.InitializesOnStartup());
  a.CustomEvent("MainMenu", {{"PlayButtonClicked", std::string("None")}});
  // Before initialisation a flush must leave the event queued, neither writing nor dropping it.
  a.Flush();
  EXPECT_TRUE(ReadLines(path).empty());
  EXPECT_EQ(a.QueuedCount(), 1u);
  a.Initialize();
  a.Flush();
  EXPECT_EQ(ReadLines(path).size(), 1u);
}

// The service logs start anew past the configured size, keeping one older file: 200 launches'
// worth of events take at most twice that size on disk, and the newest line is never lost.
TEST(JsonLinesFile, ALogPastItsSizeIsRotatedKeepingOneOlderFile) {
  testing_support::TempDir dir;
  std::string path = dir.File("analytics.jsonl");
  constexpr uint64_t kRotate = 4096;
  for (int launch = 0; launch < 200; ++launch) {
    // One launch writes under 1 KB, so 4096 is reached only if a newly opened log counts the bytes
    // already on disk. All 4000 lines, at 40 bytes or more, fill the limit many times over.
    sdk::JsonLinesFile log(path, kRotate);
    for (int i = 0; i < 20; ++i)
      log.Append(json{{"launch", launch}, {"event", i}, {"name", "GamePlay"}});
  }
  EXPECT_LE(std::filesystem::file_size(path), kRotate);
  EXPECT_LE(std::filesystem::file_size(path + ".1"), kRotate);
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
  auto lines = ReadLines(path);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), json({{"launch", 199}, {"event", 19}, {"name", "GamePlay"}}));
  EXPECT_EQ(sdk::JsonLinesFile::ConfiguredRotateBytes(), 1048576u) << "config/game.json";
}
