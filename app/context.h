// The application context and the current selection.
#pragma once

#include <array>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qn {

class SettingsStore;

// How many periods of each kind a loaded data set holds.
struct HistoryWindow {
  std::int16_t completedWorksPeriods = 3;  // 完工高, 申請許可, 技術職員 history
  std::int16_t staffPeriods = 2;           // 技術職員 periods saved
  std::int16_t plPeriods = 2;              // 損益計算書 periods
  std::int16_t bsPeriods = 2;              // 貸借対照表 periods
  friend bool operator==(const HistoryWindow&, const HistoryWindow&) = default;
};

// The selected data set; persisted in the settings section "Users".
struct CurrentSelection {
  std::string DB;                    // data file name without folder and extension
  std::filesystem::path DBpath;      // always the userDb folder once read
  std::int32_t Mode = 0;             // 0 real data, 1 simulation
  std::int16_t NenDo = 0;            // business year (事業年度)
  std::int16_t SymNo = 0;            // simulation number, 0 for the real data
  std::int16_t SeqNo = 0;            // sequence number of the fiscal year in the file
  HistoryWindow window;
};

struct ScreenMetrics {
  int widthPixels = 1280, heightPixels = 800;
  int widthTwips = 1280 * 15, heightTwips = 800 * 15;
};

// Lists read once at start-up from the source database (and constants of
// the tax tab).
struct LookupLists {
  struct TaxTip {
    std::string item;  // 項目
    double cost = 0;   // 計上費用, thousands of yen
  };
  struct Authority {
    std::string name;  // 大臣知事名
    std::string code;  // コードNO
  };
  struct HokkaidoOffice {
    std::string name, prefectureCode, officeCode;  // 支庁名, 県コード, 支庁コード
  };
  struct JournalSample {
    std::string category, title, comment;  // 分類, ﾀｲﾄﾙ, ｺﾒﾝﾄ
    std::vector<std::string> debit, credit;  // equal lengths, padded with ""
  };
  std::vector<TaxTip> taxTips;
  std::vector<std::string> addBackLabels, deductionLabels;
  std::vector<Authority> authorities;
  std::vector<HokkaidoOffice> hokkaidoOffices;
  std::vector<JournalSample> journalSamples;
};

// The "年度繰越" keys of the company-information carry-over items.
inline constexpr std::array<const char*, 7> kCarryOverCompanyKeys = {
    "企業情報_加算方法", "企業情報_加算年数", "企業情報_職員数", "企業情報_自己資本前",
    "企業情報_自己資本新", "企業情報_許可番号前", "企業情報_許可番号新"};

// Settings read at start-up that later commands consult.
struct StartupSettings {
  // 年度繰越: 企業情報_CMD, 社会性_CMD, 完工高_CMD, 技術員_CMD, PL_CMD, BS_CMD
  int carryOverCompany = 1, carryOverSocial = 1, carryOverWorks = 1, carryOverStaff = 1;
  int carryOverPL = 0, carryOverBS = 1;
  // 年度繰越, the company-information items (kCarryOverCompanyKeys): the
  // method and the years of 加算年度, then the other five items. Stored and
  // edited for the options form; the carry-over applies fixed rules.
  std::array<long, 7> carryOverCompanyItems{3, 1, 0, 0, 0, 0, 0};
  int journalBreakdown = 0;     // 仕訳/うち数設定
  int worksLinkReal = 0;        // RenDou/完工高(実), always 0 after start-up
  int worksLinkSimulation = 0;  // RenDou/完工高(Sym)
  int averaging = 0, ownCapital = 0, staffCount = 0;  // Kishin/KanAvrg, jikoshn, shokuin
  int copyFlag = 0;                                   // SinNenDo/CopyFlg
};

struct AppContext {
  std::filesystem::path programFolder;
  std::filesystem::path sourceDbFolder;  // program folder / DataBase / SourceDb
  std::filesystem::path userDbFolder;    // program folder / DataBase / userDb
  std::filesystem::path startFolder;     // current directory at start-up
  std::string appTitle = "Q_Norde2";
  char dateSeparator = '/';
  bool fourDigitYear = false;
  ScreenMetrics screen;
  static constexpr int kStandardFormWidth = 9900;   // twips
  static constexpr int kStandardFormHeight = 7605;  // twips
  bool testCode = false;     // extended item set (INI USERS/TestCode non-empty)
  bool startingUp = false;
  bool noData = false;
  std::filesystem::path currentDataFile;
  CurrentSelection selection;
  std::string platformId;
  LookupLists lookups;
  StartupSettings startup;

  std::filesystem::path sourceDatabase() const { return sourceDbFolder / "Q_Norde.jmb"; }
  std::filesystem::path iniFile() const { return programFolder / "Q_NORDE.ini"; }
  // DBpath / DB + ".jmb"
  std::filesystem::path dataFilePath(const std::string& db) const {
    return userDbFolder / (db + ".jmb");
  }
};

// Sets the program folder and the folders below it.
void setFolders(AppContext& ctx, const std::filesystem::path& programFolder);

// The program folder: the --home option first, then the environment variable
// QNORDE_HOME, then the executable's folder.
std::filesystem::path resolveProgramFolder(const std::optional<std::string>& homeOption,
                                           const char* envHome,
                                           const std::filesystem::path& executableFolder);

// The folder of the running executable (from /proc/self/exe), or the current
// directory when it cannot be told.
std::filesystem::path executableFolder();

// Reads the INI flag and the data password of the program folder.
void readIniSettings(AppContext& ctx);
// The data password kept in the program folder's INI file (empty when absent).
std::string dataPassword(const AppContext& ctx);

// Reads the "Users" section into the selection: Mode and SymNo start at 0,
// DBpath is forced to the userDb folder.
void readSelection(AppContext& ctx, const SettingsStore& settings);
// Writes the selection back to "Users".
void writeSelection(const AppContext& ctx, SettingsStore& settings);
// Resets "Users" for a folder without data files.
void resetSelection(AppContext& ctx, SettingsStore& settings);

}  // namespace qn
