// Every sheet fits a company whose texts and amounts are as long as the
// program takes them: a 30-character name, a 15-character applicant, a long
// address, amounts of ten digits and more, a year of losses. Each sheet is
// written to a PDF file as the program writes it, its words are read back
// with their boxes (poppler's pdftotext -bbox, the boxes of the glyphs as
// drawn, after any shrinking), and no two words may overlap, none may leave
// the page, and no rule of the page may run through one: an amount that
// spills into the next column or a line that runs out of its box shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/values.h"
#include "keishin/jv_evaluation.h"
#include "reports/canvas/recording_canvas.h"
#include "reports/qt/sheet_render.h"
#include "reports/sheet_dispatcher.h"
#include "reports/sheet_id.h"
#include "store/json_interchange.h"
#include "support/recordings.h"
#include "support/sheet_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace qn::reports;
using nlohmann::json;

// ---- the company

constexpr std::string_view kName = "日本列島総合建設工業開発株式会社北関東支店土木建築部門本部局";
constexpr std::string_view kApplicant = "代表取締役社長　長谷川左衛門介";
constexpr std::string_view kAddress2 = "さいたま市浦和区常盤九丁目大字上木崎字下落合";
constexpr std::string_view kAddress3 = "見本町一丁目二番三号　総合建設会館ビルディング十五階";
// A simulation's label as long as a label may be: the joint-venture members
// are named after it.
constexpr std::string_view kSimulationLabel =
    "増資二千万円と長期借入金の繰上返済及び土地購入の案第二次検討";

constexpr double kLimit = qn::kInputLimit;

// Amounts of the base year (42) and the one before (41), real data and
// simulation alike: every field at most the input limit, the totals of ten
// digits, the balance sheets of the real data balanced; the base year loses
// money, buys land and repays its short-term debt, so the cash-flow
// commentary takes its longest branches (fifteen lines).
struct Amount {
  const char* table;
  int year;  // 0: every year
  const char* field;
  double value;
};
constexpr Amount kAmounts[] = {
    {"完工高", 0, "土木一式", kLimit},
    {"完工高", 0, "建築一式", kLimit},
    {"完工高", 0, "ほ装", kLimit},
    {"企業情報", 42, "基準決算の自己資本額", kLimit},
    {"企業情報", 42, "前期決算の自己資本額", kLimit},
    {"損益計算書", 42, "完成工事高", kLimit},
    {"損益計算書", 42, "兼業売上高", kLimit},
    {"損益計算書", 42, "材料費", kLimit},
    {"損益計算書", 42, "労務費", kLimit},
    {"損益計算書", 42, "外注費", kLimit},
    {"損益計算書", 42, "経費", kLimit},
    {"損益計算書", 42, "兼業売上原価", kLimit},
    {"損益計算書", 42, "販売費及び一般管理費", kLimit},
    {"損益計算書", 42, "支払利息割引料", kLimit},
    {"損益計算書", 42, "受取利息配当金", kLimit},
    {"損益計算書", 42, "当期減価償却", kLimit},
    {"貸借対照表", 42, "現貯金", kLimit},
    {"貸借対照表", 42, "受取手形", kLimit},
    {"貸借対照表", 42, "完成工事未収入金", kLimit},
    {"貸借対照表", 42, "未完工事支出金", kLimit},
    {"貸借対照表", 42, "有形固定資産", kLimit},
    {"貸借対照表", 42, "土地", kLimit},
    {"貸借対照表", 42, "支払手形", kLimit},
    {"貸借対照表", 42, "工事未払金", kLimit},
    {"貸借対照表", 42, "短期借入金", 0},
    {"貸借対照表", 42, "長期借入金", kLimit},
    {"貸借対照表", 42, "資本金", kLimit},
    {"貸借対照表", 42, "任意積立金", 999'872'729},
    {"貸借対照表", 41, "現貯金", kLimit},
    {"貸借対照表", 41, "短期借入金", kLimit},
    {"貸借対照表", 41, "長期借入金", kLimit},
    {"貸借対照表", 41, "資本金", kLimit},
    {"貸借対照表", 41, "有形固定資産", kLimit},
    {"貸借対照表", 41, "完成工事未収入金", kLimit},
    {"貸借対照表", 41, "その他固定資産", 252'820},
};

// The demonstration company's data file with the long texts and amounts.
std::string longCompanyDocument() {
  json doc = json::parse(qn::testing::readTestFile("golden/demo/datafile.json"));
  doc["file"] = "長大建設";
  for (auto& [table, rows] : doc["tables"].items()) {
    for (auto& row : rows) {
      if (row.contains("会社名")) {
        row["会社名"] = kName;
        row["申請者名"] = kApplicant;
        row["住所2"] = kAddress2;
        row["住所3"] = kAddress3;
        // The staff averaged over two periods: the notice marks it "*2".
        row["激変緩和職員数"] = 1;
      }
      for (const Amount& a : kAmounts)
        if (table == a.table && (a.year == 0 || row.value("事業年度", 0) == a.year)) {
          // A whole-number column takes the amount as a whole number.
          json& field = row[a.field];
          field = field.is_number_integer() ? json(std::int64_t(a.value)) : json(a.value);
        }
    }
  }
  return doc.dump();
}

struct LongCompany {
  LongCompany() {
    const auto imported = qn::store::importDataFileJson(shipped.pf.ctx, shipped.pf.password,
                                                        longCompanyDocument(), false);
    EXPECT_TRUE(imported) << imported.failure().message;
    file = shipped.pf.ctx.dataFilePath(imported ? *imported : "");
  }

  qn::testing::ShippedScoreTables shipped;
  qn::session::Session session{shipped.pf.ctx, shipped.pf.password};
  qn::FixedClock clock{{2026, 12, 13}, "2026/12/13"};
  std::filesystem::path file;
};

// ---- the words of a PDF file

struct Word {
  std::string text;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // points, origin top left
};

struct PdfPage {
  double width = 0, height = 0;
  std::vector<Word> words;
};

std::string unescaped(std::string s) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, ch] : kEntities)
    for (std::size_t at; (at = s.find(entity)) != std::string::npos;)
      s.replace(at, std::string_view(entity).size(), ch);
  return s;
}

std::vector<PdfPage> pdfWords(const std::filesystem::path& pdf) {
  const auto html = std::filesystem::path(pdf).replace_extension(".html");
  const std::string command = "pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << command << " failed (scripts/setup installs poppler-utils)";
    return {};
  }
  std::ifstream in(html);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  static const std::regex kPage(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex kWord(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfPage> pages;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kPage)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, kWord) && !pages.empty()) {
      pages.back().words.push_back(
          {unescaped(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
  }
  return pages;
}

// Two words overlap when their boxes share more than this each way (points,
// about 0.2 mm). A box is a line's full height, leading included: the
// stacked heads "技術", "職員数", "合計" of the notice's total row stand 3 mm
// apart in a font 3.2 mm high, their boxes sharing half a point where no
// glyph reaches.
constexpr double kTouch = 0.6;

bool overlap(const Word& a, const Word& b) {
  const double w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
  const double h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
  return w > kTouch && h > kTouch;
}

std::string describe(const Word& w) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " (%.1f, %.1f)–(%.1f, %.1f)", w.x1, w.y1, w.x2, w.y2);
  return "\"" + w.text + "\"" + buf;
}

// ---- the rules of a page

// A rule across or down the page, in the PDF's points from its top-left
// corner.
struct Rule {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The PDF holds the page at its true size: a page unit is 1/100 mm.
constexpr double kPointsPerUnit = 72.0 / 2540;

// The rules, frames and box fronts of a page, drawn once more on the
// recording canvas for a print job; slanted lines (graphs, arcs) and the
// outlines of polygons are left out.
std::vector<Rule> pageRules(const PageDrawer& page) {
  RecordingCanvas c(Target::PrintJob);
  page(c);
  std::vector<Rule> rules;
  auto add = [&rules](double x1, double y1, double x2, double y2) {
    if (x1 != x2 && y1 != y2) return;
    rules.push_back(
        {std::min(x1, x2) * kPointsPerUnit, (kPageHeight - std::max(y1, y2)) * kPointsPerUnit,
         std::max(x1, x2) * kPointsPerUnit, (kPageHeight - std::min(y1, y2)) * kPointsPerUnit});
  };
  auto edges = [&add](double x1, double y1, double x2, double y2) {
    add(x1, y1, x2, y1);
    add(x1, y2, x2, y2);
    add(x1, y1, x1, y2);
    add(x2, y1, x2, y2);
  };
  bool polygon = false;
  for (const std::string& line : qn::testing::recordingLines(c.text())) {
    std::istringstream words(line);
    std::string kind;
    double a = 0, b = 0, x = 0, y = 0;
    words >> kind;
    if (kind == "beginPolygon") polygon = true;
    if (kind == "endPolygon") polygon = false;
    if (polygon || !(words >> a >> b >> x >> y)) continue;
    if (kind == "line") add(a, b, x, y);
    if (kind == "frame") edges(a, b, x, y);
    if (kind == "box3d") edges(a, b, a + x, b + y);  // x, y: its width and height
  }
  return rules;
}

// Words that stand across a rule by design.
constexpr std::string_view kAcrossRules[] = {
    // The analysis sheet's note of an unbalanced B/S spans both period
    // columns of a block, centred on the rule between them, in a row that
    // holds no amounts.
    "[貸借が一致していません。]",
    // The cash-flow strip's "検算" reads down beside the change, opening
    // and closing rows, across the cut under the change row.
    "検",
};

// A rule that runs through a word's box, more than kTouch inside it.
bool crosses(const Rule& r, const Word& w) {
  if (std::ranges::find(kAcrossRules, w.text) != std::end(kAcrossRules)) return false;
  const double along = r.x1 == r.x2 ? std::min(r.y2, w.y2) - std::max(r.y1, w.y1)
                                    : std::min(r.x2, w.x2) - std::max(r.x1, w.x1);
  const bool inside = r.x1 == r.x2 ? w.x1 + kTouch < r.x1 && r.x1 < w.x2 - kTouch
                                   : w.y1 + kTouch < r.y1 && r.y1 < w.y2 - kTouch;
  return inside && along > kTouch;
}

std::string describe(const Rule& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "the rule (%.1f, %.1f)–(%.1f, %.1f)", r.x1, r.y1, r.x2, r.y2);
  return buf;
}

// Every fault of a page, one line each.
std::vector<std::string> layoutFaults(const PdfPage& page, const std::vector<Rule>& rules) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < page.words.size(); ++i) {
    const Word& a = page.words[i];
    if (a.x1 < 0 || a.y1 < 0 || a.x2 > page.width || a.y2 > page.height)
      faults.push_back(describe(a) + " leaves the page");
    for (std::size_t j = i + 1; j < page.words.size(); ++j)
      if (overlap(a, page.words[j]))
        faults.push_back(describe(a) + " overlaps " + describe(page.words[j]));
    for (const Rule& r : rules)
      if (crosses(r, a)) faults.push_back(describe(a) + " is crossed by " + describe(r));
  }
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s.append(l).append("\n");
  return s;
}

// ---- the sheets

void expectSheetFits(std::string_view name, const std::vector<PageDrawer>& pages) {
  ASSERT_FALSE(pages.empty()) << name;
  qn::testing::TempDir dir;
  const auto pdf = dir.path() / "sheet.pdf";
  ASSERT_EQ(writePdf(pdf, pages), "") << name;
  const auto words = pdfWords(pdf);
  ASSERT_EQ(words.size(), pages.size()) << name;
  std::size_t count = 0;
  for (const auto& page : words) count += page.words.size();
  ASSERT_GT(count, 20u) << name << ": the words were not read back";
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto faults = layoutFaults(words[p], pageRules(pages[p]));
    EXPECT_TRUE(faults.empty()) << name << ", page " << p + 1 << ":\n" << joined(faults);
  }
}

TEST(SheetsFit, EverySheetOfALongCompanyKeepsItsTextsApartAndOnThePage) {
  LongCompany co;
  for (int simulation : {0, 1}) {
    ASSERT_TRUE(co.session.open(co.file, 42, simulation).ok());
    SheetSources sources{co.session, co.shipped.t, co.clock};
    for (SheetId id : dataSetSheets()) {
      const std::string name =
          std::string(sheetStem(id)) + (simulation ? " of the simulation" : " of the real data");
      SCOPED_TRACE(name);
      if (!checkSheetData(id, co.session).ok()) {
        ADD_FAILURE() << name << " is refused";
        continue;
      }
      expectSheetFits(name, sheetPages(id, sources));
    }
  }
}

// The joint venture's notice lists its members' names where a firm's
// address stands.
TEST(SheetsFit, TheJointVentureNoticeOfLongMemberNames) {
  LongCompany co;
  std::vector<qn::keishin::JvMember> members;
  for (int simulation : {0, 1}) {
    ASSERT_TRUE(co.session.open(co.file, 42, simulation).ok());
    members.push_back(qn::keishin::jvMemberOf(
        co.session.keishin(co.shipped.t, {}),
        qn::keishin::jvMemberName(kName, 42, simulation ? kSimulationLabel : ""), 42));
  }
  const auto jv = qn::keishin::evaluateJv(co.shipped.t, members, true);
  ASSERT_TRUE(jv.has_value());
  SheetSources sources{co.session, co.shipped.t, co.clock};
  sources.jointVenture = &*jv;
  expectSheetFits("sheet21", sheetPages(SheetId::JvNotice, sources));
}

}  // namespace
