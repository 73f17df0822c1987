/*
 * Exports the score tables as one CSV per table and imports them back through the command line.
 * Home makes a program folder with `init` and reads every table through `db rows`. Each test
 * compares the stored rows before and after an export or import. An import must accept either X1
 * scale, and also files with a provenance column. It must reject a bad folder with one error line
 * naming the file and line, leaving every table unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "keishin/score_tables.h"
#include "store/embedded_data.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using qn::testing::CliRun;
using qn::testing::qnorde;
using qn::testing::readFile;
using qn::testing::TempDir;
namespace fs = std::filesystem;

// A program folder made by `qnorde init`, with the score tables as
// `qnorde db rows` shows them.
class Home {
 public:
  // init runs in the constructor, so every Home starts from the shipped tables.
  Home() { EXPECT_EQ(run({"init"}).code, 0); }

  // args is taken by value, so --home can be put in front without touching the caller's list.
  CliRun run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--home", dir.path().string()});
    return qnorde(std::move(args));
  }

  // Returns each table's `db rows` output keyed by table name; equal maps mean every row of every
  // score table is the same.
  std::map<std::string, std::string> scoreRows() const {
    std::map<std::string, std::string> rows;
    // The rows are read from the source database file inside the home folder.
    const std::string src = (dir / "DataBase/SourceDb/Q_Norde.jmb").string();
    for (std::string_view t : qn::keishin::kScoreTableNames) {
      CliRun r = run({"db", "rows", src, std::string(t)});
      EXPECT_EQ(r.code, 0) << r.err;
      rows[std::string(t)] = r.out;
    }
    return rows;
  }

  TempDir dir;
};

std::vector<std::string> fileLines(const fs::path& p) {
  return qn::testing::lines(readFile(p));
}

void writeLines(const fs::path& p, const std::vector<std::string>& lines) {
  // Binary mode, so there is no newline translation; every line, the last included, ends in "\n".
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << "\n";
}

TEST(TablesCli, ExportThenImportLeavesEveryTableAsItWas) {
  Home home;
  const auto before = home.scoreRows();
  // Rows are tab-separated with a trailing empty field; before any import, X1 holds a row with
  // score 2565 and 2000 in the next column.
  ASSERT_NE(before.at("X1").find("2565\t2000\t\n"), std::string::npos) << before.at("X1");

  const fs::path out = home.dir / "tables";
  CliRun exported = home.run({"tables", "export", out.string()});
  ASSERT_EQ(exported.code, 0) << exported.err;
  for (std::string_view t : qn::keishin::kScoreTableNames)
    EXPECT_TRUE(fs::exists(out / (std::string(t) + ".csv"))) << t;
  // The header is 点数 followed by the table name, with no provenance column after it.
  EXPECT_EQ(fileLines(out / "X2.csv").front(), "点数,X2") << "no provenance column";
  // W3 exports a header plus 31 year rows.
  EXPECT_EQ(fileLines(out / "W3.csv").size(), 32u) << "header and 31 years";

  CliRun imported = home.run({"tables", "import", out.string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(home.scoreRows(), before);

  // A second export of the imported tables writes the same bytes.
  const fs::path again = home.dir / "again";
  ASSERT_EQ(home.run({"tables", "export", again.string()}).code, 0);
  for (std::string_view t : qn::keishin::kScoreTableNames) {
    const std::string name = std::string(t) + ".csv";
    // Comparing bytes catches formatting drift that the row comparison alone would miss.
    EXPECT_EQ(readFile(again / name), readFile(out / name)) << name;
  }
}

TEST(TablesCli, AnImportReplacesTheTablesAndTheShippedFilesRestoreThem) {
  Home home;
  const auto before = home.scoreRows();
  const fs::path out = home.dir / "tables";
  ASSERT_EQ(home.run({"tables", "export", out.string()}).code, 0);
  auto w1 = fileLines(out / "W1.csv");
  // Line index 4 is the fifth line, counting the header as index 0; it holds W1's ④ item with its
  // two figures.
  ASSERT_EQ(w1[4], "④建設業退職金共済制度加入の有無,7.5,0");
  w1[4] = "④建設業退職金共済制度加入の有無,10,-1.25";
  writeLines(out / "W1.csv", w1);
  // The X1 点数 column may hold either of the two scales.
  auto x1 = fileLines(out / "X1.csv");
  const auto& former = qn::keishin::Class経審Tables_Serach::x1Scale(false);
  for (std::size_t r = 0; r < former.size(); ++r)
    x1[r + 1] = std::to_string(static_cast<int>(former[r])) + x1[r + 1].substr(x1[r + 1].find(','));
  writeLines(out / "X1.csv", x1);
  CliRun imported = home.run({"tables", "import", out.string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(home.scoreRows().at("W1").find("④建設業退職金共済制度加入の有無\t10\t-1.25\n"),
            std::string::npos);
  // After the import, X1 starts at 2499, so the alternate scale is accepted in the 点数 column.
  EXPECT_NE(home.scoreRows().at("X1").find("2499\t2000\t\n"), std::string::npos);

  // The files the program is built from carry a provenance column.
  const fs::path shipped = home.dir / "shipped";
  fs::create_directories(shipped);
  // Writes each embedded data file under its own name, giving a folder laid out like an export.
  for (const auto& f : qn::store::embeddedDataFiles())
    std::ofstream(shipped / std::string(f.name), std::ios::binary) << f.content;
  CliRun r = home.run({"tables", "import", shipped.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // Importing the shipped files undoes both edits above and brings back the rows of a fresh home.
  EXPECT_EQ(home.scoreRows(), before);
}

// One refused import: which export file to damage, how to damage its lines, and a fragment of the
// error this must cause.
struct BadImport {
  const char* what;
  const char* file;                                      // the file spoiled
  std::function<void(std::vector<std::string>&)> spoil;  // on its lines
  const char* message;                                   // part of the error line
};

TEST(TablesCli, AnImportWithABadFileNamesFileAndLineAndChangesNothing) {
  const std::vector<BadImport> cases = {
      {"wrong header", "X2.csv", [](auto& l) { l[0] = "点数,X3"; },
       "X2.csv:1: 2 列目が「X3」です。「X2」でなければなりません"},
      {"provenance not last", "X2.csv", [](auto& l) { l[0] = "provenance,点数"; },
       "X2.csv:1: 1 列目が「provenance」です"},
      {"a column too many", "X2.csv", [](auto& l) { l[0] += ",備考"; },
       "X2.csv:1: 見出しの列数が 3 です"},
      {"a gap between bands", "X2-1.csv", [](auto& l) { l[3] = "20,242,270"; },
       "X2-1.csv:4: max（未満） 270 が上の行の min（以上） 280 と違います"},
      {"two bands swapped", "X2-2.csv", [](auto& l) { std::swap(l[2], l[3]); },
       "X2-2.csv:3: max（未満） 518 が上の行の min（以上） 570"},
      {"a top band the program does not show", "X2-1.csv", [](auto& l) { l[1] = "22,330,"; },
       "X2-1.csv:2: 最上位の帯が 330 から始まっています。最上位の帯は 324以上 です"},
      {"a non-number", "Z.csv", [](auto& l) { l[5] = "1704,abc,7060"; },
       "Z.csv:6: 列「min（以上）」の「abc」は数値ではありません"},
      {"an empty score", "Z.csv", [](auto& l) { l[5] = ",5430,7060"; },
       "Z.csv:6: 列「点数」が空です"},
      {"a sum left out", "W.csv", [](auto& l) { l.erase(l.begin() + 10); },
       "W.csv:11: W0 90 が 92 の次になっていません"},
      {"a score that falls with more points", "X2.csv", [](auto& l) { l[2] = "960,43"; },
       "X2.csv:3: 点数 960 が上の大きい合計の 954"},
      {"a year left out", "W3.csv", [](auto& l) { l.erase(l.begin() + 3); },
       "W3.csv:4: max（未満） 8 が 6 の次になっていません"},
      {"a W1 item missing", "W1.csv", [](auto& l) { l.erase(l.begin() + 5); },
       "W1.csv: 「⑤退職一時金制度導入の有無」の行がありません"},
      {"a W1 item twice", "W1.csv", [](auto& l) { l.push_back(l[1]); },
       "W1.csv:9: 「①雇用保険加入の有無」の行が 2 つあります"},
      {"X1 one band short", "X1.csv", [](auto& l) { l.pop_back(); },
       "X1.csv: 行数が 44 です。この表は 45 行でなければなりません"},
      {"an X1 score off the scale it starts with", "X1.csv",
       [](auto& l) { l[4] = "2000,1000,1200"; },
       "X1.csv:5: 列「点数」4 行目の 2000 は新基準の表の 2224 と違います。X1 の点数は審査基準日で"
       "選ぶ新基準・旧基準の二つの表に決まっていて、取り込んだ値は使われません"},
      {"an X1 column that is neither scale", "X1.csv", [](auto& l) { l[1] = "2600,2000,"; },
       "X1.csv:2: 列「点数」1 行目の 2600 は新基準の 2565 とも旧基準の 2499 とも違います。"},
      {"an accident band out of step", "W2.csv",
       [](auto& l) { l[2] = "50,100,0,0,0,0.6,0.7,1.2,1.2,1.8,1.8,2.4,2.4,3,3,99999"; },
       "W2.csv:3: 「20(min)」0.7 が「25(max)」0.6 と違います"},
      {"a staff band out of step", "W4.csv",
       [](auto& l) { l[1] = "100,99999,5,9999,4,5,3,4,2,3,1,2,0,0.5"; },
       "W4.csv:2: 「0(max)」0.5 が「2(min)」1 と違います"},
      {"a field missing", "W4.csv", [](auto& l) { l[3] = "10,40,2"; },
       "W4.csv:4: 項目数が 3 です。14 でなければなりません"},
  };
  Home home;
  const auto before = home.scoreRows();
  for (const auto& c : cases) {
    // Each case removes the folder and exports afresh, so no earlier spoil carries over.
    const fs::path dir = home.dir / "bad";
    fs::remove_all(dir);
    ASSERT_EQ(home.run({"tables", "export", dir.string()}).code, 0);
    // A valid change to a table checked before the bad file: it must not land.
    auto w1 = fileLines(dir / "W1.csv");
    // This is a valid edit to W1, a table checked before the bad file. The final rows check shows
    // it never lands, so an import stores nothing unless every file passes.
    w1[1] = "①雇用保険加入の有無,0,-99";
    writeLines(dir / "W1.csv", w1);
    auto lines = fileLines(dir / c.file);
    c.spoil(lines);
    writeLines(dir / c.file, lines);

    CliRun r = home.run({"tables", "import", dir.string()});
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    // Exactly one newline on stderr: one error line per refused import.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": one line";
  }
  // Compared once after all cases, showing that none of the refused imports changed a table.
  EXPECT_EQ(home.scoreRows(), before);
}

TEST(TablesCli, AMissingFileOrFolderIsNamed) {
  Home home;
  const fs::path dir = home.dir / "tables";
  ASSERT_EQ(home.run({"tables", "export", dir.string()}).code, 0);
  // Removing W3.csv leaves the folder incomplete; the error names the file and the folder it
  // looked in.
  fs::remove(dir / "W3.csv");
  CliRun r = home.run({"tables", "import", dir.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("W3.csv: " + dir.string() + " にありません"), std::string::npos) << r.err;

  // Without DIR, the usage line is printed with exit code 2, which is distinct from the 1 of a
  // refused import.
  CliRun usage = home.run({"tables", "import"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_NE(usage.err.find("tables import DIR"), std::string::npos) << usage.err;

  TempDir empty;
  // This home was never initialised, so export has no tables to read and must fail with a message.
  CliRun noFolder =
      qnorde({"--home", empty.path().string(), "tables", "export", (empty / "out").string()});
  EXPECT_NE(noFolder.code, 0);
  EXPECT_FALSE(noFolder.err.empty());
}

}  // namespace
