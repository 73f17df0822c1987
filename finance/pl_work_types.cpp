// Completed works and technical staff by work type, held with the P/L so
// that a posting to 完成工事高 can be spread over the work types.
#include <algorithm>
#include <cstddef>

#include "finance/pl_statement.h"

namespace qn::finance {
namespace {

constexpr int kCount = static_cast<int>(store::kWorkTypeCount);

bool inRange(int position) {
  return position >= 0 && position < kCount;
}
bool isParent(int position) {
  return store::isWorkTypeParent(position);
}
bool isSubItem(int position) {
  return store::workTypeParentOf(position) >= 0;
}

// The other member of a parent/sub-item pair, or −1.
int partnerOf(int position) {
  for (const store::WorkTypePair& p : store::kWorkTypeSubEntries) {
    if (p.parent == position) return p.sub;
    if (p.sub == position) return p.parent;
  }
  return -1;
}

std::size_t at(int position) {
  return static_cast<std::size_t>(position);
}

}  // namespace

double 損益計算書::Get工種別完工高(int position) const {
  return inRange(position) ? works_[at(position)] : 0;
}

void 損益計算書::Set工種別完工高Ini(int position, double amount, std::int16_t grade1,
                                    std::int16_t grade2, std::int16_t other) {
  if (!inRange(position)) return;
  const std::size_t i = at(position);
  works_[i] = amount;
  grade1_[i] = grade1;
  grade2_[i] = grade2;
  other_[i] = other;
  set_[i] = -1;
}

void 損益計算書::Set工種別完工高仕訳(int position, double amount) {
  if (!inRange(position)) return;
  // A parent's change reaches its sub-item in the share the sub-item had
  // before; with nothing in the parent there is no share to keep.
  if (isParent(position) && works_[at(position)] != 0) {
    const std::size_t sub = at(partnerOf(position));
    works_[sub] += amount * (works_[sub] / works_[at(position)]);
  }
  // A sub-item's amount is also inside its parent.
  if (isSubItem(position)) works_[at(partnerOf(position))] += amount;
  works_[at(position)] += amount;
}

void 損益計算書::Set工種別技術員(int position, int grade, std::int16_t count) {
  if (!inRange(position)) return;
  auto* counts = grade == 1 ? &grade1_ : grade == 2 ? &grade2_ : grade == 3 ? &other_ : nullptr;
  if (counts == nullptr) return;
  (*counts)[at(position)] = count;
  // The staff of a pair are the same people.
  if (const int partner = partnerOf(position); partner >= 0) (*counts)[at(partner)] = count;
}

std::int16_t 損益計算書::Get工種別技術員(int position, int grade) const {
  if (!inRange(position)) return 0;
  const std::size_t i = at(position);
  switch (grade) {
    case 1:
      return grade1_[i];
    case 2:
      return grade2_[i];
    case 3:
      return other_[i];
    default:
      return 0;
  }
}

int 損益計算書::Move工種別技術員Tbl(std::span<std::int16_t> grade1, std::span<std::int16_t> grade2,
                                    std::span<std::int16_t> other,
                                    std::span<std::int16_t> setFlags) const {
  // Element 0 of each caller array is unused, so an array of n holds n − 1.
  std::size_t n = kPositions;
  for (std::size_t size : {grade1.size(), grade2.size(), other.size(), setFlags.size()})
    n = std::min(n, size == 0 ? 0 : size - 1);
  for (std::size_t i = 0; i < n; ++i) {
    grade1[i + 1] = grade1_[i];
    grade2[i + 1] = grade2_[i];
    other[i + 1] = other_[i];
    setFlags[i + 1] = set_[i];
  }
  return static_cast<int>(n);
}

void 損益計算書::loadWorkTypes(const store::WorkTypeRecord& period) {
  for (int p = 0; p < kCount; ++p)
    Set工種別完工高Ini(p, period.works.amounts[at(p)], period.staff.一級[at(p)],
                       period.staff.二級[at(p)], period.staff.その他[at(p)]);
}

void 損益計算書::writeWorkTypes(store::WorkTypeRecord& period) const {
  period.works.amounts = works_;
  period.staff.一級 = grade1_;
  period.staff.二級 = grade2_;
  period.staff.その他 = other_;
}

}  // namespace qn::finance
