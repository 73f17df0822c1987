/*
 * Checks how INI text is read. A section header and a key must match byte for byte. The value is
 * everything after the first "=" up to the line end, without a CR. The first matching line in the
 * section wins, and any line starting with "[" closes the section. Each IniCase row becomes one
 * instance of the parameterised test, which always passes "DEF" as the default so that a miss
 * shows up as "DEF". A separate test reads from paths, where a missing file or a folder gives the
 * default.
 */
#include "app/ini.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using qn::readIniText;

// One row of the table: a description, the INI text, the section and key looked up, and the value
// expected, which is "DEF" for a miss.
struct IniCase {
  const char* what;
  const char* content;
  const char* section;
  const char* key;
  const char* expected;
};

// gtest finds this overload through argument-dependent lookup, so each instance is printed by its
// description rather than as raw bytes.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.what; }

class IniReader : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniReader, ReadsAsTheFileSays) {
  const IniCase& c = GetParam();
  EXPECT_EQ(readIniText(c.content, c.section, c.key, "DEF"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReader,
    ::testing::Values(
        IniCase{"plain value", "[USERS]\nTestCode=1\n", "USERS", "TestCode", "1"},
        IniCase{"CR LF line ends are not part of the value", "[USERS]\r\nTestCode=abc\r\n",
                "USERS", "TestCode", "abc"},
        IniCase{"empty value is a value", "[USERS]\nTestCode=\n", "USERS", "TestCode", ""},
        IniCase{"value keeps everything after the first =", "[A]\nk=x=y \n", "A", "k", "x=y "},
        IniCase{"keys are case-sensitive", "[USERS]\ntestcode=1\n", "USERS", "TestCode", "DEF"},
        IniCase{"a blank before = makes another key", "[USERS]\nTestCode =1\n", "USERS",
                "TestCode", "DEF"},
        IniCase{"section names are matched exactly", "[users]\nTestCode=1\n", "USERS",
                "TestCode", "DEF"},
        IniCase{"the section ends at the next [", "[USERS]\n[OTHER]\nTestCode=1\n", "USERS",
                "TestCode", "DEF"},
        IniCase{"a line starting with [ ends it even if it is no header",
                "[USERS]\n[broken\nTestCode=1\n", "USERS", "TestCode", "DEF"},
        IniCase{"the first matching line wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        IniCase{"keys of another section are not taken", "[B]\nk=2\n[A]\nj=1\n", "A", "k", "DEF"},
        IniCase{"last line without a line end", "[A]\nk=last", "A", "k", "last"},
        IniCase{"no section at all", "k=1\n", "A", "k", "DEF"},
        IniCase{"empty text", "", "A", "k", "DEF"},
        IniCase{"Japanese keys and values", "[税務]\n借方科目=法人税､住民税及び事業税\n", "税務",
                "借方科目", "法人税､住民税及び事業税"}));

TEST(IniFile, MissingFileGivesTheDefault) {
  qn::testing::TempDir dir;
  EXPECT_EQ(qn::readIni(dir / "none.ini", "USERS", "TestCode", "d"), "d");
  EXPECT_EQ(qn::readIni(dir.path(), "USERS", "TestCode", "d"), "d") << "a folder is no file";
  auto f = dir.write("Q_NORDE.ini", "[USERS]\r\nTestCode=on\r\n");
  EXPECT_EQ(qn::readIni(f, "USERS", "TestCode"), "on");
}

}  // namespace
