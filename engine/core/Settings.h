#pragma once
// Settings: the player's stored values (integers, floats, strings by key). Every change is
// written at once and atomically (new file, flush, rename), so a crash leaves the old value or
// the new one. A broken or foreign file is set aside, reported, and replaced by an empty store.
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

 private:
  using Value = std::variant<int, float, std::string>;
  void Save() const;
  std::string path_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
