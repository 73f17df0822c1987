#include <QGroupBox>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QtTest>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include "app/values.h"
#include "journal/slip_store.h"
#include "store/database.h"
#include "ui/navigators/equipment_navigator_window.h"
#include "ui/navigators/equipment_shortage_dialog.h"
#include "ui/journal/journal_window.h"
#include "ui/frame/launch_options.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixtures.h"
#endif

using qn::journal::Benefit;
using qn::journal::EquipmentField;
using qn::journal::Financing;
using qn::testing::FrameUnderTest;
using qn::ui::EquipmentNaviWindow;
using qn::ui::Form仕訳;

namespace {

constexpr int kBS = 5;

// The demonstration company's simulation (capital 50,000: a tax credit
// from 2,000, special depreciation from 1,600) opened from the tree, and
// the navigator opened over it from the menu.
EquipmentNaviWindow* openNavigator(FrameUnderTest& f) {
  f.doubleClick(f.item(QStringLiteral("増資2,000万円")));
  f.frame->actions().equipmentNavi->trigger();
  return f.frame->equipmentNavigator();
}

QStringList gridRow(const EquipmentNaviWindow& w, int row) {
  QStringList out;
  for (int c = 0; c < 4; ++c) {
    const QTableWidgetItem* it = w.resultGrid()->item(row, c);
    out << (it ? it->text() : QString());
  }
  return out;
}

int filledRows(const EquipmentNaviWindow& w) {
  int n = 0;
  while (n < w.resultGrid()->rowCount() && w.resultGrid()->item(n, 0)) ++n;
  return n;
}

double bsCell(FrameUnderTest& f, const char* caption) {
  qn::session::PeriodGrid& grid = f.frame->workspace()->bs().SpreadBs();
  qn::ui::GridModel* m = f.frame->workspaceWindow()->grids().modelOf(grid);
  const QModelIndex i = m->index(grid.rowOf(caption), grid.columnOfPeriod(0));
  return qn::parseAmount(i.data().toString().toStdString());
}

}  // namespace

class EquipmentNaviFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // The menu item is off on real data and on for a simulation; it opens
  // one child window of the client area (a second trigger brings the same
  // one to the front), which holds the dispatcher's flag. Leaving the
  // simulation closes it.
  void opensOverASimulationOnly() {
    FrameUnderTest f(true);
    f.doubleClick(f.item(QStringLiteral("42期 実データ")));
    QAction* item = f.frame->actions().equipmentNavi;
    QCOMPARE(item->text(), QStringLiteral("仕訳ナビケーション設備投資(&M)"));
    QVERIFY(f.frame->workspaceWindow());
    QVERIFY(!item->isEnabled());
    item->trigger();
    QVERIFY(!f.frame->equipmentNavigator());

    EquipmentNaviWindow* w = openNavigator(f);
    QVERIFY(item->isEnabled());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("仕訳ナビゲーション（設備投資）"));
    QVERIFY(w->isOpenNavigator());
    QVERIFY(f.frame->equipmentNavigatorBlocks());
    QVERIFY(f.frame->actions().forms[1]->isEnabled());
    const auto children = f.frame->clientArea()->subWindowList().size();
    item->trigger();
    QCOMPARE(f.frame->equipmentNavigator(), w);
    QCOMPARE(f.frame->clientArea()->subWindowList().size(), children);
    QCOMPARE(f.frame->clientArea()->activeSubWindow()->widget(), w);

    // As opened: own funds, 100/0/0, no benefit, nothing to hand over.
    QVERIFY(w->modeButton(Financing::OwnFunds)->isChecked());
    QCOMPARE(w->percentSpinner(0)->value(), 100);
    QVERIFY(w->benefitButton(Benefit::None)->isChecked());
    QVERIFY(!w->benefitButton(Benefit::TaxCredit)->isEnabled());
    QVERIFY(!w->button(EquipmentNaviWindow::HandOver)->isEnabled());
    // Another mode: its panel, and a rental offers no benefit at all.
    w->modeButton(Financing::Rental)->click();
    QCOMPARE(w->navigator().mode(), Financing::Rental);
    QVERIFY(w->frame("Frame優遇措置")->isHidden());
    QVERIFY(w->frame("Frame通常減価償却")->isHidden());
    // "キャンセル" restores the workspace's figures and leaves the navigator
    // open in front of it.
    w->button(EquipmentNaviWindow::Cancel)->click();
    QCOMPARE(f.frame->equipmentNavigator(), w);
    QCOMPARE(f.frame->clientArea()->activeSubWindow()->widget(), w);

    f.doubleClick(f.item(QStringLiteral("42期 実データ")));
    QVERIFY(!f.frame->equipmentNavigator());
    QVERIFY(!f.frame->equipmentNavigatorBlocks());
    QVERIFY(!item->isEnabled());
    QVERIFY(!f.frame->actions().forms[1]->isEnabled());
  }

  // A purchase typed key by key is shown with its mask; from 2,000 the tax
  // credit is offered, and "残高結果表示" lists every side of the slip with
  // the current balance, the change and the result.
  void purchaseWithTaxCreditShowsTheResultRows() {
    FrameUnderTest f(true);
    EquipmentNaviWindow* w = openNavigator(f);
    QTest::keyClicks(w->edit(EquipmentField::Purchase), "2000");
    QCOMPARE(w->edit(EquipmentField::Purchase)->text(), QStringLiteral("2,000"));
    QCOMPARE(w->procuredField(0)->text(), QStringLiteral("2,000"));
    QCOMPARE(w->shownText("Text通償却_0"), QStringLiteral("738"));
    // A letter is refused with a beep and the field keeps its figure.
    QTest::keyClicks(w->edit(EquipmentField::Purchase), "x");
    QCOMPARE(w->edit(EquipmentField::Purchase)->text(), QStringLiteral("2,000"));
    QCOMPARE(f.dialogs.beeps, 1);

    QVERIFY(w->benefitButton(Benefit::TaxCredit)->isEnabled());
    QVERIFY(w->frame("Frame税額控除")->isHidden());
    w->benefitButton(Benefit::TaxCredit)->click();
    QVERIFY(!w->frame("Frame税額控除")->isHidden());
    QVERIFY(!w->frame("Frame通常減価償却")->isHidden());
    QCOMPARE(w->shownText("Label法控除_0"), QStringLiteral("140"));  // 2,000 × 7 %
    QCOMPARE(w->shownText("Label地控除_0"), QStringLiteral("24"));   // 140 × 0.173
    QCOMPARE(filledRows(*w), 0);

    w->button(EquipmentNaviWindow::ShowResults)->click();
    QVERIFY(f.dialogs.shown.empty());
    QVERIFY(w->button(EquipmentNaviWindow::HandOver)->isEnabled());
    const auto& rows = w->navigator().resultRows();
    QCOMPARE(filledRows(*w), static_cast<int>(rows.size()));
    QCOMPARE(rows.size(), std::size_t(7));
    // The cash row starts from the workspace's figure.
    const double cash = bsCell(f, "現金預金");
    auto masked = [](double v) {
      return QString::fromStdString(qn::formatNumber(v, "###,###,##0"));
    };
    QCOMPARE(gridRow(*w, 0)[0], QStringLiteral("有形固定資産"));
    QCOMPARE(gridRow(*w, 0)[2], QStringLiteral("1,262"));  // 2,000 − 738
    QCOMPARE(gridRow(*w, 1), (QStringList{QStringLiteral("現金預金"), masked(cash),
                                          QStringLiteral("-2,000"), masked(cash - 2000)}));
    QCOMPARE(gridRow(*w, 2)[0], QStringLiteral("当期減価償却実施額"));
    QCOMPARE(gridRow(*w, 3)[0], QStringLiteral("未払法人税等"));
    QCOMPARE(gridRow(*w, 3)[2], QStringLiteral("-140"));

    // Another benefit clears the results and the button again.
    w->benefitButton(Benefit::None)->click();
    QCOMPARE(filledRows(*w), 0);
    QVERIFY(!w->button(EquipmentNaviWindow::HandOver)->isEnabled());
  }

  // Percentages above 100 in all put the spinner back; a split that does
  // not add up to the purchase is the funding error, shown through the
  // dialog port, and nothing can be handed over.
  void fundingThatDoesNotAddUpIsRefused() {
    FrameUnderTest f(true);
    EquipmentNaviWindow* w = openNavigator(f);
    w->percentSpinner(1)->setValue(10);
    QCOMPARE(w->percentSpinner(1)->value(), 0);
    w->percentSpinner(0)->setValue(50);
    w->percentSpinner(1)->setValue(50);
    QTest::keyClicks(w->edit(EquipmentField::ShortRate), "2");
    QTest::keyClicks(w->edit(EquipmentField::Purchase), "1001");
    QCOMPARE(w->procuredField(0)->text(), QStringLiteral("501"));
    QCOMPARE(w->procuredField(1)->text(), QStringLiteral("501"));

    w->button(EquipmentNaviWindow::ShowResults)->click();
    QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(f.dialogs.shown[0].caption, "Q_Norde2 設備投資ｼﾐｭﾚｰｼｮﾝ(仕訳伝票の作成準備)");
    QCOMPARE(f.dialogs.shown[0].text, "資金調達方法の設定に誤りがあります。");
    QCOMPARE(filledRows(*w), 0);
    QVERIFY(!w->button(EquipmentNaviWindow::HandOver)->isEnabled());

    // "クリア": the fields as on opening.
    w->button(EquipmentNaviWindow::Clear)->click();
    QCOMPARE(w->percentSpinner(0)->value(), 100);
    QCOMPARE(w->percentSpinner(1)->value(), 0);
    QVERIFY(w->edit(EquipmentField::Purchase)->text().isEmpty());
  }

  // "仕訳伝票の起票" opens the journal window on the handed-over slip; while
  // the navigator is filled in, neither the journal nor the keishin
  // navigator opens on its own. Approved and closed there, the slip is
  // stored with the data set, the navigator closes and the workspace shows
  // the moved balances.
  void handOverStoresTheSlipAndMovesTheWorkspace() {
    FrameUnderTest f(true);
    EquipmentNaviWindow* w = openNavigator(f);
    QVERIFY(f.frame->equipmentNavigatorBlocks());
    QVERIFY(!f.frame->actions().journal->isEnabled());
    QVERIFY(!f.frame->actions().keishinNavi->isEnabled());
    QVERIFY(!f.frame->openJournalForm(false));
    f.frame->workspaceWindow()->selectTab(kBS);
    const double cash = bsCell(f, "現金預金");
    const double assets = bsCell(f, "有形固定資産");
    const auto key = f.session.dataSet().key;
    QTest::keyClicks(w->edit(EquipmentField::Purchase), "2000");
    w->button(EquipmentNaviWindow::ShowResults)->click();
    QVERIFY(w->button(EquipmentNaviWindow::HandOver)->isEnabled());

    QPointer<EquipmentNaviWindow> alive(w);
    w->button(EquipmentNaviWindow::HandOver)->click();
    Form仕訳* journal = f.frame->journalForm();
    QVERIFY(journal);
    QVERIFY(journal->navigator());
    QCOMPARE(journal->journal().shown().title, "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)");
    QVERIFY(alive);
    journal->approve();
    f.frame->closeJournalForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    QVERIFY(!f.frame->equipmentNavigator());
    QVERIFY(f.dialogs.shown.empty());

    QCOMPARE(f.frame->workspaceWindow()->tabs()->currentIndex(), kBS);
    QCOMPARE(bsCell(f, "現金預金"), cash - 2000);
    QCOMPARE(bsCell(f, "有形固定資産"), assets + 1262);
    QVERIFY(!f.frame->workspace()->changed());
    // The cells the slip wrote take no typing in the window, after a
    // reload as well.
    for (int round = 0; round < 2; ++round) {
      qn::session::PeriodGrid& grid = f.frame->workspace()->bs().SpreadBs();
      qn::ui::GridModel* m = f.frame->workspaceWindow()->grids().modelOf(grid);
      const QModelIndex written = m->index(grid.rowOf("有形固定資産"), grid.columnOfPeriod(0));
      QVERIFY(!(m->flags(written) & Qt::ItemIsEditable));
      const QModelIndex untouched = m->index(grid.rowOf("売掛金"), grid.columnOfPeriod(0));
      QVERIFY(m->flags(untouched) & Qt::ItemIsEditable);
      f.frame->workspace()->reload();
    }

    auto db = qn::store::Database::open(f.session.file(), qn::store::OpenMode::ReadOnly,
                                        f.folder.password);
    QVERIFY(db);
    const auto slips = qn::journal::readSlips(*db, key);
    QVERIFY(!slips.empty());
    QVERIFY(slips.back().approved);
    QCOMPARE(slips.back().title, "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)");
    QCOMPARE(slips.back().lines[0].debit.account, "有形固定資産");
  }

  // A purchase beyond the cash in hand: the warning names the account and
  // lists the rows that run short in its frame; the slip cannot be handed over.
  void aShortageShowsTheRowsThatRunShort() {
    FrameUnderTest f(true);
    EquipmentNaviWindow* w = openNavigator(f);
    f.frame->workspaceWindow()->selectTab(kBS);
    const double cash = bsCell(f, "現金預金");
    const QString purchase = QString::number(static_cast<qint64>(cash) + 5000);
    QTest::keyClicks(w->edit(EquipmentField::Purchase), purchase);
    int shown = 0;
    w->shortageShown = [&](qn::ui::EquipmentShortageDialog& d) {
      ++shown;
      QCOMPARE(d.windowTitle(),
               QStringLiteral("Q_Norde2 警告　仕訳伝票の起票の際に、残高不足が発生しました。"));
      QCOMPARE(d.text(), QStringLiteral("現金預金の残高が不足です。"));
      auto* frame = d.findChild<QGroupBox*>();
      QVERIFY(frame);
      QCOMPARE(frame->title(), QStringLiteral("勘定残高の結果表示(千円) "));
      QTableWidget* g = d.grid();
      QCOMPARE(g->rowCount(), 1);
      QCOMPARE(g->item(0, 0)->text(), QStringLiteral("現金預金"));
      QCOMPARE(g->item(0, 3)->text(), QStringLiteral("-5,000"));
      QVERIFY(g->item(0, 2)->background().color() != QColor(Qt::white));
    };
    w->button(EquipmentNaviWindow::ShowResults)->click();
    QCOMPARE(shown, 1);
    QVERIFY(f.dialogs.shown.empty());
    QVERIFY(!w->button(EquipmentNaviWindow::HandOver)->isEnabled());
  }

  // "--equipment-navi" takes an optional financing mode.
  void launchOption() {
    using qn::ui::parseLaunchOptions;
    QCOMPARE(parseLaunchOptions({"q_norde"}).equipmentNavi, -1);
    const auto plain = parseLaunchOptions({"q_norde", "--equipment-navi", "--expand-all"});
    QCOMPARE(plain.equipmentNavi, 0);
    QVERIFY(plain.expandAll);
    QCOMPARE(parseLaunchOptions({"q_norde", "--equipment-navi", "2"}).equipmentNavi, 2);
    QCOMPARE(parseLaunchOptions({"q_norde", "--equipment-navi", "7"}).error,
             QStringLiteral("--equipment-navi の値が不正です: 7"));
  }
};

QTEST_MAIN(EquipmentNaviFlowTest)
#include "equipment_navi_flow_test.moc"
