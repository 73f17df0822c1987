#include "ui/journal/appropriation_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "finance/appropriation.h"
#include "support/scripted_dialogs.h"
#include "ui_cells.h"

namespace {

using qn::finance::SlipLine;
using qn::journal::AppropriationSession;
using qn::testing::cellText;
using qn::testing::typeIntoCell;

enum { kDebitAccount, kDebitAmount, kCreditAccount, kCreditAmount, kMemo };
constexpr int kTotalRow = 20;

// A dividend slip as the journal hands it over: its cash account already
// turned into the appropriation's.
std::vector<SlipLine> dividendSlip(double debit, double credit) {
  std::vector<SlipLine> lines = {{"配当金（利益処分）", debit, "現金預金", credit, "配当"}};
  if (qn::finance::prepareAppropriationSlip(lines)) qFatal("not an appropriation slip");
  return lines;
}

// Runs the modal window, doing `drive` on it once it shows.
template <class Drive>
bool runWith(AppropriationSession& s, Drive drive) {
  QTimer::singleShot(0, [drive] {
    auto* w = qobject_cast<qn::ui::AppropriationWindow*>(QApplication::activeModalWidget());
    if (!w) qFatal("the appropriation window is not shown");
    drive(*w);
    // A failed check inside `drive` must not leave the test waiting.
    if (w->isVisible()) w->done(QDialog::Rejected);
  });
  return qn::ui::runAppropriationWindow(nullptr, s);
}

}  // namespace

class AppropriationWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // The slip's lines and totals as the session has them; a line added in
  // the grid (an account from the column's list, "=" for the amount that
  // balances) and OK: accepted with the lines as the session returns them.
  void acceptsABalancedAppropriation() {
    qn::testing::ScriptedDialogs dialogs;
    AppropriationSession s(dividendSlip(300, 300), 7, dialogs);
    const bool accepted = runWith(s, [&s](qn::ui::AppropriationWindow& w) {
      QCOMPARE(w.windowTitle(), QStringLiteral("利益処分"));
      QTableView& g = *w.grid();
      QCOMPARE(g.model()->headerData(kMemo, Qt::Horizontal).toString(),
               QStringLiteral("摘　　　　　　要"));
      const QStringList line0 = {"配当金（利益処分）", "300", "現金預金（利益処分）", "300",
                                 "配当"};
      for (int c = 0; c < line0.size(); ++c) QCOMPARE(cellText(g, 0, c), line0[c]);
      QCOMPARE(cellText(g, kTotalRow, kCreditAccount), QStringLiteral("合　　計"));
      QVERIFY(!(g.model()->flags(g.model()->index(kTotalRow, kDebitAmount)) & Qt::ItemIsEditable));

      // The credit column offers the session's list.
      const QModelIndex credit = g.model()->index(1, kCreditAccount);
      g.edit(credit);
      auto* box = qobject_cast<QComboBox*>(g.indexWidget(credit));
      QVERIFY(box);
      QStringList offered;
      for (int i = 1; i < box->count(); ++i) offered.push_back(box->itemText(i));
      QStringList expected;
      for (const auto& a : s.columnAccounts(qn::journal::Side::Credit))
        expected.push_back(QString::fromStdString(a));
      QCOMPARE(offered, expected);
      QTest::keyClick(box, Qt::Key_Escape);

      QVERIFY(typeIntoCell(g, 1, kDebitAccount, QStringLiteral("役員賞与（利益処分）")));
      QVERIFY(typeIntoCell(g, 1, kDebitAmount, QStringLiteral("1,200")));
      QCOMPARE(w.differenceLabel()->text(), QStringLiteral("1,200"));
      QCOMPARE(cellText(g, kTotalRow, kDebitAmount), QStringLiteral("1,500"));
      QVERIFY(typeIntoCell(g, 1, kCreditAccount, QStringLiteral("未払金（利益処分）")));
      QVERIFY(typeIntoCell(g, 1, kCreditAmount, QStringLiteral("=")));
      QCOMPARE(cellText(g, 1, kCreditAmount), QStringLiteral("1,200"));
      QCOMPARE(w.differenceLabel()->text(), QStringLiteral("0"));
      QVERIFY(w.totalsLabel()->text().contains(QStringLiteral("1,500")));
      w.okButton()->click();
    });
    QVERIFY(accepted);
    QVERIFY(s.accepted());
    QVERIFY(dialogs.shown.empty());
    const std::vector<SlipLine> expected = {
        {"配当金（利益処分）", 300, "現金預金（利益処分）", 300, "配当"},
        {"役員賞与（利益処分）", 1200, "未払金（利益処分）", 1200, ""}};
    QVERIFY(s.acceptedLines() == expected);
  }

  // Unequal totals: OK is refused with the session's message and the
  // window stays; "ｷｬﾝｾﾙ" (or Esc) then closes it as cancelled.
  void refusesUnequalTotalsAndCancels() {
    for (const bool byButton : {true, false}) {
      qn::testing::ScriptedDialogs dialogs;
      AppropriationSession s(dividendSlip(300, 200), 7, dialogs);
      const bool accepted = runWith(s, [&dialogs, byButton](qn::ui::AppropriationWindow& w) {
        QCOMPARE(w.differenceLabel()->text(), QStringLiteral("100"));
        QVERIFY(!w.printButton()->isEnabled());
        w.okButton()->click();
        QVERIFY(w.isVisible());
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].caption, std::string("Q_Norde2 仕訳の承認"));
        QCOMPARE(dialogs.shown[0].text, std::string("貸借が不一致です。"));
        if (byButton)
          w.cancelButton()->click();
        else
          QTest::keyClick(&w, Qt::Key_Escape);
      });
      QVERIFY(!accepted);
      QVERIFY(!s.accepted());
      QVERIFY(s.acceptedLines().empty());
    }
  }
};

QTEST_MAIN(AppropriationWindowTest)
#include "appropriation_window_test.moc"
