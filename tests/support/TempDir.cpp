/*
 * Gives a test its own folder, named by process id, counter and random number, and deletes it
 * afterwards.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>
#include <atomic>
#include <random>

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  path_ = base / ("pellowin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                  "-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failure there instead of throwing from the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
