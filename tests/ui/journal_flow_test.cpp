#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QtTest>
#include <filesystem>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include "app/values.h"
#include "journal/samples.h"
#include "ui/journal/breakdown_dialog.h"
#include "ui/journal/journal_window.h"
#include "ui/journal/qt_journal_prompts.h"
#include "ui/journal/sample_window.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixtures.h"
#endif

using qn::testing::FrameUnderTest;
using qn::ui::Form仕訳;
using namespace qn::ui;

namespace {

constexpr int kPL = 4;
constexpr const char* kSimulation = "増資2,000万円";

// The demonstration company's simulation of year 42, its workspace on the
// P/L tab, and the journal window opened from the simulation menu.
struct OpenJournal {
  FrameUnderTest f{true};
  Form仕訳* form = nullptr;
  OpenJournal() {
    f.doubleClick(f.item(QString::fromUtf8(kSimulation)));
    f.frame->workspaceWindow()->selectTab(kPL);
    f.frame->actions().journal->trigger();
    form = f.frame->journalForm();
  }
  QModelIndex cell(int line, int column) const { return form->model()->index(line, column); }
  bool type(int line, int column, const QString& text) const {
    return form->model()->setData(cell(line, column), text, Qt::EditRole);
  }
  // A line typed into the grid: accounts from the lists, amounts as text.
  void line(int i, const char* debit, const char* da, const char* credit, const char* ca) const {
    type(i, kDebitAccount, QString::fromUtf8(debit));
    type(i, kDebitAmount, QString::fromUtf8(da));
    type(i, kCreditAccount, QString::fromUtf8(credit));
    type(i, kCreditAmount, QString::fromUtf8(ca));
  }
  // The base period's amount the workspace's P/L grid shows for `caption`.
  double shownPL(const char* caption) const {
    WorkspaceWindow* w = f.frame->workspaceWindow();
    auto& grid = f.frame->workspace()->pl().SpreadPL();
    const QModelIndex i =
        w->grids().modelOf(grid)->index(grid.rowOf(caption), grid.columnOfPeriod(0));
    return qn::parseAmount(i.data().toString().toStdString());
  }
  std::string lastMessage() const {
    return f.dialogs.shown.empty() ? std::string() : f.dialogs.shown.back().text;
  }
};

// Runs `act` on the modal window that opens next, once it is up.
template <class W, class F>
void onNextModal(F act) {
  QTimer::singleShot(0, [act] {
    auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
    QVERIFY(w);
    act(*w);
  });
}

}  // namespace

class JournalFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // The journal belongs to simulations: off without a data set and on the
  // real data, on for the simulation; opening another data set closes it.
  void theMenuItemFollowsTheOpenDataSet() {
    FrameUnderTest f(true);
    const auto& a = f.frame->actions();
    QVERIFY(!a.journal->isEnabled());
    f.doubleClick(f.item(QStringLiteral("42期 実データ")));
    QVERIFY(f.frame->workspaceWindow());
    QVERIFY(!a.journal->isEnabled());
    QVERIFY(!f.frame->openJournalForm());
    f.doubleClick(f.item(QString::fromUtf8(kSimulation)));
    QVERIFY(a.journal->isEnabled());
    QVERIFY(!a.forms[0]->isEnabled());
    a.journal->trigger();
    QVERIFY(f.frame->journalForm());
    QVERIFY(a.forms[0]->isEnabled());
    // The window menu's entry and a second "仕訳" restore a minimised window.
    for (QAction* again : {a.forms[0], a.journal}) {
      auto* sub = qobject_cast<QMdiSubWindow*>(f.frame->journalForm()->parentWidget());
      QVERIFY(sub);
      sub->showMinimized();
      again->trigger();
      QVERIFY(!sub->isMinimized());
      QCOMPARE(f.frame->clientArea()->activeSubWindow(), sub);
    }
    f.doubleClick(f.item(QStringLiteral("42期 実データ")));
    QVERIFY(!f.frame->journalForm());
    QVERIFY(!a.journal->isEnabled());
  }

  // A slip typed through the grid's model and approved: the workspace shows
  // the moved figures, the slip is read-only and a second "仕訳" brings the
  // same window to the front.
  void anApprovedSlipMovesTheWorkspaceFigures() {
    OpenJournal j;
    QVERIFY(j.form);
    QCOMPARE(j.form->windowTitle(), QStringLiteral("仕訳"));
    QCOMPARE(j.form->objectName(), QStringLiteral("Form仕訳"));
    QCOMPARE(j.form->counter()->text(), QStringLiteral("1/1"));
    QCOMPARE(j.form->titleBox()->text(), QStringLiteral("タイトルを入力して下さい。"));
    const double material = j.shownPL("材料費");
    const double cash = j.f.frame->workspace()->data().bs[0].現貯金;

    // The account cells edit with the column's list.
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> editor(j.form->grid()->itemDelegate()->createEditor(
        j.form->grid()->viewport(), option, j.cell(0, kCreditAccount)));
    auto* list = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(list);
    QVERIFY(list->findText(QStringLiteral("現金預金")) >= 0);
    QVERIFY(list->findText(QStringLiteral("積立金取崩額（利益処分）")) >= 0);
    QCOMPARE(list->findText(QStringLiteral("配当金（利益処分）")), -1);  // a debit account

    j.form->titleBox()->setText(QStringLiteral("材料の仕入"));
    emit j.form->titleBox()->textEdited(j.form->titleBox()->text());
    j.line(0, "材料費", "1,200", "現金預金", "1200");
    j.type(0, kMemo, QStringLiteral("現金仕入"));
    QCOMPARE(j.cell(0, kDebitAmount).data().toString(), QStringLiteral("1,200"));
    QCOMPARE(j.cell(kTotalsRow, kDebitAccount).data().toString(), QStringLiteral("合　　計"));
    QCOMPARE(j.cell(kTotalsRow, kCreditAmount).data().toString(), QStringLiteral("1,200"));
    QVERIFY(!(j.cell(kTotalsRow, kDebitAmount).flags() & Qt::ItemIsEditable));
    QCOMPARE(j.form->differenceLabel()->text(), QStringLiteral("差額 0"));
    j.form->grid()->setCurrentIndex(j.cell(0, kCreditAmount));
    QCOMPARE(j.form->statusPanel(7)->text(), QStringLiteral("現金預金"));
    QCOMPARE(j.form->statusPanel(2)->text(), QStringLiteral("材料費"));
    QVERIFY(!j.form->statusPanel(9)->text().isEmpty());

    j.form->command1(0)->click();
    QVERIFY(j.f.dialogs.shown.empty());
    QCOMPARE(j.shownPL("材料費"), material + 1200);
    QCOMPARE(j.f.frame->workspace()->data().bs[0].現貯金, cash - 1200);
    QVERIFY(!j.f.frame->workspace()->changed());
    QCOMPARE(j.f.frame->workspaceWindow()->tabs()->currentIndex(), kPL);
    QVERIFY(!(j.cell(0, kDebitAccount).flags() & Qt::ItemIsEditable));
    QVERIFY(!j.form->command1(1)->isEnabled());  // クリア
    QVERIFY(j.form->command1(3)->isEnabled());   // 逆仕訳

    j.form->command1(2)->click();  // 伝票の起票
    QCOMPARE(j.form->counter()->text(), QStringLiteral("2/2"));
    QVERIFY(j.cell(0, kDebitAccount).data().toString().isEmpty());
    j.form->spinDown()->click();
    QCOMPARE(j.form->counter()->text(), QStringLiteral("1/1"));  // the empty slip is dropped
    QCOMPARE(j.form->titleBox()->text(), QStringLiteral("材料の仕入"));

    j.f.frame->actions().journal->trigger();
    QCOMPARE(j.f.frame->journalForm(), j.form);
    QCOMPARE(j.f.frame->clientArea()->activeSubWindow()->widget(), j.form);
  }

  // An unbalanced slip is refused with the session's message; once it
  // balances it is approved, and approving its reversal restores the P/L.
  void refusalThenReversal() {
    OpenJournal j;
    const double material = j.shownPL("材料費");
    j.line(0, "材料費", "100", "現金預金", "90");
    QCOMPARE(j.form->differenceLabel()->text(), QStringLiteral("差額 10"));
    j.form->command1(0)->click();
    QCOMPARE(j.lastMessage(), std::string("貸借が一致していません。"));
    QCOMPARE(j.f.dialogs.shown.back().caption, std::string("Q_Norde2 仕訳の承認"));
    QVERIFY(j.form->command1(0)->isEnabled());
    QCOMPARE(j.shownPL("材料費"), material);

    j.type(0, kCreditAmount, QStringLiteral("100"));
    j.form->command1(0)->click();
    QCOMPARE(j.shownPL("材料費"), material + 100);
    j.form->command1(3)->click();  // 逆仕訳
    QCOMPARE(j.form->counter()->text(), QStringLiteral("2/2"));
    QCOMPARE(j.cell(0, kDebitAccount).data().toString(), QStringLiteral("現金預金"));
    QCOMPARE(j.cell(0, kCreditAccount).data().toString(), QStringLiteral("材料費"));
    QVERIFY(j.cell(0, kDebitAccount).flags() & Qt::ItemIsEditable);
    j.form->command1(0)->click();
    QCOMPARE(j.shownPL("材料費"), material);
    QCOMPARE(j.f.dialogs.shown.size(), std::size_t(1));
  }

  // Tab and Shift+Tab move along a line (a beep before the first column),
  // Enter and Down to the next line; the totals row is never entered.
  void gridKeys() {
    OpenJournal j;
    SlipGridView* g = j.form->grid();
    g->setFocus();
    g->setCurrentIndex(j.cell(0, kDebitAccount));
    QTest::keyClick(g, Qt::Key_Backtab);
    QCOMPARE(g->currentIndex(), j.cell(0, kDebitAccount));
    QCOMPARE(j.f.dialogs.beeps, 1);
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(g->currentIndex(), j.cell(0, kDebitAmount));
    g->setCurrentIndex(j.cell(0, kMemo));
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(g->currentIndex(), j.cell(1, kDebitAccount));
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->currentIndex(), j.cell(2, kDebitAccount));
    g->setCurrentIndex(j.cell(kTotalsRow - 1, kDebitAmount));
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->currentIndex(), j.cell(kTotalsRow - 1, kDebitAmount));
  }

  // "(&A)自動仕訳の選択": the first sample of "経審" adopted fills the first
  // lines and the title; "(&T)任意仕訳登録" keeps the slip's accounts as a
  // user sample once, the second time both duplicate messages.
  void samplesFillAndRegister() {
    OpenJournal j;
    qn::journal::SampleLibrary* library = j.f.frame->sampleLibrary();
    QVERIFY(library);
    const auto titles = library->titles("経審");
    QVERIFY(!titles.empty());
    const auto chosen =
        qn::journal::chooseSample(*qn::journal::findSample(library->samples(), titles[0]), false);
    onNextModal<科目サンプルfrm>([](科目サンプルfrm& w) {
      QVERIFY(w.categoryButton(0)->isChecked());
      QVERIFY(!w.button(1)->isVisible());  // 登録: maintenance only
      w.button(0)->click();                // 採用
    });
    j.form->buttonSelc(0)->click();
    QCOMPARE(j.form->titleBox()->text(), QString::fromStdString(titles[0]));
    QVERIFY(!chosen.debit.empty());
    QCOMPARE(j.cell(0, kDebitAccount).data().toString(),
             QString::fromStdString(chosen.debit[0].name));

    j.form->titleBox()->setText(QStringLiteral("自社の増資"));
    emit j.form->titleBox()->textEdited(j.form->titleBox()->text());
    j.form->buttonSelc(1)->click();
    QVERIFY(library->hasTitle(qn::journal::kUserCategory, "自社の増資"));
    const std::size_t before = j.f.dialogs.shown.size();
    j.form->buttonSelc(1)->click();
    QCOMPARE(j.f.dialogs.shown.size(), before + 2);
    QCOMPARE(j.lastMessage(), std::string("設定されたタイトルは重複します。"));
    // Closing the chooser adds nothing.
    j.form->command1(1)->click();  // クリア
    onNextModal<科目サンプルfrm>([](科目サンプルfrm& w) { w.close(); });
    j.form->buttonSelc(0)->click();
    QVERIFY(j.cell(0, kDebitAccount).data().toString().isEmpty());
  }

  // "(&P)印刷": the slip list to a PDF; a printer that fails shows the
  // printer message under the list's title.
  void printingTheSlipList() {
    OpenJournal j;
    FrameReports& reports = *j.f.frame->reports();
    reports.printer().setOutputFormat(QPrinter::PdfFormat);
    reports.printer().setPageSize(QPageSize(QPageSize::A4));
    const auto pdf = j.f.folder.dir.path() / "slips.pdf";
    reports.choosePdfFile = [pdf] { return QString::fromStdString(pdf.string()); };
    j.form->command3(0)->click();
    QVERIFY(std::filesystem::exists(pdf));
    QVERIFY(j.f.dialogs.shown.empty());
    const auto nowhere = j.f.folder.dir.path() / "missing" / "slips.pdf";
    reports.choosePdfFile = [nowhere] { return QString::fromStdString(nowhere.string()); };
    j.form->command3(0)->click();
    QCOMPARE(j.lastMessage(), std::string("プリンタ異常。"));
    QCOMPARE(j.f.dialogs.shown.back().caption, std::string("Q_Norde2 仕訳一覧伝票"));
  }

  // The breakdown dialog: its title and current balance, the typed amount
  // on OK, nothing on cancel.
  void breakdownDialogAnswers() {
    QtJournalPrompts prompts;
    const qn::journal::BreakdownRequest request{"労務費うち労務外注費の変更", "（うち労務外注費）",
                                                1500, 1000};
    onNextModal<BreakdownDialog>([](BreakdownDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("労務費うち労務外注費の変更"));
      QCOMPARE(d.currentLabel()->text(), QStringLiteral("1,500"));
      d.amountBox()->setText(QStringLiteral("300"));
      d.confirmButton()->click();
    });
    QCOMPARE(prompts.askBreakdown(request), std::optional<double>(300));
    onNextModal<BreakdownDialog>([](BreakdownDialog& d) {
      d.amountBox()->setText(QStringLiteral("300"));
      d.cancelButton()->click();
    });
    QVERIFY(!prompts.askBreakdown(request));
  }
};

QTEST_MAIN(JournalFlowTest)
#include "journal_flow_test.moc"
