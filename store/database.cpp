/*
 * Wraps one keyed SQLite connection to a data file, and the row and schema operations built on it.
 * open checks the file and its folder, sets the key and the file format, and reads once so that a
 * wrong key or an interrupted write shows up at once; a command holding a FileLock lends its
 * connection instead. Statements quote names with quoteIdent and bind values as parameters.
 * Recordset reads a whole table into memory and writes its edits back by rowid. Transaction takes
 * the write lock, refuses a file replaced since open, and raises user_version on each commit that
 * changed something.
 */
#include "store/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "app/values.h"
#include "store/file_lock.h"
#include "store/statement.h"

namespace qn::store {

namespace fs = std::filesystem;

// Doubles each embedded quote: a"b becomes "a""b".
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
  // A name is plain when it is non-empty, shorter than 40 characters, and holds only letters,
  // spaces, digits, commas and at most two parentheses. So "DECIMAL(10,2)" passes as it is, while
  // "INT;X" falls back to INTEGER by the tests below.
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
  // An empty name stays empty, and createTable then writes the column without a type. Any other
  // unrecognised name becomes NUMERIC.
  return up.empty() ? "" : "NUMERIC";
}

}  // namespace

namespace {

int cipherMajorVersion(sqlite3* db) {
  Statement cv(db, "PRAGMA cipher_version");
  if (!cv.ok() || cv.step() != SQLITE_ROW) return 0;
  const std::string v = cv.text(0);
  return std::isdigit(static_cast<unsigned char>(v.empty() ? 'x' : v[0])) ? std::atoi(v.c_str())
                                                                          : 0;
}

// The data files are SQLCipher 3 files (its page size, KDF iterations, HMAC
// and KDF algorithms). SQLCipher 4 changed those defaults: without this a
// file could not move between installs of different library versions.
bool keepFileFormat(sqlite3* db) {
  // Below 4 the library already writes the version 3 format, so nothing is set.
  if (cipherMajorVersion(db) < 4) return true;
  Statement st(db, "PRAGMA cipher_compatibility = 3");
  if (!st.ok()) return false;
  const int rc = st.step();
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

const char* sqlTypeName(ColType t) {
  switch (t) {
    case ColType::Text: return "TEXT";
    case ColType::I2: return "SMALLINT";
    case ColType::I4: return "INTEGER";
    case ColType::R8: return "DOUBLE";
  }
  // Reached only for a value outside the enumerators.
  return "TEXT";
}

// ---------------------------------------------------------------- Database

Database::~Database() { close(); }

// The moved-from object loses its handle, so its destructor closes nothing. busy_ moves as the
// same heap object, so the pointer registered with sqlite3_busy_handler stays valid.
Database::Database(Database&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)),
      path_(std::move(o.path_)),
      readOnly_(o.readOnly_),
      borrowed_(o.borrowed_),
      identity_(o.identity_),
      schemaWrites_(o.schemaWrites_),
      busy_(std::move(o.busy_)) {}

Database& Database::operator=(Database&& o) noexcept {
  if (this != &o) {
    // Releases this object's own connection before taking the other's.
    close();
    db_ = std::exchange(o.db_, nullptr);
    path_ = std::move(o.path_);
    readOnly_ = o.readOnly_;
    borrowed_ = o.borrowed_;
    identity_ = o.identity_;
    schemaWrites_ = o.schemaWrites_;
    busy_ = std::move(o.busy_);
  }
  return *this;
}

void Database::close() {
  // A borrowed handle belongs to the FileLock's Database, which closes it.
  if (db_ && !borrowed_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The copy shares the handle without owning it, so it is only usable while held's connection stays
// open. It takes no busy handler and starts its own schemaWrites_ count.
Database Database::borrow(Database& held, bool readOnly) {
  Database d;
  d.db_ = held.db_;
  d.path_ = held.path_;
  d.readOnly_ = readOnly;
  d.borrowed_ = true;
  d.identity_ = held.identity_;
  return d;
}

// count is how many times SQLite has already retried this lock. With timeoutMs 2000, the handler
// gives up (returns 0) at count 100, after about 2 s of 20 ms sleeps. notice runs once per
// BusyWait, at the first wait.
int Database::busyWait(void* arg, int count) {
  auto* w = static_cast<BusyWait*>(arg);
  constexpr int kStepMs = 20;
  if (!w->noticed) {
    w->noticed = true;
    if (w->notice) w->notice();
  }
  if (count * kStepMs >= w->timeoutMs) return 0;
  sqlite3_sleep(kStepMs);
  return 1;
}

void Database::setBusyWait(int timeoutMs, std::function<void()> notice) {
  if (!db_) return;
  busy_ = std::make_unique<BusyWait>(BusyWait{timeoutMs, std::move(notice), false});
  // SQLite keeps one busy handler per connection, so this takes the place of the 2-second timeout
  // that open sets.
  sqlite3_busy_handler(db_, &Database::busyWait, busy_.get());
}

std::optional<std::int64_t> Database::generation() {
  if (!db_) return std::nullopt;
  Statement st(db_, "PRAGMA user_version");
  if (!st.ok() || st.step() != SQLITE_ROW) return std::nullopt;
  return asInteger(st.column(0));
}

Result<void> Database::setGeneration(std::int64_t g) {
  // A number of our own making, not input: PRAGMA takes no parameters.
  const std::string sql = "PRAGMA user_version = " + std::to_string(g);
  return control(sql.c_str());
}

std::string engineMessage(int rc, const char* text) {
  const std::string raw = text ? text : "";
  // The mask reduces an extended code to its primary one; SQLITE_IOERR_READ, for example, reads as
  // SQLITE_IOERR.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "他の処理が書き込み中です。終わってからもう一度実行して下さい";
    case SQLITE_READONLY: return "書き込みが禁止されています";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "アクセスが許可されていません";
    case SQLITE_FULL: return "ディスクの空きが足りません";
    case SQLITE_IOERR: return "ファイルの読み書きに失敗しました";
    case SQLITE_CORRUPT: return "ファイルが壊れています";
    case SQLITE_NOTADB: return "データベースではないか、パスワードが違います";
    case SQLITE_CANTOPEN: return "ファイルを開けません";
    case SQLITE_NOMEM: return "メモリが足りません";
    case SQLITE_TOOBIG: return "値が大きすぎます";
    default: break;
  }
  // The SQL errors a foreign or damaged file gives, with the names kept.
  auto after = [&](std::string_view head) -> std::optional<std::string> {
    // A prefix test: the found text is what follows head.
    if (raw.rfind(head, 0) != 0) return std::nullopt;
    return raw.substr(head.size());
  };
  if (auto t = after("no such table: ")) return "表「" + *t + "」がありません";
  if (after("UNIQUE constraint failed")) return "同じキーの行が既にあります";
  if (auto c = after("no such column: ")) return "列「" + *c + "」がありません";
  if (auto rest = after("table ")) {
    const std::string mid = " has no column named ";
    if (auto at = rest->find(mid); at != std::string::npos)
      return "表「" + rest->substr(0, at) + "」に列「" + rest->substr(at + mid.size()) +
             "」がありません";
    if (auto at = rest->find(" already exists"); at != std::string::npos)
      return "表「" + rest->substr(0, at) + "」は既にあります";
  }
  if (raw.empty() || raw == "not an error") return "データベースの操作に失敗しました";
  return "データベースの操作に失敗しました (" + raw + ")";
}

std::string openErrorText(const Failure& f) {
  switch (f.reason) {
    case Reason::Missing:
      return "ファイルがありません";
    case Reason::CannotOpen:
      return "開けません (データベースではないか、パスワードが違います)";
    default:
      break;
  }
  std::string text = "開けません (" + f.message + ")";
  // Keeps the message on one line.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

namespace {
// The innermost live OpenCounter of this thread. Each constructor pushes itself and each
// destructor restores the outer one, so only the innermost counter is incremented.
thread_local OpenCounter* currentCounter = nullptr;
}  // namespace

// Device and inode. Transaction compares these to notice a file that was replaced or removed under
// the same path.
std::optional<FileIdentity> identityOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

OpenCounter::OpenCounter() : outer_(currentCounter) { currentCounter = this; }
OpenCounter::~OpenCounter() { currentCounter = outer_; }

int OpenCounter::opens(const fs::path& file) const {
  // weakly_canonical makes different spellings of one path count together.
  auto it = counts_.find(fs::weakly_canonical(file).string());
  return it == counts_.end() ? 0 : it->second;
}

void OpenCounter::count(const fs::path& file) {
  if (currentCounter) ++currentCounter->counts_[fs::weakly_canonical(file).string()];
}

Result<Database> Database::open(const fs::path& file, OpenMode mode,
                                const std::string& password) {
  auto failWith = [](Reason r, std::string msg) -> Result<Database> {
    return Failure{r, std::move(msg)};
  };
  // A command holding the file has the connection to use.
  if (FileLock* held = FileLock::heldFor(file))
    return Database::borrow(held->db(), mode == OpenMode::ReadOnly);
  // Taken before opening, so the identity is that of the file that was checked. A file that Create
  // makes is read after the open instead.
  const std::optional<FileIdentity> before = identityOf(file);
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  const bool exists = fs::exists(st);
  if (mode != OpenMode::Create && !exists) return failWith(Reason::Missing, "ファイルがありません");
  // A FIFO or a device would block or read forever: only plain files are
  // databases.
  if (exists && !fs::is_regular_file(st))
    return failWith(Reason::CannotOpen, "通常のファイルではありません");
  if (mode != OpenMode::ReadOnly) {
    // SQLite would open a write-protected file for reading without a word
    // and fail at the first write; its journal needs the folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (exists && ::access(file.c_str(), W_OK) != 0)
      return failWith(Reason::ReadOnly, "書き込みが禁止されています");
    if (::access(folder.c_str(), W_OK) != 0)
      return failWith(Reason::ReadOnly,
                      "フォルダ " + folder.string() + " に書き込みが禁止されています");
  }

  // Readers open read-write too (and then refuse writes with query_only):
  // a reader that finds the journal of an interrupted write must roll it
  // back, or it could not read at all. A write-protected file still opens,
  // for reading.
  int flags = SQLITE_OPEN_READWRITE;
  if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
  sqlite3* raw = nullptr;
  // Counted even when the open then fails.
  OpenCounter::count(file);
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Database db;
  db.db_ = raw;
  db.path_ = file;
  db.readOnly_ = mode == OpenMode::ReadOnly;
  db.identity_ = before ? before : identityOf(file);
  // db owns raw from here on, so every failure return below closes the handle through db's
  // destructor.
  if (rc != SQLITE_OK) {
    std::string msg = raw ? engineMessage(rc, sqlite3_errmsg(raw)) : "メモリが足りません";
    // CANTOPEN on a file that did not exist is reported as Missing.
    return failWith(rc == SQLITE_CANTOPEN && !exists ? Reason::Missing : Reason::OpenFailed,
                    msg);
  }
  // Primary result codes only, so the comparisons with SQLITE_BUSY and the others below match.
  sqlite3_extended_result_codes(raw, 0);
  sqlite3_busy_timeout(raw, 2000);
  // The key must be set before anything reads the file.
  if (sqlite3_key(raw, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
    return failWith(Reason::OpenFailed, "暗号化の鍵を設定できません");

  {
    // An engine built without encryption would silently write plain files.
    Statement cv(raw, "PRAGMA cipher_version");
    if (!cv.ok() || cv.step() != SQLITE_ROW)
      return failWith(Reason::OpenFailed, "データベースエンジンに暗号化の機能がありません");
  }
  if (!keepFileFormat(raw))
    return failWith(Reason::OpenFailed, "暗号化の形式を設定できません");
  {
    // The first real read tells a wrong key or a foreign file, and rolls
    // back what an interrupted write left.
    Statement probe(raw, "SELECT count(*) FROM sqlite_master");
    // When the statement does not even prepare, its prepare code is judged instead.
    int prc = probe.ok() ? probe.step() : probe.prepareCode();
    if (prc != SQLITE_ROW) {
      if (prc == SQLITE_NOTADB)
        return failWith(Reason::CannotOpen, "データベースではないか、パスワードが違います");
      if (prc == SQLITE_BUSY || prc == SQLITE_LOCKED)
        return failWith(Reason::Busy, engineMessage(prc, nullptr));
      if (prc == SQLITE_READONLY)
        return failWith(Reason::ReadOnly,
                        "中断された書き込みが残っていますが、書き込みが禁止されているため元に戻せません");
      return failWith(Reason::OpenFailed, engineMessage(prc, sqlite3_errmsg(raw)));
    }
  }
  // The connection was opened read-write (see above), so refusing writes is done here.
  if (mode == OpenMode::ReadOnly) {
    Statement q(raw, "PRAGMA query_only = 1");
    if (q.ok()) q.step();
  }
  return db;
}

namespace {
// Masked like engineMessage, so extended busy and locked codes count too.
bool isBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }
}  // namespace

Failure Database::failure(std::string message) const {
  int rc = SQLITE_OK;
  // Appends the engine's last error only when it is a real error code.
  if (db_) {
    rc = sqlite3_errcode(db_);
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
      message += " (" + engineMessage(rc, sqlite3_errmsg(db_)) + ")";
  }
  return Failure{isBusy(rc) ? Reason::Busy : Reason::WriteFailed, std::move(message)};
}

// Counts schema writes because sqlite3_total_changes counts only inserted, updated and deleted
// rows. Transaction compares both counts to decide whether a commit wrote anything. control is
// used for statements that must not count.
Result<void> Database::exec(const char* sql) {
  ++schemaWrites_;
  return control(sql);
}

Result<void> Database::control(const char* sql) {
  if (!db_) return failure("データベースが開かれていません");
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    Failure f{isBusy(rc) ? Reason::Busy : Reason::WriteFailed, engineMessage(rc, err)};
    sqlite3_free(err);
    return f;
  }
  return {};
}

// Writes this connection's committed state into target through the backup API, keyed with password
// in the same file format. done closes the target connection on every path.
Result<void> Database::copyInto(const fs::path& target, const std::string& password) {
  if (!db_) return failure("データベースが開かれていません");
  sqlite3* dest = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  auto done = [&](bool ok, std::string message) -> Result<void> {
    if (dest) sqlite3_close_v2(dest);
    if (!ok) return Failure{Reason::WriteFailed, std::move(message)};
    return {};
  };
  if (rc != SQLITE_OK)
    return done(false, target.string() + ": " + engineMessage(rc, dest ? sqlite3_errmsg(dest) : ""));
  if (sqlite3_key(dest, password.data(), static_cast<int>(password.size())) != SQLITE_OK ||
      !keepFileFormat(dest))
    return done(false, target.string() + ": 暗号化の鍵を設定できません");
  sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
  if (!backup)
    return done(false, target.string() + ": " + engineMessage(sqlite3_errcode(dest),
                                                              sqlite3_errmsg(dest)));
  // All pages in one step: one read transaction on the source, so the copy
  // is one committed state. A writer holding the file makes it wait.
  for (int tries = 0;; ++tries) {
    rc = sqlite3_backup_step(backup, -1);
    if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 100) {
      sqlite3_sleep(50);
      continue;
    }
    break;
  }
  // Always finished, so the backup object is freed even after a failed step.
  const int finish = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    // These codes concern the file being read, so the message names the source path and its
    // connection's error.
    const bool sourceSide = rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_CORRUPT ||
                            rc == SQLITE_NOTADB;
    return done(false, (sourceSide ? path_.string() : target.string()) + ": " +
                           engineMessage(rc, sqlite3_errmsg(sourceSide ? db_ : dest)));
  }
  if (finish != SQLITE_OK)
    return done(false, target.string() + ": " + engineMessage(finish, sqlite3_errmsg(dest)));
  return done(true, {});
}

// SQLite leaves autocommit mode while a transaction is open.
bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::vector<std::string> Database::tables() {
  std::vector<std::string> out;
  if (!db_) return out;
  // Internal sqlite_ tables are left out; rows come in sqlite_master order.
  Statement st(db_,
               "SELECT name FROM sqlite_master WHERE type IN ('table','view') "
               "AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
  if (!st.ok()) return out;
  while (st.step() == SQLITE_ROW) out.push_back(st.text(0));
  return out;
}

// Returns the stored spelling of a name that matches ignoring ASCII case.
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

// Any failure reads as 0, the same as an empty table.
std::int64_t Database::rowCount(std::string_view table) {
  if (!db_) return 0;
  Statement st(db_, "SELECT count(*) FROM " + quoteIdent(table));
  if (!st.ok() || st.step() != SQLITE_ROW) return 0;
  return asInteger(st.column(0));
}

Recordset Database::openTable(std::string_view table) {
  auto read = readTable(table);
  // On failure the error is dropped and an empty Recordset with no fields is returned.
  if (read) return std::move(*read);
  Recordset rs;
  rs.db_ = this;
  rs.table_ = std::string(table);
  return rs;
}

// Reads the whole table into memory in rowid order. The rowids are kept in a list parallel to the
// rows, for later updates and deletes.
Result<Recordset> Database::readTable(std::string_view table) {
  Recordset rs;
  rs.db_ = this;
  rs.table_ = std::string(table);
  if (!db_) return failure("データベースが開かれていません");
  auto names = fieldNames(table);
  // table_info gives no rows for a table that does not exist.
  if (names.empty()) return Failure{Reason::Missing, "表「" + std::string(table) + "」がありません"};
  std::string sql = "SELECT rowid";
  for (auto& n : names) sql += ", " + quoteIdent(n);
  sql += " FROM " + quoteIdent(table) + " ORDER BY rowid";
  Statement st(db_, sql);
  if (!st.ok()) return failure("表「" + std::string(table) + "」を読めません");
  std::vector<Row> rows;
  std::vector<std::int64_t> ids;
  int rc;
  while ((rc = st.step()) == SQLITE_ROW) {
    ids.push_back(asInteger(st.column(0)));
    Row r;
    r.reserve(names.size());
    // Column 0 is the rowid, so the values start at column 1.
    for (std::size_t i = 0; i < names.size(); ++i) r.push_back(st.column(static_cast<int>(i + 1)));
    rows.push_back(std::move(r));
  }
  // A step error part-way through fails the whole read.
  if (rc != SQLITE_DONE) return failure("表「" + std::string(table) + "」を読めません");
  rs.fields_ = std::move(names);
  rs.rows_ = std::move(rows);
  rs.rowids_ = std::move(ids);
  return rs;
}

Result<void> Database::createTable(const TableDef& def) {
  std::vector<FieldInfo> f;
  for (auto& c : def.columns) f.push_back(FieldInfo{c.name, sqlTypeName(c.type)});
  return createTable(def.name, f);
}

Result<void> Database::createTable(std::string_view name, const std::vector<FieldInfo>& fields) {
  return createTable(name, fields, {});
}

Result<void> Database::createTable(std::string_view name, const std::vector<FieldInfo>& fields,
                                   const std::vector<std::string>& primaryKey) {
  if (fields.empty()) return failure("列のない表は作れません");
  std::string sql = "CREATE TABLE " + quoteIdent(name) + " (";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) sql += ", ";
    sql += quoteIdent(fields[i].name);
    // A declared type, possibly taken from another file, is passed through safeTypeName before it
    // enters the SQL.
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
  if (!exec(sql.c_str())) return failure("表「" + std::string(name) + "」を作れません");
  return {};
}

Result<void> Database::addField(std::string_view table, std::string_view field, ColType type) {
  std::string sql = "ALTER TABLE " + quoteIdent(table) + " ADD COLUMN " + quoteIdent(field) +
                    " " + sqlTypeName(type);
  if (!exec(sql.c_str()))
    return failure("表「" + std::string(table) + "」に列「" + std::string(field) +
                   "」を追加できません");
  return {};
}

// Drops every table or view whose name matches ignoring ASCII case. The names are collected first,
// then dropped.
Result<void> Database::dropTable(std::string_view name) {
  if (!db_) return failure("データベースが開かれていません");
  Statement st(db_,
               "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
               "AND name NOT LIKE 'sqlite_%'");
  if (!st.ok()) return failure("表の一覧を読めません");
  std::vector<std::pair<std::string, std::string>> victims;
  while (st.step() == SQLITE_ROW) {
    std::string n = st.text(0);
    if (equalsIgnoringAsciiCase(n, name)) victims.emplace_back(n, st.text(1));
  }
  for (auto& [n, type] : victims) {
    std::string sql = (type == "view" ? "DROP VIEW " : "DROP TABLE ") + quoteIdent(n);
    if (!exec(sql.c_str())) return failure("表「" + n + "」を削除できません");
  }
  return {};
}

Result<void> Database::createIndex(std::string_view table, std::string_view name,
                                   const std::vector<std::string>& columns, bool unique) {
  if (columns.empty()) return failure("列のない索引は作れません");
  std::string sql = std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                    quoteIdent(name) + " ON " + quoteIdent(table) + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoteIdent(columns[i]);
  sql += ")";
  if (!exec(sql.c_str())) return failure("索引「" + std::string(name) + "」を作れません");
  return {};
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

// Replaces this file's table with the source's table of that name. The steps are: read the columns
// and the primary-key order, drop the existing table, recreate it with sanitised types, copy the
// rows in rowid order, and rebuild the indexes. There is no transaction here, so a failure
// part-way leaves whatever was done so far.
Result<void> Database::copyTableFrom(Database& source, std::string_view tableName) {
  if (!db_ || !source.db_) return failure("データベースが開かれていません");
  if (&source == this) return failure("表を自分自身に写すことはできません");
  auto srcName = source.findTable(tableName);
  if (!srcName) return failure("写し元に表「" + std::string(tableName) + "」がありません");
  const std::string table = *srcName;

  // Columns with their declared types and primary-key positions.
  std::vector<FieldInfo> cols;
  std::vector<std::pair<int, std::string>> pk;
  {
    Statement st(source.db_, "PRAGMA table_info(" + quoteIdent(table) + ")");
    if (!st.ok()) return failure("表「" + table + "」の列を読めません");
    while (st.step() == SQLITE_ROW) {
      cols.push_back(FieldInfo{st.text(1), st.text(2)});
      // Column 5 of table_info is the column's 1-based position in the primary key, or 0 when it
      // is not part of it.
      int pkPos = static_cast<int>(asInteger(st.column(5)));
      if (pkPos > 0) pk.emplace_back(pkPos, st.text(1));
    }
  }
  if (cols.empty()) return failure("写し元の表「" + table + "」に列がありません");

  if (auto dropped = dropTable(table); !dropped) return dropped;
  // Sorting by position keeps a composite key's column order.
  std::sort(pk.begin(), pk.end());
  std::vector<std::string> pkColumns;
  for (auto& [pos, name] : pk) pkColumns.push_back(name);
  if (auto created = createTable(table, cols, pkColumns); !created) return created;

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
  if (!from.ok() || !to.ok()) return failure("表「" + table + "」の行を写せません");
  int rc;
  while ((rc = from.step()) == SQLITE_ROW) {
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) to.bind(i + 1, from.column(i));
    if (to.step() != SQLITE_DONE) return failure("表「" + table + "」の行を写せません");
    // The insert statement is reset so it can run again for the next row.
    to.reset();
  }
  if (rc != SQLITE_DONE) return failure("表「" + table + "」の行を読めません");

  // Indexes: rebuilt from their description, not from stored SQL text.
  int unnamed = 0;
  for (auto& ix : source.indexes(table)) {
    std::string name = ix.name;
    // Names starting with sqlite_ are reserved for SQLite's own indexes, so these are renamed: for
    // table T, the first becomes T_unique1.
    if (name.rfind("sqlite_", 0) == 0) name = table + "_unique" + std::to_string(++unnamed);
    if (auto made = createIndex(table, name, ix.columns, ix.unique); !made) return made;
  }
  return {};
}

// Rowids of rows whose columns equal every given value. A bound null never matches "= ?", and no
// conditions select every row.
std::vector<std::int64_t> Database::findRows(
    std::string_view table, const std::vector<std::pair<std::string, Value>>& equal) {
  std::vector<std::int64_t> out;
  if (!db_) return out;
  std::string sql = "SELECT rowid FROM " + quoteIdent(table);
  for (std::size_t i = 0; i < equal.size(); ++i)
    sql += (i ? " AND " : " WHERE ") + quoteIdent(equal[i].first) + " = ?";
  sql += " ORDER BY rowid";
  Statement st(db_, sql);
  if (!st.ok()) return out;
  for (std::size_t i = 0; i < equal.size(); ++i) st.bind(static_cast<int>(i + 1), equal[i].second);
  while (st.step() == SQLITE_ROW) out.push_back(asInteger(st.column(0)));
  return out;
}

Value Database::fieldOf(std::string_view table, std::int64_t rowid, std::string_view column) {
  // An empty Value is returned when there is no connection, no such column or no such row.
  if (!db_) return Value{};
  Statement st(db_, "SELECT " + quoteIdent(column) + " FROM " + quoteIdent(table) +
                        " WHERE rowid = ?");
  if (!st.ok()) return Value{};
  st.bind(1, Value(rowid));
  return st.step() == SQLITE_ROW ? st.column(0) : Value{};
}

Result<std::int64_t> Database::insertRow(
    std::string_view table, const std::vector<std::pair<std::string, Value>>& values) {
  if (!db_) return failure("データベースが開かれていません");
  std::string sql = "INSERT INTO " + quoteIdent(table);
  // With no values, every column takes its default.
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
  if (!st.ok()) return failure("表「" + std::string(table) + "」に行を追加できません");
  for (std::size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i + 1), values[i].second);
  if (st.step() != SQLITE_DONE) return failure("表「" + std::string(table) + "」に行を追加できません");
  // The rowid SQLite gave the new row.
  return static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_));
}

Result<void> Database::updateRow(std::string_view table, std::int64_t rowid,
                                 const std::vector<std::pair<std::string, Value>>& values) {
  if (!db_) return failure("データベースが開かれていません");
  // Nothing to change counts as success, even for a missing row.
  if (values.empty()) return {};
  std::string sql = "UPDATE " + quoteIdent(table) + " SET ";
  for (std::size_t i = 0; i < values.size(); ++i)
    sql += (i ? ", " : "") + quoteIdent(values[i].first) + " = ?";
  sql += " WHERE rowid = ?";
  Statement st(db_, sql);
  if (!st.ok()) return failure("表「" + std::string(table) + "」の行を変更できません");
  int n = 1;
  for (auto& [name, v] : values) st.bind(n++, v);
  st.bind(n, Value(rowid));
  if (st.step() != SQLITE_DONE) return failure("表「" + std::string(table) + "」の行を変更できません");
  // Exactly one row must have changed; a rowid that is gone fails here.
  if (sqlite3_changes(db_) != 1) return failure("表「" + std::string(table) + "」に該当する行がありません");
  return {};
}

Result<void> Database::deleteRow(std::string_view table, std::int64_t rowid) {
  if (!db_) return failure("データベースが開かれていません");
  Statement st(db_, "DELETE FROM " + quoteIdent(table) + " WHERE rowid = ?");
  if (!st.ok()) return failure("表「" + std::string(table) + "」の行を削除できません");
  st.bind(1, Value(rowid));
  if (st.step() != SQLITE_DONE) return failure("表「" + std::string(table) + "」の行を削除できません");
  if (sqlite3_changes(db_) != 1) return failure("表「" + std::string(table) + "」に該当する行がありません");
  return {};
}

// ---------------------------------------------------------------- Recordset

int Recordset::fieldIndex(std::string_view name) const {
  // Exact, case-sensitive match; -1 when the field is absent.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] == name) return static_cast<int>(i);
  return -1;
}

const Row& Recordset::row() const {
  // Returned while at the end, so callers never index past the rows.
  static const Row empty;
  return eof() ? empty : rows_[pos_];
}

std::int64_t Recordset::rowid() const { return eof() ? 0 : rowids_[pos_]; }

Value Recordset::value(std::size_t p) const {
  // While adding or editing, reads come from the edit buffer.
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
  // All nulls and nothing dirty, so the insert lists only the fields that set() touches and the
  // others take their column defaults.
  buffer_.assign(fields_.size(), Value{});
  dirty_.assign(fields_.size(), false);
}

void Recordset::edit() {
  if (eof()) return;
  mode_ = EditMode::Edit;
  // The buffer starts as a copy of the current row.
  buffer_ = rows_[pos_];
  dirty_.assign(fields_.size(), false);
}

bool Recordset::set(std::size_t p, Value v) {
  // Refused outside addNew or edit, or past the last field.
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

// Writes only the fields that set() marked. An add appends the buffer to the in-memory rows and
// moves to it; its untouched fields stay null there even where the database applied defaults. An
// edit is written by rowid. Either way the buffer is cleared, so a failed write drops the edits.
Result<void> Recordset::update() {
  if (!db_ || mode_ == EditMode::None)
    return Failure{Reason::WriteFailed, "書き込みの準備ができていません"};
  std::vector<std::pair<std::string, Value>> values;
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (dirty_[i]) values.emplace_back(fields_[i], buffer_[i]);
  Result<void> done;
  if (mode_ == EditMode::Add) {
    if (auto id = db_->insertRow(table_, values)) {
      rows_.push_back(buffer_);
      rowids_.push_back(*id);
      pos_ = rows_.size() - 1;
    } else {
      done = id.failure();
    }
  } else {
    done = db_->updateRow(table_, rowids_[pos_], values);
    if (done) rows_[pos_] = buffer_;
  }
  cancelUpdate();
  return done;
}

Result<void> Recordset::remove() {
  if (!db_ || eof()) return Failure{Reason::WriteFailed, "削除する行がありません"};
  if (auto deleted = db_->deleteRow(table_, rowids_[pos_]); !deleted) return deleted;
  // The position stays where it was, so it now names the row that followed.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos_));
  rowids_.erase(rowids_.begin() + static_cast<std::ptrdiff_t>(pos_));
  return {};
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : db_(db) {
  if (!db_.isOpen()) {
    begun_ = db_.failure("データベースが開かれていません");
    return;
  }
  if (db_.inTransaction()) {
    nested_ = true;
    begun_ = db_.control("SAVEPOINT qn_unit");
    active_ = begun_.ok();
    return;
  }
  begun_ = db_.control("BEGIN IMMEDIATE");
  active_ = begun_.ok();
  if (!active_) return;
  if (auto same = stillSameFile(); !same) {
    rollback();
    begun_ = same;
    return;
  }
  // Baselines that commit compares to decide whether anything was written.
  changesAtBegin_ = sqlite3_total_changes(db_.db_);
  schemaWritesAtBegin_ = db_.schemaWrites_;
  generationAtBegin_ = db_.generation().value_or(0);
  committedGeneration_ = generationAtBegin_;
}

Transaction::~Transaction() { rollback(); }

Result<void> Transaction::stillSameFile() {
  // Without an identity recorded at open, no check is made.
  if (!db_.identity_) return {};
  const auto now = identityOf(db_.path_);
  if (now && *now == *db_.identity_) return {};
  return Failure{Reason::Changed,
                 "ファイルが他の処理で置き換えられたか削除されました。もう一度実行して下さい"};
}

// A savepoint is released. A top-level commit re-checks the file identity, then raises the
// generation only when rows or schema changed. Example: generation 7 with one insert becomes 8,
// while a transaction that wrote nothing stays at 7. The generation is set inside the transaction,
// so it commits together with the data.
Result<void> Transaction::commit() {
  if (!active_) {
    if (!begun_) return begun_;
    return Failure{Reason::WriteFailed, "書き込みの準備ができていません"};
  }
  if (nested_) {
    if (auto released = db_.control("RELEASE qn_unit"); !released) {
      rollback();
      return released;
    }
    active_ = false;
    return {};
  }
  if (auto same = stillSameFile(); !same) {
    rollback();
    return same;
  }
  const bool wrote = sqlite3_total_changes(db_.db_) != changesAtBegin_ ||
                     db_.schemaWrites_ != schemaWritesAtBegin_;
  const std::int64_t next = wrote ? generationAtBegin_ + 1 : generationAtBegin_;
  Result<void> done;
  if (wrote) done = db_.setGeneration(next);
  if (done) done = db_.control("COMMIT");
  if (!done) {
    rollback();
    return done;
  }
  committedGeneration_ = next;
  active_ = false;
  return {};
}

// Runs from the destructor too, so a transaction that is never committed is rolled back when it
// goes out of scope. active_ makes repeat calls do nothing.
void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  if (nested_) {
    // An error may have ended the whole transaction already; then there is
    // no savepoint left to go back to.
    if (db_.inTransaction()) {
      (void)db_.control("ROLLBACK TO qn_unit");
      (void)db_.control("RELEASE qn_unit");
    }
    return;
  }
  // An error may already have rolled the transaction back, leaving nothing to end.
  if (db_.inTransaction()) (void)db_.control("ROLLBACK");
}

}  // namespace qn::store
