/*
 * Tests the commands that create, import, back up and delete data files, and those that delete or
 * rename simulations and delete fiscal years. Each runs against real password-protected files in a
 * temporary program folder. Folder makes data files by copying the source database, reads rows
 * back as "title|SeqNo|label" strings and compares whole files table by table. ScriptedDialogs
 * answers each confirmation from its queue and records the boxes, status lines and progress it
 * received, and the tests check these. Every command takes the catalogue by reference and updates
 * it, so the tests also check its files, labels and selected position afterwards.
 */
#include "session/lifecycle.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <map>

#include "app/dialogs.h"
#include "app/settings.h"
#include "store/database.h"
#include "store/file_names.h"
#include "store/source_db.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/value_literals.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::store;
using namespace qn::session;
using qn::Icon;
using qn::testing::readFile;
using qn::testing::ScriptedDialogs;
using qn::testing::TempDir;
using Lines = std::vector<std::string>;

// A command's result that is a success.
const std::optional<Reason> kDone;

using qn::testing::I;
using qn::testing::S;

struct Folder : qn::testing::ProgramFolder {
  // A reference to the base's password, kept short for the many calls that take it.
  const std::string& pw = password;
  fs::path path(const std::string& base) const { return ctx.dataFilePath(base); }
  // A data file as the program makes one (a copy of the source database).
  Database newFile(const std::string& base, const fs::path& at = {}) {
    // With no folder the file goes where the program keeps its data files. Otherwise it is named
    // base.jmb under the given folder, as a file chosen for import would be.
    fs::path p = at.empty() ? path(base) : at / (base + ".jmb");
    fs::create_directories(p.parent_path());
    fs::copy_file(ctx.sourceDatabase(), p);
    // The copy is opened with the shared password, so later helpers can open it the same way.
    return std::move(*Database::open(p, OpenMode::ReadWrite, pw));
  }
  // The address of a catalogue position, as the tree gives it.
  DataSetAddress at(const DataFileCatalogue& cat, const CataloguePosition& p) const {
    auto a = addressOf(ctx, cat, p);
    EXPECT_TRUE(a.has_value());
    return a.value_or(DataSetAddress{});
  }
  DataFileCatalogue catalogue() {
    ScriptedDialogs quiet;
    DataFileCatalogue cat;
    // The catalogue is built with its own silent dialogs, so the boxes a test checks hold only
    // those of the command under test.
    EXPECT_TRUE(rebuildCatalogue(ctx, pw, quiet, cat));
    return cat;
  }
  // "ﾀｲﾄﾙ|SeqNo|データラベル" of every row, in stored order.
  Lines rows(const std::string& base, const char* table) const {
    Lines out;
    auto db = Database::open(path(base), OpenMode::ReadOnly, pw);
    Recordset rs = db->openTable(table);
    // SeqNo is read as text, so a value of -1 appears as "-1" in the expected lines.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      out.push_back(rs.text("ﾀｲﾄﾙ") + "|" + rs.text("SeqNo") + "|" + rs.text("データラベル"));
    return out;
  }
  std::map<std::string, std::vector<Row>> snapshot(const std::string& base) const {
    return snapshotAt(path(base));
  }
  // Every table's rows: what a copy made through the engine keeps (its
  // bytes differ, each file having its own salt).
  std::map<std::string, std::vector<Row>> snapshotAt(const fs::path& file) const {
    std::map<std::string, std::vector<Row>> out;
    auto db = Database::open(file, OpenMode::ReadOnly, pw);
    // A file that does not open as a database gives an empty map.
    if (!db) return out;
    for (const auto& t : db->tables()) out[t] = db->openTable(t).rows();
    return out;
  }
  // Makes every change of one table fail, as a locked or damaged table would.
  void breakTable(const std::string& base, const std::string& table) {
    sqlite3* raw = nullptr;
    // The file is opened directly with SQLite rather than through Database, and keyed with the
    // same password so the triggers can be written into it.
    ASSERT_EQ(sqlite3_open_v2(path(base).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_key(raw, pw.data(), static_cast<int>(pw.size()));
    // Triggers are added for DELETE and UPDATE only. Inserts still work, but any command that
    // removes or changes a row of that table aborts with "broken".
    for (const char* op : {"DELETE", "UPDATE"}) {
      std::string sql = std::string("CREATE TRIGGER \"stop_") + op + "\" BEFORE " + op + " ON " +
                        quoteIdent(table) + " BEGIN SELECT RAISE(ABORT, 'broken'); END";
      EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(raw);
  }
};

void put(Database& db, const char* table, const std::string& title, int seq,
         const std::string& label = "") {
  // The fiscal year is 10 plus SeqNo, so SeqNo 0, 1 and 2 give years 10, 11 and 12, and -1 gives
  // 9. The label defaults to empty, as it is on real data rows.
  ASSERT_TRUE(db.insertRow(table, {{"ﾀｲﾄﾙ", S(title)},
                                   {"事業年度", I(10 + seq)},
                                   {"SeqNo", I(seq)},
                                   {"データラベル", S(label)}}));
}

// File A: years 10, 11, 12 (SeqNo 0, 1, 2). Year 11 has simulations 案1, 案2
// and 案3 with their own rows, tax variants, copies of the earlier periods
// (":実データ(1)"), journal lines and summaries. Around them: year 10's own
// simulation 3 and year 12's copy of period 1 for its simulation 2, which
// no change to year 11's simulations may touch.
void makeThreeSimulations(Folder& f) {
  auto db = f.newFile("A");
  // Year 11 is SeqNo 1, the second year in the catalogue, which the tests address as year index 2.
  for (int seq : {0, 1, 2}) put(db, "企業情報", "実データ", seq);
  put(db, "企業情報", "ｼﾐｭﾚｰｼｮﾝ-001", 1, "案1");
  put(db, "企業情報", "ｼﾐｭﾚｰｼｮﾝ-002", 1, "案2");
  put(db, "企業情報", "ｼﾐｭﾚｰｼｮﾝ-003", 1, "案3");
  // This has the same title as 案3 but SeqNo 0: it is a simulation of year 10 that year 11's
  // commands must not touch.
  put(db, "企業情報", "ｼﾐｭﾚｰｼｮﾝ-003", 0, "前年の案3");
  for (int seq : {0, 1, 2}) put(db, "完工高", "実データ", seq);
  put(db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-002", 1, "案2");
  put(db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-003", 1, "案3");
  put(db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-002:実データ(1)", 0, "案2");
  put(db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-003:実データ(1)", 0, "案3");
  // SeqNo -1 is a second earlier period copied for 案3, so a renumbering must carry both of its
  // copies.
  put(db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-003:実データ(1)", -1, "案3");
  put(db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-003", 0, "前年の案3");
  // This row has SeqNo 1 yet is a copy for year 12's simulation 2. It keeps its title and label
  // when year 11's 案2 is deleted.
  put(db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-002:実データ(2)", 1, "翌年の案2");
  put(db, "税務2_MAIN", "実データ", 1);
  put(db, "税務2_MAIN", "ｼﾐｭﾚｰｼｮﾝ-002:連動ON/自動", 1, "案2");
  put(db, "税務2_MAIN", "ｼﾐｭﾚｰｼｮﾝ-003:連動ON/自動", 1, "案3");
  // 案3 has two tax variants, so a rename can be seen changing only the first.
  put(db, "税務2_MAIN", "ｼﾐｭﾚｰｼｮﾝ-003:連動ON/手動", 1, "案3");
  put(db, "税務2_MAIN", "ｼﾐｭﾚｰｼｮﾝ-003:実データ(1)", 1, "案3");
  put(db, "貸借対照表", "ｼﾐｭﾚｰｼｮﾝ-002", 1, "案2");
  put(db, "仕訳_2", "ｼﾐｭﾚｰｼｮﾝ-002", 1, "案2");
  // 案3 has two journal lines, and a rename relabels both of them.
  put(db, "仕訳_2", "ｼﾐｭﾚｰｼｮﾝ-003", 1, "案3");
  put(db, "仕訳_2", "ｼﾐｭﾚｰｼｮﾝ-003", 1, "案3");
  put(db, "samary", "ｼﾐｭﾚｰｼｮﾝ-002", 1, "案2");
  put(db, "samary", "ｼﾐｭﾚｰｼｮﾝ-003", 1, "案3");
}

// What the dialogs showed: kind, caption, text and icon of each box.
Lines seen(const ScriptedDialogs& d) {
  Lines out;
  // Icons other than warning and information collapse to "other".
  for (const auto& s : d.shown)
    out.push_back(s.kind + "|" + s.caption + "|" + s.text + "|" +
                  (s.icon == Icon::Warning       ? "warning"
                   : s.icon == Icon::Information ? "info"
                                                 : "other"));
  return out;
}

// A data file with one fiscal year.
void oneYearFile(Folder& f, const std::string& base, const fs::path& at = {}) {
  Database db = f.newFile(base, at);
  put(db, "企業情報", "実データ", 0);
}

Lines labelsOf(const DataFileCatalogue& cat, int file, int year) {
  Lines out;
  // year() takes a file and a year counted from 1, and the tests only pass ones that exist.
  for (const auto& s : cat.year(file, year)->simulations) out.push_back(s.dataLabel);
  return out;
}

// --- new data file ------------------------------------------------------------------

TEST(NewDataFile, RefusesATwentyFirstFileAndACancelledConfirmationMakesNothing) {
  Folder f;
  qn::MemorySettings settings;
  DataFileCatalogue full;
  // Twenty entries is full. The command refuses before any dialog and returns the refusal for the
  // caller to show.
  full.files.resize(20);
  ScriptedDialogs refused;
  const auto r = beginNewDataFile(f.ctx, settings, full, refused);
  EXPECT_EQ(r.reason(), Reason::Refused);
  EXPECT_TRUE(refused.shown.empty());
  EXPECT_EQ(r.failure().caption, "新規データ作成");
  EXPECT_EQ(r.failure().message, "ﾌｧｲﾙが一杯です。");

  ScriptedDialogs cancelled;
  // A no to the only confirmation cancels. The status line is written and no NoName file is made.
  cancelled.answers = {false};
  EXPECT_EQ(beginNewDataFile(f.ctx, settings, {}, cancelled).reason(), Reason::Cancelled);
  ASSERT_EQ(cancelled.shown.size(), 1u);
  EXPECT_EQ(cancelled.shown[0].caption, "新しいﾃﾞｰﾀﾌｧｲﾙの作成の確認");
  EXPECT_EQ(cancelled.status, Lines{"1:新規ﾃﾞｰﾀﾍﾞｰｽの作成ｷｬﾝｾﾙ。"});
  EXPECT_FALSE(fs::exists(f.path("NoName")));
}

TEST(NewDataFile, CopiesTheSourceAndReturnsTheMonthsAndTheWindowOfTheLastFile) {
  Folder f;
  qn::MemorySettings settings;
  // The 前期 setting of 6 fills the second entry of months, and the others stay 12.
  settings.setValue("決算月数", "前期", "6");
  ScriptedDialogs dialogs;
  dialogs.answers = {true};

  auto first = beginNewDataFile(f.ctx, settings, {}, dialogs);
  ASSERT_EQ(first.reason(), kDone);
  EXPECT_EQ(first->file, f.path("NoName"));
  // The copy is compared by rows, because its bytes differ from the source's.
  EXPECT_EQ(f.snapshotAt(first->file), f.snapshotAt(f.ctx.sourceDatabase()));
  EXPECT_EQ(first->months, (std::array<int, 6>{12, 6, 12, 12, 12, 12}));
  EXPECT_EQ(first->window, (qn::HistoryWindow{3, 2, 2, 2})) << "no file yet";

  // The last file has a short current year: the window grows to cover
  // 12, 24 and 36 months.
  DataFileCatalogue cat;
  // Only the last of the two files is read. Its periods run from -3 to the current one, which has
  // 6 months.
  cat.files.resize(2);
  cat.files[1].periods = {{-3, 12}, {-2, 12}, {-1, 12}, {0, 6}};
  dialogs.answers = {true};
  auto second = beginNewDataFile(f.ctx, settings, cat, dialogs);
  ASSERT_EQ(second.reason(), kDone);
  // Going back from the current period, 6 + 12 + 12 gives 30 months, short of 36. A fourth period
  // is therefore needed, so the first field becomes 4 instead of 3.
  EXPECT_EQ(second->window, (qn::HistoryWindow{4, 2, 2, 2}));
}

struct NameCase {
  std::string name;
  std::optional<Reason> outcome;
  std::string message;  // empty: none
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

class NewDataFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(NewDataFileName, TheFirstSaveNamesTheWorkFileAfterTheCompany) {
  Folder f;
  // ABC and the work file NoName already exist, so names that differ from them only in case
  // collide.
  f.newFile("ABC");
  f.newFile("NoName");
  ScriptedDialogs dialogs;
  auto named = nameNewDataFile(f.ctx, GetParam().name, dialogs);
  EXPECT_EQ(named.reason(), GetParam().outcome);
  if (GetParam().message.empty()) {
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(named.ok());
    // Success moves the work file to the company's name: the new path exists and NoName is gone.
    EXPECT_EQ(*named, f.path(GetParam().name));
    EXPECT_TRUE(fs::exists(*named));
    EXPECT_FALSE(fs::exists(f.path("NoName")));
  } else {
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_FALSE(named.ok());
    EXPECT_EQ(named.failure().caption, "新規データの保存");
    EXPECT_EQ(named.failure().message, GetParam().message);
    // A refused name leaves the work file where it was, and the refusal is returned rather than
    // shown.
    EXPECT_TRUE(fs::exists(f.path("NoName")));
  }
}

// A full-width space alone counts as no name. The messages for "a/b" and "CON" come from
// checkDataFileName itself, so these cases follow its wording.
INSTANTIATE_TEST_SUITE_P(
    Names, NewDataFileName,
    ::testing::Values(NameCase{"新会社", kDone, ""},
                      NameCase{"", Reason::Refused, "企業名を入力して下さい。"},
                      NameCase{"　", Reason::Refused, "企業名を入力して下さい。"},
                      NameCase{"abc", Reason::Refused, "abcは既に登録済みです。"},
                      NameCase{"noname", Reason::Refused, "nonameは既に登録済みです。"},
                      NameCase{"a/b", Reason::Refused, checkDataFileName("a/b").failure().message},
                      NameCase{"CON", Reason::Refused, checkDataFileName("CON").failure().message}));

// Besides the refusal, an empty name also writes the first status line.
TEST(NewDataFile, AnEmptyNameAlsoSetsTheStatus) {
  Folder f;
  ScriptedDialogs dialogs;
  EXPECT_FALSE(nameNewDataFile(f.ctx, "", dialogs).ok());
  EXPECT_EQ(dialogs.status, Lines{"1:企業名の入力がありません。"});
}

// --- import, evacuate, delete a file ----------------------------------------------------

const std::string kNotOurs =
    "指定されたデータはQ_Nordeデータベースではありません。\r\n再入力して下さい";

struct ImportRefusal {
  const char* what;
  const char* fileName;
  // Builds the chosen file at the given path before the import runs.
  void (*make)(Folder&, const fs::path&);
  std::string message;
};
void PrintTo(const ImportRefusal& c, std::ostream* os) {
  *os << c.what;
}

class ImportRefused : public ::testing::TestWithParam<ImportRefusal> {};

TEST_P(ImportRefused, ReopensTheDialogAndCopiesNothing) {
  Folder f;
  // The chosen file sits outside the user data folder, which must still be empty after the
  // refusal.
  const fs::path chosen = f.dir / "取込元" / GetParam().fileName;
  fs::create_directories(chosen.parent_path());
  GetParam().make(f, chosen);
  ScriptedDialogs dialogs;
  DataFileCatalogue cat;
  const auto r = importDataFile(f.ctx, f.pw, chosen, dialogs, cat);
  // ChooseAgain tells the caller to reopen the file dialog; the command itself shows no box.
  EXPECT_EQ(r.reason(), Reason::ChooseAgain);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(r.failure().caption, "データベースの取込");
  EXPECT_EQ(r.failure().message, GetParam().message);
  EXPECT_TRUE(fs::is_empty(f.ctx.userDbFolder));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportRefused,
    ::testing::Values(
        ImportRefusal{"not a database", "x.jmb",
                      [](Folder&, const fs::path& p) { std::ofstream(p) << "text"; }, kNotOurs},
        ImportRefusal{
            "a database without a fiscal year", "Q_Norde.jmb",
            [](Folder& f, const fs::path& p) { fs::copy_file(f.ctx.sourceDatabase(), p); },
            kNotOurs},
        ImportRefusal{"a name that cannot be a data file", "CON.jmb",
                      [](Folder& f, const fs::path& p) { oneYearFile(f, "CON", p.parent_path()); },
                      checkDataFileName("CON").failure().message}));

TEST(Import, CopiesTheFileInAndAsksBeforeReplacingOne) {
  Folder f;
  const fs::path from = f.dir / "取込元";
  // The file to import is made outside the data folder, with one year.
  oneYearFile(f, "C社", from);
  const fs::path chosen = from / "C社.jmb";
  ScriptedDialogs dialogs;
  DataFileCatalogue cat;
  ASSERT_EQ(importDataFile(f.ctx, f.pw, chosen, dialogs, cat).reason(), kDone);
  // Compared by rows, since the imported copy's bytes differ.
  EXPECT_EQ(f.snapshotAt(f.path("C社")), f.snapshotAt(chosen));
  // The catalogue passed in now lists the imported file.
  ASSERT_EQ(cat.files.size(), 1u);
  EXPECT_EQ(cat.files[0].baseName, "C社");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, "Q_Norde2 データベースの取込");
  EXPECT_EQ(dialogs.shown[0].text, "C社をQ_Nordeデータベースに追加しました。");

  // The chosen file changes; importing it again asks first.
  {
    auto db = Database::open(chosen, OpenMode::ReadWrite, f.pw);
    // A second year is added to the chosen file, so a replacement shows up as two years in the
    // catalogue.
    put(*db, "企業情報", "実データ", 1);
  }
  // The bytes are kept so that a refused overwrite can be checked byte for byte.
  const std::string before = readFile(f.path("C社"));
  // No comes first and must leave the existing copy untouched; yes then replaces it.
  for (bool yes : {false, true}) {
    ScriptedDialogs again;
    again.answers = {yes};
    EXPECT_EQ(importDataFile(f.ctx, f.pw, chosen, again, cat).reason(),
              yes ? kDone : Reason::Cancelled);
    ASSERT_FALSE(again.shown.empty());
    EXPECT_EQ(again.shown[0].kind, "yesno");
    EXPECT_EQ(again.shown[0].text, "C社は、既に存在しています上書きしますか？");
    if (yes)
      EXPECT_EQ(f.snapshotAt(f.path("C社")), f.snapshotAt(chosen));
    else
      EXPECT_EQ(readFile(f.path("C社")), before);
  }
  EXPECT_EQ(cat.files[0].years.size(), 2u);
  // Exactly one entry remains in the data folder after all the imports.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.ctx.userDbFolder), fs::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST(Evacuate, RefusesTheOpenFileAndTheSourceDatabase) {
  Folder f;
  f.newFile("A");
  // The source's bytes are kept to show that the second refusal leaves them untouched.
  const std::string source = readFile(f.ctx.sourceDatabase());
  ScriptedDialogs dialogs;
  // The open file under another spelling of its name.
  EXPECT_EQ(
      evacuateDataFile(f.ctx, f.pw, f.path("A"), f.ctx.userDbFolder / "a.JMB", dialogs).reason(),
      Reason::ChooseAgain);
  EXPECT_TRUE(dialogs.shown.empty());
  // The copy under the other spelling is refused before anything is written, so no a.JMB appears.
  EXPECT_FALSE(fs::exists(f.ctx.userDbFolder / "a.JMB"));

  // The lower-case name still names the source database in its folder, and that target is refused.
  const auto r =
      evacuateDataFile(f.ctx, f.pw, f.path("A"), f.ctx.sourceDbFolder / "q_norde.jmb", dialogs);
  EXPECT_EQ(r.reason(), Reason::ChooseAgain);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(r.failure().caption, "データの待避");
  EXPECT_EQ(r.failure().message, "Q_Norde.jmbへの書込みはできません。");
  EXPECT_EQ(readFile(f.ctx.sourceDatabase()), source);
}

TEST(Evacuate, CopiesOverAnExistingTargetAndReportsAFailureByItsNumber) {
  Folder f;
  f.newFile("A");
  // The target already holds text and is overwritten without any question.
  const fs::path target = f.dir.write("backup.jmb", "古い待避");
  ScriptedDialogs dialogs;
  ASSERT_EQ(evacuateDataFile(f.ctx, f.pw, f.path("A"), target, dialogs).reason(), kDone);
  EXPECT_EQ(f.snapshotAt(target), f.snapshotAt(f.path("A")));
  const std::string from = f.path("A").string(), to = target.string();
  // The box and the status line word the same move differently, so each is checked in full.
  EXPECT_EQ(dialogs.texts(), Lines{from + "　を　" + to + "に待避しました。。"});
  EXPECT_EQ(dialogs.shown[0].caption, "Q_Norde2 データの待避");
  EXPECT_EQ(dialogs.status, Lines{"1:" + from + "を" + to + "に待避しました。"});

  ScriptedDialogs failing;
  // The folder "ない" does not exist, so the copy fails. The failure is returned with its error
  // number, here ENOENT, and no box is shown.
  const auto r = evacuateDataFile(f.ctx, f.pw, f.path("A"), f.dir / "ない" / "x.jmb", failing);
  EXPECT_EQ(r.reason(), Reason::WriteFailed);
  EXPECT_TRUE(failing.shown.empty());
  EXPECT_EQ(r.failure().message, "エラー発生" + std::to_string(ENOENT));
}

class DeleteFileAnswers : public ::testing::TestWithParam<std::deque<bool>> {};

TEST_P(DeleteFileAnswers, EitherNoKeepsTheFile) {
  Folder f;
  oneYearFile(f, "A");
  auto cat = f.catalogue();
  ScriptedDialogs dialogs;
  // {false} stops at the first question and {true, false} at the second, so one box is shown per
  // answer given.
  dialogs.answers = GetParam();
  EXPECT_EQ(deleteDataFile(f.ctx, f.pw, f.path("A"), dialogs, cat).reason(), Reason::Cancelled);
  EXPECT_TRUE(fs::exists(f.path("A")));
  EXPECT_EQ(dialogs.shown.size(), GetParam().size());
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteFileAnswers,
                         ::testing::Values(std::deque<bool>{false}, std::deque<bool>{true, false}));

TEST(DeleteFile, AsksTwiceDeletesAndMovesToTheFirstFile) {
  Folder f;
  for (const char* name : {"A", "B"}) oneYearFile(f, name);
  auto cat = f.catalogue();
  // The selection is on file 1, the one being deleted.
  cat.position = {1, 1, 0, "実データ"};
  ScriptedDialogs dialogs;
  dialogs.answers = {true, true};
  ASSERT_EQ(deleteDataFile(f.ctx, f.pw, f.path("A"), dialogs, cat).reason(), kDone);
  EXPECT_FALSE(fs::exists(f.path("A")));
  const std::string caption = "Q_Norde データファイルの削除";
  EXPECT_EQ(seen(dialogs),
            (Lines{"yesno|" + caption + "|データファイルA.jmbを削除しますか？|warning",
                   "yesno|" + caption + "|データファイルA.jmbが削除されます。|info",
                   "box|" + caption + "|データファイル" + f.path("A").string() +
                       "を削除しました。|info"}));
  ASSERT_EQ(cat.files.size(), 1u);
  EXPECT_EQ(cat.files[0].baseName, "B");
  // Position 1 now names B, the first file that remains.
  EXPECT_EQ(cat.position, (CataloguePosition{1, 1, 0, "実データ"}));
  EXPECT_TRUE(dialogs.status.empty());

  ScriptedDialogs last;
  last.answers = {true, true};
  ASSERT_EQ(deleteDataFile(f.ctx, f.pw, f.path("B"), last, cat).reason(), kDone);
  EXPECT_TRUE(cat.files.empty());
  // With no file left, the position is cleared and three status lines are written, the first
  // saying there is no data.
  EXPECT_EQ(cat.position, CataloguePosition{});
  EXPECT_EQ(last.status, (Lines{"1:データがありません。", "2:", "3:"}));

  ScriptedDialogs source;
  source.answers = {true, true};
  // The source database is refused even with both answers yes, and it stays in place.
  EXPECT_EQ(deleteDataFile(f.ctx, f.pw, f.ctx.sourceDatabase(), source, cat).reason(),
            Reason::Refused);
  EXPECT_TRUE(fs::exists(f.ctx.sourceDatabase()));
}

// --- simulations and years -----------------------------------------------------------

TEST(DeleteSimulation, RenumbersTheLaterOnesWithTheirVariantsAndCopies) {
  Folder f;
  makeThreeSimulations(f);
  auto cat = f.catalogue();
  // Year index 2 is year 11 with its three simulations.
  ASSERT_EQ(labelsOf(cat, 1, 2), (Lines{"案1", "案2", "案3"}));
  ScriptedDialogs dialogs;
  dialogs.answers = {true, true};
  // Position {1, 2, 2} is the second simulation of year 11, 案2.
  ASSERT_EQ(deleteSimulation(f.ctx, f.pw, f.at(cat, {1, 2, 2, "案2"}), dialogs, cat).reason(),
            kDone);

  EXPECT_EQ(seen(dialogs),
            (Lines{"okcancel|Q_Norde 削除の確認|案2を削除しますか？|warning",
                   "okcancel|Q_Norde 削除の再確認|案2のﾃﾞｰﾀは全て削除されます。|info",
                   "box|Q_Norde データの削除|案2を削除しました。|info"}));
  EXPECT_EQ(dialogs.status, Lines{"1:"});
  EXPECT_EQ(dialogs.progress, (std::vector<int>{10, 25, 40, 50, 60, 75, 90, 100, -1}))
      << "eight steps, the bar of 20 in fives, hidden at the end";

  // 案2's rows go. 案3's rows take the number 002 but keep the label 案3, and year 10's 003 row keeps
  // its number.
  EXPECT_EQ(f.rows("A", "企業情報"),
            (Lines{"実データ|0|", "実データ|1|", "実データ|2|", "ｼﾐｭﾚｰｼｮﾝ-001|1|案1",
                   "ｼﾐｭﾚｰｼｮﾝ-002|1|案3", "ｼﾐｭﾚｰｼｮﾝ-003|0|前年の案3"}));
  // Both earlier-period copies of 案3, at SeqNo 0 and -1, are renumbered with it. Year 12's 002
  // copy stays as it was.
  EXPECT_EQ(f.rows("A", "完工高"),
            (Lines{"実データ|0|", "実データ|1|", "実データ|2|", "ｼﾐｭﾚｰｼｮﾝ-002|1|案3",
                   "ｼﾐｭﾚｰｼｮﾝ-002:実データ(1)|0|案3", "ｼﾐｭﾚｰｼｮﾝ-002:実データ(1)|-1|案3",
                   "ｼﾐｭﾚｰｼｮﾝ-003|0|前年の案3", "ｼﾐｭﾚｰｼｮﾝ-002:実データ(2)|1|翌年の案2"}));
  EXPECT_EQ(f.rows("A", "税務2_MAIN"),
            (Lines{"実データ|1|", "ｼﾐｭﾚｰｼｮﾝ-002:連動ON/自動|1|案3",
                   "ｼﾐｭﾚｰｼｮﾝ-002:連動ON/手動|1|案3", "ｼﾐｭﾚｰｼｮﾝ-002:実データ(1)|1|案3"}));
  // This table held only 案2's row.
  EXPECT_EQ(f.rows("A", "貸借対照表"), Lines{});
  EXPECT_EQ(f.rows("A", "仕訳_2"), (Lines{"ｼﾐｭﾚｰｼｮﾝ-002|1|案3", "ｼﾐｭﾚｰｼｮﾝ-002|1|案3"}));
  EXPECT_EQ(f.rows("A", "samary"), Lines{"ｼﾐｭﾚｰｼｮﾝ-002|1|案3"});

  EXPECT_EQ(labelsOf(cat, 1, 2), (Lines{"案1", "案3"}));
  // The selection moves to the year's real data.
  EXPECT_EQ(cat.position, (CataloguePosition{1, 2, 0, "実データ"}));
}

class DeleteSimulationAnswers : public ::testing::TestWithParam<std::deque<bool>> {};

TEST_P(DeleteSimulationAnswers, EitherCancelChangesNothing) {
  Folder f;
  makeThreeSimulations(f);
  auto cat = f.catalogue();
  const std::string bytes = readFile(f.path("A"));
  ScriptedDialogs dialogs;
  dialogs.answers = GetParam();
  EXPECT_EQ(deleteSimulation(f.ctx, f.pw, f.at(cat, {1, 2, 2, "案2"}), dialogs, cat).reason(),
            Reason::Cancelled);
  // Compared byte for byte: a cancel must not even rewrite the file.
  EXPECT_EQ(readFile(f.path("A")), bytes);
  EXPECT_EQ(labelsOf(cat, 1, 2), (Lines{"案1", "案2", "案3"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteSimulationAnswers,
                         ::testing::Values(std::deque<bool>{false}, std::deque<bool>{true, false}));

// A failure after the first rows are gone leaves every row where it was.
struct AtomicCase {
  const char* what;
  const char* brokenTable;
  // Runs the command on file A with the catalogue and dialogs the test made.
  Result<void> (*run)(Folder&, DataFileCatalogue&, ScriptedDialogs&);
  const char* title;  // of the failure message
};
void PrintTo(const AtomicCase& c, std::ostream* os) {
  *os << c.what;
}

class AllOrNothing : public ::testing::TestWithParam<AtomicCase> {};

TEST_P(AllOrNothing, AFailedCommandLeavesTheFileAsItWas) {
  Folder f;
  makeThreeSimulations(f);
  auto cat = f.catalogue();
  // A copy of the catalogue to compare with after the failed command.
  const auto catBefore = cat;
  // The table is broken before the snapshot, so the snapshot is of the file the command starts
  // from.
  f.breakTable("A", GetParam().brokenTable);
  const auto before = f.snapshot("A");
  ScriptedDialogs dialogs;
  dialogs.answers = {true, true};
  // Both confirmations are answered yes, so the command reaches its writes.
  const Result<void> r = GetParam().run(f, cat, dialogs);
  EXPECT_EQ(r.reason(), Reason::WriteFailed);
  EXPECT_EQ(f.snapshot("A"), before);
  EXPECT_EQ(cat, catBefore);
  // The failure is returned for the caller to show, with its box's title;
  // the command shows nothing of it.
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().caption, GetParam().title);
  // rfind at position 0 checks that the message starts with the file's path followed by the
  // write-failure text.
  EXPECT_EQ(r.failure().message.rfind(f.path("A").string() + "に書き込めませんでした。", 0), 0u)
      << r.failure().message;
  // The failure's text is returned, not shown in any box.
  for (const auto& shown : dialogs.shown) EXPECT_NE(shown.text, r.failure().message);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AllOrNothing,
    ::testing::Values(
        AtomicCase{"delete a simulation", "貸借対照表",
                   [](Folder& f, DataFileCatalogue& cat, ScriptedDialogs& d) {
                     // Deleting 案2 must remove its 貸借対照表 row, which the broken table refuses.
                     return deleteSimulation(f.ctx, f.pw, f.at(cat, {1, 2, 2, ""}), d, cat);
                   },
                   "データの削除"},
        AtomicCase{
            "rename a simulation", "税務2_MAIN",
            [](Folder& f, DataFileCatalogue& cat, ScriptedDialogs&) {
              // Renaming 案3 updates a 税務2_MAIN row, which the broken table refuses.
              return renameSimulation(f.ctx, f.pw, f.at(cat, {1, 2, 3, ""}), "新しい名前", cat);
            },
            "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの変更"},
        AtomicCase{"delete a fiscal year", "完工高",
                   [](Folder& f, DataFileCatalogue& cat, ScriptedDialogs& d) {
                     // Year index 3 is year 12, whose 完工高 rows cannot be removed.
                     return deleteFiscalYear(f.ctx, f.pw, f.at(cat, {1, 3, 0, ""}), d, cat);
                   },
                   "年度ﾃﾞｰﾀ削除"}));

TEST(RenameSimulation, RelabelsTheSimulationsRowsOfTheYearOnly) {
  Folder f;
  makeThreeSimulations(f);
  {
    // The real data happens to carry the same label, ahead of the simulation.
    auto db = Database::open(f.path("A"), OpenMode::ReadWrite, f.pw);
    Recordset rs = db->openTable("企業情報");
    // Moves to the second row, year 11's real data.
    rs.moveTo(1);
    rs.edit();
    rs.set("データラベル", S("案3"));
    ASSERT_TRUE(rs.update());
  }
  auto cat = f.catalogue();
  // The selection is on the simulation being renamed, so its title is expected to follow the new
  // label.
  cat.position = {1, 2, 3, "案3"};
  ScriptedDialogs dialogs;
  ASSERT_EQ(
      renameSimulation(f.ctx, f.pw, f.at(cat, {1, 2, 3, "案3"}), "増資案", cat).reason(),
      kDone);
  // A successful rename shows no box.
  EXPECT_TRUE(dialogs.shown.empty());

  // The real data row that shares the label 案3 is left as it was.
  EXPECT_EQ(f.rows("A", "企業情報")[1], "実データ|1|案3");
  EXPECT_EQ(f.rows("A", "企業情報")[5], "ｼﾐｭﾚｰｼｮﾝ-003|1|増資案");
  // Every row of the year in the per-period tables; the copies of earlier
  // periods keep theirs (the load gives them the label).
  EXPECT_EQ(f.rows("A", "完工高")[4], "ｼﾐｭﾚｰｼｮﾝ-003|1|増資案");
  EXPECT_EQ(f.rows("A", "完工高")[6], "ｼﾐｭﾚｰｼｮﾝ-003:実データ(1)|0|案3");
  EXPECT_EQ(f.rows("A", "仕訳_2"),
            (Lines{"ｼﾐｭﾚｰｼｮﾝ-002|1|案2", "ｼﾐｭﾚｰｼｮﾝ-003|1|増資案", "ｼﾐｭﾚｰｼｮﾝ-003|1|増資案"}));
  // The tax tables change only their first such row.
  EXPECT_EQ(
      f.rows("A", "税務2_MAIN"),
      (Lines{"実データ|1|", "ｼﾐｭﾚｰｼｮﾝ-002:連動ON/自動|1|案2", "ｼﾐｭﾚｰｼｮﾝ-003:連動ON/自動|1|増資案",
             "ｼﾐｭﾚｰｼｮﾝ-003:連動ON/手動|1|案3", "ｼﾐｭﾚｰｼｮﾝ-003:実データ(1)|1|案3"}));
  EXPECT_EQ(labelsOf(cat, 1, 2), (Lines{"案1", "案2", "増資案"}));
  // The selection's title follows the new label.
  EXPECT_EQ(cat.position.nodeTitle, "増資案");
}

struct LabelCase {
  std::string label;
  std::string message;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.label;
}

class RenameRefused : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RenameRefused, ShowsWhyAndWritesNothing) {
  Folder f;
  makeThreeSimulations(f);
  auto cat = f.catalogue();
  const std::string bytes = readFile(f.path("A"));
  ScriptedDialogs dialogs;
  const auto r = renameSimulation(f.ctx, f.pw, f.at(cat, {1, 2, 3, "案3"}), GetParam().label, cat);
  EXPECT_EQ(r.reason(), Reason::Refused);
  EXPECT_EQ(r.failure().caption, "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの変更");
  EXPECT_EQ(r.failure().message, GetParam().message);
  EXPECT_EQ(readFile(f.path("A")), bytes);
  EXPECT_EQ(labelsOf(cat, 1, 2), (Lines{"案1", "案2", "案3"}));
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// 31 characters are refused with the same message as a blank title, while 30 are accepted, as the
// next test shows. A full-width space followed by a half-width one counts as blank.
INSTANTIATE_TEST_SUITE_P(
    Labels, RenameRefused,
    ::testing::Values(LabelCase{repeat("案", 31), "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙを入力して下さい。"},
                      LabelCase{"案1", "入力されたｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙは既に存在します。"},
                      LabelCase{"　 ", "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙを入力して下さい。"}));

TEST(RenameSimulation, ThirtyCharactersAreAccepted) {
  Folder f;
  makeThreeSimulations(f);
  auto cat = f.catalogue();
  ScriptedDialogs dialogs;
  EXPECT_EQ(renameSimulation(f.ctx, f.pw, f.at(cat, {1, 2, 3, ""}), repeat("案", 30), cat)
                .reason(),
            kDone);
  // The 30 characters are stored whole in the simulation's company row.
  EXPECT_EQ(f.rows("A", "企業情報")[5], "ｼﾐｭﾚｰｼｮﾝ-003|1|" + repeat("案", 30));
}

// Removes the first "企業情報" row of the title and SeqNo.
void dropCompanyRow(Folder& f, const std::string& title, int seq) {
  auto db = Database::open(f.path("A"), OpenMode::ReadWrite, f.pw);
  Recordset rs = db->openTable("企業情報");
  // Only the first row that matches both title and SeqNo is removed.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (rs.text("ﾀｲﾄﾙ") == title && rs.number("SeqNo") == seq) {
      ASSERT_TRUE(rs.remove());
      return;
    }
  // No matching row fails the test.
  FAIL() << title << " " << seq;
}

TEST(DeleteFiscalYear, DeletesTheYearsRowsAndItsSimulationsCopies) {
  Folder f;
  makeThreeSimulations(f);
  {
    auto db = Database::open(f.path("A"), OpenMode::ReadWrite, f.pw);
    // A year-12 copy for 案1 stored at SeqNo 0, which must survive the deletion of year 11.
    put(*db, "完工高", "ｼﾐｭﾚｰｼｮﾝ-001:実データ(2)", 0, "翌年の案1");
  }
  // Year 11 becomes the last year: year 12's rows stay, but it is no
  // fiscal year of the file any more.
  dropCompanyRow(f, "実データ", 2);
  auto cat = f.catalogue();
  ScriptedDialogs dialogs;
  dialogs.answers = {true, true};
  // Year index 2 is year 11, now the last year that has a real data row in 企業情報.
  ASSERT_EQ(deleteFiscalYear(f.ctx, f.pw, f.at(cat, {1, 2, 0, "実データ"}), dialogs, cat).reason(),
            kDone);
  // Only the two confirmations appear: deleting a year shows no completion box.
  EXPECT_EQ(seen(dialogs),
            (Lines{"okcancel|Q_Norde 削除の確認|A第11期 を削除しますか？|warning",
                   "okcancel|Q_Norde 削除の再確認|A第11期 のﾃﾞｰﾀは全て削除されます。|info"}));
  EXPECT_EQ(f.rows("A", "企業情報"), (Lines{"実データ|0|", "ｼﾐｭﾚｰｼｮﾝ-003|0|前年の案3"}));
  // Every SeqNo 1 row goes, including year 12's copy for its 案2. Year 12's real data, year 10's
  // simulation and the added copy stay.
  EXPECT_EQ(f.rows("A", "完工高"), (Lines{"実データ|0|", "実データ|2|", "ｼﾐｭﾚｰｼｮﾝ-003|0|前年の案3",
                                          "ｼﾐｭﾚｰｼｮﾝ-001:実データ(2)|0|翌年の案1"}));
  for (const char* table : {"税務2_MAIN", "貸借対照表", "仕訳_2", "samary"})
    EXPECT_EQ(f.rows("A", table), Lines{}) << table;
  ASSERT_EQ(cat.files[0].years.size(), 1u);
  // The catalogue keeps year 10 only, and the selection moves to its real data.
  EXPECT_EQ(cat.files[0].years[0].事業年度, 10);
  EXPECT_EQ(cat.position, (CataloguePosition{1, 1, 0, "実データ"}));
}

// A year that a later year reads as its earlier periods stays: the later
// year would otherwise no longer load. The later year is named.
TEST(DeleteFiscalYear, AYearALaterYearReadsIsRefused) {
  Folder f;
  makeThreeSimulations(f);
  auto cat = f.catalogue();
  const std::string bytes = readFile(f.path("A"));
  // Year 10 is read by year 11 and year 11 by year 12, so both are refused with the later year in
  // the message.
  for (int yearIndex : {1, 2}) {
    ScriptedDialogs dialogs;
    dialogs.answers = {true, true};
    const auto r = deleteFiscalYear(f.ctx, f.pw, f.at(cat, {1, yearIndex, 0, ""}), dialogs, cat);
    EXPECT_EQ(r.reason(), Reason::Refused);
    // Index 1 gives "A第10期は第11期…" and index 2 gives "A第11期は第12期…".
    EXPECT_EQ(r.failure().message, "A第" + std::to_string(9 + yearIndex) + "期は第" +
                                       std::to_string(10 + yearIndex) +
                                       "期の過年度データとして使われているため削除できません。");
  }
  EXPECT_EQ(readFile(f.path("A")), bytes);
  // The last year can go.
  ScriptedDialogs dialogs;
  dialogs.answers = {true, true};
  // No later year reads year 12, so it is deleted and two years remain.
  EXPECT_EQ(deleteFiscalYear(f.ctx, f.pw, f.at(cat, {1, 3, 0, ""}), dialogs, cat).reason(), kDone);
  EXPECT_EQ(cat.files[0].years.size(), 2u);
}

TEST(DeleteFiscalYear, TheOnlyYearOfAFileIsRefusedAndACancelChangesNothing) {
  Folder f;
  oneYearFile(f, "B");
  makeThreeSimulations(f);
  auto cat = f.catalogue();
  // B is the second file of the catalogue, as this assert checks.
  ASSERT_EQ(cat.files[1].baseName, "B");
  ScriptedDialogs only;
  only.answers = {true, true};
  // B has only one year, so the command refuses before any confirmation is shown.
  const auto r = deleteFiscalYear(f.ctx, f.pw, f.at(cat, {2, 1, 0, ""}), only, cat);
  EXPECT_EQ(r.reason(), Reason::Refused);
  EXPECT_TRUE(only.shown.empty());
  EXPECT_EQ(r.failure().message, "B第10期は最後の年度のため削除できません。");
  EXPECT_EQ(r.failure().caption, "年度ﾃﾞｰﾀ削除");

  const std::string bytes = readFile(f.path("A"));
  ScriptedDialogs cancel;
  // Yes to the first question and no to the second cancels, and the file stays the same byte for
  // byte.
  cancel.answers = {true, false};
  EXPECT_EQ(deleteFiscalYear(f.ctx, f.pw, f.at(cat, {1, 3, 0, ""}), cancel, cat).reason(),
            Reason::Cancelled);
  EXPECT_EQ(readFile(f.path("A")), bytes);
}

}  // namespace
