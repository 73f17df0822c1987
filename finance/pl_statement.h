// One profit-and-loss statement in memory: its input items, the totals
// derived from them, the notes, the appropriation, the aggregates the
// navigators work with, and the completed works and technical staff by
// work type. Amounts are thousands of yen; nothing here rounds or clamps.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "finance/pl_accounts.h"
#include "store/dataset.h"
#include "store/records.h"

namespace qn::finance {

class 損益計算書 {
 public:
  // Filling and writing back. `loadFrom` starts from an empty statement, takes
  // every input and note item from the base period's record (appropriation
  // into both the plain and the F items) and, when given, the plain
  // appropriation items from the previous period's record; then PLAcction.
  void loadFrom(const store::PLRecord& base, const store::PLRecord* previous = nullptr);
  // Writes the input and note items, the F appropriation and the totals the
  // record shares with the statement. 売上原価計, 売上総利益合計 and
  // 完成工事総利益 are the P/L sheet's own totals and are left as they are.
  void writeTo(store::PLRecord& record) const;
  // Set工種別完工高Ini for every work type of one period.
  void loadWorkTypes(const store::WorkTypeRecord& period);
  // Completed works and staff counts back into one period's records.
  void writeWorkTypes(store::WorkTypeRecord& period) const;

  // Recomputes every total and aggregate from the detail items.
  void PLAcction();
  // Recomputes the totals from the aggregates; detail items stay as they are.
  void PLAcctionEx();

  // Posts amount × sign to the account; answers its new balance, or −1 for
  // a name that is not posted. Never recomputes.
  double PLKamokuAdd(std::string_view name, double amount, int sign);
  // side 0 = debit (借方), 1 = credit (貸方) → +1, −1, or 0 for no P/L account.
  static int s加算減算Search(std::string_view name, int side);
  // Balance as "###,###,##0"; empty for a name without a balance here.
  std::string nValueSearch(std::string_view name) const;
  // Like nValueSearch, net of the notes contained in the item.
  std::string StripValueSearch(std::string_view name) const;
  // True for the names a navigator routes to the P/L rather than the B/S.
  static bool MainasCheck(std::string_view name);
  // True when a journal amount must not leave the account negative.
  static bool sマイナス仕訳許可(std::string_view name);
  static bool PLMacroKamokuCheck(std::string_view name);
  // Detail accounts of an aggregate, ","-joined, "-" before a subtracted one.
  static std::string PLMacroDstKamoku(std::string_view name);

  // Completed works (thousands of yen) and staff by work-type position 0 … 31.
  // Positions (0, 1), (5, 6) and (12, 13) are a parent and a sub-item
  // contained in it. A position or grade out of range reads 0 and changes nothing.
  double Get工種別完工高(int position) const;
  void Set工種別完工高Ini(int position, double amount, std::int16_t grade1, std::int16_t grade2,
                          std::int16_t other);
  void Set工種別完工高仕訳(int position, double amount);
  void Set工種別技術員(int position, int grade, std::int16_t count);  // grade 1, 2 or 3 (その他)
  std::int16_t Get工種別技術員(int position, int grade) const;
  // Copies the staff counts and the set flags (−1 = set) into 1-based caller
  // arrays (element k = position k − 1; element 0 untouched); answers how
  // many work types were copied, fewer only when an array is too short.
  int Move工種別技術員Tbl(std::span<std::int16_t> grade1, std::span<std::int16_t> grade2,
                          std::span<std::int16_t> other, std::span<std::int16_t> setFlags) const;

  // clang-format off
  // Input items.
  double p完成工事高() const { return v_.完成工事高; }
  void p完成工事高(double x) { v_.完成工事高 = x; }
  double p兼業売上高() const { return v_.兼業売上高; }
  void p兼業売上高(double x) { v_.兼業売上高 = x; }
  double p材料費() const { return v_.材料費; }
  void p材料費(double x) { v_.材料費 = x; }
  double p労務費() const { return v_.労務費; }
  void p労務費(double x) { v_.労務費 = x; }
  double pうち労務外注費() const { return v_.うち労務外注費; }
  void pうち労務外注費(double x) { v_.うち労務外注費 = x; }
  double p外注費() const { return v_.外注費; }
  void p外注費(double x) { v_.外注費 = x; }
  double p経費() const { return v_.経費; }
  void p経費(double x) { v_.経費 = x; }
  double p兼業売上原価() const { return v_.兼業売上原価; }
  void p兼業売上原価(double x) { v_.兼業売上原価 = x; }
  double p販売費及び一般管理費() const { return v_.販売費及び一般管理費; }
  void p販売費及び一般管理費(double x) { v_.販売費及び一般管理費 = x; }
  double p受取利息配当金() const { return v_.受取利息配当金; }
  void p受取利息配当金(double x) { v_.受取利息配当金 = x; }
  double pその他の営業外収益() const { return v_.その他の営業外収益; }
  void pその他の営業外収益(double x) { v_.その他の営業外収益 = x; }
  double p支払利息割引料() const { return v_.支払利息割引料; }
  void p支払利息割引料(double x) { v_.支払利息割引料 = x; }
  double pその他の営業外費用() const { return v_.その他の営業外費用; }
  void pその他の営業外費用(double x) { v_.その他の営業外費用 = x; }
  double p特別利益() const { return v_.特別利益; }
  void p特別利益(double x) { v_.特別利益 = x; }
  double p特別損失() const { return v_.特別損失; }
  void p特別損失(double x) { v_.特別損失 = x; }
  // "法人税､住民税及び事業税"
  double p法人税住民税及び事業税() const { return v_.法人税住民税及び事業税; }
  void p法人税住民税及び事業税(double x) { v_.法人税住民税及び事業税 = x; }
  double p法人税等調整額() const { return v_.法人税等調整額; }
  void p法人税等調整額(double x) { v_.法人税等調整額 = x; }
  double p前期繰越利益() const { return v_.前期繰越利益; }
  void p前期繰越利益(double x) { v_.前期繰越利益 = x; }
  double p調整額() const { return v_.調整額; }
  void p調整額(double x) { v_.調整額 = x; }
  double p中間配当額() const { return v_.中間配当額; }
  void p中間配当額(double x) { v_.中間配当額 = x; }
  double p中間配当に伴う利益準備金() const { return v_.中間配当に伴う利益準備金; }
  void p中間配当に伴う利益準備金(double x) { v_.中間配当に伴う利益準備金 = x; }

  // Appropriation: plain = the previous period's decision, F = the base period's.
  double p配当金() const { return v_.配当金; }
  void p配当金(double x) { v_.配当金 = x; }
  double p役員賞与() const { return v_.役員賞与; }
  void p役員賞与(double x) { v_.役員賞与 = x; }
  double p利益準備金積立額() const { return v_.利益準備金積立額; }
  void p利益準備金積立額(double x) { v_.利益準備金積立額 = x; }
  double p任意積立金積立額() const { return v_.任意積立金積立額; }
  void p任意積立金積立額(double x) { v_.任意積立金積立額 = x; }
  double p積立金取崩額() const { return v_.積立金取崩額; }
  void p積立金取崩額(double x) { v_.積立金取崩額 = x; }
  double p配当金F() const { return v_.配当金F; }
  void p配当金F(double x) { v_.配当金F = x; }
  double p役員賞与F() const { return v_.役員賞与F; }
  void p役員賞与F(double x) { v_.役員賞与F = x; }
  double p利益準備金積立額F() const { return v_.利益準備金積立額F; }
  void p利益準備金積立額F(double x) { v_.利益準備金積立額F = x; }
  double p任意積立金積立額F() const { return v_.任意積立金積立額F; }
  void p任意積立金積立額F(double x) { v_.任意積立金積立額F = x; }
  double p積立金取崩額F() const { return v_.積立金取崩額F; }
  void p積立金取崩額F(double x) { v_.積立金取崩額F = x; }
  double p仕訳_法人税() const { return v_.仕訳_法人税; }
  void p仕訳_法人税(double x) { v_.仕訳_法人税 = x; }
  double p仕訳税調整() const { return v_.仕訳税調整; }
  void p仕訳税調整(double x) { v_.仕訳税調整 = x; }

  // Notes.
  double p兼業商品仕入高() const { return v_.兼業商品仕入高; }
  void p兼業商品仕入高(double x) { v_.兼業商品仕入高 = x; }
  double p兼業材料費() const { return v_.兼業材料費; }
  void p兼業材料費(double x) { v_.兼業材料費 = x; }
  double p兼業外注加工費() const { return v_.兼業外注加工費; }
  void p兼業外注加工費(double x) { v_.兼業外注加工費 = x; }
  double p当期減価償却費() const { return v_.当期減価償却費; }
  void p当期減価償却費(double x) { v_.当期減価償却費 = x; }
  double p受取手形割引高() const { return v_.受取手形割引高; }
  void p受取手形割引高(double x) { v_.受取手形割引高 = x; }
  double p引当金増減額() const { return v_.引当金増減額; }
  void p引当金増減額(double x) { v_.引当金増減額 = x; }
  double p役員報酬() const { return v_.役員報酬; }
  void p役員報酬(double x) { v_.役員報酬 = x; }
  double p交際費() const { return v_.交際費; }
  void p交際費(double x) { v_.交際費 = x; }
  double p社長借入金等() const { return v_.社長借入金等; }
  void p社長借入金等(double x) { v_.社長借入金等 = x; }
  double p特別償却準備金積立額() const { return v_.特別償却準備金積立額; }
  void p特別償却準備金積立額(double x) { v_.特別償却準備金積立額 = x; }
  double p特別償却準備金取崩額() const { return v_.特別償却準備金取崩額; }
  void p特別償却準備金取崩額(double x) { v_.特別償却準備金取崩額 = x; }
  double p特別償却準備金() const { return v_.特別償却準備金; }
  void p特別償却準備金(double x) { v_.特別償却準備金 = x; }

  // Computed items (PLAcction / PLAcctionEx).
  double p売上高計() const { return v_.売上高計; }
  double p売上原価計() const { return v_.売上原価計; }
  double p売上総利益合計() const { return v_.売上総利益合計; }
  double p営業利益() const { return v_.営業利益; }
  double p経常利益() const { return v_.経常利益; }
  double p特別損益() const { return v_.特別損益; }
  double p税引前当期利益() const { return v_.税引前当期利益; }
  double p当期利益() const { return v_.当期利益; }
  double p当期未処分利益() const { return v_.当期未処分利益; }
  double p配当賞与() const { return v_.配当賞与; }
  double p次期繰越利益() const { return v_.次期繰越利益; }
  double pZ当期減価償却費() const { return v_.Z当期減価償却費; }

  // Aggregates; postings to their aggregate names move them.
  double p流出原価() const { return v_.流出原価; }
  double p労経費() const { return v_.労経費; }
  double p兼業売上内部原価() const { return v_.兼業売上内部原価; }
  double p内部原価労務費() const { return v_.内部原価労務費; }  // account "内部原価労務費"
  double p受取利息() const { return v_.受取利息; }
  double p支払利息() const { return v_.支払利息; }
  double p営業外費用() const { return v_.営業外費用; }  // account "営業外損益"
  double pCashuFlow() const { return v_.CashuFlow; }

  // Derived on reading.
  double m税() const { return v_.法人税住民税及び事業税 + v_.法人税等調整額; }
  double pZ配当賞与() const { return v_.配当金 + v_.役員賞与; }
  // clang-format on

  // Every figure at once (statements, reports).
  const PLItems& items() const { return v_; }

 private:
  static constexpr std::size_t kPositions = store::kWorkTypeCount;

  PLItems v_;
  std::array<double, kPositions> works_{};
  std::array<std::int16_t, kPositions> grade1_{}, grade2_{}, other_{};
  std::array<std::int16_t, kPositions> set_{};  // −1 once loaded
};

}  // namespace qn::finance
