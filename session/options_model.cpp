/*
 * Holds the options window's state over references to the program's settings store, startup
 * settings and tax switches, so some clicks change them at once while others wait for update. The
 * constructor derives the enabled frames from what the workspace shows. update checks the month
 * total, then writes the months, the completed-works switches, the tax switches and the carry-over
 * flags to the settings, and calls the workspace hooks. close writes only the carry-over flags.
 */
#include "session/options_model.h"

#include "app/dialogs.h"
#include "app/settings.h"
#include "app/values.h"

namespace qn::session {

namespace {

constexpr const char* kTaxSection = "税務計算連動";
constexpr const char* kWorksSection = "RenDou";
constexpr const char* kMonthsSection = "決算月数";
constexpr const char* kCarryOverSection = "年度繰越";

// Written back as read: nothing in the program changes or consults them.
constexpr std::array<const char*, 6> kKeptTaxKeys = {"sType",  "借方科目",  "貸方1科目",
                                                     "貸方1%", "貸方2科目", "貸方2%"};
// update writes the same switch, that of the data kind shown, to all six of these keys.
constexpr std::array<const char*, 6> kWorksPeriodKeys = {"完工高(基準決算)", "完工高(前期)",
                                                         "完工高(前2期)",    "完工高(前3期)",
                                                         "完工高(前4期)",    "完工高(前5期)"};

// Pads a one-digit count with a leading space, so 3 gives " 3" and 12 gives "12", the form that
// monthChoices lists.
std::string monthText(long months) {
  return months < 10 ? " " + std::to_string(months) : std::to_string(months);
}

}  // namespace

// Only the two linkage switches come from the settings; manual keeps its default of 0.
TaxSwitches readTaxSwitches(const SettingsStore& settings) {
  TaxSwitches t;
  t.linkReal = static_cast<int>(settings.knownInteger(kTaxSection, "sReal連動"));
  t.linkSimulation = static_cast<int>(settings.knownInteger(kTaxSection, "sSymu連動"));
  return t;
}

const std::array<const char*, OptionsModel::kPeriods>& OptionsModel::periodKeys() {
  static const std::array<const char*, kPeriods> keys = {"基準決算", "前期",       "前々期",
                                                         "前々々期", "前々々々期", "前々々々々期"};
  return keys;
}

const std::vector<std::string>& OptionsModel::monthChoices() {
  static const std::vector<std::string> choices = [] {
    std::vector<std::string> c;
    // Counts down, so the list starts with "12" and ends with " 1".
    for (int m = 12; m >= 1; --m) c.push_back(monthText(m));
    return c;
  }();
  return choices;
}

OptionsModel::OptionsModel(SettingsStore& settings, StartupSettings& startup, TaxSwitches& tax,
                           WorkspaceShows shows, OptionsHooks hooks)
    : settings_(settings),
      startup_(startup),
      tax_(tax),
      shows_(shows),
      hooks_(std::move(hooks)),
      worksReal_(startup.worksLinkReal != 0),
      worksSim_(startup.worksLinkSimulation != 0),
      taxReal_(tax.linkReal != 0),
      taxSim_(tax.linkSimulation != 0) {
  // Each period's stored month count is turned back into its padded text.
  for (int i = 0; i < kPeriods; ++i)
    months_[i] = monthText(settings_.knownInteger(kMonthsSection, periodKeys()[i]));
  // Set from the switch as loaded, in the same way that setTaxLinkSimulation sets it later.
  autoCalc_ = taxSim_ && shows_ == WorkspaceShows::Simulation;
  if (shows_ == WorkspaceShows::Simulation) {
    realFrame_ = false;
    // A shown simulation keeps the column choice it had, which also decides whether the simulation
    // box may be unticked.
    chooseTaxColumn(tax_.manual);
  } else {
    // Real data is taxed by hand: the column choice and the simulation
    // switches wait until a simulation is shown.
    columnFrame_ = simFrame_ = false;
    if (shows_ == WorkspaceShows::RealData)
      chooseTaxColumn(1);
    else
      taxSimBox_ = tax_.manual == 1;
  }
}

void OptionsModel::setWorksLinkReal(bool on) {
  worksReal_ = on;
  changed_ = true;
}

void OptionsModel::setTaxLinkReal(bool on) {
  taxReal_ = on;
  changed_ = true;
}

void OptionsModel::setTaxLinkSimulation(bool on) {
  taxSim_ = on;
  // This switch, unlike the others, writes through to the shared tax switches at once, for the
  // data kind shown; with nothing shown only the window's own box changes.
  if (shows_ == WorkspaceShows::Simulation) tax_.linkSimulation = on ? 1 : 0;
  if (shows_ == WorkspaceShows::RealData) tax_.linkReal = on ? 1 : 0;
  // The automatic column exists only with the linkage of a simulation.
  autoCalc_ = on && shows_ == WorkspaceShows::Simulation;
  if (hooks_.prepareTaxTab && shows_ != WorkspaceShows::Nothing) hooks_.prepareTaxTab();
}

void OptionsModel::chooseTaxColumn(int k) {
  // Any k other than 1 selects the automatic column, so an unexpected value falls back to 0.
  tax_.manual = k == 1 ? 1 : 0;
  // The linkage may be switched off only while the tax is entered by hand.
  taxSimBox_ = tax_.manual == 1;
  if (hooks_.prepareTaxTab && shows_ != WorkspaceShows::Nothing) hooks_.prepareTaxTab();
}

void OptionsModel::chooseJournalBreakdown(int k) {
  startup_.journalBreakdown = k == 1 ? 1 : 0;
  settings_.setInteger("仕訳", "うち数設定", startup_.journalBreakdown);
}

void OptionsModel::setMonths(int period, const std::string& text) {
  months_.at(period) = text;
  changed_ = true;
}

int OptionsModel::totalMonths() const {
  int total = 0;
  for (const auto& m : months_) {
    std::string_view t = trimBlanks(m);
    // Blank or non-numeric texts add nothing: six entries of "12" give 72, and one blank among
    // them leaves 60.
    if (validateNumber(t).valid) total += static_cast<int>(parseAmount(t));
  }
  return total;
}

bool OptionsModel::update(UserDialogs& dialogs) {
  if (!updateEnabled()) return false;
  // For example, 12+12+6+6 with two blank periods gives exactly 36 and passes, while a total of 35
  // is refused before anything is stored.
  if (totalMonths() <= 35) {
    dialogs.showMessage("新規作成", "合計月数が３６ヶ月以上になるように設定しなおして下さい。");
    return false;
  }
  for (int i = 0; i < kPeriods; ++i)
    settings_.setValue(kMonthsSection, periodKeys()[i], months_[i]);

  const bool simulation = shows_ == WorkspaceShows::Simulation;
  startup_.worksLinkReal = worksReal_ ? 1 : 0;
  startup_.worksLinkSimulation = worksSim_ ? 1 : 0;
  // Only the switch of the kind shown decides whether the P/L completed-works cells are locked.
  const bool worksShown = simulation ? worksSim_ : worksReal_;
  if (hooks_.lockWorksCells) hooks_.lockWorksCells(worksShown);

  tax_.linkReal = taxReal_ ? 1 : 0;
  tax_.linkSimulation = taxSim_ ? 1 : 0;
  // The linked tax is recomputed only while a simulation is shown with its linkage on.
  if (simulation && taxSim_ && hooks_.rerunLinkedTax) hooks_.rerunLinkedTax();

  // Read before the writes so an absent key is written with its default.
  std::array<std::string, kKeptTaxKeys.size()> kept;
  for (std::size_t i = 0; i < kKeptTaxKeys.size(); ++i) {
    const SettingKey* k = findSetting(kTaxSection, kKeptTaxKeys[i]);
    kept[i] =
        settings_.text(kTaxSection, kKeptTaxKeys[i], k && k->defaultText ? k->defaultText : "");
  }
  settings_.setInteger(kTaxSection, "sReal連動", tax_.linkReal);
  settings_.setInteger(kTaxSection, "sSymu連動", tax_.linkSimulation);
  for (std::size_t i = 0; i < kKeptTaxKeys.size(); ++i)
    settings_.setValue(kTaxSection, kKeptTaxKeys[i], kept[i]);

  settings_.setInteger(kWorksSection, "完工高(実)", startup_.worksLinkReal);
  settings_.setInteger(kWorksSection, "完工高(Sym)", startup_.worksLinkSimulation);
  // One switch links every period of the data kind shown; the per-period
  // keys record it for each.
  for (const char* key : kWorksPeriodKeys) settings_.setInteger(kWorksSection, key, worksShown);
  writeCarryOverSettings();
  changed_ = false;
  return true;
}

void OptionsModel::close() {
  // Closing without update still stores the carry-over flags, but not the months or the linkage
  // switches.
  writeCarryOverSettings();
}

void OptionsModel::writeCarryOverSettings() {
  settings_.setInteger(kCarryOverSection, "企業情報_CMD", startup_.carryOverCompany);
  settings_.setInteger(kCarryOverSection, "社会性_CMD", startup_.carryOverSocial);
  settings_.setInteger(kCarryOverSection, "完工高_CMD", startup_.carryOverWorks);
  settings_.setInteger(kCarryOverSection, "技術員_CMD", startup_.carryOverStaff);
  settings_.setInteger(kCarryOverSection, "PL_CMD", startup_.carryOverPL);
  settings_.setInteger(kCarryOverSection, "BS_CMD", startup_.carryOverBS);
  // Each company item is written under the key at the same index in kCarryOverCompanyKeys.
  for (std::size_t i = 0; i < kCarryOverCompanyKeys.size(); ++i)
    settings_.setInteger(kCarryOverSection, kCarryOverCompanyKeys[i],
                         startup_.carryOverCompanyItems[i]);
}

}  // namespace qn::session
