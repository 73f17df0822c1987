#include "store/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/values.h"
#include "store/statement.h"

namespace qn::store {

namespace fs = std::filesystem;

std::string quoteIdent(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

namespace {

// A declared type taken from another file goes into our CREATE TABLE text,
// so only plain type names pass; anything else becomes its affinity name.
std::string safeTypeName(std::string_view declared) {
  bool plain = !declared.empty() && declared.size() < 40;
  int parens = 0;
  for (char c : declared) {
    if (std::isalpha(static_cast<unsigned char>(c)) || c == ' ') continue;
    if ((c == '(' || c == ')') && ++parens <= 2) continue;
    if (std::isdigit(static_cast<unsigned char>(c)) || c == ',') continue;
    plain = false;
  }
  if (plain) return std::string(declared);
  std::string up;
  for (char c : declared) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (up.find("INT") != std::string::npos) return "INTEGER";
  if (up.find("CHAR") != std::string::npos || up.find("TEXT") != std::string::npos) return "TEXT";
  if (up.find("REAL") != std::string::npos || up.find("DOUB") != std::string::npos ||
      up.find("FLOA") != std::string::npos)
    return "DOUBLE";
  return up.empty() ? "" : "NUMERIC";
}

}  // namespace

const char* sqlTypeName(ColType t) {
  switch (t) {
    case ColType::Text: return "TEXT";
    case ColType::I2: return "SMALLINT";
    case ColType::I4: return "INTEGER";
    case ColType::R8: return "DOUBLE";
  }
  return "TEXT";
}

// ---------------------------------------------------------------- Database

Database::~Database() { close(); }

Database::Database(Database&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)),
      path_(std::move(o.path_)),
      readOnly_(o.readOnly_),
      lastError_(std::move(o.lastError_)) {}

Database& Database::operator=(Database&& o) noexcept {
  if (this != &o) {
    close();
    db_ = std::exchange(o.db_, nullptr);
    path_ = std::move(o.path_);
    readOnly_ = o.readOnly_;
    lastError_ = std::move(o.lastError_);
  }
  return *this;
}

void Database::close() {
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

std::string openErrorText(const OpenError& e) {
  switch (e.status) {
    case OpenStatus::Ok:
      return {};
    case OpenStatus::Missing:
      return "ファイルがありません";
    case OpenStatus::CannotOpen:
      return "開けません (データベースではないか、パスワードが違います)";
    case OpenStatus::Failed:
      break;
  }
  std::string text = "開けません (" + e.message + ")";
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::optional<Database> Database::open(const fs::path& file, OpenMode mode,
                                       const std::string& password, OpenError* error) {
  auto failWith = [&](OpenStatus st, std::string msg) -> std::optional<Database> {
    if (error) *error = OpenError{st, std::move(msg)};
    return std::nullopt;
  };
  std::error_code ec;
  bool exists = fs::exists(file, ec);
  if (mode != OpenMode::Create && !exists)
    return failWith(OpenStatus::Missing, "file not found: " + file.string());
  if (exists && fs::is_directory(file, ec))
    return failWith(OpenStatus::CannotOpen, "not a file: " + file.string());

  int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Database db;
  db.db_ = raw;
  db.path_ = file;
  db.readOnly_ = mode == OpenMode::ReadOnly;
  if (rc != SQLITE_OK) {
    std::string msg = raw ? sqlite3_errmsg(raw) : "out of memory";
    return failWith(rc == SQLITE_CANTOPEN && !exists ? OpenStatus::Missing : OpenStatus::Failed,
                    msg);
  }
  sqlite3_extended_result_codes(raw, 0);
  sqlite3_busy_timeout(raw, 2000);
  if (sqlite3_key(raw, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
    return failWith(OpenStatus::Failed, "the engine refused the key");

  {
    // An engine built without encryption would silently write plain files.
    Statement cv(raw, "PRAGMA cipher_version");
    if (!cv.ok() || cv.step() != SQLITE_ROW)
      return failWith(OpenStatus::Failed, "the database engine has no encryption");
  }
  {
    // The first real read tells a wrong key or a foreign file.
    Statement probe(raw, "SELECT count(*) FROM sqlite_master");
    int prc = probe.ok() ? probe.step() : probe.prepareCode();
    if (prc != SQLITE_ROW) {
      if (prc == SQLITE_NOTADB)
        return failWith(OpenStatus::CannotOpen,
                        "cannot open (not a database, or the wrong password): " + file.string());
      return failWith(OpenStatus::Failed, sqlite3_errmsg(raw));
    }
  }
  if (error) *error = OpenError{};
  return std::optional<Database>(std::move(db));
}

bool Database::fail(std::string message) {
  lastError_ = std::move(message);
  if (db_) {
    const char* m = sqlite3_errmsg(db_);
    if (m && *m && lastError_.find(m) == std::string::npos) lastError_ += std::string(": ") + m;
  }
  return false;
}

bool Database::exec(const char* sql) {
  if (!db_) return fail("database not open");
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string m = err ? err : "error";
    sqlite3_free(err);
    lastError_ = m;
    return false;
  }
  return true;
}

bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::vector<std::string> Database::tables() {
  std::vector<std::string> out;
  if (!db_) return out;
  Statement st(db_,
               "SELECT name FROM sqlite_master WHERE type IN ('table','view') "
               "AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
  if (!st.ok()) return out;
  while (st.step() == SQLITE_ROW) out.push_back(st.text(0));
  return out;
}

std::optional<std::string> Database::findTable(std::string_view name) {
  for (auto& t : tables())
    if (equalsIgnoringAsciiCase(t, name)) return t;
  return std::nullopt;
}

std::vector<FieldInfo> Database::fields(std::string_view table) {
  std::vector<FieldInfo> out;
  if (!db_) return out;
  Statement st(db_, "PRAGMA table_info(" + quoteIdent(table) + ")");
  if (!st.ok()) return out;
  while (st.step() == SQLITE_ROW) out.push_back(FieldInfo{st.text(1), st.text(2)});
  return out;
}

std::vector<std::string> Database::fieldNames(std::string_view table) {
  std::vector<std::string> out;
  for (auto& f : fields(table)) out.push_back(f.name);
  return out;
}

std::int64_t Database::rowCount(std::string_view table) {
  if (!db_) return 0;
  Statement st(db_, "SELECT count(*) FROM " + quoteIdent(table));
  if (!st.ok() || st.step() != SQLITE_ROW) return 0;
  return asInteger(st.column(0));
}

Recordset Database::openTable(std::string_view table) {
  Recordset rs;
  rs.db_ = this;
  rs.table_ = std::string(table);
  if (!db_) return rs;
  auto names = fieldNames(table);
  if (names.empty()) return rs;
  std::string sql = "SELECT rowid";
  for (auto& n : names) sql += ", " + quoteIdent(n);
  sql += " FROM " + quoteIdent(table) + " ORDER BY rowid";
  Statement st(db_, sql);
  if (!st.ok()) {
    fail("cannot read table " + std::string(table));
    return rs;
  }
  std::vector<Row> rows;
  std::vector<std::int64_t> ids;
  int rc;
  while ((rc = st.step()) == SQLITE_ROW) {
    ids.push_back(asInteger(st.column(0)));
    Row r;
    r.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) r.push_back(st.column(static_cast<int>(i + 1)));
    rows.push_back(std::move(r));
  }
  if (rc != SQLITE_DONE) {
    // An unreadable table reads as empty.
    fail("cannot read table " + std::string(table));
    return rs;
  }
  rs.fields_ = std::move(names);
  rs.rows_ = std::move(rows);
  rs.rowids_ = std::move(ids);
  return rs;
}

bool Database::createTable(const TableDef& def) {
  std::vector<FieldInfo> f;
  for (auto& c : def.columns) f.push_back(FieldInfo{c.name, sqlTypeName(c.type)});
  return createTable(def.name, f);
}

bool Database::createTable(std::string_view name, const std::vector<FieldInfo>& fields) {
  return createTable(name, fields, {});
}

bool Database::createTable(std::string_view name, const std::vector<FieldInfo>& fields,
                           const std::vector<std::string>& primaryKey) {
  if (fields.empty()) return fail("a table needs a column");
  std::string sql = "CREATE TABLE " + quoteIdent(name) + " (";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) sql += ", ";
    sql += quoteIdent(fields[i].name);
    std::string type = safeTypeName(fields[i].declaredType);
    if (!type.empty()) sql += " " + type;
  }
  if (!primaryKey.empty()) {
    sql += ", PRIMARY KEY (";
    for (std::size_t i = 0; i < primaryKey.size(); ++i)
      sql += (i ? ", " : "") + quoteIdent(primaryKey[i]);
    sql += ")";
  }
  sql += ")";
  return exec(sql.c_str()) || fail("cannot create table " + std::string(name));
}

bool Database::addField(std::string_view table, std::string_view field, ColType type) {
  std::string sql = "ALTER TABLE " + quoteIdent(table) + " ADD COLUMN " + quoteIdent(field) +
                    " " + sqlTypeName(type);
  return exec(sql.c_str()) ||
         fail("cannot add field " + std::string(field) + " to " + std::string(table));
}

bool Database::dropTable(std::string_view name) {
  if (!db_) return fail("database not open");
  Statement st(db_,
               "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
               "AND name NOT LIKE 'sqlite_%'");
  if (!st.ok()) return fail("cannot list tables");
  std::vector<std::pair<std::string, std::string>> victims;
  while (st.step() == SQLITE_ROW) {
    std::string n = st.text(0);
    if (equalsIgnoringAsciiCase(n, name)) victims.emplace_back(n, st.text(1));
  }
  for (auto& [n, type] : victims) {
    std::string sql = (type == "view" ? "DROP VIEW " : "DROP TABLE ") + quoteIdent(n);
    if (!exec(sql.c_str())) return fail("cannot delete table " + n);
  }
  return true;
}

bool Database::createIndex(std::string_view table, std::string_view name,
                           const std::vector<std::string>& columns, bool unique) {
  if (columns.empty()) return fail("an index needs a column");
  std::string sql = std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                    quoteIdent(name) + " ON " + quoteIdent(table) + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoteIdent(columns[i]);
  sql += ")";
  return exec(sql.c_str()) || fail("cannot create index " + std::string(name));
}

std::vector<IndexInfo> Database::indexes(std::string_view table) {
  std::vector<IndexInfo> out;
  if (!db_) return out;
  Statement st(db_, "PRAGMA index_list(" + quoteIdent(table) + ")");
  if (!st.ok()) return out;
  while (st.step() == SQLITE_ROW) {
    std::string origin = st.columnCount() > 3 ? st.text(3) : "c";
    if (origin == "pk") continue;  // carried by the table's PRIMARY KEY clause
    out.push_back(IndexInfo{st.text(1), asInteger(st.column(2)) != 0, {}});
  }
  for (auto& ix : out) {
    Statement info(db_, "PRAGMA index_info(" + quoteIdent(ix.name) + ")");
    if (!info.ok()) continue;
    while (info.step() == SQLITE_ROW) ix.columns.push_back(info.text(2));
  }
  // An expression index has no plain columns: nothing to rebuild safely.
  std::erase_if(out, [](const IndexInfo& ix) {
    return ix.columns.empty() ||
           std::any_of(ix.columns.begin(), ix.columns.end(), [](auto& c) { return c.empty(); });
  });
  return out;
}

bool Database::copyTableFrom(Database& source, std::string_view tableName) {
  if (!db_ || !source.db_) return fail("database not open");
  if (&source == this) return fail("a table cannot be copied onto itself");
  auto srcName = source.findTable(tableName);
  if (!srcName) return fail("source has no table " + std::string(tableName));
  const std::string table = *srcName;

  // Columns with their declared types and primary-key positions.
  std::vector<FieldInfo> cols;
  std::vector<std::pair<int, std::string>> pk;
  {
    Statement st(source.db_, "PRAGMA table_info(" + quoteIdent(table) + ")");
    if (!st.ok()) return fail("cannot read the layout of " + table);
    while (st.step() == SQLITE_ROW) {
      cols.push_back(FieldInfo{st.text(1), st.text(2)});
      int pkPos = static_cast<int>(asInteger(st.column(5)));
      if (pkPos > 0) pk.emplace_back(pkPos, st.text(1));
    }
  }
  if (cols.empty()) return fail("source table " + table + " has no columns");

  if (!dropTable(table)) return false;
  std::sort(pk.begin(), pk.end());
  std::vector<std::string> pkColumns;
  for (auto& [pos, name] : pk) pkColumns.push_back(name);
  if (!createTable(table, cols, pkColumns)) return false;

  // Rows in stored order.
  std::string select = "SELECT ";
  std::string insert = "INSERT INTO " + quoteIdent(table) + " (";
  std::string params;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    select += (i ? ", " : "") + quoteIdent(cols[i].name);
    insert += (i ? ", " : "") + quoteIdent(cols[i].name);
    params += i ? ", ?" : "?";
  }
  select += " FROM " + quoteIdent(table) + " ORDER BY rowid";
  insert += ") VALUES (" + params + ")";
  Statement from(source.db_, select);
  Statement to(db_, insert);
  if (!from.ok() || !to.ok()) return fail("cannot copy the rows of " + table);
  int rc;
  while ((rc = from.step()) == SQLITE_ROW) {
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) to.bind(i + 1, from.column(i));
    if (to.step() != SQLITE_DONE) return fail("cannot copy a row of " + table);
    to.reset();
  }
  if (rc != SQLITE_DONE) return fail("cannot read the rows of " + table);

  // Indexes: rebuilt from their description, not from stored SQL text.
  int unnamed = 0;
  for (auto& ix : source.indexes(table)) {
    std::string name = ix.name;
    if (name.rfind("sqlite_", 0) == 0) name = table + "_unique" + std::to_string(++unnamed);
    if (!createIndex(table, name, ix.columns, ix.unique)) return false;
  }
  return true;
}

std::vector<std::int64_t> Database::findRows(
    std::string_view table, const std::vector<std::pair<std::string, Value>>& equal) {
  std::vector<std::int64_t> out;
  if (!db_) return out;
  std::string sql = "SELECT rowid FROM " + quoteIdent(table);
  for (std::size_t i = 0; i < equal.size(); ++i)
    sql += (i ? " AND " : " WHERE ") + quoteIdent(equal[i].first) + " = ?";
  sql += " ORDER BY rowid";
  Statement st(db_, sql);
  if (!st.ok()) {
    fail("cannot search " + std::string(table));
    return out;
  }
  for (std::size_t i = 0; i < equal.size(); ++i) st.bind(static_cast<int>(i + 1), equal[i].second);
  while (st.step() == SQLITE_ROW) out.push_back(asInteger(st.column(0)));
  return out;
}

Value Database::fieldOf(std::string_view table, std::int64_t rowid, std::string_view column) {
  if (!db_) return Value{};
  Statement st(db_, "SELECT " + quoteIdent(column) + " FROM " + quoteIdent(table) +
                        " WHERE rowid = ?");
  if (!st.ok()) return Value{};
  st.bind(1, Value(rowid));
  return st.step() == SQLITE_ROW ? st.column(0) : Value{};
}

std::optional<std::int64_t> Database::insertRow(
    std::string_view table, const std::vector<std::pair<std::string, Value>>& values) {
  if (!db_) {
    fail("database not open");
    return std::nullopt;
  }
  std::string sql = "INSERT INTO " + quoteIdent(table);
  if (values.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string params;
    sql += " (";
    for (std::size_t i = 0; i < values.size(); ++i) {
      sql += (i ? ", " : "") + quoteIdent(values[i].first);
      params += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + params + ")";
  }
  Statement st(db_, sql);
  if (!st.ok()) {
    fail("cannot add a row to " + std::string(table));
    return std::nullopt;
  }
  for (std::size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i + 1), values[i].second);
  if (st.step() != SQLITE_DONE) {
    fail("cannot add a row to " + std::string(table));
    return std::nullopt;
  }
  return sqlite3_last_insert_rowid(db_);
}

bool Database::updateRow(std::string_view table, std::int64_t rowid,
                         const std::vector<std::pair<std::string, Value>>& values) {
  if (!db_) return fail("database not open");
  if (values.empty()) return true;
  std::string sql = "UPDATE " + quoteIdent(table) + " SET ";
  for (std::size_t i = 0; i < values.size(); ++i)
    sql += (i ? ", " : "") + quoteIdent(values[i].first) + " = ?";
  sql += " WHERE rowid = ?";
  Statement st(db_, sql);
  if (!st.ok()) return fail("cannot change a row of " + std::string(table));
  int n = 1;
  for (auto& [name, v] : values) st.bind(n++, v);
  st.bind(n, Value(rowid));
  if (st.step() != SQLITE_DONE) return fail("cannot change a row of " + std::string(table));
  if (sqlite3_changes(db_) != 1) return fail("row not found in " + std::string(table));
  return true;
}

bool Database::deleteRow(std::string_view table, std::int64_t rowid) {
  if (!db_) return fail("database not open");
  Statement st(db_, "DELETE FROM " + quoteIdent(table) + " WHERE rowid = ?");
  if (!st.ok()) return fail("cannot delete a row of " + std::string(table));
  st.bind(1, Value(rowid));
  if (st.step() != SQLITE_DONE) return fail("cannot delete a row of " + std::string(table));
  if (sqlite3_changes(db_) != 1) return fail("row not found in " + std::string(table));
  return true;
}

// ---------------------------------------------------------------- Recordset

int Recordset::fieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] == name) return static_cast<int>(i);
  return -1;
}

const Row& Recordset::row() const {
  static const Row empty;
  return eof() ? empty : rows_[pos_];
}

std::int64_t Recordset::rowid() const { return eof() ? 0 : rowids_[pos_]; }

Value Recordset::value(std::size_t p) const {
  if (mode_ != EditMode::None) return p < buffer_.size() ? buffer_[p] : Value{};
  const Row& r = row();
  return p < r.size() ? r[p] : Value{};
}

Value Recordset::value(std::string_view name) const {
  int i = fieldIndex(name);
  return i < 0 ? Value{} : value(static_cast<std::size_t>(i));
}

void Recordset::addNew() {
  mode_ = EditMode::Add;
  buffer_.assign(fields_.size(), Value{});
  dirty_.assign(fields_.size(), false);
}

void Recordset::edit() {
  if (eof()) return;
  mode_ = EditMode::Edit;
  buffer_ = rows_[pos_];
  dirty_.assign(fields_.size(), false);
}

bool Recordset::set(std::size_t p, Value v) {
  if (mode_ == EditMode::None || p >= buffer_.size()) return false;
  buffer_[p] = std::move(v);
  dirty_[p] = true;
  return true;
}

bool Recordset::set(std::string_view name, Value v) {
  int i = fieldIndex(name);
  return i >= 0 && set(static_cast<std::size_t>(i), std::move(v));
}

void Recordset::cancelUpdate() {
  mode_ = EditMode::None;
  buffer_.clear();
  dirty_.clear();
}

bool Recordset::update() {
  if (!db_ || mode_ == EditMode::None) return false;
  std::vector<std::pair<std::string, Value>> values;
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (dirty_[i]) values.emplace_back(fields_[i], buffer_[i]);
  bool ok = false;
  if (mode_ == EditMode::Add) {
    if (auto id = db_->insertRow(table_, values)) {
      rows_.push_back(buffer_);
      rowids_.push_back(*id);
      pos_ = rows_.size() - 1;
      ok = true;
    }
  } else if (db_->updateRow(table_, rowids_[pos_], values)) {
    rows_[pos_] = buffer_;
    ok = true;
  }
  cancelUpdate();
  return ok;
}

bool Recordset::remove() {
  if (!db_ || eof()) return false;
  if (!db_->deleteRow(table_, rowids_[pos_])) return false;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos_));
  rowids_.erase(rowids_.begin() + static_cast<std::ptrdiff_t>(pos_));
  return true;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : db_(db) {
  active_ = db_.isOpen() && !db_.inTransaction() && db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() { rollback(); }

bool Transaction::commit() {
  if (!active_) return false;
  if (!db_.exec("COMMIT")) {
    rollback();
    return false;
  }
  active_ = false;
  return true;
}

void Transaction::rollback() {
  if (active_) {
    db_.exec("ROLLBACK");
    active_ = false;
  }
}

}  // namespace qn::store
