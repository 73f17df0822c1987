#include "keishin/distribution.h"

#include "app/rounding.h"

namespace qn::keishin {

namespace {

constexpr int kCents = 2;  // amounts are thousands of yen with two decimals

bool sameAmount(double a, double b) {
  return roundHalfAwayFromZero(a, kCents) == roundHalfAwayFromZero(b, kCents);
}

}  // namespace

CompletedWorksDistribution::CompletedWorksDistribution(const store::WorkTypeRecord& base,
                                                       double slipAmount, UserDialogs& dialogs)
    : slip_(slipAmount), dialogs_(dialogs) {
  for (int i = 0; i < kWorkTypeCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    rows_[k].index = i;
    // A sub-entry is never applied for on its own, so its cell stays blank.
    rows_[k].applied = !isSubEntry(i) && base.permits.申請[k] != 0;
    rows_[k].current = base.works.amounts[k];
  }
}

void CompletedWorksDistribution::open() {
  std::array<double, store::kWorkTypeCount> current{};
  for (const auto& r : rows_) current[static_cast<std::size_t>(r.index)] = r.current;
  automaticAvailable_ = totalCompletedWorks(current) != 0;
  if (!automaticAvailable_) {
    dialogs_.showMessage("自動仕訳", "完工高がゼロのため自動計算出来ません。");
    return;
  }
  distributeAutomatically();
}

void CompletedWorksDistribution::distributeAutomatically() {
  const double T = totals().current;
  const double target = T + slip_;
  double sum = 0;
  for (auto& r : rows_) {
    if (isSubEntry(r.index)) continue;
    const double next = roundHalfAwayFromZero(r.current / T * target, kCents);
    r.automaticIncrement = roundHalfAwayFromZero(next - r.current, kCents);
    sum += r.automaticIncrement;
  }
  // A sub-entry's amount lies inside its parent's, so it takes its share of the
  // parent's change: sub ÷ (parent + sub). This uses the parent's share before
  // the rounding remainder below, which only squares the main entries with
  // the slip.
  for (auto& r : rows_) {
    if (!isSubEntry(r.index)) continue;
    const Row& parent = rows_[static_cast<std::size_t>(workTypeParent(r.index))];
    const double both = parent.current + r.current;
    r.automaticIncrement =
        both == 0 ? 0 : roundHalfAwayFromZero(parent.automaticIncrement * r.current / both, kCents);
  }
  // The two-decimal rounding leaves a few hundredths over or under; the first
  // main entry that changes at all takes them. When none changes (a slip too
  // small to show), the totals stay apart and OK asks about it.
  for (auto& r : rows_) {
    if (isSubEntry(r.index) || r.automaticIncrement == 0) continue;
    r.automaticIncrement = roundHalfAwayFromZero(r.automaticIncrement + (slip_ - sum), kCents);
    break;
  }
}

CompletedWorksDistribution::Totals CompletedWorksDistribution::totals() const {
  Totals t;
  for (const auto& r : rows_) {
    if (isSubEntry(r.index)) continue;
    t.current += r.current;
    t.manualIncrement += r.manualIncrement;
    t.automaticIncrement += r.automaticIncrement;
  }
  t.manualResult = t.current + t.manualIncrement;
  t.automaticResult = t.current + t.automaticIncrement;
  return t;
}

void CompletedWorksDistribution::setManualIncrement(int index, double amount) {
  if (index < 0 || index >= kWorkTypeCount) return;
  rows_[static_cast<std::size_t>(index)].manualIncrement = amount;
}

double CompletedWorksDistribution::chosenIncrementTotal() const {
  const Totals t = totals();
  return method_ == Method::Manual ? t.manualIncrement : t.automaticIncrement;
}

CompletedWorksDistribution::Outcome CompletedWorksDistribution::ok(store::WorkTypeRecord& base) {
  if (method_ == Method::Manual && sameAmount(totals().manualIncrement, 0)) {
    dialogs_.showMessage("完工高の変更", "手入力データが設定されていません。");
    return Outcome::Open;
  }
  if (!sameAmount(chosenIncrementTotal(), slip_)) {
    const std::string caption = messageCaption("工種別完工高の設定");
    if (!dialogs_.confirmOkCancel(caption, "合計金額が仕訳金額と一致していません！？", Icon::Error))
      return Outcome::Open;
    if (dialogs_.confirmOkCancel(caption, "合計金額が仕訳金額と一致していません。中止しますか！？",
                                 Icon::Question))
      return Outcome::Abandoned;
    return Outcome::Open;
  }
  for (const auto& r : rows_)
    base.works.amounts[static_cast<std::size_t>(r.index)] =
        method_ == Method::Manual ? r.manualResult() : r.automaticResult();
  return Outcome::Distributed;
}

}  // namespace qn::keishin
