// X1, Z, X21, X22 and X2 lookups and the tables handed to the graphs.
#include <cmath>

#include "app/rounding.h"
#include "keishin/score_tables.h"

namespace qn::keishin {

namespace {

// Where the open top bands start. The searches use these fixed figures,
// not the tables' first rows, so an imported table must agree with them.
constexpr double kX1TopFrom = 2000;  // 億円
constexpr double kZTopFrom = 15500;

double averageWorks(std::int16_t mode, double year1, double year2, double year3) {
  // Kept in this order of operations: at a band edge the last bit of the
  // average decides the band.
  if (mode == 1) return ((year3 + year2) / 2 * 2 + year1) / 3;
  if (mode == 0) return (year2 + year1) / 2;
  return 0;
}

// The open top band's bound as a finite figure: the band has no upper
// bound, and the only place it has is where it starts.
double finiteUpper(const ScoreRange& r) {
  return std::isinf(r.upper) ? r.lower : r.upper;
}

// A ratio exactly at the start of the open top band is found by the band
// scan, and reads like every scanned band: lower + "～" + upper, the open
// upper bound being an empty cell.
std::string bandText(double lower, double upper) {
  return store::asText(lower) + "～" + (std::isinf(upper) ? std::string() : store::asText(upper));
}

int searchRatio(const std::vector<ScoreRange>& t, double ratio, std::string_view topText,
                std::string_view bottomText, double& score, std::string& text) {
  if (t.empty()) return -1;
  if (ratio > t.front().lower) {
    score = t.front().score;
    text = topText;
    return 0;
  }
  if (ratio < t.back().upper) {
    score = t.back().score;
    text = bottomText;
    return 0;
  }
  for (const ScoreRange& r : t)
    if (ratio < r.upper && scoreReaches(ratio, r.lower)) {
      score = r.score;
      text = bandText(r.lower, r.upper);
      return 0;
    }
  return -1;
}

// The last row is left out: the bottom band has no bound to aim for.
double searchBound(const std::vector<ScoreRange>& t, double score, int upper, int& error) {
  // Scores are whole numbers; a fraction rounds half away from zero.
  const double wanted = roundHalfAwayFromZero(score);
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i].score == wanted) {
      error = 0;
      return upper != 0 ? finiteUpper(t[i]) : t[i].lower;
    }
  error = -1;
  return 0;
}

void exportRanges(const std::vector<ScoreRange>& t, std::vector<double>& upper,
                  std::vector<double>& lower, std::vector<double>& score) {
  upper.clear();
  lower.clear();
  score.clear();
  for (const ScoreRange& r : t) {
    upper.push_back(finiteUpper(r));
    lower.push_back(r.lower);
    score.push_back(r.score);
  }
}

}  // namespace

const std::array<double, 45> kX1NewStandardScale = {
    2565, 2444, 2334, 2224, 2114, 2017, 1932, 1846, 1761, 1688, 1616, 1542, 1481, 1421, 1359,
    1311, 1262, 1213, 1165, 1116, 1079, 1043, 1007, 970,  933,  909,  885,  860,  835,  811,
    787,  763,  739,  714,  690,  677,  665,  653,  640,  629,  617,  605,  592,  580,  569};

const std::array<double, 45> kX1FormerScale = {
    2499, 2381, 2274, 2167, 2060, 1965, 1882, 1799, 1716, 1645, 1574, 1502, 1443, 1384, 1324,
    1277, 1230, 1182, 1135, 1087, 1051, 1016, 981,  945,  909,  886,  862,  838,  814,  790,
    767,  743,  720,  696,  672,  660,  648,  636,  624,  613,  601,  589,  577,  565,  554};

const std::array<double, 45>& Class経審Tables_Serach::x1Scale(bool newStandard) {
  return newStandard ? kX1NewStandardScale : kX1FormerScale;
}

// Rows past the 45 of a scale (a table the import would refuse) keep their
// stored score.
double Class経審Tables_Serach::x1Score(std::size_t row, bool newStandard) const {
  const auto& scale = x1Scale(newStandard);
  return row < scale.size() ? scale[row] : tables_.x1[row].score;
}

double Class経審Tables_Serach::x1Lookup(double v, bool lastClosed, bool newStandard) const {
  const auto& t = tables_.x1;
  if (t.empty()) return 0;
  const std::size_t last = t.size() - 1;
  if (scoreReaches(v, kX1TopFrom)) return x1Score(0, newStandard);
  if (lastClosed ? v <= t[last].upper : v < t[last].upper) return x1Score(last, newStandard);
  for (std::size_t i = 1; i < last; ++i)
    if (v < t[i].upper && v >= t[i].lower) return x1Score(i, newStandard);
  return 0;
}

double Class経審Tables_Serach::CalcX1V2Ex(std::int16_t mode, double year1, double year2,
                                          double year3, bool newStandard) const {
  return x1Lookup(averageWorks(mode, year1, year2, year3) * kThousandYenTo億円, false, newStandard);
}

double Class経審Tables_Serach::CalcX1V2ExSr(double amount, bool newStandard) const {
  return x1Lookup(amount * kThousandYenTo億円, true, newStandard);
}

double Class経審Tables_Serach::CalcX1V2(std::int16_t mode, double year1, double year2, double year3,
                                        bool newStandard) const {
  const double v = averageWorks(mode, year1, year2, year3) * kThousandYenTo億円;
  const auto& t = tables_.x1;
  if (t.empty()) return 0;
  const std::size_t last = t.size() - 1;
  if (scoreReaches(v, kX1TopFrom)) return x1Score(0, newStandard);
  if (v < t[last].upper) return x1Score(last, newStandard);
  for (std::size_t i = 1; i < last; ++i)
    if (v > t[i].lower && scoreWithin(v, t[i].upper)) return x1Score(i, newStandard);
  return 0;
}

double Class経審Tables_Serach::CalZ引数(double 一級, double 二級, double その他) {
  return 5 * 一級 + 2 * 二級 + その他;
}

double Class経審Tables_Serach::CalcZp(std::int16_t mode, double 一級, double 二級, double その他,
                                      double 前期一級, double 前期二級, double 前期その他,
                                      double& value) const {
  value = CalZ引数(一級, 二級, その他);
  if (mode == 1) value = (value + CalZ引数(前期一級, 前期二級, 前期その他)) / 2;
  const auto& t = tables_.z;
  if (t.empty()) return 0;
  if (scoreReaches(value, kZTopFrom)) return t.front().score;
  if (value < t.back().upper) return t.back().score;
  for (std::size_t i = 1; i + 1 < t.size(); ++i)
    if (value < t[i].upper && scoreReaches(value, t[i].lower)) return t[i].score;
  return 0;
}

int Class経審Tables_Serach::Search_X21(double ratio, double& score, std::string& text) const {
  return searchRatio(tables_.x21, ratio, "324以上", "15未満", score, text);
}

int Class経審Tables_Serach::Search_X22(double ratio, double& score, std::string& text) const {
  return searchRatio(tables_.x22, ratio, "570以上", "76未満", score, text);
}

double Class経審Tables_Serach::Search_X20(double sum) const {
  const auto& t = tables_.x2;
  if (t.empty()) return 0;
  if (sum > t.front().key) return t.front().score;
  if (sum < t.back().key) return t.back().score;
  for (const ScoreKey& r : t)
    if (r.key == sum) return r.score;
  return 0;
}

double Class経審Tables_Serach::SearchX21Mins(double score, int upper, int& error) const {
  return searchBound(tables_.x21, score, upper, error);
}

double Class経審Tables_Serach::SearchX22Mins(double score, int upper, int& error) const {
  return searchBound(tables_.x22, score, upper, error);
}

void Class経審Tables_Serach::X1TableTran(std::vector<double>& upper, std::vector<double>& lower,
                                         std::vector<double>& score, bool newStandard) const {
  exportRanges(tables_.x1, upper, lower, score);
  if (score.empty()) return;
  for (std::size_t i = 0; i < score.size(); ++i) score[i] = x1Score(i, newStandard);
  upper.front() = 2500;
  lower.back() = 0.05;
  upper.push_back(0);
  lower.push_back(0);
  score.push_back(score.back());
}

void Class経審Tables_Serach::X2TableTran(std::vector<double>& upper, std::vector<double>& lower,
                                         std::vector<double>& score) const {
  upper.clear();
  lower.clear();
  score.clear();
  for (const ScoreKey& r : tables_.x2) {
    upper.push_back(r.key);
    lower.push_back(r.key);
    score.push_back(r.score);
  }
}

void Class経審Tables_Serach::X21TableTran(std::vector<double>& upper, std::vector<double>& lower,
                                          std::vector<double>& score) const {
  exportRanges(tables_.x21, upper, lower, score);
}

void Class経審Tables_Serach::X22TableTran(std::vector<double>& upper, std::vector<double>& lower,
                                          std::vector<double>& score) const {
  exportRanges(tables_.x22, upper, lower, score);
}

void Class経審Tables_Serach::ZTableTran(std::vector<double>& upper, std::vector<double>& lower,
                                        std::vector<double>& score) const {
  exportRanges(tables_.z, upper, lower, score);
}

}  // namespace qn::keishin
