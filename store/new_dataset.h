// The data set of a data file that is being made: empty records that the
// first save names after the company and the business year.
#pragma once

#include <array>
#include <string>

#include "store/dataset.h"

namespace qn::store {

// Every record empty under "実データ" and SeqNo 0, sized by the window; work-type
// record i carries the months of period i (0 stored as 12) in its LockFlag.
DataSet emptyDataSet(const HistoryWindow& window, const std::array<int, 6>& months);

// Gives every record of the data set the title "実データ", the business year
// (earlier periods year − 1, − 2, …) and SeqNo 0 (earlier periods −1, −2, …).
void keyNewDataSet(DataSet& ds, std::int16_t businessYear);

}  // namespace qn::store
