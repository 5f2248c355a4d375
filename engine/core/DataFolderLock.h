#pragma once
// DataFolderLock: one copy of the game per data folder. Two copies saving into one folder would
// overwrite each other's progress, so the program holds a lock on a file in the folder for as
// long as it runs; a second copy finds it held and stops. The lock goes with the process, so a
// copy that was killed never leaves the folder locked.
#include <string>

namespace engine {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock of folder (which must exist). False with why set when another copy holds it
  // ("the game is already running with the data folder …") or the lock cannot be taken.
  bool Acquire(const std::string& folder, std::string& why);
  bool Held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "pellowin.lock";

 private:
  int fd_ = -1;
};

}  // namespace engine
