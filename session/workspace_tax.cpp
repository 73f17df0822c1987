/*
 * Turns the tax record into a list of display lines that cell reads back as a three-column
 * read-only grid. update rebuilds lines_ in a fixed order: base profit, the add-back and deduction
 * rows, taxable income, the taxes and rate before credits, the credits, then the final taxes and
 * rate, followed by the linkage lines and the automatic mode's note when present. Row 0 is the
 * head, so line k shows in row k + 1.
 */
#include "session/workspace_tax.h"

#include "app/values.h"
#include "finance/tax_run.h"

namespace qn::session {

namespace {

constexpr std::string_view kAmountMask = "###,###,##0";
// The tab's rate before credits has one decimal; the final rate, as the
// tax table prints it, two.
constexpr std::string_view kRateBeforeCreditsMask = "#0.0";
constexpr std::string_view kFinalRateMask = "#0.00";
constexpr std::string_view kRateCaption = "税引前当期利益に対する法人課税の実効税率";
// The tab shows add-back rows 1–8 and deduction rows 1–6.
constexpr std::size_t kAddBackRows = 8;
constexpr std::size_t kDeductionRows = 6;

}  // namespace

TaxView::TaxView(const TaxFigures& figures, finance::TaxMode mode) {
  update(figures, mode);
}

void TaxView::update(const TaxFigures& figures, finance::TaxMode mode) {
  using finance::TaxList;
  const finance::TaxRecord& r = figures.record;
  const store::TaxMainRecord& main = r.stored.main;
  // Cleared so a later update replaces the lines rather than appending to them.
  lines_.clear();
  auto add = [this](std::string section, std::string item, std::optional<double> amount,
                    std::string_view rateMask = {}) {
    // A non-empty rateMask marks the line as a rate; the masks passed are this file's constants,
    // which the stored view points at.
    lines_.push_back({std::move(section), std::move(item), amount, rateMask});
  };

  add("", "税引前当期利益", main.税引前当期利益);
  const auto& addBacks = r.items(TaxList::加算);
  for (std::size_t k = 0; k < kAddBackRows; ++k)
    add(k == 0 ? "加算項目" : "", addBacks.labels[k], addBacks.amounts[k]);
  const auto& deductions = r.items(TaxList::減算);
  for (std::size_t k = 0; k < kDeductionRows; ++k)
    add(k == 0 ? "減算項目" : "", deductions.labels[k], deductions.amounts[k]);
  add("", "課税所得", r.課税所得);

  add("税負担額", "法人税", r.控除前法人税);
  add("", "法人事業税", r.控除前法人事業税);
  add("", "法人住民税", r.控除前法人住民税);
  add("", "合計", r.控除前合計税額);
  add("", std::string(kRateCaption), r.控除前税率, kRateBeforeCreditsMask);

  const auto& corporate = r.items(TaxList::特控除法人税);
  const auto& inhabitant = r.items(TaxList::特控除住民税);
  // Index 0 of each credit list is the machinery credit and index 1 the other credits; the total
  // line uses the record's stored sums, not these four amounts.
  add("税額控除", "１．機械等の優遇税制（税額控除）　法人税", corporate.amounts[0]);
  add("", "１．機械等の優遇税制（税額控除）　住民税", inhabitant.amounts[0]);
  add("", "２．その他の税額控除　法人税", corporate.amounts[1]);
  add("", "２．その他の税額控除　住民税", inhabitant.amounts[1]);
  add("", "合計", main.法人税控除計 + main.住民税控除計);

  add("最終税負担額", "法人税", main.最終法人税額);
  add("", "法人事業税", main.最終法人事業税額);
  add("", "法人住民税", main.最終法人住民税額);
  add("", "合計", main.最終合計税額);
  add("", std::string(kRateCaption), main.最終税額実行税率, kFinalRateMask);

  if (figures.linkage) {
    const finance::TaxTabLinkage& l = *figures.linkage;
    add("税->PL->BS連動", "法人税､住民税及び事業税", l.plTax);
    add("", "未払法人税等", l.unpaid);
    add("", "その他流動資産", l.otherAssets);
    // A line with no amount shows only its item text.
    add("", l.message, std::nullopt);
  }
  // The automatic estimate states the assumption it rests on.
  if (mode == finance::TaxMode::Automatic)
    add("", "課税所得＝税引前当期利益＋交際費等の損金不算入額", std::nullopt);
}

CellView TaxView::cell(int row, int column) const {
  CellView c;
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return c;
  if (row == 0) {
    static constexpr std::string_view kHeads[] = {"", "項    目", "(単位：千円)"};
    c.heading = true;
    c.text = std::string(kHeads[column]);
    return c;
  }
  const Line& line = lines_[row - 1];
  if (column == 0) {
    c.text = line.section;
    // Column 0 is a heading only on a section's first line.
    c.heading = !line.section.empty();
  } else if (column == 1) {
    c.text = line.item;
  } else if (line.amount) {
    c.numeric = true;
    // Rates use their own mask plus a trailing " %"; every other amount uses the thousands mask.
    c.text = line.rateMask.empty() ? formatNumber(*line.amount, kAmountMask)
                                   : formatNumber(*line.amount, line.rateMask) + " %";
    c.negative = c.text.starts_with('-');
  }
  return c;
}

}  // namespace qn::session
