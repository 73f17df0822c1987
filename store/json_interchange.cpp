/*
 * Converts a data file to and from one JSON document with "format", "version", "file" and
 * "tables". Export walks the data-set tables of the schema and writes each stored row as an object
 * of column names and values. It refuses when a required table is missing or a text is not UTF-8.
 * Import reads and checks the whole document into a Document before any file is touched. It then
 * copies the source database to a temporary file, empties or creates each table, inserts the rows,
 * checks the fiscal years and commits, and only then moves the file over the target name. TempFile
 * removes the temporary file when any step fails.
 */
#include "store/json_interchange.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "app/values.h"
#include "store/data_file_io.h"
#include "store/data_file_rules.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/file_names.h"
#include "store/json_text.h"
#include "store/schema.h"

namespace qn::store {

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;
using RowValues = std::vector<std::pair<std::string, Value>>;

// The error texts are one line, whatever a library message carries.
std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

std::string at(std::string_view table, std::size_t row, std::string_view column = {}) {
  return rowPlace(table, row, column);
}

// ---------------------------------------------------------------- export

Json toJson(const Value& v) {
  // Integers, doubles and texts map to their JSON kinds; any other alternative of Value, null
  // included, is written as JSON null.
  if (auto i = std::get_if<std::int64_t>(&v)) return Json(*i);
  if (auto d = std::get_if<double>(&v)) return Json(*d);
  if (auto s = std::get_if<std::string>(&v)) return Json(*s);
  return Json(nullptr);
}

// ---------------------------------------------------------------- reading

struct Document {
  std::string file;
  std::vector<TableRows> tables;
};

// The document of the text; a duplicated table or column, or a number too
// large, is named by its table, row and column.
Result<Json> parseJson(std::string_view text) {
  // Only problems under "tables" get a place of their own. A two-part path names a table; a
  // four-part path names table, row and column, with the row arriving as text that stoul reads.
  // Returning nothing keeps parseJsonText's own message.
  return parseJsonText(text, [](const JsonProblem& problem) -> std::optional<std::string> {
    const JsonPath& p = problem.path;
    const bool inTables = !p.empty() && p[0] == "tables";
    switch (problem.kind) {
      case JsonProblem::Kind::Syntax:
        break;
      case JsonProblem::Kind::DuplicateKey:
        if (inTables && p.size() == 2) return p[1] + ": テーブルが重複しています";
        if (inTables && p.size() == 4)
          return at(p[1], std::stoul(p[2]), p[3]) + ": 列が重複しています";
        break;
      case JsonProblem::Kind::Overflow:
        if (inTables && p.size() == 4)
          return at(p[1], std::stoul(p[2]), p[3]) + ": 数値 " + problem.token + " は大きすぎます";
        break;
    }
    return std::nullopt;
  });
}

// The value of a column converted to what the file stores.
Result<Value> readValue(const ColumnDef& col, const Json& j) {
  auto refused = [](std::string why) { return Failure{Reason::Invalid, std::move(why)}; };
  // Null is accepted for every column type and stored as null.
  if (j.is_null()) return Value{};
  switch (col.type) {
    case ColType::Text:
      if (!j.is_string()) return refused("文字列ではありません");
      return Value(j.get<std::string>());
    case ColType::I2:
    case ColType::I4: {
      if (!j.is_number_integer()) return refused("整数ではありません");
      const std::int64_t lo = col.type == ColType::I2 ? INT16_MIN : INT32_MIN;
      const std::int64_t hi = col.type == ColType::I2 ? INT16_MAX : INT32_MAX;
      // A non-negative integer may be held unsigned and is compared as such, so a value above
      // INT64_MAX cannot wrap into range. Example: 40000 in an I2 column is refused with the range
      // -32768 ～ 32767.
      bool fits = j.is_number_unsigned()
                      ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                      : j.get<std::int64_t>() >= lo && j.get<std::int64_t>() <= hi;
      if (!fits)
        return refused("範囲外の整数です (" + std::to_string(lo) + " ～ " + std::to_string(hi) + ")");
      return Value(j.get<std::int64_t>());
    }
    case ColType::R8:
      if (!j.is_number()) return refused("数値ではありません");
      // An integer is also accepted here and stored as a double.
      return Value(j.get<double>());
  }
  // Reached only for a column type the switch does not list.
  return refused("読めない値です");
}

Result<void> readTable(const std::string& name, const Json& rows, TableRows& out) {
  auto refused = [](std::string why) { return Failure{Reason::Invalid, std::move(why)}; };
  out.def = findTable(name);
  // A table of the schema that is not a data-set table is refused as unknown, just like a name the
  // schema lacks.
  if (!out.def || out.def->kind != TableKind::DataSet) return refused(name + ": 不明なテーブルです");
  if (!rows.is_array()) return refused(name + ": 行の配列ではありません");
  // n is counted before each row is checked, so messages number rows from 1.
  std::size_t n = 0;
  for (const Json& row : rows) {
    ++n;
    if (!row.is_object()) return refused(at(name, n) + ": オブジェクトではありません");
    RowValues values;
    for (const auto& [column, j] : row.items()) {
      // A negative index means the schema has no such column. Columns a row leaves out are simply
      // not written.
      int pos = out.def->indexOf(column);
      if (pos < 0) return refused(at(name, n, column) + ": 不明な列です");
      auto v = readValue(out.def->columns[static_cast<std::size_t>(pos)], j);
      if (!v) return refused(at(name, n, column) + ": " + v.failure().message);
      values.emplace_back(column, std::move(*v));
    }
    out.rows.push_back(std::move(values));
  }
  return {};
}

// The company table must have a row whose ﾀｲﾄﾙ is kRealDataTitle, compared as a text Value.
bool hasRealData(const Document& doc) {
  for (const TableRows& t : doc.tables) {
    if (t.def->name != "企業情報") continue;
    for (const RowValues& row : t.rows)
      for (const auto& [column, v] : row)
        if (column == "ﾀｲﾄﾙ" && v == Value(std::string(kRealDataTitle))) return true;
  }
  return false;
}

Result<void> readDocument(std::string_view text, Document& doc) {
  auto refused = [](std::string why) { return Failure{Reason::Invalid, std::move(why)}; };
  auto parsed = parseJson(text);
  if (!parsed) return parsed.failure();
  const Json& j = *parsed;
  if (!j.is_object()) return refused("JSON の最上位がオブジェクトではありません");
  if (!j.contains("format") || j["format"] != Json(kJsonFormatName))
    return refused("\"format\" が \"" + std::string(kJsonFormatName) + "\" ではありません");
  if (!j.contains("version") || !j["version"].is_number_integer() ||
      j["version"].get<std::int64_t>() != kJsonFormatVersion)
    return refused("\"version\" が " + std::to_string(kJsonFormatVersion) + " ではありません");
  // Checked after the format, so that another kind of document is named as such.
  for (const auto& [key, value] : j.items())
    if (key != "format" && key != "version" && key != "file" && key != "tables")
      return refused("\"" + key + "\": 不明な項目です");
  if (!j.contains("file") || !j["file"].is_string())
    return refused("\"file\" にファイル名がありません");
  doc.file = j["file"].get<std::string>();
  // The name gets the same checks as a new data file's name. No folder is given, so the length
  // limit is NAME_MAX.
  if (auto checked = checkDataFileName(doc.file); !checked)
    return refused("\"file\": " + checked.failure().message);
  if (!j.contains("tables") || !j["tables"].is_object())
    return refused("\"tables\" がないかオブジェクトではありません");
  for (const auto& [name, rows] : j["tables"].items()) {
    TableRows t;
    if (auto r = readTable(name, rows, t); !r) return r;
    doc.tables.push_back(std::move(t));
  }
  if (!hasRealData(doc))
    return refused("企業情報 に ﾀｲﾄﾙ が「" + std::string(kRealDataTitle) + "」の行がありません");
  // Runs only once every table has been read, so checks that span tables see all rows.
  if (auto checked = checkDataSetRows(doc.tables); !checked) return checked;
  return {};
}

// ---------------------------------------------------------------- writing

// Removes the file being built (and what SQLite may have left beside it)
// unless the build completed.
class TempFile {
 public:
  // The constructor clears leftovers of that name before the build starts. The destructor removes
  // the file with its journal, WAL and shared-memory companions unless keep() was called.
  explicit TempFile(fs::path p) : path_(std::move(p)) { remove(); }
  ~TempFile() {
    if (!kept_) remove();
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const fs::path& path() const { return path_; }
  void keep() { kept_ = true; }

 private:
  void remove() {
    // Removal errors are ignored; a companion that does not exist is the usual case.
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
      fs::path p = path_;
      p += suffix;
      fs::remove(p, ec);
    }
  }
  fs::path path_;
  bool kept_ = false;
};

// The template as copied may lack the table, or columns added to the schema
// since the source database was made; it may also hold rows, which the new
// file must not (it holds exactly the document's rows).
Result<void> prepareTable(Database& db, const TableRows& t) {
  // An existing table is emptied and keeps its stored name. Columns are compared after case
  // folding, so a stored column that differs only in ASCII or full-width case counts as present.
  // added stops a column used by several rows from being added twice. Only columns that some row
  // uses are added.
  std::optional<std::string> stored = db.findTable(t.def->name);
  if (!stored) return db.createTable(*t.def);
  Recordset old = db.openTable(*stored);
  for (old.moveFirst(); !old.eof();)
    if (auto removed = old.remove(); !removed) return removed;
  std::vector<std::string> have = db.fieldNames(*stored);
  std::set<std::string> added;
  for (const RowValues& row : t.rows)
    for (const auto& [column, v] : row) {
      bool present = added.count(column) > 0;
      for (const std::string& h : have)
        present = present || foldFileNameCase(h) == foldFileNameCase(column);
      if (present) continue;
      // The index is never negative here: readTable refused columns the schema lacks.
      const ColumnDef& def = t.def->columns[static_cast<std::size_t>(t.def->indexOf(column))];
      if (auto field = db.addField(*stored, column, def.type); !field) return field;
      added.insert(column);
    }
  return {};
}

Result<void> fillDataFile(const fs::path& file, const std::string& password, const Document& doc) {
  auto failed = [](std::string why) { return Failure{Reason::WriteFailed, std::move(why)}; };
  auto db = Database::open(file, OpenMode::ReadWrite, password);
  if (!db) return failed("元データベースの写しを開けません (" + db.failure().message + ")");
  // One transaction covers every table; any early return leaves it uncommitted, so the copy holds
  // none of the document's rows.
  Transaction tx(*db);
  if (!tx.active()) return failed("書き込めません (" + tx.begun().failure().message + ")");
  for (const TableRows& t : doc.tables) {
    if (auto prepared = prepareTable(*db, t); !prepared)
      return failed(t.def->name + ": 書き込めません (" + prepared.failure().message + ")");
    // The stored spelling of the table name is used when it differs from the schema's.
    std::string stored = db->findTable(t.def->name).value_or(t.def->name);
    for (std::size_t r = 0; r < t.rows.size(); ++r)
      if (auto id = db->insertRow(stored, t.rows[r]); !id)
        return failed(at(t.def->name, r + 1) + ": 書き込めません (" + id.failure().message + ")");
  }
  // The file must open as the program opens it: every fiscal year loads.
  if (auto checked = checkFiscalYears(*db); !checked) return failed(checked.failure().message);
  if (auto committed = tx.commit(); !committed)
    return failed("書き込めません (" + committed.failure().message + ")");
  return {};
}

Result<std::string> importDocument(const AppContext& ctx, const std::string& password,
                                   const Document& doc, bool replace) {
  // The existing file is found however it is spelt, and it blocks the import unless replace is
  // set.
  std::optional<fs::path> existing = findDataFile(ctx.userDbFolder, doc.file);
  if (existing && !replace)
    return Failure{Reason::Refused, "データファイル「" + existing->stem().string() + "」は既にあります"};
  // The target is named in NFC, while the document's name is checked and returned as written.
  const fs::path target = ctx.dataFilePath(dataFileBaseName(doc.file));
  // A name of its own: two imports at once never share (or remove) one
  // another's file.
  TempFile tmp(uniqueTempPath(target));
  std::error_code ec;
  // A CannotOpen failure is blamed on the source database. Any other failure is blamed on the
  // folder, preferring the text of its error number.
  if (auto r = copyDataFile(ctx.sourceDatabase(), tmp.path(), password); !r) {
    const Failure& f = r.failure();
    return Failure{Reason::WriteFailed,
                   oneLine(f.reason == Reason::CannotOpen
                               ? "元データベースを写せません (" + f.message + ")"
                               : ctx.userDbFolder.string() + ": 書き込めません (" +
                                     (f.errorNumber ? fileErrorMessage(f.errorNumber) : f.message) +
                                     ")")};
  }
  if (auto filled = fillDataFile(tmp.path(), password, doc); !filled)
    return Failure{Reason::WriteFailed, oneLine(doc.file + ": " + filled.failure().message)};
  if (!replaceWithFile(tmp.path(), target, password, ec))
    return Failure{Reason::WriteFailed,
                   oneLine(doc.file + ": 置き換えられません (" + fileErrorMessage(ec.value()) + ")")};
  // Called only after the move succeeds, so a failed move still lets the destructor remove the
  // temporary file.
  tmp.keep();
  // The old file spelt in another case is the one replaced; on a file system
  // that tells case apart it is still there.
  if (existing && existing->filename() != target.filename() &&
      !fs::equivalent(*existing, target, ec) && !ec)
    removeDataFile(*existing, password, ec);
  return doc.file;
}

}  // namespace

// ordered_json keeps insertion order, so the keys come out as format, version, file, tables, and
// the tables in allTables order. A missing table that is not required is left out. The column loop
// stops at the shorter of the field list and the row.
Result<std::string> exportDataFileJson(Database& db, std::string_view baseName) {
  try {
    Json doc = Json::object();
    doc["format"] = kJsonFormatName;
    doc["version"] = kJsonFormatVersion;
    doc["file"] = std::string(baseName);
    Json& tables = doc["tables"] = Json::object();
    for (const TableDef* def : allTables()) {
      if (def->kind != TableKind::DataSet) continue;
      std::optional<std::string> stored = db.findTable(def->name);
      if (!stored) {
        // A document without a table the program needs would make a file
        // that does not load: the export says so instead.
        const auto& required = requiredDataSetTables();
        if (std::find(required.begin(), required.end(), def) == required.end()) continue;
        return Failure{Reason::Invalid, def->name + ": テーブルがありません"};
      }
      Recordset rs = db.openTable(*stored);
      const auto& fields = rs.fieldNames();
      Json rows = Json::array();
      for (std::size_t r = 0; r < rs.rows().size(); ++r) {
        const Row& row = rs.rows()[r];
        Json obj = Json::object();
        for (std::size_t c = 0; c < fields.size() && c < row.size(); ++c) {
          auto s = std::get_if<std::string>(&row[c]);
          // Column names are checked as well as text values, since both become JSON strings.
          if ((s && !utf8Length(*s)) || !utf8Length(fields[c]))
            return Failure{Reason::Invalid, at(def->name, r + 1, fields[c]) + ": UTF-8 の文字列ではありません"};
          obj[fields[c]] = toJson(row[c]);
        }
        rows.push_back(std::move(obj));
      }
      tables[def->name] = std::move(rows);
    }
    // Exceptions from building or dumping the document become an Invalid failure with a one-line
    // message.
    return doc.dump(2) + "\n";
  } catch (const std::exception& e) {
    return Failure{Reason::Invalid, oneLine(std::string("書き出せません: ") + e.what())};
  }
}

Result<std::string> exportDataFileJson(const AppContext& ctx, const std::string& password,
                                    std::string_view name) {
  try {
    // A name that cannot be a data file is refused before the folder is searched.
    if (auto checked = checkDataFileName(name); !checked)
      return Failure{Reason::Refused, std::string(name) + ": " + checked.failure().message};
    std::optional<fs::path> file = findDataFile(ctx.userDbFolder, name);
    if (!file) return Failure{Reason::Missing, "データファイル「" + std::string(name) + "」がありません"};
    auto db = Database::open(*file, OpenMode::ReadOnly, password);
    if (!db) {
      return Failure{Reason::CannotOpen,
                     oneLine(file->filename().string() + ": " + openErrorText(db.failure()))};
    }
    // The stem of the file as spelt on disk becomes the document's "file", not the name asked for.
    return exportDataFileJson(*db, file->stem().string());
  } catch (const std::exception& e) {
    return Failure{Reason::Invalid, oneLine(std::string("書き出せません: ") + e.what())};
  }
}

Result<std::string> importDataFileJson(const AppContext& ctx, const std::string& password,
                                       std::string_view jsonText, bool replace) {
  try {
    Document doc;
    // The whole document is read and checked before importDocument copies or writes anything.
    if (auto read = readDocument(jsonText, doc); !read) return read.failure();
    return importDocument(ctx, password, doc, replace);
  } catch (const std::exception& e) {
    return Failure{Reason::Invalid, oneLine(std::string("読み込めません: ") + e.what())};
  }
}

}  // namespace qn::store
