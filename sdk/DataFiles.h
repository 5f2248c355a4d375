#pragma once
// Files the services keep in the player's data folder: JSON-lines logs appended to (ads.jsonl,
// analytics.jsonl) and small records replaced atomically (the rate popup's).
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

// The data folder of the current engine ("" when it keeps everything in memory).
std::string DataDir();
// A file in the data folder, or "" when there is none.
std::string DataFile(const std::string& name);

// Appends one compact JSON document per line. Lines are written through at once; Flush also
// asks the system to put them on disk. Safe from any thread. With an empty path nothing is
// written. A file that would grow past rotateBytes is renamed to <path>.1 (replacing the
// older one) and a new one begun, so a log never holds more than twice that; 0 never rotates.
// A line lands whole or not at all, and lines are dropped (reported once) while the disk has
// less than kKeepFreeBytes free: the logs give way before the player's settings do.
class JsonLinesFile {
 public:
  static constexpr uint64_t kKeepFreeBytes = 1 << 20;
  // The rotation size of the game's configuration (logs.rotateBytes).
  static uint64_t ConfiguredRotateBytes();
  explicit JsonLinesFile(std::string path, uint64_t rotateBytes = ConfiguredRotateBytes());
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  void Append(const nlohmann::json& line);
  void Append(const nlohmann::ordered_json& line);  // keeps the order the keys were set in
  void Flush();
  const std::string& Path() const { return path_; }

 private:
  void AppendText(const std::string& text);
  void Open();
  std::mutex mutex_;
  std::string path_;
  uint64_t rotateBytes_ = 0;
  uint64_t size_ = 0;
  uint64_t dropped_ = 0;  // lines not written since the last one that was
  int fd_ = -1;
};

// Writes a whole file atomically: a new file beside it, flushed to disk, renamed over the old
// one, so a crash leaves the old content or the new, never a torn one. False (logged) on error.
bool WriteFileAtomically(const std::string& path, const std::string& text);

// Seconds since 1970 on the wall clock, with milliseconds.
double WallClockSeconds();

}  // namespace sdk
