// The approved slips of one data set in the data file's "仕訳_2".
#pragma once

#include <vector>

#include "journal/slip.h"
#include "store/database.h"
#include "store/records.h"

namespace qn::journal {

// The slips of the data set (its ﾀｲﾄﾙ and SeqNo), by number.
std::vector<Slip> readSlips(store::Database& db, const store::DataSetKey& key);

// Replaces the stored lines of the data set by those of `slips` (approved
// slips only). Runs inside the caller's transaction.
Result<void> writeSlips(store::Database& db, const store::DataSetKey& key,
                        const std::vector<Slip>& slips);

}  // namespace qn::journal
