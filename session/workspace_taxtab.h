// The tax tab of the data-entry workspace ("税 額 表"): the add-back and
// deduction grid SpreadZeiBethu, the year-end measures grid ZeiSymSpread
// and the five result labels, over the working copy's tax record of the
// current mode. Every accepted edit reruns the tax run on that record (the
// record a save writes) and, for a simulation with the tax linkage on,
// carries the changed tax into the base period's P/L and B/S. Amounts are
// thousands of yen.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/linkage.h"
#include "finance/tax_mode.h"
#include "finance/tax_run.h"
#include "session/workspace_context.h"
#include "session/workspace_taxtab_grid.h"
#include "session/workspace_taxtab_measures.h"
#include "store/dataset.h"

namespace qn::session {

// The status line while a simulation's tax is carried into its statements.
inline constexpr std::string_view kTaxLinkedStatus = "税->PL->BS連動しています。";
// What the automatic estimate assumes, stated on the tab in that mode.
inline constexpr std::string_view kAutomaticTaxNote =
    "課税所得＝税引前当期利益＋交際費等の損金不算入額";

// The item slots the tab edits (from 0: slot k is row k + 1 of the list).
// Add-back slot 0 is the computed non-deductible entertainment.
inline constexpr std::size_t kFirstEditableAddBack = 1, kLastEditableAddBack = 7;
inline constexpr std::size_t kEditableDeductions = 6;
inline constexpr std::size_t kEditableCredits = 2;  // machine credit, other credits
inline constexpr std::size_t kYearEndMeasureRows = 11;

class TaxTab {
 public:
  // `realData` is the real data of the same fiscal year, which a linked
  // simulation's estimate is compared with (the real data's own tab never
  // reads it); it must outlive the tab. `linkage` is the tax linkage option
  // of simulations, `manual` the tax column choice ("手入力"). Prepares the
  // tab and computes it, linkage included.
  TaxTab(WorkspaceContext& ctx, const store::DataSet& realData, bool linkage, bool manual);
  TaxTab(const TaxTab&) = delete;
  TaxTab& operator=(const TaxTab&) = delete;

  finance::TaxMode mode() const;
  bool linkage() const { return linkage_; }
  bool manual() const { return manual_; }
  // The options window chose "自動計算" / "手入力" or ticked the
  // simulation's linkage box: the tab is prepared again in the new mode.
  void setMode(bool linkage, bool manual);

  // A simulation whose tax the tab carries into the base period: the P/L's
  // 法人税､住民税及び事業税 is then not the user's (PlGrids::setTaxLinked).
  bool linksStatements() const { return ctx_.simulation && linkage_; }
  // The main frame's status line meanwhile: kTaxLinkedStatus, else empty.
  std::string_view status() const {
    return linksStatements() ? kTaxLinkedStatus : std::string_view();
  }
  // The manual variants deduct the year-end measures from the base profit.
  bool usesYearEndMeasures() const;

  TaxGrid& SpreadZeiBethu() { return grid_; }
  const TaxGrid& SpreadZeiBethu() const { return grid_; }
  YearEndMeasuresGrid& ZeiSymSpread() { return measures_; }
  const YearEndMeasuresGrid& ZeiSymSpread() const { return measures_; }

  // The texts the label cells offer, in the order they are listed.
  static const std::vector<std::string>& addBackLabels();
  static const std::vector<std::string>& deductionLabels();

  // Whether the user may type into that slot of a list in this mode.
  bool editableItem(finance::TaxList list, std::size_t slot) const;

  // ---- edits of the current mode's record; each reruns the computation.
  // False (nothing changed) when the mode does not let the row be edited or
  // the slot is not one the tab shows.
  bool setItemLabel(finance::TaxList list, std::size_t slot, std::string_view label);
  bool setItemAmount(finance::TaxList list, std::size_t slot, double amount);
  // Row 0 … 10 of the year-end measures.
  bool setYearEndMeasure(std::size_t row, double amount);
  // The equipment navigator's machine-investment credits (row 1 of both
  // credit lists); taken in every mode that uses credits, read-only or not.
  bool setMachineCredits(double againstCorporateTax, double againstInhabitantTax);

  // The computation with its linkage (SpreadZeiExq): the tax run on the
  // current mode's record, which goes back into the working copy; for a
  // linked simulation the base period's P/L tax, 未払法人税等 and
  // その他流動資産 follow, with every total after them.
  void compute();

  // The record of the last computation.
  const finance::TaxRecord& record() const { return record_; }
  // What the last computation wrote into the statements (linked only).
  const std::optional<finance::TaxTabLinkage>& linkageFigures() const { return linked_; }
  // The year-end measures of the current mode; nothing for a mode without.
  const store::TaxTipsRecord* yearEndMeasures() const;
  double yearEndMeasuresTotal() const;
  // Row 0 … 10 of the year-end measures: the item of the reference list
  // "税務の勘どころ" read at start-up (empty beyond the list).
  std::string yearEndMeasureLabel(std::size_t row) const;
  // kAutomaticTaxNote in the automatic mode, else empty.
  std::string_view note() const;

  // The five result labels: the final taxes after credits and the rate.
  double finalCorporateTax() const { return record_.stored.main.最終法人税額; }
  double finalEnterpriseTax() const { return record_.stored.main.最終法人事業税額; }
  double finalInhabitantTax() const { return record_.stored.main.最終法人住民税額; }
  double finalTotal() const { return record_.stored.main.最終合計税額; }
  double finalRate() const { return record_.stored.main.最終税額実行税率; }  // percent
  // The same as shown: amounts "###,###,##0", the rate "#0.00" + " %".
  std::array<std::string, 5> resultLabels() const;

 private:
  // The working copy's record of the current mode (made as a load makes
  // it when the copy has none).
  store::TaxSet& variant();
  // The working copy's year-end measures of the current mode, if it has any.
  std::optional<std::size_t> tipsSlot() const;
  store::TaxTipsRecord* tips();

  WorkspaceContext& ctx_;
  const store::DataSet& real_;
  bool linkage_ = true;
  bool manual_ = false;
  finance::TaxRecord record_;
  std::optional<finance::TaxTabLinkage> linked_;
  TaxGrid grid_{*this};
  YearEndMeasuresGrid measures_{*this};
};

// Brings every figure derived from a data set's entries up to date, as the
// workspace does after each edit: the statements' totals (the P/L sheet's
// own included), then the tax of the mode `linkage` and `manual` give, with
// its linkage for a linked simulation, into the record a save writes. An
// approved slip runs it before its save, so the file never keeps figures of
// the slip before. `realData` is the real data of the same year.
void recomputeDerivedFigures(store::DataSet& ds, const store::DataSet& realData,
                             const AppContext& app, bool linkage, bool manual);

}  // namespace qn::session
