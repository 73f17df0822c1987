// A prepared statement that finalizes itself, with value binding and reading.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "store/value.h"

namespace qn::store {

// Owns one prepared statement from construction until destruction, and copying is deleted so the
// handle is finalized once. A failed prepare does not throw; callers check ok() before binding or
// stepping.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    // Passing the length means the string_view needs no terminating null.
    rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  // sqlite3_finalize accepts a null handle, so a failed prepare is finalized harmlessly.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Preparing can succeed with a null statement when the SQL holds no statement, so both
  // conditions are checked.
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int prepareCode() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

  bool bind(int index, const Value& v) {
    int rc;
    // Any other Value alternative binds NULL; SQLITE_TRANSIENT makes SQLite copy the text, so the
    // Value may go away after the call.
    if (auto i = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt_, index, *i);
    else if (auto d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt_, index, *d);
    else if (auto s = std::get_if<std::string>(&v))
      rc = sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()),
                             SQLITE_TRANSIENT);
    else rc = sqlite3_bind_null(stmt_, index);
    return rc == SQLITE_OK;
  }
  bool bindText(int index, std::string_view s) {
    return sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
  }

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return sqlite3_step(stmt_); }
  void reset() {
    // Clearing the bindings after the reset makes the next use start with every parameter NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  int columnCount() const { return sqlite3_column_count(stmt_); }
  Value column(int i) const {
    // Any type other than integer, float or null, blobs included, is read back as text.
    switch (sqlite3_column_type(stmt_, i)) {
      case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i)));
      case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
      case SQLITE_NULL: return Value{};
      default: {
        const unsigned char* t = sqlite3_column_text(stmt_, i);
        int n = sqlite3_column_bytes(stmt_, i);
        // A null text pointer becomes an empty string.
        return Value(std::string(reinterpret_cast<const char*>(t ? t : (const unsigned char*)""),
                                 static_cast<std::size_t>(n)));
      }
    }
  }
  std::string text(int i) const { return asText(column(i)); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

}  // namespace qn::store
