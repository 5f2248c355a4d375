/*
 * Reads and replaces whole files through POSIX calls, reporting failures as a status or a false
 * return with a reason in words, both built from the same small helpers. Reading opens first, then
 * judges the open descriptor, then reads under a size cap. Replacing checks the target, writes and
 * flushes a temporary neighbour, then renames it. The cleanup at the end parses the temporary
 * names that replacing builds, so the two must agree on that pattern.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string Errno(int err) {
  if (err == ELOOP) return "a loop of symbolic links";
  return std::strerror(err);
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
  FileRead r;
  // Non-blocking, so a FIFO with no writer does not hold the open; refused just below.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) {
      // A dangling link is missing too, but a loop is not.
      return r;
    }
    // ENXIO is what opening a socket gives, so these three errors mean the wrong kind of thing is
    // at the path, not a regular file that failed to open.
    r.status = err == ELOOP || err == ENXIO || err == EISDIR ? FileRead::Status::Refused
                                                             : FileRead::Status::Unreadable;
    r.why = path + " cannot be opened: " + Errno(err);
    return r;
  }
  struct stat st {};
  // Asks the open descriptor, not the path, so the checks below hold for the very file that is
  // read even if the path is changed meanwhile.
  if (::fstat(fd, &st) != 0) {
    r.status = FileRead::Status::Unreadable;
    r.why = path + " cannot be examined: " + Errno(errno);
    ::close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.status = FileRead::Status::Refused;
    r.why = path + " is " + KindOf(st.st_mode) + ", not a file";
    ::close(fd);
    return r;
  }
  // A file of exactly maxBytes passes.
  if (uint64_t(st.st_size) > maxBytes) {
    r.status = FileRead::Status::Refused;
    r.why = path + " is too large (" + std::to_string(st.st_size) + " bytes, at most " +
            std::to_string(maxBytes) + ")";
    ::close(fd);
    return r;
  }
  r.text.resize(size_t(st.st_size));
  size_t got = 0;
  // A file growing while it is read is still cut at maxBytes.
  while (true) {
    // A full buffer does not prove the end of the file, so room is added until read returns 0. A
    // 10-byte file fills 10, grows the buffer to 4106, reads 0 and is trimmed back to 10. Once a
    // buffer larger than maxBytes is full, the loop stops and the check after it refuses the file.
    if (got == r.text.size()) {
      if (r.text.size() > maxBytes) break;
      r.text.resize(r.text.size() + 4096);
    }
    ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = FileRead::Status::Unreadable;
      r.why = path + " cannot be read: " + Errno(errno);
      r.text.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    r.status = FileRead::Status::Refused;
    r.why = path + " is too large (more than " + std::to_string(maxBytes) + " bytes)";
    r.text.clear();
    return r;
  }
  r.text.resize(got);
  r.status = FileRead::Status::Read;
  return r;
}

std::string WhyNotReplaceable(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link is judged by its target, and a dangling one counts as missing.
  if (::stat(path.c_str(), &st) != 0) {
    int err = errno;
    if (err == ENOENT) return {};
    return path + " cannot be examined: " + Errno(err);
  }
  if (!S_ISREG(st.st_mode)) return path + " is " + KindOf(st.st_mode) + ", not a file";
  return {};
}

namespace {

// write may take only part of the text, so this goes on from where it stopped. Empty text succeeds
// without a write.
bool WriteAll(int fd, const std::string& text, std::string& why) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "nothing written";
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& text, std::string& why) {
  if (std::string no = WhyNotReplaceable(path); !no.empty()) {
    why = no;
    return false;
  }
  // Unique per process and per call: a second copy of the game, or a second store in this one,
  // never writes into the same temporary file.
  static std::atomic<unsigned> counter{0};
  // Staying in the same folder keeps the rename within one file system. For a path "a.json",
  // process 412's first call gives "a.json.tmp.412.0".
  std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." +
                    std::to_string(counter.fetch_add(1));
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  std::string err;
  bool ok = WriteAll(fd, text, err);
  // Must come before the rename, or a power cut could leave the new name on content that never
  // reached the disk.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = std::strerror(errno);
  }
  // close runs even after a failure, and its own error counts only when no earlier one is held in
  // err.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    why = "cannot write " + tmp + ": " + err;
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself lives in the folder: flush it too, or a power cut may undo the save.
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  // The new content is already in place here, so failing to open or flush the folder does not turn
  // the result into false.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path file(path);
  fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
    std::string rest = name.substr(prefix.size());  // "" (older saves) or ".PID.N"
    if (!rest.empty()) {
      if (rest[0] != '.') continue;
      // strtol stops at the second dot: ".412.0" gives 412.
      long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
      // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it
      // gone; a refusal for lack of permission means it still runs, so its file stays.
      if (pid <= 0 || pid == long(::getpid()) || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
        continue;
    }
    ::unlink(entry.path().c_str());
  }
}

}  // namespace engine
