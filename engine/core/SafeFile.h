#pragma once
// SafeFile: how the game reads and replaces the small files it keeps (settings, records, its
// configuration). A file is read only when it is a regular file of a sane size, so a folder, a
// FIFO, a device or a loop of links put in its place is refused at once instead of hanging or
// filling memory; a file that exists but cannot be opened is told apart from one that is
// missing, so its contents are never taken for lost. Replacing writes a uniquely named file
// beside the old one, flushes it, renames it over and flushes the folder.
#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
  enum class Status {
    Missing,     // nothing at the path: a first run
    Read,        // text holds the whole file
    Refused,     // not a regular file, or too large: why names what it is
    Unreadable,  // a regular file that cannot be opened or read (permissions, I/O error)
  };
  Status status = Status::Missing;
  std::string text;
  std::string why;
};

// The largest settings or records file read; far above what the game writes.
inline constexpr size_t kMaxDataFileBytes = 4 << 20;

FileRead ReadRegularFile(const std::string& path, size_t maxBytes = kMaxDataFileBytes);

// "" when path may be replaced (missing, or a regular file, also through a link); otherwise
// why not (a folder, a FIFO, a device, a loop of links).
std::string WhyNotReplaceable(const std::string& path);

// Replaces path with text atomically. A crash leaves the old content or the new, never a torn
// one; two writers never share a temporary file. False with why set on failure.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& why);

// Removes the temporary files a replace of path left when its process was killed mid-save
// (those of processes still running are theirs to finish).
void RemoveStaleTemporaries(const std::string& path);

}  // namespace engine
