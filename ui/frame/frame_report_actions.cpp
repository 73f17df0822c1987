// The frame's report items: "プレビュー(&W)" and "印刷(&P)" with their
// toolbar menus, the printer set-up, the analysis graphs, the mitigation
// graphs, the diagnosis sheets, and the workspace's report buttons.
#include "ui/frame/main_frame.h"

namespace qn::ui {

namespace {

using reports::GraphKind;
using reports::SheetId;

// The preview menu's items and the print menu's single-sheet items, in
// menu order.
constexpr SheetId kMenuSheets[] = {SheetId::Analysis, SheetId::CashFlow,   SheetId::TaxTable,
                                   SheetId::Notice,   SheetId::Mitigation, SheetId::JournalList};

}  // namespace

// reports_ is created here. Every connection below, and those in connectWorkspaceReports, calls
// through it when triggered.
void ZenMainFrm::connectReportActions() {
  const AppContext& app = s_.session.context();
  reports_ = std::make_unique<FrameReports>(
      ReportServices{s_.session, s_.settings, s_.dialogs, s_.tables, client_, this,
                     app.programFolder, app.testCode, [this] { return saveIfChanged(); }},
      this);
  const FrameActions& a = actions_;
  // Preview items pair with kMenuSheets by index: actions past the sixth stay unconnected, and
  // fewer actions leave the last sheets without an item.
  for (std::size_t i = 0; i < a.previews.size() && i < std::size(kMenuSheets); ++i)
    connect(a.previews[i], &QAction::triggered, this,
            [this, i] { reports_->preview(kMenuSheets[i]); });
  // 全表印刷, the six sheets, 画面印刷.
  if (!a.prints.empty())
    connect(a.prints.front(), &QAction::triggered, this, [this] { reports_->printAll(); });
  // prints[0] is print-all, so item i prints sheet i − 1: prints[1] is Analysis and prints[6] is
  // JournalList.
  for (std::size_t i = 1; i < a.prints.size() && i <= std::size(kMenuSheets); ++i)
    connect(a.prints[i], &QAction::triggered, this,
            [this, i] { reports_->print({kMenuSheets[i - 1]}); });
  // Screen print is connected only when there are more than six print items, and it goes to the
  // last one.
  if (a.prints.size() > std::size(kMenuSheets))
    connect(a.prints.back(), &QAction::triggered, this, [this] { reports_->screenPrint(); });
  connect(a.printerSetup, &QAction::triggered, this, [this] { reports_->printerSetup(); });
  // "4要素", "12指標", "12指標(寄与度)".
  const GraphKind graphs[] = {GraphKind::Elements, GraphKind::Indicators, GraphKind::Contribution};
  // Each graph lambda captures its kind by value.
  for (std::size_t i = 0; i < a.graphs.size() && i < std::size(graphs); ++i)
    connect(a.graphs[i], &QAction::triggered, this, [this, k = graphs[i]] { reports_->graph(k); });
  connect(a.mitigationGraph, &QAction::triggered, this, [this] {
    // The graph opens at CompletedWorks, with the five mitigation kinds passed as the list.
    reports_->graph(GraphKind::CompletedWorks,
                    {GraphKind::CompletedWorks, GraphKind::StaffPerWorkType, GraphKind::OwnCapital,
                     GraphKind::Staff, GraphKind::CapitalAndStaff});
  });
  connect(a.breakEven, &QAction::triggered, this, [this] { reports_->breakEven(); });
  const SheetId diagnoses[] = {SheetId::DiagnosisBs, SheetId::DiagnosisPl};
  for (std::size_t i = 0; i < a.diagnoses.size() && i < std::size(diagnoses); ++i)
    connect(a.diagnoses[i], &QAction::triggered, this,
            [this, id = diagnoses[i]] { reports_->diagnosis(id); });
}

void ZenMainFrm::connectWorkspaceReports() {
  // Without a workspace window, no report button is connected.
  if (!window_) return;
  connect(window_, &WorkspaceWindow::diagnosisRequested, this, [this](int sheet) {
    // A sheet number that sheetOf does not map is ignored.
    if (auto id = reports::sheetOf(sheet)) reports_->diagnosis(*id);
  });
  connect(window_, &WorkspaceWindow::breakEvenRequested, this, [this] { reports_->breakEven(); });
  connect(window_, &WorkspaceWindow::workbookRequested, this, [this] {
    if (frame_.workspace()) reports_->exportKeishinWorkbook(frame_.workspace()->keishinSummary());
  });
}

void ZenMainFrm::refreshReportStates() {
  const FrameActions& a = actions_;
  // The sheets and graphs are of the open data set; the journal slips only
  // a simulation has.
  const session::FrameState state = frameState();
  // Report items need the Preview command enabled and a loaded data set.
  const bool open = session::frameCommandEnabled(session::FrameCommand::Preview, state) &&
                    state.dataSetLoaded;
  const bool simulation =
      session::frameCommandEnabled(session::FrameCommand::SimulationSheets, state);
  // Every item is set to the open state first; the lines below then override the journal-list
  // items, so this order matters.
  for (const auto* list : {&a.previews, &a.prints, &a.graphs, &a.diagnoses})
    for (QAction* x : *list) x->setEnabled(open);
  a.mitigationGraph->setEnabled(open);
  a.breakEven->setEnabled(open);
  if (a.previews.size() >= std::size(kMenuSheets)) a.previews.back()->setEnabled(simulation);
  // prints[6] is the JournalList print item, which follows the simulation state.
  if (a.prints.size() > std::size(kMenuSheets))
    a.prints[std::size(kMenuSheets)]->setEnabled(simulation);
}

}  // namespace qn::ui
