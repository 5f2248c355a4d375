#pragma once
// The debug log: plain, warning and error lines. Every line goes to the optional file; stderr
// shows warnings and errors only unless the log is verbose. Tests capture lines with LogCapture.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Warnings are written like plain lines (no prefix); the level only decides what the console shows.
enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);
  // Also append every line to this file ("" stops). False (why set) when it cannot be opened.
  static bool SetFile(const std::string& path, std::string* why = nullptr);
  // True once a line could not be written to the file (a full disk, /dev/full).
  static bool FileFailed();
  // Whether lines are echoed to stderr (tests turn this off to stay quiet).
  static void SetEcho(bool echo);
  // Whether stderr also shows plain lines (off: warnings and errors only).
  static void SetVerbose(bool verbose);
};

// Collects every log line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(const std::string& part) const;
  bool ContainsError(const std::string& part) const;
  size_t Count(const std::string& exact) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
