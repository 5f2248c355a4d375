/*
 * Takes an exclusive flock on a file inside the data folder and keeps its descriptor open until
 * destruction. Acquire on an object that already holds a lock returns true at once, without
 * looking at the folder it is given.
 */
#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

bool DataFolderLock::Acquire(const std::string& folder, std::string& why) {
  if (fd_ >= 0) return true;
  std::string path = (std::filesystem::path(folder) / kFileName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    why = "cannot lock the data folder " + folder + " (" + path + ": " + std::strerror(errno) +
          ")";
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so the reason is kept first.
    int err = errno;
    ::close(fd);
    why = err == EWOULDBLOCK
              ? "the game is already running with the data folder " + folder
              : "cannot lock the data folder " + folder + " (" + std::strerror(err) + ")";
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace engine
