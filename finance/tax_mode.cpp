/*
 * Holds the fixed rules of each tax mode and converts between modes, flags and titles. A table
 * indexed by mode − 1 says, for each mode, whether the base profit drops the year-end measures,
 * whether the item rows and credits enter, and which suffix the stored title carries. taxModeOf
 * picks a mode from the simulation flags, taxTitle and taxModeOfTitle go between a mode and a
 * title, and applyTaxMode uses the rules to prepare a record before the run.
 */
#include "finance/tax_mode.h"

#include <array>

namespace qn::finance {

namespace {

using store::kTaxVariantSuffixes;

// Indexed by mode − 1. Linked manual shows the credits read-only: they come
// from the equipment navigator.
const std::array<TaxModeRules, 4> kRules = {{
    {.lessYearEndMeasures = false,
     .itemRowsUsed = true,
     .creditsUsed = true,
     .creditsEditable = true,
     .titleSuffix = ""},
    {.lessYearEndMeasures = true,
     .itemRowsUsed = false,
     .creditsUsed = false,
     .creditsEditable = false,
     .titleSuffix = kTaxVariantSuffixes[0]},
    {.lessYearEndMeasures = true,
     .itemRowsUsed = true,
     .creditsUsed = true,
     .creditsEditable = false,
     .titleSuffix = kTaxVariantSuffixes[1]},
    {.lessYearEndMeasures = true,
     .itemRowsUsed = true,
     .creditsUsed = true,
     .creditsEditable = true,
     .titleSuffix = kTaxVariantSuffixes[2]},
}};

// The real data is not in this list: its title is recognized earlier through isRealData, so only
// the three simulation variants are matched against a title's rest.
constexpr std::array<TaxMode, 3> kVariantModes = {TaxMode::Automatic, TaxMode::LinkedManual,
                                                  TaxMode::Manual};

}  // namespace

// Relies on the enum's values 1–4: RealData reads kRules[0] and Manual reads kRules[3].
const TaxModeRules& taxModeRules(TaxMode mode) {
  return kRules[static_cast<int>(mode) - 1];
}

TaxMode taxModeOf(bool isSimulation, bool linkageOn, bool manualFlag) {
  if (!isSimulation) return TaxMode::RealData;
  if (!linkageOn) return TaxMode::Manual;
  return manualFlag ? TaxMode::LinkedManual : TaxMode::Automatic;
}

store::DataSetTitle taxTitle(const store::DataSetTitle& dataSet, TaxMode mode) {
  return dataSet.base().variant(taxModeRules(mode).titleSuffix);
}

std::optional<TaxMode> taxModeOfTitle(const store::DataSetTitle& title) {
  if (title.isRealData()) return TaxMode::RealData;
  for (TaxMode mode : kVariantModes)
    if (title.rest() == taxModeRules(mode).titleSuffix) return mode;
  return std::nullopt;
}

// Example: Automatic with a P/L profit of 5000 and year-end measures of 800 gives 4200, while
// RealData gives 5000.
double taxBaseProfit(TaxMode mode, double plProfit, double yearEndMeasures) {
  return taxModeRules(mode).lessYearEndMeasures ? plProfit - yearEndMeasures : plProfit;
}

void applyTaxMode(TaxMode mode, double plProfit, double yearEndMeasures, TaxRecord& record) {
  const TaxModeRules& rules = taxModeRules(mode);
  record.stored.main.税引前当期利益 = taxBaseProfit(mode, plProfit, yearEndMeasures);
  if (!rules.itemRowsUsed) {
    auto& addBacks = record.items(TaxList::加算).amounts;
    // Starts at 1 because slot 0 is the entertainment add-back, which the run overwrites with its
    // computed amount.
    for (std::size_t k = 1; k < addBacks.size(); ++k) addBacks[k] = 0;
    record.items(TaxList::減算).amounts.fill(0);
  }
  if (!rules.creditsUsed) {
    record.items(TaxList::特控除法人税).amounts.fill(0);
    record.items(TaxList::特控除住民税).amounts.fill(0);
  }
}

}  // namespace qn::finance
