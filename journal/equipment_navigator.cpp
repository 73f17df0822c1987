/*
 * Drives an equipment-investment simulation in four financing modes and turns it into a journal
 * slip. Typed fields go through type(), which filters characters, clamps to fieldRule and
 * dispatches to changed(). Each mode's change handler recomputes the derived amounts, decides
 * which of the two benefits (special depreciation, tax credit) may be chosen, and resets the
 * frames through layoutFor. showResults checks the funding, builds the slip lines and applies them
 * to copies of the base P/L and B/S. Only after that may handOver pass the lines to the journal,
 * whose approval also adds the tax credit to the data set. journalClosed, cancel and close settle
 * the session afterwards.
 */
#include "journal/equipment_navigator.h"

#include <algorithm>

#include "app/values.h"
#include "finance/bs_statement.h"
#include "finance/dataset_tax.h"
#include "finance/pl_statement.h"
#include "finance/tax_labels.h"
#include "finance/tax_mode.h"
#include "journal/slip_store.h"
#include "store/database.h"

namespace qn::journal {

namespace {

using session::Failure;
using session::Reason;
using F = EquipmentField;

// buildLines indexes this array by the integer value of the Financing mode, so the entries must
// stay in that enum's order.
constexpr const char* kTitles[] = {
    "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)",
    "設備投資ｼﾐｭﾚｰｼｮﾝ。(割賦による購入)",
    "設備投資ｼﾐｭﾚｰｼｮﾝ。(ﾌｧｲﾅﾝｽﾘｰｽによる購入)",
    "設備投資ｼﾐｭﾚｰｼｮﾝ。(レンタルによる購入)",
};

// These fields carry the amount mask: they keep thousands separators and are reformatted on each
// entry, while all other fields hold plain numbers.
bool isAmountField(F f) {
  switch (f) {
    case F::Purchase:
    case F::InstalmentAmount:
    case F::InstalmentFee:
    case F::MonthlyLease:
    case F::AnnualRental:
    case F::CreditBase:
      return true;
    default:
      return false;
  }
}

// A shown number read back: the mask's thousands separators are no digits.
double readNumber(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != ',') plain.push_back(c);
  return parseAmount(plain);
}

// An amount as the mask shows it, read back (whole thousands).
double shown(double v) {
  // Every derived amount passes through here, so stored figures equal the shown ones and later
  // exact comparisons, such as the procured sum against the purchase, use the same rounding.
  return readNumber(formatNumber(v, kAmountMask));
}

// The credit labels: two decimals, then the decimals cut off the text.
double creditLabel(double v) {
  // Dropping the last three characters, the point and two decimals, truncates rather than rounds:
  // 1,234.99 reads back as 1234.
  std::string t = formatNumber(v, "###,###,##0.00");
  if (t.size() >= 3) t.resize(t.size() - 3);
  return readNumber(t);
}

std::string integerText(int v) {
  return std::to_string(v);
}

}  // namespace

EquipmentNavigatorSession::EquipmentNavigatorSession(session::Session& session,
                                                     UserDialogs& dialogs)
    : session_(session), dialogs_(dialogs) {}

session::Result<void> EquipmentNavigatorSession::open() {
  // The slips are read from the file, not the session. The data set copy kept in saved_ is what
  // cancel restores the base P/L, B/S and tax set from.
  if (!session_.hasDataSet()) return Failure{Reason::Missing, std::string(kNoDataMessage)};
  auto db =
      store::Database::open(session_.file(), store::OpenMode::ReadOnly, session_.password());
  if (!db) return session::openFailure(session_.file().filename().string(), db.failure());
  slips_ = readSlips(*db, session_.dataSet().key);
  saved_ = session_.dataSet();
  // Capital sets the capital class and with it every eligibility rule; an empty B/S counts as zero
  // capital, that is, class 1.
  capital_ = saved_.bs.empty() ? 0 : saved_.bs[0].資本金;
  refusedHandOver_ = false;
  handedOver_.reset();
  resetFields();
  // Starting in own-funds mode runs purchaseChanged on the empty purchase, which sets the
  // benefits' availability and the frames.
  chooseMode(Financing::OwnFunds);
  navigatorFlag_ = true;
  open_ = true;
  return {};
}

// ---- fields

void EquipmentNavigatorSession::setText(F f, std::string_view text) {
  Field& x = field(f);
  // Blank amount text is kept as typed so the field can stay empty. Other text is reformatted, and
  // the value is read back from the formatted text so it always matches what is shown.
  if (isAmountField(f) && !trimBlanks(text).empty()) {
    x.text = formatNumber(readNumber(text), kAmountMask);
    x.value = readNumber(x.text);
  } else {
    x.text = std::string(text);
    x.value = readNumber(text);
  }
}

void EquipmentNavigatorSession::setField(F f, double value) {
  if (isAmountField(f))
    setText(f, formatNumber(value, kAmountMask));
  else
    setText(f, integerText(static_cast<int>(value)));
}

void EquipmentNavigatorSession::clearField(F f) {
  field(f) = Field{};
}

void EquipmentNavigatorSession::resetFields() {
  for (Field& x : fields_) x = Field{};
  // The spinners' initial values.
  setField(F::CreditRate, 100);
  setField(F::DepreciationMonths, 12);
  setField(F::LeaseYears, 5);
  setField(F::InstalmentCount, 12);
  setField(F::SpecialRate, 30);
  setField(F::LeaseMonths, 12);
  // All of the purchase is procured from the first source until setPercentage moves shares to the
  // other two.
  percent_ = {100, 0, 0};
  procured_ = {0, 0, 0};
  feeRate_ = 0;
  currentPayment_ = currentLease_ = leaseTotal_ = 0;
  normalFirst_ = 0;
  normalNext_.reset();
  specialFirst_.reset();
  specialNext_.reset();
  credit_.reset();
  benefit_ = Benefit::None;
  clearResults();
}

void EquipmentNavigatorSession::clearResults() {
  rows_.clear();
  lines_.clear();
  slipTitle_.clear();
  handOverEnabled_ = false;
}

double EquipmentNavigatorSession::value(F f) const {
  return field(f).value;
}

std::string EquipmentNavigatorSession::text(F f) const {
  return field(f).text;
}

std::string EquipmentNavigatorSession::feeRateText() const {
  std::string t = formatNumber(feeRate_, "#0.00");
  t.append(" %");
  return t;
}

EquipmentFieldRule fieldRule(F f) {
  // Amount fields accept decimals and separators up to kInputLimit. Counts, months, years and the
  // spinner rates are whole within their ranges, and the two loan rates allow decimals from 0 to
  // 100.
  if (isAmountField(f)) return {0, kInputLimit, false, true};
  switch (f) {
    case F::ShortRate:
    case F::LongRate:
      return {0, 100, false, false};
    case F::InstalmentCount:
      return {1, 999, true, false};
    case F::LeaseYears:
      return {3, 6, true, false};
    case F::LeaseMonths:
    case F::DepreciationMonths:
      return {1, 12, true, false};
    case F::SpecialRate:
      return {0, 30, true, false};
    case F::CreditRate:
      return {0, 100, true, false};
    default:
      return {0, kInputLimit, false, true};
  }
}

bool EquipmentNavigatorSession::type(F f, std::string_view text) {
  const EquipmentFieldRule rule = fieldRule(f);
  // Any character other than digits, a point where decimals are allowed, or a comma where
  // separators are allowed beeps and leaves the field untouched.
  for (char c : text)
    if (!(c >= '0' && c <= '9') && !(c == '.' && !rule.whole) && !(c == ',' && rule.separators)) {
      dialogs_.beep();
      return false;
    }
  setText(f, text);
  // Out-of-range values are clamped, not refused: 15 depreciation months become 12. The low bound
  // is applied only to non-blank text, so a cleared field is not raised to its minimum.
  if (value(f) > rule.high)
    setField(f, rule.high);
  else if (!trimBlanks(text).empty() && value(f) < rule.low)
    setField(f, rule.low);
  changed(f);
  return true;
}

void EquipmentNavigatorSession::changed(F f) {
  switch (f) {
    case F::Purchase:
      purchaseChanged();
      break;
    case F::InstalmentAmount:
      instalmentAmountChanged();
      break;
    case F::InstalmentCount:
      recomputeNormal();
      break;
    case F::InstalmentFee:
      recomputeFeeRate();
      break;
    case F::MonthlyLease:
    case F::LeaseYears:
      // The total follows the period before the rule looks at it, so the
      // rule and the credit base always see the period shown.
      leaseAmountsChanged();
      leaseAvailability();
      break;
    case F::LeaseMonths:
      leaseAmountsChanged();
      break;
    case F::DepreciationMonths:
      recomputeNormal();
      break;
    case F::SpecialRate:
      // The rate field belongs to the special frame: while it is hidden
      // nothing depends on it.
      if (specialShown_) recomputeSpecial();
      break;
    case F::CreditRate:
      if (creditShown_) recomputeCredit();
      break;
    case F::CreditBase:
      if (creditShown_) recomputeCredit();
      break;
    case F::ShortRate:
    case F::LongRate:
    case F::AnnualRental:
      break;
  }
}

// Refuses a share that would push the three above 100: with 60 and 30 on the other sources, at
// most 10 is accepted. Shares below 100 in total are accepted here and are then caught by
// showResults' sum check.
bool EquipmentNavigatorSession::setPercentage(int source, int percent) {
  if (source < 0 || source > 2 || percent < 0 || percent > 100) return false;
  int sum = percent;
  for (int i = 0; i < 3; ++i)
    if (i != source) sum += percent_[static_cast<std::size_t>(i)];
  if (sum > 100) return false;
  percent_[static_cast<std::size_t>(source)] = percent;
  // Only the changed source's amount is recomputed; the other two keep theirs.
  recomputeProcured(source);
  return true;
}

// ---- eligibility

int EquipmentNavigatorSession::capitalClass() const {
  // A capital of 50000, for example, is class 2, and 100000 or more is class 3.
  if (capital_ >= 100000) return 3;
  if (capital_ >= 30000) return 2;
  return 1;
}

bool EquipmentNavigatorSession::creditRule(double amount) const {
  const int c = capitalClass();
  // Class 3 never qualifies, and class 2 needs a higher amount: 1800 qualifies in class 1 but not
  // in class 2.
  return (c == 1 && amount >= 1600) || (c == 2 && amount >= 2000);
}

bool EquipmentNavigatorSession::specialRule(double amount) const {
  return capitalClass() <= 2 && amount >= 1600;
}

bool EquipmentNavigatorSession::leaseCreditRule() const {
  // Compares the period's text, so only a period entered as exactly 5 qualifies, together with a
  // five-year total of at least 2100.
  return capitalClass() <= 2 && trimBlanks(text(F::LeaseYears)) == "5" && leaseTotal_ >= 2100;
}

bool EquipmentNavigatorSession::benefitEnabled(Benefit b) const {
  // No benefit is every mode's state, the rental's only one.
  if (b == Benefit::None) return true;
  // The other benefits also need the benefit choice to be shown and their flag set by the current
  // mode's change handler.
  if (!benefitsShown()) return false;
  switch (b) {
    case Benefit::None:
      return true;
    case Benefit::SpecialDepreciation:
      return specialEnabled_;
    case Benefit::TaxCredit:
      return creditEnabled_;
  }
  return false;
}

double EquipmentNavigatorSession::creditBase() const {
  // Own funds credit the purchase itself. The other modes use the CreditBase field, which their
  // change handlers fill or clear.
  return mode_ == Financing::OwnFunds ? value(F::Purchase) : value(F::CreditBase);
}

double EquipmentNavigatorSession::depreciationBase() const {
  // Leased and rented equipment has no depreciation base, so any depreciation computed in those
  // modes is zero.
  if (mode_ == Financing::OwnFunds) return value(F::Purchase);
  if (mode_ == Financing::Instalments) return value(F::InstalmentAmount);
  return 0;
}

// ---- choices

void EquipmentNavigatorSession::chooseMode(Financing mode) {
  // Switching modes clears every main amount, the benefit and the credit, so nothing from the
  // previous mode can reach the new mode's lines.
  mode_ = mode;
  clearResults();
  for (F f : {F::Purchase, F::InstalmentAmount, F::MonthlyLease, F::AnnualRental}) clearField(f);
  benefit_ = Benefit::None;
  creditEnabled_ = specialEnabled_ = false;
  credit_.reset();
  layoutFor(Benefit::None);
  // The cleared main amount is handled as any change of it.
  switch (mode) {
    case Financing::OwnFunds:
      purchaseChanged();
      break;
    case Financing::Instalments:
      instalmentAmountChanged();
      break;
    case Financing::FinanceLease:
      leaseAmountsChanged();
      leaseAvailability();
      break;
    case Financing::Rental:
      break;
  }
}

bool EquipmentNavigatorSession::chooseBenefit(Benefit b) {
  if (!benefitEnabled(b)) return false;
  benefit_ = b;
  layoutFor(b);
  return true;
}

void EquipmentNavigatorSession::layoutFor(Benefit b) {
  clearResults();
  normalShown_ = specialShown_ = creditShown_ = false;
  specialFirst_.reset();
  specialNext_.reset();
  // A computed credit survives only a tax-credit layout, while the special amounts are always
  // dropped and recomputed if needed.
  if (b != Benefit::TaxCredit) credit_.reset();
  const bool bought = mode_ == Financing::OwnFunds || mode_ == Financing::Instalments;
  // Rental shows no depreciation or credit frame at all.
  if (mode_ == Financing::Rental) return;
  switch (b) {
    case Benefit::None:
      normalShown_ = bought;
      if (bought) recomputeNormal();
      break;
    case Benefit::SpecialDepreciation:
      normalShown_ = specialShown_ = true;
      // recomputeSpecial ends in recomputeNormal, so the normal amounts shown beside it already
      // account for the special first-year amount.
      recomputeSpecial();
      break;
    case Benefit::TaxCredit:
      normalShown_ = bought;
      creditShown_ = true;
      recomputeCredit();
      break;
  }
}

// ---- mode 0

void EquipmentNavigatorSession::recomputeProcured(int source) {
  const auto i = static_cast<std::size_t>(source);
  // A purchase of 5000 with a share of 30 gives shown(1500).
  procured_[i] = shown(value(F::Purchase) * percent_[i] * 0.01);
}

void EquipmentNavigatorSession::purchaseChanged() {
  // Any new purchase drops a chosen benefit and re-decides which benefits may be chosen. The
  // credit base is prefilled with the purchase only where the credit rule holds.
  for (int i = 0; i < 3; ++i) recomputeProcured(i);
  const double amount = value(F::Purchase);
  benefit_ = Benefit::None;
  creditEnabled_ = creditRule(amount);
  if (creditEnabled_)
    setField(F::CreditBase, amount);
  else
    clearField(F::CreditBase);
  specialEnabled_ = specialRule(amount);
  layoutFor(Benefit::None);
}

// ---- mode 1

void EquipmentNavigatorSession::instalmentAmountChanged() {
  const double amount = value(F::InstalmentAmount);
  // While typing: the credit needs its rule, the special depreciation any
  // amount.
  creditEnabled_ = creditRule(amount);
  specialEnabled_ = amount >= 1;
  if ((!creditEnabled_ && benefit_ == Benefit::TaxCredit) ||
      (!specialEnabled_ && benefit_ == Benefit::SpecialDepreciation))
    benefit_ = Benefit::None;
  // Leaving the field: both benefits follow the credit rule.
  creditEnabled_ = specialEnabled_ = creditRule(amount);
  if (creditEnabled_)
    setField(F::CreditBase, amount);
  else
    clearField(F::CreditBase);
  benefit_ = Benefit::None;
  layoutFor(Benefit::None);
  recomputeCurrentPayment();
  recomputeFeeRate();
}

void EquipmentNavigatorSession::recomputeCurrentPayment() {
  const double amount = value(F::InstalmentAmount);
  const double count = value(F::InstalmentCount);
  const double months = value(F::DepreciationMonths);
  // No instalments pay nothing this year (and the slip is then refused).
  currentPayment_ = count <= 0 ? 0 : shown(std::min(amount, amount / count * months));
}

void EquipmentNavigatorSession::recomputeFeeRate() {
  const double fee = value(F::InstalmentFee);
  const double amount = value(F::InstalmentAmount);
  // A fee of 60 on 1200 gives 5, shown by feeRateText as 5.00 %.
  feeRate_ = fee == 0 || amount == 0 ? 0 : fee / amount * 100;
}

// ---- mode 2

void EquipmentNavigatorSession::leaseAmountsChanged() {
  const double monthly = value(F::MonthlyLease);
  // At 100 a month, this gives 1200 for 12 months this year and 6000 over 5 years. When the lease
  // rule holds, the 0.6 share of that total, 3600, becomes the credit base.
  currentLease_ = shown(monthly * value(F::LeaseMonths));
  leaseTotal_ = shown(monthly * value(F::LeaseYears) * 12);
  if (leaseCreditRule())
    setField(F::CreditBase, leaseTotal_ * 0.6);
  else
    clearField(F::CreditBase);
}

void EquipmentNavigatorSession::leaseAvailability() {
  // Unlike the other modes, a lease that still qualifies keeps its chosen benefit and frames; only
  // a lost rule resets them.
  if (leaseCreditRule()) {
    creditEnabled_ = true;
    return;
  }
  credit_.reset();
  creditEnabled_ = false;
  benefit_ = Benefit::None;
  layoutFor(Benefit::None);
}

// ---- depreciation and credit

void EquipmentNavigatorSession::recomputeNormal() {
  if (value(F::DepreciationMonths) > 12) setField(F::DepreciationMonths, 12);
  const double base = depreciationBase();
  const double months = value(F::DepreciationMonths);
  if (mode_ == Financing::Instalments) recomputeCurrentPayment();
  // With a base of 1000 over 6 months: 1000 × 0.369 × 6 / 12 = 184.5, passed through shown(). The
  // next year applies 0.369 to what this year's normal and special amounts leave of the base.
  normalFirst_ = shown(base * 0.369 * months / 12);
  if (normalFirst_ != 0)
    normalNext_ = shown((base - (normalFirst_ + specialFirst_.value_or(0))) * 0.369);
  else
    normalNext_ = 0;
}

void EquipmentNavigatorSession::recomputeSpecial() {
  const double base = depreciationBase();
  const double r = value(F::SpecialRate) * 0.01;
  // The special amount spreads over two years up to a combined 0.3 of the base. A rate of 20 gives
  // 0.2 of the base now and 0.1 next year; at 30 nothing carries over.
  specialFirst_ = shown(r * base);
  if (r < 0.3)
    specialNext_ = shown((0.3 - r) * base);
  else
    specialNext_.reset();
  // Must run last because the normal next-year amount subtracts specialFirst_.
  recomputeNormal();
}

finance::TaxRecord EquipmentNavigatorSession::currentTaxRecord() const {
  return currentTaxRecord(session_.dataSet());
}

finance::TaxRecord EquipmentNavigatorSession::currentTaxRecord(const store::DataSet& ds) const {
  return finance::computeDataSetTax(
      ds, finance::taxModeOf(ds.isSimulation(), session_.taxLinkage(), session_.taxManual()));
}

store::TaxSet& EquipmentNavigatorSession::currentTaxSet(store::DataSet& ds) const {
  const finance::TaxMode mode =
      finance::taxModeOf(ds.isSimulation(), session_.taxLinkage(), session_.taxManual());
  // Picks the tax variant that matches the session's tax mode and marks it for saving. When the
  // data set lacks that variant, the real tax set is used instead. The returned reference points
  // into ds.
  std::size_t variant = 0;
  if (mode == finance::TaxMode::LinkedManual) variant = 1;
  if (mode == finance::TaxMode::Manual) variant = 2;
  if (variant < ds.taxVariants.size()) {
    if (variant < ds.saveTaxVariant.size()) ds.saveTaxVariant[variant] = true;
    return ds.taxVariants[variant];
  }
  return ds.realTax;
}

void EquipmentNavigatorSession::recomputeCredit() {
  // Keeps normalFirst_ current, because the tax is recomputed on a pre-tax profit lowered by it.
  recomputeNormal();
  if (!session_.hasDataSet()) return;
  // The corporate tax as it would be with this year's normal depreciation.
  finance::TaxRecord record = currentTaxRecord();
  record.stored.main.税引前当期利益 -= normalFirst_;
  finance::runTaxComputation(record);
  const double T = record.stored.main.法人税明細計;
  const double rate = value(F::CreditRate) * 0.01 * 0.07;
  const double base = creditBase();
  // With a base of 2000 and a rate of 100, base × rate is 140. A tax of 500 caps it at 100,
  // leaving 40 carried. Below a tax of 0.1 no credit is given and all 140 is carried.
  const double C = T < 0.1 ? 0 : std::min(base * rate, T * 0.2);
  const double carried = base * 0.07 - C;
  // The local amounts are 0.173 of the corporate ones, and all four are truncated to whole units
  // by creditLabel.
  credit_ = EquipmentCredit{creditLabel(C), creditLabel(carried), creditLabel(C * 0.173),
                            creditLabel(carried * 0.173)};
}

// ---- "残高結果表示"

void EquipmentNavigatorSession::addLine(std::string memo, const std::string& debit,
                                        double debitAmount, const std::string& credit,
                                        double creditAmount) {
  SlipLine l;
  l.debit.account = debit;
  // A side without an account keeps a zero amount, so one-sided lines carry their amount only on
  // the named side.
  l.debit.amount = debit.empty() ? 0 : debitAmount;
  l.credit.account = credit;
  l.credit.amount = credit.empty() ? 0 : creditAmount;
  l.memo = std::move(memo);
  lines_.push_back(std::move(l));
}

bool EquipmentNavigatorSession::buildLines() {
  lines_.clear();
  slipTitle_.clear();
  const double depreciation = specialFirst_.value_or(0) + normalFirst_;
  switch (mode_) {
    case Financing::OwnFunds: {
      const std::pair<F, const char*> loans[] = {{F::ShortRate, "短期借入金"},
                                                 {F::LongRate, "長期借入金"}};
      // A loan share with a zero interest rate asks for confirmation; cancelling stops the build,
      // and showResults reports Cancelled.
      for (int i = 0; i < 2; ++i)
        if (procured_[static_cast<std::size_t>(i + 1)] != 0 && value(loans[i].first) == 0 &&
            !dialogs_.confirmOkCancel(
                std::string(kZeroRateTitle),
                std::string(i == 0 ? kShortZeroRateQuestion : kLongZeroRateQuestion),
                Icon::Question))
          return false;
      const double amount = value(F::Purchase);
      // The asset is debited net of this year's depreciation while cash is credited the full
      // purchase. The depreciation lines added below debit those amounts to the depreciation
      // account.
      addLine("購入", "有形固定資産", amount - depreciation, "現金預金", amount);
      for (int i = 0; i < 2; ++i) {
        const double p = procured_[static_cast<std::size_t>(i + 1)];
        if (p != 0) addLine("購入資金調達", "現金預金", p, loans[i].second, p);
      }
      for (int i = 0; i < 2; ++i) {
        const double p = procured_[static_cast<std::size_t>(i + 1)];
        const double interest = value(loans[i].first) * 0.01 * p;
        if (p != 0 && interest != 0)
          addLine("購入資金払い出し。(調達利息等)", "支払利息割引料", interest, "現金預金",
                  interest);
      }
      break;
    }
    case Financing::Instalments: {
      const double amount = value(F::InstalmentAmount);
      const double count = value(F::InstalmentCount);
      const double fee = value(F::InstalmentFee);
      const double paid = currentPayment_;
      // The part of the debt due within a year.
      const double dueSoon = count <= value(F::DepreciationMonths) + 12 || count <= 0
                                 ? amount - paid
                                 : amount * 12 / count;
      addLine("購入資金払い出し", "有形固定資産", amount - depreciation, "現金預金", paid);
      if (fee != 0) addLine("割賦手数料", "販売費及び一般管理費", fee, "現金預金", fee);
      addLine("未払金の計上", "", 0, "未払金", dueSoon);
      addLine("その他固定負債計上", "", 0, "その他固定負債", amount - paid - dueSoon);
      break;
    }
    case Financing::FinanceLease:
      addLine("購入資金払い出し", "経費", currentLease_, "現金預金", currentLease_);
      break;
    case Financing::Rental: {
      const double rental = value(F::AnnualRental);
      addLine("購入資金払い出し", "経費", rental, "現金預金", rental);
      break;
    }
  }
  const bool bought = mode_ == Financing::OwnFunds || mode_ == Financing::Instalments;
  if (bought && normalShown_) addLine("通常減価償却", "当期減価償却実施額", normalFirst_, "", 0);
  if (bought && benefit_ == Benefit::SpecialDepreciation && specialShown_)
    addLine("特別償却", "当期減価償却実施額", specialFirst_.value_or(0), "", 0);
  // The credit is booked twice, corporate and local, each lowering the tax owed against the tax
  // expense.
  if (mode_ != Financing::Rental && benefit_ == Benefit::TaxCredit && credit_) {
    addLine("税額控除法人税", "未払法人税等", credit_->corporate, "法人税､住民税及び事業税",
            credit_->corporate);
    addLine("税額控除地方税", "未払法人税等", credit_->local, "法人税､住民税及び事業税",
            credit_->local);
  }
  slipTitle_ = kTitles[static_cast<int>(mode_)];
  return true;
}

void EquipmentNavigatorSession::trySlip() {
  // Works on fresh statements loaded from the data set, so nothing in the session changes. Each
  // side is applied in slip order, so a row's current balance already includes the effects of
  // earlier lines.
  rows_.clear();
  finance::損益計算書 pl;
  finance::貸借対照表 bs;
  const store::DataSet& ds = session_.dataSet();
  if (!ds.pl.empty()) pl.loadFrom(ds.pl[0], ds.pl.size() > 1 ? &ds.pl[1] : nullptr);
  pl.PLAcction();
  if (!ds.bs.empty()) bs.loadFrom(ds.bs[0]);
  bs.BsAcction();
  for (const SlipLine& l : lines_)
    for (Side side : {Side::Debit, Side::Credit}) {
      const SlipSide& s = l.side(side);
      if (!s.hasAccount()) continue;
      const int index = side == Side::Debit ? 0 : 1;
      const std::string plBalance = pl.nValueSearch(s.account);
      // An account found on the P/L is treated as a P/L account; any other is looked up on the
      // B/S.
      const bool onPL = !plBalance.empty();
      EquipmentResultRow row;
      row.account = s.account;
      row.current = onPL ? readNumber(plBalance) : bs.nValueSearch(s.account);
      // The sign for the account and side (0 debit, 1 credit) turns the amount into an increase or
      // a decrease of that balance.
      const int sign = onPL ? finance::損益計算書::s加算減算Search(s.account, index)
                            : finance::貸借対照表::s加算減算Search(s.account, index);
      row.change = sign * s.amount;
      row.result = row.current + row.change;
      row.negative = row.result < 0;
      if (onPL)
        pl.PLKamokuAdd(s.account, s.amount, sign);
      else
        bs.BsKamokuAdd(s.account, s.amount, sign);
      rows_.push_back(std::move(row));
    }
  // The cash left after every line, which showResults uses to excuse a cash row that goes negative
  // only along the way.
  cashAfterSlip_ = bs.p現預金();
}

std::vector<EquipmentResultRow> EquipmentNavigatorSession::negativeRows() const {
  std::vector<EquipmentResultRow> out;
  for (const auto& r : rows_)
    if (r.negative) out.push_back(r);
  return out;
}

Result<void> EquipmentNavigatorSession::showResults() {
  handOverEnabled_ = false;
  bool valid = false;
  switch (mode_) {
    case Financing::OwnFunds: {
      const double sum = procured_[0] + procured_[1] + procured_[2];
      // Exact equality holds only when the procured amounts, each passed through shown(), add up
      // to the shown purchase.
      valid = sum != 0 && value(F::Purchase) != 0 && sum == value(F::Purchase);
      break;
    }
    case Financing::Instalments:
      // A zero instalment count gives a zero payment and fails here.
      valid = currentPayment_ != 0;
      break;
    case Financing::FinanceLease:
      valid = value(F::MonthlyLease) != 0;
      break;
    case Financing::Rental:
      valid = value(F::AnnualRental) != 0;
      break;
  }
  if (!valid) {
    return Failure{Reason::Invalid, std::string(kFundingErrorMessage),
                   std::string(kFundingErrorTitle)};
  }
  if (!buildLines()) {
    rows_.clear();
    return Failure{Reason::Cancelled, {}};
  }
  trySlip();
  // A negative cash row counts only when the whole slip leaves the cash
  // negative: a purchase paid in cash before the loan lines bring the money
  // back is a normal loan-financed purchase. When no row counts the slip
  // may go to the journal, whose approval checks the balances after the
  // whole slip in the same way; refusing it here would make every purchase
  // above the cash in hand impossible to finance by a loan.
  for (const EquipmentResultRow& r : rows_) {
    if (!r.negative) continue;
    if (r.account == "現金預金" && cashAfterSlip_ >= 0) continue;
    std::string text = r.account;
    text.append(kShortageSuffix);
    return Failure{Reason::Refused, text, std::string(kShortageTitle)};
  }
  handOverEnabled_ = true;
  return {};
}

// ---- hand-over and return

std::optional<int> EquipmentNavigatorSession::handOver(JournalSession& journal) {
  // Handing over needs a successful showResults since the last change, and handing over clears
  // that permission again.
  if (!handOverEnabled_ || lines_.empty()) return std::nullopt;
  std::vector<SlipLine> prepared;
  if (mode_ == Financing::Instalments) {
    // Packed: debit entries fill the debit rows from the top, credit
    // entries the credit rows; the k-th line's memo stays on row k.
    std::vector<SlipSide> debits, credits;
    std::vector<std::string> memos;
    for (const SlipLine& l : lines_) {
      if (!l.hasAccount()) continue;
      if (l.debit.hasAccount()) debits.push_back(l.debit);
      if (l.credit.hasAccount()) credits.push_back(l.credit);
      memos.push_back(l.memo);
    }
    // Rows are filled from the top on each side independently, so a row's debit and credit may
    // come from different built lines.
    prepared.resize(std::max({debits.size(), credits.size(), memos.size()}));
    for (std::size_t i = 0; i < debits.size(); ++i) prepared[i].debit = debits[i];
    for (std::size_t i = 0; i < credits.size(); ++i) prepared[i].credit = credits[i];
    for (std::size_t i = 0; i < memos.size(); ++i) prepared[i].memo = memos[i];
  } else {
    prepared = lines_;
  }
  const int number = journal.handOver(prepared, slipTitle_);
  // The callback captures this session, so the session must outlive the journal's approval of the
  // slip.
  journal.completeHandOverOnApproval(number, [this](store::DataSet& ds) { addTaxCredit(ds); });
  handedOver_ = number;
  // Slip numbers are used as one-based positions in the journal's list. The copy kept here is
  // replaced by the approved slip, or dropped, in journalClosed.
  slips_.push_back(journal.slips()[static_cast<std::size_t>(number - 1)]);
  navigatorFlag_ = false;
  handOverEnabled_ = false;
  return number;
}

session::Result<void> EquipmentNavigatorSession::saveSlips() {
  store::DataSet ds = session_.dataSet();
  const store::DataSetKey key = ds.key;
  // Copied before the call so the save callback writes this slip list under the data set's key.
  const std::vector<Slip> slips = slips_;
  return session_.saveReplacing(std::move(ds), session_.linkageMemory(),
                                [&](store::Database& db) { return writeSlips(db, key, slips); });
}

session::Result<void> EquipmentNavigatorSession::journalClosed(const JournalSession& journal) {
  if (!handedOver_) return {};
  const int number = *handedOver_;
  handedOver_.reset();
  // A number outside the journal's slips counts as not approved.
  const bool approved = number >= 1 && number <= journal.slipCount() &&
                        journal.slips()[static_cast<std::size_t>(number - 1)].approved;
  if (!approved) {
    // Drops the copy pushed by handOver and restarts the current mode with empty fields;
    // refusedHandOver_ makes close save the remaining slip list.
    if (!slips_.empty()) slips_.pop_back();
    refusedHandOver_ = true;
    resetFields();
    chooseMode(mode_);
    navigatorFlag_ = true;
    return {};
  }
  // The approval saved the posting, the tax credit and the slips together.
  slips_.back() = journal.slips()[static_cast<std::size_t>(number - 1)];
  saved_ = session_.dataSet();
  open_ = false;
  navigatorFlag_ = false;
  return {};
}

void EquipmentNavigatorSession::addTaxCredit(store::DataSet& ds) const {
  if (benefit_ != Benefit::TaxCredit || !credit_) return;
  // The machine-investment credit against 法人税 and against 住民税, in the
  // current tax record, computed again and kept as the data set's. (The
  // automatic variant of a simulation leaves credit rows out of its later
  // runs; the record keeps them for the variants that use them.)
  finance::TaxRecord record = currentTaxRecord(ds);
  const std::pair<std::size_t, double> credits[] = {
      {store::kCorporateCreditList, credit_->corporate},
      {store::kInhabitantCreditList, credit_->local}};
  for (const auto& [list, amount] : credits) {
    store::TaxItemsRecord& items = record.stored.items[list];
    auto at = std::find(items.labels.begin(), items.labels.end(), finance::kMachineCreditLabel);
    std::size_t slot = 0;
    // Adds to the slot already labelled with the machine credit, otherwise to the first slot after
    // labelling it, so a second credit adds to the same slot.
    if (at != items.labels.end())
      slot = static_cast<std::size_t>(at - items.labels.begin());
    else
      items.labels[0] = std::string(finance::kMachineCreditLabel);
    items.amounts[slot] += amount;
  }
  finance::runTaxComputation(record);
  // Writes into the variant chosen by the current tax mode and marks it for saving.
  currentTaxSet(ds) = record.stored;
}

void EquipmentNavigatorSession::clear() {
  resetFields();
  // Empties every field but keeps the financing mode chosen.
  chooseMode(mode_);
}

session::Result<void> EquipmentNavigatorSession::cancel() {
  if (!session_.hasDataSet()) return Failure{Reason::Missing, std::string(kNoDataMessage)};
  store::DataSet ds = session_.dataSet();
  // Restores only the base period's P/L and B/S and the current tax set from the copy taken at
  // open; the slips are reread from the file.
  if (!ds.pl.empty() && !saved_.pl.empty()) ds.pl[0] = saved_.pl[0];
  if (!ds.bs.empty() && !saved_.bs.empty()) ds.bs[0] = saved_.bs[0];
  currentTaxSet(ds) = currentTaxSet(saved_);
  session_.replaceDataSet(std::move(ds));
  auto db =
      store::Database::open(session_.file(), store::OpenMode::ReadOnly, session_.password());
  if (!db) return session::openFailure(session_.file().filename().string(), db.failure());
  slips_ = readSlips(*db, session_.dataSet().key);
  return {};
}

session::Result<void> EquipmentNavigatorSession::close() {
  session::Result<void> r;
  // Slips are saved on close only after a refused hand-over, since an approved one was saved
  // together with its approval.
  if (open_ && refusedHandOver_) r = saveSlips();
  open_ = false;
  navigatorFlag_ = false;
  return r;
}

}  // namespace qn::journal
