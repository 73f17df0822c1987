// The X2 tab's reverse calculation: from a target X21 or X22 score to the
// own capital or staff count its band needs.
#include <cmath>
#include <functional>

#include "app/rounding.h"
#include "keishin/navigator.h"

namespace qn::keishin {

namespace {

constexpr int kMaxDoublings = 60;

// The smallest whole v with reaches(v), searched around a guess; none when
// no v within reach of the guess qualifies. `reaches` must be monotone.
std::optional<double> firstReaching(const std::function<bool(double)>& reaches, double guess) {
  double hi = std::ceil(guess);
  double lo = hi;
  if (reaches(hi)) {
    double width = 1;
    for (int i = 0;; ++i) {
      if (i == kMaxDoublings) return hi;  // reaches everywhere below: the guess stands
      lo = hi - width;
      if (!reaches(lo)) break;
      hi = lo;
      width *= 2;
    }
  } else {
    double width = 1;
    for (int i = 0;; ++i) {
      if (i == kMaxDoublings) return std::nullopt;
      const double next = lo + width;
      if (reaches(next)) {
        hi = next;
        break;
      }
      lo = next;
      width *= 2;
    }
  }
  // lo does not reach, hi does.
  while (hi - lo > 1) {
    const double mid = std::floor((lo + hi) / 2);
    (reaches(mid) ? hi : lo) = mid;
  }
  return hi;
}

struct Band {
  double lower = 0, upper = 0;
  bool openTop = false;
};

std::optional<Band> bandOf(const Class経審Tables_Serach& t, double score, bool x21) {
  int error = 0;
  Band b;
  b.lower = x21 ? t.SearchX21Mins(score, 0, error) : t.SearchX22Mins(score, 0, error);
  if (error != 0) return std::nullopt;
  b.upper = x21 ? t.SearchX21Mins(score, 1, error) : t.SearchX22Mins(score, 1, error);
  b.openTop = b.upper == b.lower;
  return b;
}

std::optional<NaviRequired> required(const Class経審Tables_Serach& t, double score, bool x21,
                                     double completedWorks, bool averaged, double previous,
                                     double unit, const std::function<double(double)>& scoreFor) {
  const std::optional<Band> band = bandOf(t, score, x21);
  if (!band) return std::nullopt;
  NaviRequired r;
  r.score = score;
  r.ratioLower = band->lower;
  r.ratioUpper = band->upper;
  r.openTop = band->openTop;
  r.completedWorks = completedWorks;
  r.previous = previous;
  r.required = completedWorks * unit * band->lower;
  r.baseNeeded = averaged ? 2 * r.required - previous : r.required;
  const double wanted = roundHalfAwayFromZero(score);
  const auto reachesScore = [&](double v) { return scoreFor(v) >= wanted; };
  const std::optional<double> low = firstReaching(reachesScore, r.baseNeeded);
  if (!low) return std::nullopt;
  r.lowerBound = *low;
  // A band narrower than one unit of the amount may be stepped over.
  r.exact = scoreFor(*low) == wanted;
  if (!r.openTop) {
    const double upperGuess = averaged ? 2 * completedWorks * unit * band->upper - previous
                                       : completedWorks * unit * band->upper;
    const auto above = [&](double v) { return scoreFor(v) > wanted; };
    if (const std::optional<double> next = firstReaching(above, upperGuess))
      r.upperBound = *next - 1;
  }
  return r;
}

}  // namespace

std::optional<NaviRequired> KeishinNavigator::requiredX21(double score) const {
  const auto& y2 = s_.base.plYear2;
  const double previous = s_.previousBs.資本合計 - (y2.配当金 + y2.役員賞与);
  return required(tables_, score, true, s_.scores.completedWorks, s_.choices.m2 == 1, previous,
                  0.001, [this](double v) { return x21For(v); });
}

std::optional<NaviRequired> KeishinNavigator::requiredX22(double score) const {
  return required(tables_, score, false, s_.scores.completedWorks, s_.choices.m3 == 1,
                  s_.previousEmployees, kThousandYenTo億円 * 0.01,
                  [this](double v) { return x22For(v); });
}

}  // namespace qn::keishin
