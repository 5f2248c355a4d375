#include "sdk/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "sdk/Config.h"

namespace sdk {

std::string DataDir() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->Options().dataDir : std::string();
}

std::string DataFile(const std::string& name) {
  std::string dir = DataDir();
  return dir.empty() ? std::string() : (std::filesystem::path(dir) / name).string();
}

uint64_t JsonLinesFile::ConfiguredRotateBytes() {
  return uint64_t(Config::Get().logRotateBytes);
}

JsonLinesFile::JsonLinesFile(std::string path, uint64_t rotateBytes)
    : path_(std::move(path)), rotateBytes_(rotateBytes) {
  if (!path_.empty()) Open();
}

void JsonLinesFile::Open() {
  // Non-blocking, so a FIFO in the log's place does not hold the start; only a regular file is
  // appended to, and whatever else is there is left alone.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
               0644);
  if (fd_ < 0) {
    engine::Log::Error("Cannot open " + path_ + " for appending: " + std::strerror(errno));
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    engine::Log::Error("Cannot append to " + path_ + ": " + engine::WhyNotReplaceable(path_));
    return;
  }
  size_ = uint64_t(st.st_size);
}

JsonLinesFile::~JsonLinesFile() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonLinesFile::Append(const nlohmann::json& line) {
  // Invalid UTF-8 in a string is replaced instead of throwing, and indent -1 keeps the document on
  // one line.
  AppendText(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  AppendText(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesFile::AppendText(const std::string& text) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0) return;
  if (rotateBytes_ > 0 && size_ > 0 && size_ + text.size() + 1 > rotateBytes_) {
    ::close(fd_);
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (ec) engine::Log::Error("Cannot rotate " + path_ + ": " + ec.message());
    if (ec) std::filesystem::remove(path_, ec);  // a log must not grow without bound
    Open();
    if (fd_ < 0) return;
  }
  // The logs give way first when the disk fills: a line is dropped while writing it would leave
  // less than kKeepFreeBytes, so the player's progress always finds room to be saved.
  struct statvfs fsInfo {};
  if (::fstatvfs(fd_, &fsInfo) == 0 &&
      uint64_t(fsInfo.f_bavail) * fsInfo.f_frsize < kKeepFreeBytes + text.size() + 1) {
    if (dropped_++ == 0)
      engine::Log::Warning("The disk is nearly full: lines for " + path_ +
                           " are dropped to keep room for the player's progress");
    return;
  }
  // One write per line with O_APPEND: a line is never interleaved with another. A write cut
  // short (a full disk, a size limit) is taken back, so the log never ends in a torn line.
  struct stat st {};
  uint64_t before = ::fstat(fd_, &st) == 0 ? uint64_t(st.st_size) : size_;
  std::string line = text + "\n";
  const char* p = line.data();
  size_t left = line.size();
  errno = 0;
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= size_t(n);
  }
  if (left > 0) {
    std::string why = errno ? std::strerror(errno) : "nothing written";
    if (left < line.size() && ::ftruncate(fd_, off_t(before)) != 0)
      engine::Log::Error("Cannot take back a partial line in " + path_);
    if (dropped_++ == 0) engine::Log::Error("Cannot append to " + path_ + " (" + why + ")");
    return;
  }
  size_ = before + line.size();
  if (dropped_ > 0) {
    engine::Log::Info(path_ + " is written again after " + std::to_string(dropped_) +
                      " dropped lines");
    dropped_ = 0;
  }
}

void JsonLinesFile::Flush() {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::fsync(fd_);
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  std::string why;
  if (engine::ReplaceFile(path, text, why)) return true;
  engine::Log::Error("Cannot save " + path + " (" + why + ")");
  return false;
}

double WallClockSeconds() {
  using namespace std::chrono;
  return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
         1000.0;
}

}  // namespace sdk
