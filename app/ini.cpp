/*
 * Looks up one key in INI text. readIni loads the whole file as bytes and passes it to
 * readIniText. readIniText scans line by line for the section header and then for the key.
 */
#include "app/ini.h"

#include <fstream>
#include <sstream>

namespace qn {

std::string readIniText(std::string_view content, std::string_view section,
                        std::string_view key, std::string_view def) {
  const std::string header = "[" + std::string(section) + "]";
  bool inSection = false;
  std::size_t pos = 0;
  while (pos <= content.size()) {
    std::size_t eol = content.find('\n', pos);
    std::string_view line =
        content.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
    // Line input drops the CR of a CR LF line end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (inSection) {
      // A later header ends the search, so a repeated section further down is never read.
      if (!line.empty() && line.front() == '[') break;
      std::size_t eq = line.find('=');
      // The first matching line wins; no spaces are trimmed, so the line "Key = v" does not match
      // the key "Key".
      if (eq != std::string_view::npos && line.substr(0, eq) == key)
        return std::string(line.substr(eq + 1));
    } else if (line == header) {
      inSection = true;
    }
    if (eol == std::string_view::npos) break;
    pos = eol + 1;
  }
  return std::string(def);
}

std::string readIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view def) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::string(def);
  std::ostringstream ss;
  ss << in.rdbuf();
  return readIniText(ss.str(), section, key, def);
}

}  // namespace qn
