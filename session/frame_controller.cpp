#include "session/frame_controller.h"

#include <string>

#include "store/data_file_io.h"

namespace qn::session {

FrameController::FrameController(Session& session, SettingsStore& settings, UserDialogs& dialogs,
                                 StartupSettings& startup, TaxSwitches& tax)
    : session_(session), settings_(settings), dialogs_(dialogs), startup_(startup), tax_(tax) {}

FrameController::~FrameController() = default;

void FrameController::applyOptions() {
  if (!workspace_) return;
  workspace_->setWorksLinkage(startup_.worksLinkReal != 0, startup_.worksLinkSimulation != 0);
  if (slipLocks_) workspace_->setSlipLockSource(slipLocks_);
  workspace_->setTaxMode(tax_.linkSimulation != 0, tax_.manual != 0);
}

bool FrameController::saveIfChanged() {
  if (!workspace_ || !workspace_->changed() || !session_.hasDataSet()) return true;
  Result<void> saved = save();
  if (!saved) showFailure(dialogs_, saved.failure(), "ﾃﾞｰﾀの保存");
  return saved.ok();
}

Result<void> FrameController::save() {
  if (!workspace_ || (!workspace_->isNewDataFile() && !session_.hasDataSet()))
    return Failure{Reason::Missing, "保存するデータがありません。"};
  const bool first = workspace_->isNewDataFile();
  if (Result<void> r = workspace_->save(dialogs_); !r) return r;
  // The first save named the file and opened its year: the workspace now
  // stands on the session's data set like any other.
  if (first) newFile_.reset();
  return {};
}

Result<void> FrameController::open(const DataSetAddress& at) {
  if (opening_) return Failure{Reason::Busy, {}};
  // The data set shown so far keeps its edits; a failed save has said why.
  if (!saveIfChanged()) return Failure{Reason::Cancelled, {}};
  opening_ = true;
  Result<void> r = session_.open(at.file, at.year, at.simulation);
  opening_ = false;
  // A refused open leaves the session, the workspace and its windows as
  // they were.
  if (!r) {
    Failure f = r.failure();
    if (f.caption.empty()) f.caption = kOpenDataSetTitle;
    return f;
  }
  dropWorkspace();
  makeWorkspace(std::nullopt);
  return {};
}

bool FrameController::mayDiscardNewFile() {
  if (!newFile_ || !workspace_ || !workspace_->changed()) return true;
  return dialogs_.askYesNo(messageCaption("新規データの保存"),
                           "入力中の新規データは保存されていません。破棄してよろしいですか？",
                           Icon::Question);
}

bool FrameController::close() {
  if (!mayDiscardNewFile()) return false;
  if (!saveIfChanged()) return false;
  dropWorkspace();
  discardNewFile();
  session_.close();
  return true;
}

Result<void> FrameController::beginNewFile(NewDataFileStart start) {
  if (!close()) {
    // The data set shown could not be saved (or the user kept it): it
    // stays, the work file goes.
    store::discardTempFile(start.file);
    return Failure{Reason::Cancelled, {}};
  }
  newFile_ = std::move(start);
  // The empty data set is entered on the company tab; its first save
  // names the file.
  makeWorkspace(newFile_);
  return {};
}

void FrameController::dataSetClosedElsewhere() {
  dropWorkspace();
}

bool FrameController::shutDown() {
  if (!mayDiscardNewFile()) return false;
  // The workspace's edits are saved as the program ends.
  saveIfChanged();
  dropWorkspace();
  discardNewFile();
  return true;
}

FrameState FrameController::state(bool equipmentNavigatorBusy, bool journalShown,
                                  bool equipmentNavigatorShown, bool keishinNavigatorShown) const {
  FrameState s;
  s.noData = session_.catalogue().files.empty() || newFile_.has_value();
  s.enteringNewFile = newFile_.has_value();
  s.dataSetOpen = workspaceOpen() || newFile_.has_value();
  s.dataSetLoaded = session_.hasDataSet();
  s.simulation = s.dataSetLoaded && session_.dataSet().isSimulation();
  s.equipmentNavigatorBusy = equipmentNavigatorBusy;
  s.journalShown = journalShown;
  s.equipmentNavigatorShown = equipmentNavigatorShown;
  s.keishinNavigatorShown = keishinNavigatorShown;
  return s;
}

void FrameController::makeWorkspace(std::optional<NewDataFileStart> start) {
  workspace_ =
      start ? std::make_unique<Workspace>(session_, *start) : std::make_unique<Workspace>(session_);
  workspace_->setWorksLinkage(startup_.worksLinkReal != 0, startup_.worksLinkSimulation != 0);
  if (slipLocks_) workspace_->setSlipLockSource(slipLocks_);
  if (tax_.manual != 0) workspace_->setTaxMode(tax_.linkSimulation != 0, true);
  // For a new data file heard only once the first save has made the file
  // (the workspace holds the period number back until then).
  workspace_->onYearRequested([this](int year) {
    if (yearRequested_) yearRequested_(year);
  });
}

void FrameController::dropWorkspace() {
  if (!workspace_) return;
  // The settings first: the window state is read from the window, which
  // the listeners close.
  if (session_.hasDataSet()) storeSettings();
  for (const auto& listener : leaving_) listener();
  workspace_.reset();
}

void FrameController::discardNewFile() {
  if (!newFile_) return;
  store::discardTempFile(newFile_->file);
  newFile_.reset();
}

// What the next start opens with: the data set on show, the keishin
// choices and the carry-over copy flag, and the workspace window's state
// (0 normal, 2 maximised).
void FrameController::storeSettings() const {
  const CurrentSelection& sel = session_.selection();
  settings_.setValue("Users", "DB", sel.DB);
  settings_.setValue("Users", "Mode", std::to_string(sel.Mode));
  settings_.setValue("Users", "NenDo", std::to_string(sel.NenDo));
  settings_.setValue("Users", "SymNo", std::to_string(sel.SymNo));
  settings_.setValue("Users", "SeqNo", std::to_string(sel.SeqNo));
  settings_.setValue("Kishin", "KanAvrg", std::to_string(startup_.averaging));
  settings_.setValue("Kishin", "jikoshn", std::to_string(startup_.ownCapital));
  settings_.setValue("Kishin", "shokuin", std::to_string(startup_.staffCount));
  settings_.setValue("SinNenDo", "CopyFlg", std::to_string(startup_.copyFlag));
  const bool maximised = maximised_ ? maximised_() : true;
  settings_.setValue("FrmMain", "WindowState", maximised ? "2" : "0");
}

}  // namespace qn::session
