/*
 * Tests how the app context resolves its program folder and derives its data folders and file
 * paths from it. It also tests reading and resetting the saved data selection through a
 * MemorySettings store, and reading Q_NORDE.ini from a temporary program folder. The settings
 * tests check numeric parsing with defaults and the table of known keys with their default texts.
 */
#include "app/context.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, OptionBeatsEnvironmentBeatsExecutableFolder) {
  EXPECT_EQ(qn::resolveProgramFolder(std::string("/opt/a/"), "/env", "/exe"), fs::path("/opt/a/"));
  EXPECT_EQ(qn::resolveProgramFolder(std::nullopt, "/env/x", "/exe"), fs::path("/env/x"));
  EXPECT_EQ(qn::resolveProgramFolder(std::nullopt, "", "/exe/bin"), fs::path("/exe/bin"));
  // An empty option falls through like a missing one, and a null environment value like an empty
  // one.
  EXPECT_EQ(qn::resolveProgramFolder(std::string(""), nullptr, "/exe"), fs::path("/exe"));
  // A relative option is taken from the current directory.
  EXPECT_TRUE(qn::resolveProgramFolder(std::string("rel"), nullptr, "/exe").is_absolute());
}

TEST(ProgramFolder, FoldersHangBelowIt) {
  qn::AppContext ctx;
  qn::setFolders(ctx, "/p");
  EXPECT_EQ(ctx.sourceDbFolder, fs::path("/p/DataBase/SourceDb"));
  EXPECT_EQ(ctx.userDbFolder, fs::path("/p/DataBase/userDb"));
  EXPECT_EQ(ctx.sourceDatabase(), fs::path("/p/DataBase/SourceDb/Q_Norde.jmb"));
  EXPECT_EQ(ctx.dataFilePath("株式会社山田建設"), fs::path("/p/DataBase/userDb/株式会社山田建設.jmb"));
  EXPECT_EQ(ctx.iniFile(), fs::path("/p/Q_NORDE.ini"));
}

// DBpath, Mode and SymNo are not taken as stored: DBpath comes back as the user data folder, and
// Mode and SymNo as 0. DB, NenDo and SeqNo keep their stored values.
TEST(Selection, ReadForcesTheUserFolderAndOpensTheRealDataFirst) {
  qn::AppContext ctx;
  qn::setFolders(ctx, "/p");
  qn::MemorySettings s;
  s.setValue("Users", "DB", "山田建設");
  s.setValue("Users", "DBpath", "/somewhere/else");
  s.setValue("Users", "Mode", "1");
  s.setValue("Users", "SymNo", "3");
  s.setValue("Users", "NenDo", "25");
  s.setValue("Users", "SeqNo", "2");
  qn::readSelection(ctx, s);
  EXPECT_EQ(ctx.selection.DB, "山田建設");
  EXPECT_EQ(ctx.selection.DBpath, ctx.userDbFolder);
  EXPECT_EQ(ctx.selection.Mode, 0);
  EXPECT_EQ(ctx.selection.SymNo, 0);
  EXPECT_EQ(ctx.selection.NenDo, 25);
  EXPECT_EQ(ctx.selection.SeqNo, 2);
}

TEST(Selection, MissingKeysReadAsTheirDefaultsAndResetWritesZeros) {
  qn::AppContext ctx;
  qn::setFolders(ctx, "/p");
  qn::MemorySettings s;
  qn::readSelection(ctx, s);
  EXPECT_EQ(ctx.selection.DB, "");
  EXPECT_EQ(ctx.selection.NenDo, 0);

  s.setValue("Users", "DB", "old");
  s.setValue("Users", "SymNo", "4");
  // Reset overwrites whatever was stored: DB becomes empty rather than the "x" default passed to
  // text, DBpath becomes the user folder, and the four numbers become "0".
  qn::resetSelection(ctx, s);
  EXPECT_EQ(s.text("Users", "DB", "x"), "");
  EXPECT_EQ(s.text("Users", "DBpath"), ctx.userDbFolder.string());
  for (const char* key : {"Mode", "NenDo", "SymNo", "SeqNo"})
    EXPECT_EQ(s.text("Users", key), "0") << key;
}

TEST(IniSettings, TestCodeFlagAndPasswordComeFromTheProgramFolder) {
  qn::testing::TempDir dir;
  qn::AppContext ctx;
  qn::setFolders(ctx, dir.path());
  // With no Q_NORDE.ini in the fresh folder, the flag is off and the password is empty; each later
  // call reads the file just written.
  qn::readIniSettings(ctx);
  EXPECT_FALSE(ctx.testCode);
  EXPECT_EQ(qn::dataPassword(ctx), "");

  dir.write("Q_NORDE.ini", "[USERS]\r\nTestCode=\r\n[DataBase]\r\nPassword=pw\r\n");
  qn::readIniSettings(ctx);
  EXPECT_FALSE(ctx.testCode) << "an empty TestCode leaves the extended items off";
  EXPECT_EQ(qn::dataPassword(ctx), "pw");

  dir.write("Q_NORDE.ini", "[USERS]\r\nTestCode=1\r\n");
  qn::readIniSettings(ctx);
  EXPECT_TRUE(ctx.testCode);
}

TEST(Settings, NumbersReadBackWithTheirDefaults) {
  qn::MemorySettings s;
  EXPECT_EQ(s.integer("決算月数", "前期", 12), 12);
  s.setValue("決算月数", "前期", "6");
  EXPECT_EQ(s.integer("決算月数", "前期", 12), 6);
  s.setValue("決算月数", "前期", "abc");
  EXPECT_EQ(s.integer("決算月数", "前期", 12), 12) << "unreadable text gives the default";
  s.setValue("税務計算連動", "貸方1%", "0.3");
  EXPECT_DOUBLE_EQ(s.real("税務計算連動", "貸方1%", 0.5), 0.3);
  // Surrounding spaces are ignored, and "2.0" reads as the whole number 2.
  s.setValue("Kishin", "KanAvrg", " 1 ");
  EXPECT_EQ(s.integer("Kishin", "KanAvrg", 0), 1);
  s.setValue("Kishin", "KanAvrg", "2.0");
  EXPECT_EQ(s.integer("Kishin", "KanAvrg", 0), 2);
}

TEST(Settings, TheKnownKeysCarryTheirDefaults) {
  struct Expect {
    const char* section;
    const char* key;
    const char* def;
  };
  // Each entry gives a section, a key and the default text the settings table must hold for that
  // key.
  for (const Expect& e : {Expect{"Users", "SymNo", "1"}, Expect{"RenDou", "完工高(実)", "1"},
                          Expect{"RenDou", "完工高(Sym)", "0"},
                          Expect{"年度繰越", "PL_CMD", "0"}, Expect{"年度繰越", "BS_CMD", "1"},
                          Expect{"年度繰越", "企業情報_加算方法", "3"},
                          Expect{"年度繰越", "企業情報_加算年数", "1"},
                          Expect{"税務計算連動", "sSymu連動", "1"},
                          Expect{"税務計算連動", "借方科目", "法人税､住民税及び事業税"},
                          Expect{"税務計算連動", "貸方2%", "0.5"},
                          Expect{"決算月数", "前々々々々期", "12"},
                          Expect{"ZenMainPic", "Width", "3540"},
                          Expect{"FrmMain", "WindowState", "2"}}) {
    const qn::SettingKey* k = qn::findSetting(e.section, e.key);
    ASSERT_NE(k, nullptr) << e.section << "/" << e.key;
    ASSERT_NE(k->defaultText, nullptr) << e.key;
    EXPECT_STREQ(k->defaultText, e.def) << e.section << "/" << e.key;
  }
  // An unknown key yields no entry, rather than an entry with a null default.
  EXPECT_EQ(qn::findSetting("Users", "Nothing"), nullptr);
}

}  // namespace

namespace {

TEST(Settings, KnownIntegersTakeTheTablesDefault) {
  qn::MemorySettings s;
  EXPECT_EQ(s.knownInteger("決算月数", "前期"), 12);
  EXPECT_EQ(s.knownInteger("年度繰越", "BS_CMD"), 1);
  EXPECT_EQ(s.knownInteger("Users", "SymNo"), 1);
  // A key missing from the table reads as 0, and a stored value overrides the table's default.
  EXPECT_EQ(s.knownInteger("Users", "NoSuchKey"), 0);
  s.setValue("決算月数", "前期", "6");
  EXPECT_EQ(s.knownInteger("決算月数", "前期"), 6);
}

}  // namespace
