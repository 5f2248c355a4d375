/*
 * Keeps decoded pixels as files, one per content key and requested size, each a raw Header
 * followed by 32-bit pixels. An empty folder string is the off state, so Load, Store and Tidy do
 * nothing until SetFolder has accepted a folder. Store adds what it writes to a shared counter,
 * which Tidy reads to decide when walking the folder is worthwhile. Load refreshes a file's time,
 * and Trim deletes in order of that time.
 */
#include "engine/assets/RasterDiskCache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Atomic because Store may run on several threads at once.
std::atomic<uintmax_t> storedSinceTrim{0};

std::string& FolderRef() {
  static std::string folder;
  return folder;
}

// Raises when the layout of a cache file or the way sprites are rasterised changes.
constexpr char kMagic[8] = {'P', 'W', 'R', 'A', 'S', 'T', '0', '1'};

// Written and read as raw memory, so field order and the machine's byte order are part of the file
// format.
struct Header {
  char magic[8];
  uint64_t key;
  uint32_t width, height;
};

// The size in the name is the one asked for; the header holds the bitmap's own, which may differ.
// Key 255 at 64 by 32 gives /00000000000000ff-64x32.px.
std::string FileFor(uint64_t key, int width, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "/%016llx-%dx%d.px", static_cast<unsigned long long>(key), width,
                height);
  return FolderRef() + name;
}

// Removes the least recently used files until the folder holds at most its size.
void Trim(const std::string& folder) {
  std::error_code ec;
  struct File {
    fs::path path;
    fs::file_time_type used;
    uintmax_t bytes;
  };
  std::vector<File> files;
  uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    File f{entry.path(), entry.last_write_time(ec), entry.file_size(ec)};
    total += f.bytes;
    files.push_back(std::move(f));
  }
  if (total <= RasterDiskCache::kMaxBytes) return;
  std::sort(files.begin(), files.end(),
            [](const File& a, const File& b) { return a.used < b.used; });
  for (const File& f : files) {
    // Goes down to three quarters (72 of 96 MiB), so the next few stores don't push the folder
    // over its limit again.
    if (total <= RasterDiskCache::kMaxBytes * 3 / 4) break;
    if (fs::remove(f.path, ec)) total -= std::min(total, f.bytes);
  }
}

}  // namespace

void RasterDiskCache::SetFolder(const std::string& folder) {
  // Cleared first, so a folder that cannot be made or used leaves the cache off.
  FolderRef().clear();
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return;
  Trim(folder);
  FolderRef() = folder;
}

const std::string& RasterDiskCache::Folder() {
  return FolderRef();
}

std::string RasterDiskCache::DefaultFolder() {
  // Only an unset variable falls through; one set to nothing returns an empty folder, which turns
  // the cache off.
  if (const char* own = std::getenv("PELLOWIN_CACHE_DIR")) return own;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/pellowin/rasters";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.cache/pellowin/rasters";
  return "";
}

uint64_t RasterDiskCache::Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a
  for (unsigned char c : bytes)
    h = (h ^ c) * 1099511628211ull;
  return h;
}

bool RasterDiskCache::Load(uint64_t key, int width, int height, Bitmap& out) {
  if (!Enabled()) return false;
  std::string path = FileFor(key, width, height);
  std::ifstream in(path, std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
  // The limits on width and height come before the multiplication and resize, so a damaged header
  // can ask for 1 GiB at most.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.width == 0 ||
      h.height == 0 || h.width > 16384 || h.height > 16384)
    return false;
  size_t count = size_t(h.width) * size_t(h.height);
  std::error_code ec;
  // The length must match exactly: 64 by 32 needs the header plus 8192 bytes. A truncated file is
  // refused before out is touched.
  if (fs::file_size(path, ec) != sizeof h + count * 4) return false;
  out.width = int(h.width);
  out.height = int(h.height);
  out.pixels.resize(count);
  // A fresh id, so a texture cached for out's earlier pixels is not reused.
  out.id = Bitmap::NextId();
  if (!in.read(reinterpret_cast<char*>(out.pixels.data()), std::streamsize(count * 4))) {
    out = Bitmap();
    return false;
  }
  // Recently used, so trimming keeps it.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return true;
}

// The thread's hash in the temporary name keeps threads storing the same key apart. Failures are
// silent, as the cache is optional.
void RasterDiskCache::Store(uint64_t key, int width, int height, const Bitmap& bitmap) {
  if (!Enabled() || bitmap.width <= 0 || bitmap.height <= 0) return;
  std::string path = FileFor(key, width, height);
  // Written aside and renamed, so a reader never sees half a file.
  std::string temp =
      path + ".tmp" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
  {
    // This stream's scope ends before the rename, so buffered pixels are flushed and the file
    // closed by then.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.width = uint32_t(bitmap.width);
    h.height = uint32_t(bitmap.height);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(bitmap.pixels.data()),
              std::streamsize(bitmap.pixels.size() * 4));
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  storedSinceTrim += sizeof(Header) + bitmap.pixels.size() * 4;
}

void RasterDiskCache::Tidy() {
  if (!Enabled() || storedSinceTrim < kMaxBytes / 8) return;
  // Reset before trimming, so bytes stored by other threads meanwhile count towards the next trim.
  storedSinceTrim = 0;
  Trim(FolderRef());
}

}  // namespace engine
