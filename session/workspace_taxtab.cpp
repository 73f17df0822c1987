#include "session/workspace_taxtab.h"

#include <algorithm>
#include <utility>

#include "app/values.h"
#include "finance/dataset_tax.h"
#include "finance/tax_labels.h"
#include "session/linked_data_set.h"
#include "finance/statement_totals.h"

namespace qn::session {

namespace {

using finance::TaxList;
using finance::TaxMode;
constexpr std::string_view kFinalRateMask = "#0.00";

// A simulation's variants in the order the data set keeps them.
constexpr std::array<TaxMode, 3> kVariantModes = {TaxMode::Automatic, TaxMode::LinkedManual,
                                                  TaxMode::Manual};

std::size_t variantIndex(TaxMode mode) {
  const auto at = std::find(kVariantModes.begin(), kVariantModes.end(), mode);
  return at == kVariantModes.end() ? 0 : static_cast<std::size_t>(at - kVariantModes.begin());
}

// The year-end measures' slot of a mode: the variant whose title suffix
// the "税務2_勘どころ" rows carry.
std::optional<std::size_t> tipsIndex(TaxMode mode) {
  const std::string_view suffix = finance::taxModeRules(mode).titleSuffix;
  if (suffix.empty()) return std::nullopt;
  const auto& suffixes = store::kTaxTipsSuffixes;
  const auto at = std::find(suffixes.begin(), suffixes.end(), suffix);
  if (at == suffixes.end()) return std::nullopt;
  return static_cast<std::size_t>(at - suffixes.begin());
}

std::vector<std::string> texts(auto const& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

}  // namespace

TaxTab::TaxTab(WorkspaceContext& ctx, const store::DataSet& realData, bool linkage, bool manual)
    : ctx_(ctx), real_(realData), linkage_(linkage), manual_(manual) {
  compute();
}

finance::TaxMode TaxTab::mode() const {
  return finance::taxModeOf(ctx_.simulation, linkage_, manual_);
}

void TaxTab::setMode(bool linkage, bool manual) {
  linkage_ = linkage;
  manual_ = manual;
  compute();
}

bool TaxTab::usesYearEndMeasures() const {
  return tipsSlot().has_value();
}

const std::vector<std::string>& TaxTab::addBackLabels() {
  static const std::vector<std::string> labels = texts(finance::kAddBackLabels);
  return labels;
}

const std::vector<std::string>& TaxTab::deductionLabels() {
  static const std::vector<std::string> labels = texts(finance::kDeductionLabels);
  return labels;
}

store::TaxSet& TaxTab::variant() {
  store::DataSet& ds = ctx_.ds;
  const std::size_t index = ctx_.simulation ? variantIndex(mode()) : 0;
  // A loaded data set has every variant; a copy without one starts it from
  // the real data's record under the variant's title, as a load would.
  while (ds.taxVariants.size() <= index) {
    store::TaxSet v = ds.realTax;
    if (ctx_.simulation) {
      if (auto title = store::DataSetTitle::parse(ds.key.title)) {
        store::DataSetKey key = ds.realTax.main.key;
        key.title = finance::taxTitle(*title, kVariantModes[ds.taxVariants.size()]).text();
        store::setKey(v, key);
      }
    }
    ds.taxVariants.push_back(std::move(v));
  }
  if (ds.saveTaxVariant.size() < ds.taxVariants.size())
    ds.saveTaxVariant.resize(ds.taxVariants.size(), true);
  return ds.taxVariants[index];
}

std::optional<std::size_t> TaxTab::tipsSlot() const {
  return ctx_.simulation ? tipsIndex(mode()) : std::nullopt;
}

store::TaxTipsRecord* TaxTab::tips() {
  const auto slot = tipsSlot();
  return slot ? &ctx_.ds.taxTips[*slot] : nullptr;
}

const store::TaxTipsRecord* TaxTab::yearEndMeasures() const {
  const auto slot = tipsSlot();
  return slot ? &ctx_.ds.taxTips[*slot] : nullptr;
}

double TaxTab::yearEndMeasuresTotal() const {
  const store::TaxTipsRecord* t = yearEndMeasures();
  return t ? finance::yearEndMeasuresOf(*t) : 0;
}

std::string TaxTab::yearEndMeasureLabel(std::size_t row) const {
  const auto& items = ctx_.app.lookups.taxTips;
  return row < items.size() ? items[row].item : std::string();
}

std::string_view TaxTab::note() const {
  return mode() == TaxMode::Automatic ? kAutomaticTaxNote : std::string_view();
}

bool TaxTab::editableItem(TaxList list, std::size_t slot) const {
  const finance::TaxModeRules& rules = finance::taxModeRules(mode());
  switch (list) {
    case TaxList::加算:
      return rules.itemRowsUsed && slot >= kFirstEditableAddBack && slot <= kLastEditableAddBack;
    case TaxList::減算:
      return rules.itemRowsUsed && slot < kEditableDeductions;
    case TaxList::特控除法人税:
    case TaxList::特控除住民税:
      return rules.creditsEditable && slot < kEditableCredits;
  }
  return false;
}

bool TaxTab::setItemLabel(TaxList list, std::size_t slot, std::string_view label) {
  if (list != TaxList::加算 && list != TaxList::減算) return false;  // fixed captions
  if (!editableItem(list, slot)) return false;
  store::TaxItemsRecord& items = variant().items[static_cast<std::size_t>(list)];
  const std::string text(trimBlanks(label));
  // The cell is a list: one of its entries, nothing (the row is cleared),
  // or the label the row has already (a record from elsewhere keeps its own).
  const std::vector<std::string>& offered =
      list == TaxList::加算 ? addBackLabels() : deductionLabels();
  if (!text.empty() && text != items.labels[slot] &&
      std::find(offered.begin(), offered.end(), text) == offered.end())
    return false;
  items.labels[slot] = text;
  compute();
  return true;
}

bool TaxTab::setItemAmount(TaxList list, std::size_t slot, double amount) {
  if (!editableItem(list, slot)) return false;
  variant().items[static_cast<std::size_t>(list)].amounts[slot] = amount;
  compute();
  return true;
}

bool TaxTab::setYearEndMeasure(std::size_t row, double amount) {
  store::TaxTipsRecord* t = tips();
  if (t == nullptr || row >= kYearEndMeasureRows) return false;
  t->amounts[row] = amount;
  // The twelfth slot keeps the total the tab shows in row 12.
  t->amounts[store::kTaxTipCount - 1] = finance::yearEndMeasuresOf(*t);
  compute();
  return true;
}

bool TaxTab::setMachineCredits(double againstCorporateTax, double againstInhabitantTax) {
  if (!finance::taxModeRules(mode()).creditsUsed) return false;
  store::TaxSet& v = variant();
  v.items[static_cast<std::size_t>(TaxList::特控除法人税)].amounts[0] = againstCorporateTax;
  v.items[static_cast<std::size_t>(TaxList::特控除住民税)].amounts[0] = againstInhabitantTax;
  compute();
  return true;
}

void TaxTab::compute() {
  store::DataSet& ds = ctx_.ds;
  const TaxMode m = mode();
  variant();  // the run reads the mode's own record, never a stand-in
  if (linksStatements() && !ds.pl.empty() && !ds.bs.empty()) {
    finance::SimulationTax t = applyTaxLinkage(ds, real_, m);
    // The linkage wrote the base period through the statement models; the
    // grids show their own totals, and every period with them.
    finance::recomputeStatements(ds);
    record_ = std::move(t.record);
    linked_ = std::move(t.linkage);
  } else {
    record_ = finance::computeDataSetTax(ds, m);
    linked_.reset();
  }
  // What a save writes: the computed record under the mode's title. A mode
  // whose run leaves the credits out keeps the stored ones (the equipment
  // navigator's machine credit stays for the modes that count it).
  store::TaxSet& v = variant();
  const store::TaxSet kept = v;
  v = record_.stored;
  if (!finance::taxModeRules(m).creditsUsed)
    for (std::size_t list : {store::kCorporateCreditList, store::kInhabitantCreditList})
      v.items[list] = kept.items[list];
  if (m == TaxMode::RealData) ds.realTax = record_.stored;
}

void recomputeDerivedFigures(store::DataSet& ds, const store::DataSet& realData,
                             const AppContext& app, bool linkage, bool manual) {
  finance::recomputeStatements(ds);
  if (ds.pl.empty() || ds.bs.empty()) return;
  WorkspaceContext ctx{ds, app};
  ctx.simulation = ds.isSimulation();
  // The tab computes on being made.
  const TaxTab tab(ctx, realData, linkage, manual);
}

std::array<std::string, 5> TaxTab::resultLabels() const {
  return {formatNumber(finalCorporateTax(), kAmountMask),
          formatNumber(finalEnterpriseTax(), kAmountMask),
          formatNumber(finalInhabitantTax(), kAmountMask), formatNumber(finalTotal(), kAmountMask),
          formatNumber(finalRate(), kFinalRateMask) + " %"};
}

}  // namespace qn::session
