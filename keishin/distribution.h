// The dialog "建設工事の種類別完成工事高": a journal slip changed 完成工事高,
// and the change is spread over the work types of the base period, either
// automatically in proportion to the current amounts or as the user types it.
// This object holds the dialog's state and decides every message; the window
// only shows the rows and forwards the clicks.
#pragma once

#include <array>
#include <string_view>

#include "app/dialogs.h"
#include "keishin/work_types.h"
#include "store/dataset.h"

namespace qn::keishin {

inline constexpr std::string_view kDistributionTitle = "建設工事の種類別完成工事高";
inline constexpr std::array<std::string_view, 8> kDistributionColumns = {
    "業種コード",
    "建設工事の種類",
    "申請",
    "現状残高",
    "増減金額\n（手入力）",
    "結果残高\n（手入力）",
    "増減金額\n（自動計算）",
    "結果残高\n（自動計算）",
};
inline constexpr std::string_view kDistributionMethodFrame = "完成工事高データへの反映方法";
inline constexpr std::string_view kManualMethodCaption = "手入力データ";
inline constexpr std::string_view kAutomaticMethodCaption = "自動計算";
inline constexpr std::string_view kAppliedCellText = "申請";

class CompletedWorksDistribution {
 public:
  enum class Method { Manual, Automatic };
  // What a click leaves the dialog in.
  enum class Outcome { Open, Distributed, Abandoned };

  struct Row {
    int index = 0;
    bool applied = false;
    double current = 0;
    double manualIncrement = 0;
    double automaticIncrement = 0;  // 0 while the automatic column is empty
    double manualResult() const { return current + manualIncrement; }
    double automaticResult() const { return current + automaticIncrement; }
  };

  // The total row: main entries only, a sub-entry's amount lying inside
  // its parent's.
  struct Totals {
    double current = 0;
    double manualIncrement = 0, manualResult = 0;
    double automaticIncrement = 0, automaticResult = 0;
  };

  // `base` is the base period's work-type record; `slipAmount` the slip's
  // change of 完成工事高 in thousands of yen (negative for a decrease).
  CompletedWorksDistribution(const store::WorkTypeRecord& base, double slipAmount,
                             UserDialogs& dialogs);

  // Called when the dialog opens: fills the automatic column, or says why
  // it cannot when the current total is zero.
  void open();

  const std::array<Row, store::kWorkTypeCount>& rows() const { return rows_; }
  Totals totals() const;
  double slipAmount() const { return slip_; }
  // Where the dialog's messages and beeps go.
  UserDialogs& dialogs() const { return dialogs_; }
  // False when the current total is zero: the automatic column stays empty.
  bool automaticAvailable() const { return automaticAvailable_; }

  Method method() const { return method_; }
  void setMethod(Method m) { method_ = m; }
  void setManualIncrement(int index, double amount);

  // The OK button. When it returns Distributed the chosen result column has
  // been written into `base`'s completed works; otherwise `base` is untouched.
  Outcome ok(store::WorkTypeRecord& base);
  // The cancel button: nothing is distributed.
  Outcome cancel() { return Outcome::Abandoned; }

 private:
  void distributeAutomatically();
  double chosenIncrementTotal() const;

  std::array<Row, store::kWorkTypeCount> rows_{};
  double slip_ = 0;
  UserDialogs& dialogs_;
  Method method_ = Method::Automatic;
  bool automaticAvailable_ = false;
};

}  // namespace qn::keishin
