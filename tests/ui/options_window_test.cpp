/*
 * Drives the parameter window over an in-memory settings store and a scripted dialogs port. The
 * window reads and writes through an OptionsModel built from the settings, the startup values, the
 * tax switches and what the workspace shows. Each test therefore checks those objects directly
 * after clicking widgets. The workspace-shows value decides which frames and buttons are enabled.
 */
#include "ui/frame/options_window.h"

#include <QtTest>

#include "app/settings.h"
#include "support/scripted_dialogs.h"

using qn::session::OptionsModel;
using qn::session::WorkspaceShows;

class FormParaTest : public QObject {
  Q_OBJECT
 private slots:
  // The window shows the model: a simulation without linkage has the real
  // data's frame off and "自動計算" off until the simulation box is ticked.
  void showsTheModelsStateAndForwardsClicks() {
    qn::MemorySettings settings;
    qn::StartupSettings startup;
    // The model writes into this same object, so its fields can be checked after each click.
    qn::session::TaxSwitches tax{0, 0, 1};
    OptionsModel model(settings, startup, tax, WorkspaceShows::Simulation);
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::FormPara form(model, dialogs);
    QCOMPARE(form.windowTitle(), QStringLiteral("パラメータの設定"));
    QCOMPARE(form.tabs()->tabText(0), QStringLiteral("データの連動ほか"));
    QCOMPARE(form.tabs()->tabText(1), QStringLiteral("新規データの作成"));
    QVERIFY(!form.tabs()->isTabVisible(2));
    QVERIFY(!form.frameReal()->isEnabled());
    QVERIFY(form.frameColumn()->isEnabled());
    QVERIFY(form.optionAnsRt(1)->isChecked());
    // Option 0 stays disabled until the simulation linkage box is ticked. After that, picking it
    // sets manual to 0 and disables the linkage box in turn.
    QVERIFY(!form.optionAnsRt(0)->isEnabled());
    form.checkCalZei(1)->click();
    QCOMPARE(tax.linkSimulation, 1);
    QVERIFY(form.optionAnsRt(0)->isEnabled());
    form.optionAnsRt(0)->click();
    QCOMPARE(tax.manual, 0);
    QVERIFY(!form.checkCalZei(1)->isEnabled());
    form.optionJournalSub(1)->click();
    QCOMPARE(settings.text("仕訳", "うち数設定"), std::string("1"));
  }

  // "更新" with 35 months is refused with its message; 36 are stored.
  // Closing writes the carry-over settings.
  void updateChecksTheMonthsAndCloseWritesTheCarryOver() {
    qn::MemorySettings settings;
    qn::StartupSettings startup;
    qn::session::TaxSwitches tax;
    OptionsModel model(settings, startup, tax, WorkspaceShows::RealData);
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::FormPara form(model, dialogs);
    QCOMPARE(form.comboMons(0)->count(), 12);
    QCOMPARE(form.comboMons(0)->currentText(), QStringLiteral("12"));
    // These months add up to 12+12+1+1+1+8 = 35, one short of 36, so the first click shows one
    // message and stores nothing. Changing the last month to 9 makes 36, and the second click
    // stores the months with no further message.
    const char* months[] = {"12", "12", " 1", " 1", " 1", " 8"};
    for (int i = 0; i < 6; ++i) form.comboMons(i)->setCurrentText(QString::fromLatin1(months[i]));
    form.updateButton()->click();
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(dialogs.shown[0].caption, std::string("Q_Norde2 新規作成"));
    QVERIFY(!settings.value("決算月数", "前々々々々期"));
    QVERIFY(!settings.value("年度繰越", "BS_CMD"));
    form.comboMons(5)->setCurrentText(QStringLiteral(" 9"));
    form.updateButton()->click();
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(settings.knownInteger("決算月数", "前々々々々期"), 9L);
    QCOMPARE(settings.text("年度繰越", "BS_CMD"), std::string("1"));
  }

  // Without a data set shown "更新" is off; closing still writes the
  // carry-over settings.
  void closingWritesTheCarryOverSettings() {
    qn::MemorySettings settings;
    qn::StartupSettings startup;
    // Seeded so that closing has a non-default carry-over value to write.
    startup.carryOverPL = 1;
    qn::session::TaxSwitches tax;
    OptionsModel model(settings, startup, tax, WorkspaceShows::Nothing);
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::FormPara form(model, dialogs);
    QVERIFY(!form.updateButton()->isEnabled());
    QVERIFY(!settings.value("年度繰越", "PL_CMD"));
    // The carry-over settings are written by the close, so the window must be shown and closed for
    // PL_CMD to appear.
    form.show();
    form.close();
    QCOMPARE(settings.text("年度繰越", "PL_CMD"), std::string("1"));
  }
};

QTEST_MAIN(FormParaTest)
#include "options_window_test.moc"
