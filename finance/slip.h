// A journal slip as it passes between the layers: the journal window, the
// profit appropriation, the keishin navigator, the slip list sheet and the
// command line all hand slips over as these values. The stored row
// (store::JournalLineRecord) and the journal's editing state build on them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/records.h"

namespace qn::finance {

// One double-entry line: each side an account and an amount in thousands
// of yen (either side may be empty), and the description.
struct SlipLine {
  std::string debitAccount;
  double debitAmount = 0;
  std::string creditAccount;
  double creditAmount = 0;
  std::string memo;  // 摘要
  bool operator==(const SlipLine&) const = default;
};

struct Slip {
  int number = 0;     // 伝票番号, from 1
  std::string title;  // データラベル
  std::vector<SlipLine> lines;
  bool operator==(const Slip&) const = default;
};

// Σ debit, Σ credit and |difference|. The difference leaves out amounts on
// "（うち労務外注費）" and on accounts that contain "[": notes of a contained
// sub-item and tax rows, which are no balance-sheet amounts.
struct SlipTotals {
  double debit = 0, credit = 0, difference = 0;
  bool operator==(const SlipTotals&) const = default;
};
SlipTotals slipTotals(const std::vector<SlipLine>& lines);

// How stored rows (of one data set, in stored order) make slips: grouped by
// 伝票番号, each group in 行番号 order (rows sharing both keep their order),
// the groups by number. Each group holds indexes into `rows`.
std::vector<std::vector<std::size_t>> slipRowGroups(
    const std::vector<store::JournalLineRecord>& rows);
// The slips of stored rows, grouped so; the title is the first line's
// データラベル, the column the slip window writes its title box into.
std::vector<Slip> slipsOfRows(const std::vector<store::JournalLineRecord>& rows);

}  // namespace qn::finance
