// The open program folder and the data set the program works on: every
// window, the reports and the command-line front end stand on one Session.
// It opens a data file once per unit of work, keeps the loaded data set with
// the models derived from it until the data set changes, and tells its
// listeners what changed after each commit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/context.h"
#include "finance/bs_statement.h"
#include "finance/dataset_tax.h"
#include "finance/pl_statement.h"
#include "keishin/keishin.h"
#include "keishin/mitigation.h"
#include "session/lifecycle.h"
#include "session/result.h"
#include "store/catalogue.h"
#include "store/dataset.h"
#include "store/file_lock.h"

namespace qn::session {

// What a change notice is about.
enum class Change {
  DataSet,    // the figures of the open data set
  Selection,  // another data set was opened
  Catalogue,  // files, years or simulations were added, renamed or deleted
};

// The P/L and B/S models of every loaded period, recomputed from the records.
struct Statements {
  std::vector<finance::損益計算書> pl;  // [0] the base period
  std::vector<finance::貸借対照表> bs;  // [0] the base period, [1] the previous one
};

// The models of every loaded period of a data set, recomputed from its
// records.
Statements statementsOf(const store::DataSet& ds);

// The tax tab's figures of the open data set: its own computation and, for
// a simulation with the linkage on, the linkage figures.
struct TaxFigures {
  finance::TaxRecord record;
  std::optional<finance::TaxTabLinkage> linkage;
};

// The data file of that name in userDb, looked up as every command looks
// names up (case, width and normalisation aside); refused when the name
// cannot be a data file's.
Result<std::filesystem::path> dataFileNamed(const AppContext& ctx, const std::string& name);

class Session {
 public:
  Session(AppContext ctx, std::string password);

  const AppContext& context() const { return ctx_; }
  const std::string& password() const { return password_; }

  // dataFileNamed in the session's program folder.
  Result<std::filesystem::path> dataFile(const std::string& name) const;

  // The tax linkage of simulations (on unless the options turned it off):
  // decides how the next data set opens.
  void setTaxLinkage(bool on) { taxLinkage_ = on; }
  bool taxLinkage() const { return taxLinkage_; }
  // The tax column choice of simulations ("手入力", off unless the options
  // turned it on). With the linkage it gives the tax mode every part of the
  // program works in (the tax tab, the navigators' credits).
  void setTaxManual(bool on) { taxManual_ = on; }
  bool taxManual() const { return taxManual_; }
  // The keishin choices in effect (the keishin tab's averaging, own-capital
  // and staff-count choices); none: those stored with each data set.
  void setKeishinChoices(std::optional<keishin::KeishinChoices> choices) { choices_ = choices; }
  const std::optional<keishin::KeishinChoices>& keishinChoices() const { return choices_; }

  // Opens fiscal year `year` (事業年度) of the file, simulation `simulation`
  // (0: the real data), in one open of the file: the year and the
  // simulation must be in the file, and the data set must validate. For a
  // simulation the real data of the year is loaded too: with the tax
  // linkage on, the simulation's estimated tax change is carried into its
  // P/L and B/S as it opens. On success the open data set is replaced and
  // listeners hear of it.
  Result<void> open(const std::filesystem::path& file, int year, int simulation = 0);

  bool hasDataSet() const { return loaded_.has_value(); }
  const std::filesystem::path& file() const { return file_; }
  const CurrentSelection& selection() const { return selection_; }
  const store::DataSet& dataSet() const { return *loaded_; }
  // The real data of the open year: the data set itself for the real data.
  const store::DataSet& realData() const { return real_ ? *real_ : *loaded_; }

  // Replaces the figures of the open data set (an edit in a window, a
  // posted slip): the derived models are recomputed when next asked for.
  void replaceDataSet(store::DataSet ds);

  // The linkage memory of the open data set, as read when it opened; journal
  // approval and the balance adjustment move it.
  finance::LinkageMemory& linkageMemory() { return memory_; }

  // Writes the open data set back in one transaction (one open of the file),
  // the linkage memory back into its columns. Listeners hear of it after
  // the commit.
  Result<void> save();
  // Writes `ds` with `memory` as the open data set, and whatever `alongside`
  // writes on the same connection, in one transaction; only when it commits
  // do they replace the open data set and its memory (and listeners hear
  // of it). A journal slip is stored this way with the figures it moved.
  Result<void> saveReplacing(store::DataSet ds, const finance::LinkageMemory& memory,
                             const std::function<Result<void>(store::Database&)>& alongside);

  // Runs `work` (saves of the open data set, slips) in one transaction of
  // the open file: everything it writes is kept only when all of it
  // succeeds, and no other writer comes in between. Refused, with nothing
  // written, when the file changed since the data set was loaded.
  Result<void> writeTogether(const std::function<Result<void>()>& work);

  // Runs a command that writes `file` (a simulation added, a year carried
  // over) holding the file for writing, in one transaction. When the file
  // is the open data set's and nobody else wrote it meanwhile, the session
  // knows the new state as its own, so its next save is not refused.
  Result<void> writeFile(const std::filesystem::path& file,
                         const std::function<Result<void>()>& command);

  // How long a write waits for another process that holds the file, and
  // what the wait says: the program's status line, the command line's
  // error stream.
  void setLockWait(store::LockWait wait) { lockWait_ = std::move(wait); }

  // Derived models, computed on first use and kept until the data set
  // changes.
  const Statements& statements();
  // `linkage` on: a simulation's tax with the linkage (the program's
  // options decide it); `manual`: the manual variant of the tax tab.
  const TaxFigures& tax(bool linkage, bool manual);
  // The evaluation under the choices, and the mitigation list, with the
  // program's score tables (which keep no state between lookups).
  const keishin::KeishinResult& keishin(const keishin::Class経審Tables_Serach& tables,
                                        const keishin::KeishinChoices& choices);
  const std::vector<keishin::MitigationResult>& mitigation(
      const keishin::Class経審Tables_Serach& tables);

  // ---- the data files of the program folder

  // Every data file with its years and simulations, and the position the
  // tree shows.
  const store::DataFileCatalogue& catalogue() const { return catalogue_; }
  void setPosition(const store::CataloguePosition& at) { catalogue_.position = at; }
  // Reads the catalogue from the userDb folder (start-up, after a change
  // made outside the program). Given `rejected`, the files that are left
  // out are named there and the others make the catalogue; without it a
  // file that is not a data file stops the build with its message.
  Result<void> loadCatalogue(UserDialogs& dialogs,
                             std::vector<store::RejectedFile>* rejected = nullptr);
  // Takes a catalogue read moments ago (the start-up's), so the folder is
  // not read twice.
  void adoptCatalogue(store::DataFileCatalogue catalogue);
  // Whether the data files of userDb differ (added, removed, written) from
  // what the catalogue was last read or changed from: another process
  // wrote them, and the explorer should be read again. Only the folder is
  // looked at, no file is opened.
  bool catalogueOutdated() const;

  // The lifecycle commands on the session's catalogue. A command that
  // deletes or renumbers the open data set closes it (listeners hear of the
  // selection); every change is told as a catalogue change.
  Result<void> importDataFile(const std::filesystem::path& chosen, UserDialogs& dialogs);
  Result<void> deleteDataFile(const std::filesystem::path& chosen, UserDialogs& dialogs);
  Result<void> deleteSimulation(const DataSetAddress& at, UserDialogs& dialogs);
  Result<void> renameSimulation(const DataSetAddress& at, const std::string& newLabel);
  Result<void> deleteFiscalYear(const DataSetAddress& at, UserDialogs& dialogs);
  // Adds a simulation to the fiscal year at `year` (its file and 事業年度;
  // the simulation is ignored): a copy of the real data (source 0) or of
  // simulation `source`, titled `title`, in one transaction under the file's
  // lock. The new simulation's address. A refused title fails with its
  // message (store::kSimulationTitleCaption). The catalogue is not read
  // again: a caller that shows it does that.
  Result<DataSetAddress> addSimulation(const DataSetAddress& year, const std::string& title,
                                       int source);
  // Carries the file's last fiscal year over to a new one, from its real data
  // (source 0) or from simulation `source`; the new year's address (its real
  // data). The catalogue is not read again either.
  Result<DataSetAddress> carryOver(const std::filesystem::path& file, int source);

  // Forgets the open data set (nothing is written).
  void close();

  // Listeners are told after a change has happened (and, for a write, been
  // committed). The id unsubscribes.
  int subscribe(std::function<void(Change)> listener);
  void unsubscribe(int id);

 private:
  void notify(Change c);
  // The cached evaluations belong to one score-table object.
  void useTables(const keishin::Class経審Tables_Serach& tables);
  void forgetDerived();
  // After a catalogue command: closes the open data set when `gone` says
  // it no longer stands where it was, and tells the listeners.
  Result<void> afterCatalogueCommand(Result<void> r, bool gone);
  bool isOpen(const std::filesystem::path& file) const;
  // Holds the open file for a write after checking that it is still the
  // state that was loaded.
  Result<std::unique_ptr<store::FileLock>> lockLoaded();
  // Writes `ds` with `memory` as the open data set, and what `alongside`
  // writes, in one transaction of the loaded file.
  Result<void> writeLoaded(const store::DataSet& ds, const finance::LinkageMemory& memory,
                           const std::function<Result<void>(store::Database&)>& alongside);
  // Commits a write of the open file; the session then knows the file's new
  // state as its own.
  Result<void> commitLoaded(store::FileLock& lock);

  AppContext ctx_;
  std::string password_;
  bool taxLinkage_ = true;
  bool taxManual_ = false;
  std::optional<keishin::KeishinChoices> choices_;
  std::filesystem::path file_;
  CurrentSelection selection_;
  store::DataFileCatalogue catalogue_;
  // Name → (size, modification time in ns) of userDb's files when the
  // catalogue was last read or changed by this session.
  std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> folderStamp_;
  void stampFolder();
  std::optional<store::DataSet> loaded_;
  std::optional<store::DataSet> real_;
  finance::LinkageMemory memory_;
  // The state of the file the open data set was loaded from: which file
  // stood under its name and the generation it had.
  std::optional<store::FileIdentity> loadedIdentity_;
  std::int64_t loadedGeneration_ = 0;
  store::LockWait lockWait_{10000, nullptr};

  std::optional<Statements> statements_;
  std::map<std::pair<bool, bool>, TaxFigures> tax_;
  // Kept for one score-table object: a result of other tables is not reused.
  const keishin::Class経審Tables_Serach* keishinTables_ = nullptr;
  std::map<std::tuple<int, int, int>, keishin::KeishinResult> keishin_;
  std::optional<std::vector<keishin::MitigationResult>> mitigation_;

  std::map<int, std::function<void(Change)>> listeners_;
  int nextListener_ = 1;
};

}  // namespace qn::session
