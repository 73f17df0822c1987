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
  c.textAt(h.companyName + " 様", 4000, 25400, offset + 12, Face::Mincho);
  c.textCentred(periodTextA(h), kPageCentreX, 24200, offset + 10, Face::Mincho);
  c.textRight(h.title, 34300, 1800, offset + 10, Face::Mincho);
  return c.logo(kPageCentreX, 2000, 2000, 1500);
}

bool drawHeaderB(SheetCanvas& c, const SheetHeading& h, std::string_view heading, int offset) {
  c.textAt(heading, 6000, 25000, offset + 14, Face::Mincho);
  c.textAt(h.companyName + " 様", 4000, 24000, offset + 12, Face::Mincho);
  c.textAt(periodTextB(h), 13000, 24000, offset + 10, Face::Mincho);
  c.textRight(h.title, 34300, 1500, offset + 10, Face::Mincho);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

bool drawHeaderC(SheetCanvas& c, const SheetHeading& h, int offset) {
  c.textCentred(h.companyName + " 様", 30000, 25000, offset + 12, Face::Mincho);
  c.textCentred(periodTextC(h), 30000, 24300, offset + 10, Face::Mincho);
  c.textRight(h.title, 34300, 800, offset + 10, Face::Mincho);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

bool drawHeaderK(SheetCanvas& c, const SheetHeading& h) {
  c.textRight(h.title, 34300, 2500, 10, Face::Mincho);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

bool drawHeaderP(SheetCanvas& c, const SheetHeading& h) {
  c.textAt(h.companyName + "   様", 5000, 24000, 12, Face::Mincho);
  c.textAt(periodTextB(h), 13000, 24000, 10, Face::Mincho);
  c.textRight(h.title, 34300, 2500, 10, Face::Mincho);
  return c.logo(kPageCentreX, 1500, 2000, 1000);
}

}  // namespace qn::reports
