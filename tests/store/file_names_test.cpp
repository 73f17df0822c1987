#include "store/file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFileNames, CompanyNamesThatStayInTheFolderAreAccepted) {
  for (const char* ok : {"株式会社山田建設", "(有)佐藤工務店", "ABC Construction", "Q.Norde",
                         "山田建設　本社", "CONSOLE", "COM0", "①髙橋組"})
    EXPECT_TRUE(qn::store::isValidDataFileName(ok)) << ok;
}

TEST(DataFileNames, NamesThatCouldLeaveTheFolderOrNameADeviceAreRefused) {
  for (const char* bad : {"", "   ", "..", ".", "../etc/passwd", "a/b", "a\\b", "C:data", "a*b",
                          "a?b", "a\"b", "a<b", "a>b", "a|b", "CON", "con", "nul.txt", "COM1",
                          "lpt9", "Aux.jmb", " lead", "trail ", "end.", ".hidden", "tab\there",
                          "\xff\xfe"})
    EXPECT_FALSE(qn::store::isValidDataFileName(bad)) << bad;
  EXPECT_FALSE(qn::store::isValidDataFileName(std::string(101, 'a')));
  EXPECT_TRUE(qn::store::isValidDataFileName(std::string(100, 'a')));
  EXPECT_NE(qn::store::dataFileNameProblem("a/b").find("/"), std::string::npos);
}

}  // namespace
