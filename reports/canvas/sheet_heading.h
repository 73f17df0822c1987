// The common heads of the sheets: the company, the data set's title and the
// fiscal year's dates (as stored), drawn by the layouts A, B, C, K and P.
#pragma once

#include <string>
#include <string_view>

#include "reports/canvas/sheet_canvas.h"
#include "store/dataset.h"

namespace qn::reports {

struct SheetHeading {
  std::string companyName;
  std::string title;  // "実データ" for the real data
  int startYear = 0, startMonth = 0, startDay = 0;
  int endYear = 0, endMonth = 0, endDay = 0;
};

SheetHeading headingOf(const store::DataSet& ds);

// "事業年度  平成Y 年 M 月 D 日  ～ 平成 …" of header A; each date in its own
// era (令和 from 1 May 2019).
std::string periodTextA(const SheetHeading& h);
// "事業年度  平成Y 年 M 月  ～ 平成Y 年 M 月 " of headers B and P.
std::string periodTextB(const SheetHeading& h);
// "事業年度  平成Y年M月D日 ～ 平成Y年M月D日" of header C.
std::string periodTextC(const SheetHeading& h);

// Each returns false when the logo could not be copied to the printer: the
// sheet then draws nothing more.
bool drawHeaderA(SheetCanvas& c, const SheetHeading& h, int offset = 0);
bool drawHeaderB(SheetCanvas& c, const SheetHeading& h, std::string_view heading, int offset = 0);
bool drawHeaderC(SheetCanvas& c, const SheetHeading& h, int offset = 0);
bool drawHeaderK(SheetCanvas& c, const SheetHeading& h);
bool drawHeaderP(SheetCanvas& c, const SheetHeading& h);

}  // namespace qn::reports
