// Port: the modal windows the journal slip opens on its way, besides message
// boxes. The desktop program shows them; tests and the command line answer
// them from their script.
#pragma once

#include <optional>
#include <string>

#include "keishin/distribution.h"
#include "store/dataset.h"

namespace qn::journal {

class AppropriationSession;

// What the breakdown dialog shows.
struct BreakdownRequest {
  std::string title;      // e.g. "労務費うち労務外注費の変更"
  std::string subItem;    // the contained item
  double current = 0;     // "現状残高"
  double lineAmount = 0;  // the amount just entered on the line
};

class JournalPrompts {
 public:
  virtual ~JournalPrompts() = default;
  // The breakdown dialog: the amount confirmed, or nothing for cancel. Asked
  // again (with an empty box) after a confirmed amount failed the balance check.
  virtual std::optional<double> askBreakdown(const BreakdownRequest& request) = 0;
  // The completed-works distribution dialog, already opened on the slip's
  // amount. The implementation works it (method, manual increments, OK or
  // cancel) until it closes; Distributed means `works` holds the result.
  virtual keishin::CompletedWorksDistribution::Outcome distribute(
      keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) = 0;
  // The profit-appropriation window over an appropriation slip: true when
  // it was accepted (session.ok() succeeded), false when cancelled.
  virtual bool appropriate(AppropriationSession& session) = 0;
};

// Answers that take every dialog as it opens: a breakdown of 0, the
// automatic distribution, the appropriation as it stands.
class AcceptingPrompts : public JournalPrompts {
 public:
  std::optional<double> askBreakdown(const BreakdownRequest&) override { return 0.0; }
  keishin::CompletedWorksDistribution::Outcome distribute(
      keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) override;
  bool appropriate(AppropriationSession& session) override;
};

}  // namespace qn::journal
