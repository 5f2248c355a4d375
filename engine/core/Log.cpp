/*
 * Sends each log line to up to three places: the console, an optional file and the live LogCapture
 * objects. All of them hang on one shared LogState, which takes no lock. A capture registers
 * itself when built and collects lines until it is destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine {

namespace {
struct LogState {
  std::vector<LogCapture*> captures;
  std::unique_ptr<std::ofstream> file;
  std::string filePath;
  bool fileFailed = false;
  bool echo = true;
  bool verbose = false;
};
// Built on first use, so logging works even from the constructor of another static object.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Info(const std::string& text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(const std::string& text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, const std::string& text) {
  auto& s = State();
  const char* prefix = level == LogLevel::Error ? "[error] " : "";
#ifdef __EMSCRIPTEN__
  // The page shows the game's warnings as the console's own (web/index.html).
  const char* echoPrefix = level == LogLevel::Warning ? "[warning] " : prefix;
#else
  const char* echoPrefix = prefix;
#endif
  // Echo and verbosity govern the console only; the file and the captures get info lines either
  // way.
  if (s.echo && (s.verbose || level != LogLevel::Info))
    std::fprintf(stderr, "%s%s\n", echoPrefix, text.c_str());
  if (s.file && !s.fileFailed) {
    *s.file << prefix << text << '\n';
    // Flushing each line makes a failed write show at once and keeps the earlier lines if the
    // program crashes.
    s.file->flush();
    if (!*s.file) {
      // Said once, on the console: the log itself can no longer say it.
      s.fileFailed = true;
      std::fprintf(stderr, "[error] Cannot write the log file %s\n", s.filePath.c_str());
    }
  }
  for (LogCapture* c : s.captures)
    c->lines_.push_back({level, text});
}

bool Log::SetFile(const std::string& path, std::string* why) {
  auto& s = State();
  // The old file is closed first, so after a failed open nothing goes to a file until a later call
  // succeeds. Clearing fileFailed lets a new file be written, and its failure reported, after an
  // earlier one failed.
  s.file.reset();
  s.filePath = path;
  s.fileFailed = false;
  if (path.empty()) return true;
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) {
    if (why) *why = "cannot open the log file " + path + ": " + std::strerror(errno);
    return false;
  }
  s.file = std::move(file);
  return true;
}

bool Log::FileFailed() {
  return State().fileFailed;
}

void Log::SetEcho(bool echo) {
  State().echo = echo;
}

void Log::SetVerbose(bool verbose) {
  State().verbose = verbose;
}

LogCapture::LogCapture() {
  State().captures.push_back(this);
}
LogCapture::~LogCapture() {
  auto& c = State().captures;
  // Removed by address, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(const std::string& part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

bool LogCapture::ContainsError(const std::string& part) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == LogLevel::Error && l.text.find(part) != std::string::npos;
  });
}

size_t LogCapture::Count(const std::string& exact) const {
  return size_t(std::count_if(lines_.begin(), lines_.end(),
                              [&](const LogLine& l) { return l.text == exact; }));
}

}  // namespace engine
