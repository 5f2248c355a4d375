#pragma once
// Settings: the player's stored values (integers, floats, strings by key). Every change is
// written at once and atomically (new file, flush, rename), so a crash leaves the old value or
// the new one. A file that is not valid JSON is set aside, reported, and replaced by an empty
// store; one that cannot be read at all (see CannotSave) is left alone and never written;
// a single value of the wrong type or out of range is dropped with a message naming its key.
// Only values that read back the same are written (no infinities).
#include <map>
#include <string>
#include <variant>

namespace engine {

class Settings {
 public:
  // path: the settings file; "" keeps the store in memory only.
  explicit Settings(std::string path = {});

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::string& Path() const { return path_; }

  // Reads the file again (what a restart sees).
  void Reload();
  // True while the last change could not be written (read-only or full disk); the values stay
  // in memory and RetrySave or the next change writes them all.
  bool Unsaved() const { return unsaved_; }
  // Writes the values again after a failed save (the engine calls it now and then).
  void RetrySave();
  // Why this store never writes its file ("" when it does): the file in its place could not be
  // read (a folder, a FIFO, a device, a loop of links, or no permission), so the progress it may
  // hold is left untouched and the values live in memory only.
  const std::string& CannotSave() const { return cannotSave_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Save();
  void SetAside(const std::string& why);
  void ReportFailedSave(const std::string& why);
  std::string path_;
  std::map<std::string, Value> values_;
  bool unsaved_ = false;
  std::string cannotSave_;
};

}  // namespace engine
