/*
 * Builds data-set titles and reads them back. A DataSetTitle is either the real data (the default)
 * or a simulation number plus the text that follows it. derived, variant and renumbered build a
 * new title from base() or from a copy, and text() writes it out. parse accepts only the grammar
 * given in the header. namesPeriod and mentionsRealData search raw text instead of parsing it.
 */
#include "store/data_set_title.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "app/values.h"

namespace qn::store {

namespace {

constexpr std::string_view kDerivedHead = ":実データ(";
constexpr std::string_view kDerivedTail = ")";

// The whole text must be a number that fits a long; from_chars also takes a leading minus.
// Trailing characters or overflow give nothing.
std::optional<long> wholeNumber(std::string_view text) {
  long value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string derivedRest(std::int32_t seqNo) {
  return std::string(kDerivedHead) + std::to_string(seqNo) + std::string(kDerivedTail);
}

}  // namespace

DataSetTitle DataSetTitle::simulation(int number) {
  DataSetTitle t;
  t.simulation_ = true;
  t.number_ = number;
  return t;
}

// Worked example: "ｼﾐｭﾚｰｼｮﾝ-012:実データ(5)" gives tail "012:実データ(5)", three digits, number 12 and
// rest ":実データ(5)", whose inner "5" becomes derivedSeqNo 5. "ｼﾐｭﾚｰｼｮﾝ-000" is refused as number 0.
std::optional<DataSetTitle> DataSetTitle::parse(std::string_view text) {
  if (text == kRealDataTitle) return realData();
  if (!text.starts_with(kSimulationTitlePrefix)) return std::nullopt;
  const std::string_view tail = text.substr(kSimulationTitlePrefix.size());
  std::size_t digits = 0;
  while (digits < tail.size() && std::isdigit(static_cast<unsigned char>(tail[digits]))) ++digits;
  // Nine digits always fit the number.
  if (digits == 0 || digits > 9) return std::nullopt;
  const std::string_view rest = tail.substr(digits);
  if (!rest.empty() && rest.front() != ':') return std::nullopt;
  // There are between one and nine digits, so neither the dereference nor the cast can fail.
  const int number = static_cast<int>(*wholeNumber(tail.substr(0, digits)));
  if (number == 0) return std::nullopt;
  DataSetTitle t = simulation(number);
  // A rest in the shape of a derived title must hold a number, or the whole text is refused. Any
  // other rest that starts with ':' is kept as a variant, with no derivedSeqNo.
  if (rest.starts_with(kDerivedHead) && rest.ends_with(kDerivedTail)) {
    auto seq = wholeNumber(
        rest.substr(kDerivedHead.size(), rest.size() - kDerivedHead.size() - kDerivedTail.size()));
    if (!seq) return std::nullopt;
    t.derivedSeqNo_ = static_cast<std::int32_t>(*seq);
  }
  t.rest_ = std::string(rest);
  return t;
}

DataSetTitle DataSetTitle::derived(std::int32_t seqNo) const {
  if (isRealData()) return *this;
  DataSetTitle t = base();
  // base() drops whatever rest and derived SeqNo the title had before.
  t.rest_ = derivedRest(seqNo);
  t.derivedSeqNo_ = seqNo;
  return t;
}

DataSetTitle DataSetTitle::variant(std::string_view suffix) const {
  if (isRealData()) return *this;
  DataSetTitle t = base();
  t.rest_ = std::string(suffix);
  return t;
}

DataSetTitle DataSetTitle::renumbered(int number) const {
  if (isRealData()) return *this;
  // Keeps rest_ and derivedSeqNo_, so derived and variant titles move along with their simulation.
  DataSetTitle t = *this;
  t.number_ = number;
  return t;
}

DataSetTitle DataSetTitle::base() const {
  if (isRealData()) return *this;
  return simulation(number_);
}

std::string DataSetTitle::text() const {
  return isRealData() ? std::string(kRealDataTitle) : simulationTitle(number_) + rest_;
}

bool DataSetTitle::namesPeriod(std::string_view text, std::int32_t seqNo) {
  return text.find("(" + std::to_string(seqNo) + ")") != std::string_view::npos;
}

bool DataSetTitle::mentionsRealData(std::string_view text) {
  return text.find(kRealDataTitle) != std::string_view::npos;
}

}  // namespace qn::store
