// The database adapter: the only code that speaks SQL. One Database is one
// open SQLCipher connection to a data file or the source database.
//
// Table and column names are always quoted identifiers; values are always
// bound parameters. The key is handed to SQLCipher through sqlite3_key and
// never appears in SQL text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/result.h"
#include "store/schema.h"
#include "store/value.h"

struct sqlite3;

namespace qn::store {

// Which file a path names now: a file replaced by another (a rename over it)
// is another file even under the same name.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(const std::filesystem::path& file);

enum class OpenMode {
  ReadOnly,   // existing file, no writes (an interrupted write is still rolled back)
  ReadWrite,  // existing file; refused when the file or its folder may not be written
  Create,     // create the file when it is missing
};

// Counts, by path, the files that Database::open opens on this thread while
// the counter lives (an inner counter hides an outer one until it ends). A
// command is to open each data file once, since every open of an encrypted
// file derives its key anew: tests and traces hold one around a command.
class OpenCounter {
 public:
  OpenCounter();
  ~OpenCounter();
  OpenCounter(const OpenCounter&) = delete;
  OpenCounter& operator=(const OpenCounter&) = delete;
  int opens(const std::filesystem::path& file) const;
  const std::map<std::string, int>& all() const { return counts_; }
  static void count(const std::filesystem::path& file);

 private:
  OpenCounter* outer_;
  std::map<std::string, int> counts_;
};

// Why a file did not open, in the program's words (one line), from the
// failure Database::open returned.
std::string openErrorText(const Failure& f);

struct FieldInfo {
  std::string name;
  std::string declaredType;  // as declared in the file, e.g. "SMALLINT"
};

struct IndexInfo {
  std::string name;
  bool unique = false;
  std::vector<std::string> columns;
};

class Database;

// The rows of one table in stored order, loaded when the recordset is
// opened, with a current-row cursor. Edits write through to the file at
// once (inside whatever transaction is open).
class Recordset {
 public:
  const std::string& table() const { return table_; }
  const std::vector<std::string>& fieldNames() const { return fields_; }
  int fieldIndex(std::string_view name) const;  // exact, -1 when absent
  std::size_t recordCount() const { return rows_.size(); }
  const std::vector<Row>& rows() const { return rows_; }

  void moveFirst() { pos_ = 0; }
  void moveNext() {
    if (pos_ < rows_.size()) ++pos_;
  }
  bool eof() const { return pos_ >= rows_.size(); }
  std::size_t position() const { return pos_; }
  void moveTo(std::size_t i) { pos_ = i; }

  // Current-row field access; a missing field or no current row reads null.
  Value value(std::size_t pos) const;
  Value value(std::string_view name) const;
  std::string text(std::string_view name) const { return asText(value(name)); }
  std::string text(std::size_t pos) const { return asText(value(pos)); }
  double number(std::string_view name) const { return asDouble(value(name)); }
  double number(std::size_t pos) const { return asDouble(value(pos)); }
  const Row& row() const;
  std::int64_t rowid() const;

  // Start a new row (all null) / start editing the current row, set fields,
  // then update() writes it. A new row is appended and becomes current.
  void addNew();
  void edit();
  // False when the recordset has no such field (or is not being edited).
  bool set(std::string_view name, Value v);
  bool set(std::size_t pos, Value v);
  Result<void> update();
  void cancelUpdate();
  // Removes the current row; the cursor then stands on the next row.
  Result<void> remove();

 private:
  friend class Database;
  enum class EditMode { None, Add, Edit };
  Database* db_ = nullptr;
  std::string table_;
  std::vector<std::string> fields_;
  std::vector<Row> rows_;
  std::vector<std::int64_t> rowids_;
  std::size_t pos_ = 0;
  EditMode mode_ = EditMode::None;
  Row buffer_;
  std::vector<bool> dirty_;
};

class Transaction;

class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&& o) noexcept;
  Database& operator=(Database&& o) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the file with the password. Never throws. The failure's message
  // is the reason in Japanese without the file's name (callers put the name
  // in front: "X.jmb: 書き込みが禁止されています"); its reason is Missing,
  // CannotOpen (not a database, or the wrong password: SQLCipher cannot
  // tell these apart), ReadOnly (a writing open of a file that, or whose
  // folder, may not be written), Busy (another process holds the file for
  // writing) or OpenFailed (anything else: permissions, an engine built
  // without encryption, ...).
  static Result<Database> open(const std::filesystem::path& file, OpenMode mode,
                               const std::string& password);

  bool isOpen() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }
  bool readOnly() const { return readOnly_; }

  // Names of all tables and views, in creation order.
  std::vector<std::string> tables();
  // The stored name of a table or view, matched without regard to case.
  std::optional<std::string> findTable(std::string_view name);
  bool hasTable(std::string_view name) { return findTable(name).has_value(); }
  // Fields of a table in table order; empty for an unknown table.
  std::vector<FieldInfo> fields(std::string_view table);
  std::vector<std::string> fieldNames(std::string_view table);
  std::int64_t rowCount(std::string_view table);

  // All rows in stored order. An unknown or unreadable table gives an empty
  // recordset with no fields (readers treat that as "no rows").
  Recordset openTable(std::string_view table);
  // The same, for readers to whom a missing or unreadable table is an error.
  Result<Recordset> readTable(std::string_view table);

  // The writes fail with the reason in Japanese, the engine's words in
  // brackets; a busy file fails as Busy, anything else as WriteFailed.
  Result<void> createTable(const TableDef& def);
  Result<void> createTable(std::string_view name, const std::vector<FieldInfo>& fields);
  Result<void> createTable(std::string_view name, const std::vector<FieldInfo>& fields,
                           const std::vector<std::string>& primaryKey);
  Result<void> addField(std::string_view table, std::string_view field, ColType type);
  Result<void> createIndex(std::string_view table, std::string_view name,
                           const std::vector<std::string>& columns, bool unique);
  // The column indexes of a table (not those made for a primary key).
  std::vector<IndexInfo> indexes(std::string_view table);
  // Drops a table or view of that name, matched without regard to case.
  // Dropping what does not exist succeeds.
  Result<void> dropTable(std::string_view name);
  // Replaces `table` with a copy of the source's table: its columns with
  // their declared types, its primary key, its rows in order, its indexes.
  Result<void> copyTableFrom(Database& source, std::string_view table);

  // Rowids of the rows whose columns equal the given values, in stored
  // order. A text comparison is exact (case-sensitive).
  std::vector<std::int64_t> findRows(std::string_view table,
                                     const std::vector<std::pair<std::string, Value>>& equal);
  // One field of one row (null when the row or column is missing).
  Value fieldOf(std::string_view table, std::int64_t rowid, std::string_view column);

  // Row writes by rowid (what the recordset uses).
  // The new row's rowid.
  Result<std::int64_t> insertRow(std::string_view table,
                                 const std::vector<std::pair<std::string, Value>>& values);
  Result<void> updateRow(std::string_view table, std::int64_t rowid,
                         const std::vector<std::pair<std::string, Value>>& values);
  Result<void> deleteRow(std::string_view table, std::int64_t rowid);

  // True inside a transaction.
  bool inTransaction() const;

  // The file's generation: a number kept in the file's header and raised by
  // every transaction that changed the file, so a reader can tell later
  // whether anyone wrote since (0 for a file no build of ours has written
  // since generations were kept). Null when it cannot be read.
  std::optional<std::int64_t> generation();

  // While the wait lasts, a busy file is tried again instead of failing:
  // `notice` is called once, when the wait begins.
  void setBusyWait(int timeoutMs, std::function<void()> notice);

  // Writes the committed state of this database into `target`, a new or
  // empty file, keyed with `password` (SQLite's backup API: one consistent
  // read, whatever other processes write meanwhile). On failure `target`
  // holds nothing usable; the message names the file at fault.
  Result<void> copyInto(const std::filesystem::path& target, const std::string& password);

 private:
  friend class Transaction;
  friend class FileLock;
  // A borrowed connection belongs to the FileLock that holds the file: it is
  // not closed with this object.
  static Database borrow(Database& held, bool readOnly);
  static int busyWait(void* self, int count);
  Result<void> exec(const char* sql);
  // Transaction statements, which change no rows.
  Result<void> control(const char* sql);
  Result<void> setGeneration(std::int64_t g);
  // A failed write: the message with the engine's last error in brackets.
  Failure failure(std::string message) const;
  void close();

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  bool readOnly_ = false;
  bool borrowed_ = false;
  // The file the name stood for when it was opened: a transaction refuses
  // to write when the name has since been given to another file.
  std::optional<FileIdentity> identity_;
  // Statements that change the schema (sqlite3_total_changes counts rows only).
  std::int64_t schemaWrites_ = 0;
  struct BusyWait {
    int timeoutMs = 0;
    std::function<void()> notice;
    bool noticed = false;
  };
  std::unique_ptr<BusyWait> busy_;
};

// One unit of work: rolled back in the destructor unless committed. It
// takes the write lock at once (BEGIN IMMEDIATE). Inside another unit on the
// same connection it is a savepoint: its own rollback undoes only its part,
// and its commit hands the part to the outer unit. The outermost commit
// raises the file's generation when anything was written.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool active() const { return active_; }
  bool nested() const { return nested_; }
  // Why the unit did not begin: Busy (another process writes), Changed (the
  // file's name now stands for another file: it was replaced since the
  // connection opened) or WriteFailed. Success once it began.
  const Result<void>& begun() const { return begun_; }
  // Fails as begun() does, and Changed when the file was replaced meanwhile;
  // everything is rolled back then.
  Result<void> commit();
  void rollback();
  // The generation the file had when this unit began (outermost units).
  std::int64_t generationAtBegin() const { return generationAtBegin_; }
  // The generation the commit left in the file.
  std::int64_t committedGeneration() const { return committedGeneration_; }

 private:
  Database& db_;
  bool active_ = false;
  bool nested_ = false;
  Result<void> begun_;
  Result<void> stillSameFile();
  std::int64_t changesAtBegin_ = 0;
  std::int64_t schemaWritesAtBegin_ = 0;
  std::int64_t generationAtBegin_ = 0;
  std::int64_t committedGeneration_ = 0;
};

// The reason of an engine error in Japanese: the result code's meaning, and
// for the common SQL errors (a missing table or column) the names.
std::string engineMessage(int resultCode, const char* engineText);

// "name" with inner quotes doubled.
std::string quoteIdent(std::string_view name);

}  // namespace qn::store
