// Building the source database "Q_Norde.jmb" from the CSV files of data/,
// and a program folder around it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "app/result.h"
#include "store/embedded_data.h"
#include "store/schema.h"
#include "store/value.h"

namespace qn {
struct AppContext;
}

namespace qn::store {

class Database;

// A failure below names the file, the line when there is one, and the
// problem, on one line.

// The rows of one CSV text for `def`'s table, checked and typed: the header
// must be the table's columns in order (a trailing "provenance" column is
// allowed and dropped), every record as wide as the header, every cell of
// its column's type (empty: null). On failure result names the file, line
// and problem and there are no rows.
struct CsvTable {
  Result<void> result;
  std::vector<Row> rows;   // in table column order
  std::vector<int> lines;  // the line each row stands on
};
CsvTable readTableCsv(const TableDef& def, std::string_view fileName, std::string_view content);

// Appends the rows of one CSV text to `def`'s table in `db`. The header must
// be the table's columns in order; a trailing "provenance" column is allowed
// and not stored. Empty fields are stored as null. Nothing is checked into
// the table until the whole text has been checked.
Result<void> loadCsvIntoTable(Database& db, const TableDef& def, std::string_view fileName,
                             std::string_view content);

// Creates every known table at `target` and fills those that have a CSV
// file ("<table>.csv"). Built in a temporary file that replaces `target`
// only when complete. `keptSamples` (the journal samples of the database
// being replaced) are appended to the shipped ones unless a shipped sample
// has the same 分類 and ﾀｲﾄﾙ.
Result<void> buildSourceDatabase(const std::filesystem::path& target, const std::string& password,
                                const std::vector<EmbeddedFile>& files,
                                const std::vector<LookupLists::JournalSample>& keptSamples = {});

// Lays out a program folder: DataBase/SourceDb with the source database,
// DataBase/userDb, Doc and Q_NORDE.ini. Existing files are kept (the source
// database holds the user's own journal samples) unless rebuildSource is set;
// a rebuild keeps the samples the old source database holds beyond the
// shipped ones.
Result<void> initProgramFolder(const AppContext& ctx, bool rebuildSource);

}  // namespace qn::store
