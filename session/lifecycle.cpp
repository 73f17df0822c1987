#include "session/lifecycle.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/dialogs.h"
#include "app/rounding.h"
#include "app/settings.h"
#include "app/values.h"
#include "store/add_simulation.h"
#include "store/data_file_io.h"
#include "store/database.h"
#include "store/file_names.h"
#include "store/row_changes.h"

namespace qn::session {

using namespace store;

namespace fs = std::filesystem;

namespace {

const std::string kCrLf = "\r\n";

// File names are compared without regard to case, as on the systems the
// data files come from.
bool samePath(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) ca = a.lexically_normal();
  fs::path cb = fs::weakly_canonical(b, ec);
  if (ec) cb = b.lexically_normal();
  return ca.parent_path() == cb.parent_path()
             ? sameDataFileName(ca.filename().string(), cb.filename().string())
             : foldFileNameCase(ca.string()) == foldFileNameCase(cb.string());
}

// The progress of a multi-step command through the dialogs port: the
// status bar draws n "■" out of 20, n the step's share rounded half to even,
// so the percentage goes in steps of 5 and only when n changes. It is hidden
// again when the command ends.
class ProgressBar {
 public:
  ProgressBar(UserDialogs& dialogs, int steps) : dialogs_(dialogs), steps_(steps) {}
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar() {
    if (shown_ >= 0) dialogs_.setProgress(-1);
  }
  void step(int k) {
    int n = static_cast<int>(roundHalfEven(static_cast<double>(k) / steps_ * 20));
    n = std::min(n, 20);
    if (n == shown_) return;
    shown_ = n;
    dialogs_.setProgress(n * 5);
  }

 private:
  UserDialogs& dialogs_;
  int steps_;
  int shown_ = -1;
};

// Whether a row belongs to a simulation of the year with SeqNo s. Its own
// rows and tax variants carry the year's SeqNo; its copies of the earlier
// periods carry any earlier SeqNo and name s in their title. The number is
// compared as a number, so simulation 100 never takes the rows of 1000, and
// a simulation of another year (a different SeqNo, or copies naming another
// year) is never touched.
bool ofYear(const std::optional<DataSetTitle>& t, std::int64_t rowSeqNo, std::int32_t s) {
  if (!t || t->isRealData()) return false;
  if (auto derived = t->derivedSeqNo()) return *derived == s;
  return rowSeqNo == s;
}

// Runs `change` in one transaction: nothing is written when any change
// fails, and the failure tells the engine's reason.
template <class Change>
Result<void> inOneTransaction(Database& db, Change change) {
  Transaction tx(db);
  if (!tx.active()) return tx.begun();
  if (Result<void> changed = change(db); !changed) return changed;
  return tx.commit();
}

// A failure with the title of the box its caller shows it in.
Failure refusal(Reason reason, const std::string& title, const std::string& message) {
  return Failure{reason, message, title};
}

Failure cannotWrite(const std::string& title, const fs::path& file, const std::string& why = {}) {
  return refusal(Reason::WriteFailed, title,
                 file.string() + "に書き込めませんでした。" + (why.empty() ? "" : "(" + why + ")"));
}

// The data file of a command inside a file, open for writing, with its
// entry as it reads now, the year and (for a simulation) its entry.
struct OpenYear {
  std::optional<Database> db;
  DataFileEntry entry;
  const FiscalYearEntry* year = nullptr;
  const SimulationEntry* simulation = nullptr;
};

Result<OpenYear> openYear(const std::string& password, const DataSetAddress& at,
                          const std::string& title) {
  OpenYear o;
  auto opened = Database::open(at.file, OpenMode::ReadWrite, password);
  if (!opened) {
    Failure f = openFailure(at.file.filename().string(), opened.failure());
    f.caption = title;
    return f;
  }
  o.db = std::move(*opened);
  auto entry = readCatalogueEntry(*o.db, at.file.stem().string());
  if (!entry)
    return refusal(Reason::Invalid, title,
                 at.file.string() + "はQ_Nordeのデータベースではありません。");
  o.entry = std::move(*entry);
  for (const FiscalYearEntry& y : o.entry.years)
    if (y.事業年度 == at.year) o.year = &y;
  if (!o.year) return refusal(Reason::Missing, title, noYearMessage(at.year));
  if (at.simulation > 0) {
    const auto n = static_cast<std::size_t>(at.simulation);
    if (n <= o.year->simulations.size()) o.simulation = &o.year->simulations[n - 1];
    // A number without a row (a file edited by hand) is no simulation.
    if (!o.simulation || o.simulation->company == CompanySummary{})
      return refusal(Reason::Missing, title, noSimulationMessage(at.simulation));
  }
  return o;
}

// Puts the file's entry, read again after the change, into the catalogue
// (when it lists the file) and moves the position to `year`'s entry
// (事業年度; the file's last year when it is gone) and `simulation`.
void refreshEntry(Database& db, const DataSetAddress& at, DataFileCatalogue& catalogue, int year,
                  int simulation) {
  for (std::size_t f = 0; f < catalogue.files.size(); ++f) {
    DataFileEntry& listed = catalogue.files[f];
    if (!sameDataFileName(listed.baseName, at.file.stem().string())) continue;
    auto fresh = readCatalogueEntry(db, listed.baseName);
    if (!fresh) return;
    fresh->upgraded = listed.upgraded;
    listed = std::move(*fresh);
    int index = 0;
    for (std::size_t y = 0; y < listed.years.size(); ++y)
      if (listed.years[y].事業年度 <= year) index = static_cast<int>(y) + 1;
    catalogue.position = {static_cast<int>(f) + 1, std::max(index, 1), 0,
                          std::string(kRealDataTitle)};
    if (const SimulationEntry* sim =
            catalogue.simulation(catalogue.position.file, catalogue.position.year, simulation)) {
      catalogue.position.simulation = simulation;
      catalogue.position.nodeTitle = sim->dataLabel;
    }
    return;
  }
}

}  // namespace

std::optional<DataSetAddress> addressOf(const AppContext& ctx, const DataFileCatalogue& catalogue,
                                        const CataloguePosition& at) {
  const DataFileEntry* file = catalogue.file(at.file);
  const FiscalYearEntry* year = catalogue.year(at.file, at.year);
  if (!file || !year) return std::nullopt;
  if (at.simulation > 0 && !catalogue.simulation(at.file, at.year, at.simulation))
    return std::nullopt;
  return DataSetAddress{ctx.dataFilePath(file->baseName), year->事業年度, at.simulation};
}

// ---------------------------------------------------------------- new data file

Result<NewDataFileStart> beginNewDataFile(const AppContext& ctx, const SettingsStore& settings,
                                          const DataFileCatalogue& catalogue,
                                          UserDialogs& dialogs) {
  const std::string title = "新規データ作成";
  if (catalogue.files.size() >= static_cast<std::size_t>(kMaxDataFiles))
    return refusal(Reason::Refused, title, "ﾌｧｲﾙが一杯です。");
  if (!dialogs.confirmOkCancel("新しいﾃﾞｰﾀﾌｧｲﾙの作成の確認",
                               "新しいﾃﾞｰﾀﾌｧｲﾙを作成します。よろしいですか？", Icon::Question)) {
    dialogs.setStatus(1, "新規ﾃﾞｰﾀﾍﾞｰｽの作成ｷｬﾝｾﾙ。");
    return Failure{Reason::Cancelled, {}};
  }
  NewDataFileStart start;
  constexpr std::array<const char*, 6> keys = {"基準決算", "前期",       "前々期",
                                               "前々々期", "前々々々期", "前々々々々期"};
  for (std::size_t i = 0; i < keys.size(); ++i)
    start.months[i] = static_cast<int>(settings.knownInteger("決算月数", keys[i]));
  start.window = catalogue.files.empty() ? HistoryWindow{3, 2, 2, 2}
                                         : historyWindowFor(catalogue.files.back().periods, 0);
  start.file = ctx.dataFilePath(std::string(kNewDataFileName));
  if (auto r = copyDataFile(ctx.sourceDatabase(), start.file, dataPassword(ctx)); !r)
    return refusal(Reason::WriteFailed, title, r.failure().message);
  return start;
}

Result<fs::path> nameNewDataFile(const AppContext& ctx, const std::string& companyName,
                                 UserDialogs& dialogs,
                                 const std::function<Result<void>(const fs::path&)>& beforeRename) {
  const std::string title = "新規データの保存";
  if (trimBlanks(companyName).empty()) {
    Failure f = refusal(Reason::Refused, title, "企業名を入力して下さい。");
    dialogs.setStatus(1, "企業名の入力がありません。");
    return f;
  }
  // Checked against the folder rather than the catalogue: a file there that
  // failed its check (or the work file itself) must not be overwritten.
  if (findDataFile(ctx.userDbFolder, companyName)) {
    const std::string message = companyName + "は既に登録済みです。";
    Failure f = refusal(Reason::Refused, title, message);
    dialogs.setStatus(1, message);
    return f;
  }
  if (auto checked = checkDataFileName(companyName, ctx.userDbFolder); !checked)
    return refusal(Reason::Refused, title, checked.failure().message);
  const fs::path from = ctx.dataFilePath(std::string(kNewDataFileName));
  const fs::path to = ctx.dataFilePath(dataFileBaseName(companyName));
  std::error_code ec;
  if (!fs::exists(from, ec)) return cannotWrite(title, to);
  // The rows go into the work file first: a file that reaches its final
  // name always holds its fiscal year.
  if (beforeRename)
    if (Result<void> r = beforeRename(from); !r) return r.failure();
  if (!replaceWithFile(from, to, dataPassword(ctx), ec)) return cannotWrite(title, to);
  return to;
}

// ---------------------------------------------------------------- whole files

Result<void> importDataFile(const AppContext& ctx, const std::string& password,
                            const fs::path& chosen, UserDialogs& dialogs,
                            DataFileCatalogue& catalogue) {
  const std::string title = "データベースの取込";
  // A file that is not there, or is not a plain file, is named as such
  // rather than called a foreign database.
  std::error_code ec;
  if (!fs::exists(chosen, ec))
    return refusal(Reason::ChooseAgain, title, chosen.string() + ": ファイルがありません");
  if (!fs::is_regular_file(chosen, ec))
    return refusal(Reason::ChooseAgain, title,
                 chosen.string() + ": 通常のファイルではありません");
  // Besides opening and listing a table, the file must hold a fiscal year:
  // a copied-in file without one would fail every later catalogue build.
  bool usable = false;
  {
    auto db = Database::open(chosen, OpenMode::ReadOnly, password);
    if (!db && (db.failure().reason == Reason::Busy || db.failure().reason == Reason::ReadOnly ||
                db.failure().reason == Reason::OpenFailed))
      return refusal(Reason::ChooseAgain, title, chosen.string() + ": " + db.failure().message);
    usable = db && holdsFiscalYear(*db);
  }
  if (!usable)
    return refusal(Reason::ChooseAgain, title,
        "指定されたデータはQ_Nordeデータベースではありません。" + kCrLf + "再入力して下さい");
  const std::string base = dataFileBaseName(chosen.stem().string());
  if (auto checked = checkDataFileName(base, ctx.userDbFolder); !checked)
    return refusal(Reason::ChooseAgain, title, checked.failure().message);
  auto existing = findDataFile(ctx.userDbFolder, base);
  if (existing &&
      !dialogs.askYesNo(messageCaption(title), base + "は、既に存在しています上書きしますか？",
                        Icon::Question))
    return Failure{Reason::Cancelled, {}};

  const fs::path target = ctx.dataFilePath(base);
  if (auto r = copyDataFile(chosen, target, password); !r)
    return refusal(Reason::WriteFailed, title, r.failure().message);
  // The old file under another spelling of the name goes only once the new
  // one is in place.
  if (existing && !fs::equivalent(*existing, target, ec)) removeDataFile(*existing, password, ec);
  rebuildCatalogue(ctx, password, dialogs, catalogue);
  dialogs.showMessage(title, base + "をQ_Nordeデータベースに追加しました。");
  return {};
}

Result<void> evacuateDataFile(const AppContext& ctx, const std::string& password,
                              const fs::path& current, const fs::path& target,
                              UserDialogs& dialogs) {
  const std::string title = "データの待避";
  if (samePath(target, current)) return Failure{Reason::ChooseAgain, {}};
  if (samePath(target, ctx.sourceDatabase()))
    return refusal(Reason::ChooseAgain, title, "Q_Norde.jmbへの書込みはできません。");
  // The copy is made through the database engine: one committed state of
  // the file even while another command writes it.
  if (auto r = copyDataFile(current, target, password); !r) {
    const Failure& f = r.failure();
    if (f.reason == Reason::ReadOnly)
      return refusal(Reason::ReadOnly, title,
                     "このデイスクはライトプロテクトされています。" + kCrLf +
                         "ライトプロテクトを解除するか別のデイスクに変えて下さい。");
    if (f.errorNumber != 0)
      return refusal(Reason::WriteFailed, title, "エラー発生" + std::to_string(f.errorNumber));
    return refusal(Reason::WriteFailed, title, f.message);
  }
  dialogs.showMessage(title, current.string() + "　を　" + target.string() + "に待避しました。。");
  dialogs.setStatus(1, current.string() + "を" + target.string() + "に待避しました。");
  return {};
}

Result<void> deleteDataFile(const AppContext& ctx, const std::string& password,
                            const fs::path& chosen, UserDialogs& dialogs,
                            DataFileCatalogue& catalogue) {
  const std::string caption = "Q_Norde データファイルの削除";
  if (samePath(chosen, ctx.sourceDatabase()))
    return refusal(Reason::Refused, "データファイルの削除", "Q_Norde.jmbは削除できません。");
  const std::string name = chosen.filename().string();
  if (!dialogs.askYesNo(caption, "データファイル" + name + "を削除しますか？", Icon::Warning) ||
      !dialogs.askYesNo(caption, "データファイル" + name + "が削除されます。", Icon::Information))
    return Failure{Reason::Cancelled, {}};
  std::error_code ec;
  if (!removeDataFile(chosen, password, ec))
    return refusal(Reason::WriteFailed, "データファイルの削除",
                 "データファイル" + chosen.string() + "を削除できませんでした。");
  dialogs.showMessageBox(caption, "データファイル" + chosen.string() + "を削除しました。",
                         Icon::Information);
  rebuildCatalogue(ctx, password, dialogs, catalogue);
  if (catalogue.files.empty()) {
    catalogue.position = {};
    dialogs.setStatus(1, "データがありません。");
    dialogs.setStatus(2, "");
    dialogs.setStatus(3, "");
  } else {
    catalogue.position = {1, 1, 0, std::string(kRealDataTitle)};
  }
  return {};
}

// ---------------------------------------------------------------- inside a file

Result<void> deleteSimulation(const AppContext&, const std::string& password,
                              const DataSetAddress& at, UserDialogs& dialogs,
                              DataFileCatalogue& catalogue) {
  auto open = openYear(password, at, "データの削除");
  if (!open) return open.failure();
  if (at.simulation <= 0) return Failure{Reason::Missing, noSimulationMessage(at.simulation)};
  Database& db = *open->db;
  const int b = at.simulation;
  const std::int32_t s = open->year->SeqNo;
  const std::string& label = open->simulation->dataLabel;
  const std::string title = label.empty() ? DataSetTitle::simulation(b).text() : label;
  if (!dialogs.confirmOkCancel("Q_Norde 削除の確認", title + "を削除しますか？", Icon::Warning) ||
      !dialogs.confirmOkCancel("Q_Norde 削除の再確認", title + "のﾃﾞｰﾀは全て削除されます。",
                               Icon::Information))
    return Failure{Reason::Cancelled, {}};

  // The simulation's rows go; each later simulation of the year moves one
  // number down, keeping what follows its number (variant or copy suffix).
  // Rows are matched by their parsed number rather than by the title text
  // containing the simulation's title: that would also take simulation
  // 1000's rows for 100, and another year's copies of this year's period.
  auto decide = [&](const RowKey& row) {
    auto t = DataSetTitle::parse(row.title);
    if (!ofYear(t, row.seqNo, s) || t->simulationNumber() < b) return RowAction{};
    if (t->simulationNumber() == b) return RowAction{RowAction::Delete, {}};
    return RowAction{RowAction::SetTitle, t->renumbered(t->simulationNumber() - 1).text()};
  };
  const auto steps = simulationDeleteSteps();
  ProgressBar progress(dialogs, static_cast<int>(steps.size()));
  const Result<void> written = inOneTransaction(db, [&](Database& d) -> Result<void> {
    int step = 0;
    for (const auto& tables : steps) {
      progress.step(++step);
      for (const TableDef* table : tables)
        if (auto changed = changeRows(d, table->name, decide); !changed) return changed;
    }
    return {};
  });
  dialogs.setStatus(1, "");
  if (!written) return cannotWrite("データの削除", at.file, written.failure().message);
  dialogs.showMessageBox("Q_Norde データの削除", title + "を削除しました。", Icon::Information);
  refreshEntry(db, at, catalogue, at.year, 0);
  return {};
}

Result<void> renameSimulation(const AppContext&, const std::string& password,
                              const DataSetAddress& at, const std::string& newLabel,
                              DataFileCatalogue& catalogue) {
  const std::string title = "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの変更";
  auto open = openYear(password, at, title);
  if (!open) return open.failure();
  if (at.simulation <= 0) return Failure{Reason::Missing, noSimulationMessage(at.simulation)};
  Database& db = *open->db;
  const FiscalYearEntry& year = *open->year;
  const std::string oldLabel = open->simulation->dataLabel;
  std::vector<std::string> others;
  for (std::size_t i = 0; i < year.simulations.size(); ++i)
    if (static_cast<int>(i) + 1 != at.simulation) others.push_back(year.simulations[i].dataLabel);
  if (auto checked = checkSimulationTitle(newLabel, others); !checked)
    return refusal(Reason::Refused, title, checked.failure().message);
  if (newLabel == oldLabel) return {};

  const std::int32_t s = year.SeqNo;
  const int b = at.simulation;
  // Only the simulation's own rows of the year are relabelled: the real data
  // or another year's simulation may carry the same label.
  auto decide = [&](const RowKey& row) {
    auto t = DataSetTitle::parse(row.title);
    if (row.seqNo != s || row.label != oldLabel || !ofYear(t, row.seqNo, s) ||
        t->simulationNumber() != b)
      return RowAction{};
    return RowAction{RowAction::SetLabel, newLabel};
  };
  const Result<void> written = inOneTransaction(db, [&](Database& d) -> Result<void> {
    for (const TableDef* t : dataSetTables())
      if (t->rows.relabel != Relabel::None)
        if (auto changed = changeRows(d, t->name, decide, t->rows.relabel == Relabel::FirstRow);
            !changed)
          return changed;
    return {};
  });
  if (!written) return cannotWrite(title, at.file, written.failure().message);
  refreshEntry(db, at, catalogue, at.year, b);
  return {};
}

namespace {

// The first later year of the file whose history window reaches back to
// the year with SeqNo s, or nullptr.
const FiscalYearEntry* laterYearNeeding(const DataFileEntry& file, std::int32_t s) {
  for (const FiscalYearEntry& y : file.years) {
    if (y.SeqNo <= s) continue;
    const HistoryWindow w = historyWindowFor(file.periods, y.SeqNo);
    const int reach = std::max(
        {int{w.completedWorksPeriods}, int{w.staffPeriods}, int{w.plPeriods}, int{w.bsPeriods}});
    if (y.SeqNo - reach < s) return &y;
  }
  return nullptr;
}

}  // namespace

Result<void> deleteFiscalYear(const AppContext&, const std::string& password,
                              const DataSetAddress& at, UserDialogs& dialogs,
                              DataFileCatalogue& catalogue) {
  const std::string title = "年度ﾃﾞｰﾀ削除";
  auto open = openYear(password, {at.file, at.year, 0}, title);
  if (!open) return open.failure();
  Database& db = *open->db;
  const DataFileEntry& file = open->entry;
  const FiscalYearEntry& year = *open->year;
  const std::string head = file.baseName + "第" + std::to_string(year.事業年度) + "期";
  // Without a fiscal year the file would no longer be a data file, and the
  // next start would stop on it: the whole file is deleted instead.
  if (file.years.size() == 1)
    return refusal(Reason::Refused, title, head + "は最後の年度のため削除できません。");
  // A later year reads this year's rows as its earlier periods (completed
  // works of up to three years, the previous P/L and B/S): deleting them
  // would leave that year unable to load. Only the years that no later year
  // reaches back to can go.
  if (const FiscalYearEntry* later = laterYearNeeding(file, year.SeqNo))
    return refusal(Reason::Refused, title,
                 head + "は第" + std::to_string(later->事業年度) +
                     "期の過年度データとして使われているため削除できません。");
  if (!dialogs.confirmOkCancel("Q_Norde 削除の確認", head + " を削除しますか？", Icon::Warning) ||
      !dialogs.confirmOkCancel("Q_Norde 削除の再確認", head + " のﾃﾞｰﾀは全て削除されます。",
                               Icon::Information))
    return Failure{Reason::Cancelled, {}};

  const std::int32_t s = year.SeqNo;
  // The year's rows, and the copies its simulations keep of earlier periods
  // (their parenthesised SeqNo compared as a number: "(1)" is not "(10)").
  auto decide = [&](const RowKey& row) {
    auto t = DataSetTitle::parse(row.title);
    bool doomed = row.seqNo == s || (t && t->derivedSeqNo() == s);
    return doomed ? RowAction{RowAction::Delete, {}} : RowAction{};
  };
  const Result<void> written = inOneTransaction(db, [&](Database& d) -> Result<void> {
    // Every per-data-set table: the tax tips and summary rows of a deleted
    // year go with it, so a later year of the same SeqNo never finds them.
    for (const TableDef* table : dataSetTables())
      if (auto changed = changeRows(d, table->name, decide); !changed) return changed;
    return {};
  });
  if (!written) return cannotWrite(title, at.file, written.failure().message);
  // The previous year in the list; the first when it was the first.
  int previous = 0;
  for (const FiscalYearEntry& y : file.years)
    if (y.事業年度 < at.year) previous = y.事業年度;
  refreshEntry(db, at, catalogue, previous, 0);
  return {};
}

}  // namespace qn::session
