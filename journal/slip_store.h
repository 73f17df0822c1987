// The approved slips of one data set in the data file's "仕訳_2".
#pragma once

#include <vector>

#include "journal/slip.h"
#include "session/session.h"
#include "session/slip_locks.h"
#include "store/database.h"
#include "store/records.h"

namespace qn::journal {

// The slips of the data set (its ﾀｲﾄﾙ and SeqNo), by number.
std::vector<Slip> readSlips(store::Database& db, const store::DataSetKey& key);

// Replaces the stored lines of the data set by those of `slips` (approved
// slips only). Runs inside the caller's transaction.
Result<void> writeSlips(store::Database& db, const store::DataSetKey& key,
                        const std::vector<Slip>& slips);

// The cells the approved slips of the session's open data set wrote, as
// stored in its file; none when nothing is open or the file cannot be read.
session::SlipLocks storedSlipLocks(const session::Session& session);

}  // namespace qn::journal
