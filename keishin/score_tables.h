// The ten score tables of the evaluation (X1, X2, X2-1, X2-2, Z, W, W1 … W4)
// held in memory, and every lookup the keishin computation, the navigator,
// the joint-venture evaluation and the graphs make in them.
//
// The tables are read once from the source database and never written; every
// lookup is const and answers from its arguments alone, so one object serves
// every window at once.
// Completed works arrive in thousands of yen; the tables are in 億円
// (× 0.00001). Two comparisons carry a tolerance of 0.001, everything else
// compares exactly:
//   a reaches b     a > b − 0.001
//   a is within b   a < b + 0.001
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"
#include "store/value.h"

namespace qn::keishin {

// One band of "X1", "X2-1", "X2-2", "Z" or "W3". The band is
// [lower, upper) unless a search says otherwise.
struct ScoreRange {
  double score = 0;
  double upper = 0;  // "max（未満）"; +infinity for an open top band (empty cell in row 1)
  double lower = 0;  // "min（以上）"
};

// One row of "X2" (key = X21 + X22) or "W" (key = W sum).
struct ScoreKey {
  double score = 0;
  double key = 0;
};

// A band of the rated quantity (accident index, weighted accounting staff).
struct CountBand {
  double upper = 0;  // "<score>(max)"
  double lower = 0;  // "<score>(min)"
};

// One completed-works row of "W2" (bands for 30, 25, 20, 15, 10, 5, 0) or
// "W4" (bands for 10, 8, 6, 4, 2, 0), highest score first.
struct SalesBandRow {
  double salesFrom = 0;   // "完工高（以上）", 億円
  double salesBelow = 0;  // "完工高（未満）", 億円
  std::vector<CountBand> bands;
};

struct W1Pair {
  double 有 = 0;
  double 無 = 0;
};

// The seven W1 items, in the order of their 審査項目 numbers.
enum W1Item : std::size_t {
  kW1雇用保険,
  kW1健保厚生,
  kW1賃金不払,
  kW1退職共済,
  kW1退職一時金,
  kW1企業年金,
  kW1労災補償,
  kW1ItemCount
};

// The 審査項目 texts that select the W1 rows. ⑦ reads "法廷外" in the
// stored table, and the row is found by that text.
inline constexpr std::array<std::string_view, kW1ItemCount> kW1ItemTexts = {
    "①雇用保険加入の有無",
    "②健康保険及び厚生年金保険加入の有無",
    "③賃金不払件数",
    "④建設業退職金共済制度加入の有無",
    "⑤退職一時金制度導入の有無",
    "⑥企業年金制度導入の有無",
    "⑦法廷外労働災害補償制度導入の有無",
};

inline constexpr double kScoreTolerance = 0.001;
inline bool scoreReaches(double a, double b) {
  return a > b - kScoreTolerance;
}
inline bool scoreWithin(double a, double b) {
  return a < b + kScoreTolerance;
}

// Thousands of yen → 億円, as the tables count completed works.
inline constexpr double kThousandYenTo億円 = 0.00001;

// The ten tables in the order they are loaded.
inline constexpr std::array<std::string_view, 10> kScoreTableNames = {
    "W", "W1", "W2", "W3", "W4", "X1", "X2", "X2-1", "X2-2", "Z"};

// The in-memory form of the ten tables; rows in stored order.
struct ScoreTableSet {
  std::vector<ScoreRange> x1, x21, x22, z, w3;
  std::vector<ScoreKey> x2, w;
  std::array<W1Pair, kW1ItemCount> w1{};  // 0 / 0 for an item the table lacks
  std::vector<SalesBandRow> w2, w4;
};

// Reads one stored table (its field names and rows in stored order) into
// its place in `into`. Fails on a missing column, or a null or a text where
// a number is needed; in "W4" a null reads as 0, and in the banded tables
// an empty "max（未満）" in row 1 is an open top band. The failure's row is
// the data row at fault (from 1), 0 for the table as a whole.
Result<void> readScoreTable(std::string_view table, const std::vector<std::string>& fields,
                            const std::vector<store::Row>& rows, ScoreTableSet& into);

// The two X1 scales, rows 1 … 45: the new standard (review base date
// 平成14年3月31日 or later) and the one before it.
extern const std::array<double, 45> kX1NewStandardScale;
extern const std::array<double, 45> kX1FormerScale;

class Class経審Tables_Serach {
 public:
  // The data password of the source database (as the INI file holds it).
  void SetPassWord(std::string password);
  void DataBaseName(std::filesystem::path path);
  // Loads the ten tables in one open of the source database: 0, or −1 when
  // any table cannot be read (loadError() then says which and why, and the
  // tables loaded before stay as they were).
  int ClsInitalize();
  const std::string& loadError() const { return loadError_; }

  // The X1 scores of rows 1 … 45: the stored 点数 column is not used, the
  // scale follows the new-standard flag of the company asking.
  static const std::array<double, 45>& x1Scale(bool newStandard);

  // mode 1: three-year average, 0: two-year average, else 0; amounts in
  // thousands of yen, year 1 the newest.
  double CalcX1V2Ex(std::int16_t mode, double year1, double year2, double year3,
                    bool newStandard) const;
  // One amount (a joint venture's member total); the last band is closed above.
  double CalcX1V2ExSr(double amount, bool newStandard) const;
  // The navigator's X1; bands are taken as (lower, upper] here.
  double CalcX1V2(std::int16_t mode, double year1, double year2, double year3,
                  bool newStandard) const;

  static double CalZ引数(double 一級, double 二級, double その他);
  // mode 1: the average of the base and the previous period. The weighted
  // value goes to `value`.
  double CalcZp(std::int16_t mode, double 一級, double 二級, double その他, double 前期一級,
                double 前期二級, double 前期その他, double& value) const;

  // 0 found, −1 not found (score and text are then left as they were).
  int Search_X21(double ratio, double& score, std::string& text) const;
  int Search_X22(double ratio, double& score, std::string& text) const;
  // X2 from X21 + X22; 0 when the sum has no row.
  double Search_X20(double sum) const;
  // The band of a score (a fraction rounded half away from zero): its
  // upper bound when `upper` is non-zero, else its lower bound; the open top
  // band's upper bound reads as its lower bound. −1 in `error` and 0 when no
  // band has the score.
  double SearchX21Mins(double score, int upper, int& error) const;
  double SearchX22Mins(double score, int upper, int& error) const;

  // 0 found, −1 no row for the sum (W unchanged). A sum beyond the first
  // or the last row takes that row.
  int Calc_W0(double sum, double& W) const;
  // The seven answers of the social record, ① … ⑦; ③ is the count of
  // unpaid-wage cases as typed.
  double Calc_W1(std::string_view 雇用保険, std::string_view 健保厚生,
                 std::string_view 賃金不払件数, std::string_view 退職共済,
                 std::string_view 退職一時金, std::string_view 企業年金,
                 std::string_view 労災補償) const;
  // Completed works in thousands of yen; accident counts as typed. Returns
  // the completed-works row used (from 1; 0 when none fits). W2 and text
  // are left unchanged when the index falls into no band.
  int Calc_W2(double 完工高, std::string_view 前年死亡者, std::string_view 前々年死亡者,
              std::string_view 前年負傷者, std::string_view 前々年負傷者, double& 平均死亡者数,
              double& 負傷者項, double& W2, std::string& text, double& 災害指数) const;
  double Calc_W3(std::int16_t years) const;
  // Completed works in thousands of yen; the weighted count 1級 + 0.4 × 2級
  // + 0.2 × 3級 goes to `weighted`.
  double Calc_W4(double amount, double 一級, double 二級, double 三級, double& weighted) const;

  double 雇用保険有() const { return tables_.w1[kW1雇用保険].有; }
  double 雇用保険無() const { return tables_.w1[kW1雇用保険].無; }
  double 健保厚生有() const { return tables_.w1[kW1健保厚生].有; }
  double 健保厚生無() const { return tables_.w1[kW1健保厚生].無; }
  double 賃金不払有() const { return tables_.w1[kW1賃金不払].有; }
  double 退職共済有() const { return tables_.w1[kW1退職共済].有; }
  double 退職共済無() const { return tables_.w1[kW1退職共済].無; }
  double 退職一時金有() const { return tables_.w1[kW1退職一時金].有; }
  double 退職一時金無() const { return tables_.w1[kW1退職一時金].無; }
  double 労災補償有() const { return tables_.w1[kW1労災補償].有; }
  double 労災補償無() const { return tables_.w1[kW1労災補償].無; }
  double 企業年金有() const { return tables_.w1[kW1企業年金].有; }
  double 企業年金無() const { return tables_.w1[kW1企業年金].無; }

  // Tables for the graphs: element i holds row i + 1. X1 scores in the
  // scale of the flag and gets one extra element (upper 0, lower 0, the last
  // row's score); its first upper bound reads 2500 and its last table row's
  // lower bound 0.05, so the graph has finite ends. "X2" gives its key as both bounds. An open top band of the
  // other tables gives its lower bound as its upper bound: every figure is
  // finite.
  void X1TableTran(std::vector<double>& upper, std::vector<double>& lower,
                   std::vector<double>& score, bool newStandard) const;
  void X2TableTran(std::vector<double>& upper, std::vector<double>& lower,
                   std::vector<double>& score) const;
  void X21TableTran(std::vector<double>& upper, std::vector<double>& lower,
                    std::vector<double>& score) const;
  void X22TableTran(std::vector<double>& upper, std::vector<double>& lower,
                    std::vector<double>& score) const;
  void ZTableTran(std::vector<double>& upper, std::vector<double>& lower,
                  std::vector<double>& score) const;

  const ScoreTableSet& tables() const { return tables_; }

 private:
  // Steps 4–7 of the X1 lookups; lastClosed takes the last band as
  // [lower, upper].
  double x1Lookup(double v, bool lastClosed, bool newStandard) const;
  double x1Score(std::size_t row, bool newStandard) const;

  std::string password_;
  std::filesystem::path path_;
  std::string loadError_;
  ScoreTableSet tables_;
};

}  // namespace qn::keishin
