#pragma once
// AudioClip: a sound file by name ("click" is assets/sounds/click.ogg or .wav), with its length
// read from the file's headers, so the headless backend knows when a sound has finished without
// decoding or playing it. A cheap shared value, like Sprite.
#include <memory>
#include <string>

#include "engine/core/Reflect.h"

namespace engine {

struct ClipData {
  std::string name;   // "click"
  std::string path;   // the file
  double length = 0;  // seconds
  int sampleRate = 0;
  int channels = 0;
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const ClipData> data) : data_(std::move(data)) {}
  // The clip of that name; empty with error set when there is no such file.
  static AudioClip Find(const std::string& name, std::string* error = nullptr);
  // Reads length, rate and channels of an OGG Vorbis or WAV file.
  static bool ReadInfo(const std::string& path, ClipData& out, std::string& error);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }
  const std::string& Name() const;
  const std::string& Path() const;
  double Length() const { return data_ ? data_->length : 0; }
  const ClipData* Data() const { return data_.get(); }

 private:
  std::shared_ptr<const ClipData> data_;
};

template <>
struct FieldCodec<AudioClip> {
  static void Read(const nlohmann::json& j, AudioClip& out, const LoadContext& ctx);
};

}  // namespace engine
