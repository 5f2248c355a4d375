#include "engine/assets/Assets.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/RasterDiskCache.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SpriteData.h"
#include "engine/assets/SvgRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct State {
  std::map<std::string, std::shared_ptr<SpriteData>> sprites;      // by file path
  std::map<std::string, std::shared_ptr<SpriteData>> spriteNames;  // by name as asked for
  std::string namesRoot;  // PELLOWIN_ASSETS when spriteNames was filled
  std::map<std::string, std::shared_ptr<const ClipData>> clips;
  std::shared_ptr<ImageDecoder> decoder;
  size_t rasterBytes = 0;
  size_t floor = size_t(64) << 20;  // the least the cache holds (the renderer's, for the screen)
  // The bytes of the bitmaps drawn in a frame (its working set): this frame's so far, and the
  // largest of any frame (a scene's first frame counted from its batch), which the budget makes
  // room for.
  uint64_t workingFrame = 0;
  size_t frameBytes = 0, largestFrame = 0;
  size_t batchHeldBytes = 0;  // what the opening scene's first frame draws that was made before
  uint64_t clock = 0;
  struct Request {
    std::shared_ptr<SpriteData> sprite;
    int width = 0, height = 0;
    bool held = false;  // drawn by the scene's first frame
  };
  bool batching = false, batchHolds = false;
  std::vector<Request> batch;
  // Bitmaps being made off the drawing thread.
  struct Made {
    Bitmap bitmap;
    bool ok = false;
    bool read = false;  // read back from the disk cache rather than rasterised
    std::string error;
  };
  struct Job {
    std::shared_ptr<SpriteData> sprite;
    int width = 0, height = 0;
    std::future<Made> made;
  };
  bool background = false;
  std::vector<Job> jobs;
  // What scenes opened in play show later, made off the drawing thread a few at a time, from
  // the frame after the opening scene's first frame, so that frame has the cores to itself.
  std::vector<Request> deferred;
  uint64_t deferredFrom = 0;
  // What a scene's first frame drew, rasterised in its batch, is written to the disk cache
  // after that frame, beside play rather than before the frame.
  struct ToStore {
    uint64_t key;
    int width, height;
    std::shared_ptr<const Bitmap> bitmap;
  };
  std::vector<ToStore> toStore;
  std::future<void> storing;
  // In play, what the opening scene's first frame draws is started on other cores as its batch
  // notes it, and taken up (in the order noted) when a bitmap is next asked for outside a
  // batch, so the drawing thread goes on with the rest of the scene's opening meanwhile.
  struct FirstFrameWork {
    std::vector<Request> requests;              // the drawing thread's, in the order noted
    std::vector<std::unique_ptr<Made>> made;    // one for each, filled by the threads
    std::mutex mutex;                           // guards what follows
    std::condition_variable changed;
    std::vector<std::pair<Request, Made*>> todo;  // what is not on disk
    size_t next = 0, unfinished = 0;
    bool closed = false;  // nothing more is noted: threads with nothing left end
    std::vector<std::thread> threads;
  };
  std::unique_ptr<FirstFrameWork> firstFrame;
  // Rasterising in slices on the one thread: the time a frame gives it, and what is noted,
  // the opening scene's first frame first.
  double slice = 0;
  std::vector<Request> slicedFirst, slicedLater;
  // A large bitmap made a band of rows a slice.
  struct Band {
    Request q;
    Bitmap bitmap;
    int row = 0;
    double secondsPerPixel = 0;  // this bitmap's own, from its bands so far (parsing included)
  };
  std::optional<Band> band;
  uint64_t batchFrame = UINT64_MAX;  // the frame the last scene's batch was noted in
  uint64_t sweptFrame = UINT64_MAX;
  uint64_t drawingThreadRasters = 0, drawingThreadReadBacks = 0;
  double drawingThreadSeconds = 0;
  uint64_t backgroundStarted = 0;
  ~State();
};

State& S() {
  // The disk cache's folder is made first, so it outlasts the threads the state waits for
  // when the program ends.
  static const bool folderFirst = !RasterDiskCache::Folder().empty();
  (void)folderFirst;
  static State s;
  return s;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Drops a leading "<folder>/" and a known extension from a name.
std::string Canonical(std::string name, const char* folder, const char* const* extensions) {
  std::string prefix = std::string(folder) + "/";
  if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
  for (const char* const* e = extensions; *e; ++e) {
    size_t n = std::strlen(*e);
    if (name.size() > n && name.compare(name.size() - n, n, *e) == 0) {
      name.resize(name.size() - n);
      break;
    }
  }
  return name;
}

// Whether an SVG's markup is whole: every element closed in order, no tag, comment or quoted
// value cut off, and nothing but space after the root element. The rasteriser draws whatever it
// has parsed when a file stops short, so a truncated file would otherwise be drawn half.
bool SvgWhole(const std::string& text, std::string& error) {
  std::vector<std::string> open;
  bool rootClosed = false;
  size_t at = 0;
  auto cut = [&](const std::string& what) {
    error = "the file stops inside " + what;
    return false;
  };
  while ((at = text.find('<', at)) != std::string::npos) {
    if (rootClosed) {
      error = "markup after the closing </svg>";
      return false;
    }
    auto skipTo = [&](const char* end, const char* what) {
      size_t e = text.find(end, at);
      if (e == std::string::npos) return cut(what);
      at = e + std::strlen(end);
      return true;
    };
    if (text.compare(at, 4, "<!--") == 0) {
      if (!skipTo("-->", "a comment")) return false;
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      if (!skipTo("]]>", "a CDATA section")) return false;
    } else if (text.compare(at, 2, "<?") == 0) {
      if (!skipTo("?>", "a processing instruction")) return false;
    } else if (text.compare(at, 2, "<!") == 0) {
      if (!skipTo(">", "a declaration")) return false;
    } else {
      bool closing = text.compare(at, 2, "</") == 0;
      size_t nameAt = at + (closing ? 2 : 1);
      size_t nameEnd = text.find_first_of(" \t\r\n/>", nameAt);
      if (nameEnd == std::string::npos) return cut("a tag");
      std::string name = text.substr(nameAt, nameEnd - nameAt);
      // Quoted values may hold '>', so the tag ends at the first '>' outside quotes.
      size_t p = nameEnd;
      char quote = 0;
      for (; p < text.size(); ++p) {
        char c = text[p];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (p >= text.size())
        return cut(quote ? "a quoted value of <" + name + ">" : "<" + name + ">");
      if (closing) {
        if (open.empty() || open.back() != name) {
          error = "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
          return false;
        }
        open.pop_back();
        rootClosed = open.empty();
      } else if (text[p - 1] != '/') {
        open.push_back(name);
      } else if (open.empty()) {
        rootClosed = true;
      }
      at = p + 1;
    }
  }
  if (!open.empty()) return cut("<" + open.back() + "> (it is never closed)");
  if (!rootClosed) {
    error = "no element";
    return false;
  }
  return true;
}

// The size an SVG declares on its root element: width and height, else its viewBox. The whole
// file is checked, so a sprite cut short is refused where a missing one would be.
bool SvgSize(const std::string& path, Vec2& out, uint64_t& hash, std::string& error) {
  constexpr uintmax_t kMaxBytes = uintmax_t(16) << 20;
  std::error_code ec;
  uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes > kMaxBytes) {
    error = path + (ec ? ": cannot be read" : ": larger than 16 MiB");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(size_t(bytes), '\0');
  in.read(text.data(), std::streamsize(bytes));
  text.resize(size_t(in.gcount()));
  if (!SvgWhole(text, error)) {
    error = path + ": " + error;
    return false;
  }
  hash = RasterDiskCache::Hash(text);
  SvgRoot root;
  if (!ReadSvgRoot(text, root, error)) {
    error = path + ": " + error;
    return false;
  }
  out = {root.width, root.height};
  return true;
}

bool PngSize(const std::string& path, Vec2& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() < 24 || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  auto be = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
           uint32_t(h[at + 3]);
  };
  out = {float(be(16)), float(be(20))};
  return true;
}

// What the cache may hold: the renderer's floor, or room for the largest frame's bitmaps and a
// tenth again (a scale tween's steps), so a frame never drops what the next one draws. Eviction
// never takes what the last two frames drew, and a frame that draws more than any before (a
// close-up opening over a room) raises the largest frame for the next ones.
size_t Budget() {
  const State& s = S();
  return std::max(s.floor, s.largestFrame + s.largestFrame / 10);
}

size_t BytesOf(const Bitmap& b) {
  return b.pixels.size() * 4;
}

// Counts a bitmap into this frame's working set (once a frame for each).
void CountDrawn(size_t bytes, uint64_t frame) {
  State& s = S();
  if (s.workingFrame != frame) {
    s.workingFrame = frame;
    s.frameBytes = 0;
  }
  s.frameBytes += bytes;
  s.largestFrame = std::max(s.largestFrame, s.frameBytes);
}

// Bitmaps of 128 x 128 pixels or less (a particle, a speck of dust) are dropped only when
// nothing larger can go: reading one back costs about what a larger one does, for next to no
// memory, and many are drawn in bursts a while apart (particles), which least-recently-used
// order drops in between, so each burst would wait for its bitmaps again.
constexpr size_t kSmallBytes = size_t(128) * 128 * 4;

void EvictTo(size_t budget) {
  State& s = S();
  uint64_t frame = Time::FrameCount();
  while (s.rasterBytes > budget) {
    SpriteData* oldestSprite = nullptr;
    size_t oldestIndex = 0;
    uint64_t oldest = UINT64_MAX;
    bool oldestSmall = true;
    for (auto& [path, d] : s.sprites)
      for (size_t i = 0; i < d->rasters.size(); ++i) {
        const SpriteData::Raster& r = d->rasters[i];
        // What this frame or the last one drew stays: dropping it would rasterise it again in
        // the next frame (the frame a scene loads in draws the scene before).
        if (r.lastFrame != 0 && r.lastFrame + 1 >= frame) continue;
        bool small = BytesOf(*r.bitmap) <= kSmallBytes;
        if (small && !oldestSmall) continue;
        if ((oldestSmall && !small) || r.lastUse < oldest) {
          oldest = r.lastUse;
          oldestSmall = small;
          oldestSprite = d.get();
          oldestIndex = i;
        }
      }
    if (!oldestSprite) break;
    const BitmapPtr& b = oldestSprite->rasters[oldestIndex].bitmap;
    if (b) s.rasterBytes -= std::min(s.rasterBytes, BytesOf(*b));
    oldestSprite->rasters.erase(oldestSprite->rasters.begin() + long(oldestIndex));
  }
}

// Whether a bitmap of size (bw, bh) may stand for one of (w, h): within a pixel, or 2%.
bool CloseEnough(int bw, int bh, int w, int h) {
  auto near = [](int have, int want) { return std::abs(have - want) <= std::max(1, want / 50); };
  return near(bw, w) && near(bh, h);
}

// held: made for this frame (drawn in it, or a scene's batch), so not evicted in it nor in the
// next; else made ahead of drawing.
void Keep(SpriteData& d, std::shared_ptr<Bitmap> bitmap, bool held) {
  State& s = S();
  if (!bitmap->rows) bitmap->Analyse();
  s.rasterBytes += BytesOf(*bitmap);
  d.rasters.push_back({std::move(bitmap), ++s.clock, held ? Time::FrameCount() : 0});
  if (s.rasterBytes > Budget()) EvictTo(Budget());
}

bool OnDisk(const SpriteData& d) {
  return d.vector && d.contentHash != 0 && RasterDiskCache::Enabled();
}

// A vector sprite at a size is read back from the disk cache when an earlier run (or an earlier
// scene) stored it, else rasterised and (when store) stored. May run on any thread.
bool DecodeSprite(ImageDecoder& decoder, const SpriteData& d, int w, int h, Bitmap& out,
                  std::string& error, bool store = true) {
  if (OnDisk(d) && RasterDiskCache::Load(d.contentHash, w, h, out)) return true;
  if (!decoder.Decode(d.path, w, h, out, error)) return false;
  if (store && OnDisk(d)) RasterDiskCache::Store(d.contentHash, w, h, out);
  return true;
}

bool HaveDecoder() {
  if (S().decoder) return true;
  static bool logged = false;
  if (!logged) Log::Error("Sprites cannot be drawn: no image decoder is installed");
  logged = true;
  return false;
}

// Makes a first frame's bitmaps as they are noted, until nothing more is.
void FirstFrameWorker(State::FirstFrameWork& work, const std::shared_ptr<ImageDecoder>& decoder) {
  std::unique_lock lock(work.mutex);
  for (;;) {
    work.changed.wait(lock, [&] { return work.next < work.todo.size() || work.closed; });
    if (work.next >= work.todo.size()) return;
    auto [q, out] = work.todo[work.next++];
    lock.unlock();
    // Written to the disk cache after the frame, beside play.
    out->ok = DecodeSprite(*decoder, *q.sprite, q.width, q.height, out->bitmap, out->error, false);
    if (out->ok) out->bitmap.Analyse();
    lock.lock();
    --work.unfinished;
    work.changed.notify_all();
  }
}

// Starts making a bitmap the opening scene's first frame draws (what an earlier run left on
// disk is only read back, here: waiting for a thread costs more than the reading).
void NoteFirstFrame(const State::Request& q) {
  State& s = S();
  if (!s.firstFrame) s.firstFrame = std::make_unique<State::FirstFrameWork>();
  State::FirstFrameWork& work = *s.firstFrame;
  auto made = std::make_unique<State::Made>();
  State::Made* out = made.get();
  work.requests.push_back(q);
  work.made.push_back(std::move(made));
  const SpriteData& d = *q.sprite;
  if (OnDisk(d) && RasterDiskCache::Load(d.contentHash, q.width, q.height, out->bitmap)) {
    out->ok = out->read = true;
    out->bitmap.Analyse();
    return;
  }
  std::lock_guard lock(work.mutex);
  work.todo.push_back({q, out});
  ++work.unfinished;
  work.changed.notify_one();
  // A thread for each bitmap not yet made, up to one a core: the drawing thread only waits for
  // them, so it never rasterises in play.
  const size_t most = std::max(1u, std::thread::hardware_concurrency());
  if (work.threads.size() < std::min(most, work.unfinished))
    work.threads.emplace_back(FirstFrameWorker, std::ref(work), s.decoder);
}

// Waits for the opening scene's first frame's bitmaps and keeps them, in the order noted, held
// through the frame.
void TakeUpFirstFrame() {
  State& s = S();
  if (!s.firstFrame || s.batching) return;
  std::unique_ptr<State::FirstFrameWork> work = std::move(s.firstFrame);
  {
    std::lock_guard lock(work->mutex);
    work->closed = true;
  }
  work->changed.notify_all();
  {
    std::unique_lock lock(work->mutex);
    work->changed.wait(lock, [&] { return work->unfinished == 0; });
  }
  for (auto& t : work->threads)
    t.join();
  for (size_t i = 0; i < work->requests.size(); ++i) {
    const State::Request& q = work->requests[i];
    State::Made& made = *work->made[i];
    SpriteData& d = *q.sprite;
    if (!made.ok) {
      Log::Error("Sprite " + d.name + " cannot be decoded: " + made.error);
      d.failed = true;
      continue;
    }
    auto bitmap = std::make_shared<Bitmap>(std::move(made.bitmap));
    if (!made.read && OnDisk(d)) s.toStore.push_back({d.contentHash, q.width, q.height, bitmap});
    Keep(d, std::move(bitmap), true);
  }
}

}  // namespace

State::~State() {
  // Threads still at work are waited for (a future from std::async waits for its own).
  if (firstFrame) {
    {
      std::lock_guard lock(firstFrame->mutex);
      firstFrame->closed = true;
    }
    firstFrame->changed.notify_all();
    for (auto& t : firstFrame->threads)
      t.join();
  }
  jobs.clear();
  if (storing.valid()) storing.wait();
}

std::string Assets::Root() {
  return SceneLoader::AssetDir();
}

bool Assets::IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  if (name.find("..") != std::string::npos || name.find("//") != std::string::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
          c == ' ' || c == '/'))
      return false;
  return true;
}

namespace {

// An activity keeps its own sprites beside its scene: "bath/tub_1" is
// activities/bath/sprites/tub_1 when that activity folder exists, else sprites/bath/tub_1.
std::string SpriteBase(const std::string& name) {
  std::string root = Assets::Root();
  size_t slash = name.find('/');
  if (slash != std::string::npos) {
    std::string own = root + "/activities/" + name.substr(0, slash);
    if (std::filesystem::is_directory(own)) return own + "/sprites" + name.substr(slash);
  }
  return root + "/sprites/" + name;
}

}  // namespace

Sprite Assets::GetSprite(const std::string& rawName, std::string* error) {
  // Names asked for before skip the file system (particle presets look theirs up on every play),
  // as long as the asset folder is the same.
  const char* env = std::getenv("PELLOWIN_ASSETS");
  if (std::strcmp(env ? env : "", S().namesRoot.c_str()) != 0) {
    S().spriteNames.clear();
    S().namesRoot = env ? env : "";
  }
  if (auto known = S().spriteNames.find(rawName); known != S().spriteNames.end())
    return Sprite(known->second);
  static const char* const kExt[] = {".svg", ".png", nullptr};
  std::string name = Canonical(rawName, "sprites", kExt);
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return Sprite();
  };
  if (!IsSafeName(name)) return fail("'" + rawName + "' is not a sprite name");
  std::string base = SpriteBase(name);
  std::string path;
  bool vector = true;
  if (Exists(base + ".svg")) {
    path = base + ".svg";
  } else if (Exists(base + ".png")) {
    path = base + ".png";
    vector = false;
  } else {
    return fail("no sprite '" + name + "' (" + base.substr(Root().size() + 1) + ".svg or .png)");
  }
  State& s = S();
  auto it = s.sprites.find(path);
  if (it != s.sprites.end()) {
    s.spriteNames.emplace(rawName, it->second);
    return Sprite(it->second);
  }
  auto d = std::make_shared<SpriteData>();
  d->name = name;
  d->path = path;
  d->vector = vector;
  std::string why;
  if (!(vector ? SvgSize(path, d->size, d->contentHash, why) : PngSize(path, d->size, why)))
    return fail("sprite '" + name + "': " + why);
  s.sprites.emplace(path, d);
  s.spriteNames.emplace(rawName, d);
  return Sprite(d);
}

AudioClip Assets::GetClip(const std::string& rawName, std::string* error) {
  static const char* const kExt[] = {".ogg", ".wav", nullptr};
  std::string name = Canonical(rawName, "sounds", kExt);
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return AudioClip();
  };
  if (!IsSafeName(name)) return fail("'" + rawName + "' is not a sound name");
  std::string base = Root() + "/sounds/" + name;
  std::string path = Exists(base + ".ogg")   ? base + ".ogg"
                     : Exists(base + ".wav") ? base + ".wav"
                                             : "";
  if (path.empty()) return fail("no sound '" + name + "' (sounds/" + name + ".ogg or .wav)");
  State& s = S();
  auto it = s.clips.find(path);
  if (it != s.clips.end()) return AudioClip(it->second);
  auto d = std::make_shared<ClipData>();
  d->name = name;
  d->path = path;
  std::string why;
  if (!AudioClip::ReadInfo(path, *d, why)) return fail("sound '" + name + "': " + why);
  s.clips.emplace(path, d);
  return AudioClip(d);
}

void Assets::SetImageDecoder(std::shared_ptr<ImageDecoder> decoder) {
  S().decoder = std::move(decoder);
}
ImageDecoder* Assets::Decoder() {
  return S().decoder.get();
}
size_t Assets::RasterBytes() {
  TakeUpFirstFrame();
  return S().rasterBytes;
}

size_t Assets::RasterBudget() {
  return Budget();
}

void Assets::SetRasterBudget(size_t bytes) {
  TakeUpFirstFrame();
  S().floor = bytes;
  EvictTo(Budget());
}

size_t Assets::LargestFrameRasterBytes() {
  TakeUpFirstFrame();
  return S().largestFrame;
}

void Assets::ClearRasterCache() {
  TakeUpFirstFrame();
  S().deferred.clear();
  S().slicedFirst.clear();
  S().slicedLater.clear();
  S().band.reset();
  FinishBackgroundRasters();
  for (auto& [path, d] : S().sprites) {
    d->rasters.clear();
    for (auto& a : d->asked)
      a = {};
  }
  S().rasterBytes = 0;
  S().frameBytes = 0;
  S().largestFrame = 0;
}

namespace {

bool Threads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

// Rasterises (or reads back) on this thread; inFrame counts it as made while drawing a frame.
bool DecodeHere(SpriteData& d, int w, int h, Bitmap& out, bool inFrame) {
  State& s = S();
  auto start = std::chrono::steady_clock::now();
  std::string error;
  bool ok = DecodeSprite(*s.decoder, d, w, h, out, error);
  if (inFrame) {
    ++s.drawingThreadRasters;
    s.drawingThreadSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (ok) return true;
  Log::Error("Sprite " + d.name + " cannot be decoded: " + error);
  d.failed = true;
  return false;
}

std::shared_ptr<SpriteData> Shared(const SpriteData& d) {
  for (auto& [path, shared] : S().sprites)
    if (shared.get() == &d) return shared;
  return nullptr;
}

void Launch(std::shared_ptr<SpriteData> shared, int w, int h) {
  std::shared_ptr<ImageDecoder> decoder = S().decoder;
  ++S().backgroundStarted;
  S().jobs.push_back({shared, w, h, std::async(std::launch::async, [shared, w, h, decoder] {
                        State::Made made;
                        made.ok = DecodeSprite(*decoder, *shared, w, h, made.bitmap, made.error);
                        if (made.ok) made.bitmap.Analyse();
                        return made;
                      })});
}

// Whether another bitmap of w x h may be started off the drawing thread: each being made holds
// its pixels twice (the decoder's and the bitmap's) besides the parsed file, so the bitmaps in
// the making together stay within a share of the budget: a quarter for what scenes deferred,
// half for what play draws now, so play never waits behind them (one always may start).
bool RoomToMake(int w, int h, bool forPlay) {
  const State& s = S();
  size_t bytes = size_t(w) * size_t(h) * 8;
  for (const auto& job : s.jobs)
    bytes += size_t(job.width) * size_t(job.height) * 8;
  return s.jobs.empty() || bytes <= Budget() / (forPlay ? 2 : 4);
}

// Starts what scenes deferred, on half the cores at most, so the drawing thread keeps its own,
// once the opening scene's first frame is drawn (at once when now), and the disk cache's copies
// of what that frame drew.
void StartDeferred(bool now = false) {
  State& s = S();
  if (!now && Time::FrameCount() < s.deferredFrom) return;
  if (!s.toStore.empty() && !(s.storing.valid() && s.storing.wait_for(std::chrono::seconds(0)) !=
                                                       std::future_status::ready)) {
    // The list is let go as soon as it is written: the finished job's own copy would otherwise
    // keep bitmaps the cache has dropped until the next job.
    s.storing = std::async(std::launch::async, [stores = std::move(s.toStore)]() mutable {
      for (const State::ToStore& t : std::exchange(stores, {}))
        RasterDiskCache::Store(t.key, t.width, t.height, *t.bitmap);
    });
    s.toStore.clear();
  }
  const size_t threads = std::max(2u, std::thread::hardware_concurrency() / 2);
  while (!s.deferred.empty() && s.jobs.size() < threads &&
         RoomToMake(s.deferred.front().width, s.deferred.front().height, false)) {
    State::Request q = std::move(s.deferred.front());
    s.deferred.erase(s.deferred.begin());
    bool have = false;
    for (const auto& r : q.sprite->rasters)
      have = have || CloseEnough(r.bitmap->width, r.bitmap->height, q.width, q.height);
    if (!have && !q.sprite->failed) Launch(q.sprite, q.width, q.height);
  }
}

// Takes up what the threads have finished, in the order the jobs were started (a job still
// running holds back those after it), so which bitmaps the budget keeps never depends on which
// thread happened to finish first; an error is logged as a failed decode. Waiting, it also
// makes everything deferred.
void AdoptFinished(bool wait) {
  State& s = S();
  while (wait && !s.deferred.empty()) {
    StartDeferred(true);
    if (!s.jobs.empty()) s.jobs.front().made.wait();
    AdoptFinished(false);
  }
  if (wait) {
    StartDeferred(true);
    if (s.storing.valid()) s.storing.wait();
  }
  for (size_t i = 0; i < s.jobs.size();) {
    State::Job& job = s.jobs[i];
    if (!wait && job.made.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
    State::Made made = job.made.get();
    SpriteData& d = *job.sprite;
    if (made.ok) {
      Keep(d, std::make_shared<Bitmap>(std::move(made.bitmap)), false);
    } else if (!d.failed) {
      Log::Error("Sprite " + d.name + " cannot be decoded: " + made.error);
      d.failed = true;
    }
    s.jobs.erase(s.jobs.begin() + long(i));
  }
  StartDeferred();
}

// Whether a size stands still, noting that it was asked for: it has been asked for in every
// frame for a while, or no other size of the sprite was asked for lately (nothing is changing).
bool Settled(SpriteData& d, int w, int h, uint64_t frame) {
  constexpr uint64_t kSettleFrames = 8;
  SpriteData::Asked* slot = nullptr;
  bool othersLately = false;
  for (auto& a : d.asked) {
    if (a.last == 0) continue;
    if (a.last + 1 >= frame && CloseEnough(a.width, a.height, w, h))
      slot = &a;
    else if (a.last + kSettleFrames > frame)
      othersLately = true;
  }
  if (!slot) {
    slot = &d.asked[0];
    for (auto& a : d.asked)
      if (a.last < slot->last) slot = &a;
    *slot = {w, h, frame, frame};
  }
  slot->last = std::max<uint64_t>(frame, 1);
  return !othersLately || frame - slot->since >= kSettleFrames;
}

}  // namespace

BitmapPtr Assets::Rasterise(SpriteData& d, float scaleX, float scaleY, bool* later) {
  State& s = S();
  TakeUpFirstFrame();
  uint64_t frame = Time::FrameCount();
  if (!d.vector) {
    if (!HaveDecoder()) return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    return DecodeHere(d, 0, 0, *bitmap, !s.batching) ? bitmap : nullptr;
  }
  if ((!s.jobs.empty() || !s.deferred.empty() || !s.toStore.empty()) && s.sweptFrame != frame) {
    s.sweptFrame = frame;
    AdoptFinished(false);
  }
  int w = std::max(1, int(std::lround(d.size.x * scaleX)));
  int h = std::max(1, int(std::lround(d.size.y * scaleY)));
  auto use = [&](SpriteData::Raster& r) {
    r.lastUse = ++s.clock;
    if (s.batching) {
      // A scene's batch is not a frame: what its first frame draws counts toward that frame
      // (and is held through it), what it shows later only toward staying recent. Counted into
      // the frame that loads the scene, the old scene and everything the new one holds would
      // pass for one frame and swell the budget.
      if (s.batchHolds && r.lastFrame != frame) {
        s.batchHeldBytes += BytesOf(*r.bitmap);
        r.lastFrame = frame;
      }
      return r.bitmap;
    }
    if (r.lastFrame != frame || frame == 0) CountDrawn(BytesOf(*r.bitmap), frame);
    r.lastFrame = frame;
    return r.bitmap;
  };
  // The bitmap nearest a size (by the pixels it is off), if any; within must hold for it.
  auto nearest = [&](int tw, int th, auto within) {
    SpriteData::Raster* best = nullptr;
    auto off = [&](const SpriteData::Raster& r) {
      return std::abs(r.bitmap->width - tw) + std::abs(r.bitmap->height - th);
    };
    for (auto& r : d.rasters)
      if (within(r) && (!best || off(r) < off(*best))) best = &r;
    return best;
  };
  if (auto* close = nearest(w, h, [&](const SpriteData::Raster& r) {
        return CloseEnough(r.bitmap->width, r.bitmap->height, w, h);
      }))
    return use(*close);
  if (s.batching) {
    for (const auto& q : s.batch)
      if (q.sprite.get() == &d && CloseEnough(q.width, q.height, w, h)) return nullptr;
    if (auto shared = Shared(d)) {
      s.batch.push_back({shared, w, h, s.batchHolds});
      if (s.batchHolds && s.background && HaveDecoder()) NoteFirstFrame(s.batch.back());
    }
    return nullptr;
  }
  if (d.failed || !HaveDecoder()) return nullptr;
  // A size that keeps changing (a scale tween) is drawn from size steps a quarter octave apart,
  // stretched a little, instead of a new bitmap every frame; once it has stood still for a few
  // frames it gets a bitmap of its own size.
  bool first = d.rasters.empty();
  if (!first && !Settled(d, w, h, frame)) {
    float stepX = Sprite::StepScale(scaleX), stepY = Sprite::StepScale(scaleY);
    if (auto* step = nearest(w, h, [&](const SpriteData::Raster& r) {
          return r.bitmap->width >= w - 1 && r.bitmap->height >= h - 1 &&
                 float(r.bitmap->width) <= float(d.size.x) * stepX + 1 &&
                 float(r.bitmap->height) <= float(d.size.y) * stepY + 1;
        }))
      return use(*step);
    w = std::max(1, int(std::lround(d.size.x * stepX)));
    h = std::max(1, int(std::lround(d.size.y * stepY)));
  }
  if (s.slice > 0 && (!first || later)) {
    // Made in a later slice; meanwhile the nearest bitmap stands in, or the caller's own.
    bool asked = false;
    for (const auto* queue : {&s.slicedFirst, &s.slicedLater})
      for (const auto& q : *queue)
        asked = asked || (q.sprite.get() == &d && CloseEnough(q.width, q.height, w, h));
    if (!asked) {
      if (auto shared = Shared(d)) s.slicedLater.push_back({shared, w, h, false});
    }
    if (!first) return use(*nearest(w, h, [](const SpriteData::Raster&) { return true; }));
    *later = true;
    return nullptr;
  }
  if (s.background && (!first || later)) {
    // Made off the drawing thread; meanwhile the nearest bitmap stands in, or the caller's own.
    bool asked = false;
    for (const auto& job : s.jobs)
      asked = asked || (job.sprite.get() == &d && CloseEnough(job.width, job.height, w, h));
    unsigned most = std::max(2u, std::thread::hardware_concurrency()) - 1;
    if (!asked && s.jobs.size() < most && RoomToMake(w, h, true)) {
      if (auto shared = Shared(d)) Launch(shared, w, h);
    }
    if (!first) return use(*nearest(w, h, [](const SpriteData::Raster&) { return true; }));
    // Asked for again next frame if the threads had no room for it yet.
    *later = true;
    return nullptr;
  }
  // What an earlier scene or run left on disk is only read back; anything else is a hitch.
  auto bitmap = std::make_shared<Bitmap>();
  if (OnDisk(d) && RasterDiskCache::Load(d.contentHash, w, h, *bitmap)) {
    ++s.drawingThreadReadBacks;
  } else if (!DecodeHere(d, w, h, *bitmap, true)) {
    return nullptr;
  }
  CountDrawn(BytesOf(*bitmap), frame);
  Keep(d, bitmap, true);
  return bitmap;
}

uint64_t Assets::DrawingThreadRasters() {
  return S().drawingThreadRasters;
}

double Assets::DrawingThreadRasterSeconds() {
  return S().drawingThreadSeconds;
}

uint64_t Assets::DrawingThreadReadBacks() {
  return S().drawingThreadReadBacks;
}

void Assets::SetBackgroundRaster(bool on) {
  TakeUpFirstFrame();
  State& s = S();
  s.background = on && Threads() && s.decoder && s.decoder->ThreadSafe();
  if (!s.background) FinishBackgroundRasters();
}

bool Assets::BackgroundRaster() {
  return S().background;
}

void Assets::FinishBackgroundRasters() {
  TakeUpFirstFrame();
  AdoptFinished(true);
}

size_t Assets::BackgroundRastersPending() {
  TakeUpFirstFrame();
  return S().jobs.size() + S().deferred.size() + S().toStore.size();
}

uint64_t Assets::BackgroundRastersStarted() {
  return S().backgroundStarted;
}

void Assets::BeginRasterBatch() {
  TakeUpFirstFrame();
  S().batching = true;
  S().batchHolds = true;
  S().batch.clear();
  S().batchHeldBytes = 0;
}

void Assets::RasterBatchFirstFrameDone() {
  S().batchHolds = false;
}

bool Assets::InRasterBatch() {
  return S().batching;
}

namespace {

size_t BytesOf(const State::Request& q) {
  return size_t(q.width) * size_t(q.height) * 4;
}

// Rasterises part of a batch on every core (what an earlier run or scene left on disk is only
// read back) and keeps it; returns how many it made.
int MakeBatchPart(const std::vector<State::Request>& part) {
  State& s = S();
  std::vector<Bitmap> out(part.size());
  std::vector<std::string> errors(part.size());
  std::vector<char> ok(part.size(), 0);
  // Only what is not on disk is worth the threads (on a busy machine, waiting for a dozen
  // threads to be scheduled costs more than the reading).
  std::vector<size_t> todo;
  for (size_t i = 0; i < part.size(); ++i) {
    const SpriteData& d = *part[i].sprite;
    if (OnDisk(d) && RasterDiskCache::Load(d.contentHash, part[i].width, part[i].height, out[i])) {
      ok[i] = 1;
      out[i].Analyse();
    } else {
      todo.push_back(i);
    }
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k; (k = next.fetch_add(1)) < todo.size();) {
      size_t i = todo[k];
      if ((ok[i] = DecodeSprite(*s.decoder, *part[i].sprite, part[i].width, part[i].height, out[i],
                                errors[i])))
        out[i].Analyse();
    }
  };
  unsigned threads = s.decoder->ThreadSafe()
                         ? std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()),
                                              unsigned(todo.size()))
                         : 1;
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t)
    pool.emplace_back(work);
  work();
  for (auto& t : pool)
    t.join();
  int made = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    SpriteData& d = *part[i].sprite;
    if (!ok[i]) {
      Log::Error("Sprite " + d.name + " cannot be decoded: " + errors[i]);
      d.failed = true;
      continue;
    }
    // What the first frame draws is held through it (the frame that loads the scene drew the
    // scene before, and what that drew is held too); what the scene shows later is kept as the
    // budget allows, the rest is on disk.
    Keep(d, std::make_shared<Bitmap>(std::move(out[i])), part[i].held);
    ++made;
  }
  return made;
}

}  // namespace

void Assets::SetRasterSlice(double seconds) {
  State& s = S();
  s.slice = std::max(0.0, seconds);
  if (s.slice > 0) return;
  // Whatever is still noted is made now.
  while (SlicedRastersPending() > 0) {
    s.slice = 1e9;
    MakeRasterSlice();
    s.slice = 0;
  }
}

double Assets::RasterSlice() {
  return S().slice;
}

size_t Assets::SlicedRastersPending() {
  return S().slicedFirst.size() + S().slicedLater.size() + (S().band ? 1 : 0);
}

namespace {

// Bitmaps larger than this (a few milliseconds' work) are made in bands of rows.
constexpr double kBandPixels = 256 * 256;

}  // namespace

bool Assets::MakeRasterSlice() {
  State& s = S();
  if (s.slice <= 0 || !HaveDecoder()) return false;
  auto start = std::chrono::steady_clock::now();
  auto spent = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  auto firstPending = [&] { return !s.slicedFirst.empty() || (s.band && s.band->q.held); };
  // The frame that loaded a scene has had its time already.
  if (s.batchFrame == Time::FrameCount() && firstPending()) return true;
  do {
    if (!s.band) {
      std::vector<State::Request>& queue = s.slicedFirst.empty() ? s.slicedLater : s.slicedFirst;
      if (queue.empty()) break;
      State::Request q = std::move(queue.front());
      queue.erase(queue.begin());
      SpriteData& d = *q.sprite;
      bool have = false;
      for (const auto& r : d.rasters)
        have = have || CloseEnough(r.bitmap->width, r.bitmap->height, q.width, q.height);
      if (have || d.failed) continue;
      // What would take much of a slice on its own is made in bands of rows.
      if (d.vector && double(q.width) * q.height > kBandPixels) {
        Bitmap whole(q.width, q.height);
        s.band = State::Band{std::move(q), std::move(whole), 0};
        continue;
      }
      auto bitmap = std::make_shared<Bitmap>();
      if (DecodeHere(d, q.width, q.height, *bitmap, false)) Keep(d, bitmap, q.held);
      continue;
    }
    State::Band& b = *s.band;
    SpriteData& d = *b.q.sprite;
    const int w = b.q.width, h = b.q.height;
    const double left = std::max(s.slice - spent(), s.slice / 4);
    // Its first band is a sixteenth, to learn how long its rows take.
    const double rowSeconds = std::max(b.secondsPerPixel, 1e-12) * w;
    const double fit = b.row == 0 ? h / 16.0 : left / rowSeconds;
    const int rows = int(std::min(double(h - b.row), std::max(8.0, fit)));
    Bitmap part;
    std::string error;
    auto begin = std::chrono::steady_clock::now();
    if (!s.decoder->DecodeRows(d.path, w, h, b.row, b.row + rows, part, error) ||
        part.width != w || part.height != rows) {
      // The decoder cannot make bands of it: the whole bitmap at once.
      State::Request q = std::move(b.q);
      s.band.reset();
      auto bitmap = std::make_shared<Bitmap>();
      if (DecodeHere(*q.sprite, w, h, *bitmap, false)) Keep(*q.sprite, bitmap, q.held);
      continue;
    }
    b.secondsPerPixel = std::max(
        b.secondsPerPixel,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
            (double(w) * rows));
    std::copy(part.pixels.begin(), part.pixels.end(), b.bitmap.pixels.begin() + size_t(b.row) * w);
    b.row += rows;
    if (b.row >= h) {
      Keep(d, std::make_shared<Bitmap>(std::move(b.bitmap)), b.q.held);
      s.band.reset();
    }
  } while (spent() < s.slice);
  return firstPending();
}

int Assets::EndRasterBatch() {
  State& s = S();
  s.batching = false;
  std::vector<State::Request> batch;
  batch.swap(s.batch);
  s.largestFrame = std::max(s.largestFrame, s.batchHeldBytes);
  if (batch.empty() || !HaveDecoder()) return 0;
  // Past a limit no scene comes near, the rest is rasterised when drawn.
  size_t bytes = 0, keep = 0;
  while (keep < batch.size() && (bytes += BytesOf(batch[keep])) <= kMaxBatchBytes)
    ++keep;
  batch.resize(keep);
  // The scene's first frame draws at least what is held, so the budget makes room for it all.
  std::vector<State::Request> held, later;
  size_t heldBytes = 0;
  for (auto& q : batch) {
    if (q.held) heldBytes += BytesOf(q);
    (q.held ? held : later).push_back(std::move(q));
  }
  s.largestFrame = std::max(s.largestFrame, heldBytes + s.batchHeldBytes);
  // Room is made first, least recently used out (the last scene's, except what the frame that
  // loads this one drew), so the old bitmaps and the new never take twice the budget together.
  EvictTo(Budget() - std::min(Budget(), heldBytes));
  if (s.slice > 0) {
    // Made a slice a frame. What an earlier scene's first frame was still waiting for is no
    // longer first, and what this scene shows later comes after what earlier scenes show later.
    if (s.band) s.band->q.held = false;
    for (auto& q : s.slicedFirst) {
      q.held = false;
      s.slicedLater.insert(s.slicedLater.begin(), std::move(q));
    }
    s.slicedFirst = std::move(held);
    s.batchFrame = Time::FrameCount();
    for (auto& q : later)
      s.slicedLater.push_back(std::move(q));
    return 0;
  }
  // In play what the first frame draws was started as it was noted.
  int made = s.background ? int(held.size()) : MakeBatchPart(held);
  if (s.background) {
    // What the scene shows later that is small is started with its first frame too, in next
    // to no time: particles come in bursts that may start as soon as the scene opens, and a
    // filled bar cannot wait for its bitmap.
    auto large = std::stable_partition(later.begin(), later.end(), [](const State::Request& q) {
      return BytesOf(q) <= kSmallBytes;
    });
    for (auto q = later.begin(); q != large; ++q, ++made)
      NoteFirstFrame(*q);
    later.erase(later.begin(), large);
  }
  if (s.background) {
    // In play the scene's first frame waits only for what it draws.
    for (auto& q : later)
      s.deferred.push_back(std::move(q));
    s.deferredFrom = Time::FrameCount() + 2;
    RasterDiskCache::Tidy();
    return made;
  }
  // What the scene shows later goes in parts of a quarter of the budget, so what the budget
  // cannot keep (it stays on disk) is never all in memory at once.
  for (size_t at = 0; at < later.size();) {
    std::vector<State::Request> part;
    for (size_t partBytes = 0;
         at < later.size() && (part.empty() || partBytes + BytesOf(later[at]) <= Budget() / 4);
         ++at) {
      partBytes += BytesOf(later[at]);
      part.push_back(std::move(later[at]));
    }
    made += MakeBatchPart(part);
  }
  RasterDiskCache::Tidy();
  return made;
}

}  // namespace engine
