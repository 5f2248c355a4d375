// The log's two outlets: the file gets every line exactly as written, the console shows warnings
// and errors only unless the log is verbose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"

using engine::Log;

namespace {

// Writes one line of each level with the console captured; returns what the console showed.
std::string WriteEachLevel() {
  testing::internal::CaptureStderr();
  Log::Info("Package Name IS :com.example");
  Log::Warning("SendMessage Foo has no receiver on 'Bed'");
  Log::Error("Sound boing not found");
  return testing::internal::GetCapturedStderr();
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Log, ConsoleShowsWarningsAndErrorsUnlessVerboseWhileTheFileKeepsEveryLine) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("pellowin_log_test_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  Log::SetFile(path.string());
  Log::SetEcho(true);

  Log::SetVerbose(false);
  EXPECT_EQ(WriteEachLevel(),
            "SendMessage Foo has no receiver on 'Bed'\n[error] Sound boing not found\n");
  Log::SetVerbose(true);
  EXPECT_EQ(WriteEachLevel(),
            "Package Name IS :com.example\nSendMessage Foo has no receiver on 'Bed'\n"
            "[error] Sound boing not found\n");

  Log::SetVerbose(false);
  Log::SetEcho(false);
  Log::SetFile("");
  const std::string every =
      "Package Name IS :com.example\nSendMessage Foo has no receiver on 'Bed'\n"
      "[error] Sound boing not found\n";
  EXPECT_EQ(ReadAll(path), every + every);
  std::filesystem::remove(path);
}
