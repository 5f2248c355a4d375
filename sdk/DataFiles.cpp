/*
 * Resolves names inside the current engine's data folder and writes files in two ways.
 * JsonLinesFile keeps one descriptor open, counts its bytes in size_ and, under its mutex, starts
 * a new file before a line would pass the limit. WriteFileAtomically builds a complete temporary
 * file and renames it into place. Without a data folder DataFile gives an empty name, which
 * JsonLinesFile takes as no file.
 */
#include "sdk/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

namespace {
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write may accept fewer bytes than asked, so the loop resumes after the part taken.
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) return false;
    p += n;
    left -= size_t(n);
  }
  return true;
}
}  // namespace

uint64_t JsonLinesFile::ConfiguredRotateBytes() {
  return uint64_t(Config::Get().logRotateBytes);
}

JsonLinesFile::JsonLinesFile(std::string path, uint64_t rotateBytes)
    : path_(std::move(path)), rotateBytes_(rotateBytes) {
  if (!path_.empty()) Open();
}

void JsonLinesFile::Open() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    engine::Log::Error("Cannot open " + path_ + " for appending");
    return;
  }
  struct stat st {};
  // Bytes left by an earlier run count towards the limit, because the file is opened for
  // appending.
  size_ = ::fstat(fd_, &st) == 0 ? uint64_t(st.st_size) : 0;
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
  // The 1 is the newline. With a limit of 100 and 90 bytes written, a text of 9 still fits (100)
  // and one of 10 rotates first (101). An empty file is not rotated, so a line longer than the
  // limit is still written.
  if (rotateBytes_ > 0 && size_ > 0 && size_ + text.size() + 1 > rotateBytes_) {
    ::close(fd_);
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (ec) engine::Log::Error("Cannot rotate " + path_ + ": " + ec.message());
    if (ec) std::filesystem::remove(path_, ec);  // a log must not grow without bound
    Open();
    if (fd_ < 0) return;
  }
  // One write per line with O_APPEND: a line is never interleaved with another.
  if (WriteAll(fd_, text + "\n"))
    size_ += text.size() + 1;
  else
    engine::Log::Error("Cannot append to " + path_);
}

void JsonLinesFile::Flush() {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::fsync(fd_);
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::Log::Error("Cannot write " + tmp);
    return false;
  }
  bool ok = WriteAll(fd, text);
  // The data is flushed before the rename below, so the final name is not given to content still
  // waiting to reach the disk.
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  if (!ok) {
    engine::Log::Error("Cannot write " + tmp);
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    engine::Log::Error("Cannot replace " + path);
    return false;
  }
  return true;
}

double WallClockSeconds() {
  using namespace std::chrono;
  return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
         1000.0;
}

}  // namespace sdk
