/*
 * Compares each stored period's totals and turns the result into the face of that period's button.
 * It remembers, per period, whether the period was marked, so each check can tell the window which
 * faces flipped. checkBeforeSaving runs a check and reports an unbalanced previous period. It then
 * retries the base period with pause, relink and check rounds before reporting it too.
 */
#include "finance/bs_balance.h"

#include "app/values.h"

namespace qn::finance {

namespace {

constexpr int kStatusPanel = 1;
constexpr int kRetries = 3;
constexpr std::chrono::milliseconds kRetryPause{200};
constexpr const char* kNoticeCaption = "Q_Norde貸借対照表";
constexpr const char* kPreviousNotice = "前期の貸借が一致していません、無視します。";
constexpr const char* kBaseNotice = "基準決算期の貸借が一致していません、無視します。";

// "基準決算" / "基準決算の" CR LF "前期", behind "(貸借不一致)" when unbalanced.
BsPeriodFace faceOf(BsPeriod period, bool unbalanced) {
  const bool previous = period == BsPeriod::Previous;
  BsPeriodFace face;
  // periodLabel2Line takes 1 for the base period and 2 for the previous one.
  face.caption = periodLabel2Line(previous ? 2 : 1);
  if (unbalanced) {
    face.caption = "(貸借不一致)\r\n" + face.caption;
    face.red = true;
    // Three lines have to fit the button.
    face.fontPointDelta = previous ? -2 : 0;
  }
  return face;
}

double provisions(const store::BSRecord& r) {
  // Allowances are held negative, so subtracting them adds their size to the provisions.
  return r.引当金1 + r.引当金2 - r.引当金固定資産 - r.貸倒引当金;
}

}  // namespace

double bsDifference(const store::BSRecord& record) {
  return record.資産合計 - record.負債資本合計;
}

double bsProvisionChange(const store::BSRecord& base, const store::BSRecord& previous) {
  // For example, provisions of 500 in the base period and 420 in the previous one give a change of
  // 80.
  return provisions(base) - provisions(previous);
}

BsBalanceCheck BsBalanceMonitor::check(const store::BSRecord& base, const store::BSRecord& previous,
                                       UserDialogs& dialogs) {
  BsBalanceCheck result;
  const store::BSRecord* rows[] = {&base, &previous};
  for (int i = 0; i < 2; ++i) {
    // Index 0 is the base period and 1 the previous one, matching BsPeriod and the order of faces.
    const auto period = static_cast<BsPeriod>(i);
    const double d = bsDifference(*rows[i]);
    const bool unbalanced = d != 0;
    if (unbalanced)
      dialogs.setStatus(kStatusPanel, "貸借差異　= " + formatNumber(d, kAmountMask));
    result.faces[i] = faceOf(period, unbalanced);
    // marked_ starts all false, so on the first check only the unbalanced periods report a change.
    result.faces[i].changed = marked_[i] != unbalanced;
    marked_[i] = unbalanced;
  }
  result.provisionChange = bsProvisionChange(base, previous);
  return result;
}

void BsBalanceMonitor::checkBeforeSaving(
    const store::BSRecord& base, const store::BSRecord& previous, UserDialogs& dialogs,
    const std::function<void()>& relink,
    const std::function<void(std::chrono::milliseconds)>& pause) {
  check(base, previous, dialogs);
  if (unbalanced(BsPeriod::Previous)) {
    dialogs.showMessageBox(kNoticeCaption, kPreviousNotice, Icon::Information);
  }
  // A difference of the base period may be the linkage not having caught up
  // with the last edit yet.
  for (int i = 0; i < kRetries && unbalanced(BsPeriod::Base); ++i) {
    pause(kRetryPause);
    relink();
    check(base, previous, dialogs);
  }
  if (unbalanced(BsPeriod::Base)) {
    dialogs.showMessageBox(kNoticeCaption, kBaseNotice, Icon::Information);
  }
}

}  // namespace qn::finance
