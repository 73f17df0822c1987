#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QtTest>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include "app/values.h"
#include "journal/slip_store.h"
#include "store/database.h"
#include "ui/journal/journal_window.h"
#include "ui/navigators/keishin_navigator_window.h"
#include "ui/navigators/navi_business_page.h"
#include "ui/navigators/navi_works_staff_pages.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixtures.h"
#endif

using qn::keishin::NaviRow;
using qn::testing::FrameUnderTest;
using qn::ui::KeishinNaviForm;

namespace {

constexpr int kKeishinTab = 7;

// The frame with the score tables loaded and a data set of the demonstration
// company's year 42 open; the workspace's keishin tab evaluates under the
// company's own choices, as the navigator does.
struct OpenDemo {
  FrameUnderTest f{true};
  explicit OpenDemo(const char* node) {
    f.tables.SetPassWord(f.folder.password);
    f.tables.DataBaseName(f.folder.ctx.sourceDatabase());
    if (f.tables.ClsInitalize() != 0) qFatal("score tables");
    f.doubleClick(f.item(QString::fromUtf8(node)));
    const auto& c = f.session.dataSet().company;
    f.startup.averaging = c.激変緩和完工高;
    f.startup.ownCapital = c.激変緩和自己資本額;
    f.startup.staffCount = c.激変緩和職員数;
  }
  QAction* action() const { return f.frame->actions().keishinNavi; }
  KeishinNaviForm* navi() const { return f.frame->keishinNavi(); }
  int score(const char* name) const {
    return static_cast<int>(qn::parseAmount(navi()->score(name)->text().toStdString()));
  }
  // P of the navigator's work type on the workspace's keishin tab.
  int workspaceP() const {
    qn::ui::WorkspaceWindow* w = f.frame->workspaceWindow();
    w->selectTab(0);
    w->selectTab(kKeishinTab);
    const auto& sheet = w->keishinPage()->scores();
    const std::string name = navi()->navigator().selectedWorkType().name;
    for (int r = 1; r < sheet.rowCount(); ++r)
      if (sheet.cell(r, 0).text == name)
        return static_cast<int>(qn::parseAmount(sheet.cell(r, 3).text));
    qFatal("no row for the work type");
    return -1;
  }
  bool shown(std::string_view text) const {
    for (const auto& s : f.dialogs.shown)
      if (s.text == text) return true;
    return false;
  }
  int subWindows() const {
    int n = 0;
    for (QMdiSubWindow* w : f.frame->clientArea()->subWindowList())
      n += w->widget()->objectName() == QStringLiteral("Frm経審anaExq");
    return n;
  }
};

std::vector<qn::journal::Slip> readStoredSlips(const OpenDemo& d) {
  auto db = qn::store::Database::open(d.f.session.file(), qn::store::OpenMode::ReadOnly,
                                      d.f.folder.password);
  if (!db) qFatal("data file");
  return qn::journal::readSlips(*db, d.f.session.dataSet().key);
}

void click(QAbstractButton* b, int times = 1) {
  QVERIFY(b);
  for (int i = 0; i < times; ++i) b->click();
}

}  // namespace

class KeishinNaviFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // The menu item opens the navigator over the simulation (once); a capital
  // increase paid in cash on the Y tab and two more first-grade engineers
  // on the Z tab raise P; the write-back stores them and the workspace's
  // keishin tab shows the navigator's P; "元に戻す" goes back to the
  // written-back figures.
  void stepsRaisePAndWriteBackReachesTheWorkspace() {
    FrameUnderTest idle(true);
    QVERIFY(!idle.frame->actions().keishinNavi->isEnabled());

    OpenDemo d("増資2,000万円");
    QVERIFY(d.action()->isEnabled());
    d.action()->trigger();
    KeishinNaviForm* navi = d.navi();
    QVERIFY(navi);
    const int before = d.workspaceP();
    d.action()->trigger();
    QCOMPARE(d.navi(), navi);
    QCOMPARE(d.subWindows(), 1);
    QCOMPARE(navi->windowTitle(), QStringLiteral("経審ナビ"));
    const QStringList captions{"工種別完工高 X1 ", "技術職員数 Z", "自己資本・職員数 X2",
                               "社会性 W", "経営状況 Y"};
    for (int t = 0; t < captions.size(); ++t) QCOMPARE(navi->tabs()->tabText(t), captions[t]);
    QCOMPARE(d.score("P"), before);

    // Y tab: 資本 up by 5 × 10,000, then 現金預金 until the B/S balances.
    auto* y = static_cast<qn::ui::NaviBusinessPage*>(navi->page(KeishinNaviForm::BusinessTab));
    y->pitch()->setCurrentIndex(y->pitch()->findData(10000.0));
    const double capital = qn::parseAmount(y->value(NaviRow::資本)->text().toStdString());
    click(y->stepButton(NaviRow::資本, true), 5);
    // The row shows the model's capital, which the tax linkage moves too.
    QCOMPARE(y->value(NaviRow::資本)->text(),
             qn::ui::naviAmount(navi->navigator().rowValue(NaviRow::資本)));
    QVERIFY(qn::parseAmount(y->value(NaviRow::資本)->text().toStdString()) > capital);
    QVERIFY(y->total(1)->property("unbalanced").toBool());
    click(y->stepButton(NaviRow::現金預金, true), 5);
    QVERIFY(!y->total(1)->property("unbalanced").toBool());
    QCOMPARE(y->total(1)->text(), y->total(2)->text());
    // Each cash step after the first brought the totals closer: the
    // balance prompt asked, and nothing followed from the answer.
    int questions = 0;
    for (const auto& s : d.f.dialogs.shown)
      if (s.kind == "okcancel") {
        QCOMPARE(s.text, std::string("科目 現金預金 で貸借を一致させますか。"));
        QCOMPARE(s.caption, std::string("Q_Norde2 経審ナビ貸借の一致操作"));
        ++questions;
      }
    QCOMPARE(questions, 3);
    QCOMPARE(y->slips()->item(0, 5)->text(), QStringLiteral("経審ナビ仕訳 現預金の増加 "));
    const int raisedByCapital = d.score("P");
    QVERIFY(raisedByCapital > before);

    // Z tab.
    auto* z = static_cast<qn::ui::NaviStaffPage*>(navi->page(KeishinNaviForm::StaffTab));
    const int zBefore = d.score("Z");
    z->counter(0)->setValue(z->counter(0)->value() + 2);
    QVERIFY(d.score("Z") > zBefore);
    const int raised = d.score("P");
    QVERIFY(raised > raisedByCapital);

    // The write-back stores the staff and opens the journal window with the
    // navigator's slip appended, waiting for the user's approval.
    d.f.dialogs.shown.clear();
    const int storedSlips = static_cast<int>(readStoredSlips(d).size());
    click(navi->writeBackButton());
    QVERIFY(d.shown(qn::journal::kNaviStaffWritten));
    QCOMPARE(d.f.dialogs.shown.back().caption, std::string("Q_Norde2 経審ナビ"));
    qn::ui::Form仕訳* journal = d.f.frame->journalForm();
    QVERIFY(journal);
    QCOMPARE(journal->journal().shown().title, "経審ナビ仕訳 現預金の増加 ");
    QVERIFY(!journal->journal().shown().approved);
    QCOMPARE(journal->journal().shownNumber(), storedSlips + 1);
    QCOMPARE(static_cast<int>(readStoredSlips(d).size()), storedSlips);
    // A second press brings the same journal to the front and hands nothing over twice.
    click(navi->writeBackButton());
    QCOMPARE(d.f.frame->journalForm(), journal);
    QCOMPARE(journal->journal().slipCount(), storedSlips + 1);

    journal->approve();
    QVERIFY(journal->journal().shown().approved);
    d.f.frame->closeJournalForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d.f.frame->journalForm());
    QCOMPARE(static_cast<int>(readStoredSlips(d).size()), storedSlips + 1);
    QCOMPARE(d.score("P"), raised);
    QCOMPARE(y->slips()->rowCount(), 0);
    QCOMPARE(d.workspaceP(), raised);
    const QString written = y->value(NaviRow::資本)->text();

    // "元に戻す" comes back to the data set as written back.
    click(y->stepButton(NaviRow::資本, true), 3);
    QVERIFY(y->total(1)->property("unbalanced").toBool());
    click(navi->undoButton());
    QCOMPARE(d.score("P"), raised);
    QVERIFY(!y->total(1)->property("unbalanced").toBool());
    QCOMPARE(y->value(NaviRow::資本)->text(), written);
  }

  // The navigator runs on the real data, but its write-back is refused
  // there with nothing written; opening another data set closes it.
  // On the X2 tab a target score shows the own capital its band needs: the
  // lower bound shown gives that score. The work-type selector switches the
  // scores to the chosen work type's, as the workspace computes them.
  void targetBandAndWorkTypeSelector() {
    OpenDemo d("増資2,000万円");
    d.action()->trigger();
    KeishinNaviForm* navi = d.navi();
    QVERIFY(navi);
    navi->tabs()->setCurrentIndex(2);
    auto* target = navi->findChild<QComboBox*>(QStringLiteral("ComboTargetX21"));
    auto* range = navi->findChild<QLabel*>(QStringLiteral("LabelRequiredX21_4"));
    QVERIFY(target && range);
    // The lowest score above the current X21 (the list runs from the top).
    const double current = navi->navigator().scores().X21;
    int wanted = -1;
    for (int i = 0; i < target->count(); ++i)
      if (target->itemData(i).toDouble() > current) wanted = i;
    QVERIFY(wanted >= 0);
    target->setCurrentIndex(wanted == 0 ? 1 : 0);
    target->setCurrentIndex(wanted);
    const double score = target->itemData(wanted).toDouble();
    const QString shown = range->text();
    const double lower = qn::parseAmount(shown.section(QStringLiteral(" "), 0, 0).toStdString());
    QVERIFY2(lower > 0, qPrintable(shown));
    QVERIFY(navi->navigator().x21For(lower) >= score);
    QVERIFY(navi->navigator().x21For(lower - 1) < score);

    auto* workTypes = navi->findChild<QComboBox*>(QStringLiteral("ComboGyosyu"));
    QVERIFY(workTypes && workTypes->count() > 1);
    const int first = navi->navigator().selectedWorkType().index;
    const double firstX1 = navi->navigator().scores().X1;
    workTypes->setCurrentIndex(workTypes->count() - 1);
    const int other = navi->navigator().selectedWorkType().index;
    QVERIFY(other != first);
    QCOMPARE(workTypes->currentData().toInt(), other);
    QVERIFY(navi->navigator().scores().X1 != firstX1);
    QCOMPARE(d.score("X1"), static_cast<int>(navi->navigator().scores().X1));
    QCOMPARE(d.score("P"), d.workspaceP());
  }

  // The navigator starts from the choices of the workspace's keishin tab and
  // computes with the ones clicked in its own frames.
  void theNavigatorsChoicesStartFromTheWorkspaceAndCanBeChanged() {
    OpenDemo d("増資2,000万円");
    qn::ui::WorkspaceWindow* w = d.f.frame->workspaceWindow();
    w->selectTab(kKeishinTab);
    auto workspaceChoice = [&](const char* name) {
      auto* b = w->findChild<QRadioButton*>(QString::fromLatin1(name));
      QVERIFY(b);
      b->click();
    };
    workspaceChoice("OptionGkanDaka_1");  // 3年平均
    d.action()->trigger();
    KeishinNaviForm* navi = d.navi();
    QVERIFY(navi);
    auto* threeYears = navi->findChild<QRadioButton*>(QStringLiteral("OptionChoice0_0"));
    auto* twoYears = navi->findChild<QRadioButton*>(QStringLiteral("OptionChoice0_1"));
    QVERIFY(threeYears && twoYears);
    QVERIFY(threeYears->isChecked());
    QCOMPARE(d.score("P"), d.workspaceP());
    const double withThree = navi->navigator().scores().completedWorks;

    twoYears->click();
    QVERIFY(twoYears->isChecked());
    QCOMPARE(navi->navigator().state().choices.m1, std::int16_t{0});
    QVERIFY(navi->navigator().scores().completedWorks != withThree);
    workspaceChoice("OptionGkanDaka_0");  // 2年平均, as in the navigator now
    QCOMPARE(d.score("P"), d.workspaceP());
  }

  void realDataIsNotWrittenBack() {
    OpenDemo d("42期 実データ");
    QVERIFY(d.action()->isEnabled());
    d.action()->trigger();
    KeishinNaviForm* navi = d.navi();
    QVERIFY(navi);
    QVERIFY(d.f.frame->actions().forms.back()->isEnabled());
    const auto staff = d.f.session.dataSet().workTypes[0].staff;
    auto* z = static_cast<qn::ui::NaviStaffPage*>(navi->page(KeishinNaviForm::StaffTab));
    const int count = z->counter(0)->value();
    z->counter(0)->setValue(count + 3);

    click(navi->writeBackButton());
    QVERIFY(d.shown(qn::journal::kNaviRealDataMessage));
    QCOMPARE(d.f.session.dataSet().workTypes[0].staff, staff);
    QCOMPARE(z->counter(0)->value(), count + 3);

    d.f.doubleClick(d.f.item(QStringLiteral("増資2,000万円")));
    QVERIFY(!d.navi());
    QCOMPARE(d.subWindows(), 0);
    QVERIFY(d.action()->isEnabled());
  }
};

QTEST_MAIN(KeishinNaviFlowTest)
#include "keishin_navi_flow_test.moc"
