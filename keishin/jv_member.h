// One member of the joint-venture list as the list file keeps it: the
// figures of a firm by work type and its firm-wide scores.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qn::keishin {

// One row per entry of the work-type list (same index), then the total row.
inline constexpr int kJvRowCount = 33;
inline constexpr int kJvTotalRow = 32;

struct JvRow {
  std::string 申請区分;    // "*" when applied, else empty
  std::string 許可区分;    // empty, "般" or "特"
  std::string 工事の種類;  // the row's name as stored
  std::int16_t 総合評点P = 0;
  double 基準決算以前 = 0, 基準決算 = 0;
  double 二年平均 = 0;  // "2年平均": the completed works the evaluation uses
  std::int16_t 評点X1 = 0;
  std::int16_t 一級 = 0, 二級 = 0, その他 = 0;
  std::int16_t 評点Z = 0;
  bool operator==(const JvRow&) const = default;
};

struct JvMember {
  std::int16_t reserved = 0;  // kept in every stored record; nothing sets it
  std::string 企業名;         // unique key of the list
  std::int16_t 年度 = 0;
  std::int16_t データソース = 0;  // kJvFromDataSet or kJvTyped
  std::array<JvRow, kJvRowCount> rows{};
  std::int16_t 評点Y = 0;
  double 自己資本額 = 0;  // thousands of yen
  double 建設業従事職員数 = 0;
  double 完工高 = 0;  // average completed works, thousands of yen
  std::int16_t 労働福祉の状況 = 0, 工事安全成績 = 0, 営業年数点数 = 0, 経理事務士点数 = 0;
  std::int16_t 評点W = 0;
  bool operator==(const JvMember&) const = default;
};

inline constexpr std::int16_t kJvFromDataSet = 0;
inline constexpr std::int16_t kJvTyped = 1;

// The label of row `row` (0 … 32): the work type's short name, except a few
// shortened to fit the joint-venture table, and "合計" for the total row.
// Empty outside the rows.
std::string_view jvRowLabel(int row);

// The row a name stands for: its row label, or the work type's long or short
// name ("合計" or the grids' total-row title for the total row); −1 when
// unknown.
int jvRowOfName(std::string_view name);

// The total row's 基準決算以前, 基準決算 and 2年平均 as the sums over the
// work types; a sub-entry is inside its parent's amount and is left out.
void recomputeJvTotalRow(JvMember& m);

}  // namespace qn::keishin
