/*
 * Exercises the encrypted Database store from end to end: opening in each mode and the failure
 * reason each case reports, that table names and values never appear as plain bytes on disk, row
 * round trips through Recordset cursors, Transactions that roll back when they leave scope
 * uncommitted, and table-level work such as adding fields, case-insensitive lookup and copying
 * tables between files. Each test makes its own TempDir, so no file carries over between tests.
 * Where a test writes and then reopens, the writing Database lives in an inner scope and is closed
 * before the read-only open.
 */
#include "store/database.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.h"

namespace {

using namespace qn::store;
using qn::testing::TempDir;

// The one password every file is created and reopened with; "wrong" at the CannotOpen check is the
// only other password tried.
const std::string kPw = "test-password";

// Opens name under dir in Create mode and moves the Database out of the result, so callers hold
// the connection by value and close it when it leaves scope.
Database create(const TempDir& dir, const std::string& name = "a.jmb") {
  auto db = Database::open(dir / name, OpenMode::Create, kPw);
  EXPECT_TRUE(db.ok());
  return std::move(*db);
}

// The mix of half-width katakana, kanji, full-width punctuation and parentheses in the names
// checks quoting, and the columns cover the Text, I4, I2 and R8 types, in an order that tests
// later rely on when they read by index.
TableDef sample() {
  TableDef def;
  def.name = "損益計算書";
  def.columns = {{"ﾀｲﾄﾙ", ColType::Text},
                 {"SeqNo", ColType::I4},
                 {"LockFlag", ColType::I2},
                 {"法人税､住民税及び事業税", ColType::R8},
                 {"(うち労務外注費)", ColType::R8}};
  return def;
}

// a.jmb is created with a table and closed first. The test expects Missing only for an absent
// file, while a wrong password and a text file that is not a database both give CannotOpen.
TEST(DatabaseOpen, FailuresAreToldApartAsFarAsTheEngineCan) {
  TempDir dir;
  {
    Database db = create(dir);
    ASSERT_TRUE(db.createTable(sample()));
  }
  auto reasonOf = [](const qn::Result<Database>& r) { return r.reason(); };
  EXPECT_EQ(reasonOf(Database::open(dir / "none.jmb", OpenMode::ReadOnly, kPw)),
            qn::Reason::Missing);
  // A ReadOnly open of a missing path must leave no file behind; as the empty.jmb case below
  // shows, an empty file would open on the next try as a new database.
  EXPECT_FALSE(std::filesystem::exists(dir / "none.jmb")) << "a failed open creates nothing";

  EXPECT_EQ(reasonOf(Database::open(dir / "a.jmb", OpenMode::ReadOnly, "wrong")),
            qn::Reason::CannotOpen);

  dir.write("text.jmb", "これはデータベースではありません\n");
  EXPECT_EQ(reasonOf(Database::open(dir / "text.jmb", OpenMode::ReadWrite, kPw)),
            qn::Reason::CannotOpen);

  dir.write("empty.jmb", "");
  // An empty file is a new database to the engine; it opens and holds nothing.
  auto empty = Database::open(dir / "empty.jmb", OpenMode::ReadOnly, kPw);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->tables().empty());

  // A directory path must fail; only the failure is checked, not its reason.
  EXPECT_FALSE(Database::open(dir.path(), OpenMode::ReadOnly, kPw)) << "a folder";

  // The right password still opens the real file after all the failed attempts on its neighbours.
  auto ok = Database::open(dir / "a.jmb", OpenMode::ReadOnly, kPw);
  ASSERT_TRUE(ok);
}

// Writes a table and one row, then scans the raw bytes: neither the value nor the table name may
// appear, so both data and schema are encrypted on disk.
TEST(DatabaseOpen, TheFileIsEncrypted) {
  TempDir dir;
  {
    Database db = create(dir);
    ASSERT_TRUE(db.createTable(sample()));
    ASSERT_TRUE(db.insertRow("損益計算書", {{"ﾀｲﾄﾙ", Value(std::string("実データ"))}}));
  }
  std::string bytes = qn::testing::readFile(dir / "a.jmb");
  // "SQLite format 3" is the text a plain SQLite file begins with, so its absence means the header
  // page is encrypted as well.
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("実データ"), std::string::npos);
  EXPECT_EQ(bytes.find("損益計算書"), std::string::npos);
}

// One row is written with set by column name and a second with set by column index. The file is
// then reopened read-only to check table and field names, declared types, the stored values and
// how text() and number() treat null.
TEST(DatabaseRows, JapaneseNamesAndEveryValueTypeRoundTrip) {
  TempDir dir;
  {
    Database db = create(dir);
    ASSERT_TRUE(db.createTable(sample()));
    Recordset rs = db.openTable("損益計算書");
    rs.addNew();
    rs.set("ﾀｲﾄﾙ", Value(std::string("ｼﾐｭﾚｰｼｮﾝ-001:実データ(5)")));
    // -2147483647 is one above the lowest 32-bit integer, near the bottom of the I4 range.
    rs.set("SeqNo", Value(std::int64_t{-2147483647}));
    rs.set("LockFlag", Value(std::int64_t{-1}));
    // -999999999.125 is exact in binary, which is why an EXPECT_EQ on doubles can pass.
    rs.set("法人税､住民税及び事業税", Value(-999999999.125));
    // (うち労務外注費) stays null
    ASSERT_TRUE(rs.update());
    rs.addNew();
    // In sample()'s order, index 0 is ﾀｲﾄﾙ and index 3 is 法人税､住民税及び事業税. The empty string is kept
    // so the read side can show it is not turned into null.
    rs.set(0, Value(std::string("")));
    rs.set(3, Value(0.1));
    ASSERT_TRUE(rs.update());
  }
  auto db = Database::open(dir / "a.jmb", OpenMode::ReadOnly, kPw);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->tables(), std::vector<std::string>{"損益計算書"});
  EXPECT_EQ(db->fieldNames("損益計算書"),
            (std::vector<std::string>{"ﾀｲﾄﾙ", "SeqNo", "LockFlag", "法人税､住民税及び事業税",
                                      "(うち労務外注費)"}));
  // Index 2 is LockFlag; an I2 column is expected to be declared as SMALLINT.
  EXPECT_EQ(db->fields("損益計算書")[2].declaredType, "SMALLINT");
  Recordset rs = db->openTable("損益計算書");
  ASSERT_EQ(rs.recordCount(), 2u);
  EXPECT_EQ(rs.text("ﾀｲﾄﾙ"), "ｼﾐｭﾚｰｼｮﾝ-001:実データ(5)");
  EXPECT_EQ(asInteger(rs.value("SeqNo")), -2147483647);
  EXPECT_EQ(asInteger(rs.value(2)), -1);
  EXPECT_EQ(rs.number("法人税､住民税及び事業税"), -999999999.125);
  EXPECT_TRUE(isNull(rs.value("(うち労務外注費)")));
  EXPECT_EQ(rs.text("(うち労務外注費)"), "") << "null reads as empty text";
  EXPECT_EQ(rs.number("(うち労務外注費)"), 0) << "and as 0";
  // An unknown column name reads as null rather than failing.
  EXPECT_TRUE(isNull(rs.value("no such field")));
  rs.moveNext();
  EXPECT_EQ(rs.text(0), "");
  EXPECT_FALSE(isNull(rs.value(0))) << "an empty text is not null";
  EXPECT_EQ(rs.number(3), 0.1);
  // The second moveNext goes past the last of the two rows: eof() is then true and value() reads
  // null.
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(isNull(rs.value(0)));
}

// Rows with SeqNo 1 to 4 are inserted. The cursor removes row 2, edits the row it then stands on
// (SeqNo 3) and appends SeqNo 5. A fresh Recordset must see 1, 3, 4, 5, with the edit at position
// 1.
TEST(DatabaseRows, EditAndDeleteKeepTheStoredOrder) {
  TempDir dir;
  Database db = create(dir);
  ASSERT_TRUE(db.createTable(sample()));
  for (int i = 1; i <= 4; ++i)
    ASSERT_TRUE(db.insertRow("損益計算書", {{"SeqNo", Value(std::int64_t{i})}}));
  Recordset rs = db.openTable("損益計算書");
  // openTable starts on the first row, so one moveNext lands on SeqNo 2.
  rs.moveNext();  // row 2
  ASSERT_TRUE(rs.remove());
  EXPECT_EQ(asInteger(rs.value("SeqNo")), 3) << "the cursor moves to the next row";
  rs.edit();
  rs.set("ﾀｲﾄﾙ", Value(std::string("変更")));
  ASSERT_TRUE(rs.update());
  rs.addNew();
  rs.set("SeqNo", Value(std::int64_t{5}));
  ASSERT_TRUE(rs.update());

  Recordset again = db.openTable("損益計算書");
  std::vector<std::int64_t> seq;
  // Column index 1 is SeqNo in sample()'s order.
  for (again.moveFirst(); !again.eof(); again.moveNext()) seq.push_back(asInteger(again.value(1)));
  EXPECT_EQ(seq, (std::vector<std::int64_t>{1, 3, 4, 5}));
  // moveTo is zero-based: position 1 is the SeqNo 3 row edited above.
  again.moveTo(1);
  EXPECT_EQ(again.text("ﾀｲﾄﾙ"), "変更");
}

TEST(DatabaseRows, ReadOnlyRefusesWritesAndUnknownTablesReadEmpty) {
  TempDir dir;
  {
    Database db = create(dir);
    ASSERT_TRUE(db.createTable(sample()));
  }
  auto db = Database::open(dir / "a.jmb", OpenMode::ReadOnly, kPw);
  ASSERT_TRUE(db);
  auto refused = db->insertRow("損益計算書", {{"SeqNo", Value(std::int64_t{1})}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), qn::Reason::WriteFailed);
  // The refusal's message is expected to name the table it was writing to.
  EXPECT_NE(refused.failure().message.find("損益計算書"), std::string::npos)
      << refused.failure().message;
  // An unknown table opens as an empty Recordset rather than an error: no rows, no field names,
  // and already at eof.
  Recordset none = db->openTable("ない表");
  EXPECT_EQ(none.recordCount(), 0u);
  EXPECT_TRUE(none.fieldNames().empty());
  EXPECT_TRUE(none.eof());
}

// Inside the Transaction an insert and an addField succeed, then an insert into a missing column
// fails. Leaving the scope without commit undoes both, including the schema change.
TEST(DatabaseTransaction, UncommittedWorkIsRolledBackAfterAFailure) {
  TempDir dir;
  Database db = create(dir);
  ASSERT_TRUE(db.createTable(sample()));
  ASSERT_TRUE(db.insertRow("損益計算書", {{"SeqNo", Value(std::int64_t{1})}}));
  {
    Transaction tx(db);
    ASSERT_TRUE(tx.active());
    ASSERT_TRUE(db.insertRow("損益計算書", {{"SeqNo", Value(std::int64_t{2})}}));
    ASSERT_TRUE(db.addField("損益計算書", "評価差額金", ColType::R8));
    // The failing write: the command gives up without committing.
    EXPECT_FALSE(db.insertRow("損益計算書", {{"ない列", Value(1.0)}}));
  }
  EXPECT_FALSE(db.inTransaction());
  // Only the SeqNo 1 row inserted before the transaction remains.
  EXPECT_EQ(db.rowCount("損益計算書"), 1);
  // 5 is sample()'s column count; 評価差額金 would have made it 6.
  EXPECT_EQ(db.fieldNames("損益計算書").size(), 5u) << "the added field went with the rollback";
  {
    Transaction tx(db);
    ASSERT_TRUE(db.insertRow("損益計算書", {{"SeqNo", Value(std::int64_t{3})}}));
    // This time the commit keeps the row: 1 + 1 = 2. The separate ReadOnly open below confirms
    // both rows reached the file.
    ASSERT_TRUE(tx.commit());
  }
  EXPECT_EQ(db.rowCount("損益計算書"), 2);
  auto reopened = Database::open(dir / "a.jmb", OpenMode::ReadOnly, kPw);
  EXPECT_EQ(reopened->rowCount("損益計算書"), 2);
}

// This overload of createTable takes column names with SQL type text instead of a TableDef.
// addField, findTable and dropTable match names ignoring case, and findTable returns the name as
// stored. Dropping a table that never existed still reports success.
TEST(DatabaseTables, AddFieldAppendsAnEmptyColumnAndDropIgnoresCase) {
  TempDir dir;
  Database db = create(dir);
  ASSERT_TRUE(db.createTable("Version", {{"Version", "TEXT"}}));
  ASSERT_TRUE(db.insertRow("Version", {{"Version", Value(std::string("1.2"))}}));
  ASSERT_TRUE(db.addField("version", "予備", ColType::I2));
  EXPECT_EQ(db.fieldNames("Version"), (std::vector<std::string>{"Version", "予備"}));
  Recordset rs = db.openTable("Version");
  // The row that existed before addField gets null in the new column.
  EXPECT_TRUE(isNull(rs.value("予備")));
  EXPECT_EQ(db.findTable("VERSION"), std::optional<std::string>("Version"));
  EXPECT_TRUE(db.dropTable("VERSION"));
  EXPECT_FALSE(db.hasTable("Version"));
  EXPECT_TRUE(db.dropTable("never there"));
}

// dst already has a table of that name with a different column and a row. copyTableFrom replaces
// it wholesale with src's columns, declared types and rows.
TEST(DatabaseTables, CopyBringsColumnsRowsKeysAndIndexes) {
  TempDir dir;
  Database src = create(dir, "src.jmb");
  ASSERT_TRUE(src.createTable("工種コード", {{"工種コード", "TEXT"}, {"工種名", "TEXT"},
                                             {"順", "SMALLINT"}}));
  // Rows are inserted for i = 3, 2, 1, so the stored order is 030, 020, 010, the reverse of key
  // order.
  for (int i = 3; i >= 1; --i)
    ASSERT_TRUE(src.insertRow("工種コード", {{"工種コード", Value("0" + std::to_string(i) + "0")},
                                             {"工種名", Value(std::string("工事") + char('0' + i))},
                                             {"順", Value(std::int64_t{i})}}));
  Database dst = create(dir, "dst.jmb");
  ASSERT_TRUE(dst.createTable("工種コード", {{"古い", "TEXT"}}));
  ASSERT_TRUE(dst.insertRow("工種コード", {{"古い", Value(std::string("x"))}}));
  ASSERT_TRUE(dst.copyTableFrom(src, "工種コード"));
  EXPECT_EQ(dst.fieldNames("工種コード"),
            (std::vector<std::string>{"工種コード", "工種名", "順"}));
  EXPECT_EQ(dst.fields("工種コード")[2].declaredType, "SMALLINT");
  Recordset rs = dst.openTable("工種コード");
  ASSERT_EQ(rs.recordCount(), 3u);
  EXPECT_EQ(rs.text(0), "030") << "rows keep the source's stored order";
  // Position 2 is the third row inserted, i = 1, hence 工事1.
  rs.moveTo(2);
  EXPECT_EQ(rs.text("工種名"), "工事1");
}

// Index names, uniqueness and column order travel with the copy. A second copy replaces the table
// and its indexes, copying a table onto itself is refused and leaves the source in place, and a
// primary key given as createTable's third argument is copied too.
TEST(DatabaseTables, CopyRecreatesIndexes) {
  TempDir dir;
  Database src = create(dir, "src.jmb");
  ASSERT_TRUE(src.createTable("仕訳_2", {{"SeqNo", "INTEGER"}, {"伝票番号", "INTEGER"},
                                         {"行番号", "INTEGER"}, {"摘要", "TEXT"}}));
  ASSERT_TRUE(src.createIndex("仕訳_2", "伝票行", {"SeqNo", "伝票番号", "行番号"}, true));
  ASSERT_TRUE(src.createIndex("仕訳_2", "摘要順", {"摘要"}, false));
  Database dst = create(dir, "dst.jmb");
  ASSERT_TRUE(dst.copyTableFrom(src, "仕訳_2"));
  auto indexes = dst.indexes("仕訳_2");
  ASSERT_EQ(indexes.size(), 2u);
  // Nothing here relies on the order indexes() returns, so they are sorted by name. In UTF-8 byte
  // order 伝 (U+4F1D) comes before 摘 (U+6458), so 伝票行 is first.
  std::sort(indexes.begin(), indexes.end(),
            [](const IndexInfo& a, const IndexInfo& b) { return a.name < b.name; });
  EXPECT_EQ(indexes[0].name, "伝票行");
  EXPECT_TRUE(indexes[0].unique);
  EXPECT_EQ(indexes[0].columns, (std::vector<std::string>{"SeqNo", "伝票番号", "行番号"}));
  EXPECT_EQ(indexes[1].name, "摘要順");
  EXPECT_FALSE(indexes[1].unique);
  // The unique index is really there: a duplicate key is refused.
  std::vector<std::pair<std::string, Value>> row = {{"SeqNo", Value(std::int64_t{0})},
                                                    {"伝票番号", Value(std::int64_t{1})},
                                                    {"行番号", Value(std::int64_t{1})}};
  ASSERT_TRUE(dst.insertRow("仕訳_2", row));
  // The key (0, 1, 1) is already present, so the unique index refuses the second insert.
  EXPECT_FALSE(dst.insertRow("仕訳_2", row));
  // Copying again replaces the table and its indexes without a clash.
  ASSERT_TRUE(dst.copyTableFrom(src, "仕訳_2"));
  // src's 仕訳_2 holds no rows, so the second copy also drops the row inserted into dst.
  EXPECT_EQ(dst.rowCount("仕訳_2"), 0);
  EXPECT_EQ(dst.indexes("仕訳_2").size(), 2u);
  EXPECT_FALSE(src.copyTableFrom(src, "仕訳_2")) << "a table is not copied onto itself";
  EXPECT_TRUE(src.hasTable("仕訳_2"));

  // A primary key travels with the copy.
  ASSERT_TRUE(src.createTable("version", {{"Version", "TEXT"}, {"No", "INTEGER"}}, {"No"}));
  ASSERT_TRUE(src.insertRow("version", {{"Version", Value(std::string("1.3"))},
                                        {"No", Value(std::int64_t{1})}}));
  // "VERSION" finds the table stored as "version" by a case-insensitive match.
  ASSERT_TRUE(dst.copyTableFrom(src, "VERSION"));
  EXPECT_EQ(dst.rowCount("version"), 1);
  // No = 1 is already present after the copy, so the copied primary key refuses the row.
  EXPECT_FALSE(dst.insertRow("version", {{"No", Value(std::int64_t{1})}}));
  EXPECT_TRUE(src.hasTable("仕訳_2"));
}

// The table name, the column name, the type text and the value all contain double quotes,
// semicolons and comment marks. They must be kept as literal names and data: table x survives, the
// names round trip, and a copy to another file keeps them.
TEST(DatabaseTables, HostileNamesStayNames) {
  TempDir dir;
  Database db = create(dir);
  const std::string table = "t\"; DROP TABLE \"x\"; --";
  const std::string column = "c\" TEXT, \"d";
  ASSERT_TRUE(db.createTable("x", {{"v", "TEXT"}}));
  ASSERT_TRUE(db.createTable(table, {{column, "TEXT); DROP TABLE x; --"}}));
  ASSERT_TRUE(db.insertRow(table, {{column, Value(std::string("'); DROP TABLE x; --"))}}));
  EXPECT_TRUE(db.hasTable("x"));
  EXPECT_EQ(db.fieldNames(table), std::vector<std::string>{column});
  Recordset rs = db.openTable(table);
  EXPECT_EQ(rs.text(column), "'); DROP TABLE x; --");
  Database other = create(dir, "other.jmb");
  ASSERT_TRUE(other.copyTableFrom(db, table));
  EXPECT_EQ(other.openTable(table).text(0), "'); DROP TABLE x; --");
}

}  // namespace
