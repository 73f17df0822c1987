/*
 * Maps the rows of the joint-venture table to labels and back, and sums the work-type rows into
 * the total row.
 */
#include <algorithm>
#include <utility>

#include "keishin/jv_member.h"
#include "keishin/work_types.h"

namespace qn::keishin {

namespace {

// The joint-venture table is narrow: these rows carry a shorter label than
// the work type's short name.
constexpr std::array<std::pair<int, std::string_view>, 9> kShortLabels = {{
    {1, "（ＰＣ）"},
    {11, "タイル"},
    {13, "（鋼橋上）"},
    {16, "しゅ"},
    {22, "機械器具"},
    {28, "水道"},
    {29, "消防"},
    {30, "清掃"},
    {kJvTotalRow, "合計"},
}};

}  // namespace

// The short-label table wins over the work type's own short name; row 11, for example, is labelled
// タイル.
std::string_view jvRowLabel(int row) {
  for (const auto& [r, label] : kShortLabels)
    if (r == row) return label;
  return workTypeShortName(row);  // empty outside 0 … 31
}

int jvRowOfName(std::string_view name) {
  // An empty name gets −1 before any lookup, so it never matches a row.
  if (name.empty()) return -1;
  for (int row = 0; row < kJvRowCount; ++row)
    if (jvRowLabel(row) == name) return row;
  if (name == kWorkTypeTotalRow) return kJvTotalRow;
  if (int i = findWorkTypeByLongName(name); i != kNoWorkType) return i;
  if (int i = findWorkTypeByShortName(name); i != kNoWorkType) return i;
  return -1;
}

void recomputeJvTotalRow(JvMember& m) {
  JvRow& total = m.rows[kJvTotalRow];
  // The sums are zeroed first, so calling this again after a change does not add onto the old
  // sums.
  total.基準決算以前 = total.基準決算 = total.二年平均 = 0;
  for (int i = 0; i < kWorkTypeCount; ++i) {
    if (isSubEntry(i)) continue;
    const JvRow& r = m.rows[static_cast<std::size_t>(i)];
    total.基準決算以前 += r.基準決算以前;
    total.基準決算 += r.基準決算;
    total.二年平均 += r.二年平均;
  }
}

}  // namespace qn::keishin
