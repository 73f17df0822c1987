#include "reports/canvas/sheet_heading.h"

#include "app/era.h"
#include "store/data_set_title.h"

namespace qn::reports {

namespace {
std::string num(int n) {
  return std::to_string(n);
}
// The era and its year of a period's first or last day ("平成18", "令和元").
std::string era(int year, int month, int day) {
  return year == 0 ? std::string(kHeisei) + "0" : eraYearText(year, month, day);
}

// The company's line ends where the page's right margin begins (A), before
// the fiscal year that follows it on its line (B, P), or within a band
// centred on x 30000 that stays on the page (C). A long name is lowered
// until it fits, its "様" with it.
constexpr double kRightMargin = 34300;
constexpr double kNameGap = 300;
constexpr double kPeriodX = 13000;
constexpr double kNameWidthC = 11000;
// The title at the foot ends at the right margin and begins clear of the
// logo in the middle.
constexpr double kTitleWidth = 14000;

void title(SheetCanvas& c, const SheetHeading& h, double y, int size) {
  c.textFitRight(h.title, kRightMargin, y, size, Face::Mincho, kTitleWidth);
}
}  // namespace

SheetHeading headingOf(const store::DataSet& ds) {
  SheetHeading h;
  const auto& c = ds.company;
  h.companyName = c.会社名;
  h.title = ds.key.title.empty() ? std::string(store::kRealDataTitle) : ds.key.title;
  h.startYear = c.期初年;
  h.startMonth = c.期初月;
  h.startDay = c.更新月;
  h.endYear = c.期末年;
  h.endMonth = c.期末月;
  h.endDay = c.更新日;
  return h;
}

std::string periodTextA(const SheetHeading& h) {
  std::string s = "事業年度  " + era(h.startYear, h.startMonth, h.startDay);
  s.append(" 年 ").append(num(h.startMonth)).append(" 月 ");
  s.append(num(h.startDay)).append(" 日 ").append(" ～ ").append(era(h.endYear, h.endMonth, h.endDay));
  s.append(" 年 ").append(num(h.endMonth)).append(" 月 ").append(num(h.endDay)).append(" 日 ");
  return s;
}

std::string periodTextB(const SheetHeading& h) {
  std::string s = "事業年度  " + era(h.startYear, h.startMonth, h.startDay);
  s.append(" 年 ").append(num(h.startMonth)).append(" 月 ");
  s.append(" ～ ").append(era(h.endYear, h.endMonth, h.endDay)).append(" 年 ").append(num(h.endMonth));
  s.append(" 月 ");
  return s;
}

std::string periodTextC(const SheetHeading& h) {
  std::string s = "事業年度  " + era(h.startYear, h.startMonth, h.startDay);
  s.append("年").append(num(h.startMonth)).append("月");
  s.append(num(h.startDay)).append("日").append(" ～ ").append(era(h.endYear, h.endMonth, h.endDay));
  s.append("年").append(num(h.endMonth)).append("月").append(num(h.endDay)).append("日");
  return s;
}

bool drawHeaderA(SheetCanvas& c, const SheetHeading& h, int offset) {
  c.textFit(h.companyName + " 様", 4000, 25400, offset + 12, Face::Mincho, false,
            kRightMargin - 4000);
  c.textCentred(periodTextA(h), kPageCentreX, 24200, offset + 10, Face::Mincho);
  title(c, h, 1800, offset + 10);
  return c.logo(kPageCentreX, 2000, 2000, 1500);
}

bool drawHeaderB(SheetCanvas& c, const SheetHeading& h, std::string_view heading, int offset) {
  c.textAt(heading, 6000, 25000, offset + 14, Face::Mincho);
  c.textFit(h.companyName + " 様", 4000, 24000, offset + 12, Face::Mincho, false,
            kPeriodX - kNameGap - 4000);
  c.textAt(periodTextB(h), kPeriodX, 24000, offset + 10, Face::Mincho);
  title(c, h, 1500, offset + 10);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

bool drawHeaderC(SheetCanvas& c, const SheetHeading& h, int offset) {
  c.textFitCentred(h.companyName + " 様", 30000, 25000, offset + 12, Face::Mincho, false,
                   kNameWidthC);
  c.textCentred(periodTextC(h), 30000, 24300, offset + 10, Face::Mincho);
  title(c, h, 800, offset + 10);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

bool drawHeaderK(SheetCanvas& c, const SheetHeading& h) {
  title(c, h, 2500, 10);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

bool drawHeaderP(SheetCanvas& c, const SheetHeading& h) {
  c.textFit(h.companyName + "   様", 5000, 24000, 12, Face::Mincho, false,
            kPeriodX - kNameGap - 5000);
  c.textAt(periodTextB(h), kPeriodX, 24000, 10, Face::Mincho);
  title(c, h, 2500, 10);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

}  // namespace qn::reports
