/*
 * Checks the score lookups of Class経審Tables_Serach (X1, Z, X21/X22/X2, W0 to W4) against the
 * shipped CSV tables, and checks how loading fails. ScoreSource builds a password-protected source
 * database in a temporary directory and fills each table named in kScoreTableNames from either the
 * shipped CSV or replacement text. A table can also be left out, and a spoil callback can alter
 * the database afterwards. load() then sets the password and the database name before calling
 * ClsInitalize. shipped() loads the unmodified tables once and hands out copies, while withTables
 * builds a fresh database for tests that need altered tables.
 */
#include "keishin/score_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "store/database.h"
#include "store/embedded_data.h"
#include "store/source_db.h"
#include "support/temp_dir.h"

namespace {

using namespace qn::keishin;
using qn::testing::TempDir;
namespace store = qn::store;

// The same password creates the source database and, by default, opens it, so load("wrong") is the
// only mismatch.
const std::string kPw = "pw";

// On a name with no embedded file this records a non-fatal failure and returns empty text, so the
// test goes on and fails later at loading.
std::string shippedCsv(std::string_view table) {
  const std::string name = std::string(table) + ".csv";
  for (const auto& f : store::embeddedDataFiles())
    if (f.name == name) return std::string(f.content);
  ADD_FAILURE() << "no shipped " << name;
  return {};
}

// A source database with the ten score tables: the shipped ones, some
// replaced by CSV text, some left out, and a last chance to spoil it.
class ScoreSource {
 public:
  // The steps run in a fixed order: create each table, load its CSV, then spoil. That way spoil
  // sees fully loaded tables and can drop, recreate or append rows.
  explicit ScoreSource(const std::map<std::string, std::string>& replaced = {},
                       const std::set<std::string>& leftOut = {},
                       const std::function<void(store::Database&)>& spoil = {}) {
    auto db = store::Database::open(path(), store::OpenMode::Create, kPw);
    EXPECT_TRUE(db.ok());
    // If the database cannot be created, no tables are made and a later load() is expected to
    // fail.
    if (!db) return;
    for (std::string_view name : kScoreTableNames) {
      const std::string table(name);
      // A left-out table is never created, which is what produces the "表がありません" load error.
      if (leftOut.count(table)) continue;
      const store::TableDef* def = store::findTable(table);
      // A name without a TableDef, or a table that cannot be created, is reported and skipped
      // instead of stopping the other tables.
      if (!def || !db->createTable(*def)) {
        ADD_FAILURE() << table;
        continue;
      }
      auto it = replaced.find(table);
      auto r = store::loadCsvIntoTable(*db, *def, table + ".csv",
                                       it != replaced.end() ? it->second : shippedCsv(table));
      EXPECT_TRUE(r.ok()) << r.failure().message;
    }
    if (spoil) spoil(*db);
  }

  std::filesystem::path path() const { return dir_ / "Q_Norde.jmb"; }

  // ClsInitalize's result and the loaded object.
  std::pair<int, Class経審Tables_Serach> load(const std::string& password = kPw) const {
    Class経審Tables_Serach t;
    t.SetPassWord(password);
    t.DataBaseName(path());
    // The result of ClsInitalize is returned next to the object so that tests can read loadError()
    // whether it succeeded or not.
    int r = t.ClsInitalize();
    return {r, t};
  }

 private:
  TempDir dir_;
};

// Building and opening an encrypted file is slow: the shipped tables are
// loaded once and copied into each test.
Class経審Tables_Serach shipped() {
  // The lambda runs only on the first call, and every call returns a copy, so a test that changes
  // its copy (as with DataBaseName below) cannot affect the others.
  static const Class経審Tables_Serach loaded = [] {
    ScoreSource src;
    auto [r, t] = src.load();
    EXPECT_EQ(r, 0) << t.loadError();
    return t;
  }();
  return loaded;
}

Class経審Tables_Serach withTables(const std::map<std::string, std::string>& replaced) {
  ScoreSource src(replaced);
  auto [r, t] = src.load();
  EXPECT_EQ(r, 0) << t.loadError();
  return t;
}

// ---------------------------------------------------------------- X1

struct X1Case {
  const char* what;
  std::int16_t mode;
  double y1, y2, y3;
  bool newStandard;
  double score;
};

// The tolerance cases bracket the top band's lower bound of 2000 億円: 199999950 is 1999.9995 億円 and
// scores as the top band, while 199999800 is 1999.998 and falls to the band below. Mode 0 averages
// two years, (300000 + 0) / 2 = 1.5 億円, which scores 763 like three years of 1.5. Mode 1 averages
// three years, 300000 / 3 = 1 億円, which scores 714.
TEST(X1, BandsEdgesToleranceScalesAndAveraging) {
  // Completed works in thousands of yen: 100,000 = 1 億円.
  const X1Case cases[] = {
      {"exactly 2000 億円", 0, 200000000, 200000000, 0, true, 2565},
      {"0.0005 short of 2000 reaches it", 0, 199999950, 199999950, 0, true, 2565},
      {"0.002 short of 2000 is outside the tolerance", 0, 199999800, 199999800, 0, true, 2444},
      {"far above the top", 0, 900000000, 900000000, 0, true, 2565},
      {"a lower bound belongs to its band", 0, 150000000, 150000000, 0, true, 2444},
      {"just under a lower bound: exact, no tolerance", 0, 149999999, 149999999, 0, true, 2334},
      {"0.1 億円 starts the second-last band", 0, 10000, 10000, 0, true, 580},
      {"under the last band's upper bound", 0, 9999, 9999, 0, true, 569},
      {"nothing", 0, 0, 0, 0, true, 569},
      {"two-year average", 0, 300000, 0, 0, true, 763},
      {"three-year average", 1, 300000, 0, 0, true, 714},
      {"three years of 1.5 億円", 1, 150000, 150000, 150000, true, 763},
      {"an unknown mode averages to 0", 2, 300000, 300000, 300000, true, 569},
      {"former scale, top", 0, 200000000, 200000000, 0, false, 2499},
      {"former scale, 1.5 億円", 0, 150000, 150000, 0, false, 743},
      {"former scale, bottom", 0, 0, 0, 0, false, 554},
  };
  auto t = shipped();
  for (const auto& c : cases)
    EXPECT_EQ(t.CalcX1V2Ex(c.mode, c.y1, c.y2, c.y3, c.newStandard), c.score) << c.what;
}

TEST(X1, TheThreeLookupsDifferAtTheEdgesOfTheirBands) {
  auto t = shipped();
  // 0.1 億円 is the upper bound of the last band and the lower bound of the one above.
  EXPECT_EQ(t.CalcX1V2Ex(0, 10000, 10000, 0, true), 580) << "[lower, upper)";
  EXPECT_EQ(t.CalcX1V2ExSr(10000, true), 569) << "the last band is closed above";
  EXPECT_EQ(t.CalcX1V2(0, 10000, 10000, 0, true), 0)
      << "(lower, upper] leaves the last band's upper edge to no band";
  // 2.5 億円: the navigator's bands are closed above.
  EXPECT_EQ(t.CalcX1V2Ex(0, 250000, 250000, 0, true), 811);
  EXPECT_EQ(t.CalcX1V2(0, 250000, 250000, 0, true), 787);
  // 150000080 is 1500.0008 億円, just over the 1500 edge, so the open lower bound admits it;
  // 149999950 is 1499.9995 億円.
  EXPECT_EQ(t.CalcX1V2(0, 150000080, 150000080, 0, true), 2444) << "just above the lower bound";
  EXPECT_EQ(t.CalcX1V2(0, 149999950, 149999950, 0, true), 2334) << "within the upper bound";
  EXPECT_EQ(t.CalcX1V2ExSr(50000000, true), 1932) << "500 億円, [lower, upper)";
}

// The scale is an argument of each lookup: what was asked before, with either
// flag, never changes an answer.
TEST(X1, EveryLookupAnswersInTheScaleItIsGivenWhateverWasAskedBefore) {
  // Each case pairs one lookup with its expected score on each scale.
  struct Case {
    const char* what;
    std::function<double(const Class経審Tables_Serach&, bool)> lookup;
    double newStandard, former;
  };
  const Case cases[] = {
      {"CalcX1V2Ex, top",
       [](auto& t, bool f) { return t.CalcX1V2Ex(0, 200000000, 200000000, 0, f); }, 2565, 2499},
      {"CalcX1V2ExSr, 1.5 億円", [](auto& t, bool f) { return t.CalcX1V2ExSr(150000, f); }, 763,
       743},
      {"CalcX1V2, top", [](auto& t, bool f) { return t.CalcX1V2(0, 200000000, 200000000, 0, f); },
       2565, 2499},
      {"CalcX1V2, bottom", [](auto& t, bool f) { return t.CalcX1V2(1, 0, 0, 0, f); }, 569, 554},
  };
  const auto t = shipped();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case is asked directly after every other case, which was asked with the opposite flag,
    // so any scale left behind by an earlier call would change the answer.
    for (const auto& before : cases) {
      before.lookup(t, false);
      EXPECT_EQ(c.lookup(t, true), c.newStandard) << "after " << before.what << ", former";
      before.lookup(t, true);
      EXPECT_EQ(c.lookup(t, false), c.former) << "after " << before.what << ", new standard";
    }
  }
}

// The two scales are fixed, so the stored 点数 column is not read: a
// database whose column differs still scores by the scales.
TEST(X1, TheStoredScoreColumnIsNotRead) {
  std::string csv = shippedCsv("X1");
  // The search includes the leading newline, so only a row that starts with 2565 matches, and the
  // six replaced characters are exactly "\n2565,".
  const auto at = csv.find("\n2565,");
  ASSERT_NE(at, std::string::npos) << csv;
  csv.replace(at, 6, "\n9999,");
  const auto t = withTables({{"X1", csv}});
  // This first confirms that the stored column really holds 9999, so the checks below prove that
  // the column is not read.
  ASSERT_EQ(t.tables().x1.front().score, 9999);
  EXPECT_EQ(t.CalcX1V2Ex(0, 200000000, 200000000, 0, true), 2565);
  EXPECT_EQ(t.CalcX1V2ExSr(200000000, false), 2499);
  EXPECT_EQ(t.CalcX1V2(0, 200000000, 200000000, 0, true), 2565);
}

TEST(X1, GraphTableHasFiniteEndsAndAnExtraBottomEntry) {
  auto t = shipped();
  std::vector<double> upper, lower, score;
  // The first call checks only the new-standard top score; the second call, with the former scale,
  // fills the vectors that the rest of the test inspects.
  t.X1TableTran(upper, lower, score, true);
  EXPECT_EQ(score[0], 2565);
  t.X1TableTran(upper, lower, score, false);
  // The 46 entries are the bands from 2000 億円 downward plus a final entry with zero bounds that
  // repeats the bottom score. These bounds are in 億円, whereas the lookups take thousands of yen.
  ASSERT_EQ(score.size(), 46u);
  ASSERT_EQ(upper.size(), 46u);
  ASSERT_EQ(lower.size(), 46u);
  EXPECT_EQ(upper[0], 2500);
  EXPECT_EQ(lower[0], 2000);
  EXPECT_EQ(score[0], 2499);
  EXPECT_EQ(upper[1], 2000);
  EXPECT_EQ(lower[1], 1500);
  EXPECT_EQ(upper[44], 0.1);
  EXPECT_EQ(lower[44], 0.05);
  EXPECT_EQ(score[44], 554);
  EXPECT_EQ(upper[45], 0);
  EXPECT_EQ(lower[45], 0);
  EXPECT_EQ(score[45], 554);
}

// ---------------------------------------------------------------- Z

struct ZCase {
  const char* what;
  std::int16_t mode;
  double base[3], previous[3];
  double value, score;
};

// The value weighs the three counts by 5, 2 and 1, for example 3100 × 5 = 15500 and CalZ引数(1, 2,
// 3) = 5 + 4 + 3 = 12. Modes 0 and 2 use only the base counts. Mode 1 averages the base and
// previous values, for example (5 + 15) / 2 = 10 and (15 + 14) / 2 = 14.5.
TEST(Z, WeightedValueBandsAndAveraging) {
  const ZCase cases[] = {
      {"15500 exactly", 0, {3100, 0, 0}, {0, 0, 0}, 15500, 1989},
      {"less than 0.001 below 15500", 0, {0, 0, 15499.9995}, {0, 0, 0}, 15499.9995, 1989},
      {"0.002 below 15500", 0, {0, 0, 15499.998}, {0, 0, 0}, 15499.998, 1915},
      {"a published lower bound", 0, {0, 0, 11930}, {0, 0, 0}, 11930, 1915},
      {"10 scores 715", 0, {2, 0, 0}, {0, 0, 0}, 10, 715},
      {"an upper bound belongs to the band above", 0, {3, 0, 0}, {0, 0, 0}, 15, 735},
      {"a lower bound reached within 0.001", 0, {0, 0, 9.9995}, {0, 0, 0}, 9.9995, 715},
      {"the last band's upper bound has no tolerance", 0, {0, 0, 4.9995}, {0, 0, 0}, 4.9995, 675},
      {"nobody", 0, {0, 0, 0}, {0, 0, 0}, 0, 675},
      {"1級 5, 2級 2, その他 1", 0, {1, 2, 1}, {9, 9, 9}, 10, 715},
      {"two-period average", 1, {1, 0, 0}, {2, 1, 3}, 10, 715},
      {"an average of .5", 1, {3, 0, 0}, {2, 2, 0}, 14.5, 715},
      {"another mode takes the base alone", 2, {1, 0, 0}, {2000, 0, 0}, 5, 695},
  };
  auto t = shipped();
  for (const auto& c : cases) {
    // The output starts at -1 so that a call that never writes it fails the value check.
    double value = -1;
    EXPECT_EQ(t.CalcZp(c.mode, c.base[0], c.base[1], c.base[2], c.previous[0], c.previous[1],
                       c.previous[2], value),
              c.score)
        << c.what;
    EXPECT_DOUBLE_EQ(value, c.value) << c.what;
  }
  EXPECT_EQ(Class経審Tables_Serach::CalZ引数(1, 2, 3), 12);
}

TEST(Z, GraphTableGivesTheOpenTopBandItsStartAsUpperBound) {
  std::vector<double> upper, lower, score;
  shipped().ZTableTran(upper, lower, score);
  // The top band has no upper bound, so the graph table gives it its start, 15500, at both ends.
  ASSERT_EQ(score.size(), 30u);
  EXPECT_EQ(upper[0], 15500) << "every figure a graph draws is finite";
  EXPECT_EQ(lower[0], 15500);
  EXPECT_EQ(upper[27], 15);
  EXPECT_EQ(lower[27], 10);
  EXPECT_EQ(score[27], 715);
  EXPECT_EQ(lower[29], 0);
}

// ---------------------------------------------------------------- X21, X22, X2

struct RatioCase {
  const char* what;
  bool x22;
  double ratio;
  double score;
  const char* text;
};

TEST(X2, RatioBandsAndTheirTexts) {
  // A ratio above the top band's start gets the "以上" text, a ratio exactly at the start gets "～",
  // and any ratio below the bottom band, negative included, gets "未満" with score 0.
  const RatioCase cases[] = {
      {"above the top band's start", false, 325, 22, "324以上"},
      {"the top band's start is a scanned band", false, 324, 22, "324～"},
      {"a middle band's lower bound", false, 280, 21, "280～324"},
      {"a band's upper bound scores the band above", false, 17, 2, "17～20"},
      {"a lower bound reached within 0.001", false, 16.9995, 2, "17～20"},
      {"the first middle band", false, 15, 1, "15～17"},
      {"below the bottom band's end, no tolerance", false, 14.9995, 0, "15未満"},
      {"a negative own capital", false, -40, 0, "15未満"},
      {"staff: above the top", true, 571, 22, "570以上"},
      {"staff: the top band's start", true, 570, 22, "570～"},
      {"staff: a middle band", true, 100, 3, "92～101"},
      {"staff: the first middle band", true, 76, 1, "76～84"},
      {"staff: below the bottom", true, 75, 0, "76未満"},
  };
  auto t = shipped();
  for (const auto& c : cases) {
    double score = -1;
    std::string text = "unset";
    // A found band returns 0 and writes both the score and the "lower～upper" style text.
    int r = c.x22 ? t.Search_X22(c.ratio, score, text) : t.Search_X21(c.ratio, score, text);
    EXPECT_EQ(r, 0) << c.what;
    EXPECT_EQ(score, c.score) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

TEST(X2, ARatioInAGapIsNotFoundAndLeavesTheOutputs) {
  // The replacement table has no band from 80 to 100, and its top row's empty max makes that band
  // open above.
  auto t = withTables({{"X2-1", "点数,min（以上）,max（未満）\n3,100,\n2,50,80\n1,0,50\n"}});
  double score = 7;
  std::string text = "before";
  // On a miss the function returns -1 and leaves both outputs as they were.
  EXPECT_EQ(t.Search_X21(90, score, text), -1);
  EXPECT_EQ(score, 7);
  EXPECT_EQ(text, "before");
  EXPECT_EQ(t.Search_X21(80, score, text), -1) << "the gap starts at the band's upper bound";
  EXPECT_EQ(t.Search_X21(79, score, text), 0);
  EXPECT_EQ(score, 2);
  EXPECT_EQ(text, "50～80");
}

struct BoundCase {
  const char* what;
  bool x22;
  double score;
  int upper;
  double bound;
  int error;
};

// The score is rounded half away from zero before the search (20.6 and 20.5 both become 21, and
// staff 2.5 becomes 3, whose lower bound is 92). upper = 1 asks for the band's upper bound and 0
// for its lower bound. A score of 0, or a score that has no band, returns 0 and sets the error to
// -1.
TEST(X2, BandBoundsOfAScore) {
  const BoundCase cases[] = {
      {"upper bound", false, 21, 1, 324, 0},
      {"lower bound", false, 21, 0, 280, 0},
      {"top band, lower", false, 22, 0, 324, 0},
      {"top band, the open upper bound reads as its start", false, 22, 1, 324, 0},
      {"a fraction rounds to the nearest score", false, 20.6, 0, 280, 0},
      {"a half rounds away from zero", false, 20.5, 0, 280, 0},
      {"staff, a half rounds away from zero", true, 2.5, 0, 92, 0},
      {"the bottom band is not searched", false, 0, 0, 0, -1},
      {"no such score", false, 23, 0, 0, -1},
      {"staff, lower", true, 1, 0, 76, 0},
      {"staff, upper", true, 1, 1, 84, 0},
      {"staff, bottom band", true, 0, 1, 0, -1},
  };
  auto t = shipped();
  for (const auto& c : cases) {
    int error = 99;
    double b =
        c.x22 ? t.SearchX22Mins(c.score, c.upper, error) : t.SearchX21Mins(c.score, c.upper, error);
    EXPECT_EQ(b, c.bound) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(X2, SumsOfX21AndX22) {
  auto t = shipped();
  // The sums are keys from 0 to 44. Sums above or below that range clamp to the end scores, and
  // 10.5 lies between two keys, so it scores 0.
  const std::pair<double, double> cases[] = {{44, 954}, {0, 118},  {45, 954},
                                             {-1, 118}, {10, 308}, {10.5, 0}};
  for (auto [sum, x2] : cases) EXPECT_EQ(t.Search_X20(sum), x2) << sum;

  std::vector<double> upper, lower, score;
  t.X2TableTran(upper, lower, score);
  ASSERT_EQ(score.size(), 45u);
  EXPECT_EQ(upper, lower) << "the key stands for both bounds";
  EXPECT_EQ(upper.front(), 44);
  EXPECT_EQ(score.front(), 954);
  EXPECT_EQ(score.back(), 118);

  // Both ratio tables have 23 entries. The open top band is drawn at its start, and the last
  // entry's upper bound is the bottom band's edge.
  t.X21TableTran(upper, lower, score);
  ASSERT_EQ(score.size(), 23u);
  EXPECT_EQ(lower[0], 324);
  EXPECT_EQ(upper[0], 324) << "the open top band, finite";
  EXPECT_EQ(upper[22], 15);
  t.X22TableTran(upper, lower, score);
  ASSERT_EQ(score.size(), 23u);
  EXPECT_EQ(lower[0], 570);
  EXPECT_EQ(upper[0], 570);
  EXPECT_EQ(upper[22], 76);
}

// ---------------------------------------------------------------- W and W1

TEST(W, SumToScore) {
  auto t = shipped();
  struct {
    double sum;
    int result;
    double W;
  } cases[] = {{100, 0, 967}, {0, 0, 0}, {50, 0, 484}, {101, 0, 967}, {-3, 0, 0}, {50.5, -1, -1}};
  for (const auto& c : cases) {
    double W = -1;
    EXPECT_EQ(t.Calc_W0(c.sum, W), c.result) << c.sum;
    EXPECT_EQ(W, c.W) << c.sum;
  }
}

struct W1Case {
  const char* what;
  const char* answers[7];  // ① … ⑦, ③ the unpaid-wage count
  double score;
};

// The item points are summed from a full 30, the sum is rounded half up, and a negative sum
// becomes 0. Exempt ① and ② lose nothing, but exempt ④ loses its 7.5: 30 − 7.5 = 22.5, which gives
// 23. The unpaid-wage count costs 15 per case, so "2件" read as 2 gives 30 − 2 × 15 = 0.
TEST(W1, AnswersToPoints) {
  const W1Case cases[] = {
      {"everything in place", {"有", "有", "0", "有", "有", "有", "有"}, 30},
      {"everything missing: a negative sum is 0", {"無", "無", "0", "無", "無", "無", "無"}, 0},
      {"exempt counts as insured, not as a scheme",
       {"適用除外", "適用除外", "0", "適用除外", "有", "有", "有"},
       23},
      {"a missing insurance", {"無", "有", "0", "有", "有", "有", "有"}, 15},
      {"7.5 rounds up", {"無", "有", "0", "有", "有", "有", "無"}, 8},
      {"blanks around an answer", {" 無 ", "有", "0", " 有 ", "有", "有", "有"}, 15},
      {"an empty insurance answer counts as insured", {"", "", "", "有", "有", "有", "有"}, 30},
      {"unpaid wages per case", {"有", "有", "1", "有", "有", "有", "有"}, 15},
      {"a count read as a typed amount", {"有", "有", "2件", "有", "有", "有", "有"}, 0},
  };
  auto t = shipped();
  for (const auto& c : cases) {
    const auto& a = c.answers;
    EXPECT_EQ(t.Calc_W1(a[0], a[1], a[2], a[3], a[4], a[5], a[6]), c.score) << c.what;
  }
  EXPECT_EQ(t.雇用保険無(), -15);
  EXPECT_EQ(t.健保厚生無(), -15);
  EXPECT_EQ(t.賃金不払有(), -15);
  EXPECT_EQ(t.労災補償有(), 7.5);
  EXPECT_EQ(t.企業年金無(), 0);
}

TEST(W1, ItemsAreFoundByTheirExactTextAndOthersIgnored) {
  // Items are matched by their full row text, so the "メモ" row is ignored, and an item without a
  // row scores 0 for both answers.
  auto t = withTables({{"W1",
                        "審査項目,有,無\n"
                        "メモ,,\n"
                        "④建設業退職金共済制度加入の有無,2.5,-1\n"
                        "⑦法定外労働災害補償制度導入の有無,7.5,0\n"
                        "①雇用保険加入の有無,0,-2\n"}});
  EXPECT_EQ(t.退職共済有(), 2.5);
  EXPECT_EQ(t.退職共済無(), -1);
  EXPECT_EQ(t.雇用保険無(), -2);
  EXPECT_EQ(t.労災補償有(), 0) << "the stored text reads 法廷外; 法定外 is another row";
  EXPECT_EQ(t.企業年金有(), 0) << "a missing item scores 0";
  // Only ④有 counts here: 2.5 plus zeros from the items that have no row gives 2.5, which rounds to
  // 3.
  EXPECT_EQ(t.Calc_W1("有", "有", "0", "有", "無", "無", "有"), 3) << "2.5 rounds to 3";
  EXPECT_EQ(t.Calc_W1("有", "有", "0", "無", "無", "無", "無"), 0) << "-1 is floored";
  // ①無 costs 2 and ④有 adds 2.5: −2 + 2.5 = 0.5, which rounds to 1.
  EXPECT_EQ(t.Calc_W1("無", "有", "0", "有", "無", "無", "無"), 1) << "0.5 rounds to 1";
}

// ---------------------------------------------------------------- W2

struct W2Case {
  const char* what;
  double works;           // thousands of yen
  const char* counts[4];  // deaths last year, the year before, injuries likewise
  int row;
  double deaths, injuries, index, score;
  const char* text;
};

// Deaths are averaged over the two years, and injuries are averaged and then weighted by 0.1. For
// example, "30" and "10" injuries give (30 + 10) / 2 × 0.1 = 2, and "9.999" deaths give 4.9995.
// The index is their sum. The completed works choose the table row that the call returns: 9999950
// is 99.9995 億円, which reaches row 1.
TEST(W2, AccidentIndexBands) {
  const W2Case cases[] = {
      {"no accident", 10000000, {"0", "0", "0", "0"}, 1, 0, 0, 0, 30, "0"},
      {"one death last year", 10000000, {"1", "0", "0", "0"}, 1, 0.5, 0, 0.5, 25, "0～1"},
      {"an upper bound belongs to its band",
       10000000,
       {"2", "0", "0", "0"},
       1,
       1,
       0,
       1,
       25,
       "0～1"},
      {"just above it", 10000000, {"2", "0", "1", "0"}, 1, 1, 0.05, 1.05, 20, "1～2"},
      {"injuries of both years", 10000000, {"0", "0", "30", "10"}, 1, 0, 2, 2, 20, "1～2"},
      {"the last band's start", 10000000, {"10", "0", "0", "0"}, 1, 5, 0, 5, 0, "5 以下"},
      {"within 0.001 of it", 10000000, {"9.999", "0", "0", "0"}, 1, 4.9995, 0, 4.9995, 0, "5 以下"},
      {"row 1 reached within 0.001", 9999950, {"2", "0", "0", "0"}, 1, 1, 0, 1, 25, "0～1"},
      {"the second row", 9999000, {"1", "0", "2", "2"}, 2, 0.5, 0.2, 0.7, 20, "0.6～1.2"},
      {"the smallest works", 0, {"0", "0", "1", "0"}, 7, 0, 0.05, 0.05, 25, "0～0.1"},
      {"the smallest works, the last band",
       50000,
       {"1", "0", "0", "0"},
       7,
       0.5,
       0,
       0.5,
       0,
       "0.5 以下"},
  };
  auto t = shipped();
  for (const auto& c : cases) {
    // All outputs start at -1 so that an output the call never writes is caught.
    double deaths = -1, injuries = -1, index = -1, score = -1;
    std::string text;
    EXPECT_EQ(t.Calc_W2(c.works, c.counts[0], c.counts[1], c.counts[2], c.counts[3], deaths,
                        injuries, score, text, index),
              c.row)
        << c.what;
    EXPECT_DOUBLE_EQ(deaths, c.deaths) << c.what;
    EXPECT_DOUBLE_EQ(injuries, c.injuries) << c.what;
    EXPECT_DOUBLE_EQ(index, c.index) << c.what;
    EXPECT_EQ(score, c.score) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

// One death last year rates 25 against the largest works and 0 against the
// smallest: each call rates against the works it is given, in any order.
TEST(W2, EachCallRatesAgainstItsOwnCompletedWorks) {
  struct Answer {
    int row;
    double score;
    std::string text;
    bool operator==(const Answer&) const = default;
  };
  auto rate = [](const Class経審Tables_Serach& t, double works) {
    double deaths = 0, injuries = 0, index = 0, score = -1;
    std::string text;
    const int row = t.Calc_W2(works, "1", "0", "0", "0", deaths, injuries, score, text, index);
    return Answer{row, score, text};
  };
  const Answer large{1, 25, "0～1"}, small{7, 0, "0.5 以下"};
  const auto shared = shipped();
  EXPECT_EQ(rate(shared, 10000000), large);
  EXPECT_EQ(rate(shared, 50000), small);
  EXPECT_EQ(rate(shared, 10000000), large);
  // A fresh copy with no earlier calls must give the same answer.
  EXPECT_EQ(rate(shipped(), 50000), small) << "alone";
}

TEST(W2, AnIndexInAGapLeavesTheScore) {
  // Here the 25 band ends at 1 and the 20 band starts at 1.5, so indexes between 1 and 1.5 fall
  // into no band.
  auto t = withTables({{"W2",
                        "完工高（以上）,完工高（未満）,30(min),30(max),25(min),25(max),20(min),"
                        "20(max),15(min),15(max),10(min),10(max),5(min),5(max),0(min),0(max)\n"
                        "0,99999,0,0,0,1,1.5,2,2,3,3,4,4,5,5,99999\n"}});
  double deaths = 0, injuries = 0, index = 0, score = 17;
  std::string text = "before";
  // 2.4 deaths last year average to 1.2, which falls in the gap. The row is still returned while
  // the score and text stay unchanged.
  EXPECT_EQ(t.Calc_W2(500000, "2.4", "0", "0", "0", deaths, injuries, score, text, index), 1);
  EXPECT_DOUBLE_EQ(index, 1.2);
  EXPECT_EQ(score, 17);
  EXPECT_EQ(text, "before");
  // 3.2 averages to 1.6, which falls inside the 20 band [1.5, 2].
  EXPECT_EQ(t.Calc_W2(500000, "3.2", "0", "0", "0", deaths, injuries, score, text, index), 1);
  EXPECT_EQ(score, 20);
}

// ---------------------------------------------------------------- W3, W4

TEST(W3, YearsInBusiness) {
  auto t = shipped();
  const std::pair<std::int16_t, double> cases[] = {{0, 0},   {4, 0},   {5, 0},   {6, 1},
                                                   {20, 15}, {35, 30}, {36, 30}, {200, 30}};
  for (auto [years, score] : cases) EXPECT_EQ(t.Calc_W3(years), score) << years;

  // The replacement rows cover only years 5, 6 and 8. A year with no row scores 0, and a year past
  // the last row takes the last row's score.
  auto gap = withTables({{"W3", "点数,min（以上）,max（未満）\n0,5,5\n1,6,6\n3,8,8\n"}});
  EXPECT_EQ(gap.Calc_W3(7), 0) << "a year without a row";
  EXPECT_EQ(gap.Calc_W3(8), 3);
  EXPECT_EQ(gap.Calc_W3(9), 3) << "beyond the last row";
}

struct W4Case {
  const char* what;
  double works;  // thousands of yen
  double first, second, third;
  double weighted, score;
};

TEST(W4, AccountingStaffBands) {
  // The weighted count is 1級 × 1 + 2級 × 0.4 + 3級 × 0.2, for example 4 + 2 × 0.4 = 4.8. At the
  // smallest works a fixed rule gives 0.2 → 6 and 0.4 → 10. At larger works the weighted count is
  // rated in that row's bands.
  const W4Case cases[] = {
      {"smallest works: one 3級", 50000, 0, 0, 1, 0.2, 6},
      {"smallest works: one 2級", 50000, 0, 1, 0, 0.4, 10},
      {"smallest works: two 3級 reach 0.4", 50000, 0, 0, 2, 0.4, 10},
      {"smallest works: nobody", 50000, 0, 0, 0, 0, 0},
      {"small works: one 3級", 200000, 0, 0, 1, 0.2, 2},
      {"small works: nobody", 200000, 0, 0, 0, 0, 0},
      {"small works: one 2級 goes to the bands", 200000, 0, 1, 0, 0.4, 4},
      {"small works: one 1級", 200000, 1, 0, 0, 1, 10},
      {"small works: a lower bound reached within 0.001", 200000, 0.9995, 0, 0, 0.9995, 10},
      {"row 5 from its lower completed-works bound", 100000, 0, 2, 0, 0.8, 8},
      {"middle works: three 3級", 700000, 0, 0, 3, 0.6, 4},
      {"largest works at row 1's start", 10000000, 5, 0, 0, 5, 10},
      {"largest works: 4.8", 10000000, 4, 2, 0, 4.8, 8},
      {"largest works: under the lowest band's end", 10000000, 0, 2, 0, 0.8, 0},
  };
  auto t = shipped();
  for (const auto& c : cases) {
    double weighted = -1;
    EXPECT_EQ(t.Calc_W4(c.works, c.first, c.second, c.third, weighted), c.score) << c.what;
    EXPECT_DOUBLE_EQ(weighted, c.weighted) << c.what;
  }
}

TEST(W4, WorksInNoBandAreRatedInTheLastRow) {
  const std::string header =
      "完工高（以上）,完工高（未満）,10(min),10(max),8(min),8(max),6(min),6(max),4(min),4(max),"
      "2(min),2(max),0(min),0(max)\n";
  // Row 2 ends at 90 億円 while row 1 starts at 100: 95 億円 falls between.
  auto t = withTables({{"W4", header + "100,99999,5,9999,4,5,3,4,2,3,1,2,0,1\n"
                                       "40,90,3,9999,,,,,,,,,0,3\n"
                                       "10,40,2,9999,,,,,,,,,0,2\n"
                                       "5,10,1,9999,,,,,,,,,0,1\n"
                                       "1,5,1,9999,,,,,,,,,0,1\n"
                                       "0,1,0.4,9999,,,,,,,,,0,0.4\n"}});
  double weighted = 0;
  // 9500000 is 95 億円, which lies in neither row 1 nor row 2, so it falls through to the last row,
  // where 0.2 scores 6.
  EXPECT_EQ(t.Calc_W4(9500000, 0, 0, 1, weighted), 6) << "row 6's fixed rule";
  EXPECT_EQ(t.Calc_W4(8000000, 1, 0, 0, weighted), 0) << "row 2: under 3";
  // Row 2 has only the 10 band from 3 upward and the 0 band [0, 3). Its other bands read as 0 to
  // 0, so they can never match.
  EXPECT_EQ(t.Calc_W4(8000000, 3, 0, 0, weighted), 10) << "row 2: empty cells read as 0";
}

// ---------------------------------------------------------------- loading

struct LoadFailure {
  const char* what;
  std::map<std::string, std::string> replaced;
  std::set<std::string> leftOut;
  std::function<void(store::Database&)> spoil;
  const char* message;  // part of loadError()
};

TEST(Load, AnyUnreadableTableFailsTheLoad) {
  const std::string band = "点数,min（以上）,max（未満）\n";
  // The row numbers in the messages count data rows from 1. The shipped W2 has seven rows and X2
  // has 45, so the appended rows are 8 and 46.
  const std::vector<LoadFailure> cases = {
      {"a missing table", {}, {"X2-2"}, {}, "X2-2: 表がありません"},
      {"a missing column",
       {},
       {},
       [](store::Database& db) {
         EXPECT_TRUE(db.dropTable("W3"));
         EXPECT_TRUE(db.createTable("W3", {{"点数", "DOUBLE"}, {"max（未満）", "DOUBLE"}}));
       },
       "W3: 列「min（以上）」がありません"},
      {"a null score",
       {{"Z", band + "3,100,\n2,50,100\n,0,50\n"}},
       {},
       {},
       "Z: 3 行目: 列「点数」が空です"},
      {"an open band below the top",
       {{"X1", band + "3,100,\n2,50,\n1,0,50\n"}},
       {},
       {},
       "X1: 2 行目: 列「max（未満）」が空です"},
      {"an empty year", {{"W3", band + "0,5,5\n1,6,\n"}}, {}, {}, "W3: 2 行目"},
      {"a null in W2",
       {},
       {},
       [](store::Database& db) {
         EXPECT_TRUE(db.insertRow("W2", {{"完工高（以上）", 0.0}}));
       },
       "W2: 8 行目: 列「完工高（未満）」が空です"},
      {"a null in a W1 item",
       {{"W1", "審査項目,有,無\n⑤退職一時金制度導入の有無,,0\n"}},
       {},
       {},
       "W1: 1 行目: 列「有」が空です"},
      {"text where a number is needed",
       {},
       {},
       [](store::Database& db) {
         EXPECT_TRUE(db.insertRow("X2", {{"点数", std::string("高")}, {"X2", 99.0}}));
       },
       "X2: 46 行目: 列「点数」の「高」は数値ではありません"},
  };
  for (const auto& c : cases) {
    ScoreSource src(c.replaced, c.leftOut, c.spoil);
    auto [r, t] = src.load();
    EXPECT_EQ(r, -1) << c.what;
    EXPECT_NE(t.loadError().find(c.message), std::string::npos) << c.what << ": " << t.loadError();
  }
}

TEST(Load, W4NullsAndAnOpenTopBandAreRead) {
  ScoreSource src;  // the shipped W4 has empty bands, X2-1 an open top band
  auto [r, t] = src.load();
  ASSERT_EQ(r, 0) << t.loadError();
  const auto& smallest = t.tables().w4.back();
  EXPECT_EQ(smallest.bands[1].lower, 0);
  EXPECT_EQ(smallest.bands[1].upper, 0);
  // Empty W4 cells load as 0 bounds, while the open top band of X21 loads as infinite; the graph
  // tables seen above turn this into a finite value.
  EXPECT_TRUE(std::isinf(t.tables().x21.front().upper));
}

TEST(Load, AWrongPasswordOrAFailedReloadKeepsTheTablesInUse) {
  ScoreSource src;
  // With the wrong password the load returns -1 and reports a reason in loadError().
  auto [bad, none] = src.load("wrong");
  EXPECT_EQ(bad, -1);
  EXPECT_FALSE(none.loadError().empty());

  auto t = shipped();
  ScoreSource broken({}, {"Z"});
  // The reload uses a copy that already holds the shipped tables and points it at a source
  // database missing Z, so the reload fails.
  t.DataBaseName(broken.path());
  EXPECT_EQ(t.ClsInitalize(), -1);
  EXPECT_EQ(t.Search_X20(44), 954) << "still the tables loaded before";
  // One 1級 gives a value of 5 and scores 695. The base of 2 used here gives 10, which scores 715
  // from the Z table kept from the earlier load.
  double value = 0;
  EXPECT_EQ(t.CalcZp(0, 2, 0, 0, 0, 0, 0, value), 715);
}

}  // namespace
