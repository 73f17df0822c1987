/*
 * Carries out the frame's data commands on top of session::Session. Each method turns a catalogue
 * position into a DataSetAddress through session::addressOf, asks the user through FramePrompts
 * where needed, runs the session command, and shows a failure through UserDialogs under a caption
 * of its own. A successful command returns the address the frame should open next; a cancel, a
 * position that does not resolve or a failed command returns nothing. Only addSimulation and
 * carryOver reload the catalogue here afterwards.
 */
#include "ui/frame/data_commands.h"

#include <QDir>
#include <QStandardPaths>

#include "app/dialogs.h"
#include "store/add_simulation.h"
#include "store/data_set_title.h"

namespace qn::ui {

using session::Reason;

namespace {

// The filter shared by the read, evacuate and delete dialogs; the read dialog also offers a second
// filter for *.mdb files.
const QString kDataFileFilter = QStringLiteral("Q-Nordeデータファイル(*.jmb)");

// The user's documents folder, where the read and evacuate dialogs start.
QString documentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

// Empty when session::addressOf finds no data set at that position in the session's catalogue.
std::optional<DataSetAddress> DataCommands::addressAt(const store::CataloguePosition& at) const {
  return session::addressOf(ctx(), session_.catalogue(), at);
}

// Asks for year 1, simulation 0 and the real-data title of file `index`, so firstYearOf(1) is file
// 1's year 1 real data.
std::optional<DataSetAddress> DataCommands::firstYearOf(int index) const {
  return addressAt(store::CataloguePosition{index, 1, 0, std::string(store::kRealDataTitle)});
}

// Both the year entry and the address of its real data must exist before the user is asked
// anything.
std::optional<DataSetAddress> DataCommands::addSimulation(const store::CataloguePosition& at) {
  const store::FiscalYearEntry* year = session_.catalogue().year(at.file, at.year);
  auto address = addressAt(store::CataloguePosition{at.file, at.year, 0, {}});
  if (!year || !address) return std::nullopt;
  std::vector<std::string> labels;
  std::vector<CopySource> sources{{0, std::string(store::kRealDataTitle)}};
  // The prompt gets every label, blank ones too, but only labelled simulations become copy
  // sources, numbered from 1 after real data at 0: labels {"A", "", "C"} give sources 0, 1 "A" and
  // 3 "C".
  for (std::size_t k = 0; k < year->simulations.size(); ++k) {
    labels.push_back(year->simulations[k].dataLabel);
    if (!year->simulations[k].dataLabel.empty())
      sources.push_back({static_cast<int>(k) + 1, year->simulations[k].dataLabel});
  }
  auto answer = prompts_.simulationTitle(labels, sources, dialogs_);
  // Nothing when the user cancels the title question.
  if (!answer) return std::nullopt;
  auto added = session_.addSimulation(*address, answer->title, answer->source);
  if (!added) {
    // A Refused failure is shown under the title dialog's caption, any other failure under the
    // command's own.
    const std::string_view caption = added.failure().reason == session::Reason::Refused
                                          ? store::kSimulationTitleCaption
                                          : std::string_view("ｼﾐｭﾚｰｼｮﾝの追加");
    dialogs_.showMessage(std::string(caption), added.failure().message);
    return std::nullopt;
  }
  (void)session_.loadCatalogue(dialogs_);
  return *added;
}

std::optional<DataSetAddress> DataCommands::deleteSimulation(const store::CataloguePosition& at) {
  auto address = addressAt(at);
  // Only a simulation, numbered above 0, can be deleted; real data at 0 is turned away before the
  // session is asked.
  if (!address || address->simulation <= 0) return std::nullopt;
  if (auto r = session_.deleteSimulation(*address, dialogs_); !r) {
    showFailure(dialogs_, r.failure(), "データの削除");
    return std::nullopt;
  }
  // The same year's real data is what the frame opens after the deletion.
  address->simulation = 0;
  return address;
}

bool DataCommands::renameSimulation(const store::CataloguePosition& at, const std::string& label) {
  auto address = addressAt(at);
  // Same guard as deletion; the return value says whether the session accepted the label.
  if (!address || address->simulation <= 0) return false;
  auto r = session_.renameSimulation(*address, label);
  if (!r) showFailure(dialogs_, r.failure(), "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの変更");
  return r.ok();
}

std::optional<DataSetAddress> DataCommands::deleteFiscalYear(const store::CataloguePosition& at) {
  // The position's simulation is dropped so the whole year is addressed.
  auto address = addressAt(store::CataloguePosition{at.file, at.year, 0, {}});
  if (!address) return std::nullopt;
  if (auto r = session_.deleteFiscalYear(*address, dialogs_); !r) {
    showFailure(dialogs_, r.failure(), "年度ﾃﾞｰﾀ削除");
    return std::nullopt;
  }
  // The command moved the position to the year to show now.
  return addressAt(session_.catalogue().position);
}

std::optional<DataSetAddress> DataCommands::carryOver(const store::CataloguePosition& at,
                                                      bool fromSimulation) {
  const store::DataFileEntry* file = session_.catalogue().file(at.file);
  // A file with no years cannot be carried over.
  if (!file || file->years.empty()) return std::nullopt;
  // From real data the source is 0; from a simulation the position must name one above 0.
  const int source = fromSimulation ? at.simulation : 0;
  if (fromSimulation && source <= 0) return std::nullopt;
  const std::filesystem::path path = ctx().dataFilePath(file->baseName);
  auto made = session_.carryOver(path, source);
  if (!made) {
    dialogs_.showMessage("年度繰越", made.failure().message);
    return std::nullopt;
  }
  (void)session_.loadCatalogue(dialogs_);
  // The new year's number goes into the status text: year 5 gives "第5期を作成しました。".
  dialogs_.setStatus(1, "第" + std::to_string(made->year) + "期を作成しました。");
  return *made;
}

std::optional<DataSetAddress> DataCommands::readDataFile(bool workspaceOpen) {
  FileQuestion q{QStringLiteral("データファイルの読込"),
                 documentsFolder(),
                 {},
                 {kDataFileFilter, QStringLiteral("Q-Nordeデータファイル(*.mdb)")}};
  // A ChooseAgain failure is shown and the file dialog opens again; a cancel or any other failure
  // ends with nothing.
  for (;;) {
    auto chosen = prompts_.openFile(q);
    if (!chosen) return std::nullopt;
    auto r = session_.importDataFile(*chosen, dialogs_);
    if (!r) showFailure(dialogs_, r.failure(), "データベースの取込");
    if (r.reason() == Reason::ChooseAgain) continue;
    if (!r) return std::nullopt;
    break;
  }
  // Only when the catalogue then holds exactly one file and nothing is open does that file's first
  // year open; otherwise the frame keeps what it shows.
  if (session_.catalogue().files.size() == 1 && !workspaceOpen) return firstYearOf(1);
  return std::nullopt;
}

void DataCommands::evacuateDataFile(const std::filesystem::path& current) {
  // An empty path means nothing to evacuate, and no dialog opens.
  if (current.empty()) return;
  FileQuestion q{QStringLiteral("データファイルの待避"),
                 documentsFolder(),
                 QString::fromStdString(current.stem().string() + ".jmb"),
                 {kDataFileFilter}};
  for (;;) {
    auto target = prompts_.saveFile(q);
    if (!target) return;
    auto r = session::evacuateDataFile(ctx(), session_.password(), current, *target, dialogs_);
    if (!r) showFailure(dialogs_, r.failure(), "データの待避");
    if (r.reason() == Reason::ChooseAgain) {
      // The next dialog starts in the folder of the target just refused.
      q.folder = QString::fromStdString(target->parent_path().string());
      continue;
    }
    return;
  }
}

std::optional<DataSetAddress> DataCommands::deleteDataFile(const std::string& proposedName) {
  FileQuestion q{QStringLiteral("データファイルの削除"),
                 QString::fromStdString(ctx().userDbFolder.string()),
                 proposedName.empty() ? QString() : QString::fromStdString(proposedName + ".jmb"),
                 {kDataFileFilter}};
  auto chosen = prompts_.openFile(q);
  if (!chosen) return std::nullopt;
  if (auto r = session_.deleteDataFile(*chosen, dialogs_); !r) {
    showFailure(dialogs_, r.failure(), "データファイルの削除");
    return std::nullopt;
  }
  // Empty when no file with a year 1 remains after the deletion.
  return firstYearOf(1);
}

std::optional<session::NewDataFileStart> DataCommands::newDataFile() {
  auto r = session::beginNewDataFile(ctx(), settings_, session_.catalogue(), dialogs_);
  if (!r) {
    showFailure(dialogs_, r.failure(), "新規データ作成");
    return std::nullopt;
  }
  // The started work file is moved out of the result.
  return std::move(*r);
}

}  // namespace qn::ui
