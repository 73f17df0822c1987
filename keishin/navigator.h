// The keishin navigator (経審ナビ): a working copy of the figures behind
// every score, changed step by step, with X1, Z, X2, W, Y and P of the
// chosen work type recomputed after each step. Financial changes are booked
// as measures (勘定の増減) on the navigator's own P/L and B/S models; every
// run of steps that brings the B/S back into balance becomes a navigator
// slip "経審ナビ仕訳 …". Nothing here writes to the data set: the slips and
// the changed staff and social figures are handed out as plain data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"
#include "app/values.h"
#include "finance/bs_statement.h"
#include "finance/linkage.h"
#include "finance/pl_statement.h"
#include "finance/slip.h"
#include "finance/tax_run.h"
#include "keishin/keishin.h"
#include "keishin/navigator_measures.h"
#include "keishin/score_tables.h"
#include "store/dataset.h"

namespace qn::keishin {

inline constexpr std::string_view kNaviWindowTitle = "経審ナビ";
inline constexpr std::string_view kNaviSlipTitle = "経審ナビ仕訳";
inline constexpr std::string_view kNaviBalanceQuestionTitle = "経審ナビ貸借の一致操作";
inline constexpr std::array<double, 6> kNaviPitches = {1, 10, 100, 1000, 10000, 100000};

// One scored work type as the navigator holds it.
struct NaviWorkType {
  std::string name;
  int index = 0;  // position in the work-type list
  double P = 0;   // rounded, as shown
  double X1 = 0;
  std::vector<double> amounts;  // completed works of every period, newest first
  PeriodSplit split;
  double Z = 0, Zvalue = 0;
  std::array<std::int16_t, 6> staff{};  // 1級, 2級, その他 of the base, then of the previous period
  bool operator==(const NaviWorkType&) const = default;
};

// The scores shown, for the selected work type.
struct NaviScores {
  double X1 = 0, Z = 0, Zvalue = 0;
  double completedWorks = 0;  // average of all work types, thousands of yen
  double ownCapital = 0, X21ratio = 0, X21 = 0;
  double staffCount = 0, X22ratio = 0, X22 = 0;
  double X2 = 0;
  double Y = 0;
  double W1 = 0, W2 = 0, W3 = 0, W4 = 0, W = 0;
  double P = 0;  // not rounded
  bool operator==(const NaviScores&) const = default;
};

// The rows of the Y tab, each moved by ± the pitch.
enum class NaviRow {
  完成工事高,
  兼業売上高,
  流出原価,
  内部原価,
  受取利息,
  支払利息,
  営業外損益,
  特別損益,
  配当賞与,
  当期減価償却費,
  現金預金,
  受取勘定,
  未成工事支出金,
  その他流動資産,
  固定資産,
  繰延資産,
  支払勘定,
  短期借入金,
  未成工事受入金,
  その他流動負債,
  長期借入金,
  固定負債,
  資本,
};

// A line of a navigator slip.
struct NaviSlipLine {
  std::string account;
  double amount = 0;
  double balance = 0;
  double previous = 0;
  bool operator==(const NaviSlipLine&) const = default;
};

struct NaviSlip {
  int number = 0;  // the slip number of the group it closed
  std::string title;
  std::vector<NaviSlipLine> debit, credit;
  std::size_t lineCount = 0;  // lines of the longer side
  bool operator==(const NaviSlip&) const = default;
};

// The lines a posting made, kept for display.
struct NaviPostedLine {
  std::string account;
  double amount = 0;
  bool debit = false;
  bool operator==(const NaviPostedLine&) const = default;
};
struct NaviPosted {
  std::string title;  // the measure's title + "経審ナビ"
  std::vector<NaviPostedLine> lines;
  bool operator==(const NaviPosted&) const = default;
};

struct NaviChanged {
  bool staff = false, social = false, financial = false, slips = false;
  bool operator==(const NaviChanged&) const = default;
};

// The social figures the W tab edits.
struct NaviSocial {
  store::SocialRecord record;
  std::int16_t years = 0;  // 営業年度
  bool operator==(const NaviSocial&) const = default;
};

// The tax linkage of a simulation: how a step's tax change reaches the P/L
// and the B/S (see finance/linkage.h).
struct NaviTaxLinkage {
  finance::NavigatorOffsets offsets;
  double baseOtherAssets = 0;  // the linkage memory's その他流動資産
};

// Everything a step changes: a value, so that a copy is a snapshot and
// restoring it undoes every step taken since.
struct NaviState {
  KeishinResult base;
  KeishinChoices choices;
  std::vector<NaviWorkType> workTypes;
  std::size_t selected = 0;  // into workTypes
  std::vector<int> months;
  std::vector<double> totals;  // completed works of all main work types per period
  NaviScores scores;
  YResult y;
  finance::損益計算書 pl, plDifference;
  finance::貸借対照表 bs;
  store::BSRecord previousBs;
  double employees = 0, previousEmployees = 0;  // 建設業に従事する職員の数 A, B
  NaviSocial social;
  NaviMeasureTable measures;
  std::vector<NaviSlip> slips;
  int slipNumber = 0;
  std::vector<std::string> slipTitles;  // per slip number from 1
  NaviPosted increasePosted, decreasePosted;
  NaviChanged changed;
  int lastItem = -1;
  double lastDifference = 0;
};

// What a step did.
struct NaviStepResult {
  bool posted = false;
  bool beeped = false;  // a value out of range: refused or cut
  double applied = 0;   // the signed step after every cut
  bool balanced = false;
  bool slipBuilt = false;
  std::string message;   // a refusal's message
  std::string question;  // the balance prompt's question, when it is due
};

// The own capital (X21) or staff count (X22) a score's band requires.
struct NaviRequired {
  double score = 0;
  double ratioLower = 0, ratioUpper = 0;  // the band's ratios (upper = lower for the open top)
  bool openTop = false;
  double completedWorks = 0;  // thousands of yen
  double required = 0;        // completed works × lower ratio, the figure the tab shows
  double baseNeeded = 0;      // with the two-period average: 2 × required − previous
  double previous = 0;
  // The smallest whole base-date amount that gives the score or more, and
  // the largest that gives the score or less (none for the open top band).
  // When no whole amount falls into the band (it is narrower than one staff
  // member), `exact` is false and the lower bound gives a higher score.
  double lowerBound = 0;
  std::optional<double> upperBound;
  bool exact = true;
};

class KeishinNavigator {
 public:
  // `linkage` for a simulation whose tax follows its figures; none for the
  // real data. `choices`: the evaluation's choices in effect; none: those
  // stored with the data set. The data set must have its base period.
  KeishinNavigator(const Class経審Tables_Serach& tables, const store::DataSet& dataSet,
                   std::optional<NaviTaxLinkage> linkage = std::nullopt,
                   std::optional<KeishinChoices> choices = std::nullopt);

  // Builds the state again from the data set ("元に戻す"): the work-type
  // selection stays, measures and slips are cleared.
  void reset();
  // The averaging choices the scores are computed with, changed in the
  // navigator: the base result follows them, and the measures taken stay.
  void setChoices(KeishinChoices choices);
  // The state as a value, and back.
  const NaviState& state() const { return s_; }
  NaviState snapshot() const { return s_; }
  void restore(NaviState state);

  // Selection.
  const std::vector<NaviWorkType>& workTypes() const { return s_.workTypes; }
  const NaviWorkType& selectedWorkType() const { return s_.workTypes[s_.selected]; }
  // False for an index that is no scored work type.
  bool selectWorkType(int index);
  const NaviScores& scores() const { return s_.scores; }
  const YResult& y() const { return s_.y; }

  // X1 tab (and the Y tab's 完成工事高): the selected work type's base-period
  // completed works moved by `step`, posted as measure 0.
  NaviStepResult stepCompletedWorks(double step);
  // Z tab: the base-period staff of the selected work type.
  void setStaff(std::int16_t 一級, std::int16_t 二級, std::int16_t その他);
  // X2 tab: the band a score needs. None for a score the table does not hold.
  std::optional<NaviRequired> requiredX21(double score) const;
  std::optional<NaviRequired> requiredX22(double score) const;
  // X21 and X22 with the base-date own capital or staff count replaced.
  double x21For(double baseOwnCapital) const;
  double x22For(double baseStaff) const;
  // W tab.
  const NaviSocial& social() const { return s_.social; }
  void setSocial(const NaviSocial& social);
  // Y tab: the row moved by ± pitch (any signed amount).
  NaviStepResult stepRow(NaviRow row, double step);
  // A measure by its entry: item = entry mod 25, the step +amount for an
  // increase entry and −amount for a decrease entry, with the checks of
  // the row the item belongs to.
  NaviStepResult stepMeasure(int entry, double amount);

  // Whether the balance prompt is on (the check box).
  void setBalancePrompt(bool on) { balancePrompt_ = on; }

  // Books a measure (see the .cpp). Refused without an enabled counter
  // account (kNaviNoCounterMessage); a line the statements keep no account
  // for fails without a message.
  Result<void> postMeasure(int item, double amount, double balance, bool counterMode);
  // Adds a slip from the selected measures; false with fewer than two lines.
  bool buildNaviSlip();
  // The slips as the journal takes them over: each slip's debit and credit
  // accounts side by side, aggregates split into their accounts.
  std::vector<finance::Slip> journalSlips() const;

  // The figure a Y-tab row shows, which its steps are checked against.
  double rowValue(NaviRow row) const;
  bool balanced() const;
  double assetsTotal() const { return s_.bs.p資産合計(); }
  double liabilitiesAndCapitalTotal() const { return s_.bs.p負債資本合計(); }
  // The balance of an account in the navigator's models.
  double balanceOf(std::string_view account) const;
  // An amount on an aggregate split over the accounts the model lists for
  // it, in proportion to their balances; any other account keeps it whole.
  std::vector<std::pair<std::string, double>> splitAggregate(const std::string& account,
                                                             double amount) const;

 private:
  void prepare();
  void recompute();
  void recomputeX1();
  void recomputeZ();
  void recomputeX2();
  void recomputeW();
  void recomputeY();
  void applyTaxLinkage();
  void afterPosting();
  bool postLine(std::string_view account, double amount, bool debit);
  NaviStepResult step(int item, double step, double value, bool mayGoNegative, bool counterMode);
  double ownCapitalFor(double base) const;
  double staffFor(double base) const;
  double x21Ratio(double ownCapital) const;
  double x22Ratio(double staff) const;

  const Class経審Tables_Serach& tables_;
  const store::DataSet& ds_;
  std::optional<NaviTaxLinkage> linkage_;
  std::optional<KeishinChoices> choices_;
  bool newStandard_ = false;
  bool balancePrompt_ = true;
  finance::TaxRecord taxRecord_;
  std::optional<finance::税務> taxEngine_;
  int selectedIndex_ = -1;
  NaviState s_;
};

// The linkage of a simulation from its real data of the same year and its
// linkage memory.
NaviTaxLinkage naviTaxLinkage(const finance::RealReference& real,
                              const finance::LinkageMemory& memory);

// The measure item a Y-tab row books; the rows 営業外損益 and 特別損益 book
// the first item for a positive step and the second for a negative one.
int naviRowItem(NaviRow row, double step);

}  // namespace qn::keishin
