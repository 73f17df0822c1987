/*
 * Maps the section, key and text settings interface onto one INI-format QSettings store. Each pair
 * becomes a single "section/key" path, so a section is one INI group. value gives nullopt for an
 * absent key, setValue stores the text as a QString and remove deletes one key.
 */
#include "ui/frame/qt_settings_store.h"

namespace qn::ui {

namespace {

QString keyPath(std::string_view section, std::string_view key) {
  // Section and key are plain names; "/" would make QSettings nest groups.
  QString s = QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
  QString k = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  // For example section "a/b" and key "c" become "a_b/c", one group and one key.
  s.replace('/', '_');
  k.replace('/', '_');
  return s + '/' + k;
}

}  // namespace

// Organisation and application are both "Q_Norde2", in the user scope.
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Q_Norde2"),
                                            QStringLiteral("Q_Norde2"))) {}

QtSettingsStore::QtSettingsStore(const QString& file)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

std::optional<std::string> QtSettingsStore::value(std::string_view section,
                                                  std::string_view key) const {
  QVariant v = settings_->value(keyPath(section, key));
  // An invalid QVariant means the key is absent, which callers can tell apart from any stored
  // text.
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

void QtSettingsStore::setValue(std::string_view section, std::string_view key,
                               std::string_view text) {
  settings_->setValue(keyPath(section, key),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtSettingsStore::remove(std::string_view section, std::string_view key) {
  settings_->remove(keyPath(section, key));
}

}  // namespace qn::ui
