/*
 * Builds the notice's inputs either from the open data set or from a joint-venture evaluation,
 * then draws the page by calling header K and each panel in turn. The rule functions here (the
 * permit line, the shown completed works with their averages, and the sales ratio) are plain
 * computations that the panel files call while drawing. keishinNoticeInputsOf copies the base
 * period's records and lets the statements rewrite their totals, so the panels only ever read the
 * inputs. drawKeishinNoticeSheet stops before any panel is drawn when header K fails.
 */
#include "reports/sheets/keishin_notice_sheet.h"

#include <cstddef>

#include "app/rounding.h"
#include "keishin/work_types.h"
#include "app/number_formats.h"
#include "reports/sheets/keishin_notice_panels.h"
#include "session/prefectures.h"
#include "store/data_set_title.h"

namespace qn::reports {

namespace {

constexpr std::string_view kMinister = "国土交通大臣";
constexpr std::string_view kGovernor = "知事";
constexpr std::string_view kHokkaido = "北海道";

// The authority code as a number; nothing when it is not one.
std::optional<int> codeNumber(std::string_view code) {
  // An empty code is not a number, so it falls to the minister.
  if (code.empty()) return std::nullopt;
  int n = 0;
  for (char ch : code) {
    if (ch < '0' || ch > '9') return std::nullopt;
    n = n * 10 + (ch - '0');
    // The cap at 9999 stops the sum before it can overflow int. A code past it counts as not a
    // number: "13" gives 13, while "1A" or "123456" give nothing.
    if (n > 9999) return std::nullopt;
  }
  return n;
}

}  // namespace

// For example, code "13", number "012345" and a prefecture other than 北海道 give kPrefectures[12] +
// "知事" + "    許可  " + "第012345号", with an empty Hokkaido part.
std::optional<std::string> noticePermitText(std::string_view authorityCode,
                                            std::string_view permitNumber,
                                            std::string_view prefecture) {
  // Only the code is trimmed; the permit number goes in exactly as given.
  const std::string_view code = trimBlanks(authorityCode);
  std::string authority;
  std::string hokkaidoPart;
  // Only a prefecture equal to 北海道 after trimming takes this branch, and here the code is never
  // read as a number.
  if (trimBlanks(prefecture) == kHokkaido) {
    // A Hokkaido permit is given by a sub-prefecture office, whose mark is
    // the code's third character ("01石").
    authority.append(kHokkaido).append(kGovernor);
    // characters splits the code into whole characters, so a multi-byte mark counts as one. A code
    // shorter than three characters leaves the part as just the blank.
    const auto chars = characters(code);
    if (chars.size() >= 3) hokkaidoPart = chars[2];
    hokkaidoPart.push_back(' ');
  } else {
    const std::optional<int> n = codeNumber(code);
    // Zero (as for "00") and a code that is not a number both name the minister.
    if (!n || *n == 0) {
      authority.append(kMinister);
    } else if (*n <= int(session::kPrefectures.size())) {
      authority.append(session::kPrefectures[std::size_t(*n - 1)]).append(kGovernor);
    } else {
      return std::nullopt;
    }
  }
  std::string s = authority;
  s.append("    ").append("許可").append("  ").append(hokkaidoPart);
  s.append("第").append(permitNumber).append("号");
  return s;
}

// For example, amounts {900, 600, 300} with threeYear give base 900, prior (600 + 300) / 2 = 450
// and average (2 × 450 + 900) / 3 = 600. The 2-year rule with {900, 600} gives prior 600 and
// average 750.
ShownWorks shownCompletedWorks(const std::vector<double>& amounts, bool threeYear, bool readBack) {
  // The cells show whole thousands of yen; the read-back takes the shown
  // number as the notice reads its own cells.
  auto shown = [readBack](double v) { return readBack ? maskRound(v) : v; };
  ShownWorks w;
  // With no periods, all three fields stay empty.
  if (amounts.empty()) return w;
  w.base = shown(amounts[0]);
  if (threeYear) {
    if (amounts.size() >= 3) w.prior = (shown(amounts[1]) + shown(amounts[2])) / 2;
  } else if (amounts.size() >= 2) {
    w.prior = shown(amounts[1]);
  }
  // Prior and base go through shownWorksAverage, which with readBack passes them through maskRound
  // once more, including a halved prior.
  if (w.prior) w.average = shownWorksAverage(*w.prior, *w.base, threeYear, readBack);
  return w;
}

double shownWorksAverage(double prior, double base, bool threeYear, bool readBack) {
  auto shown = [readBack](double v) { return readBack ? maskRound(v) : v; };
  // In the 3-year rule the prior already stands for two periods, so it counts twice against the
  // base's once.
  return threeYear ? (2 * shown(prior) + shown(base)) / 3 : (shown(prior) + shown(base)) / 2;
}

std::string salesRatioText(double completedWorks, double sales) {
  // Only exactly zero sales take this branch. For example, 800 of completed works on 1000 of sales
  // gives "80.0".
  if (sales == 0) return {};
  return fmtFixed(safeDivide(completedWorks, sales) * 100, 1);
}

KeishinNoticeInputs keishinNoticeInputsOf(SheetSources& sources,
                                          const keishin::KeishinChoices& choices) {
  session::Session& s = sources.session;
  const store::DataSet& ds = s.dataSet();
  const session::Statements& st = s.statements();
  KeishinNoticeInputs in;
  in.heading = headingOf(ds);
  in.company = ds.company;
  // The statements recompute the totals the records may hold stale.
  if (!ds.pl.empty() && !st.pl.empty()) {
    in.pl = ds.pl[0];
    st.pl[0].writeTo(in.pl);
  }
  if (!ds.bs.empty() && !st.bs.empty()) {
    in.bs = ds.bs[0];
    st.bs[0].writeTo(in.bs);
  }
  // The previous B/S, at index 1, needs a second period in both the records and the statements.
  if (ds.bs.size() > 1 && st.bs.size() > 1) {
    store::BSRecord previous = ds.bs[1];
    st.bs[1].writeTo(previous);
    in.previousBs = previous;
  }
  in.social = ds.social;
  // One amount per loaded period, taken at the kOtherWorkType slot of that period's amounts.
  for (const auto& period : ds.workTypes)
    in.otherWorks.push_back(period.works.amounts[std::size_t(keishin::kOtherWorkType)]);
  if (!ds.workTypes.empty()) in.permits = ds.workTypes[0].permits;
  in.result = s.keishin(sources.tables, choices);
  in.choices = choices;
  in.newStandard = keishin::isNewStandard(ds.company);
  in.today = todayHeisei(sources.clock);
  return in;
}

KeishinNoticeInputs keishinNoticeInputsOf(SheetSources& sources) {
  return keishinNoticeInputsOf(sources, keishin::storedChoices(sources.session.dataSet().company));
}

// pl, bs, previousBs, social and otherWorks keep their defaults; the panels skip them through
// jointVenture. A blank data label takes store::kRealDataTitle.
KeishinNoticeInputs jvNoticeInputsOf(const keishin::JvEvaluation& jv, const Clock& clock,
                                     bool newStandard) {
  KeishinNoticeInputs in;
  in.company = jv.company;
  in.heading.companyName = jv.company.会社名;
  in.heading.title = jv.company.key.データラベル.empty() ? std::string(store::kRealDataTitle)
                                                         : jv.company.key.データラベル;
  in.permits = jv.combined.permits;
  in.result = jv.result;
  // m1, m2 and m3 take the result's first three choices in that order.
  in.choices = {jv.result.choices[0], jv.result.choices[1], jv.result.choices[2]};
  in.newStandard = newStandard;
  in.jointVenture = true;
  // drawAddress prints these lines where a firm's address would go.
  in.jvNameLines = splitLines(jv.company.会社名);
  in.today = todayHeisei(clock);
  return in;
}

// Only header K can fail. After it, every panel is drawn, with the header block and footer last.
bool drawKeishinNoticeSheet(const KeishinNoticeInputs& in, SheetCanvas& canvas) {
  if (!drawHeaderK(canvas, in.heading)) return false;
  notice::drawWorkTypeTable(in, canvas);
  notice::drawYPanel(in, canvas);
  notice::drawBusinessPanel(in, canvas);
  notice::drawX2Panel(in, canvas);
  notice::drawWPanel(in, canvas);
  notice::drawHeaderBlock(in, canvas);
  notice::drawFooter(in, canvas);
  return true;
}

}  // namespace qn::reports
