/*
 * Drives the JSON interchange of data files end to end through exportDataFileJson and
 * importDataFileJson. Each test builds a program folder with Home, then either fills a data file
 * with writeSample or starts from validDocument. The round-trip test requires export, import and a
 * second export to give identical text and identical stored rows. The refusal tests turn the valid
 * document into bad text with small builders (edit, text, replaced), require one single-line
 * message naming where and what, and use Home::snapshot to prove nothing under DataBase changed.
 * Other tests cover names that differ only in case or width, failures during writing, and what a
 * new file takes from the source database.
 */
#include "store/json_interchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/context.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/new_dataset.h"
#include "store/source_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::store;
using Json = nlohmann::ordered_json;
using Fields = std::vector<std::pair<std::string, Value>>;
using qn::testing::TempDir;

Value S(const char* s) {
  return Value(std::string(s));
}
Value I(std::int64_t i) {
  return Value(i);
}
Value D(double d) {
  return Value(d);
}

// A program folder with its source database, as `qnorde init` lays it out.
struct Home {
  TempDir dir;
  qn::AppContext ctx;
  std::string pw;
  // Order matters: the folders are set on ctx before initProgramFolder lays them out, and the data
  // password is read from the context only afterwards. A failed init is recorded as a test failure
  // but does not stop construction, so later steps fail with their own messages.
  Home() {
    qn::setFolders(ctx, dir.path());
    auto r = initProgramFolder(ctx, false);
    if (!r) ADD_FAILURE() << r.failure().message;
    pw = qn::dataPassword(ctx);
  }
  // Opens read-write with the folder's password and throws on failure instead of returning, so a
  // test stops at the first file it cannot open.
  Database open(const fs::path& file) const {
    auto db = Database::open(file, OpenMode::ReadWrite, pw);
    if (!db) throw std::runtime_error("cannot open " + file.string());
    return std::move(*db);
  }
  // Every file below DataBase with its bytes: what an import must not touch
  // when it fails, wherever a bad name might have led it.
  std::map<std::string, std::string> snapshot() const {
    // Keys are paths relative to the folder root, so two snapshots of one Home compare equal only
    // when the same files exist with the same bytes.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir / "DataBase"))
      if (e.is_regular_file())
        files[fs::relative(e.path(), dir.path()).string()] = qn::testing::readFile(e.path());
    return files;
  }
};

// A data file made the way the program makes one (a copy of the source
// database holding one fiscal year that loads) with more rows in an order
// that is not sorted by any column, text that needs escaping, nulls, the
// extreme whole numbers of each column type and reals that only an exact
// writer reproduces.
void writeSample(const Home& h, const std::string& name) {
  // Starting from a byte copy of the source database gives the file every table the program
  // expects. copy_file with default options throws if the target already exists, which is why the
  // replacement test empties the folder between cases.
  fs::copy_file(h.ctx.sourceDatabase(), h.ctx.dataFilePath(name));
  Database db = h.open(h.ctx.dataFilePath(name));
  // One saved fiscal year keyed with 30, whose company name holds a newline, quotes, a backslash
  // and a tab to exercise the exporter's escaping.
  DataSet ds = emptyDataSet(qn::HistoryWindow{}, {12, 12, 12, 12, 12, 12});
  keyNewDataSet(ds, 30);
  ds.company.会社名 = "株式会社 山田建設\n本店 \"東京\" \\ 支店\t1";
  // The value -1234.5678 must come back exactly as written, not as the longer expansion of the
  // nearest double.
  ds.pl[1].完成工事高 = -1234.5678;
  ASSERT_TRUE(saveDataSet(db, ds, SaveMode::Insert));
  // Rows inserted directly: 32767/-32768 and 2147483647/-2147483648 are the limits of the 16-bit
  // 事業年度 and 32-bit SeqNo columns; 0.1, 1/3 and 1e15 + 0.5 need a writer whose digits round-trip;
  // and the 仕訳_2 rows come with 伝票番号 2 before 1.
  const std::vector<std::pair<const char*, Fields>> rows = {
      {"企業情報",
       {{"ﾀｲﾄﾙ", S("ｼﾐｭﾚｰｼｮﾝ-001")}, {"事業年度", I(30)}, {"SeqNo", I(0)}, {"郵便番号", S("")}}},
      {"損益計算書",
       {{"ﾀｲﾄﾙ", S("実データ")},
        {"事業年度", I(32767)},
        {"SeqNo", I(2147483647)},
        {"完成工事高", D(0.1)},
        {"仕訳税", D(1.0 / 3.0)}}},
      {"損益計算書",
       {{"ﾀｲﾄﾙ", S("実データ")},
        {"事業年度", I(-32768)},
        {"SeqNo", I(-2147483648)},
        {"完成工事高", D(123456789012.25)},
        {"経常利益", D(5)}}},
      {"貸借対照表",
       {{"ﾀｲﾄﾙ", S("実データ")},
        {"事業年度", I(33)},
        {"SeqNo", I(3)},
        {"現貯金", D(1e15 + 0.5)},
        {"評価差額金", D(-0.5)}}},
      {"仕訳_2",
       {{"ﾀｲﾄﾙ", S("実データ")},
        {"事業年度", I(30)},
        {"SeqNo", I(0)},
        {"伝票番号", I(2)},
        {"借方科目", S("現金")},
        {"借方金額", S("1000.5")}}},
      {"仕訳_2",
       {{"ﾀｲﾄﾙ", S("実データ")},
        {"事業年度", I(30)},
        {"SeqNo", I(0)},
        {"伝票番号", I(1)},
        {"摘要", S("")}}},
  };
  // The inserts and the update share one transaction. A failed insert is recorded but the loop
  // continues, and the commit at the end is checked.
  Transaction tx(db);
  for (const auto& [table, fields] : rows)
    if (auto id = db.insertRow(table, fields); !id)
      ADD_FAILURE() << table << ": " << id.failure().message;
  // The company row keeps a column the program never writes.
  auto ids = db.findRows("企業情報", {{"ﾀｲﾄﾙ", S("実データ")}});
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_TRUE(db.updateRow("企業情報", ids[0], {{"市区町村ｺｰﾄﾞ", S("13101")}}));
  EXPECT_TRUE(tx.commit());
}

// Lists the DataSet-kind tables in allTables() order, which is the order the export must list them
// in.
std::vector<std::string> dataSetTables() {
  std::vector<std::string> names;
  for (const TableDef* def : allTables())
    if (def->kind == TableKind::DataSet) names.push_back(def->name);
  return names;
}

TEST(JsonInterchange, ExportImportExportGivesTheSameTextAndTheSameStoredRows) {
  Home a, b;
  writeSample(a, "山田建設");
  auto first = exportDataFileJson(a.ctx, a.pw, "山田建設");
  ASSERT_TRUE(first) << first.failure().message;
  // rfind with position 0 matches only at the start, so this pins the exact header, including the
  // two-space indentation and the key order.
  EXPECT_EQ(first->rfind("{\n  \"format\": \"qnorde-datafile\",\n  \"version\": 1,\n"
                             "  \"file\": \"山田建設\",\n  \"tables\": {\n    \"企業情報\": [\n"
                             "      {\n        \"ﾀｲﾄﾙ\": \"実データ\",\n",
                             0),
            0u)
      << first->substr(0, 300);
  // Each piece pins one formatting rule: shortest reals (0.1), a whole real written with .0 (5.0),
  // the 32-bit minimum unchanged, a column the program never writes still exported, and a null
  // column written as null rather than left out.
  for (const char* piece : {"\"完成工事高\": 0.1,", "\"完成工事高\": -1234.5678,",
                            "\"評価差額金\": -0.5", "\"市区町村ｺｰﾄﾞ\": \"13101\"",
                            "\"SeqNo\": -2147483648,", "\"経常利益\": 5.0,", "\"備考\": null,"})
    EXPECT_NE(first->find(piece), std::string::npos) << piece;

  Json doc = Json::parse(*first);
  std::vector<std::string> keys;
  for (const auto& [name, rows] : doc["tables"].items()) keys.push_back(name);
  EXPECT_EQ(keys, dataSetTables()) << "every data-set table of the file, in schema order";
  // The two saved periods come first, then the rows added after them.
  EXPECT_EQ(doc["tables"]["損益計算書"][2]["仕訳税"].get<double>(), 1.0 / 3.0);

  // Imports into a second, separate folder without replace, since b has no file of that name; the
  // result is the file name taken from the document.
  auto imported = importDataFileJson(b.ctx, b.pw, *first, false);
  ASSERT_TRUE(imported.ok()) << imported.failure().message;
  EXPECT_EQ(*imported, "山田建設");
  auto second = exportDataFileJson(b.ctx, b.pw, "山田建設");
  ASSERT_TRUE(second) << second.failure().message;
  // Byte-identical text after a round trip shows that nothing was lost, reordered or reformatted
  // on import.
  EXPECT_EQ(*second, *first);

  // The same rows, in the same order, with the same stored types (a real
  // that came back as a whole number would compare unequal here).
  Database from = a.open(a.ctx.dataFilePath("山田建設"));
  Database to = b.open(b.ctx.dataFilePath("山田建設"));
  // Comparing Value rows also compares the stored types, not just the printed values.
  for (const std::string& table : dataSetTables()) {
    Recordset x = from.openTable(table), y = to.openTable(table);
    EXPECT_EQ(y.fieldNames(), x.fieldNames()) << table;
    EXPECT_EQ(y.rows(), x.rows()) << table;
  }
}

TEST(JsonInterchange, ExportNamesStoredTextThatIsNotUtf8) {
  Home h;
  writeSample(h, "古い");
  {
    Database db = h.open(h.ctx.dataFilePath("古い"));
    // A valid row goes first, then a row whose ﾀｲﾄﾙ holds raw bytes that are not UTF-8. The export
    // must refuse it rather than emit it, naming the table, the row and the column.
    ASSERT_TRUE(db.insertRow("完工高", {{"ﾀｲﾄﾙ", S("実データ")}}));
    ASSERT_TRUE(db.insertRow("完工高", {{"ﾀｲﾄﾙ", S("\x8E\xC0\x83\x66\x81\x5B\x83\x5E")}}));
  }
  auto r = exportDataFileJson(h.ctx, h.pw, "古い");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.failure().message, "完工高 の 5 行目 ﾀｲﾄﾙ: UTF-8 の文字列ではありません")
      << "after the sample's three periods and the good row";
}

// One fiscal year that loads (the rows its validation needs) and a row of a
// simulation; small, valid, and named like the file already in the folder
// so that each refusal is also tried as a replace. Every other table is
// there without rows, but for "仕訳入力", which a file may do without.
Json validDocument() {
  // The parsed literal keeps its key order because Json is nlohmann::ordered_json, which the
  // builders below rely on when they dump it.
  Json doc = Json::parse(R"({"format":"qnorde-datafile","version":1,"file":"山田建設","tables":{
    "企業情報":[{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1,"会社名":"新しい会社","期末月":3,
                "決算月数":12},
               {"ﾀｲﾄﾙ":"ｼﾐｭﾚｰｼｮﾝ-001","事業年度":23,"SeqNo":1,"会社名":"新しい会社"}],
    "損益計算書":[{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1,"完成工事高":100.5},
                 {"ﾀｲﾄﾙ":"ｼﾐｭﾚｰｼｮﾝ-001","事業年度":23,"SeqNo":1,"完成工事高":200},
                 {"ﾀｲﾄﾙ":"実データ","事業年度":22,"SeqNo":0}],
    "貸借対照表":[{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1},
                 {"ﾀｲﾄﾙ":"実データ","事業年度":22,"SeqNo":0}],
    "完工高":[{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1,"LockFlag":0},
             {"ﾀｲﾄﾙ":"実データ","事業年度":22,"SeqNo":0,"LockFlag":12},
             {"ﾀｲﾄﾙ":"実データ","事業年度":21,"SeqNo":-1}],
    "申請許可":[{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1,"土木一式許可":2}],
    "技術職員":[{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1,"土木一式工事1級":9999}],
    "社会性等":[{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1,"1級建設業経理事務士の数":0}]}})");
  // Every other DataSet table is added as an empty array, because a document that leaves one out
  // is refused (see the 完工高 case); 仕訳入力 is skipped since it may be absent.
  for (const TableDef* def : allTables())
    if (def->kind == TableKind::DataSet && def->name != "仕訳入力" &&
        !doc["tables"].contains(def->name))
      doc["tables"][def->name] = Json::array();
  return doc;
}

// One refusal case: a description, a function turning the valid document into the text to import,
// and a fragment the single error line must contain.
struct BadDocument {
  const char* what;
  std::function<std::string(Json)> make;
  const char* expected;  // part of the one error line
};

// edit changes a copy of the parsed document and dumps it compactly. text ignores the document
// entirely. replaced edits the compact dump as a string, which is the only way to produce the
// duplicate keys that a Json object cannot hold.
std::function<std::string(Json)> edit(std::function<void(Json&)> f) {
  return [f](Json j) {
    f(j);
    return j.dump();
  };
}
std::function<std::string(Json)> text(std::string s) {
  return [s](Json) { return s; };
}
std::function<std::string(Json)> replaced(std::string from, std::string to) {
  return [from, to](Json j) {
    std::string s = j.dump();
    // Only the first occurrence is replaced. The dump has no spaces, so each pattern must be
    // written without them; a missing pattern is reported as a test failure and the text is left
    // unchanged.
    std::size_t at = s.find(from);
    if (at == std::string::npos)
      ADD_FAILURE() << from << " not in " << s;
    else
      s.replace(at, from.size(), to);
    return s;
  };
}
// company is the first 企業情報 row, the 実データ row of year 23; secondPL is the simulation's 損益計算書 row.
Json& company(Json& j) {
  return j["tables"]["企業情報"][0];
}
Json& secondPL(Json& j) {
  return j["tables"]["損益計算書"][1];
}

TEST(JsonInterchange, ABadDocumentIsRefusedWithWhereAndWhatAndNothingIsWritten) {
  Home h;
  writeSample(h, "山田建設");
  // The snapshot is taken once. Every case must leave the folder byte-identical, including the
  // existing 山田建設 file that a successful replace would overwrite.
  const auto before = h.snapshot();
  const std::vector<BadDocument> cases = {
      // The parser stops at the end of the unexpected "x": character 19, byte 27.
      {"syntax, counted in characters", text("{\n \"file\": \"山田建設\" \"x\"\n}"),
       "JSON として読めません (2 行 19 文字目)"},
      {"cut short",
       [](Json j) {
         // Halving the compact dump cuts the text off in the middle of the document, so parsing
         // must fail with the syntax message.
         std::string s = j.dump();
         return s.substr(0, s.size() / 2);
       },
       "JSON として読めません"},
      {"number too large for a double", replaced("100.5", "1e400"),
       "損益計算書 の 1 行目 完成工事高: 数値 1e400 は大きすぎます"},
      {"not an object", text("[1]"), "最上位がオブジェクトではありません"},
      {"unknown key", edit([](Json& j) { j["comment"] = "x"; }), "\"comment\": 不明な項目"},
      {"format missing", edit([](Json& j) { j.erase("format"); }), "\"format\" が"},
      {"format wrong", edit([](Json& j) { j["format"] = "qnorde-csv"; }), "\"format\" が"},
      {"version 2", edit([](Json& j) { j["version"] = 2; }), "\"version\" が 1 ではありません"},
      {"version as text", edit([](Json& j) { j["version"] = "1"; }), "\"version\" が"},
      {"file missing", edit([](Json& j) { j.erase("file"); }), "\"file\" にファイル名がありません"},
      {"file leaves userDb", edit([](Json& j) { j["file"] = "../x"; }), "\"file\": ファイル名"},
      {"file in a sub-folder", edit([](Json& j) { j["file"] = "a/b"; }), "\"file\": ファイル名"},
      {"file names a device", edit([](Json& j) { j["file"] = "CON"; }), "\"file\": ファイル名"},
      {"file empty", edit([](Json& j) { j["file"] = ""; }), "\"file\": ファイル名が空"},
      {"tables missing", edit([](Json& j) { j.erase("tables"); }), "\"tables\" がない"},
      {"tables a list", edit([](Json& j) { j["tables"] = Json::array(); }), "\"tables\" がない"},
      {"unknown table", edit([](Json& j) { j["tables"]["ない表"] = Json::array(); }),
       "ない表: 不明なテーブルです"},
      {"a reference table", edit([](Json& j) { j["tables"]["大臣・知事コード"] = Json::array(); }),
       "大臣・知事コード: 不明なテーブルです"},
      {"rows not a list", edit([](Json& j) { j["tables"]["損益計算書"] = Json::object(); }),
       "損益計算書: 行の配列ではありません"},
      {"row not an object", edit([](Json& j) { secondPL(j) = 5; }),
       "損益計算書 の 2 行目: オブジェクトではありません"},
      {"unknown column", edit([](Json& j) { secondPL(j)["ない列"] = 1; }),
       "損益計算書 の 2 行目 ない列: 不明な列です"},
      {"number in a text column", edit([](Json& j) { company(j)["会社名"] = 5; }),
       "企業情報 の 1 行目 会社名: 文字列ではありません"},
      {"16-bit overflow", edit([](Json& j) { company(j)["事業年度"] = 32768; }),
       "企業情報 の 1 行目 事業年度: 範囲外の整数です (-32768 ～ 32767)"},
      {"16-bit underflow", edit([](Json& j) { company(j)["事業年度"] = -32769; }),
       "企業情報 の 1 行目 事業年度: 範囲外"},
      {"32-bit overflow", edit([](Json& j) { secondPL(j)["SeqNo"] = 2147483648LL; }),
       "損益計算書 の 2 行目 SeqNo: 範囲外"},
      {"beyond 64 bits signed", replaced("\"SeqNo\":1,\"完成工事高\":200", "\"SeqNo\":18446744073709551615,\"完成工事高\":200"),
       "損益計算書 の 2 行目 SeqNo: 範囲外"},
      {"fraction in an integer", edit([](Json& j) { secondPL(j)["SeqNo"] = 1.5; }),
       "損益計算書 の 2 行目 SeqNo: 整数ではありません"},
      {"whole real in an integer", edit([](Json& j) { secondPL(j)["SeqNo"] = 2.0; }),
       "SeqNo: 整数ではありません"},
      {"text in a real", edit([](Json& j) { secondPL(j)["完成工事高"] = "200"; }),
       "損益計算書 の 2 行目 完成工事高: 数値ではありません"},
      {"boolean in a real", edit([](Json& j) { secondPL(j)["完成工事高"] = true; }),
       "完成工事高: 数値ではありません"},
      {"duplicate column", replaced("\"完成工事高\":200", "\"完成工事高\":200,\"完成工事高\":300"),
       "損益計算書 の 2 行目 完成工事高: 列が重複しています"},
      {"duplicate table", replaced("\"損益計算書\":[", "\"損益計算書\":[],\"損益計算書\":["),
       "損益計算書: テーブルが重複しています"},
      {"no real data", edit([](Json& j) { company(j)["ﾀｲﾄﾙ"] = "ｼﾐｭﾚｰｼｮﾝ-001"; }),
       "ﾀｲﾄﾙ が「実データ」の行がありません"},
      {"real data title not exact", edit([](Json& j) { company(j)["ﾀｲﾄﾙ"] = "実データ "; }),
       "「実データ」の行がありません"},
      {"no company table", edit([](Json& j) { j["tables"].erase("企業情報"); }),
       "「実データ」の行がありません"},
      {"a table of the data sets left out", edit([](Json& j) { j["tables"].erase("完工高"); }),
       "完工高: テーブルがありません"},
      // Rows a deleted simulation or year left behind would come back as a
      // ghost simulation.
      {"a simulation's rows without its own company row",
       edit([](Json& j) { j["tables"]["企業情報"].erase(1); }),
       "損益計算書 の「ｼﾐｭﾚｰｼｮﾝ-001」(SeqNo 1) 1 行。これらの行を削除すると読み込めます"},
      {"a simulation's rows of a year that is not there",
       edit([](Json& j) {
         // Moving both of the simulation's rows to SeqNo 5 leaves it with no fiscal year of its
         // own, so even its company row is reported as left behind.
         j["tables"]["企業情報"][1]["SeqNo"] = 5;
         secondPL(j)["SeqNo"] = 5;
       }),
       "削除された年度またはシミュレーションの行が残っています: 企業情報 の「ｼﾐｭﾚｰｼｮﾝ-001」(SeqNo 5)"},
      {"a key column left out", edit([](Json& j) { secondPL(j).erase("SeqNo"); }),
       "損益計算書 の 2 行目 SeqNo: 値がありません"},
      {"a key column null", edit([](Json& j) { secondPL(j)["事業年度"] = nullptr; }),
       "損益計算書 の 2 行目 事業年度: 値がありません"},
      {"a title null", edit([](Json& j) { j["tables"]["技術職員"][0]["ﾀｲﾄﾙ"] = nullptr; }),
       "技術職員 の 1 行目 ﾀｲﾄﾙ: 値がありません"},
      {"two rows of one key",
       edit([](Json& j) { j["tables"]["損益計算書"].push_back(j["tables"]["損益計算書"][0]); }),
       "損益計算書 の 4 行目: SeqNo 1、ﾀｲﾄﾙ「実データ」の行が 1 行目と重複しています"},
      {"two real-data rows for one year",
       edit([](Json& j) {
         // A copy of the 実データ company row under another SeqNo gives two real-data rows for year 23
         // with distinct keys, so only the one-row-per-year rule can catch it.
         Json again = company(j);
         again["SeqNo"] = 5;
         j["tables"]["企業情報"].push_back(again);
       }),
       "企業情報 の 3 行目 事業年度: 第23期の実データが 1 行目と重複しています"},
      {"month 13", edit([](Json& j) { company(j)["期末月"] = 13; }),
       "企業情報 の 1 行目 期末月: 0 から 12 まで"},
      {"months of the period below 0", edit([](Json& j) { company(j)["決算月数"] = -1; }),
       "企業情報 の 1 行目 決算月数: 0 から 12 まででなければなりません (-1)"},
      {"months of the period above 12", edit([](Json& j) { company(j)["決算月数"] = 13; }),
       "企業情報 の 1 行目 決算月数: 0 から 12 まで"},
      {"months of a stored period above 12",
       edit([](Json& j) { j["tables"]["完工高"][1]["LockFlag"] = 13; }),
       "完工高 の 2 行目 LockFlag: 0 から 12 まで"},
      {"a negative SeqNo of a fiscal year", edit([](Json& j) { company(j)["SeqNo"] = -1; }),
       "企業情報 の 1 行目 SeqNo: 0 から 32767 まで"},
      {"a negative business year", edit([](Json& j) { company(j)["事業年度"] = -23; }),
       "企業情報 の 1 行目 事業年度: 0 から 1000 まで"},
      {"a business year beyond the field", edit([](Json& j) { company(j)["事業年度"] = 1001; }),
       "企業情報 の 1 行目 事業年度: 0 から 1000 まで"},
      {"a negative staff count",
       edit([](Json& j) { j["tables"]["技術職員"][0]["とび･土工･コンクリート2級"] = -1; }),
       "技術職員 の 1 行目 とび･土工･コンクリート2級: 0 から 9999 まで"},
      {"a staff count beyond the grid",
       edit([](Json& j) { j["tables"]["技術職員"][0]["その他3級"] = 10000; }),
       "技術職員 の 1 行目 その他3級: 0 から 9999 まで"},
      {"a negative count of the company",
       edit([](Json& j) { company(j)["建設業に従事する職員の数A"] = -5; }),
       "企業情報 の 1 行目 建設業に従事する職員の数A: 0 から 32767 まで"},
      {"a negative count of clerks",
       edit([](Json& j) { j["tables"]["社会性等"][0]["2級建設業経理事務士の数"] = -0.5; }),
       "社会性等 の 1 行目 2級建設業経理事務士の数: 0 以上"},
      {"a permit kind that is none of none, 般 and 特",
       edit([](Json& j) { j["tables"]["申請許可"][0]["土木一式許可"] = 3; }),
       "申請許可 の 1 行目 土木一式許可: 0 から 2 まで"},
      {"a year without its earlier periods",
       edit([](Json& j) { j["tables"]["完工高"].erase(2); }),
       "第23期 (SeqNo 1) が読み込めません: 完工高"},
      {"a year without its social row",
       edit([](Json& j) { j["tables"]["社会性等"] = Json::array(); }),
       "第23期 (SeqNo 1) が読み込めません: 社会性等"},
  };
  const Json valid = validDocument();
  for (const auto& c : cases) {
    // replace is true, so each refusal is also checked against the existing file of the same name.
    auto r = importDataFileJson(h.ctx, h.pw, c.make(valid), true);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.failure().message.find(c.expected), std::string::npos) << c.what << ": " << r.failure().message;
    // The message must be a single line, with no embedded newline.
    EXPECT_EQ(r.failure().message.find('\n'), std::string::npos) << c.what << ": " << r.failure().message;
    EXPECT_EQ(h.snapshot(), before) << c.what;
  }
  // The cases fail for what they changed: the document they start from goes in.
  auto good = importDataFileJson(h.ctx, h.pw, valid.dump(), true);
  // The unedited document succeeds here, after every refusal; this run also replaces 山田建設.
  EXPECT_TRUE(good.ok()) << good.failure().message;
}

TEST(JsonInterchange, AnExistingFileIsReplacedOnlyWhenAskedAndNamesIgnoreCase) {
  struct Case {
    const char* existing;
    const char* imported;
    bool conflicts;
  };
  // Pairs that differ only in case or in fullwidth letters conflict; Abc and Abd do not.
  const std::vector<Case> cases = {{"山田建設", "山田建設", true},
                                   {"Abc", "aBC", true},
                                   {"ＡＢＣ建設", "ａｂｃ建設", true},
                                   {"Abc", "Abd", false}};
  Home h;
  for (const auto& c : cases) {
    // Each case starts with an empty userDb folder because the loop's last step removes every file
    // in it.
    writeSample(h, c.existing);
    const auto before = h.snapshot();
    Json doc = validDocument();
    doc["file"] = c.imported;
    // Without replace, a conflict is refused, the message quotes the existing file's own spelling,
    // and the folder stays as it was.
    auto plain = importDataFileJson(h.ctx, h.pw, doc.dump(), false);
    std::vector<std::string> expected = {std::string(c.imported) + ".jmb"};
    if (c.conflicts) {
      ASSERT_FALSE(plain.ok()) << c.imported;
      EXPECT_EQ(plain.failure().message, "データファイル「" + std::string(c.existing) + "」は既にあります");
      EXPECT_EQ(h.snapshot(), before) << c.imported;
      auto replaced = importDataFileJson(h.ctx, h.pw, doc.dump(), true);
      ASSERT_TRUE(replaced.ok()) << c.imported << ": " << replaced.failure().message;
    } else {
      ASSERT_TRUE(plain.ok()) << c.imported << ": " << plain.failure().message;
      // With no conflict, both the existing file and the new one must be listed.
      expected.insert(expected.begin(), std::string(c.existing) + ".jmb");
    }
    std::vector<std::string> listing;
    for (const auto& e : fs::directory_iterator(h.ctx.userDbFolder))
      listing.push_back(e.path().filename().string());
    std::sort(listing.begin(), listing.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing, expected) << "the old spelling is gone, nothing is left beside it";
    // The file reached through the imported spelling must hold the document's company, whether it
    // was replaced or newly created.
    Recordset rs = h.open(h.ctx.dataFilePath(c.imported)).openTable("企業情報");
    EXPECT_EQ(rs.text("会社名"), "新しい会社") << c.imported;
    for (const auto& e : fs::directory_iterator(h.ctx.userDbFolder)) fs::remove(e.path());
  }
}

TEST(JsonInterchange, AFailureWhileWritingLeavesTheFolderAsItWas) {
  Home h;
  writeSample(h, "山田建設");
  {
    // A source database whose template refuses a second row of one year:
    // the document passes every check and fails only as it is written.
    Database src = h.open(h.ctx.sourceDatabase());
    // A unique index on SeqNo in the source's 損益計算書 means the copied template refuses two rows
    // that share one SeqNo.
    ASSERT_TRUE(src.createIndex("損益計算書", "一年一行", {"SeqNo"}, true));
  }
  const auto before = h.snapshot();
  Json doc = validDocument();
  // The simulation's 損益計算書 row now shares SeqNo 1 with the 実データ row. The duplicate-key check
  // passes it because the ﾀｲﾄﾙ values differ, so it fails only on write.
  secondPL(doc)["SeqNo"] = 1;
  // The document is tried once under a new name and once replacing the existing file; either way,
  // no temporary file may remain and the old file must be unchanged.
  for (const char* name : {"新しい会社", "山田建設"}) {
    doc["file"] = name;
    auto r = importDataFileJson(h.ctx, h.pw, doc.dump(), true);
    ASSERT_FALSE(r.ok()) << name;
    EXPECT_NE(r.failure().message.find("損益計算書 の 2 行目: 書き込めません"), std::string::npos) << r.failure().message;
    EXPECT_EQ(h.snapshot(), before) << name << ": no temporary file, the old file untouched";
  }
}

TEST(JsonInterchange, TheNewFileIsTheSourceCopyHoldingExactlyTheDocumentsRows) {
  Home h;
  const TableDef* bs = findTable("貸借対照表");
  {
    // An older source database: 貸借対照表 without 評価差額金, no samary,
    // and a stray row in the 損益計算書 template.
    Database src = h.open(h.ctx.sourceDatabase());
    // Rebuilds 貸借対照表 from the schema's columns minus 評価差額金, each with its SQL type name.
    std::vector<FieldInfo> fields;
    for (const ColumnDef& c : bs->columns)
      if (c.name != "評価差額金") fields.push_back({c.name, sqlTypeName(c.type)});
    ASSERT_TRUE(src.dropTable("貸借対照表"));
    ASSERT_TRUE(src.createTable("貸借対照表", fields));
    ASSERT_TRUE(src.dropTable("samary"));
    ASSERT_TRUE(src.insertRow("損益計算書", {{"ﾀｲﾄﾙ", S("見本")}}));
  }
  Json doc = validDocument();
  // The document fills 評価差額金 and a samary row, neither of which the altered source has a place
  // for.
  doc["tables"]["貸借対照表"][0]["評価差額金"] = -0.5;
  doc["tables"]["samary"] =
      Json::parse(R"([{"ﾀｲﾄﾙ":"実データ","事業年度":23,"SeqNo":1,"収益性":1.25}])");
  auto r = importDataFileJson(h.ctx, h.pw, doc.dump(), false);
  ASSERT_TRUE(r.ok()) << r.failure().message;

  Database db = h.open(h.ctx.dataFilePath("山田建設"));
  // The missing column must be added last with the R8 declared type, and the dropped samary table
  // recreated, so the file holds the document's rows even where the source lacked their column or
  // table.
  auto fields = db.fields("貸借対照表");
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields.back().name, "評価差額金");
  EXPECT_EQ(fields.back().declaredType, sqlTypeName(ColType::R8));
  EXPECT_EQ(db.openTable("貸借対照表").value("評価差額金"), D(-0.5));
  EXPECT_EQ(db.openTable("samary").value("収益性"), D(1.25));
  Recordset pl = db.openTable("損益計算書");
  ASSERT_EQ(pl.recordCount(), 3u) << "the template's row is not carried into the file";
  // The first row read is the document's first 実データ row, so the document's rows keep their order
  // and the template's 見本 row is not among them.
  EXPECT_EQ(pl.text("ﾀｲﾄﾙ"), "実データ");
  EXPECT_EQ(db.rowCount("仕訳入力"), 0) << "a table the document leaves out stays an empty template";
  EXPECT_EQ(db.openTable("version").text("Version"), "1.3") << "per-file tables come with the copy";
}

}  // namespace
