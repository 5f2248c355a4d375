#include "engine/core/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/SafeFile.h"

namespace engine {

namespace fs = std::filesystem;

Settings::Settings(std::string path) : path_(std::move(path)) {
  Reload();
}

void Settings::Reload() {
  values_.clear();
  cannotSave_.clear();
  if (path_.empty()) return;
  RemoveStaleTemporaries(path_);
  FileRead file = ReadRegularFile(path_);
  if (file.status == FileRead::Status::Missing) return;
  if (file.status != FileRead::Status::Read) {
    // Something that is not the game's file, or the game's file it may not read: either way
    // it is left exactly as it is, and the progress in it is not overwritten.
    cannotSave_ = file.why;
    unsaved_ = true;
    Log::Error("Settings file " + path_ + " cannot be read (" + file.why +
               "); it is left as it is, and the game runs on values in memory without saving them");
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(file.text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    SetAside(doc.is_discarded() ? "it is not valid JSON" : "it is not a JSON object");
    return;
  }
  // One bad value costs only its own key.
  for (auto& [key, v] : doc.items()) {
    if (v.is_number_integer()) {
      if (auto i = CheckedNumber<int>(v)) {
        values_[key] = *i;
        continue;
      }
    } else if (v.is_number_float()) {
      if (auto f = CheckedNumber<float>(v)) {
        values_[key] = *f;
        continue;
      }
    } else if (v.is_string()) {
      values_[key] = v.get<std::string>();
      continue;
    }
    Log::Error("Settings file " + path_ + ": the value of '" + key +
               "' is not an integer, a number or a text within range; it is dropped");
  }
}

void Settings::SetAside(const std::string& why) {
  // The first copy set aside is kept: a second broken file goes next to it.
  std::error_code ec;
  std::string aside = path_ + ".broken";
  for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n)
    aside = path_ + ".broken." + std::to_string(n);
  fs::rename(path_, aside, ec);
  Log::Error("Settings file " + path_ + " cannot be read (" + why + "); moved aside to " + aside +
             (ec ? " failed: " + ec.message() : std::string()) + "; starting with empty settings");
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second))
    return CheckedNumber<int>(*f).value_or(defaultValue);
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
  // JSON holds no infinity or NaN: such a value would be written as null and lost.
  if (!std::isfinite(value)) {
    Log::Error("Settings: '" + key + "' cannot be stored as it is not a finite number");
    return;
  }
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

void Settings::Save() {
  if (path_.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& entry : values_)
    std::visit([&](auto& x) { doc[entry.first] = x; }, entry.second);
  std::string text = doc.dump(2) + "\n";
  // A file that could not be read is never replaced: it may hold progress this run cannot see.
  if (!cannotSave_.empty()) {
    unsaved_ = true;
    return;
  }
  // Write a new file, flush it to disk, then rename it over the old one: a reader (or a
  // restart after a crash) sees the old file or the new one, never a half-written one. A failed
  // save keeps every value in memory; RetrySave or the next change writes them all again.
  std::string why;
  if (!ReplaceFile(path_, text, why)) {
    ReportFailedSave(why);
    return;
  }
  if (unsaved_) Log::Info("Settings saved to " + path_ + " again");
  unsaved_ = false;
}

void Settings::RetrySave() {
  if (unsaved_ && cannotSave_.empty()) Save();
}

void Settings::ReportFailedSave(const std::string& why) {
  // One line per spell of failures: a full disk must not fill the log with the same news.
  if (unsaved_) return;
  unsaved_ = true;
  Log::Error("Settings not saved (" + why + "); the values are kept and saved at the next change");
}

}  // namespace engine
