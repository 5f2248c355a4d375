/*
 * Works out how long a sound lasts from its headers, without decoding any audio, and ties clip
 * handles to the asset registry. ReadInfo loads the whole file into memory, then picks the OGG or
 * WAV parser by the first four bytes, and that parser fills the ClipData. Looking a clip up by
 * name, from code or from a scene's JSON, goes through Assets::GetClip.
 */
#include "engine/assets/AudioClip.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"

namespace engine {

namespace {
// Name and Path return references, so an empty clip needs a string that outlives the call.
const std::string kEmpty;

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

bool ReadAll(const std::string& path, std::vector<unsigned char>& out) {
  // Opened at the end, so that tellg gives the size before anything is read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  // One read: a game start reads every sound's header this way, the music's included.
  out.resize(size_t(size));
  in.seekg(0);
  return size == 0 || bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

// OGG Vorbis: the rate comes from the identification header in the first page; the length is
// the granule position (samples) of the last page.
bool OggInfo(const std::vector<unsigned char>& f, ClipData& out, std::string& error) {
  // The minimum size also keeps f.size() - 27 below from wrapping round.
  if (f.size() < 58 || std::memcmp(f.data(), "OggS", 4) != 0) {
    error = "not an OGG file";
    return false;
  }
  size_t segments = f[26];
  // The segment table has one byte per segment after the 27-byte page header: with 1 segment the
  // packet starts at 28.
  size_t packet = 27 + segments;
  if (packet + 16 > f.size() || f[packet] != 1 || std::memcmp(&f[packet + 1], "vorbis", 6) != 0) {
    error = "not an OGG Vorbis stream";
    return false;
  }
  out.channels = f[packet + 11];
  out.sampleRate = int(Le32(&f[packet + 12]));
  if (out.sampleRate <= 0) {
    error = "no sample rate";
    return false;
  }
  // Searches backwards, so the first match is the last page. at is unsigned, hence the test for 0
  // before the decrement.
  for (size_t at = f.size() - 27;; --at) {
    if (std::memcmp(&f[at], "OggS", 4) == 0) {
      uint64_t granule = uint64_t(Le32(&f[at + 6])) | (uint64_t(Le32(&f[at + 10])) << 32);
      // All bits set means no packet ends on this page, so an earlier one is tried. A granule of
      // 88200 at 44100 Hz gives 2 seconds.
      if (granule != UINT64_MAX) {
        out.length = double(granule) / out.sampleRate;
        return true;
      }
    }
    if (at == 0) break;
  }
  error = "no final page";
  return false;
}

bool WavInfo(const std::vector<unsigned char>& f, ClipData& out, std::string& error) {
  if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 ||
      std::memcmp(&f[8], "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  int bytesPerFrame = 0;
  for (size_t at = 12; at + 8 <= f.size();) {
    uint32_t size = Le32(&f[at + 4]);
    if (std::memcmp(&f[at], "fmt ", 4) == 0 && at + 24 <= f.size()) {
      out.channels = Le16(&f[at + 10]);
      out.sampleRate = int(Le32(&f[at + 12]));
      bytesPerFrame = Le16(&f[at + 20]);
    } else if (std::memcmp(&f[at], "data", 4) == 0) {
      // The format chunk must come before the data, since the length depends on it.
      if (out.sampleRate <= 0 || bytesPerFrame <= 0) break;
      size_t available = f.size() - (at + 8);
      // A declared size larger than the file is cut to the bytes present. With 4 bytes a frame at
      // 44100 Hz, 176400 bytes make 1 second.
      out.length =
          double(std::min<size_t>(size, available) / size_t(bytesPerFrame)) / out.sampleRate;
      return true;
    }
    at += 8 + size + (size & 1);
  }
  error = "no format or data chunk";
  return false;
}
}  // namespace

AudioClip AudioClip::Find(const std::string& name, std::string* error) {
  return Assets::GetClip(name, error);
}

// On failure out may already hold channels or a rate.
bool AudioClip::ReadInfo(const std::string& path, ClipData& out, std::string& error) {
  std::vector<unsigned char> f;
  if (!ReadAll(path, f)) {
    error = "cannot read " + path;
    return false;
  }
  if (f.size() >= 4 && std::memcmp(f.data(), "OggS", 4) == 0) return OggInfo(f, out, error);
  if (f.size() >= 4 && std::memcmp(f.data(), "RIFF", 4) == 0) return WavInfo(f, out, error);
  // Neither header: say what the file was taken for, whatever its name promised.
  error = "neither an OGG Vorbis nor a WAV file (no \"OggS\" or \"RIFF\" header)";
  return false;
}

const std::string& AudioClip::Name() const {
  return data_ ? data_->name : kEmpty;
}
const std::string& AudioClip::Path() const {
  return data_ ? data_->path : kEmpty;
}

void FieldCodec<AudioClip>::Read(const nlohmann::json& j, AudioClip& out, const LoadContext& ctx) {
  out = AudioClip();
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("expected a sound name such as \"click\" or null");
  std::string error;
  out = Assets::GetClip(j.get<std::string>(), &error);
  if (!out) ctx.Fail(error);
}

}  // namespace engine
