/*
 * Builds the analysis statements from a pair of periods, previous and base. Each period's P/L and
 * B/S are wrapped in a Period, which also holds the stored P/L record with the sheet totals
 * recomputed. Fixed row tables pair each label with a figure function, and addRows evaluates every
 * function for both periods into the statement's blocks. A second part uses the base period alone
 * to build the compact entries. Each entry carries its share of income, expenses, sales, total
 * assets or liabilities-and-capital. A Period holds references to the models, so it is kept only
 * inside of().
 */
#include "finance/analysis_statement.h"

#include <stdexcept>

#include "app/values.h"
#include "finance/statement_totals.h"

namespace qn::finance {

namespace {

// One period as the sheet reads it: the models, and the stored form of the
// P/L with the P/L sheet's own totals (its 売上原価計 leaves 販売費及び一般管理費
// below gross profit) and the period's own appropriation carried forward.
struct Period {
  // These are references, so the models passed in must outlive the Period.
  const finance::損益計算書& pl;
  const finance::貸借対照表& bs;
  store::PLRecord sheet;

  // writeTo fills the record first, and the totals are then recomputed over what it wrote. This is
  // why the sheet's 売上原価計 and 売上総利益合計 can differ from the model's own.
  Period(const finance::損益計算書& p, const finance::貸借対照表& b) : pl(p), bs(b) {
    pl.writeTo(sheet);
    recomputePlSheetTotals(sheet);
  }
};

using Figure = double (*)(const Period&);
// Each figure is a capture-less lambda converted to a plain function pointer taking the Period.
struct RowDef {
  std::string_view label;
  Figure figure;  // nullptr: a section head
};

// clang-format off
const RowDef kAssets[] = {
    {"（資産の部）", nullptr},
    {"流動資産", nullptr},
    {"現金預金", [](const Period& p) { return p.bs.p現預金(); }},
    {"受取手形", [](const Period& p) { return p.bs.p受取手形(); }},
    {"完成工事未収入金", [](const Period& p) { return p.bs.p完成工事未収入金(); }},
    {"売掛金", [](const Period& p) { return p.bs.p売掛金(); }},
    {"有価証券", [](const Period& p) { return p.bs.p有価証券(); }},
    {"未成工事支出金", [](const Period& p) { return p.bs.p未成工事支出金(); }},
    {"短期貸付金", [](const Period& p) { return p.bs.p短期貸付金(); }},
    {"その他流動資産", [](const Period& p) { return p.bs.pその他流動資産(); }},
    {"貸倒引当金", [](const Period& p) { return p.bs.p貸倒引当金(); }},
    {"流動資産合計", [](const Period& p) { return p.bs.p流動資産合計(); }},
    {"固定資産", nullptr},
    {"有形固定資産", [](const Period& p) { return p.bs.p有形固定資産(); }},
    {"（うち土地）", [](const Period& p) { return p.bs.p土地(); }},
    {"無形固定資産", [](const Period& p) { return p.bs.p無形固定資産(); }},
    {"投資有価証券", [](const Period& p) { return p.bs.p投資有価証券(); }},
    {"長期貸付金", [](const Period& p) { return p.bs.p長期貸付金(); }},
    {"保険積立金", [](const Period& p) { return p.bs.p保険積立金(); }},
    {"その他固定資産", [](const Period& p) { return p.bs.pその他固定資産(); }},
    {"貸倒引当金(固定資産)", [](const Period& p) { return p.bs.p固産引当金(); }},
    {"固定資産合計", [](const Period& p) { return p.bs.p固定資産合計(); }},
    {"繰延資産合計", [](const Period& p) { return p.bs.p繰延資産合計(); }},
    // Five empty rows keep 資産合計 level with 負債・資本合計.
    {"", nullptr}, {"", nullptr}, {"", nullptr}, {"", nullptr}, {"", nullptr},
    {"資産合計", [](const Period& p) { return p.bs.p資産合計(); }},
};

// Two rows share the label 引当金, one current and one fixed, and only their position tells them
// apart. Nothing should look these rows up by label.
const RowDef kLiabilities[] = {
    {"（負債の部）", nullptr},
    {"流動負債", nullptr},
    {"支払手形", [](const Period& p) { return p.bs.p支払手形(); }},
    {"工事未払金", [](const Period& p) { return p.bs.p工事未払金(); }},
    {"買掛金", [](const Period& p) { return p.bs.p買掛金(); }},
    {"短期借入金", [](const Period& p) { return p.bs.p短期借入金(); }},
    {"未払金", [](const Period& p) { return p.bs.p未払金(); }},
    {"未払法人税等", [](const Period& p) { return p.bs.p未払法人税等(); }},
    {"未成工事受入金", [](const Period& p) { return p.bs.p未成工事受入金(); }},
    {"引当金", [](const Period& p) { return p.bs.p引当金1(); }},
    {"その他流動負債", [](const Period& p) { return p.bs.pその他流動負債(); }},
    {"流動負債合計", [](const Period& p) { return p.bs.p流動負債合計(); }},
    {"固定負債", nullptr},
    {"長期借入金", [](const Period& p) { return p.bs.p長期借入金(); }},
    {"社債", [](const Period& p) { return p.bs.p社債(); }},
    {"引当金", [](const Period& p) { return p.bs.p引当金2(); }},
    {"その他固定負債", [](const Period& p) { return p.bs.pその他固定負債(); }},
    {"固定負債合計", [](const Period& p) { return p.bs.p固定負債合計(); }},
    {"負債合計", [](const Period& p) { return p.bs.p負債合計(); }},
    {"（資本の部）", nullptr},
    {"資本金", [](const Period& p) { return p.bs.p資本金(); }},
    {"資本準備金", [](const Period& p) { return p.bs.p資本準備金(); }},
    {"利益準備金", [](const Period& p) { return p.bs.p利益準備金(); }},
    {"任意積立金", [](const Period& p) { return p.bs.p任意積立金(); }},
    {"当期未処分利益", [](const Period& p) { return p.bs.p当期末処分利益(); }},
    {"評価差額金", [](const Period& p) { return p.bs.p評価差額金(); }},
    {"自己株式", [](const Period& p) { return p.bs.p自己株式(); }},
    {"資本合計", [](const Period& p) { return p.bs.p資本合計(); }},
    {"負債・資本合計", [](const Period& p) { return p.bs.p負債資本合計(); }},
};

// 売上原価計 and 売上総利益 come from the recomputed sheet record. Every other figure is read from the
// model.
const RowDef kProfitAndLoss[] = {
    {"売上高", nullptr},
    {"完成工事高", [](const Period& p) { return p.pl.p完成工事高(); }},
    {"兼業売上高", [](const Period& p) { return p.pl.p兼業売上高(); }},
    {"売上高計", [](const Period& p) { return p.pl.p売上高計(); }},
    {"売上原価", nullptr},
    {"材料費", [](const Period& p) { return p.pl.p材料費(); }},
    {"労務費", [](const Period& p) { return p.pl.p労務費(); }},
    {"（うち労務外注費）", [](const Period& p) { return p.pl.pうち労務外注費(); }},
    {"外注費", [](const Period& p) { return p.pl.p外注費(); }},
    {"経費", [](const Period& p) { return p.pl.p経費(); }},
    {"兼業売上原価", [](const Period& p) { return p.pl.p兼業売上原価(); }},
    {"売上原価計", [](const Period& p) { return p.sheet.売上原価計; }},
    {"売上総利益", [](const Period& p) { return p.sheet.売上総利益合計; }},
    {"販売費及び一般管理費", [](const Period& p) { return p.pl.p販売費及び一般管理費(); }},
    {"営業利益", [](const Period& p) { return p.pl.p営業利益(); }},
    {"営業外損益", nullptr},
    {"受取利息配当金", [](const Period& p) { return p.pl.p受取利息配当金(); }},
    {"その他営業外収益", [](const Period& p) { return p.pl.pその他の営業外収益(); }},
    {"支払利息割引料", [](const Period& p) { return p.pl.p支払利息割引料(); }},
    {"その他営業外費用", [](const Period& p) { return p.pl.pその他の営業外費用(); }},
    {"経常利益", [](const Period& p) { return p.pl.p経常利益(); }},
    {"特別利益", [](const Period& p) { return p.pl.p特別利益(); }},
    {"特別損失", [](const Period& p) { return p.pl.p特別損失(); }},
    {"税引前当期利益", [](const Period& p) { return p.pl.p税引前当期利益(); }},
    {"法人税､住民税及び事業税", [](const Period& p) { return p.pl.p法人税住民税及び事業税(); }},
    {"法人税等調整額", [](const Period& p) { return p.pl.p法人税等調整額(); }},
    {"当期利益", [](const Period& p) { return p.pl.p当期利益(); }},
    {"前期繰越利益", [](const Period& p) { return p.pl.p前期繰越利益(); }},
    {"調整額", [](const Period& p) { return p.pl.p調整額(); }},
    {"当期未処分利益", [](const Period& p) { return p.pl.p当期未処分利益(); }},
};

// Each period's own decision (the F items), as its record carries it.
const RowDef kAppropriation[] = {
    {"当期未処分利益", [](const Period& p) { return p.pl.p当期未処分利益(); }},
    {"配当金", [](const Period& p) { return p.pl.p配当金F(); }},
    {"役員賞与", [](const Period& p) { return p.pl.p役員賞与F(); }},
    {"利益準備金積立額", [](const Period& p) { return p.pl.p利益準備金積立額F(); }},
    {"任意積立金積立額", [](const Period& p) { return p.pl.p任意積立金積立額F(); }},
    {"積立金取崩額", [](const Period& p) { return p.pl.p積立金取崩額F(); }},
    {"次期繰越利益", [](const Period& p) { return p.sheet.次期繰越利益; }},
};

// These notes are always listed. kExtendedNotes are appended after them only when extended items
// are asked for.
const RowDef kNotes[] = {
    {"兼業商品仕入高", [](const Period& p) { return p.pl.p兼業商品仕入高(); }},
    {"兼業材料費", [](const Period& p) { return p.pl.p兼業材料費(); }},
    {"兼業外注加工費", [](const Period& p) { return p.pl.p兼業外注加工費(); }},
    {"当期減価償却実施額", [](const Period& p) { return p.pl.p当期減価償却費(); }},
    {"引当金増減額", [](const Period& p) { return p.pl.p引当金増減額(); }},
    {"受取手形割引高", [](const Period& p) { return p.pl.p受取手形割引高(); }},
    {"役員報酬", [](const Period& p) { return p.pl.p役員報酬(); }},
    {"交際費", [](const Period& p) { return p.pl.p交際費(); }},
};

const RowDef kExtendedNotes[] = {
    {"社長借入金等", [](const Period& p) { return p.pl.p社長借入金等(); }},
    {"特別償却準備金積立額", [](const Period& p) { return p.pl.p特別償却準備金積立額(); }},
    {"特別償却準備金取崩額", [](const Period& p) { return p.pl.p特別償却準備金取崩額(); }},
};
// clang-format on

template <std::size_t N>
void addRows(std::vector<AnalysisRow>& out, const RowDef (&rows)[N], const Period& previous,
             const Period& base) {
  // Each definition yields exactly one row, in table order. A heading calls no figure function and
  // keeps both amounts at 0.
  for (const RowDef& d : rows) {
    AnalysisRow r;
    r.label = d.label;
    r.heading = d.figure == nullptr;
    if (!r.heading) {
      r.previous = d.figure(previous);
      r.base = d.figure(base);
    }
    out.push_back(r);
  }
}

// Without `whole`, the share stays empty and shareText stays "". With it, amount 250 of whole 1000
// gives 25, shown as "25.0 %".
AnalysisEntry makeEntry(std::string_view label, double amount, std::optional<double> whole) {
  AnalysisEntry e{label, amount, std::nullopt, ""};
  if (whole) {
    e.share = shareOf(amount, *whole);
    e.shareText = formatNumber(*e.share, "#0.0") + " %";
  }
  return e;
}

}  // namespace

// A zero on either side gives 0 rather than a division. A negative amount gives a negative share:
// −50 of 200 gives −25.
double shareOf(double amount, double whole) {
  if (amount == 0 || whole == 0) return 0;
  return amount / whole * 100;
}

AnalysisStatement AnalysisStatement::of(const PeriodPair& data, bool extendedItems) {
  // Both Periods are built up front, so each recomputes its sheet totals once for every block.
  const Period previous(data.plPrevious, data.bsPrevious);
  const Period base(data.pl, data.bs);
  AnalysisStatement s;
  addRows(s.assets_, kAssets, previous, base);
  addRows(s.liabilities_, kLiabilities, previous, base);
  addRows(s.profitAndLoss_, kProfitAndLoss, previous, base);
  addRows(s.appropriation_, kAppropriation, previous, base);
  addRows(s.notes_, kNotes, previous, base);
  if (extendedItems) addRows(s.notes_, kExtendedNotes, previous, base);
  // Only the base period's B/S is compared here; the previous period's balance is not checked.
  s.balanceDifference_ = data.bs.p資産合計() - data.bs.p負債資本合計();

  const finance::損益計算書& p = data.pl;
  const finance::貸借対照表& b = data.bs;
  const double sales = p.p売上高計();
  const double nonOperatingIncome = p.p受取利息配当金() + p.pその他の営業外収益();
  const double income = sales + nonOperatingIncome + p.p特別利益();
  // Cost of sales is taken from the sheet totals, so this entry agrees with the P/L block's 売上原価計
  // row.
  const double costOfSales = base.sheet.売上原価計;
  const double nonOperatingExpenses = p.pその他の営業外費用() + p.p支払利息割引料();
  const double tax = p.p法人税住民税及び事業税();
  // Example: cost of sales 600, SG&A 200, non-operating expenses 30, special loss 10 and tax 40
  // give 880. Each of these entries is then shown as a share of 880.
  const double expenses =
      costOfSales + p.p販売費及び一般管理費() + nonOperatingExpenses + p.p特別損失() + tax;
  const double assets = b.p資産合計();
  const double liabilitiesAndCapital = b.p負債資本合計();
  const double capitalSurplus = b.p資本準備金();
  const double retained = b.p利益準備金() + b.p任意積立金() + b.p当期末処分利益();
  // Capital is summed here from its parts rather than read from p資本合計. 自己株式 is added as stored, so
  // the sign it carries in the record decides whether it reduces capital.
  const double capital = b.p資本金() + capitalSurplus + retained + b.p評価差額金() + b.p自己株式();

  // The order is fixed. Parenthesised profit entries are shares of sales, income and cost entries
  // are shares of their totals, and B/S entries are shares of total assets or of
  // liabilities-and-capital. Every label in the list is distinct.
  s.entries_ = {
      makeEntry("売上高計", sales, income),
      makeEntry("営業外収益", nonOperatingIncome, income),
      makeEntry("特別利益", p.p特別利益(), income),
      makeEntry("収入合計", income, income),
      makeEntry("売上原価計", costOfSales, expenses),
      makeEntry("（売上総利益）", base.sheet.売上総利益合計, sales),
      makeEntry("販管費", p.p販売費及び一般管理費(), expenses),
      makeEntry("（営業利益）", p.p営業利益(), sales),
      makeEntry("営業外費用", nonOperatingExpenses, expenses),
      makeEntry("特別損失", p.p特別損失(), expenses),
      makeEntry("（税引前当期利益）", p.p税引前当期利益(), sales),
      makeEntry("法人税・住民税及び事業税", tax, expenses),
      makeEntry("支出合計", expenses, expenses),
      makeEntry("当期利益", p.p当期利益(), income),
      makeEntry("流動資産合計", b.p流動資産合計(), assets),
      makeEntry("固定資産合計", b.p固定資産合計(), assets),
      makeEntry("繰延資産合計", b.p繰延資産合計(), assets),
      makeEntry("資産合計", assets, assets),
      makeEntry("流動負債合計", b.p流動負債合計(), liabilitiesAndCapital),
      makeEntry("固定負債合計", b.p固定負債合計(), liabilitiesAndCapital),
      makeEntry("負債合計", b.p負債合計(), liabilitiesAndCapital),
      makeEntry("資本金", b.p資本金(), liabilitiesAndCapital),
      makeEntry("資本剰余金", capitalSurplus, liabilitiesAndCapital),
      makeEntry("利益剰余金", retained, liabilitiesAndCapital),
      makeEntry("自己株式", b.p自己株式(), liabilitiesAndCapital),
      makeEntry("資本合計", capital, liabilitiesAndCapital),
      makeEntry("負債・資本合計", liabilitiesAndCapital, std::nullopt),
      makeEntry("有利子負債", b.p短期借入金() + b.p長期借入金() + b.p社債() + p.p受取手形割引高(),
                std::nullopt),
  };
  return s;
}

// A linear search that returns the first entry whose label matches exactly.
const AnalysisEntry& AnalysisStatement::entry(std::string_view label) const {
  for (const AnalysisEntry& e : entries_)
    if (e.label == label) return e;
  throw std::out_of_range("no analysis entry " + std::string(label));
}

}  // namespace qn::finance
