#pragma once
// The debug log: plain and error lines. Lines go to stderr (and an optional file); tests can
// capture them with LogCapture.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);
  // Also append every line to this file ("" stops).
  static void SetFile(const std::string& path);
  // Whether lines are echoed to stderr (tests turn this off to stay quiet).
  static void SetEcho(bool echo);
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
