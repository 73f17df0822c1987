// The keishin result notice "経営事項審査結果通知書": one page in the shape of
// the official notice with every keishin figure of one data set (sheet 13)
// or of a joint venture (sheet 21).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/values.h"
#include "keishin/jv_evaluation.h"
#include "keishin/keishin.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "reports/sheet_sources.h"
#include "store/dataset.h"

namespace qn::reports {

// Everything the notice shows, as plain data.
struct KeishinNoticeInputs {
  SheetHeading heading;  // header K shows its title
  // Address block, permit, phone, review base date, business years.
  store::CompanyRecord company;
  // The base period's P/L and B/S with their totals recomputed, and the
  // previous period's B/S (none when the data set has no previous period).
  // All empty for a joint venture.
  store::PLRecord pl;
  store::BSRecord bs;
  std::optional<store::BSRecord> previousBs;
  store::SocialRecord social;
  // Completed works recorded under "その他", base period first, one entry
  // per loaded period.
  std::vector<double> otherWorks;
  // Applied flags and permit kinds of the base period (for a venture its
  // combined record).
  store::PermitRecord permits;
  keishin::KeishinResult result;
  // The averaging the result was computed with: m1 1 = 3-year average of
  // completed works, m2 1 = 2-period own capital, m3 1 = 2-period staff.
  keishin::KeishinChoices choices;
  bool newStandard = false;  // "新基準": review base date 平成14年3月31日 or later
  bool jointVenture = false;
  std::vector<std::string> jvNameLines;  // the venture's name, line by line
  HeiseiToday today;
};

// Sheet 13: the open data set with the evaluation under `choices`.
KeishinNoticeInputs keishinNoticeInputsOf(SheetSources& sources,
                                          const keishin::KeishinChoices& choices);
// Sheet 13 with the averaging choices stored in the data set's company record.
KeishinNoticeInputs keishinNoticeInputsOf(SheetSources& sources);
// Sheet 21: the venture's company information and result; its financial
// records are empty. `newStandard`: the X1 scale the venture was evaluated
// on (the venture's own record holds no review date).
KeishinNoticeInputs jvNoticeInputsOf(const keishin::JvEvaluation& jv, const Clock& clock,
                                     bool newStandard);

// Draws the notice. False, with nothing more drawn, when header K could not
// copy the logo to the printer.
bool drawKeishinNoticeSheet(const KeishinNoticeInputs& in, SheetCanvas& canvas);

// ---- the rules of the notice, on their own

// The permit line: authority + "    許可  " + Hokkaido part + "第" + number
// + "号". The authority is "国土交通大臣" for the code "00" or a code that is
// not a number, else the prefecture of the code + "知事"; a company whose
// 住所1 is "北海道" has "北海道知事" and, as the Hokkaido part, the third
// character of the code (the sub-prefecture office) and a blank. Nothing
// when the code names no prefecture.
std::optional<std::string> noticePermitText(std::string_view authorityCode,
                                            std::string_view permitNumber,
                                            std::string_view prefecture);

// Completed works as the work-type table shows them. Each shown value is
// formatted as a whole number; with `readBack` the shown numbers (not the
// exact ones) enter the average, as the notice reads its cells back.
struct ShownWorks {
  std::optional<double> prior, base, average;
};
// From the amounts of the periods, base period first: 3-year average:
// prior = (first + second previous period) ÷ 2, average = (2 × prior +
// base) ÷ 3; 2-year average: prior = the previous period, average =
// (prior + base) ÷ 2. Prior and average are missing when the periods do
// not reach back far enough.
ShownWorks shownCompletedWorks(const std::vector<double>& amounts, bool threeYear, bool readBack);
// The average of a prior and a base amount by the same rule.
double shownWorksAverage(double prior, double base, bool threeYear, bool readBack);

// "完成工事高／売上高（％）": completed works ÷ sales × 100 in "#0.0", empty
// when there are no sales.
std::string salesRatioText(double completedWorks, double sales);

}  // namespace qn::reports
