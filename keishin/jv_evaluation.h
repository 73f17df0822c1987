// Joint ventures: how a data set's result enters the member list, what the
// member list shows, and the evaluation of a venture of ticked members as
// one firm whose overall scores are raised by one tenth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"
#include "keishin/jv_member.h"
#include "keishin/jv_store.h"
#include "keishin/keishin.h"
#include "store/dataset.h"

namespace qn::keishin {

// "甲建設第15期(増資案)"; an empty data label (the real data) gives
// "甲建設第15期(実データ)".
std::string jvMemberName(std::string_view company, int businessYear, std::string_view dataLabel);

// The member a data set's result makes (データソース 0). Scores are rounded
// to whole numbers with halves to even. A work type's 基準決算 and
// 基準決算以前 are its first and second twelve-month years and 2年平均 its
// average by the data set's own averaging choice, the amount its own X1 was
// scored on; the total row holds their sums.
JvMember jvMemberOf(const KeishinResult& r, std::string name, std::int16_t businessYear);

// Registers a data set's result under its member name (replacing a member of
// that name) and writes the list. Returns the member's index; a refused
// store or a file that could not be written fails (caption
// kJvRegisterTitle).
inline constexpr std::string_view kJvRegisterTitle = "JVリスト登録";
Result<int> registerJvMember(ClassJV経審& store, const KeishinResult& r,
                             std::string_view catalogueName, std::int16_t businessYear,
                             std::string_view dataLabel);

// One line of the member list as the joint-venture window shows it.
struct JvListEntry {
  int no = 0;  // from 1
  std::string 企業名;
  std::int16_t 最高P点 = 0;  // the largest 総合評点P of the rows, 0 when none is positive
  std::int16_t 評点Y = 0;
  double 自己資本額 = 0;
  std::int16_t 評点W = 0;
};
std::int16_t highestP(const JvMember& m);
std::vector<JvListEntry> jvMemberList(const std::vector<JvMember>& members);

// A member's rows as a work-type record of one twelve-month period: the
// completed works are the rows' 2年平均, applied is "*", permit 2 for "特"
// and 1 for "般".
store::WorkTypeRecord jvWorkTypeRecord(const JvMember& m);
// The venture's record: amounts and staff summed over the members, applied
// and permit the largest among them.
store::WorkTypeRecord combineJvWorkTypes(const std::vector<JvMember>& members);

// The company information the result notice shows for a venture: the label
// "経常ＪＶ" and as its name "経常ＪＶ" with each member's name on a line of
// its own (CR LF), in list order. Every other field is empty.
store::CompanyRecord jvCompanyInfo(const std::vector<JvMember>& members);

inline constexpr std::string_view kJvLabel = "経常ＪＶ";
inline constexpr std::string_view kJvNoSelectionTitle = "JVの計算";
inline constexpr std::string_view kJvNoSelectionMessage = "データが選択されていません。";

struct JvEvaluation {
  // Filled: W, Y (as y.Y.value), own capital, staff count, average completed
  // works, X21/X22 with their ratios and bands, X2 and the work types.
  KeishinResult result;
  store::WorkTypeRecord combined;
  store::CompanyRecord company;
};

// The ticked members, in list order, evaluated as one firm. nullopt when no
// member is given. `newStandard` is the X1 scale flag of the current data
// set.
std::optional<JvEvaluation> evaluateJv(const Class経審Tables_Serach& tables,
                                       const std::vector<JvMember>& members, bool newStandard);

// The members of `list` whose flag in `ticked` is set, each once and in
// list order: the order a venture's members are named in on the notice,
// whatever order they were ticked in.
std::vector<JvMember> tickedJvMembers(const std::vector<JvMember>& list,
                                      const std::vector<bool>& ticked);

// The ticks of members named (a name named twice ticks once). A name the
// list does not hold fails (Reason::Missing).
Result<std::vector<bool>> jvTicksOfNames(const ClassJV経審& store,
                                         const std::vector<std::string>& names);

// "(&G)JV 計算": the ticked members of `list` evaluated as one firm. Without
// a tick it fails (Reason::Refused) with kJvNoSelectionMessage under
// kJvNoSelectionTitle.
Result<JvEvaluation> evaluateTickedJv(const Class経審Tables_Serach& tables,
                                      const std::vector<JvMember>& list,
                                      const std::vector<bool>& ticked, bool newStandard);

// P of a venture: the firm formula times 1.1, then held to 324 … 1822;
// not rounded.
double jvOverallScore(double X1, double X2, double Y, double Z, double W);

}  // namespace qn::keishin
