/*
 * Assembles the main workspace window: a tab widget whose pages are form views, grid pages and the
 * B/S, keishin and tax pages, all grids sharing one GridSet. Tab changes go through
 * onCurrentChanged, which asks the workspace whether the switch is allowed, puts the tab widget on
 * the tab the workspace actually shows and enters it with enterTab to refresh or compute that
 * page. A 500 ms timer runs the check of the shown tab. redisplay and showReloaded redraw every
 * page after the data changes underneath.
 */
#include "ui/workspace/workspace_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>


namespace qn::ui {

using session::Tab;

namespace {

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* unitLabel(QWidget* parent) {
  return new QLabel(QStringLiteral("(単位：千円)"), parent);
}

}  // namespace

WorkspaceWindow::WorkspaceWindow(WorkspaceServices services, QWidget* parent)
    : QWidget(parent), s_(services), grids_(services.dialogs) {
  setObjectName("frmMain");
  setWindowTitle(QStringLiteral("メインウィンドウ"));
  session::Workspace& ws = s_.workspace;
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(tabs_);

  company_ = new FormView(ws.company(), s_.dialogs);
  social_ = new FormView(ws.social(), s_.dialogs);
  bs_ = new BsTabPage(ws.bs(), grids_, s_.dialogs, &s_.session.linkageMemory());
  keishin_ = new KeishinTabPage(ws, s_.session, s_.tables, s_.options, grids_);
  // Positions must match the session::Tab values, since pages are looked up by them below and tabs
  // are added by index; the last slot is filled after the tax check.
  std::array<QWidget*, session::kTabCount> pages{
      formPage(company_),
      gridPage({&ws.completedWorks()}, true),
      gridPage({&ws.staff()}, false),
      formPage(social_),
      gridPage({&ws.pl().SpreadPL(), &ws.pl().SpreadPL2()}, true),
      bs_,
      gridPage({&s_.workspace.analysis()}, true),
      keishin_,
      gridPage({&s_.workspace.cashFlow()}, true),
      nullptr};
  // The cash flow's commentary under its grid.
  cashFlowCommentary_ = new QLabel(pages[static_cast<std::size_t>(Tab::CashFlow)]);
  cashFlowCommentary_->setWordWrap(true);
  cashFlowCommentary_->setObjectName("CashFlowCommentary");
  // The analyses of the statements start from the analysis tab.
  auto* analyses = new QHBoxLayout;
  analyses->addStretch(1);
  // Buttons are created without a parent; the layout reparents them once it is installed on the
  // analysis page.
  auto button = [this, analyses](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromUtf8(name));
    analyses->addWidget(b);
    return b;
  };
  connect(button("CommandDiagnosisBs", "ケルダ式診断(B/S)"), &QPushButton::clicked, this,
          [this] { emit diagnosisRequested(10); });
  connect(button("CommandDiagnosisPl", "ケルダ式診断(P/L)"), &QPushButton::clicked, this,
          [this] { emit diagnosisRequested(11); });
  connect(button("CommandBreakEven", "財務分析"), &QPushButton::clicked, this,
          &WorkspaceWindow::breakEvenRequested);
  // The cast relies on gridPage giving every page a QVBoxLayout; the button row goes under the
  // analysis grid.
  static_cast<QVBoxLayout*>(pages[static_cast<std::size_t>(Tab::Analysis)]->layout())
      ->addLayout(analyses);
  connect(keishin_, &KeishinTabPage::workbookRequested, this, &WorkspaceWindow::workbookRequested);
  pages[static_cast<std::size_t>(Tab::CashFlow)]->layout()->addWidget(cashFlowCommentary_);
  // Without a tax model the slot still gets an empty page, so later tabs keep their indices;
  // enterTab and redisplay check tax_ before using it.
  if (session::TaxTab* tax = ws.tax()) {
    tax_ = new TaxTabPage(*tax, grids_);
    pages[9] = tax_;
  } else {
    pages[9] = new QWidget;
  }
  for (int t = 0; t < session::kTabCount; ++t)
    tabs_->addTab(pages[static_cast<std::size_t>(t)],
                  qs(session::kTabCaptions[static_cast<std::size_t>(t)]));
  // Grid edits reach the working copy; forms mark it through the engine.
  connect(&grids_, &GridSet::edited, this, [this] { s_.workspace.markChanged(); });
  connect(tabs_, &QTabWidget::currentChanged, this, &WorkspaceWindow::onCurrentChanged);

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  // Every 500 ms timerTick runs the check of whichever tab is shown.
  timer_->setInterval(500);
  connect(timer_, &QTimer::timeout, this, &WorkspaceWindow::timerTick);
  timer_->start();
}

QWidget* WorkspaceWindow::formPage(FormView* view) {
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  // Fields as wide as a name or an address needs, not the whole screen.
  view->setMaximumWidth(760);
  area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  area->setWidget(view);
  return area;
}

QWidget* WorkspaceWindow::gridPage(std::initializer_list<session::GridSheet*> sheets,
                                   bool amounts) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The amount grids name the unit in their corner cell; a grid without it
  // gets the line above.
  const session::GridSheet& first = **sheets.begin();
  bool named = false;
  // Only row 0 of the first sheet is scanned; e.g. a corner cell containing 単位 suppresses the
  // extra unit label.
  for (int c = 0; c < first.columnCount() && !named; ++c)
    named = first.cell(0, c).text.find("単位") != std::string::npos;
  if (amounts && !named) layout->addWidget(unitLabel(page));
  auto* row = new QHBoxLayout;
  // Several sheets sit side by side with equal stretch.
  for (session::GridSheet* sheet : sheets) row->addWidget(grids_.add(*sheet, page), 1);
  layout->addLayout(row, 1);
  return page;
}

void WorkspaceWindow::selectTab(int tab) {
  // Selecting the current tab does nothing; otherwise currentChanged leads to onCurrentChanged.
  if (tab == tabs_->currentIndex()) return;
  tabs_->setCurrentIndex(tab);
}

void WorkspaceWindow::onCurrentChanged(int tab) {
  // switching_ is set while this class itself moves the tab widget back, so that move is not
  // handled as a new switch.
  if (switching_) return;
  // The workspace may refuse the switch and keep another tab; s.shown is the tab in effect.
  const session::TabSwitch s = s_.workspace.selectTab(tab, s_.dialogs);
  if (s.shown != tab) {
    switching_ = true;
    tabs_->setCurrentIndex(s.shown);
    switching_ = false;
  }
  enterTab(s.shown);
  // After entering the tab, which takes the focus to its first field: a
  // refused switch names the field to fill in.
  if (!s.focus.empty()) {
    // The named field is looked up on the company form only.
    if (QWidget* w = company_->control(s.focus)) w->setFocus();
  }
}

void WorkspaceWindow::enterTab(int tab) {
  session::Workspace& ws = s_.workspace;
  switch (static_cast<Tab>(tab)) {
    case Tab::Company:
      company_->refresh();
      if (QWidget* w = company_->control("TextJnendo")) w->setFocus();
      break;
    case Tab::Social:
      social_->refresh();
      if (QWidget* w = social_->control("ComboKoyo")) w->setFocus();
      break;
    case Tab::PL:
      grids_.refreshAll();
      // The base period is the rightmost column.
      for (session::GridSheet* sheet : {&ws.pl().SpreadPL(), &ws.pl().SpreadPL2()})
        if (QTableView* v = grids_.viewOf(*sheet))
          v->scrollTo(v->model()->index(0, v->model()->columnCount() - 1));
      break;
    case Tab::BS:
      grids_.refreshAll();
      // The balance check runs at once instead of waiting up to one timer interval.
      bs_->timerCheck();
      break;
    case Tab::Keishin:
      keishin_->compute();
      break;
    case Tab::Tax:
      if (tax_) tax_->compute();
      break;
    case Tab::Analysis:
    case Tab::CashFlow:
      showStatement(tab);
      break;
    default:
      grids_.refreshAll();
      break;
  }
  // tabEntered is emitted after the page has been refreshed, for every tab.
  emit tabEntered(tab);
}

void WorkspaceWindow::timerTick() {
  // Only the shown tab's check runs; other tabs do nothing on a tick.
  switch (static_cast<Tab>(tabs_->currentIndex())) {
    case Tab::Company:
      company_->markEmpty(s_.workspace.company().requiredEmpty());
      break;
    case Tab::Social:
      social_->markEmpty(s_.workspace.social().requiredEmpty());
      break;
    case Tab::BS:
      bs_->timerCheck();
      break;
    case Tab::CashFlow:
      // The cash flow's difference line is sent as status text on every tick.
      emit statusText(QString::fromStdString(s_.workspace.cashFlow().differenceLine()));
      break;
    default:
      break;
  }
}

void WorkspaceWindow::showStatement(int tab) {
  // When the workspace reports nothing to show, the commentary and grids keep their previous
  // content.
  if (!s_.workspace.showStatements()) return;
  session::GridSheet* sheet = &s_.workspace.analysis();
  if (static_cast<Tab>(tab) == Tab::CashFlow) {
    const session::CashFlowGrid& cashFlow = s_.workspace.cashFlow();
    cashFlowCommentary_->setText(
        QString::fromStdString(cashFlow.commentary()).replace(QStringLiteral("\r\n"), "\n"));
    sheet = &s_.workspace.cashFlow();
  }
  // Rows and columns come and go with the data kind: the view lays out anew.
  if (GridModel* m = grids_.modelOf(*sheet)) m->reset();
  // showGrid lays the view out again from the model just reset.
  if (QTableView* v = grids_.viewOf(*sheet)) showGrid(*v, *grids_.modelOf(*sheet));
  grids_.fitColumns();
}

// Redraws every page from the data without entering a tab, so nothing is computed and no focus
// moves.
void WorkspaceWindow::redisplay() {
  company_->refresh();
  social_->refresh();
  grids_.refreshAll();
  if (tax_) tax_->showResults();
  bs_->showFaces();
}

void WorkspaceWindow::showReloaded() {
  redisplay();
  // The reload put the workspace on the company tab; the window stays on
  // its tab, which the workspace enters again by its rules.
  const int tab = tabs_->currentIndex();
  // On the company tab the workspace and the window already agree, so nothing more is needed.
  if (tab == static_cast<int>(Tab::Company)) return;
  const session::TabSwitch s = s_.workspace.selectTab(tab, s_.dialogs);
  if (s.shown != tab) {
    // The same guard as in onCurrentChanged keeps this correction from being handled as a user
    // switch.
    switching_ = true;
    tabs_->setCurrentIndex(s.shown);
    switching_ = false;
  }
  // The form tabs were redrawn above; entering them would take the focus.
  if (s.shown != static_cast<int>(Tab::Company) && s.shown != static_cast<int>(Tab::Social))
    enterTab(s.shown);
}

}  // namespace qn::ui
