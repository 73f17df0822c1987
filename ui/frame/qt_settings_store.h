// The settings port over QSettings (organisation and application "Q_Norde2"),
// so the values live in the user's settings area like every desktop program's.
#pragma once

#include <QSettings>
#include <memory>

#include "app/settings.h"

namespace qn::ui {

class QtSettingsStore final : public SettingsStore {
 public:
  // The user's store for the application.
  QtSettingsStore();
  // A store in a given INI-format file (tests, portable installs).
  explicit QtSettingsStore(const QString& file);

  std::optional<std::string> value(std::string_view section, std::string_view key) const override;
  void setValue(std::string_view section, std::string_view key, std::string_view text) override;
  void remove(std::string_view section, std::string_view key) override;
  void sync() { settings_->sync(); }

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace qn::ui
