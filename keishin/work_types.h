// The fixed list of construction work types. Every work-type record, grid,
// score and sheet holds its figures in this order, so an index here is the
// position in every work-type array of the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/records.h"

namespace qn::keishin {

inline constexpr int kWorkTypeCount = static_cast<int>(store::kWorkTypeCount);
inline constexpr int kOtherWorkType = 31;  // "その他": always scored, has no code
inline constexpr int kNoWorkType = -1;

// Title of the total row that ends every work-type grid.
inline constexpr std::string_view kWorkTypeTotalRow = "合　　　計";

struct WorkType {
  int index = 0;
  std::string_view code;       // "010" … "280"; empty for "その他"
  std::string_view longName;   // as on the data-entry grids: "土木一式工事"
  std::string_view shortName;  // as on results and sheets: "土木一式"
  int parent = kNoWorkType;    // set for the three sub-entries only

  constexpr bool isSubEntry() const { return parent != kNoWorkType; }
};

// The whole list, index order.
const std::array<WorkType, store::kWorkTypeCount>& workTypes();

// Lookups by index. An index outside 0 … 31 gives nullptr, empty texts,
// false and kNoWorkType.
const WorkType* workTypeAt(int index);
std::string_view workTypeCode(int index);
std::string_view workTypeLongName(int index);
std::string_view workTypeShortName(int index);
// The sub-entries (プレストレストコンクリート, 法面処理, 鋼橋上部) are parts
// of their parent's amount.
bool isSubEntry(int index);
int workTypeParent(int index);

// Reverse lookups; kNoWorkType when nothing matches. An empty code matches
// nothing, although "その他" has none.
int findWorkTypeByCode(std::string_view code);
int findWorkTypeByLongName(std::string_view name);
int findWorkTypeByShortName(std::string_view name);

// Total completed works over the 29 main entries: a sub-entry's amount is
// already inside its parent's, so adding it would count it twice.
double totalCompletedWorks(const std::array<double, store::kWorkTypeCount>& amounts);
double totalCompletedWorks(const store::CompletedWorksRecord& record);

// Permit kind as shown: 1 "般" (general), 2 "特" (special), anything else empty.
std::string_view permitText(int kind);
// Applied flag as shown: "*" when non-zero.
std::string_view appliedMark(int applied);
// The same for one entry of a permit record. A sub-entry is never applied
// for nor permitted on its own, so it shows neither mark.
std::string_view permitTextOf(const store::PermitRecord& record, int index);
std::string_view appliedMarkOf(const store::PermitRecord& record, int index);

}  // namespace qn::keishin
