#include "engine/core/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

Settings::Settings(std::string path) : path_(std::move(path)) {
  Reload();
}

void Settings::Reload() {
  values_.clear();
  if (path_.empty()) return;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    why = "it is not valid JSON";
  } else if (!doc.is_object()) {
    why = "it is not a JSON object";
  } else {
    for (auto& [key, v] : doc.items()) {
      if (v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
          v.get<long long>() <= INT32_MAX)
        values_[key] = v.get<int>();
      else if (v.is_number_float())
        values_[key] = v.get<float>();
      else if (v.is_string())
        values_[key] = v.get<std::string>();
      else {
        why = "the value of '" + key + "' is not an integer, a number or a text";
        break;
      }
    }
  }
  if (why.empty()) return;
  values_.clear();
  std::string aside = path_ + ".broken";
  fs::rename(path_, aside, ec);
  Log::Error("Settings file " + path_ + " cannot be read (" + why + "); moved aside to " + aside +
             (ec ? " failed: " + ec.message() : std::string()) + "; starting with empty settings");
  if (ec) fs::remove(path_, ec);
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) return int(*f);
  return defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return float(*i);
  return defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Save();
}

void Settings::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Save();
}

void Settings::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Save();
}

void Settings::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Save();
}

void Settings::DeleteAll() {
  values_.clear();
  Save();
}

void Settings::Save() const {
  if (path_.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& entry : values_)
    std::visit([&](auto& x) { doc[entry.first] = x; }, entry.second);
  std::string text = doc.dump(2) + "\n";
  // Write a new file, flush it to disk, then rename it over the old one: a reader (or a
  // restart after a crash) sees the old file or the new one, never a half-written one.
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write settings to " + tmp);
    return;
  }
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      ::close(fd);
      Log::Error("Cannot write settings to " + tmp);
      return;
    }
    p += n;
    left -= size_t(n);
  }
  ::fsync(fd);
  ::close(fd);
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) Log::Error("Cannot replace " + path_);
}

}  // namespace engine
