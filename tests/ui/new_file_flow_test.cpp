#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include "ui/workspace/workspace_window.h"
#include "ui_fixtures.h"
#endif

using qn::testing::FrameUnderTest;
using qn::ui::FormView;
using qn::ui::WorkspaceWindow;

namespace {

// Types `text` into a field of the form as the user does: a line edit is
// left, a list entry is picked.
bool typeInto(FormView& view, const char* id, const QString& text) {
  QWidget* w = view.control(id);
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->isEditable()) {
      combo->lineEdit()->setText(text);
      emit combo->lineEdit()->editingFinished();
      return true;
    }
    const int i = combo->findText(text);
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    return true;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(text);
    emit edit->editingFinished();
    return true;
  }
  return false;
}

QString textOf(FormView& view, const char* id) {
  QWidget* w = view.control(id);
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  return {};
}

// The company tab of a new data file: name, kind, period number and dates.
void fillCompany(FormView& view, const QString& name, const QString& year) {
  QVERIFY(typeInto(view, "txtConame", name));
  QVERIFY(typeInto(view, "ComboCokubun", QStringLiteral("法人")));
  QVERIFY(typeInto(view, "TextJnendo", year));
  QVERIFY(typeInto(view, "ComboEra0", QStringLiteral("平成")));
  QVERIFY(typeInto(view, "ComboEra1", QStringLiteral("平成")));
  QVERIFY(typeInto(view, "TextYear0", QStringLiteral("18")));
  QVERIFY(typeInto(view, "ComboKithuki0", QStringLiteral("  4")));
  QVERIFY(typeInto(view, "ComboKiDay0", QStringLiteral("  1")));
  QVERIFY(typeInto(view, "TextYear1", QStringLiteral("19")));
  QVERIFY(typeInto(view, "ComboKithuki1", QStringLiteral("  3")));
  QVERIFY(typeInto(view, "ComboKiDay1", QStringLiteral(" 31")));
}

bool shown(const FrameUnderTest& f, const std::string& text) {
  for (const auto& s : f.dialogs.shown)
    if (s.text == text) return true;
  return false;
}

}  // namespace

class NewFileFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // 新規作成 opens the workspace on an empty data set; the first 上書保存
  // names the file after the company and the frame goes on with it.
  void aNewDataFileIsEnteredAndNamedByItsFirstSave() {
    FrameUnderTest f(true);
    const auto& a = f.frame->actions();
    f.dialogs.answers = {true};
    a.newFile->trigger();
    QVERIFY(f.frame->enteringNewFile());
    WorkspaceWindow* w = f.frame->workspaceWindow();
    QVERIFY(w);
    QCOMPARE(w->tabs()->currentIndex(), 0);
    QVERIFY(!w->taxPage());
    FormView& company = *w->companyView();
    QCOMPARE(textOf(company, "txtConame"), QString());
    QCOMPARE(textOf(company, "TextJnendo"), QString());
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Q-NORDE - [NoName]"));
    // No work type is applied for yet, so every amount is locked; the
    // columns still show a whole amount (or its total) once one is typed.
    {
      qn::session::CompletedWorksGrid& works = f.frame->workspace()->completedWorks();
      QTableView* view = w->grids().viewOf(works);
      QVERIFY(view);
      const int wanted = view->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999"));
      for (int p = 0; p < works.columnCount() - works.firstPeriodColumn(); ++p)
        QVERIFY(view->columnWidth(works.columnOfPeriod(p)) >= wanted);
    }

    // Only saving and closing among the file commands.
    QVERIFY(a.save->isEnabled());
    QVERIFY(a.closeDataSet->isEnabled());
    for (QAction* off : {a.newFile, a.readFile, a.evacuateFile, a.deleteFile})
      QVERIFY(!off->isEnabled());

    // Without a period number the save is refused and nothing is named.
    QVERIFY(typeInto(company, "txtConame", QStringLiteral("新星工業")));
    QVERIFY(!f.frame->saveWorkspace());
    QVERIFY(shown(f, "事業年度を入力して下さい。"));
    // The status line is told through the dialogs port (the program's is the
    // frame's status bar).
    QVERIFY(!f.dialogs.status.empty());
    QCOMPARE(QString::fromStdString(f.dialogs.status.back()),
             QStringLiteral("1:事業年度の入力がありません。"));
    QVERIFY(f.frame->enteringNewFile());
    QVERIFY(!f.item(QStringLiteral("新星工業")));

    fillCompany(company, QStringLiteral("新星工業"), QStringLiteral("5"));
    a.save->trigger();
    QVERIFY(!f.frame->enteringNewFile());
    QCOMPARE(f.panel(1), QStringLiteral("ﾃﾞｰﾀ保存終了。"));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral(" 新星工業 [第5期]  実データ"));
    QTreeWidgetItem* file = f.item(QStringLiteral("新星工業"));
    QVERIFY(file);
    QCOMPARE(file->childCount(), 1);
    QCOMPARE(file->child(0)->text(0), QStringLiteral("5期 実データ"));
    QVERIFY(f.session.hasDataSet());
    QCOMPARE(f.session.selection().DB, std::string("新星工業"));

    // The window goes on with the named data set: the tax tab is there now
    // and the file commands are back.
    w = f.frame->workspaceWindow();
    QVERIFY(w);
    QVERIFY(w->taxPage());
    QCOMPARE(textOf(*w->companyView(), "TextJnendo"), QStringLiteral("5"));
    for (QAction* on : {a.newFile, a.readFile, a.evacuateFile, a.deleteFile, a.save})
      QVERIFY(on->isEnabled());
  }

  // "閉じる" before the first save asks before the typed record goes;
  // answered no, everything stays; answered yes, the work file is discarded.
  void closingAnUnsavedNewDataFileDiscardsIt() {
    FrameUnderTest f(true);
    f.dialogs.answers = {true};
    f.frame->actions().newFile->trigger();
    QVERIFY(f.frame->workspaceWindow());
    QVERIFY(typeInto(*f.frame->workspaceWindow()->companyView(), "txtConame",
                     QStringLiteral("未保存建設")));
    f.dialogs.answers = {false};
    f.frame->actions().closeDataSet->trigger();
    QVERIFY(f.frame->enteringNewFile());
    QVERIFY(f.frame->workspaceWindow());
    QVERIFY(std::filesystem::exists(f.folder.ctx.dataFilePath("NoName")));
    QCOMPARE(QString::fromStdString(f.dialogs.shown.back().text),
             QStringLiteral("入力中の新規データは保存されていません。破棄してよろしいですか？"));
    f.dialogs.answers = {true};
    f.frame->actions().closeDataSet->trigger();
    QVERIFY(!f.frame->enteringNewFile());
    QVERIFY(!f.frame->workspaceWindow());
    QVERIFY(!std::filesystem::exists(f.folder.ctx.dataFilePath("NoName")));
    QVERIFY(!std::filesystem::exists(f.folder.ctx.dataFilePath("未保存建設")));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Q-NORDE"));
  }
};

QTEST_MAIN(NewFileFlowTest)
#include "new_file_flow_test.moc"
