#include "sdk/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) return false;
    p += n;
    left -= size_t(n);
  }
  return true;
}
}  // namespace

JsonLinesFile::JsonLinesFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) engine::Log::Error("Cannot open " + path_ + " for appending");
}

JsonLinesFile::~JsonLinesFile() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonLinesFile::Append(const nlohmann::json& line) {
  AppendText(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  AppendText(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesFile::AppendText(const std::string& text) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0) return;
  // One write per line with O_APPEND: a line is never interleaved with another.
  if (!WriteAll(fd_, text + "\n")) engine::Log::Error("Cannot append to " + path_);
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
