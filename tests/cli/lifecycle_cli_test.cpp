/*
 * Tests the commands that work on whole data files and data sets: list, demo, delete-simulation,
 * delete-year, show, add-simulation, rename-simulation, carry-over, backup, read and delete-file.
 * Each test gets a fresh demo home holding years 40 to 42 and one simulation of year 42. DemoHome
 * only exposes the base class's call() as run().
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using qn::testing::CliRun;
using qn::testing::lines;
using qn::testing::qnorde;

struct DemoHome : qn::testing::DemoHome {
  CliRun run(std::vector<std::string> args) const { return call(std::move(args)); }
};

const std::string kDemo = "デモ建設株式会社";

TEST(LifecycleCli, TheDemonstrationCompanyIsListedWithItsYearsAndSimulation) {
  DemoHome h;
  CliRun list = h.run({"list"});
  ASSERT_EQ(list.code, 0) << list.err;
  // A heading line, then one line per data set: file, 事業年度, SeqNo, title and label. Years 40 to 42
  // have SeqNo 0 to 2, and the simulation shares year 42's SeqNo.
  EXPECT_EQ(lines(list.out),
            (std::vector<std::string>{
                "file\t事業年度\tSeqNo\tﾀｲﾄﾙ\tﾃﾞｰﾀﾗﾍﾞﾙ", kDemo + "\t40\t0\t実データ\t17年3月期",
                kDemo + "\t41\t1\t実データ\t18年3月期", kDemo + "\t42\t2\t実データ\t19年3月期",
                kDemo + "\t42\t2\tｼﾐｭﾚｰｼｮﾝ-001\t増資2,000万円"}));
  // Running `demo` again only reports that the file exists.
  EXPECT_EQ(h.run({"demo"}).out, kDemo + " は作成済みです。\n");
}

TEST(LifecycleCli, AListShowsEveryGoodFileAndNamesEachItCannotShowWithTheReason) {
  DemoHome h;
  const std::string good = h.run({"list"}).out;
  const auto userDb = h.dir / "DataBase/userDb";
  h.dir.write("DataBase/userDb/壊れ.jmb", "not a database");
  // Two bad files: one that is not a database at all, and a copy of the SourceDb file, which opens
  // but is not a Q_Norde data file.
  std::filesystem::copy_file(h.dir / "DataBase/SourceDb/Q_Norde.jmb", userDb / "空.jmb");

  CliRun list = h.run({"list"});
  // Exit 1, yet stdout is exactly the earlier listing, and stderr has one line per bad file with
  // its reason.
  EXPECT_EQ(list.code, 1);
  EXPECT_EQ(list.out, good) << "the other company is still listed";
  EXPECT_EQ(lines(list.err),
            (std::vector<std::string>{
                "qnorde: 壊れ.jmb: 開けません (データベースではないか、パスワードが違います)",
                "qnorde: 空.jmb: Q_Nordeのデータベースではありません"}));

  // A command inside one file reads only that file: the others do not stop
  // it, and a file that is not a data file is named as such.
  CliRun del = h.run({"delete-simulation", kDemo, "--year", "42", "--sim", "1", "--yes"});
  // This command reads only the demo file, so the bad files beside it do not stop it.
  EXPECT_EQ(del.code, 0) << del.err;
  EXPECT_EQ(h.run({"show", kDemo, "--year", "42", "--sim", "1"}).err,
            "qnorde: ｼﾐｭﾚｰｼｮﾝ1 がありません\n");
  CliRun empty = h.run({"delete-year", "空", "--year", "42", "--yes"});
  EXPECT_EQ(empty.code, 1);
  EXPECT_NE(empty.err.find("空.jmbはQ_Nordeのデータベースではありません。"), std::string::npos)
      << empty.err;

  // The wrong password in the INI file opens nothing: no empty success.
  std::filesystem::remove(userDb / "壊れ.jmb");
  std::filesystem::remove(userDb / "空.jmb");
  // With the wrong password even the demo file cannot be opened; list prints only its heading,
  // exits 1 and names the file.
  h.dir.write("Q_NORDE.ini", "[USERS]\nTestCode=\n[DataBase]\nPassword=WRONG\n");
  CliRun locked = h.run({"list"});
  EXPECT_EQ(locked.code, 1);
  EXPECT_EQ(lines(locked.out).size(), 1u) << "only the heading";
  EXPECT_EQ(
      lines(locked.err),
      (std::vector<std::string>{
          "qnorde: " + kDemo + ".jmb: 開けません (データベースではないか、パスワードが違います)"}));
}

TEST(LifecycleCli, SimulationsAreAddedRenamedAndDeletedWithTheirChecks) {
  DemoHome h;
  CliRun add = h.run({"add-simulation", kDemo, "--year", "42", "--title", "外注費削減"});
  ASSERT_EQ(add.code, 0) << add.err;
  // Simulation 1 already exists, so the new one is numbered 002.
  EXPECT_EQ(add.out, "ｼﾐｭﾚｰｼｮﾝ-002\t外注費削減\n");
  CliRun dup = h.run({"add-simulation", kDemo, "--year", "42", "--title", "外注費削減"});
  EXPECT_NE(dup.code, 0);
  EXPECT_NE(dup.err.find("入力されたｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙは既に存在します。"), std::string::npos);

  CliRun rename =
      h.run({"rename-simulation", kDemo, "--year", "42", "--sim", "2", "--title", "増資2,000万円"});
  // A title already used as another simulation's label is refused, like the duplicate title above.
  EXPECT_NE(rename.code, 0) << "another simulation's label";
  ASSERT_EQ(
      h.run({"rename-simulation", kDemo, "--year", "42", "--sim", "2", "--title", "原価低減"}).code,
      0);

  CliRun refused = h.run({"delete-simulation", kDemo, "--year", "42", "--sim", "1"});
  EXPECT_NE(refused.code, 0) << "a confirmation without --yes is refused";
  EXPECT_NE(refused.err.find("を削除しますか？"), std::string::npos) << refused.err;
  CliRun del = h.run({"delete-simulation", kDemo, "--year", "42", "--sim", "1", "--yes"});
  ASSERT_EQ(del.code, 0) << del.err;
  auto list = lines(h.run({"list"}).out);
  // After simulation 1 is deleted, the renamed simulation 2 moves to number 1 and keeps its label.
  EXPECT_EQ(list.back(), kDemo + "\t42\t2\tｼﾐｭﾚｰｼｮﾝ-001\t原価低減") << "2 became 1";
  CliRun show = h.run({"show", kDemo, "--year", "42", "--sim", "1"});
  ASSERT_EQ(show.code, 0) << show.err;
  EXPECT_NE(show.out.find("\"データラベル\": \"原価低減\""), std::string::npos);
}

TEST(LifecycleCli, YearsAreCarriedOverAndDeleted) {
  DemoHome h;
  // carry-over from simulation 1 makes year 43 with SeqNo 3 and label 20年3月期.
  ASSERT_EQ(h.run({"carry-over", kDemo, "--from-sim", "1"}).code, 0);
  EXPECT_EQ(lines(h.run({"list"}).out).back(), kDemo + "\t43\t3\t実データ\t20年3月期");
  EXPECT_NE(h.run({"delete-year", kDemo, "--year", "43"}).code, 0);
  ASSERT_EQ(h.run({"delete-year", kDemo, "--year", "43", "--yes"}).code, 0);
  // Five lines: the heading plus the four data sets that were there before the carry-over.
  EXPECT_EQ(lines(h.run({"list"}).out).size(), 5u);
  EXPECT_NE(h.run({"show", kDemo, "--year", "43"}).code, 0);
}

TEST(LifecycleCli, FilesAreBackedUpReadInAndDeleted) {
  DemoHome h;
  const std::string backup = (h.dir / "backup.jmb").string();
  CliRun b = h.run({"backup", kDemo, backup});
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_TRUE(std::filesystem::exists(backup));
  // A backup aimed at the data file itself is refused.
  CliRun onto = h.run({"backup", kDemo, (h.dir / "DataBase/userDb" / (kDemo + ".jmb")).string()});
  EXPECT_NE(onto.code, 0) << "not onto the data file itself";

  std::filesystem::copy_file(backup, h.dir / "写し.jmb");
  CliRun read = h.run({"read", (h.dir / "写し.jmb").string()});
  ASSERT_EQ(read.code, 0) << read.err;
  // The file is added under its stem, 写し.
  EXPECT_EQ(read.out, "写しをQ_Nordeデータベースに追加しました。\n");
  EXPECT_NE(h.run({"read", (h.dir / "写し.jmb").string()}).code, 0) << "overwriting asks first";
  EXPECT_NE(h.run({"delete-file", "写し"}).code, 0);
  ASSERT_EQ(h.run({"delete-file", "写し", "--yes"}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(h.dir / "DataBase/userDb/写し.jmb"));
  // A name that climbs out of userDb is refused even with --yes.
  EXPECT_NE(h.run({"delete-file", "../../x", "--yes"}).code, 0);
}

}  // namespace
