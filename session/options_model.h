// The options window's rules: what it shows when it opens, which controls
// are enabled, what "更新" checks and stores and what closing writes. The
// window only shows this object and forwards its clicks.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/context.h"

namespace qn {
class SettingsStore;
class UserDialogs;
}  // namespace qn

namespace qn::session {

// The tax switches the program keeps in memory (read at start-up, changed
// by the options): the linkage of real data (stored, consulted by nothing)
// and of simulations, and the tax column choice (memory only).
struct TaxSwitches {
  int linkReal = 0;        // 税務計算連動/sReal連動
  int linkSimulation = 1;  // 税務計算連動/sSymu連動
  int manual = 0;          // 0 "自動計算", 1 "手入力"
};
TaxSwitches readTaxSwitches(const SettingsStore& settings);

// What the data-entry workspace shows while the window is open.
enum class WorkspaceShows { Nothing, RealData, Simulation };

// What the window asks of the workspace; empty functions do nothing.
struct OptionsHooks {
  std::function<void()> prepareTaxTab;              // the tax mode changed
  std::function<void(bool locked)> lockWorksCells;  // P/L 完成工事高 follows the completed works
  std::function<void()> rerunLinkedTax;             // a simulation's tax with its linkage
};

class OptionsModel {
 public:
  static constexpr int kPeriods = 6;
  // "基準決算" … "前々々々々期": the period captions and the "決算月数" keys.
  static const std::array<const char*, kPeriods>& periodKeys();
  // "12", "11", … " 1": one-digit values with a leading space.
  static const std::vector<std::string>& monthChoices();

  // Opens on the memory of the program: the startup settings (completed
  // works linkage, journal breakdown, carry-over settings) and the tax
  // switches, both changed in place.
  OptionsModel(SettingsStore& settings, StartupSettings& startup, TaxSwitches& tax,
               WorkspaceShows shows, OptionsHooks hooks = {});

  // ---- what the controls show
  bool worksLinkReal() const { return worksReal_; }       // CheckRendow(0)
  bool worksLinkSimulation() const { return worksSim_; }  // CheckRendow(1), not shown
  bool taxLinkReal() const { return taxReal_; }           // CheckCalZei(0)
  bool taxLinkSimulation() const { return taxSim_; }      // CheckCalZei(1)
  int taxColumn() const { return tax_.manual; }  // OptionAnsRt: 0 自動計算, 1 手入力
  int journalBreakdown() const { return startup_.journalBreakdown; }  // Option仕訳Sub
  const std::string& months(int period) const { return months_.at(period); }
  bool changed() const { return changed_; }

  // ---- enabled state (a frame's state includes its controls')
  bool realFrameEnabled() const { return realFrame_; }       // FrameReal
  bool simulationFrameEnabled() const { return simFrame_; }  // FrameSym
  bool columnFrameEnabled() const { return columnFrame_; }   // FrameCoLum
  bool taxLinkSimulationEnabled() const { return simFrame_ && taxSimBox_; }
  bool autoCalcEnabled() const { return columnFrame_ && autoCalc_; }
  bool manualEnabled() const { return columnFrame_; }
  // "更新" applies only while the workspace shows a data set.
  bool updateEnabled() const { return shows_ != WorkspaceShows::Nothing; }

  // ---- the user's clicks
  void setWorksLinkReal(bool on);
  void setTaxLinkReal(bool on);
  // The simulation box: the linkage of the data kind shown changes at once.
  void setTaxLinkSimulation(bool on);
  void chooseTaxColumn(int k);
  // Stored at once.
  void chooseJournalBreakdown(int k);
  void setMonths(int period, const std::string& text);

  // "更新": false when the months add up to 35 or less (the message has
  // been shown and nothing is stored).
  bool update(UserDialogs& dialogs);
  // "閉じる" or any other way of closing: the carry-over settings are written.
  void close();

  // The sum of the six month texts.
  int totalMonths() const;

 private:
  void writeCarryOverSettings();

  SettingsStore& settings_;
  StartupSettings& startup_;
  TaxSwitches& tax_;
  WorkspaceShows shows_;
  OptionsHooks hooks_;

  bool worksReal_, worksSim_, taxReal_, taxSim_;
  std::array<std::string, kPeriods> months_;
  bool realFrame_ = true, simFrame_ = true, columnFrame_ = true;
  bool taxSimBox_ = true, autoCalc_ = true;
  bool changed_ = false;
};

}  // namespace qn::session
