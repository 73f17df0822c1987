/*
 * Keeps one open data set of a data file, with its selection, its linkage memory and caches of
 * derived statements, tax, evaluation and mitigation results, and tells subscribers of each
 * change. open reads the file read-only and records the file's identity and generation. Each later
 * write through lockLoaded takes a file lock and refuses when either of these no longer matches,
 * so a file changed elsewhere is not overwritten. Catalogue commands run through writeFile and
 * afterCatalogueCommand, which restamp the folder and close the open set when it is gone.
 * forgetDerived empties the caches whenever the loaded data changes.
 */
#include "session/session.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/values.h"
#include "finance/tax_mode.h"
#include "session/linked_data_set.h"
#include "store/add_simulation.h"
#include "store/carry_over.h"
#include "store/dataset_rows.h"
#include "store/file_names.h"
#include "store/orphan_rows.h"

namespace qn::session {

// Only a missing, read-only or busy file keeps its reason; any other failure becomes CannotOpen,
// so callers can still tell those three apart.
Failure openFailure(const std::string& fileName, const Failure& e) {
  Reason r = Reason::CannotOpen;
  switch (e.reason) {
    case Reason::Missing:
    case Reason::ReadOnly:
    case Reason::Busy:
      r = e.reason;
      break;
    default:
      break;
  }
  return Failure{r, fileName + ": 開けません (" + e.message + ")"};
}

Session::Session(AppContext ctx, std::string password)
    : ctx_(std::move(ctx)), password_(std::move(password)) {}

Result<std::filesystem::path> dataFileNamed(const AppContext& ctx, const std::string& name) {
  // The name is checked before the folder is searched, so an ill-formed name is Refused rather
  // than Missing.
  if (auto checked = store::checkDataFileName(name); !checked)
    return Failure{Reason::Refused, name + ": " + checked.failure().message};
  auto file = store::findDataFile(ctx.userDbFolder, name);
  if (!file) return Failure{Reason::Missing, name + ": データファイルがありません"};
  return *file;
}

const char* const kChangedOnDiskMessage =
    "読み込んだ後に他の処理でファイルが変更されたため、保存しませんでした";

std::string noYearMessage(long year) {
  return "第" + std::to_string(year) + "期のデータがありません";
}

std::string noSimulationMessage(long simulation) {
  return "ｼﾐｭﾚｰｼｮﾝ" + std::to_string(simulation) + " がありません";
}

Result<std::filesystem::path> Session::dataFile(const std::string& name) const {
  return dataFileNamed(ctx_, name);
}

Result<void> Session::open(const std::filesystem::path& file, int year, int simulation) {
  // Which file stood under the name before it was read: if another takes
  // its place meanwhile, a save sees that and writes nothing.
  const auto identity = store::identityOf(file);
  auto db = store::Database::open(file, store::OpenMode::ReadOnly, password_);
  if (!db) return openFailure(file.string(), db.failure());
  // Read before the rows: a write that lands while they are read raises it.
  const std::int64_t generation = db->generation().value_or(0);
  // Rows without an owner make the file Invalid before anything is loaded.
  if (auto orphans = store::findOrphanRows(*db); !orphans.empty())
    return Failure{Reason::Invalid,
                   file.filename().string() + ": " + store::orphanRowsMessage(orphans)};

  // The year and the simulation, from the same connection as the load.
  const auto companies = store::readRecords(*db, store::companySchema());
  // The real data is the company row with the real-data title and the asked year; its SeqNo ties
  // the simulations of that year to it.
  auto real = std::find_if(companies.begin(), companies.end(), [&](const store::CompanyRecord& c) {
    return c.key.title == store::kRealDataTitle && c.key.事業年度 == year;
  });
  if (real == companies.end()) return Failure{Reason::Missing, noYearMessage(year)};
  const std::int32_t s = real->key.SeqNo;
  // Zero asks for the real data; a simulation number above zero needs a company row with the same
  // SeqNo and that simulation's title.
  if (simulation > 0 &&
      std::none_of(companies.begin(), companies.end(), [&](const store::CompanyRecord& c) {
        return c.key.SeqNo == s && c.key.title == simulationTitle(simulation);
      }))
    return Failure{Reason::Missing, noSimulationMessage(simulation)};

  CurrentSelection sel;
  sel.DB = file.stem().string();
  sel.DBpath = file.parent_path();
  sel.NenDo = static_cast<std::int16_t>(year);
  sel.SeqNo = static_cast<std::int16_t>(s);
  sel.Mode = simulation > 0 ? 1 : 0;
  sel.SymNo = static_cast<std::int16_t>(simulation);
  // The history window is taken from the file's periods around this SeqNo and bounds what the
  // cache validates and loads.
  sel.window = store::historyWindowFor(store::readPeriods(*db), s);

  const Failure invalid{Reason::Invalid,
                        "データベースが不正です、" + file.stem().string() + "を開けません"};
  store::DataSetCache cache;
  // Any validation or load failure gives the same Invalid message naming the file.
  if (!store::validateAndCache(*db, s, sel.window, cache)) return invalid;
  store::DataSet ds;
  if (!store::loadDataSet(*db, cache, sel, ds)) return invalid;
  std::optional<store::DataSet> realData;
  if (simulation > 0) {
    // The rows of every title of the year are in the cache already.
    CurrentSelection realSel = sel;
    realSel.Mode = 0;
    realSel.SymNo = 0;
    realData.emplace();
    if (!store::loadDataSet(*db, cache, realSel, *realData)) return invalid;
  }

  // What the open data set shows: the linkage memory's part of the other
  // current liabilities, and for a simulation the estimated tax change.
  finance::LinkageMemory memory = openLinkage(ds, realData ? &*realData : nullptr);
  std::optional<finance::SimulationTax> linked;
  if (realData) {
    // Called for its change to the real data set, so that the real figures show as an opened set
    // does; the memory it returns is dropped.
    openLinkage(*realData);
    // The tax is linked only while the session's linkage is on, and with the default automatic
    // mode.
    if (taxLinkage_) linked = applyTaxLinkage(ds, *realData);
  }

  // The session's state changes only after every read above has succeeded, so a failed open leaves
  // the previous data set in place.
  file_ = file;
  selection_ = sel;
  loaded_ = std::move(ds);
  real_ = std::move(realData);
  memory_ = memory;
  loadedIdentity_ = identity;
  loadedGeneration_ = generation;
  // The caches are cleared before the linked tax is stored; in the other order the fresh entry
  // would be wiped.
  forgetDerived();
  // The linkage computed the tax tab of the automatic variant already.
  if (linked) tax_[{true, false}] = TaxFigures{std::move(linked->record), linked->linkage};
  notify(Change::Selection);
  return {};
}

Result<std::unique_ptr<store::FileLock>> Session::lockLoaded() {
  const std::string name = file_.filename().string();
  auto acquired = store::FileLock::acquire(file_, password_, lockWait_);
  if (!acquired) return openFailure(name, acquired.failure());
  std::unique_ptr<store::FileLock> lock = std::move(*acquired);
  // The lock is refused as Changed when no identity was recorded, when another file now stands
  // under the name, or when the generation moved since the load.
  if (!loadedIdentity_ || lock->identity() != *loadedIdentity_ ||
      lock->generationAtStart() != loadedGeneration_)
    return Failure{Reason::Changed, name + ": " + kChangedOnDiskMessage};
  return lock;
}

Result<void> Session::commitLoaded(store::FileLock& lock) {
  if (auto committed = lock.commit(); !committed)
    return Failure{Reason::WriteFailed, file_.filename().string() + ": 書き込めませんでした (" +
                                            committed.failure().message + ")"};
  // Inside a command's lock the file keeps the generation it had until that
  // command commits.
  if (!lock.nested()) {
    // The session's own commit becomes the expected generation, so its next save is not taken for
    // a foreign change; restamping keeps catalogueOutdated false for this write.
    loadedGeneration_ = lock.committedGeneration();
    stampFolder();
  }
  return {};
}

Result<void> Session::writeLoaded(const store::DataSet& ds, const finance::LinkageMemory& memory,
                                  const std::function<Result<void>(store::Database&)>& alongside) {
  store::DataSet out = ds;
  // The summary of the figures as the user sees them, before the linkage
  // memory's part is taken off again.
  out.summary = keishin::summaryFigures(out);
  // The memory is taken off only when both base statements exist; out is a copy, so the loaded
  // data set keeps its linked figures.
  if (!out.pl.empty() && !out.bs.empty()) finance::storeLinkageMemory(memory, out.pl[0], out.bs[0]);
  auto lock = lockLoaded();
  if (!lock) return lock.failure();
  store::Database& db = (*lock)->db();
  Result<void> written = store::saveDataSetRows(db, out, store::SaveMode::Update);
  // The extra write runs under the same lock, and only after the rows were written.
  if (written && alongside) written = alongside(db);
  if (!written)
    return Failure{Reason::WriteFailed, file_.filename().string() + ": 書き込めませんでした (" +
                                            written.failure().message + ")"};
  return commitLoaded(**lock);
}

Result<void> Session::save() {
  // The loaded data is written as it is, so the caches stay valid and only the listeners are told.
  if (auto r = writeLoaded(*loaded_, memory_, nullptr); !r) return r;
  notify(Change::DataSet);
  return {};
}

Result<void> Session::saveReplacing(store::DataSet ds, const finance::LinkageMemory& memory,
                                    const std::function<Result<void>(store::Database&)>& alongside) {
  if (auto r = writeLoaded(ds, memory, alongside); !r) return r;
  // The replacement is adopted only after the file accepted it; a failed write leaves the old data
  // set and memory in place.
  loaded_ = std::move(ds);
  memory_ = memory;
  forgetDerived();
  notify(Change::DataSet);
  return {};
}

Result<void> Session::writeTogether(const std::function<Result<void>()>& work) {
  if (!loaded_) return Failure{Reason::Missing, "データが開かれていません"};
  auto lock = lockLoaded();
  if (!lock) return lock.failure();
  // What the work changes in memory is put back too when the file is not
  // written.
  std::optional<store::DataSet> loaded = loaded_;
  const finance::LinkageMemory memory = memory_;
  Result<void> r = work();
  if (r) r = commitLoaded(**lock);
  // A failure of the work or of the commit restores the snapshot and clears the caches, because
  // the work may have altered the loaded data.
  if (!r) {
    lock->reset();  // rolls back
    loaded_ = std::move(loaded);
    memory_ = memory;
    forgetDerived();
    notify(Change::DataSet);
    return r;
  }
  return {};
}

Result<void> Session::writeFile(const std::filesystem::path& file,
                                       const std::function<Result<void>()>& command) {
  auto acquired = store::FileLock::acquire(file, password_, lockWait_);
  if (!acquired) return openFailure(file.filename().string(), acquired.failure());
  std::unique_ptr<store::FileLock> lock = std::move(*acquired);
  // The file counts as the session's own only when it is the loaded file unchanged since the load;
  // only then does the commit advance the expected generation.
  const bool ours = loaded_ && loadedIdentity_ && lock->identity() == *loadedIdentity_ &&
                    lock->generationAtStart() == loadedGeneration_;
  // A failed command returns without a commit.
  if (auto r = command(); !r) return r;
  if (auto committed = lock->commit(); !committed)
    return Failure{Reason::WriteFailed, file.filename().string() + ": 書き込めませんでした (" +
                                            committed.failure().message + ")"};
  if (ours && !lock->nested()) loadedGeneration_ = lock->committedGeneration();
  // The folder is restamped after any commit, whether or not the file is the open one.
  stampFolder();
  return {};
}

Result<void> Session::loadCatalogue(UserDialogs& dialogs,
                                    std::vector<store::RejectedFile>* rejected) {
  // Stamped before the rebuild, so a file that changes during it makes catalogueOutdated true
  // afterwards.
  stampFolder();
  if (!store::rebuildCatalogue(ctx_, password_, dialogs, catalogue_, rejected))
    return Failure{Reason::Invalid, "データベースが不正です、プログラムを終了します。"};
  notify(Change::Catalogue);
  return {};
}

namespace {

// Maps each regular file's name to its size and its write time in nanoseconds; a folder that
// cannot be read ends the walk with what was gathered so far.
std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> stampOf(
    const std::filesystem::path& folder) {
  std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    const auto size = it->file_size(fe);
    const auto time = it->last_write_time(fe);
    out[it->path().filename().string()] = {
        size, std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count()};
  }
  return out;
}

}  // namespace

void Session::stampFolder() { folderStamp_ = stampOf(ctx_.userDbFolder); }

// Any added, removed, resized or rewritten file in the folder makes the catalogue outdated.
bool Session::catalogueOutdated() const { return stampOf(ctx_.userDbFolder) != folderStamp_; }

void Session::adoptCatalogue(store::DataFileCatalogue catalogue) {
  stampFolder();
  catalogue_ = std::move(catalogue);
  notify(Change::Catalogue);
}

bool Session::isOpen(const std::filesystem::path& file) const {
  // Stems are compared with sameDataFileName and then the folders, so the extensions are not
  // compared.
  return loaded_ && store::sameDataFileName(file.stem().string(), file_.stem().string()) &&
         file.parent_path() == file_.parent_path();
}

Result<void> Session::afterCatalogueCommand(Result<void> r, bool gone) {
  if (!r) return r;
  // The session's own change is in its catalogue already.
  stampFolder();
  // A command that removed the open data set closes it before listeners hear of the catalogue
  // change.
  if (gone) close();
  notify(Change::Catalogue);
  return r;
}

Result<void> Session::importDataFile(const std::filesystem::path& chosen, UserDialogs& dialogs) {
  // A file read over the open one replaces what it shows.
  const bool replacesOpen =
      isOpen(ctx_.dataFilePath(store::dataFileBaseName(chosen.stem().string())));
  return afterCatalogueCommand(
      session::importDataFile(ctx_, password_, chosen, dialogs, catalogue_), replacesOpen);
}

Result<void> Session::deleteDataFile(const std::filesystem::path& chosen, UserDialogs& dialogs) {
  return afterCatalogueCommand(
      session::deleteDataFile(ctx_, password_, chosen, dialogs, catalogue_), isOpen(chosen));
}

Result<void> Session::deleteSimulation(const DataSetAddress& at, UserDialogs& dialogs) {
  // The open simulation goes, or a later one is renumbered.
  const bool gone = isOpen(at.file) && selection_.NenDo == at.year &&
                    selection_.SymNo >= at.simulation && selection_.SymNo > 0;
  return afterCatalogueCommand(writeFile(at.file,
                                                [&] {
                                                  return session::deleteSimulation(
                                                      ctx_, password_, at, dialogs, catalogue_);
                                                }),
                               gone);
}

Result<DataSetAddress> Session::addSimulation(const DataSetAddress& year,
                                             const std::string& title, int source) {
  std::optional<store::AddedSimulation> added;
  // added is set inside the locked command, so it holds a value whenever writeFile succeeds.
  auto r = writeFile(year.file, [&]() -> Result<void> {
    auto a = store::addSimulationToYear(year.file, password_, static_cast<std::int16_t>(year.year),
                                        title, source);
    if (!a) return a.failure();
    added = *a;
    return {};
  });
  if (!r) return r.failure();
  return DataSetAddress{year.file, year.year, added->number};
}

Result<DataSetAddress> Session::carryOver(const std::filesystem::path& file, int source) {
  std::optional<CurrentSelection> made;
  auto r = writeFile(file, [&]() -> Result<void> {
    auto c = store::carryOverYear(file, password_, source);
    if (!c) return c.failure();
    made = c->selection;
    return {};
  });
  if (!r) return r.failure();
  // The carried-over year is addressed as its real data, simulation 0.
  return DataSetAddress{file, made->NenDo, 0};
}

Result<void> Session::renameSimulation(const DataSetAddress& at, const std::string& newLabel) {
  auto r = writeFile(at.file, [&] {
    return session::renameSimulation(ctx_, password_, at, newLabel, catalogue_);
  });
  // The open simulation keeps its figures; its own rows of the year take
  // the new label as the file's did, so a later save does not write the old
  // one back.
  const bool open =
      r && isOpen(at.file) && selection_.NenDo == at.year && selection_.SymNo == at.simulation;
  // Only the rows in memory are relabelled; the figures stay the same, so the caches are kept.
  if (open) store::relabelDataSet(*loaded_, loaded_->company.key.データラベル, newLabel);
  auto done = afterCatalogueCommand(std::move(r), false);
  // The open simulation keeps its figures under its new label; windows that
  // hold a working copy take the label over.
  if (done && open) notify(Change::DataSet);
  return done;
}

Result<void> Session::deleteFiscalYear(const DataSetAddress& at, UserDialogs& dialogs) {
  // Deleting the open year closes whatever of it is open, real data or simulation.
  const bool gone = isOpen(at.file) && selection_.NenDo == at.year;
  return afterCatalogueCommand(writeFile(at.file,
                                                [&] {
                                                  return session::deleteFiscalYear(
                                                      ctx_, password_, at, dialogs, catalogue_);
                                                }),
                               gone);
}

void Session::close() {
  // Closing with nothing open sends no notification.
  if (!loaded_) return;
  loaded_.reset();
  real_.reset();
  file_.clear();
  selection_ = {};
  memory_ = {};
  forgetDerived();
  notify(Change::Selection);
}

void Session::replaceDataSet(store::DataSet ds) {
  // The new data set replaces the loaded one in memory only; save writes it to the file.
  loaded_ = std::move(ds);
  forgetDerived();
  notify(Change::DataSet);
}

Statements statementsOf(const store::DataSet& ds) {
  Statements s;
  for (std::size_t k = 0; k < ds.pl.size(); ++k) {
    finance::損益計算書& pl = s.pl.emplace_back();
    // Each P/L loads with the next record as its prior period; the last one gets null.
    pl.loadFrom(ds.pl[k], k + 1 < ds.pl.size() ? &ds.pl[k + 1] : nullptr);
    pl.PLAcction();
  }
  for (const auto& record : ds.bs) {
    finance::貸借対照表& bs = s.bs.emplace_back();
    bs.loadFrom(record);
    bs.BsAcction();
  }
  return s;
}

const Statements& Session::statements() {
  // Built on first use after each forgetDerived; an open data set is required.
  if (!statements_) statements_ = statementsOf(*loaded_);
  return *statements_;
}

const TaxFigures& Session::tax(bool linkage, bool manual) {
  // Cached per linkage and manual pair, so each of the four combinations is computed at most once
  // per load.
  auto key = std::make_pair(linkage, manual);
  auto it = tax_.find(key);
  if (it != tax_.end()) return it->second;
  const store::DataSet& ds = *loaded_;
  const finance::TaxMode mode = finance::taxModeOf(ds.isSimulation(), linkage, manual);
  TaxFigures t;
  // Only a linked simulation needs the real data; every other case is computed from the data set
  // alone.
  if (ds.isSimulation() && linkage) {
    auto linked = finance::computeLinkedSimulationTax(ds, realData(), mode);
    t.record = std::move(linked.record);
    t.linkage = std::move(linked.linkage);
  } else {
    t.record = finance::computeDataSetTax(ds, mode);
  }
  return tax_.emplace(key, std::move(t)).first->second;
}

void Session::useTables(const keishin::Class経審Tables_Serach& tables) {
  // Switching to other tables drops the evaluation and mitigation results computed with the old
  // ones.
  if (keishinTables_ == &tables) return;
  keishin_.clear();
  mitigation_.reset();
  keishinTables_ = &tables;
}

const keishin::KeishinResult& Session::keishin(const keishin::Class経審Tables_Serach& tables,
                                               const keishin::KeishinChoices& choices) {
  useTables(tables);
  // Results are cached per choice triple for the current tables.
  const auto key = std::make_tuple(int{choices.m1}, int{choices.m2}, int{choices.m3});
  auto it = keishin_.find(key);
  if (it == keishin_.end())
    it = keishin_.emplace(key, keishin::computeKeishin(tables, choices, *loaded_)).first;
  return it->second;
}

const std::vector<keishin::MitigationResult>& Session::mitigation(
    const keishin::Class経審Tables_Serach& tables) {
  useTables(tables);
  if (!mitigation_) mitigation_ = keishin::mitigationResults(tables, *loaded_);
  return *mitigation_;
}

int Session::subscribe(std::function<void(Change)> listener) {
  // Ids only increase, so an id that was unsubscribed is not handed out again.
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void Session::unsubscribe(int id) {
  listeners_.erase(id);
}

void Session::notify(Change c) {
  // A listener may unsubscribe itself while it is told.
  auto copy = listeners_;
  // Iterating a copy keeps the loop valid while listeners change the map; a listener removed
  // during the round is still called this time.
  for (auto& [id, listener] : copy) listener(c);
}

void Session::forgetDerived() {
  // Everything computed from the loaded data goes; the linkage memory and the selection stay.
  statements_.reset();
  tax_.clear();
  keishin_.clear();
  mitigation_.reset();
}

}  // namespace qn::session
