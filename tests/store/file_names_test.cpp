/*
 * Checks the rules for data-file names: which names stay inside the data folder, which are refused
 * as path tricks, device names, invisible or control characters or excess length, and how a lookup
 * matches a requested name against existing files regardless of case, character width and Unicode
 * composition.
 */
#include "store/file_names.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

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
  // The length limit falls between these two: 100 single-byte characters pass and 101 fail.
  EXPECT_FALSE(qn::store::isValidDataFileName(std::string(101, 'a')));
  EXPECT_TRUE(qn::store::isValidDataFileName(std::string(100, 'a')));
  // The failure message has to quote the character that was refused, so a bare refusal would fail
  // here.
  EXPECT_NE(qn::store::checkDataFileName("a/b").failure().message.find("/"), std::string::npos);
}

TEST(DataFileNames, InvisibleControlAndOverlongNamesAreRefused) {
  std::string kanji78, kanji60;
  for (int i = 0; i < 78; ++i) kanji78 += "漢";
  for (int i = 0; i < 60; ++i) kanji60 += "漢";
  for (const std::string& bad :
       {std::string("山田\u200B建設"), std::string("\uFEFF山田建設"), std::string("山田\u202E建設"),
        std::string("山田\u2066建設"), std::string("山田\u0085建設"), std::string("山田\u2028建設"),
        kanji78})
    EXPECT_FALSE(qn::store::isValidDataFileName(bad)) << bad;
  // Seventy-eight three-byte kanji make 234 bytes and fail with a message about bytes, while sixty
  // make 180 and pass, so the cap is counted in UTF-8 bytes, not characters.
  EXPECT_NE(qn::store::checkDataFileName(kanji78).failure().message.find("バイト"), std::string::npos);
  EXPECT_TRUE(qn::store::isValidDataFileName(kanji60)) << "180 bytes fit";
}

TEST(DataFileNames, LookAlikeNamesFindOneFile) {
  qn::testing::TempDir dir;
  dir.write("DEMO.jmb", "x");
  dir.write("Caf\u00E9.jmb", "x");  // é composed
  // Fullwidth letters and case differences all resolve to the stored DEMO.jmb, while DEM0 with a
  // zero finds nothing.
  for (const char* same : {"DEMO", "demo", "ｄｅｍｏ", "ＤＥＭＯ"})
    EXPECT_EQ(qn::store::findDataFile(dir.path(), same), dir / "DEMO.jmb") << same;
  // An e followed by a combining acute finds the file stored with the composed é, and the base
  // name comes back composed.
  EXPECT_EQ(qn::store::findDataFile(dir.path(), "Cafe\u0301"), dir / "Caf\u00E9.jmb")
      << "e + combining acute";
  EXPECT_FALSE(qn::store::findDataFile(dir.path(), "DEM0"));
  EXPECT_EQ(qn::store::dataFileBaseName("Cafe\u0301"), "Caf\u00E9");
}

}  // namespace
