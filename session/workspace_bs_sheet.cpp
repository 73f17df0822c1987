/*
 * Reads and writes a B/S grid's amounts through each row's member pointer into that period's
 * stored record, and recomputes the record's totals after every write.
 */
#include "session/workspace_bs_sheet.h"

#include <string>

#include "finance/bs_statement.h"

namespace qn::session {

double BsSheet::amount(int body, int period) const {
  const BsRow& row = rows_[body];
  return row.column == nullptr ? 0 : ctx_.ds.bs[period].*row.column;
}

bool BsSheet::store(int body, int period, double value, UserDialogs& dialogs) {
  const BsRow& row = rows_[body];
  store::BSRecord& record = ctx_.ds.bs[period];
  record.*row.column = value;
  finance::recomputeBsTotals(record);
  // The value is already written and totalled; the message only reminds of the sign, and the edit
  // still counts as accepted.
  if (row.notPositive && value > 0) {
    dialogs.showMessage(std::string(kBsInputTitle), std::string(kNotPositiveMessage));
  }
  return true;
}

}  // namespace qn::session
