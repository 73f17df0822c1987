/*
 * Holds the appropriation window's editable lines and turns OK into acceptance. Each cell setter
 * copies the line, or starts an empty one past the end, changes one field and stores the line back
 * through setLine. ok hands the lines to finance::acceptAppropriation, then either shows its
 * message or keeps the lines it returns.
 */
#include "journal/appropriation_session.h"

#include "app/rounding.h"
#include "journal/slip.h"

namespace qn::journal {

AppropriationSession::AppropriationSession(std::vector<finance::SlipLine> lines, int slipNumber,
                                           UserDialogs& dialogs, bool extendedItems)
    : lines_(std::move(lines)), slip_(slipNumber), dialogs_(dialogs), extended_(extendedItems) {}

void AppropriationSession::setLine(std::size_t index, finance::SlipLine line) {
  // The gap is filled with default lines, so writing index 5 into two lines leaves six.
  if (index >= lines_.size()) lines_.resize(index + 1);
  lines_[index] = std::move(line);
}

void AppropriationSession::setAccount(std::size_t index, Side side, const std::string& account) {
  finance::SlipLine line = index < lines_.size() ? lines_[index] : finance::SlipLine{};
  (side == Side::Debit ? line.debitAccount : line.creditAccount) = account;
  setLine(index, std::move(line));
}

void AppropriationSession::setAmount(std::size_t index, Side side, double amount) {
  finance::SlipLine line = index < lines_.size() ? lines_[index] : finance::SlipLine{};
  (side == Side::Debit ? line.debitAmount : line.creditAmount) = maskRound(amount);
  setLine(index, std::move(line));
}

void AppropriationSession::setMemo(std::size_t index, const std::string& memo) {
  finance::SlipLine line = index < lines_.size() ? lines_[index] : finance::SlipLine{};
  line.memo = memo;
  setLine(index, std::move(line));
}

void AppropriationSession::enterDifference(std::size_t index, Side side) {
  finance::SlipLine line = index < lines_.size() ? lines_[index] : finance::SlipLine{};
  (side == Side::Debit ? line.debitAmount : line.creditAmount) = difference();
  setLine(index, std::move(line));
}

std::vector<std::string> AppropriationSession::accounts(Side side, bool extendedItems) {
  return finance::appropriationAccounts(side == Side::Credit, extendedItems);
}

bool AppropriationSession::ok() {
  finance::AcceptResult r = finance::acceptAppropriation(lines_);
  if (!r.accepted) {
    dialogs_.showMessage(std::string(kApprovalTitle), r.message);
    return false;
  }
  // result_ changes only on acceptance; a rejected OK leaves both the earlier result and accepted_
  // as they were.
  result_ = std::move(r.lines);
  accepted_ = true;
  return true;
}

}  // namespace qn::journal
