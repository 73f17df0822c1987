// The four ways the tax tab feeds a tax record: the real data, and the three
// linkage variants of a simulation, each kept under its own tax title.
#pragma once

#include "store/data_set_title.h"

#include <optional>
#include <string>
#include <string_view>

#include "finance/tax_run.h"

namespace qn::finance {

enum class TaxMode {
  RealData = 1,      // the real data of a fiscal year
  Automatic = 2,     // simulation, linkage on, manual flag off
  LinkedManual = 3,  // simulation, linkage on, manual flag on
  Manual = 4,        // simulation, linkage off
};

struct TaxModeRules {
  // Base profit = P/L 税引前当期利益 − the year-end measures (simulations).
  bool lessYearEndMeasures = false;
  // The add-back rows after row 1 and the deduction rows enter the run.
  bool itemRowsUsed = false;
  bool creditsUsed = false;
  bool creditsEditable = false;
  // Appended to the simulation's title; empty: the data set's own title.
  std::string_view titleSuffix;
};

const TaxModeRules& taxModeRules(TaxMode mode);

TaxMode taxModeOf(bool isSimulation, bool linkageOn, bool manualFlag);

// "ｼﾐｭﾚｰｼｮﾝ-001" + ":連動ON/自動"; the real data keeps its own title.
store::DataSetTitle taxTitle(const store::DataSetTitle& dataSet, TaxMode mode);
// The mode a stored tax title belongs to; nullopt for a title of no mode
// (such as a simulation's history copy).
std::optional<TaxMode> taxModeOfTitle(const store::DataSetTitle& title);

double taxBaseProfit(TaxMode mode, double plProfit, double yearEndMeasures);

// Prepares a record for the run: its base profit, and zero amounts in the
// rows the mode does not use (the automatic variant keeps only the
// entertainment add-back, which the run computes).
void applyTaxMode(TaxMode mode, double plProfit, double yearEndMeasures, TaxRecord& record);

}  // namespace qn::finance
