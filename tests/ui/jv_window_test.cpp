#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QtTest>
#include <sstream>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "session/jv_form_sheets.h"
#include "ui/jv/jv_window.h"
#include "ui/reports/preview_window.h"
#include "ui_cells.h"
#include "ui_fixtures.h"
#endif

using qn::session::JvColumn;
using qn::session::JvMemberListSheet;
using qn::session::JvWorkTypeSheet;
using qn::testing::FrameUnderTest;
using qn::ui::FormJvDataIn;

namespace {

const QString kReal = QStringLiteral("デモ建設株式会社第42期(実データ)");
const QString kSim = QStringLiteral("デモ建設株式会社第42期(増資2,000万円)");

// The demonstration company in a frame with the score tables loaded.
struct Demo {
  FrameUnderTest f{true};
  Demo() {
    f.tables.SetPassWord(f.folder.password);
    f.tables.DataBaseName(f.folder.ctx.sourceDatabase());
    if (f.tables.ClsInitalize() != 0) qFatal("score tables");
  }
  // `qnorde --home <folder> args…`, in this process; its standard output.
  std::string qnorde(std::vector<std::string> args) const {
    args.insert(args.begin(), {"qnorde", "--home", f.folder.dir.path().string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    const int code = qn::cli::runCli(static_cast<int>(argv.size()), argv.data(), out, err);
    if (code != 0) qFatal("qnorde: %s", err.str().c_str());
    return out.str();
  }
  // Both data sets of year 42 registered from the explorer's menu item.
  void registerBoth() {
    for (const char* node : {"42期 実データ", "増資2,000万円"}) {
      f.click(f.item(QString::fromUtf8(node)));
      f.frame->actions().registerJv->trigger();
    }
  }
  FormJvDataIn* open() {
    f.frame->actions().jvEvaluation->trigger();
    return f.frame->jvWindow();
  }
  bool shown(std::string_view text) const {
    for (const auto& s : f.dialogs.shown)
      if (s.text == text) return true;
    return false;
  }
};

// Types into a field and leaves it with Return, as a user does.
void typeField(FormJvDataIn& w, const char* id, const QString& text) {
  QLineEdit* edit = w.field(id);
  QVERIFY(edit);
  QVERIFY(!edit->isReadOnly());
  // Japanese text comes through the input method, not as key presses.
  edit->selectAll();
  edit->insert(text);
  QTest::keyClick(edit, Qt::Key_Return);
}

int tableRow(int workTypeRow) {
  return JvWorkTypeSheet::kHeadRows + workTypeRow;
}

// A click on a member's row in the list: on its name, or on its tick.
void clickMember(FormJvDataIn& w, int member, int column) {
  QTableView* list = w.memberList();
  const QRect cell =
      list->visualRect(list->model()->index(JvMemberListSheet::kHeadRows + member, column));
  const QPoint at = column == JvMemberListSheet::kTickColumn
                        ? QPoint(cell.left() + 10, cell.center().y())
                        : cell.center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

QString listCell(FormJvDataIn& w, int member, int column) {
  return qn::testing::cellText(*w.memberList(), JvMemberListSheet::kHeadRows + member, column);
}

// The lines of `qnorde jv list`, each split at its tabs.
std::vector<QStringList> cliList(const Demo& d) {
  std::vector<QStringList> out;
  for (const QString& line :
       QString::fromStdString(d.qnorde({"jv", "list"})).split('\n', Qt::SkipEmptyParts))
    out.push_back(line.split('\t'));
  return out;
}

}  // namespace

class JvWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // The registration item follows the node and ticks once the list holds
  // its data set; the window stands alone while it is open and the frame
  // is as it was once it closes.
  void menusRegisterAndTheWindowStandsAlone() {
    Demo d;
    const auto& a = d.f.frame->actions();
    d.f.doubleClick(d.f.item(QStringLiteral("42期 実データ")));
    QVERIFY(d.f.session.hasDataSet());
    QVERIFY(a.jvEvaluation->isEnabled());
    d.f.click(d.f.item(QStringLiteral("デモ建設株式会社")));
    QVERIFY(!a.registerJv->isEnabled());
    d.f.click(d.f.item(QStringLiteral("42期 実データ")));
    QVERIFY(a.registerJv->isEnabled());
    QVERIFY(!a.registerJv->isChecked());
    a.registerJv->trigger();
    QVERIFY(a.registerJv->isChecked());
    QCOMPARE(d.f.panel(1), kReal + QStringLiteral(" をJVリストに登録しました。"));
    d.f.click(d.f.item(QStringLiteral("増資2,000万円")));
    QVERIFY(!a.registerJv->isChecked());

    FormJvDataIn* w = d.open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("経常JV"));
    QCOMPARE(w->memberList()->model()->rowCount(), 2);
    QCOMPARE(listCell(*w, 0, 2), kReal);
    QVERIFY(d.f.frame->explorer()->isHidden());
    QVERIFY(!d.f.frame->workspaceWindow()->isVisibleTo(d.f.frame->clientArea()));
    for (QAction* off : {a.save, a.closeDataSet, a.journal, a.options, a.explorer,
                         a.dataMenu->menuAction(), a.previewMenu->menuAction()})
      QVERIFY2(!off->isEnabled(), qPrintable(off->text()));
    QVERIFY(a.jvEvaluation->isEnabled());
    a.jvEvaluation->trigger();
    // A second time brings it to the front.
    QCOMPARE(d.f.frame->jvWindow(), w);

    w->closeButton()->click();
    QTRY_VERIFY(!d.f.frame->jvWindow());
    QTRY_VERIFY(!d.f.frame->explorer()->isHidden());
    QVERIFY(d.f.frame->workspaceWindow()->isVisibleTo(d.f.frame->clientArea()));
    QVERIFY(a.save->isEnabled());
    QVERIFY(a.dataMenu->menuAction()->isEnabled());
  }

  // A firm typed with figures out of their bounds: each is held to its
  // bound with a beep; without a name "保存" gives the message and the list
  // stays as it was.
  void aBadValueIsHeldAndANamelessFirmIsNotSaved() {
    Demo d;
    FormJvDataIn* w = d.open();
    QVERIFY(w);
    QVERIFY(!w->dataButton(FormJvDataIn::SaveData)->isEnabled());
    w->dataButton(FormJvDataIn::NewData)->click();
    QVERIFY(w->dataButton(FormJvDataIn::SaveData)->isEnabled());
    typeField(*w, "TextYTan", QStringLiteral("2000"));
    QCOMPARE(w->field("TextYTan")->text(), QStringLiteral("1,430"));
    QVERIFY(qn::testing::typeIntoCell(*w->workTypes(), tableRow(0),
                                      static_cast<int>(JvColumn::一級), QStringLiteral("12000")));
    QCOMPARE(qn::testing::cellText(*w->workTypes(), tableRow(0), static_cast<int>(JvColumn::一級)),
             QStringLiteral("9,999"));
    QCOMPARE(d.f.dialogs.beeps, 2);

    w->dataButton(FormJvDataIn::SaveData)->click();
    QVERIFY(!d.f.dialogs.shown.empty());
    QCOMPARE(d.f.dialogs.shown.back().text, std::string("企業名を入力して下さい。"));
    QCOMPARE(d.f.dialogs.shown.back().caption, std::string("Q_Norde JVデータ 保存"));
    QCOMPARE(d.f.dialogs.shown.back().icon, qn::Icon::Warning);
    QCOMPARE(w->memberList()->model()->rowCount(), 1);
    QVERIFY(!std::filesystem::exists(d.f.jv.file()));
    QVERIFY(cliList(d).empty());
  }

  // Saved, the firm is in the list; the window opened again shows it, and
  // a click shows its figures read-only; "データ削除" asks twice and takes it
  // out of the list and the file.
  void saveReopenAndDelete() {
    Demo d;
    FormJvDataIn* w = d.open();
    QVERIFY(w);
    w->dataButton(FormJvDataIn::NewData)->click();
    typeField(*w, "TextComName", QStringLiteral("丁建設"));
    QTableView* table = w->workTypes();
    QVERIFY(qn::testing::typeIntoCell(*table, tableRow(0), static_cast<int>(JvColumn::申請),
                                      QStringLiteral("*")));
    QVERIFY(qn::testing::typeIntoCell(*table, tableRow(0), static_cast<int>(JvColumn::許可),
                                      QStringLiteral("特")));
    QVERIFY(qn::testing::typeIntoCell(*table, tableRow(0), static_cast<int>(JvColumn::平均),
                                      QStringLiteral("80000")));
    QCOMPARE(qn::testing::cellText(*table, tableRow(qn::keishin::kJvTotalRow),
                                   static_cast<int>(JvColumn::平均)),
             QStringLiteral("80,000"));
    typeField(*w, "TextYTan", QStringLiteral("820"));
    typeField(*w, "TextX2_0", QStringLiteral("40000"));
    typeField(*w, "Text社会性_4", QStringLiteral("700"));
    w->dataButton(FormJvDataIn::SaveData)->click();
    QVERIFY(d.f.dialogs.shown.empty());
    QVERIFY(!w->dataButton(FormJvDataIn::SaveData)->isEnabled());
    QCOMPARE(listCell(*w, 0, 2), QStringLiteral("丁建設"));

    w->closeButton()->click();
    QTRY_VERIFY(!d.f.frame->jvWindow());
    QTRY_VERIFY(!d.f.frame->explorer()->isHidden());
    w = d.open();
    QVERIFY(w);
    QCOMPARE(w->memberList()->model()->rowCount(), 2);
    QCOMPARE(listCell(*w, 0, 2), QStringLiteral("丁建設"));
    QCOMPARE(listCell(*w, 0, 4), QStringLiteral("820"));
    QCOMPARE(listCell(*w, 0, 5), QStringLiteral("40,000"));
    QVERIFY(!w->dataButton(FormJvDataIn::DeleteData)->isEnabled());

    clickMember(*w, 0, 2);
    QCOMPARE(w->field("TextComName")->text(), QStringLiteral("丁建設"));
    QVERIFY(w->field("TextComName")->isReadOnly());
    QCOMPARE(w->field("Text社会性_4")->text(), QStringLiteral("700"));
    table = w->workTypes();
    QCOMPARE(qn::testing::cellText(*table, tableRow(0), static_cast<int>(JvColumn::許可)),
             QStringLiteral("特"));
    // （ＰＣ） takes its parent's.
    QCOMPARE(qn::testing::cellText(*table, tableRow(1), static_cast<int>(JvColumn::許可)),
             QStringLiteral("特"));
    QVERIFY(!qn::testing::typeIntoCell(*table, tableRow(0), static_cast<int>(JvColumn::平均),
                                       QStringLiteral("1")));
    QVERIFY(w->dataButton(FormJvDataIn::DeleteData)->isEnabled());

    d.f.dialogs.answers = {true, false};
    w->dataButton(FormJvDataIn::DeleteData)->click();
    // Cancelled at the second question.
    QCOMPARE(w->memberList()->model()->rowCount(), 2);
    d.f.dialogs.answers = {true, true};
    w->dataButton(FormJvDataIn::DeleteData)->click();
    QCOMPARE(d.f.dialogs.shown.back().text, std::string("丁建設のﾃﾞｰﾀは全て削除されます。"));
    QCOMPARE(w->memberList()->model()->rowCount(), 1);
    QVERIFY(!w->dataButton(FormJvDataIn::DeleteData)->isEnabled());
    QCOMPARE(w->field("TextComName")->text(), QString());
    QVERIFY(!w->field("TextComName")->isReadOnly());
    // The last member leaves no file.
    QVERIFY(!std::filesystem::exists(d.f.jv.file()));
  }

  // Ticked members evaluate in the frame's preview on sheet 21, which
  // closes with the window.
  void theCalculationShowsTheNoticeOfTheVenture() {
    Demo d;
    d.registerBoth();
    FormJvDataIn* w = d.open();
    QVERIFY(w);
    QVERIFY(!w->calculateButton()->isEnabled());
    clickMember(*w, 1, JvMemberListSheet::kTickColumn);
    QVERIFY(w->form().ticked(1));
    // A tick shows no member.
    QVERIFY(w->form().mode() == qn::session::JvFormMode::Entry);
    QVERIFY(w->calculateButton()->isEnabled());
    clickMember(*w, 0, JvMemberListSheet::kTickColumn);
    w->calculateButton()->click();
    QCOMPARE(d.f.frame->reports()->openJvWindows(), 1);
    auto* preview =
        qobject_cast<qn::ui::DapForm*>(d.f.frame->clientArea()->activeSubWindow()->widget());
    QVERIFY(preview);
    QCOMPARE(preview->sheet(), qn::reports::SheetId::JvNotice);
    QCOMPARE(preview->pageCount(), 1);
    QVERIFY(!preview->key("BSPL")->isEnabled());
    QVERIFY(!preview->key("SIWAKE")->isEnabled());

    clickMember(*w, 0, JvMemberListSheet::kTickColumn);
    clickMember(*w, 1, JvMemberListSheet::kTickColumn);
    QVERIFY(!w->calculateButton()->isEnabled());

    w->closeButton()->click();
    QTRY_VERIFY(!d.f.frame->jvWindow());
    QTRY_COMPARE(d.f.frame->reports()->openJvWindows(), 0);
  }

  // The window and `qnorde jv` read and write one list by the same rules:
  // the list's figures are the command line's, a firm typed in the window
  // lists alike, and the venture the window hands to the notice is the
  // one `qnorde jv evaluate` gives.
  void theWindowsFiguresAreTheCommandLines() {
    Demo d;
    d.registerBoth();
    FormJvDataIn* w = d.open();
    QVERIFY(w);
    w->dataButton(FormJvDataIn::NewData)->click();
    typeField(*w, "TextComName", QStringLiteral("丁建設"));
    QVERIFY(qn::testing::typeIntoCell(*w->workTypes(), tableRow(0),
                                      static_cast<int>(JvColumn::申請), QStringLiteral("*")));
    QVERIFY(qn::testing::typeIntoCell(*w->workTypes(), tableRow(0),
                                      static_cast<int>(JvColumn::平均), QStringLiteral("65432")));
    typeField(*w, "TextYTan", QStringLiteral("777"));
    typeField(*w, "TextX2_0", QStringLiteral("12345"));
    typeField(*w, "Text社会性_4", QStringLiteral("678"));
    w->dataButton(FormJvDataIn::SaveData)->click();

    const auto lines = cliList(d);
    QCOMPARE(int(lines.size()), 3);
    QCOMPARE(w->memberList()->model()->rowCount(), 4);
    for (int m = 0; m < 3; ++m)
      for (int c = 1; c < 7; ++c) QCOMPARE(listCell(*w, m, c), lines[std::size_t(m)][c - 1]);
    QCOMPARE(lines[0][1], kReal);
    QCOMPARE(lines[2][1], QStringLiteral("丁建設"));

    // The venture of all three, ticked in reverse order.
    std::optional<qn::keishin::JvEvaluation> handed;
    auto* own = FormJvDataIn::open(qn::ui::JvWindowServices{
        d.f.jv, d.f.tables, d.f.dialogs, qn::session::jvDataSetContext(d.f.session),
        [&handed](const qn::keishin::JvEvaluation& e, bool) { handed = e; }});
    std::unique_ptr<FormJvDataIn> owner(own);
    own->show();
    for (int m = 2; m >= 0; --m) clickMember(*own, m, JvMemberListSheet::kTickColumn);
    own->calculateButton()->click();
    QVERIFY(handed);
    const auto cli = nlohmann::json::parse(
        d.qnorde({"jv", "evaluate", "丁建設", kSim.toStdString(), kReal.toStdString()}));
    QCOMPARE(handed->company.会社名, cli["会社名"].get<std::string>());
    QCOMPARE(handed->result.W, cli["W"].get<double>());
    QCOMPARE(handed->result.y.Y.value, cli["Y"].get<double>());
    QCOMPARE(handed->result.ownCapital, cli["自己資本額"].get<double>());
    QCOMPARE(handed->result.averageCompletedWorks, cli["完工高"].get<double>());
    QCOMPARE(handed->result.X2, cli["X2"].get<double>());
    QCOMPARE(handed->result.workTypes.size(), cli["工種"].size());
    QVERIFY(!handed->result.workTypes.empty());
    for (std::size_t i = 0; i < handed->result.workTypes.size(); ++i) {
      const auto& mine = handed->result.workTypes[i];
      const auto& theirs = cli["工種"][i];
      QCOMPARE(mine.name, theirs["工事の種類"].get<std::string>());
      QCOMPARE(mine.X1, theirs["X1"].get<double>());
      QCOMPARE(mine.Z, theirs["Z"].get<double>());
      QCOMPARE(mine.P, theirs["P"].get<double>());
    }
  }
};

QTEST_MAIN(JvWindowTest)
#include "jv_window_test.moc"
