// The balance check of the two stored B/S periods (資産合計 against
// 負債・資本合計), as the workspace runs it on every timer tick while the B/S
// tab is shown, and the check before saving or switching the function menu.
// The window only paints what this decides.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "app/dialogs.h"
#include "store/records.h"

namespace qn::finance {

// The base period is B/S record 1, its previous period record 2.
enum class BsPeriod { Base = 0, Previous = 1 };

// 資産合計 − 負債・資本合計 of a stored row, as its totals stand.
double bsDifference(const store::BSRecord& record);

// The P/L's 引当金増減額 of the base period: the change of
// 引当金(流動負債) + 引当金(固定負債) − 貸倒引当金(固定資産) − 貸倒引当金
// (allowances are negative, so they count as provisions).
double bsProvisionChange(const store::BSRecord& base, const store::BSRecord& previous);

// The face of the two period buttons of one period (one above each grid).
struct BsPeriodFace {
  std::string caption;
  bool red = false;
  int fontPointDelta = 0;  // −2 for the three-line caption of the previous period
  bool changed = false;    // the period's mark flipped on this check
};

struct BsBalanceCheck {
  std::array<BsPeriodFace, 2> faces;  // indexed by BsPeriod
  double provisionChange = 0;         // for the P/L's 引当金増減額 of the base period
};

class BsBalanceMonitor {
 public:
  // Compares the totals of both rows, marks or clears each period and shows
  // "貸借差異　= " with the difference on status panel 1 for every
  // unbalanced period, the base period first.
  BsBalanceCheck check(const store::BSRecord& base, const store::BSRecord& previous,
                       UserDialogs& dialogs);

  bool unbalanced(BsPeriod p) const { return marked_[static_cast<int>(p)]; }

  // Before a save or a switch of the function menu; never refuses. An
  // unbalanced previous period is only reported. An unbalanced base period
  // gets up to three more tries, each after a 200 ms pause: `relink` runs the
  // tax linkage (which may move the base row's figures), then the check again.
  // Still unbalanced, it is reported. Reports are information boxes.
  void checkBeforeSaving(const store::BSRecord& base, const store::BSRecord& previous,
                         UserDialogs& dialogs, const std::function<void()>& relink,
                         const std::function<void(std::chrono::milliseconds)>& pause);

 private:
  std::array<bool, 2> marked_{};
};

}  // namespace qn::finance
