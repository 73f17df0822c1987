/*
 * Reads and writes typed settings over three virtual text primitives: the base class parses stored
 * text into whole or real numbers, formats numbers back, and falls back to a caller's default on
 * missing or unreadable text. MemorySettings keeps the text in an ordered map; knownSettings is
 * the static key table whose defaults knownInteger reads through findSetting.
 */
#include "app/settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qn {

namespace {

// Strips only ASCII spaces and tabs; a full-width space stays part of the value and makes a number
// unreadable.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string SettingsStore::text(std::string_view section, std::string_view key,
                                std::string_view def) const {
  // A stored empty string is returned as it is; only an absent key gives def.
  if (auto v = value(section, key)) return *v;
  return std::string(def);
}

long SettingsStore::integer(std::string_view section, std::string_view key, long def) const {
  auto v = value(section, key);
  if (!v) return def;
  std::string_view s = trimmed(*v);
  long out = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole trimmed text must be consumed: "12" returns here, while "12.0" or "+5" stop early
  // and go on to real.
  if (ec == std::errc() && p == s.data() + s.size()) return out;
  // Values written as reals ("12.0") still read as whole numbers.
  double d = real(section, key, static_cast<double>(def));
  // lround rounds halves away from zero, so "2.5" reads 3; "12abc" fails in real too and gives the
  // default back unchanged.
  return std::isfinite(d) ? std::lround(d) : def;
}

double SettingsStore::real(std::string_view section, std::string_view key, double def) const {
  auto v = value(section, key);
  if (!v) return def;
  std::string s(trimmed(*v));
  if (s.empty()) return def;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // Trailing characters reject the value: "0.5x" gives def, while "1e3" reads 1000.
  if (end != s.c_str() + s.size()) return def;
  return d;
}

long SettingsStore::knownInteger(std::string_view section, std::string_view key) const {
  long def = 0;
  if (const SettingKey* k = findSetting(section, key); k && k->defaultText) {
    std::string_view d = k->defaultText;
    // An unreadable or empty default text, such as a contextual one, leaves def at 0; ("決算月数",
    // "前期") yields 12.
    std::from_chars(d.data(), d.data() + d.size(), def);
  }
  return integer(section, key, def);
}

void SettingsStore::setInteger(std::string_view section, std::string_view key, long v) {
  setValue(section, key, std::to_string(v));
}

void SettingsStore::setReal(std::string_view section, std::string_view key, double v) {
  char buf[64];
  // %.17g prints enough significant digits for real() to read back the same double; 0.1 is written
  // as 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  setValue(section, key, buf);
}

std::optional<std::string> MemorySettings::value(std::string_view section,
                                                 std::string_view key) const {
  // A missing pair gives nullopt, which the typed readers in SettingsStore turn into their
  // defaults.
  auto it = values_.find(std::pair<std::string, std::string>(section, key));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettings::setValue(std::string_view section, std::string_view key,
                              std::string_view text) {
  // Inserts or overwrites: each (section, key) pair holds one text.
  values_[{std::string(section), std::string(key)}] = std::string(text);
}

void MemorySettings::remove(std::string_view section, std::string_view key) {
  values_.erase(std::pair<std::string, std::string>(section, key));
}

const std::vector<SettingKey>& knownSettings() {
  // Built once on first call and returned by reference, so the pointers findSetting hands out stay
  // valid.
  static const std::vector<SettingKey> keys = {
      // current selection
      {"Users", "DB", ""},
      {"Users", "DBpath", "", true},  // the userDb folder
      {"Users", "Mode", "0"},
      {"Users", "NenDo", "0"},
      {"Users", "SymNo", "1"},
      {"Users", "SeqNo", "0"},
      // keishin options
      {"Kishin", "KanAvrg", "0"},
      {"Kishin", "jikoshn", "0"},
      {"Kishin", "shokuin", "0"},
      // completed-works linkage
      {"RenDou", "完工高(実)", "1"},
      {"RenDou", "完工高(Sym)", "0"},
      {"RenDou", "完工高(基準決算)", nullptr},
      {"RenDou", "完工高(前期)", nullptr},
      {"RenDou", "完工高(前2期)", nullptr},
      {"RenDou", "完工高(前3期)", nullptr},
      {"RenDou", "完工高(前4期)", nullptr},
      {"RenDou", "完工高(前5期)", nullptr},
      {"SinNenDo", "CopyFlg", "0"},
      // carry-over
      {"年度繰越", "企業情報_CMD", "1"},
      {"年度繰越", "社会性_CMD", "1"},
      {"年度繰越", "完工高_CMD", "1"},
      {"年度繰越", "技術員_CMD", "1"},
      {"年度繰越", "PL_CMD", "0"},
      {"年度繰越", "BS_CMD", "1"},
      {"年度繰越", "企業情報_加算方法", "3"},
      {"年度繰越", "企業情報_加算年数", "1"},
      {"年度繰越", "企業情報_職員数", nullptr},
      {"年度繰越", "企業情報_自己資本前", nullptr},
      {"年度繰越", "企業情報_自己資本新", nullptr},
      {"年度繰越", "企業情報_許可番号前", nullptr},
      {"年度繰越", "企業情報_許可番号新", nullptr},
      {"仕訳", "うち数設定", "0"},
      // tax linkage
      {"税務計算連動", "sReal連動", "0"},
      {"税務計算連動", "sSymu連動", "1"},
      {"税務計算連動", "sType", "0"},
      {"税務計算連動", "借方科目", "法人税､住民税及び事業税"},
      {"税務計算連動", "貸方1科目", ""},
      {"税務計算連動", "貸方1%", "0.5"},
      {"税務計算連動", "貸方2科目", ""},
      {"税務計算連動", "貸方2%", "0.5"},
      // months of the six periods of a new data file
      {"決算月数", "基準決算", "12"},
      {"決算月数", "前期", "12"},
      {"決算月数", "前々期", "12"},
      {"決算月数", "前々々期", "12"},
      {"決算月数", "前々々々期", "12"},
      {"決算月数", "前々々々々期", "12"},
      {"Printer", "PrinterName", ""},
      {"Printer", "Size", nullptr},
      {"Printer", "Bin", nullptr},
      // main frame placement (twips), from the screen size
      {"ZenMain", "FormWidth", "", true},
      {"ZenMain", "FormHeight", "", true},
      {"ZenMain", "FormLeft", "", true},
      {"ZenMain", "FormTop", "0"},
      {"ZenMainPic", "Width", "3540"},
      {"FrmMain", "WindowState", "2"},
      {"DapForm", "WindowState", "0"},
      {"ChangValue", "KNav1", nullptr},
      {"ChangValue", "KNavKouShu", nullptr},
      {"ChangValue", "KNavX2", nullptr},
  };
  return keys;
}

const SettingKey* findSetting(std::string_view section, std::string_view key) {
  // Linear scan in table order comparing exact bytes; case or width differences in a name find
  // nothing.
  for (const auto& k : knownSettings())
    if (section == k.section && key == k.key) return &k;
  return nullptr;
}

}  // namespace qn
