/*
 * Moves the evaluation's score tables between the source database and a folder of CSV files, one
 * file per table named after it. Export opens the database read-only and writes each table as a
 * header of field names followed by one CSV line per row; it stops at the first missing table or
 * failed write. Import first reads and checks every file: it must exist, be readable, parse as
 * CSV, and pass the score-table read and layout check. Only then does it open the database for
 * writing and replace each table inside one transaction, committed after the last load. Errors
 * name the file and, when known, the line of the record.
 */
#include "keishin/score_table_files.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>

#include "store/csv.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/source_db.h"

namespace qn::keishin {

namespace fs = std::filesystem;

namespace {

Result<void> failure(std::string_view file, int line, const std::string& what) {
  std::string msg(file);
  if (line > 0) msg += ":" + std::to_string(line);
  return Failure{Reason::Invalid, msg + ": " + what};
}

std::string fileNameOf(std::string_view table) {
  return std::string(table) + ".csv";
}

// Shortest text that reads back as the same double.
std::string numberText(double v) {
  char buf[64];
  // to_chars with no format or precision gives the shortest text that reads back as the same
  // value.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string cellText(const store::Value& v) {
  // Numbers are written unquoted and strings go through csvField; any other kind of value becomes
  // an empty cell.
  if (auto d = std::get_if<double>(&v)) return numberText(*d);
  if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto s = std::get_if<std::string>(&v)) return store::csvField(*s);
  return {};
}

Result<store::Database> openSource(const fs::path& file, store::OpenMode mode,
                                   const std::string& password) {
  auto db = store::Database::open(file, mode, password);
  if (!db) return Failure{db.failure().reason, file.string() + ": " + db.failure().message};
  return db;
}

// One file read and checked: its text (loaded later as it stands) and any
// problem found.
struct CheckedFile {
  std::string name;
  std::string content;
  Result<void> result;
};

bool readWhole(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  // Binary mode keeps the bytes as they are, because this same text is loaded later.
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reading to the end sets eofbit and failbit, so only badbit counts as a read error.
  return !in.bad();
}

CheckedFile checkFile(const fs::path& dir, const store::TableDef& def) {
  CheckedFile f{fileNameOf(def.name), {}, {}};
  if (!fs::exists(dir / f.name)) {
    f.result = failure(f.name, 0, dir.string() + " にありません");
    return f;
  }
  if (!readWhole(dir / f.name, f.content)) {
    f.result = failure(f.name, 0, "読めません");
    return f;
  }
  store::CsvTable csv = store::readTableCsv(def, f.name, f.content);
  if (!csv.result) {
    f.result = csv.result;
    return f;
  }
  std::vector<std::string> fields;
  for (const auto& c : def.columns) fields.push_back(c.name);
  const std::vector<store::Row>& rows = csv.rows;

  // Data row r (from 1) stands on its record's line.
  auto lineOf = [&](std::size_t row) { return row ? csv.lines[row - 1] : 0; };
  ScoreTableSet tables;
  // The tables read here only serve the check and are thrown away; the import later loads the raw
  // text instead.
  Result<void> read = readScoreTable(def.name, fields, rows, tables);
  // The layout is checked only after the read has succeeded.
  if (read) read = checkScoreTableLayout(def.name, tables, fields, rows);
  if (!read) f.result = failure(f.name, lineOf(read.failure().row), read.failure().message);
  return f;
}

}  // namespace

Result<void> exportScoreTables(const fs::path& sourceDb, const std::string& password,
                                        const fs::path& dir) {
  try {
    auto db = openSource(sourceDb, store::OpenMode::ReadOnly, password);
    if (!db) return Failure{Reason::WriteFailed, db.failure().message};
    std::error_code ec;
    // The error_code overload reports failure through `ec` instead of throwing, and an existing
    // folder is not an error.
    fs::create_directories(dir, ec);
    if (ec) return failure(dir.string(), 0, "フォルダを作成できません (" + ec.message() + ")");
    for (std::string_view table : kScoreTableNames) {
      if (!db->hasTable(table)) return failure(table, 0, sourceDb.string() + " にこの表がありません");
      store::Recordset rs = db->openTable(table);
      std::string text;
      const auto& fields = rs.fieldNames();
      for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i ? "," : "") + store::csvField(fields[i]);
      text += "\n";
      for (const store::Row& row : rs.rows()) {
        // Row values use cellText, while the header goes through csvField, so field names are
        // always written as strings.
        for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + cellText(row[i]);
        text += "\n";
      }
      const fs::path out = dir / fileNameOf(table);
      // Existing files are overwritten; files written for earlier tables remain if a later table
      // fails.
      std::ofstream file(out, std::ios::binary | std::ios::trunc);
      file.write(text.data(), static_cast<std::streamsize>(text.size()));
      // The stream state is checked after the write, so a failed open also shows up here.
      if (!file) return failure(out.string(), 0, "書き込めません");
    }
    return {};
  } catch (const std::exception& e) {
    return Failure{Reason::WriteFailed, e.what()};
  }
}

Result<void> importScoreTables(const fs::path& sourceDb, const std::string& password,
                                        const fs::path& dir) {
  try {
    // Every file is checked before the database is touched.
    std::vector<std::pair<const store::TableDef*, CheckedFile>> files;
    for (std::string_view table : kScoreTableNames) {
      const store::TableDef* def = store::findTable(table);
      // Each table must have a definition in the program's schema, because it is recreated from
      // that definition.
      if (!def) return failure(table, 0, "プログラムの表ではありません");
      CheckedFile f = checkFile(dir, *def);
      // The first bad file ends the import before the database is opened.
      if (!f.result) return f.result;
      files.emplace_back(def, std::move(f));
    }

    auto db = openSource(sourceDb, store::OpenMode::ReadWrite, password);
    if (!db) return Failure{Reason::WriteFailed, db.failure().message};
    // Rolled back by its destructor on any early return.
    store::Transaction tx(*db);
    if (!tx.active())
      return Failure{Reason::WriteFailed, sourceDb.string() + ": " + tx.begun().failure().message};
    for (const auto& [def, f] : files) {
      // Dropping and recreating gives each table the definition's layout before the checked text
      // is loaded into it.
      Result<void> made = db->dropTable(def->name);
      if (made) made = db->createTable(*def);
      if (!made) return failure(def->name, 0, made.failure().message);
      Result<void> loaded = store::loadCsvIntoTable(*db, *def, f.name, f.content);
      // Returning here skips the commit, so the transaction's destructor rolls back every table
      // replaced so far.
      if (!loaded) return loaded;
    }
    if (auto committed = tx.commit(); !committed)
      return Failure{Reason::WriteFailed, sourceDb.string() + ": " + committed.failure().message};
    return {};
  } catch (const std::exception& e) {
    // Any exception during the import is reported as a write failure with its message.
    return Failure{Reason::WriteFailed, e.what()};
  }
}

}  // namespace qn::keishin
