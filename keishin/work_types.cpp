/*
 * Holds the fixed list of work types as a constexpr array built through entry(), which takes each
 * entry's parent from the store. A static_assert checks that list when the program is compiled.
 * The index accessors all go through workTypeAt, which checks the bounds, so an index outside the
 * list gives an empty text, false or kNoWorkType. The reverse lookups scan the list in order. The
 * totals and the permit marks skip sub-entries.
 */
#include "keishin/work_types.h"

#include <algorithm>

namespace qn::keishin {

namespace {

// A list entry; the sub-entries' parents come from the store's list.
constexpr WorkType entry(int index, std::string_view code, std::string_view longName,
                         std::string_view shortName) {
  // Any negative parent from the store marks a main entry and becomes kNoWorkType, the one value
  // isSubEntry tests against.
  const int parent = store::workTypeParentOf(index);
  return WorkType{index, code, longName, shortName, parent < 0 ? kNoWorkType : parent};
}

// clang-format off
constexpr std::array<WorkType, store::kWorkTypeCount> kList = {
    entry(0,  "010", "土木一式工事",                   "土木一式"),
    entry(1,  "011", "プレストレストコンクリート工事", "ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"),
    entry(2,  "020", "建築一式工事",                   "建築一式"),
    entry(3,  "030", "大工工事",                       "大工"),
    entry(4,  "040", "左官工事",                       "左官"),
    entry(5,  "050", "とび・土工・コンクリート工事",   "とび･土工･ｺﾝｸﾘｰﾄ"),
    entry(6,  "051", "法面処理工事",                   "法面処理"),
    entry(7,  "060", "石工事",                         "石"),
    entry(8,  "070", "屋根工事",                       "屋根"),
    entry(9,  "080", "電気工事",                       "電気"),
    entry(10, "090", "管工事",                         "管"),
    entry(11, "100", "タイル・れんが・ブロック工事",   "ﾀｲﾙ･れんが･ﾌﾞﾛｯｸ"),
    entry(12, "110", "鋼構造物工事",                   "鋼構造物"),
    entry(13, "111", "鋼橋上部工事",                   "鋼橋上部"),
    entry(14, "120", "鉄筋工事",                       "鉄筋"),
    entry(15, "130", "ほ装工事",                       "ほ装"),
    entry(16, "140", "しゅんせつ工事",                 "しゅんせつ"),
    entry(17, "150", "板金工事",                       "板金"),
    entry(18, "160", "ガラス工事",                     "ガラス"),
    entry(19, "170", "塗装工事",                       "塗装"),
    entry(20, "180", "防水工事",                       "防水"),
    entry(21, "190", "内装仕上工事",                   "内装仕上"),
    entry(22, "200", "機械器具設置工事",               "機械器具設置"),
    entry(23, "210", "熱絶縁工事",                     "熱絶縁"),
    entry(24, "220", "電気通信工事",                   "電気通信"),
    entry(25, "230", "造園工事",                       "造園"),
    entry(26, "240", "さく井工事",                     "さく井"),
    entry(27, "250", "建具工事",                       "建具"),
    entry(28, "260", "水道施設工事",                   "水道施設"),
    entry(29, "270", "消防施設工事",                   "消防施設"),
    entry(30, "280", "清掃施設工事",                   "清掃施設"),
    entry(31, "",    "その他",                         "その他"),
};
// clang-format on

constexpr bool listIsConsistent() {
  // Reordering or mis-parenting kList now fails the build. Matching index to position is what lets
  // workTypeAt index kList directly and findBy return it->index as an array position.
  for (int i = 0; i < kWorkTypeCount; ++i) {
    const WorkType& w = kList[static_cast<std::size_t>(i)];
    if (w.index != i) return false;
    // A sub-entry follows its parent directly and is itself no parent.
    if (w.isSubEntry() &&
        (w.parent != i - 1 || kList[static_cast<std::size_t>(i - 1)].isSubEntry()))
      return false;
  }
  return true;
}
static_assert(listIsConsistent());

bool inRange(int index) {
  return index >= 0 && index < kWorkTypeCount;
}

template <class Field>
int findBy(std::string_view text, Field field) {
  // An empty text returns before the scan, so "その他", whose code is empty, is never found by code.
  if (text.empty()) return kNoWorkType;
  const auto it =
      std::find_if(kList.begin(), kList.end(), [&](const WorkType& w) { return w.*field == text; });
  return it == kList.end() ? kNoWorkType : it->index;
}

}  // namespace

const std::array<WorkType, store::kWorkTypeCount>& workTypes() {
  return kList;
}

const WorkType* workTypeAt(int index) {
  // For example, -1 or kWorkTypeCount gives nullptr, and the accessors below turn that into their
  // empty result.
  return inRange(index) ? &kList[static_cast<std::size_t>(index)] : nullptr;
}

std::string_view workTypeCode(int index) {
  const WorkType* w = workTypeAt(index);
  return w ? w->code : std::string_view{};
}

std::string_view workTypeLongName(int index) {
  const WorkType* w = workTypeAt(index);
  return w ? w->longName : std::string_view{};
}

std::string_view workTypeShortName(int index) {
  const WorkType* w = workTypeAt(index);
  return w ? w->shortName : std::string_view{};
}

bool isSubEntry(int index) {
  const WorkType* w = workTypeAt(index);
  return w && w->isSubEntry();
}

int workTypeParent(int index) {
  const WorkType* w = workTypeAt(index);
  return w ? w->parent : kNoWorkType;
}

int findWorkTypeByCode(std::string_view code) {
  return findBy(code, &WorkType::code);
}

int findWorkTypeByLongName(std::string_view name) {
  return findBy(name, &WorkType::longName);
}

int findWorkTypeByShortName(std::string_view name) {
  return findBy(name, &WorkType::shortName);
}

double totalCompletedWorks(const std::array<double, store::kWorkTypeCount>& amounts) {
  double total = 0;
  for (const WorkType& w : kList) {
    // Only entries with no parent are added, so a sub-entry's amount is never counted a second
    // time on top of its parent's.
    if (!w.isSubEntry()) total += amounts[static_cast<std::size_t>(w.index)];
  }
  return total;
}

double totalCompletedWorks(const store::CompletedWorksRecord& record) {
  return totalCompletedWorks(record.amounts);
}

std::string_view permitText(int kind) {
  switch (kind) {
    case 1:
      return "般";
    case 2:
      return "特";
    default:
      // Any kind other than 1 or 2, 0 included, shows as an empty text.
      return {};
  }
}

std::string_view appliedMark(int applied) {
  // Any non-zero flag shows "*", not only 1.
  return applied != 0 ? "*" : std::string_view{};
}

std::string_view permitTextOf(const store::PermitRecord& record, int index) {
  // The range check comes before the record's array is read, so an out-of-range index never
  // indexes 許可. Sub-entries give an empty text whatever their stored kind.
  if (!inRange(index) || isSubEntry(index)) return {};
  return permitText(record.許可[static_cast<std::size_t>(index)]);
}

std::string_view appliedMarkOf(const store::PermitRecord& record, int index) {
  // The same guard protects 申請, so a sub-entry shows no "*" even when its stored flag is non-zero.
  if (!inRange(index) || isSubEntry(index)) return {};
  return appliedMark(record.申請[static_cast<std::size_t>(index)]);
}

}  // namespace qn::keishin
