#include "ui/journal/distribution_dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/scripted_dialogs.h"
#include "ui_cells.h"

namespace {

using qn::keishin::CompletedWorksDistribution;
using qn::store::WorkTypeRecord;
using Outcome = CompletedWorksDistribution::Outcome;
using qn::testing::cellText;
using qn::testing::typeIntoCell;

constexpr int k土木 = 0, k建築 = 2, kTotalRow = 32;
enum { kCode, kName, kApplied, kCurrent, kManualInc, kManualResult, kAutoInc, kAutoResult };

// 土木一式 600 (applied for) and 建築一式 400.
WorkTypeRecord twoWorkTypes() {
  WorkTypeRecord r;
  r.works.amounts[k土木] = 600;
  r.works.amounts[k建築] = 400;
  r.permits.申請[k土木] = 1;
  return r;
}

// A distribution as the journal hands it over: opened on the slip's amount.
struct Opened {
  qn::testing::ScriptedDialogs dialogs;
  WorkTypeRecord works = twoWorkTypes();
  CompletedWorksDistribution dialog;
  explicit Opened(double slip) : dialog(works, slip, dialogs) { dialog.open(); }
};

// Runs the modal window, doing `drive` on it once it shows.
template <class Drive>
Outcome runWith(Opened& o, Drive drive) {
  QTimer::singleShot(0, [drive] {
    auto* w = qobject_cast<qn::ui::DistributionDialog*>(QApplication::activeModalWidget());
    if (!w) qFatal("the distribution window is not shown");
    drive(*w);
    // A failed check inside `drive` must not leave the test waiting.
    if (w->isVisible()) w->done(QDialog::Rejected);
  });
  return qn::ui::runDistributionDialog(nullptr, o.dialog, o.works);
}

}  // namespace

class DistributionDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // The window opens on the automatic split, and shows the rows and the
  // total row as the distribution computes them, decreases in red.
  void showsTheDistributionsRows() {
    Opened o(-100);
    qn::ui::DistributionDialog w(o.dialog, o.works);
    QCOMPARE(w.windowTitle(), QStringLiteral("建設工事の種類別完成工事高"));
    QVERIFY(w.automaticOption()->isChecked());
    QCOMPARE(w.manualOption()->text(), QStringLiteral("手入力データ"));
    QCOMPARE(w.okButton()->text(), QStringLiteral("(&O)OK"));
    QCOMPARE(w.cancelButton()->text(), QStringLiteral("(&C)キャンセル"));
    const QTableView& g = *w.grid();
    QCOMPARE(g.model()->headerData(kManualInc, Qt::Horizontal).toString(),
             QStringLiteral("増減金額\n（手入力）"));
    const QStringList row0 = {"010", "土木一式工事", "申請", "600", "", "600", "-60", "540"};
    for (int c = 0; c < row0.size(); ++c) QCOMPARE(cellText(g, k土木, c), row0[c]);
    QCOMPARE(cellText(g, k建築, kApplied), QString());
    QCOMPARE(cellText(g, k建築, kAutoInc), QStringLiteral("-40"));
    QCOMPARE(cellText(g, kTotalRow, kName), QStringLiteral("合　　　計"));
    QCOMPARE(cellText(g, kTotalRow, kCurrent), QStringLiteral("1,000"));
    QCOMPARE(cellText(g, kTotalRow, kAutoResult), QStringLiteral("900"));
    QCOMPARE(g.model()->index(k土木, kAutoInc).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor(Qt::red));
    QVERIFY(!g.model()->index(k土木, kAutoResult).data(Qt::ForegroundRole).isValid());
    // Only the manual increments take input.
    QVERIFY(!(g.model()->flags(g.model()->index(k土木, kAutoInc)) & Qt::ItemIsEditable));
    QVERIFY(!(g.model()->flags(g.model()->index(kTotalRow, kManualInc)) & Qt::ItemIsEditable));
  }

  // Choosing "手入力データ" and typing the increments: the results follow,
  // and OK writes the typed split into the completed works, a cell still
  // being typed included.
  void okWritesTheManualSplit() {
    Opened o(100);
    const Outcome outcome = runWith(o, [](qn::ui::DistributionDialog& w) {
      w.manualOption()->click();
      QTableView& g = *w.grid();
      QVERIFY(typeIntoCell(g, k土木, kManualInc, QStringLiteral("30")));
      QCOMPARE(cellText(g, k土木, kManualResult), QStringLiteral("630"));
      QCOMPARE(cellText(g, kTotalRow, kManualInc), QStringLiteral("30"));
      QCOMPARE(cellText(g, kTotalRow, kManualResult), QStringLiteral("1,030"));
      QVERIFY(typeIntoCell(g, k建築, kManualInc, QStringLiteral("70"), false));
      w.okButton()->click();
    });
    QCOMPARE(outcome, Outcome::Distributed);
    QCOMPARE(o.dialog.method(), CompletedWorksDistribution::Method::Manual);
    QCOMPARE(o.works.works.amounts[k土木], 630.0);
    QCOMPARE(o.works.works.amounts[k建築], 470.0);
    QVERIFY(o.dialogs.shown.empty());
  }

  // The automatic split as the window opens, accepted as it is.
  void okWritesTheAutomaticSplit() {
    Opened o(100);
    const Outcome outcome =
        runWith(o, [](qn::ui::DistributionDialog& w) { w.okButton()->click(); });
    QCOMPARE(outcome, Outcome::Distributed);
    QCOMPARE(o.works.works.amounts[k土木], o.dialog.rows()[k土木].automaticResult());
    QCOMPARE(o.works.works.amounts[k建築], 440.0);
  }

  // A typed split that misses the slip's amount: the distribution's
  // questions keep the window open until one gives up, and closing the
  // window by any way leaves the completed works as they were.
  void mismatchAndCancelChangeNothing() {
    struct Case {
      const char* name;
      std::deque<bool> answers;  // to the two questions OK asks
      bool closeByButton;        // else by Esc
    } cases[] = {{"back to the window, then キャンセル", {true, false}, true},
                 {"first question cancelled, then Esc", {false}, false},
                 {"gives up at the second question", {true, true}, true}};
    for (const Case& c : cases) {
      Opened o(100);
      o.dialogs.answers = c.answers;
      const bool givesUp = c.answers.size() == 2 && c.answers.back();
      const Outcome outcome = runWith(o, [&c, givesUp](qn::ui::DistributionDialog& w) {
        w.manualOption()->click();
        QVERIFY(typeIntoCell(*w.grid(), k建築, kManualInc, QStringLiteral("50")));
        w.okButton()->click();
        if (givesUp) return;
        QVERIFY2(w.isVisible(), c.name);
        if (c.closeByButton)
          w.cancelButton()->click();
        else
          QTest::keyClick(&w, Qt::Key_Escape);
      });
      QVERIFY2(outcome == Outcome::Abandoned, c.name);
      QVERIFY2(o.works == twoWorkTypes(), c.name);
      QCOMPARE(o.dialogs.shown.front().text,
               std::string("合計金額が仕訳金額と一致していません！？"));
    }
  }

  // Manual with nothing typed: the distribution's message, the window stays.
  void manualWithoutIncrementsKeepsTheWindowOpen() {
    Opened o(100);
    qn::ui::DistributionDialog w(o.dialog, o.works);
    w.show();
    w.manualOption()->click();
    w.okButton()->click();
    QCOMPARE(w.outcome(), Outcome::Open);
    QVERIFY(w.isVisible());
    QCOMPARE(o.dialogs.texts(), std::vector<std::string>{"手入力データが設定されていません。"});
  }
};

QTEST_MAIN(DistributionDialogTest)
#include "distribution_dialog_test.moc"
