// The score tables as CSV files, so a user who holds the official tables can
// check the shipped ones and replace them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"
#include "keishin/score_tables.h"
#include "store/value.h"

namespace qn::keishin {

// A failure below says on one line the file, the line when there is one,
// and the problem.

// Writes "<table>.csv" for each of the ten tables into `dir` (created when
// missing): the stored columns as the header, the rows in stored order,
// numbers in their shortest exact form, null as an empty field.
Result<void> exportScoreTables(const std::filesystem::path& sourceDb,
                               const std::string& password,
                               const std::filesystem::path& dir);

// Reads the ten files of `dir` and checks every one of them (header, types,
// the order and coverage the lookups rely on) before anything is written;
// then replaces the ten tables of the source database in one transaction.
// Any problem leaves the database as it was. The files may carry a last
// "provenance" column (as the shipped files do); it is not stored.
Result<void> importScoreTables(const std::filesystem::path& sourceDb,
                               const std::string& password,
                               const std::filesystem::path& dir);

// The layout the lookups rely on, beyond what loading needs: bands highest
// first and touching each other, one key row per whole sum, one row per
// year, the fixed top bands, exactly 45 "X1" rows and 6 "W4" rows, each W1
// item exactly once, and an "X1" 点数 column that is one of the two scales. `tables` holds the table as read by readScoreTable.
Result<void> checkScoreTableLayout(std::string_view table, const ScoreTableSet& tables,
                                   const std::vector<std::string>& fields,
                                   const std::vector<store::Row>& rows);

}  // namespace qn::keishin
