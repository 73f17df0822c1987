// The title that names a data set's rows in every per-data-set table: the
// real data, a simulation, a simulation's copies of earlier periods and its
// tax variants. Titles are built and read here and nowhere else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn::store {

inline constexpr std::string_view kRealDataTitle = "実データ";

// Tax variant suffixes of a simulation's tax records, in variant order.
inline constexpr std::array<std::string_view, 3> kTaxVariantSuffixes = {
    ":連動ON/自動", ":連動ON/手動", ":連動OFF/手動"};
// The two variants that carry year-end-measure ("税務2_勘どころ") rows.
inline constexpr std::array<std::string_view, 2> kTaxTipsSuffixes = {":連動ON/手動",
                                                                     ":連動OFF/手動"};

// Grammar:
//   "実データ"
//   "ｼﾐｭﾚｰｼｮﾝ-" digits                      a simulation's own rows
//   "ｼﾐｭﾚｰｼｮﾝ-" digits ":実データ(" s ")"   its copies of the earlier periods
//                                            of the year with SeqNo s
//   "ｼﾐｭﾚｰｼｮﾝ-" digits ":" anything          a variant (tax, tax tips)
// The number is written with at least three digits and read as a number, so
// "ｼﾐｭﾚｰｼｮﾝ-100" never names simulation 1000's rows.
class DataSetTitle {
 public:
  DataSetTitle() = default;  // the real data
  static DataSetTitle realData() { return {}; }
  // Any number formats; only numbers from 1 on parse back.
  static DataSetTitle simulation(int number);
  // Nothing for a text that is no title of the grammar (a real-data variant
  // such as "実データ手動", "ｼﾐｭﾚｰｼｮﾝ-001x", "ｼﾐｭﾚｰｼｮﾝ-003:実データ(5x)").
  static std::optional<DataSetTitle> parse(std::string_view text);

  // "ｼﾐｭﾚｰｼｮﾝ-001:実データ(5)" from "ｼﾐｭﾚｰｼｮﾝ-001" and 5; the real data
  // keeps "実データ" for every period.
  DataSetTitle derived(std::int32_t seqNo) const;
  // The simulation's title followed by a variant suffix; the real data
  // keeps its own title for every variant.
  DataSetTitle variant(std::string_view suffix) const;
  // The same title under another simulation number, keeping what follows
  // the number (a deletion moves the later simulations down).
  DataSetTitle renumbered(int number) const;
  // The simulation's own title without what follows its number.
  DataSetTitle base() const;

  bool isRealData() const { return !simulation_; }
  int simulationNumber() const { return number_; }  // 0 for the real data
  // What follows the number: "" for the simulation's own rows.
  const std::string& rest() const { return rest_; }
  bool isOwn() const { return simulation_ && rest_.empty(); }
  std::optional<std::int32_t> derivedSeqNo() const { return derivedSeqNo_; }

  std::string text() const;
  bool operator==(const DataSetTitle&) const = default;

  // The loose matches stored rows are selected by; they look at the text
  // itself, so rows under titles of other spellings keep being found.
  // A row of the earlier periods belongs to the year with SeqNo s when its
  // title holds "(s)" ("(1)" is not inside "(10)").
  static bool namesPeriod(std::string_view text, std::int32_t seqNo);
  // A fiscal year's rows are those whose title holds "実データ" and that
  // are not a simulation's.
  static bool mentionsRealData(std::string_view text);

 private:
  bool simulation_ = false;
  int number_ = 0;
  std::string rest_;
  std::optional<std::int32_t> derivedSeqNo_;
};

}  // namespace qn::store
