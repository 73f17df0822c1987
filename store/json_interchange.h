// The JSON interchange of a data file: a plain, lossless backup and
// exchange format holding every per-data-set table with its rows in stored
// order and every stored column by its exact name.
//
//   {"format": "qnorde-datafile", "version": 1, "file": "<base name>",
//    "tables": {"<table>": [{"<column>": value, ...}, ...], ...}}
//
// Values are numbers (whole numbers stay whole, reals are written so that
// they read back to the same double), strings or null.
#pragma once

#include <string>
#include <string_view>

#include "app/context.h"
#include "app/result.h"

namespace qn::store {

class Database;

inline constexpr std::string_view kJsonFormatName = "qnorde-datafile";
inline constexpr int kJsonFormatVersion = 1;

// The document of an open data file: UTF-8, indented by two blanks, ending
// with a line break. Fails only for stored text that is not UTF-8 (JSON
// cannot carry it), naming the table, row and column, on one line.
Result<std::string> exportDataFileJson(Database& db, std::string_view baseName);
// The document of the data file `name` of the userDb folder (found without
// regard to case); the name must be a valid data file name.
Result<std::string> exportDataFileJson(const AppContext& ctx, const std::string& password,
                                       std::string_view name);

// Creates userDb/<file>.jmb from a document; the data file's base name. A
// failure says on one line what is wrong, naming the table, row and column
// where it applies. The whole document is checked
// before anything is written; the file is built from a copy of the source
// database under a temporary name and renamed into place only when complete,
// so a failure leaves the userDb folder as it was. A data file of that name
// (without regard to case) is refused unless `replace` is set.
Result<std::string> importDataFileJson(const AppContext& ctx, const std::string& password,
                                       std::string_view jsonText, bool replace);

}  // namespace qn::store
