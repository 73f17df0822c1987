// Port: the per-user settings store, (section, key) → text.
// Numbers are stored as their decimal text; a missing key reads as the default.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> value(std::string_view section, std::string_view key) const = 0;
  virtual void setValue(std::string_view section, std::string_view key, std::string_view text) = 0;
  virtual void remove(std::string_view section, std::string_view key) = 0;

  std::string text(std::string_view section, std::string_view key,
                   std::string_view def = {}) const;
  // Whole number; text that is not a number gives the default.
  long integer(std::string_view section, std::string_view key, long def = 0) const;
  double real(std::string_view section, std::string_view key, double def = 0) const;
  // A whole number with the default of the settings table (0 for a key the
  // table gives no default).
  long knownInteger(std::string_view section, std::string_view key) const;
  void setInteger(std::string_view section, std::string_view key, long v);
  void setReal(std::string_view section, std::string_view key, double v);
};

// Settings held in memory: tests and the command-line front end.
class MemorySettings final : public SettingsStore {
 public:
  std::optional<std::string> value(std::string_view section, std::string_view key) const override;
  void setValue(std::string_view section, std::string_view key, std::string_view text) override;
  void remove(std::string_view section, std::string_view key) override;
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

// Every setting the program knows, with its default as text. An empty
// default with `contextual` set means the default is computed from the
// application context (the userDb folder, the screen size).
struct SettingKey {
  const char* section;
  const char* key;
  const char* defaultText;  // nullptr: no default (written, never read back)
  bool contextual = false;
};
const std::vector<SettingKey>& knownSettings();
// The table entry of (section, key), or nullptr.
const SettingKey* findSetting(std::string_view section, std::string_view key);

}  // namespace qn
