// Rows left behind by a fiscal year or a simulation that no longer exists:
// a simulation's rows whose year has no real-data "企業情報" row, or whose
// own "企業情報" row (the row that makes it a simulation) is gone. Such rows
// would come back as a ghost simulation once the year or the number is
// used again, so a file that holds them is refused until they are deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/data_file_rules.h"

namespace qn::store {

class Database;

// One key (table, SeqNo, ﾀｲﾄﾙ) with rows left behind; `rows` counts them.
struct OrphanRows {
  std::string table;
  std::int64_t seqNo = 0;
  std::string title;
  int rows = 0;
  bool operator==(const OrphanRows&) const = default;
};

// In the order of the tables and of the rows.
std::vector<OrphanRows> findOrphanRows(Database& db);
std::vector<OrphanRows> findOrphanRows(const std::vector<TableRows>& tables);

// One line naming the first keys and saying how the file is repaired.
std::string orphanRowsMessage(const std::vector<OrphanRows>& orphans);

// Deletes the rows inside the caller's transaction; false on a failure.
Result<void> deleteOrphanRows(Database& db, const std::vector<OrphanRows>& orphans);

}  // namespace qn::store
