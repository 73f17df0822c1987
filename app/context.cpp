/*
 * Fills in the AppContext and saves part of it. setFolders derives the data folders from the
 * program folder that resolveProgramFolder chooses. The INI readers read the file in that program
 * folder, and the selection is read from and written back to the settings section "Users".
 * setFolders must run first, because iniFile, readSelection and resetSelection all use the folders
 * it sets.
 */
#include "app/context.h"

#include <system_error>

#include "app/ini.h"
#include "app/settings.h"

namespace qn {

namespace fs = std::filesystem;

void setFolders(AppContext& ctx, const fs::path& programFolder) {
  ctx.programFolder = programFolder;
  ctx.sourceDbFolder = programFolder / "DataBase" / "SourceDb";
  ctx.userDbFolder = programFolder / "DataBase" / "userDb";
  std::error_code ec;
  // When current_path fails, startFolder is left empty instead of an exception being thrown.
  ctx.startFolder = fs::current_path(ec);
  ctx.selection.DBpath = ctx.userDbFolder;
}

fs::path resolveProgramFolder(const std::optional<std::string>& homeOption, const char* envHome,
                              const fs::path& exeFolder) {
  std::error_code ec;
  auto absolute = [&](const fs::path& p) {
    fs::path a = fs::absolute(p, ec);
    // When absolute fails, the path is kept as given and only normalized.
    return (ec ? p : a).lexically_normal();
  };
  // An empty --home value counts as absent, so the environment variable still applies.
  if (homeOption && !homeOption->empty()) return absolute(*homeOption);
  if (envHome && *envHome) return absolute(envHome);
  return absolute(exeFolder);
}

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  return fs::current_path(ec);
}

void readIniSettings(AppContext& ctx) {
  // Any non-empty value, even "0", turns testCode on.
  ctx.testCode = !readIni(ctx.iniFile(), "USERS", "TestCode").empty();
}

std::string dataPassword(const AppContext& ctx) {
  return readIni(ctx.iniFile(), kPasswordSection, kPasswordKey);
}

void readSelection(AppContext& ctx, const SettingsStore& s) {
  CurrentSelection& sel = ctx.selection;
  sel.DB = s.text("Users", "DB", "");
  // A stored folder other than userDb is never used for data files.
  sel.DBpath = ctx.userDbFolder;
  sel.NenDo = static_cast<std::int16_t>(s.knownInteger("Users", "NenDo"));
  sel.SeqNo = static_cast<std::int16_t>(s.knownInteger("Users", "SeqNo"));
  // The real data of the stored year always opens first.
  sel.Mode = 0;
  sel.SymNo = 0;
}

void writeSelection(const AppContext& ctx, SettingsStore& s) {
  const CurrentSelection& sel = ctx.selection;
  s.setValue("Users", "DB", sel.DB);
  // DBpath is written here, although readSelection ignores it when reading.
  s.setValue("Users", "DBpath", sel.DBpath.string());
  s.setInteger("Users", "Mode", sel.Mode);
  s.setInteger("Users", "NenDo", sel.NenDo);
  s.setInteger("Users", "SymNo", sel.SymNo);
  s.setInteger("Users", "SeqNo", sel.SeqNo);
}

void resetSelection(AppContext& ctx, SettingsStore& s) {
  ctx.selection = CurrentSelection{};
  ctx.selection.DBpath = ctx.userDbFolder;
  writeSelection(ctx, s);
}

}  // namespace qn
