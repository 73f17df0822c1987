/*
 * Keeps a working copy of a data set's evaluation inputs and recomputes every score after each
 * change. The constructor and reset build the state through prepare. setChoices, setStaff,
 * setSocial and the step methods change the state and end in recompute. Steps book measures on the
 * P/L and B/S models through postMeasure and postLine. afterPosting then reruns the statements
 * and, for a simulation, the tax linkage. A step that brings the B/S back to balance builds a slip
 * from the measures of its group.
 */
#include "keishin/navigator.h"

#include <cmath>

#include "app/rounding.h"
#include "app/values.h"
#include "finance/dataset_tax.h"
#include "finance/tax_mode.h"
#include "keishin/work_types.h"

namespace qn::keishin {

namespace {

// The item naviRowItem gives 配当賞与: its steps book in counter mode, and a balance reached on it
// builds no slip.
constexpr int kDividendItem = 10;

// Used for the shown P and for comparing the B/S totals, so a difference under half a unit counts
// as balanced.
double wholeNumber(double v) {
  return roundHalfAwayFromZero(v);
}

}  // namespace

NaviTaxLinkage naviTaxLinkage(const finance::RealReference& real,
                              const finance::LinkageMemory& memory) {
  return NaviTaxLinkage{finance::navigatorOffsets(real, memory), memory.Base_other_assets};
}

// Items run 0 … 24 but not in row order on the B/S side: 現金預金 is 23 and 長期借入金 16. For the two-way
// rows a step of zero or less takes the second item, so 特別損益 stepped by −100 books item 9. step
// ignores the −1 fallback.
int naviRowItem(NaviRow row, double step) {
  switch (row) {
    case NaviRow::完成工事高:
      return 0;
    case NaviRow::兼業売上高:
      return 1;
    case NaviRow::流出原価:
      return 2;
    case NaviRow::内部原価:
      return 3;
    case NaviRow::受取利息:
      return 4;
    case NaviRow::支払利息:
      return 5;
    case NaviRow::営業外損益:
      return step > 0 ? 6 : 7;
    case NaviRow::特別損益:
      return step > 0 ? 8 : 9;
    case NaviRow::配当賞与:
      return 10;
    case NaviRow::当期減価償却費:
      return 11;
    case NaviRow::現金預金:
      return 23;
    case NaviRow::受取勘定:
      return 12;
    case NaviRow::未成工事支出金:
      return 13;
    case NaviRow::その他流動資産:
      return 14;
    case NaviRow::固定資産:
      return 15;
    case NaviRow::繰延資産:
      return 17;
    case NaviRow::支払勘定:
      return 18;
    case NaviRow::短期借入金:
      return 20;
    case NaviRow::未成工事受入金:
      return 19;
    case NaviRow::その他流動負債:
      return 21;
    case NaviRow::長期借入金:
      return 16;
    case NaviRow::固定負債:
      return 22;
    case NaviRow::資本:
      return 24;
  }
  return -1;
}

KeishinNavigator::KeishinNavigator(const Class経審Tables_Serach& tables,
                                   const store::DataSet& dataSet,
                                   std::optional<NaviTaxLinkage> linkage,
                                   std::optional<KeishinChoices> choices)
    : tables_(tables), ds_(dataSet), linkage_(linkage), choices_(choices) {
  // X1's scale is fixed by the data set's review date for the navigator's whole life.
  newStandard_ = isNewStandard(ds_.company);
  taxRecord_.figures = finance::taxFiguresOf(ds_);
  // The automatic variant of a simulation: the estimate the tax tab links.
  taxRecord_.stored =
      ds_.isSimulation() && !ds_.taxVariants.empty() ? ds_.taxVariants[0] : ds_.realTax;
  // prepare needs newStandard_ and taxRecord_ set first.
  prepare();
}

// selectedIndex_ survives, so the same work type is reselected when it is still scored; choices_
// is the constructor's or the last setChoices value.
void KeishinNavigator::reset() {
  prepare();
}

void KeishinNavigator::setChoices(KeishinChoices choices) {
  choices_ = choices;
  // Only the base result is recomputed: the models, measures and slips in s_ are kept and rescored
  // under the new choices.
  s_.choices = choices;
  s_.base = computeKeishin(tables_, choices, ds_);
  recompute();
}

void KeishinNavigator::restore(NaviState state) {
  s_ = std::move(state);
  // Keeps selectedIndex_ in step so a later reset reselects the restored work type; an
  // out-of-range selection leaves it unchanged.
  if (s_.selected < s_.workTypes.size()) selectedIndex_ = s_.workTypes[s_.selected].index;
}

void KeishinNavigator::prepare() {
  NaviState s;
  // The state is built into a local and moved into s_ at the end, so s_ is replaced as a whole.
  s.choices = choices_ ? *choices_ : storedChoices(ds_.company);
  s.base = computeKeishin(tables_, s.choices, ds_);
  s.months = s.base.months;
  for (const WorkTypeScore& w : s.base.workTypes) {
    NaviWorkType n;
    n.name = w.name;
    n.index = w.index;
    n.P = wholeNumber(w.P);
    n.X1 = w.X1;
    n.amounts = w.amounts;
    n.split = w.split;
    n.Z = w.Z;
    n.Zvalue = w.Zvalue;
    n.staff = w.staff;
    s.workTypes.push_back(std::move(n));
  }
  s.selected = 0;
  // Reselects the work type by its list index; when none matches, the first work type is selected.
  for (std::size_t k = 0; k < s.workTypes.size(); ++k)
    if (s.workTypes[k].index == selectedIndex_) s.selected = k;
  if (!s.workTypes.empty()) selectedIndex_ = s.workTypes[s.selected].index;

  // Index 0 is the base period, since periods are stored newest first.
  if (!ds_.pl.empty()) s.pl.loadFrom(ds_.pl[0]);
  if (!ds_.workTypes.empty()) s.pl.loadWorkTypes(ds_.workTypes[0]);
  s.plDifference.loadFrom(s.base.plDifference);
  if (!ds_.bs.empty()) s.bs.loadFrom(ds_.bs[0]);
  // The linkage memory's other assets replace the navigator's own その他流動資産 figure on the B/S model.
  if (linkage_) s.bs.pNaviその他流動資産(linkage_->baseOtherAssets);
  if (ds_.bs.size() > 1) s.previousBs = ds_.bs[1];
  s.employees = ds_.company.建設業に従事する職員の数A;
  s.previousEmployees = ds_.company.建設業に従事する職員の数B;
  s.social = NaviSocial{ds_.social, ds_.company.営業年度};
  s.measures = buildNaviMeasures();
  // One total per stored period, in the same newest-first order as months.
  for (const auto& r : ds_.workTypes) s.totals.push_back(totalCompletedWorks(r.works));
  s_ = std::move(s);
  recompute();
}

bool KeishinNavigator::selectWorkType(int index) {
  for (std::size_t k = 0; k < s_.workTypes.size(); ++k)
    if (s_.workTypes[k].index == index) {
      s_.selected = k;
      selectedIndex_ = index;
      recompute();
      return true;
    }
  return false;
}

// ---------------------------------------------------------------- scores

void KeishinNavigator::recompute() {
  // Order matters: recomputeX1 sets scores.completedWorks, which the X2 ratios, W2 and W4 read.
  // X2, W and Y are shared by all work types, so each P differs only in X1 and Z. Only the
  // selected work type's P is kept unrounded.
  recomputeX1();
  recomputeZ();
  recomputeX2();
  recomputeW();
  recomputeY();
  NaviScores& sc = s_.scores;
  for (std::size_t k = 0; k < s_.workTypes.size(); ++k) {
    NaviWorkType& w = s_.workTypes[k];
    const double P = overallScore(w.X1, sc.X2, sc.Y, w.Z, sc.W);
    w.P = wholeNumber(P);
    if (k == s_.selected) {
      sc.X1 = w.X1;
      sc.Z = w.Z;
      sc.Zvalue = w.Zvalue;
      sc.P = P;
    }
  }
}

// X1 of every work type from the completed works of the base P/L model and
// the stored earlier periods; averaged without rounding in between.
void KeishinNavigator::recomputeX1() {
  const std::int16_t m1 = s_.choices.m1;
  for (NaviWorkType& w : s_.workTypes) {
    // The base period comes from the P/L model, so a completed-works step reaches X1. Earlier
    // periods stay as stored.
    if (!w.amounts.empty()) w.amounts[0] = s_.pl.Get工種別完工高(w.index);
    w.split = splitPeriods(w.amounts, s_.months, m1);
    w.X1 = tables_.CalcX1V2(m1, w.split.year1, w.split.year2, w.split.year3, newStandard_);
  }
  if (!s_.totals.empty()) {
    std::array<double, store::kWorkTypeCount> base{};
    for (int i = 0; i < kWorkTypeCount; ++i)
      base[static_cast<std::size_t>(i)] = s_.pl.Get工種別完工高(i);
    // Rebuilds the base-period total from every work type in the model, so the average used by X2
    // and W follows the steps.
    s_.totals[0] = totalCompletedWorks(base);
  }
  s_.scores.completedWorks = averageCompletedWorks(splitPeriods(s_.totals, s_.months, m1), m1);
}

void KeishinNavigator::recomputeZ() {
  for (NaviWorkType& w : s_.workTypes) {
    const auto& st = w.staff;
    // Zvalue is filled by the table call along with the score; m3 decides how the base and
    // previous staff counts are combined.
    w.Z = tables_.CalcZp(s_.choices.m3, st[0], st[1], st[2], st[3], st[4], st[5], w.Zvalue);
  }
}

double KeishinNavigator::ownCapitalFor(double base) const {
  // With m2 = 1 the base averages with the previous B/S. For example, base 100000, previous 資本合計
  // 90000 and year-two dividends plus bonuses 10000 give (100000 + 80000) / 2 = 90000.
  if (s_.choices.m2 != 1) return base;
  const auto& y2 = s_.base.plYear2;
  const double previous = s_.previousBs.資本合計 - (y2.配当金 + y2.役員賞与);
  return (base + previous) / 2;
}

double KeishinNavigator::staffFor(double base) const {
  // With m3 = 1, base 20 and previous 16 give 18.
  return s_.choices.m3 == 1 ? (base + s_.previousEmployees) / 2 : base;
}

// Own capital per completed works in ‰, rounded half up; neither ratio caps
// the completed works here.
double KeishinNavigator::x21Ratio(double ownCapital) const {
  const double c = s_.scores.completedWorks;
  // For example, own capital 50000 over completed works 400000 gives 125 ‰. Zero completed works
  // yields ratio 0 instead of dividing.
  return c != 0 ? integerPart(ownCapital / c * 1000 + 0.5) : 0;
}

double KeishinNavigator::x22Ratio(double staff) const {
  // Staff per completed works converted to 億円, times 100, rounded half away from zero; 0 when
  // completed works are zero.
  const double c = s_.scores.completedWorks * kThousandYenTo億円;
  return c != 0 ? roundHalfAwayFromZero(staff / c * 100) : 0;
}

double KeishinNavigator::x21For(double baseOwnCapital) const {
  double score = 0;
  std::string text;
  // A what-if that leaves the state untouched: the same averaging and ratio as recomputeX2, with
  // the band text discarded.
  tables_.Search_X21(x21Ratio(ownCapitalFor(baseOwnCapital)), score, text);
  return score;
}

double KeishinNavigator::x22For(double baseStaff) const {
  double score = 0;
  std::string text;
  tables_.Search_X22(x22Ratio(staffFor(baseStaff)), score, text);
  return score;
}

void KeishinNavigator::recomputeX2() {
  NaviScores& sc = s_.scores;
  // The base-date own capital is the B/S capital total less the P/L model's dividends and bonuses.
  sc.ownCapital = ownCapitalFor(s_.bs.p資本合計() - s_.pl.p配当賞与());
  sc.X21ratio = x21Ratio(sc.ownCapital);
  std::string text;
  // The scores start from 0 on each pass instead of the last step's value.
  sc.X21 = 0;
  tables_.Search_X21(sc.X21ratio, sc.X21, text);
  sc.staffCount = staffFor(s_.employees);
  sc.X22ratio = x22Ratio(sc.staffCount);
  sc.X22 = 0;
  tables_.Search_X22(sc.X22ratio, sc.X22, text);
  // X2 comes from the table on the sum of the two part scores.
  sc.X2 = tables_.Search_X20(sc.X21 + sc.X22);
}

void KeishinNavigator::recomputeW() {
  NaviScores& sc = s_.scores;
  const store::SocialRecord& S = s_.social.record;
  // The yes/no fields are trimmed of blanks before the table compares them.
  sc.W1 = tables_.Calc_W1(
      trimBlanks(S.雇用保険加入の有無), trimBlanks(S.健康保険及び厚生年金加入の有無),
      S.賃金不払の件数, trimBlanks(S.建設業退職金共済制度加入の有無),
      trimBlanks(S.退職一時金制度導入の有無), trimBlanks(S.企業年金制度導入の有無),
      trimBlanks(S.法定労働災害補償制度加入の有無));
  double deaths = 0, injuries = 0, index = 0;
  std::string band;
  sc.W2 = 0;
  tables_.Calc_W2(sc.completedWorks, S.前年業務災害による死亡者の数,
                  S.前々年業務災害による死亡者の数, S.前年業務災害による負傷者の数,
                  S.前々年業務災害による負傷者の数, deaths, injuries, sc.W2, band, index);
  sc.W3 = tables_.Calc_W3(s_.social.years);
  double weighted = 0;
  sc.W4 = tables_.Calc_W4(sc.completedWorks, S.一級建設業経理事務士の数, S.二級建設業経理事務士の数,
                          S.三級建設業経理事務士の数, weighted);
  // W0 converts the whole-number sum of the four parts; a nonzero return from it sets W to 0.
  if (tables_.Calc_W0(integerPart(sc.W1 + sc.W2 + sc.W3 + sc.W4), sc.W) != 0) sc.W = 0;
}

// Y from the amounts of the two P/L models (the stored base year and the
// difference to the twelve-month year) and the B/S model. Interest and fixed
// assets are read from the aggregates the measures post to, so that their
// steps reach Y as they reach the profits.
void KeishinNavigator::recomputeY() {
  const finance::損益計算書& a = s_.pl;
  const finance::損益計算書& d = s_.plDifference;
  const finance::貸借対照表& b = s_.bs;
  BusinessAmounts m;
  // Flow figures add the difference model to the base model, to cover a twelve-month year. Balance
  // figures come from the B/S model alone.
  m.売上高 = a.p売上高計() + d.p売上高計();
  m.流出原価 = a.p流出原価() + d.p流出原価();
  m.営業利益 = a.p営業利益() + d.p営業利益();
  m.経常利益 = a.p経常利益() + d.p経常利益();
  m.当期利益 = a.p当期利益() + d.p当期利益();
  m.償却費 = a.p当期減価償却費() + d.p当期減価償却費();
  m.受取勘定 = b.p受取勘定();
  m.支払勘定 = b.p支払勘定();
  m.未成工事支出金 = b.p未成工事支出金();
  // 立替工事 is the work in progress not covered by advances received.
  m.立替工事 = b.p未成工事支出金() - b.p未成工事受入金();
  // Discounted notes from the P/L model count as interest-bearing debt.
  m.利子負債 = b.p短期借入金() + b.p長期借入金() + b.p社債() + a.p受取手形割引高();
  // Net interest: paid less received, for both models.
  m.支払利息 = (a.p支払利息() - a.p受取利息()) + (d.p支払利息() - d.p受取利息());
  m.自己資本 = b.p資本合計() - a.p配当賞与();
  m.総資本 = b.p負債資本合計();
  m.固定資産 = b.p固定資産();
  m.CF = a.pCashuFlow() + d.pCashuFlow();
  s_.scores.Y = navigatorY(m, b, s_.previousBs, ds_.company.法人または個人の区分, s_.y);
}

// ---------------------------------------------------------------- Z and W tabs

void KeishinNavigator::setStaff(std::int16_t 一級, std::int16_t 二級, std::int16_t その他) {
  // Requires at least one scored work type. The base staff is written both to the work type and to
  // the P/L model's technician classes 1 … 3, so the two stay equal; the previous period's staff
  // (3 … 5) is untouched.
  NaviWorkType& w = s_.workTypes[s_.selected];
  w.staff[0] = 一級;
  w.staff[1] = 二級;
  w.staff[2] = その他;
  s_.pl.Set工種別技術員(w.index, 1, 一級);
  s_.pl.Set工種別技術員(w.index, 2, 二級);
  s_.pl.Set工種別技術員(w.index, 3, その他);
  s_.changed.staff = true;
  recompute();
}

void KeishinNavigator::setSocial(const NaviSocial& social) {
  s_.social = social;
  s_.changed.social = true;
  recompute();
}

// ---------------------------------------------------------------- postings

double KeishinNavigator::balanceOf(std::string_view account) const {
  // Two labels used by measures are mapped to the names the P/L model keeps.
  if (account == "兼業売上原価") account = "兼業売上内部原価";
  if (account == "労務費...") account = "内部原価労務費";
  // A P/L account with a value function is read from the model's items; anything else is searched
  // on the B/S.
  if (const finance::PLAccount* a = finance::findPLAccount(account); a && a->value)
    return a->value(s_.pl.items());
  return s_.bs.nValueSearch(account);
}

bool KeishinNavigator::postLine(std::string_view account, double amount, bool debit) {
  // Side 0 is the debit and 1 the credit. The account's table gives the sign for that side, and a
  // sign of 0 means the side does not apply.
  const int side = debit ? 0 : 1;
  if (finance::損益計算書::MainasCheck(account)) {
    const finance::PLAccount* a = finance::findPLAccount(account);
    const int sign = finance::損益計算書::s加算減算Search(account, side);
    // Nothing is booked when the account is unknown, has no target, or has no sign for this side.
    if (a == nullptr || a->target == nullptr || sign == 0) return false;
    s_.pl.PLKamokuAdd(account, amount, sign);
    return true;
  }
  const finance::BsAccount* a = finance::findBsAccount(account);
  const int sign = finance::貸借対照表::s加算減算Search(account, side);
  if (a == nullptr || a->posting == finance::BsPosting::None || sign == 0) return false;
  s_.bs.BsKamokuAdd(account, amount, sign);
  return true;
}

// postMeasure: the entry is the item's increase for a positive amount, its
// decrease otherwise. Without counter mode the item line alone is booked (the
// user balances the B/S with further steps); with it the amount is spread
// over the enabled counter accounts and booked on the other side.
Result<void> KeishinNavigator::postMeasure(int item, double amount, double balance,
                                          bool counterMode) {
  // The entry is the item for a positive amount and item + kNaviItemCount otherwise. For example,
  // item 5 with −300 uses the decrease entry and books 300.
  if (item < 0 || item >= kNaviItemCount) return Failure{Reason::Missing, {}};
  const auto entry = static_cast<std::size_t>(amount > 0 ? item : item + kNaviItemCount);
  NaviMeasure& m = s_.measures[entry];
  const double a = std::fabs(amount);

  std::vector<std::size_t> enabled;
  for (std::size_t k = 0; k < m.counters.size(); ++k)
    if (m.counters[k].enabled) enabled.push_back(k);
  // The refusal comes before anything in the measure changes.
  if (counterMode && enabled.empty())
    return Failure{Reason::Refused, std::string(kNaviNoCounterMessage)};

  // The measure's first posting in the current slip starts its running total, records the balance,
  // and names the open slip after it.
  if (m.selected == 0) {
    m.selected = 1;
    m.line.total = 0;
    m.line.previous = balance;
    if (s_.slipNumber > 0) s_.slipTitles[static_cast<std::size_t>(s_.slipNumber - 1)] = m.title;
  }
  m.line.amount = a;
  m.line.balance = balance;
  m.line.total += a;

  // Side 1 books the item line as a debit; the counter lines take the other side.
  const bool debit = m.side == 1;
  // The posting is shown under the increase or decrease display by whether the measure's title
  // contains 増加.
  NaviPosted& shown =
      m.title.find("増加") != std::string::npos ? s_.increasePosted : s_.decreasePosted;
  shown.title = m.title + "経審ナビ";
  shown.lines.clear();
  shown.lines.push_back({m.line.account, a, debit});

  if (!counterMode) {
    postLine(m.line.account, a, debit);
    return {};
  }
  // Counter balances are reread from the current models before the amount is spread by mode,
  // balance and weight.
  std::vector<double> balances, weights;
  for (std::size_t k : enabled) {
    m.counters[k].balance = balanceOf(m.counters[k].account);
    balances.push_back(m.counters[k].balance);
    weights.push_back(m.counters[k].weight);
  }
  const std::vector<double> shares = distributeNaviAmount(a, m.mode, balances, weights);
  // Every line is attempted, since postLine runs before && all. A failure anywhere refuses the
  // step without a message, and lines already booked stay.
  bool all = postLine(m.line.account, a, debit);
  for (std::size_t j = 0; j < enabled.size(); ++j) {
    NaviCounter& c = m.counters[enabled[j]];
    c.amount = shares[j];
    all = postLine(c.account, shares[j], !debit) && all;
    shown.lines.push_back({c.account, shares[j], !debit});
  }
  if (!all) return Failure{Reason::Refused, {}};
  return {};
}

bool KeishinNavigator::balanced() const {
  // Compares the rounded totals, as step does.
  return wholeNumber(s_.bs.p資産合計()) == wholeNumber(s_.bs.p負債資本合計());
}

void KeishinNavigator::applyTaxLinkage() {
  if (!linkage_) return;
  finance::TaxRecord r = taxRecord_;
  r.figures.資本金 = s_.bs.p資本金();
  // 資本積立金 is taken as 資本準備金 plus 自己株式.
  r.figures.資本積立金 = s_.bs.p資本準備金() + s_.bs.p自己株式();
  // The navigator keeps a capital change apart; written back, the journal
  // spreads it over the capital accounts, and the tax (the per-capita levy,
  // the small-company rates) sees the capital as it will stand then.
  for (const auto& [account, share] : splitAggregate("増減資", s_.bs.p増減資())) {
    if (account == "資本金") r.figures.資本金 += share;
    if (account == "資本準備金" || account == "自己株式") r.figures.資本積立金 += share;
  }
  r.figures.交際費 = s_.pl.p交際費();
  // The tax is recomputed on the model's profit before tax, in automatic mode.
  finance::applyTaxMode(finance::TaxMode::Automatic, s_.pl.p税引前当期利益(), 0, r);
  finance::runTaxComputation(taxEngine_, r);
  const finance::NavigatorLinkage link =
      finance::linkNavigator(r.stored.main.最終合計税額, linkage_->offsets, s_.bs.pその他流動資産(),
                             s_.bs.pNaviその他流動資産(), s_.bs.p未払法人税等());
  s_.pl.p法人税住民税及び事業税(link.plTax);
  s_.bs.p未払法人税等(link.unpaid);
  // When the linkage moves other assets, the new figure is set and the difference is booked as
  // well.
  const double refund = link.otherAssets - s_.bs.pその他流動資産();
  if (refund != 0) {
    s_.bs.pその他流動資産(link.otherAssets);
    s_.bs.BsKamokuAdd("その他流動資産.", refund, 1);
  }
}

void KeishinNavigator::afterPosting() {
  // The P/L is rerun before the tax so the tax sees the posted profit, and again after so net
  // profit includes it. Only then is the unappropriated profit carried to the B/S and the scores
  // recomputed.
  s_.pl.PLAcctionEx();
  applyTaxLinkage();
  s_.pl.PLAcctionEx();
  s_.bs.p当期末処分利益(s_.pl.p当期未処分利益());
  s_.bs.BsAcctionEx();
  recompute();
}

// ---------------------------------------------------------------- steps

double KeishinNavigator::rowValue(NaviRow row) const {
  // These rows show statement aggregates; every other row shows the balance of its increase
  // measure's account.
  switch (row) {
    case NaviRow::営業外損益:
      return s_.pl.p営業外費用();
    case NaviRow::特別損益:
      return s_.pl.p特別損益();
    case NaviRow::配当賞与:
      return s_.pl.p配当賞与();
    case NaviRow::当期減価償却費:
      return s_.pl.p当期減価償却費();
    case NaviRow::資本:
      return s_.bs.p資本合計();
    default:
      break;
  }
  const int item = naviRowItem(row, 1);
  return balanceOf(s_.measures[static_cast<std::size_t>(item)].line.account);
}

NaviStepResult KeishinNavigator::stepRow(NaviRow row, double amount) {
  if (row == NaviRow::完成工事高) return stepCompletedWorks(amount);
  // Only 営業外損益 and 特別損益 may step below zero.
  const bool signedRow = row == NaviRow::営業外損益 || row == NaviRow::特別損益;
  return step(naviRowItem(row, amount), amount, rowValue(row), signedRow, row == NaviRow::配当賞与);
}

NaviStepResult KeishinNavigator::stepMeasure(int entry, double amount) {
  if (entry < 0 || entry >= kNaviMeasureCount) return {};
  const int item = entry % kNaviItemCount;
  // Entries below kNaviItemCount step up and the rest step down. For example, entry 8 steps 特別損益
  // by +|amount|.
  const double signedStep = entry < kNaviItemCount ? std::fabs(amount) : -std::fabs(amount);
  if (item == 0) return stepCompletedWorks(signedStep);
  NaviRow row = NaviRow::兼業売上高;
  // The last row whose item matches under either sign decides the checks; with no match the
  // default row is 兼業売上高.
  for (int r = 0; r <= static_cast<int>(NaviRow::資本); ++r) {
    const auto candidate = static_cast<NaviRow>(r);
    if (naviRowItem(candidate, 1) == item || naviRowItem(candidate, -1) == item) row = candidate;
  }
  const bool signedRow = row == NaviRow::営業外損益 || row == NaviRow::特別損益;
  return step(item, signedStep, rowValue(row), signedRow, item == kDividendItem);
}

NaviStepResult KeishinNavigator::stepCompletedWorks(double amount) {
  NaviStepResult r;
  if (s_.workTypes.empty()) return r;
  // Checked against the selected work type's base amount, then again by step against the P/L
  // total.
  const double works =
      s_.workTypes[s_.selected].amounts.empty() ? 0 : s_.workTypes[s_.selected].amounts[0];
  if (works + amount > kInputLimit) {
    r.beeped = true;
    return r;
  }
  if (works + amount < 0) {
    r.beeped = true;
    // Cut so the work type's amount reaches 0, and the beep is still reported.
    amount = -works;
  }
  NaviStepResult out = step(0, amount, s_.pl.p完成工事高(), false, false);
  out.beeped = out.beeped || r.beeped;
  return out;
}

NaviStepResult KeishinNavigator::step(int item, double amount, double value, bool mayGoNegative,
                                      bool counterMode) {
  NaviStepResult r;
  // A zero step or an unmapped item does nothing and reports nothing.
  if (amount == 0 || item < 0) return r;
  if (value + amount > kInputLimit) {
    r.beeped = true;
    return r;
  }
  // A step past the limit is refused whole; a drop below zero is cut to zero unless the row may go
  // negative.
  if (value + amount < 0 && !mayGoNegative) {
    r.beeped = true;
    amount = -value;
    if (amount == 0) return r;
  }

  // A balanced B/S closes the group: the next steps form a new slip.
  const double before = wholeNumber(assetsTotal()) - wholeNumber(liabilitiesAndCapitalTotal());
  // The first step ever, or a step from balance, clears every measure's selection and total and
  // opens the next slip number with an empty title.
  if (before == 0 || s_.slipNumber == 0) {
    for (NaviMeasure& m : s_.measures) {
      m.selected = 0;
      m.line.total = 0;
    }
    ++s_.slipNumber;
    s_.slipTitles.emplace_back();
    s_.lastItem = -1;
  }

  // Each posting, even a failed one, runs afterPosting. A completed-works step is also booked on
  // the selected work type, so X1 follows it.
  const auto post = [&](double a) {
    const std::size_t entry = static_cast<std::size_t>(a > 0 ? item : item + kNaviItemCount);
    const double newValue = value + a;
    const bool fresh = s_.measures[entry].selected == 0;
    const Result<void> posted = postMeasure(item, a, newValue, counterMode);
    if (!posted && !posted.failure().message.empty()) r.message = posted.failure().message;
    const bool ok = posted.ok();
    // A fresh measure records the value before the step, replacing the balance postMeasure stored.
    if (ok && fresh) s_.measures[entry].line.previous = value;
    if (item == 0 && !s_.workTypes.empty())
      s_.pl.Set工種別完工高仕訳(s_.workTypes[s_.selected].index, a);
    afterPosting();
    return ok;
  };

  // A snapshot is taken only when out of balance, since only then can the cut below apply.
  const NaviState saved = before != 0 ? s_ : NaviState{};
  r.posted = post(amount);
  double after = wholeNumber(assetsTotal()) - wholeNumber(liabilitiesAndCapitalTotal());
  // Out of balance, a step that carries one side past the other is cut to
  // the amount that balances them.
  if (before != 0 && before * after < 0) {
    const double perUnit = (after - before) / amount;
    const double cut = perUnit != 0 ? -before / perUnit : 0;
    s_ = saved;
    r.message.clear();
    amount = cut;
    r.posted = cut != 0 && post(cut);
    after = wholeNumber(assetsTotal()) - wholeNumber(liabilitiesAndCapitalTotal());
  }
  // applied is 0 when the posting failed.
  r.applied = r.posted ? amount : 0;
  s_.changed.financial = true;
  r.balanced = after == 0;
  // Reaching balance builds a slip unless the step was on dividends. Otherwise the prompt is
  // raised when it is on, the item repeats the last step, and the difference shrank.
  if (r.balanced && item != kDividendItem) {
    r.slipBuilt = buildNaviSlip();
  } else if (!r.balanced && balancePrompt_ && s_.lastItem == item &&
             std::fabs(after) < std::fabs(before)) {
    std::string q = "科目 ";
    q.append(s_.measures[static_cast<std::size_t>(item)].line.account);
    q.append(" で貸借を一致させますか。");
    r.question = std::move(q);
  }
  // Kept for the next step's prompt check.
  s_.lastItem = item;
  s_.lastDifference = after;
  return r;
}

}  // namespace qn::keishin
