#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <fstream>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include "app/values.h"
#include "ui/workspace/bs_adjustment_dialog.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixtures.h"
#endif

using qn::session::PeriodGrid;
using qn::testing::FrameUnderTest;
using qn::ui::WorkspaceWindow;

namespace {

constexpr int kPL = 4, kBS = 5;

// The demonstration company's 42nd year opened from the tree.
WorkspaceWindow* openDemoYear(FrameUnderTest& f) {
  f.doubleClick(f.item(QStringLiteral("42期 実データ")));
  return f.frame->workspaceWindow();
}

QModelIndex cellOf(WorkspaceWindow& w, PeriodGrid& grid, const char* caption, int period = 0) {
  qn::ui::GridModel* m = w.grids().modelOf(grid);
  return m->index(grid.rowOf(caption), grid.columnOfPeriod(period));
}

double amountAt(const QModelIndex& i) {
  return qn::parseAmount(i.data().toString().toStdString());
}

// Sets a cell as the user's typing does, through the view's model.
bool type(const QModelIndex& i, double value) {
  return const_cast<QAbstractItemModel*>(i.model())->setData(i, QString::number(value, 'f', 0),
                                                             Qt::EditRole);
}

bool shown(const FrameUnderTest& f, const std::string& text) {
  for (const auto& s : f.dialogs.shown)
    if (s.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

class WorkspaceFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // The tree opens the workspace beside the explorer: ten tabs in order,
  // the frame caption is the workspace's and the window menu's tab items
  // select the tabs.
  void openingFromTheTreeShowsTheTabs() {
    FrameUnderTest f(true);
    QVERIFY(!f.frame->workspaceWindow());
    QVERIFY(!f.frame->actions().tabs[kPL]->isEnabled());
    WorkspaceWindow* w = openDemoYear(f);
    QVERIFY(w);
    QVERIFY(f.frame->explorer()->isVisibleTo(f.frame.get()));
    QCOMPARE(w->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(w->tabs()->count(), 10);
    const QStringList captions{"企業情報",   "完工高",     "技術職員", "社会性",   "損益計算書",
                               "貸借対照表", "分析決算書", "経審結果", "ｷｬｯｼｭﾌﾛｰ", "税 額 表"};
    for (int t = 0; t < 10; ++t) QCOMPARE(w->tabs()->tabText(t), captions[t]);
    QCOMPARE(f.frame->windowTitle(), QStringLiteral(" デモ建設株式会社 [第42期]  実データ"));
    QCOMPARE(f.panel(1), QStringLiteral("ﾃﾞｰﾀ表示"));

    QVERIFY(f.frame->actions().tabs[kBS]->isEnabled());
    f.frame->actions().tabs[kBS]->trigger();
    QCOMPARE(w->tabs()->currentIndex(), kBS);
    QCOMPARE(f.panel(1), QStringLiteral("貸借対照表"));
    f.frame->actions().tabs[9]->trigger();
    QCOMPARE(w->tabs()->currentIndex(), 9);
    QVERIFY(w->taxPage());
    QVERIFY(!w->taxPage()->result(3)->text().isEmpty());
  }

  // The company kind is required before the company tab is left; the
  // timer colours the empty required fields.
  void companyTabKeepsTheFocusAndMarksEmptyFields() {
    FrameUnderTest f(true);
    WorkspaceWindow* w = openDemoYear(f);
    auto& company = f.frame->workspace()->company();
    QVERIFY(company.setValue("txtName", "", f.dialogs));
    // A data set stored without the kind.
    f.frame->workspace()->data().company.法人または個人の区分.clear();
    w->timerTick();
    QVERIFY(w->companyView()->control("txtName")->styleSheet().contains("192,255,255"));
    QVERIFY(w->companyView()->control("txtConame")->styleSheet().isEmpty());

    w->selectTab(kPL);
    QCOMPARE(w->tabs()->currentIndex(), 0);
    QVERIFY(shown(f, "法人または個人を選択して下さい。"));
    QCOMPARE(w->window()->focusWidget(), w->companyView()->control("ComboCokubun"));
    QVERIFY(company.setValue("ComboCokubun", "法人", f.dialogs));
    w->selectTab(kPL);
    QCOMPARE(w->tabs()->currentIndex(), kPL);
  }

  // A B/S amount that unbalances turns the base period's button red on the
  // next tick; a P/L amount moves the totals below it in both P/L grids.
  void editsMoveTotalsAndTheBalanceCheck() {
    FrameUnderTest f(true);
    WorkspaceWindow* w = openDemoYear(f);
    auto& ws = *f.frame->workspace();
    w->selectTab(kBS);
    QPushButton* base = w->bsPage()->periodButton(qn::finance::BsPeriod::Base);
    QVERIFY(!base->property("unbalanced").toBool());
    const QModelIndex cash = cellOf(*w, ws.bs().SpreadBs(), "現金預金");
    QVERIFY(type(cash, amountAt(cash) + 12345));
    w->timerTick();
    QVERIFY(base->property("unbalanced").toBool());
    QVERIFY(base->text().contains(QStringLiteral("貸借不一致")));
    QVERIFY(!w->bsPage()
                 ->periodButton(qn::finance::BsPeriod::Previous)
                 ->property("unbalanced")
                 .toBool());

    // The button offers the adjustment in its window; cancelled, nothing
    // moves; confirmed, the difference is booked and the period balances.
    std::optional<qn::finance::BsAdjustmentProposal> offered;
    bool answer = false;
    w->bsPage()->setAdjustmentQuestion([&](const qn::finance::BsAdjustmentProposal& p) {
      offered = p;
      return answer;
    });
    w->bsPage()->adjust(qn::finance::BsPeriod::Base);
    QVERIFY(offered);
    QVERIFY(base->property("unbalanced").toBool());
    qn::ui::BsAdjustmentDialog dialog(*offered);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("貸借対照表の 借方/貸方 端数の調整"));
    QCOMPARE(dialog.periodText(), QStringLiteral("基準決算期"));
    QCOMPARE(dialog.amountText(), QStringLiteral("12,345 千円"));
    QVERIFY(dialog.messageText().contains(QStringLiteral("その他流動負債")));
    answer = true;
    w->bsPage()->adjust(qn::finance::BsPeriod::Base);
    QVERIFY(!base->property("unbalanced").toBool());

    // A P/L amount: the totals below it in both P/L grids, and the B/S
    // 当期未処分利益 of the same period.
    w->selectTab(kPL);
    const QModelIndex sales = cellOf(*w, ws.pl().SpreadPL(), "完成工事高");
    const QModelIndex total = cellOf(*w, ws.pl().SpreadPL(), "売上高計");
    const QModelIndex profit = cellOf(*w, ws.pl().SpreadPL2(), "当期利益");
    const double before = amountAt(total), profitBefore = amountAt(profit);
    QVERIFY(type(sales, amountAt(sales) + 1000));
    QCOMPARE(amountAt(total), before + 1000);
    QCOMPARE(amountAt(profit), profitBefore + 1000);  // the other grid was redrawn
    QVERIFY(ws.changed());
    const QModelIndex retained = cellOf(*w, ws.bs().SpreadBs2(), "当期未処分利益");
    QCOMPARE(amountAt(retained), amountAt(cellOf(*w, ws.pl().SpreadPL2(), "当期未処分利益")));
  }

  // The analysis and cash-flow tabs show the figures as typed so far, and
  // the cash-flow tab's timer names the flows' difference from the cash.
  void statementTabsFollowTheEdits() {
    FrameUnderTest f(true);
    WorkspaceWindow* w = openDemoYear(f);
    constexpr int kAnalysis = 6, kCashFlow = 8;
    w->selectTab(kCashFlow);
    const auto& flows = f.frame->workspace()->cashFlow();
    QCOMPARE(QString::fromStdString(flows.cell(1, 0).text), QStringLiteral("（１）当期利益"));
    const double profit = qn::parseAmount(flows.cell(1, 1).text);
    QVERIFY(!w->findChild<QLabel*>("CashFlowCommentary")->text().isEmpty());
    w->timerTick();
    QVERIFY(f.panel(1).startsWith(QStringLiteral("C/F 差異　= ")));

    w->selectTab(kPL);
    auto& ws = *f.frame->workspace();
    const QModelIndex sales = cellOf(*w, ws.pl().SpreadPL(), "完成工事高");
    QVERIFY(type(sales, amountAt(sales) + 1000));
    w->selectTab(kCashFlow);
    QCOMPARE(qn::parseAmount(flows.cell(1, 1).text), profit + 1000);

    w->selectTab(kAnalysis);
    const auto& analysis = f.frame->workspace()->analysis();
    bool found = false;
    for (int r = 0; r < analysis.rowCount(); ++r)
      if (analysis.cell(r, 0).text == "完成工事高")
        found = qn::parseAmount(analysis.cell(r, 2).text) == amountAt(sales);
    QVERIFY(found);
  }

  // 上書保存 writes the edit; the data set opened again shows it.
  void saveKeepsTheEditAcrossAReopen() {
    FrameUnderTest f(true);
    WorkspaceWindow* w = openDemoYear(f);
    w->selectTab(kPL);
    auto* pl = &f.frame->workspace()->pl().SpreadPL();
    QVERIFY(type(cellOf(*w, *pl, "兼業売上高"), 4321));
    f.frame->actions().save->trigger();
    QVERIFY(!f.frame->workspace()->changed());
    QCOMPARE(f.panel(1), QStringLiteral("ﾃﾞｰﾀ保存終了。"));

    f.frame->actions().closeDataSet->trigger();
    QVERIFY(!f.frame->workspaceWindow());
    w = openDemoYear(f);
    QVERIFY(w);
    pl = &f.frame->workspace()->pl().SpreadPL();
    QCOMPARE(amountAt(cellOf(*w, *pl, "兼業売上高")), 4321.0);
  }

  // Switching to the simulation saves the real data first; switching back
  // shows the saved edit.
  void switchingToTheSimulationAndBack() {
    FrameUnderTest f(true);
    WorkspaceWindow* w = openDemoYear(f);
    w->selectTab(kPL);
    QVERIFY(type(cellOf(*w, f.frame->workspace()->pl().SpreadPL(), "兼業売上高"), 777));

    f.doubleClick(f.item(QStringLiteral("増資2,000万円")));
    QVERIFY(f.session.dataSet().isSimulation());
    QCOMPARE(f.panel(1), QStringLiteral("ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀの表示"));
    QVERIFY(f.frame->windowTitle().endsWith(QStringLiteral("シミュレーション(増資2,000万円)")));
    QVERIFY(shown(f, "シミュレーション(増資2,000万円)を表示します。"));
    QCOMPARE(f.frame->workspaceWindow()->tabs()->currentIndex(), 0);

    f.doubleClick(f.item(QStringLiteral("42期 実データ")));
    QVERIFY(!f.session.dataSet().isSimulation());
    QCOMPARE(f.panel(1), QStringLiteral("実ﾃﾞｰﾀ表示"));
    w = f.frame->workspaceWindow();
    QCOMPARE(amountAt(cellOf(*w, f.frame->workspace()->pl().SpreadPL(), "兼業売上高")), 777.0);
  }

  // 損益計算書 exported, changed, imported again: the exported figures are
  // back and the workspace is changed (nothing written yet).
  void csvRoundTripOfTheProfitAndLoss() {
    FrameUnderTest f(true);
    WorkspaceWindow* w = openDemoYear(f);
    auto& ws = *f.frame->workspace();
    const std::filesystem::path file = f.folder.dir.path() / "損益計算書.csv";
    f.prompts.files.push_back(file);
    f.frame->actions().exports[2]->trigger();
    QCOMPARE(f.prompts.asked.back().title, QStringLiteral("損益計算書のエクスポート"));
    QCOMPARE(f.prompts.asked.back().proposed, QStringLiteral("損益計算書.csv"));
    QVERIFY(std::filesystem::file_size(file) > 0);
    QCOMPARE(f.panel(1), QStringLiteral("完了"));

    const QModelIndex other = cellOf(*w, ws.pl().SpreadPL(), "兼業売上高", 1);
    const double exported = amountAt(other);
    QVERIFY(type(other, exported + 500));
    ws.commit();
    f.frame->actions().save->trigger();

    f.prompts.files.push_back(file);
    f.frame->actions().imports[2]->trigger();
    QCOMPARE(f.prompts.asked.back().title, QStringLiteral("CSVﾃﾞｰﾀのｲﾝﾎﾟｰﾄ[損益計算書]"));
    QCOMPARE(amountAt(cellOf(*w, ws.pl().SpreadPL(), "兼業売上高", 1)), exported);
    QVERIFY(ws.changed());
  }

  // Closing with edits saves them first (the workspace's closing rule);
  // closing without edits writes nothing and asks nothing.
  void closingSavesTheEdits() {
    FrameUnderTest f(true);
    WorkspaceWindow* w = openDemoYear(f);
    const std::filesystem::path file = f.session.file();
    auto stored = [&] {
      qn::session::Session again{f.folder.ctx, f.folder.password};
      if (!again.open(file, 42, 0)) return -1.0;
      return again.dataSet().pl[0].兼業売上高;
    };
    w->selectTab(kPL);
    QVERIFY(type(cellOf(*w, f.frame->workspace()->pl().SpreadPL(), "兼業売上高"), 2468));
    QSignalSpy closed(f.frame.get(), &qn::ui::ZenMainFrm::dataSetClosed);
    f.frame->actions().closeDataSet->trigger();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.frame->workspaceWindow());
    QVERIFY(!f.session.hasDataSet());
    // The sale moved the profit but no asset: the save's balance notice,
    // which stops nothing.
    QCOMPARE(f.dialogs.texts(),
             std::vector<std::string>{"基準決算期の貸借が一致していません、無視します。"});
    QCOMPARE(stored(), 2468.0);
    // The next start opens what was on show, with the same keishin choices.
    QCOMPARE(f.settings.value("Users", "NenDo").value_or(""), std::string("42"));
    QCOMPARE(f.settings.value("Users", "SymNo").value_or(""), std::string("0"));
    QVERIFY(f.settings.value("Kishin", "KanAvrg").has_value());
    QVERIFY(f.settings.value("FrmMain", "WindowState").has_value());

    // The frame closing with edits saves them as well.
    w = openDemoYear(f);
    w->selectTab(kPL);
    QVERIFY(type(cellOf(*w, f.frame->workspace()->pl().SpreadPL(), "兼業売上高"), 1357));
    QCOMPARE(stored(), 2468.0);
    f.frame->close();
    QCOMPARE(stored(), 1357.0);
  }
};

QTEST_MAIN(WorkspaceFlowTest)
#include "workspace_flow_test.moc"
