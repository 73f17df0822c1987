/*
 * Builds the GraphInputs that a graph page draws from a keishin result. graphInputsOf gathers the
 * session's data set, the result under the stored choices, the mitigation list (only for
 * mitigation kinds) and the first work type's applied flags. It then hands them to
 * graphInputsFrom, which dispatches on the kind. Indicators, Elements and Contribution fill radar
 * points and rows placed in 0–1 by kScales. The other kinds fill chart groups of bars. Mitigation
 * charts find neighbouring results by changing one of m1, m2 or m3, falling back to the current
 * result when the list lacks that combination.
 */
#include "reports/graph_series.h"

#include <algorithm>
#include <cmath>

#include "keishin/work_types.h"
#include "app/number_formats.h"

namespace qn::reports {

namespace {

using keishin::KeishinChoices;
using keishin::KeishinResult;
using keishin::MitigationResult;
using keishin::WorkTypeScore;
using keishin::YIndicator;

// clang-format off
constexpr std::array<IndicatorScale, kIndicatorCount> kScales = {{
    {"X1", "売上高営業利益率", "(X１)売上高営業利益率", -9.5, 7.4, IndicatorGroup::収益性, true},
    {"X2", "総資本経常利益率", "(X２)総資本経常利益率", -13.1, 15.8, IndicatorGroup::収益性, true},
    {"X3", "ｷｬｯｼｭ･ﾌﾛｰ対売上高比率", "(X３)ｷｬｯｼｭ･ﾌﾛｰ対売上高比率", -7.5, 6.7, IndicatorGroup::収益性, true},
    {"X4", "必要運転資金月商倍率", "(X４)必要運転資金月商倍率", 3.4, -1.6, IndicatorGroup::流動性, false},
    {"X5", "立替工事高比率", "(X５)立替工事高比率", 37.9, 0, IndicatorGroup::流動性, true},
    {"X6", "受取勘定月商倍率", "(X６)受取勘定月商倍率", 4.3, 0, IndicatorGroup::流動性, false},
    {"X7", "自己資本比率", "(X７)自己資本比率", -23.5, 68.4, IndicatorGroup::安定性, true},
    {"X8", "有利子負債月商倍率", "(X８)有利子負債月商倍率", 10.8, 0, IndicatorGroup::安定性, false},
    {"X9", "純支払利息比率", "(X９)純支払利息比率", 3.1, 0, IndicatorGroup::安定性, true},
    {"X10", "自己資本対固定資産比率", "(X10)自己資本対固定資産比率", -76.5, 529.3, IndicatorGroup::健全性, true},
    {"X11", "長期固定適合比率", "(X11)長期固定適合比率", 26.9, 754.5, IndicatorGroup::健全性, true},
    {"X12", "付加価値対固定資産比率", "(X12)付加価値対固定資産比率", 61.5, 1430.6, IndicatorGroup::健全性, true},
}};
// clang-format on

constexpr std::array<IndicatorGroup, 4> kGroups = {IndicatorGroup::収益性, IndicatorGroup::流動性,
                                                   IndicatorGroup::安定性, IndicatorGroup::健全性};

// The contribution scale is a whole number of these points.
constexpr double kContributionStep = 50;

using keishin::kThousandYenTo億円;

// The indicators' members of a Y result, in their order.
constexpr std::array<YIndicator keishin::YResult::*, kIndicatorCount> kIndicatorMembers = {
    &keishin::YResult::X1, &keishin::YResult::X2,  &keishin::YResult::X3,  &keishin::YResult::X4,
    &keishin::YResult::X5, &keishin::YResult::X6,  &keishin::YResult::X7,  &keishin::YResult::X8,
    &keishin::YResult::X9, &keishin::YResult::X10, &keishin::YResult::X11, &keishin::YResult::X12};

// The return after the switch only serves a value outside the four enumerators, and gives the 収益性
// element.
const YIndicator& elementOf(const keishin::YResult& y, IndicatorGroup g) {
  switch (g) {
    case IndicatorGroup::収益性:
      return y.収益性;
    case IndicatorGroup::流動性:
      return y.流動性;
    case IndicatorGroup::安定性:
      return y.安定性;
    case IndicatorGroup::健全性:
      return y.健全性;
  }
  return y.収益性;
}

// The n-th character of the group's name: the three axes of a group spell it.
std::string groupMark(IndicatorGroup g, int n) {
  // characters splits by UTF-8 character, so each character of the group's name is one mark. An n
  // outside the name gives an empty mark.
  const auto chars = characters(groupName(g));
  return n >= 0 && n < int(chars.size()) ? chars[std::size_t(n)] : std::string();
}

std::string withUnit(std::string text, std::string_view unit) {
  text.append(unit);
  return text;
}

std::string scoreText(double score) {
  return withUnit(fmtMask(score, "#,##0.0"), "点");
}

// The result of the combination with these choices (the evaluation itself
// when the list does not hold it).
const KeishinResult& combination(const std::vector<MitigationResult>& list,
                                 const KeishinResult& fallback, const KeishinChoices& c) {
  // The first entry whose m1, m2 and m3 all match wins. The reference returned points into the
  // list or at fallback, so both must outlive its use.
  for (const MitigationResult& m : list)
    if (m.choices.m1 == c.m1 && m.choices.m2 == c.m2 && m.choices.m3 == c.m3) return m.result;
  return fallback;
}

KeishinChoices choicesOf(const KeishinResult& r) {
  return {r.choices[0], r.choices[1], r.choices[2]};
}

// Looks up by the work type's index field, not its position. Returns null when this result has no
// such work type, and callers then skip it.
const WorkTypeScore* workTypeIn(const KeishinResult& r, int index) {
  for (const WorkTypeScore& w : r.workTypes)
    if (w.index == index) return &w;
  return nullptr;
}

// The work types a chart shows: those applied for, in list order.
std::vector<const WorkTypeScore*> chartedWorkTypes(
    const KeishinResult& r, const std::array<std::int16_t, store::kWorkTypeCount>& applied,
    bool withStaff) {
  std::vector<const WorkTypeScore*> out;
  for (const WorkTypeScore& w : r.workTypes) {
    // An index outside the applied array is skipped, so applied is never read out of range.
    if (w.index < 0 || w.index >= keishin::kWorkTypeCount) continue;
    if (applied[std::size_t(w.index)] == 0) continue;
    // A sub-entry shares its parent's staff, and "その他" has none.
    if (withStaff && (keishin::isSubEntry(w.index) || w.index == keishin::kOtherWorkType)) continue;
    out.push_back(&w);
  }
  return out;
}

// A period's figure.
ChartBar period(std::string caption, double value, std::string valueText) {
  // A period bar has no score text, only its figure.
  return {{std::move(caption)}, value, std::move(valueText), {}, kPeriodBarColour};
}

// An averaging option's figure with the score it gives.
ChartBar option(std::vector<std::string> caption, double value, std::string valueText,
                double score) {
  // The score text comes from the score this option yields, not from the bar's value.
  return {std::move(caption), value, std::move(valueText), scoreText(score), kOptionBarColour};
}

// ---- kinds 1 to 3

void indicatorSeries(GraphInputs& in, const keishin::YResult& y) {
  // kScales lists the groups three indicators at a time, so i % 3 labels each group's three axes
  // with the group name's first, second and third character. The same position feeds both the
  // radar point and the row. The % unit is added only for indicators marked percent.
  for (int i = 0; i < kIndicatorCount; ++i) {
    const IndicatorScale& s = kScales[std::size_t(i)];
    const double value = (y.*kIndicatorMembers[std::size_t(i)]).value;
    const double pos = scalePosition(Indicator(i), value);
    in.radar.push_back({std::string(s.code), groupMark(s.group, i % 3), pos});
    in.rows.push_back({std::string(s.rowName),
                       withUnit(fmtMask(value, "###0.0"), s.percent ? "%" : ""), pos, s.group});
  }
}

// An element's score is shown as its place between the worst and the best
// score the element can reach, in percent.
void elementSeries(GraphInputs& in, const keishin::YResult& y) {
  for (IndicatorGroup g : kGroups) {
    const YIndicator& e = elementOf(y, g);
    // Each element is placed on its own first–second range, with first as the worst end. For
    // example, first 0, second 100 and value 25 give 0.25, and the row shows 25.0.
    const double pos = scalePosition(e.first, e.second, e.value);
    in.radar.push_back({elementCaption(g), {}, pos});
    in.rows.push_back({elementCaption(g), fmtMask(pos * 100, "###0.0"), pos, g});
  }
}

void contributionSeries(GraphInputs& in, const keishin::YResult& y) {
  const auto c = keishin::contributionsToY(y);
  const double scale = contributionScale();
  for (int i = 0; i < kIndicatorCount; ++i) {
    const IndicatorScale& s = kScales[std::size_t(i)];
    const double v = c[std::size_t(i)];
    // The radar centres zero on 0.5, while the row keeps the sign as a share of the scale clamped
    // to −1..1. With a scale of 100, a contribution of −30 gives radar 0.35 and row −0.3.
    in.radar.push_back({std::string(s.code), groupMark(s.group, i % 3), contributionPosition(v)});
    in.rows.push_back({std::string(s.rowName), fmtMask(v, "###0.0"),
                       std::clamp(safeDivide(v, scale), -1.0, 1.0), s.group});
  }
}

// ---- kind 4

// The work type the summary shows: the applied one with the largest average
// completed works (the firm's main trade), the first of equals.
const WorkTypeScore* mainWorkType(const std::vector<const WorkTypeScore*>& charted) {
  const WorkTypeScore* best = nullptr;
  for (const WorkTypeScore* w : charted)
    if (!best || w->split.average > best->split.average) best = w;
  return best;
}

void summarySeries(GraphInputs& in, const KeishinResult& r,
                   const std::array<std::int16_t, store::kWorkTypeCount>& applied) {
  // withStaff is false, so sub-entries and その他 may be the main work type.
  const WorkTypeScore* w = mainWorkType(chartedWorkTypes(r, applied, false));
  // With no work type, X1 and Z are drawn as 0 and the group has no caption.
  const double X1 = w ? w->X1 : 0, Z = w ? w->Z : 0;
  const double Y = r.y.Y.value;
  ChartGroup g;
  g.caption = w ? w->name : std::string();
  // Each part in its own colour, over the caption the part is known by.
  const auto part = [](std::vector<std::string> caption, double score, Rgb colour) {
    return ChartBar{std::move(caption), score, scoreText(score), {}, colour};
  };
  // X2 and W come from the result itself and Y from its Y element, so these three are real even
  // without a work type.
  g.bars = {part({"X1:", "平均完成", "工事高"}, X1, {128, 128, 255}),
            part({"X2:", "自己資本額", "職員数"}, r.X2, {255, 192, 128}),
            part({"Y :", "経営状況"}, Y, {255, 128, 128}),
            part({"Z :", "技術力"}, Z, {128, 255, 128}),
            part({"W :", "社会性等"}, r.W, {192, 192, 255})};
  in.chart.unit = "(点)";
  in.chart.groups.push_back(std::move(g));
  // The total score note needs a work type, because P and the name belong to it.
  if (w) {
    std::string note = "総合評点(P)  ";
    note.append(w->name).append("  ").append(fmtMask(w->P, "#,##0"));
    in.chart.notes.push_back(std::move(note));
  }
}

// ---- kinds 62 to 73

void completedWorksSeries(GraphInputs& in, const KeishinResult& r,
                          const std::vector<MitigationResult>& list,
                          const std::array<std::int16_t, store::kWorkTypeCount>& applied) {
  // The two options differ only in m1, with every other choice as stored. m1 0 feeds the ２年平均 bar
  // and m1 1 the ３年平均 bar.
  KeishinChoices two = choicesOf(r), three = choicesOf(r);
  two.m1 = 0;
  three.m1 = 1;
  const KeishinResult& r2 = combination(list, r, two);
  const KeishinResult& r3 = combination(list, r, three);
  in.chart.unit = "(億円)";
  for (const WorkTypeScore* w : chartedWorkTypes(r, applied, false)) {
    const WorkTypeScore* w2 = workTypeIn(r2, w->index);
    const WorkTypeScore* w3 = workTypeIn(r3, w->index);
    // A work type missing from either combination is left out entirely rather than drawn with some
    // bars absent.
    if (!w2 || !w3) continue;
    // Heights in 億円 (the axis), figures in thousands of yen.
    const auto height = [](double amount) { return amount * kThousandYenTo億円; };
    ChartGroup g;
    g.caption = w->name;
    g.bars = {
        period("前々期", height(w->year3), fmtGrouped(w->year3)),
        period("前期", height(w->year2), fmtGrouped(w->year2)),
        period("基準決算", height(w->year1), fmtGrouped(w->year1)),
        option({"２年平均"}, height(w2->split.average), fmtGrouped(w2->split.average), w2->X1),
        option({"３年平均"}, height(w3->split.average), fmtGrouped(w3->split.average), w3->X1)};
    g.hasBase = true;
    // The base line sits at the base settlement's height, so both averages can be compared against
    // it.
    g.base = height(w->year1);
    in.chart.groups.push_back(std::move(g));
  }
  in.chart.notes.push_back("〔金額単位：千円〕");
}

void staffPerWorkTypeSeries(GraphInputs& in, const KeishinResult& r,
                            const std::vector<MitigationResult>& list,
                            const std::array<std::int16_t, store::kWorkTypeCount>& applied) {
  // m3 0 feeds the 審査基準日 bar and m3 1 the ２期平均 bar.
  KeishinChoices base = choicesOf(r), average = choicesOf(r);
  base.m3 = 0;
  average.m3 = 1;
  const KeishinResult& rb = combination(list, r, base);
  const KeishinResult& ra = combination(list, r, average);
  in.chart.unit = "(数値)";
  // withStaff is true, so sub-entries and その他, which have no staff of their own, are not charted.
  for (const WorkTypeScore* w : chartedWorkTypes(r, applied, true)) {
    const WorkTypeScore* wb = workTypeIn(rb, w->index);
    const WorkTypeScore* wa = workTypeIn(ra, w->index);
    if (!wb || !wa) continue;
    // The previous period is computed from the work type's own staff entries 3 to 5 of the current
    // result, not from either combination.
    const double previous =
        keishin::Class経審Tables_Serach::CalZ引数(w->staff[3], w->staff[4], w->staff[5]);
    ChartGroup g;
    g.caption = w->name;
    g.bars = {period("前期", previous, fmtGrouped(previous)),
              option({"審査基準日"}, wb->Zvalue, fmtGrouped(wb->Zvalue), wb->Z),
              option({"２期平均"}, wa->Zvalue, fmtGrouped(wa->Zvalue), wa->Z)};
    g.hasBase = true;
    g.base = wb->Zvalue;
    in.chart.groups.push_back(std::move(g));
  }
}

void ownCapitalSeries(GraphInputs& in, const KeishinResult& r,
                      const std::vector<MitigationResult>& list) {
  KeishinChoices base = choicesOf(r), average = choicesOf(r);
  base.m2 = 0;
  average.m2 = 1;
  const KeishinResult& rb = combination(list, r, base);
  const KeishinResult& ra = combination(list, r, average);
  // The average is of the base and the previous period, so the previous
  // period's own capital is what the average adds to the base.
  const double previous = 2 * ra.ownCapital - rb.ownCapital;
  // For example, a base of 1,000 and an average of 1,200 give a previous 2 × 1,200 − 1,000 =
  // 1,400.
  ChartGroup g;
  g.caption = "自己資本額";
  g.bars = {period("前期", previous, fmtGrouped(previous)),
            option({"基準決算"}, rb.ownCapital, fmtGrouped(rb.ownCapital), rb.X21),
            option({"２期平均"}, ra.ownCapital, fmtGrouped(ra.ownCapital), ra.X21)};
  g.hasBase = true;
  g.base = rb.ownCapital;
  in.chart.unit = "(千円)";
  in.chart.groups.push_back(std::move(g));
}

void staffSeries(GraphInputs& in, const KeishinResult& r,
                 const std::vector<MitigationResult>& list) {
  KeishinChoices base = choicesOf(r), average = choicesOf(r);
  base.m3 = 0;
  average.m3 = 1;
  const KeishinResult& rb = combination(list, r, base);
  const KeishinResult& ra = combination(list, r, average);
  // This uses the same derivation as own capital. A base of 10 staff and an average of 10.5 give
  // 11 for the previous period.
  const double previous = 2 * ra.staffCount - rb.staffCount;
  ChartGroup g;
  g.caption = "建設業従事職員数";
  // Only the two-period average is shown with one decimal place.
  g.bars = {period("前期", previous, fmtGrouped(previous)),
            option({"審査基準日"}, rb.staffCount, fmtGrouped(rb.staffCount), rb.X22),
            option({"２期平均"}, ra.staffCount, fmtMask(ra.staffCount, "#,##0.0"), ra.X22)};
  g.hasBase = true;
  g.base = rb.staffCount;
  in.chart.unit = "(人)";
  in.chart.groups.push_back(std::move(g));
}

// X2 under the four combinations of the own-capital and staff choices, each
// bar over the own capital and the staff count it was scored from.
void capitalAndStaffSeries(GraphInputs& in, const KeishinResult& r,
                           const std::vector<MitigationResult>& list) {
  ChartGroup g;
  g.caption = "評点(X2)";
  // The outer loop is m3 and the inner m2, so the bars run (m2, m3) = (0,0), (1,0), (0,1), (1,1).
  // Only the first, with both choices at their base, sets the base line.
  for (std::int16_t m3 : {0, 1}) {
    for (std::int16_t m2 : {0, 1}) {
      KeishinChoices c = choicesOf(r);
      c.m2 = m2;
      c.m3 = m3;
      const KeishinResult& x = combination(list, r, c);
      std::string capital = m2 == 1 ? "２期平均 " : "基準決算 ";
      capital.append(fmtGrouped(x.ownCapital));
      std::string staff = m3 == 1 ? "２期平均 " : "審査基準日 ";
      staff.append(fmtMask(x.staffCount, "#,##0.0"));
      g.bars.push_back({{capital, staff}, x.X2, scoreText(x.X2), {}, kOptionBarColour});
      if (m2 == 0 && m3 == 0) {
        g.hasBase = true;
        g.base = x.X2;
      }
    }
  }
  in.chart.unit = "(点)";
  // These head the two caption lines each bar carries: own capital first, then staff.
  in.chart.captionHeads = {"自己資本額(千円)", "職員数(人)"};
  in.chart.groups.push_back(std::move(g));
}

}  // namespace

const std::array<IndicatorScale, kIndicatorCount>& indicatorScales() {
  return kScales;
}

const IndicatorScale& scaleOf(Indicator i) {
  // An Indicator value outside the table reads the nearest end entry instead of past it.
  return kScales[std::size_t(std::clamp(int(i), 0, kIndicatorCount - 1))];
}

Rgb groupColour(IndicatorGroup g) {
  switch (g) {
    case IndicatorGroup::収益性:
      return {128, 128, 255};
    case IndicatorGroup::流動性:
      return {255, 192, 128};
    case IndicatorGroup::安定性:
      return {255, 128, 128};
    case IndicatorGroup::健全性:
      return {128, 255, 128};
  }
  // Only a value outside the four groups reaches here, and gets black.
  return {};
}

std::string_view groupName(IndicatorGroup g) {
  switch (g) {
    case IndicatorGroup::収益性:
      return "収益性";
    case IndicatorGroup::流動性:
      return "流動性";
    case IndicatorGroup::安定性:
      return "安定性";
    case IndicatorGroup::健全性:
      return "健全性";
  }
  return {};
}

std::string elementCaption(IndicatorGroup g) {
  return withUnit(std::string(groupName(g)), "点数");
}

// Maps value linearly so worst gives 0 and best gives 1, and best may be the smaller number. For
// worst 10 and best 0, value 2.5 gives (2.5 − 10) / (0 − 10) = 0.75. Equal ends, or a NaN or
// infinite value, give 0, and values beyond either end are clamped.
double scalePosition(double worst, double best, double value) {
  if (best == worst || !std::isfinite(value)) return 0;
  return std::clamp((value - worst) / (best - worst), 0.0, 1.0);
}

double scalePosition(Indicator i, double value) {
  const IndicatorScale& s = scaleOf(i);
  return scalePosition(s.worst, s.best, value);
}

double contributionScale() {
  // Scores every indicator at its worst and then at its best, and takes the largest absolute
  // contribution of either. That is rounded up to a whole number of steps, at least one: a largest
  // of 123.4 gives 150. The value is computed on the first call only and kept after that.
  static const double scale = [] {
    keishin::YResult worst, best;
    for (std::size_t i = 0; i < kScales.size(); ++i) {
      (worst.*kIndicatorMembers[i]).value = kScales[i].worst;
      (best.*kIndicatorMembers[i]).value = kScales[i].best;
    }
    double largest = 0;
    for (const auto& c : {keishin::contributionsToY(worst), keishin::contributionsToY(best)})
      for (double v : c) largest = std::max(largest, std::abs(v));
    return std::max(kContributionStep, std::ceil(largest / kContributionStep) * kContributionStep);
  }();
  return scale;
}

double contributionPosition(double contribution) {
  // Zero sits at 0.5 and ±scale at 0 and 1. With a scale of 50, a contribution of 25 gives 0.75.
  return std::clamp(0.5 + safeDivide(contribution, 2 * contributionScale()), 0.0, 1.0);
}

std::string_view graphCaption(GraphKind kind) {
  switch (kind) {
    case GraphKind::Indicators:
      return "経営状況分析(Y点12指標)";
    case GraphKind::Elements:
      return "経営状況分析(Y点4要素)";
    case GraphKind::Contribution:
      return "経営状況分析(Y点12指標の寄与度)";
    case GraphKind::Summary:
      // The summary graph carries no caption, so its title stays empty.
      return {};
    case GraphKind::CompletedWorks:
      return "平均完成工事高(億円)";
    case GraphKind::StaffPerWorkType:
      return "(業種別技術職員数値)";
    case GraphKind::OwnCapital:
      return "(自己資本額数値)";
    case GraphKind::Staff:
      return "職員数値";
    case GraphKind::CapitalAndStaff:
      return "自己資本額及び職員数値";
  }
  return {};
}

GraphInputs graphInputsFrom(GraphKind kind, const SheetHeading& heading,
                            const KeishinResult& current,
                            const std::vector<MitigationResult>& mitigation,
                            const std::array<std::int16_t, store::kWorkTypeCount>& applied) {
  GraphInputs in;
  in.kind = kind;
  in.heading = heading;
  // The title always comes from graphCaption, so any text heading a graph depends on it.
  in.title = std::string(graphCaption(kind));
  // The switch has no default, so an unlisted kind returns with only kind, heading and title set.
  switch (kind) {
    case GraphKind::Indicators:
      indicatorSeries(in, current.y);
      break;
    case GraphKind::Elements:
      elementSeries(in, current.y);
      break;
    case GraphKind::Contribution:
      contributionSeries(in, current.y);
      break;
    case GraphKind::Summary:
      summarySeries(in, current, applied);
      break;
    case GraphKind::CompletedWorks:
      completedWorksSeries(in, current, mitigation, applied);
      break;
    case GraphKind::StaffPerWorkType:
      staffPerWorkTypeSeries(in, current, mitigation, applied);
      break;
    case GraphKind::OwnCapital:
      ownCapitalSeries(in, current, mitigation);
      break;
    case GraphKind::Staff:
      staffSeries(in, current, mitigation);
      break;
    case GraphKind::CapitalAndStaff:
      capitalAndStaffSeries(in, current, mitigation);
      break;
  }
  return in;
}

GraphInputs graphInputsOf(SheetSources& sources, GraphKind kind) {
  session::Session& s = sources.session;
  const store::DataSet& ds = s.dataSet();
  // Only the mitigation graphs need the eight combinations.
  static const std::vector<MitigationResult> kNone;
  // Any kind numbered at or above CompletedWorks is treated as a mitigation graph. A new kind's
  // place in GraphKind therefore decides whether the combinations are computed.
  const bool mitigationKind = int(kind) >= int(GraphKind::CompletedWorks);
  const auto& list = mitigationKind ? s.mitigation(sources.tables) : kNone;
  // The current result uses the choices stored with the company. Every mitigation lookup varies
  // one choice away from these.
  const KeishinResult& current = s.keishin(sources.tables, keishin::storedChoices(ds.company));
  std::array<std::int16_t, store::kWorkTypeCount> applied{};
  // Applied flags come from the first work-type record only. With no record, every flag stays zero
  // and the work-type charts show no groups.
  if (!ds.workTypes.empty()) applied = ds.workTypes[0].permits.申請;
  return graphInputsFrom(kind, headingOf(ds), current, list, applied);
}

}  // namespace qn::reports
