// Reader of the program's INI file "Q_NORDE.ini".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qn {

// A section starts at the line "[name]" and ends at the next line beginning
// with "["; inside it "key=value" matches when the text before the first "="
// equals key exactly (case-sensitive). The value is the rest of the line.
// A missing file, section or key gives def.
std::string readIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view def = {});

// The same over INI text already in memory.
std::string readIniText(std::string_view content, std::string_view section,
                        std::string_view key, std::string_view def = {});

// Where the shipped INI file keeps the data password.
inline constexpr std::string_view kIniFileName = "Q_NORDE.ini";
inline constexpr std::string_view kPasswordSection = "DataBase";
inline constexpr std::string_view kPasswordKey = "Password";

}  // namespace qn
