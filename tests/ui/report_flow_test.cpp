#include <QComboBox>
#include <QScrollBar>
#include <QPointer>
#include <QMdiArea>
#include <QPushButton>
#include <functional>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include "app/values.h"
#include "ui/reports/break_even_form.h"
#include "ui/reports/preview_window.h"
#include "ui/reports/graph_window.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixtures.h"
#endif

using qn::reports::GraphKind;
using qn::reports::SheetId;
using qn::testing::FrameUnderTest;
using qn::ui::DapForm;

namespace {

// The frame with the score tables loaded and year 42 (or its simulation)
// of the demonstration company open.
struct OpenDemo {
  FrameUnderTest f{true};
  explicit OpenDemo(const char* node = "42期 実データ") {
    f.tables.SetPassWord(f.folder.password);
    f.tables.DataBaseName(f.folder.ctx.sourceDatabase());
    if (f.tables.ClsInitalize() != 0) qFatal("score tables");
    if (auto* it = f.item(QString::fromUtf8(node))) f.doubleClick(it);
  }
  qn::ui::FrameReports& reports() { return *f.frame->reports(); }
};

int pdfPages(const QString& file) {
  std::ifstream in(file.toStdString(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  const std::regex page(R"(/Type\s*/Page[^s])");
  return int(std::distance(std::sregex_iterator(s.begin(), s.end(), page), std::sregex_iterator()));
}

// A preview over pages made up for the window's own rules.
qn::ui::PreviewServices madeUpPages(qn::testing::ScriptedDialogs& dialogs,
                                    qn::MemorySettings& settings, int pages, bool realData) {
  return {[pages](SheetId) {
            return std::vector<qn::reports::PageDrawer>(std::size_t(pages),
                                                        [](qn::reports::SheetCanvas& c) {
                                                          c.frame(1000, 1000, 35000, 24000);
                                                          return true;
                                                        });
          },
          nullptr,
          dialogs,
          settings,
          {},
          realData,
          false};
}

}  // namespace

class ReportFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // The report menus are off until a data set is open; the journal-slip
  // items only for a simulation.
  void menuStatesFollowTheOpenDataSet() {
    FrameUnderTest closed(true);
    const auto& a = closed.frame->actions();
    QVERIFY(!a.previews[0]->isEnabled());
    QVERIFY(!a.graphs[0]->isEnabled());
    OpenDemo real;
    const auto& r = real.f.frame->actions();
    QVERIFY(r.previews[0]->isEnabled());
    QVERIFY(r.prints[0]->isEnabled());
    QVERIFY(r.diagnoses[1]->isEnabled());
    QVERIFY(!r.previews[5]->isEnabled());  // 仕訳伝票
    QVERIFY(!r.prints[6]->isEnabled());
  }

  // A preview and a graph show the data set on show: opening another one
  // (or closing it) closes them, a window closed by the user is forgotten.
  void reportWindowsCloseWithTheirDataSet() {
    OpenDemo d;
    QPointer<DapForm> preview = d.reports().preview(SheetId::Notice);
    QPointer<DapForm> closedFirst = d.reports().preview(SheetId::CashFlow);
    QVERIFY(preview && closedFirst);
    QVERIFY(d.reports().graph(GraphKind::Indicators));
    closedFirst->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(d.reports().openWindows(), 2);
    if (auto* it = d.f.item(QStringLiteral("41期 実データ"))) d.f.doubleClick(it);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(d.reports().openWindows(), 0);
    QVERIFY(!preview);
    QVERIFY(d.f.frame->workspaceOpen());
  }

  // Each report window's own "閉じる" closes its whole window: nothing is
  // left over the workspace, however often it is done.
  void aReportWindowsOwnCloseLeavesNoEmptyFrame() {
    OpenDemo d;
    QMdiArea* area = d.f.frame->clientArea();
    const int before = int(area->subWindowList().size());
    struct Opened {
      const char* what;
      std::function<QWidget*()> open;
      std::function<void(QWidget*)> close;
    } windows[] = {
        {"preview", [&] { return d.reports().preview(SheetId::Notice); },
         [](QWidget* w) { static_cast<DapForm*>(w)->key("CLOSE")->trigger(); }},
        {"graph", [&] { return d.reports().graph(GraphKind::Indicators); },
         [](QWidget* w) { w->findChild<QAction*>(QStringLiteral("RTN"))->trigger(); }},
        {"break-even form", [&] { return d.reports().breakEven(); },
         [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Command1_3"))->click(); }},
    };
    for (const Opened& o : windows)
      for (int round = 0; round < 2; ++round) {
        QWidget* w = o.open();
        QVERIFY2(w, o.what);
        QCOMPARE(int(area->subWindowList().size()), before + 1);
        o.close(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(int(area->subWindowList().size()) == before, o.what);
        QCOMPARE(d.reports().openWindows(), 0);
      }
  }

  // 50 % fills the window's width exactly; 100 % is twice it. The
  // diagnosis sheets open at 50 %, the others at 100 %.
  void previewZoomAndSheetKeys() {
    OpenDemo d;
    DapForm* p = d.reports().preview(SheetId::Notice);
    QVERIFY(p);
    p->resize(900, 700);
    p->show();
    QCoreApplication::processEvents();
    QCOMPARE(p->zoom(), qn::reports::kZoom100);
    const int viewport = p->container()->viewport()->width();
    p->setZoom(qn::reports::kZoom100);
    QCOMPARE(p->picture()->width(), 2 * viewport);
    p->key("G50")->trigger();
    QCOMPARE(p->zoom(), qn::reports::kZoom50);
    QCOMPARE(p->picture()->width(), viewport);
    QCOMPARE(p->container()->horizontalScrollBar()->maximum(), 0);
    p->key("CFLOW")->trigger();
    QCOMPARE(p->sheet(), SheetId::CashFlow);
    QVERIFY(!p->key("SIWAKE")->isEnabled());
    DapForm* diag = d.reports().diagnosis(SheetId::DiagnosisBs);
    QVERIFY(diag);
    QCOMPARE(diag->zoom(), qn::reports::kZoom50);
  }

  // A sheet of two pages shows the second only after the user's OK.
  void secondPageOnlyAfterOk() {
    qn::testing::ScriptedDialogs dialogs;
    qn::MemorySettings settings;
    dialogs.answers = {false};
    DapForm cancelled(madeUpPages(dialogs, settings, 2, false), SheetId::JournalList);
    QTRY_COMPARE(dialogs.shown.size(), std::size_t(1));
    QCOMPARE(dialogs.shown[0].text, std::string("次ページを表示します。"));
    QCOMPARE(cancelled.page(), 0);
    dialogs.answers = {true};
    DapForm accepted(madeUpPages(dialogs, settings, 2, false), SheetId::JournalList);
    QTRY_COMPARE(accepted.page(), 1);
  }

  // 全表印刷 without a printer: one PDF of four pages.
  void printAllToPdfWithoutPrinter() {
    OpenDemo d;
    const QString file = QString::fromStdString((d.f.folder.dir.path() / "all.pdf").string());
    d.reports().choosePdfFile = [file] { return file; };
    d.reports().printer().setOutputFormat(QPrinter::PdfFormat);
    d.reports().printer().setPageSize(QPageSize(QPageSize::A4));
    d.f.frame->actions().prints[0]->trigger();
    QCOMPARE(pdfPages(file), 4);
    QVERIFY(std::find(d.f.dialogs.status.begin(), d.f.dialogs.status.end(), "2:印刷完了。") !=
            d.f.dialogs.status.end());
  }

  // 画面印刷: the window kept as QNORDEFG.bmp in the program folder and
  // printed on one page under header P.
  void screenPrintKeepsTheBitmapAndPrintsOnePage() {
    OpenDemo d;
    const QString file = QString::fromStdString((d.f.folder.dir.path() / "screen.pdf").string());
    d.reports().choosePdfFile = [file] { return file; };
    d.reports().printer().setOutputFormat(QPrinter::PdfFormat);
    d.reports().printer().setPageSize(QPageSize(QPageSize::A4));
    d.f.frame->resize(800, 600);
    d.f.frame->actions().prints.back()->trigger();
    QVERIFY(std::filesystem::exists(d.f.folder.ctx.programFolder / "QNORDEFG.bmp"));
    QCOMPARE(pdfPages(file), 1);
  }

  // The keishin proposal's workbook from the keishin tab's button.
  void keishinWorkbookFromTheTab() {
    OpenDemo d;
    const auto book = d.f.folder.dir.path() / "経審ケルダ式分析.xlsx";
    d.reports().chooseWorkbookFile = [book] {
      return QString::fromStdString(book.parent_path().string()) + "/経審ケルダ式分析";
    };
    emit d.f.frame->workspaceWindow()->keishinPage()->workbookRequested();
    QVERIFY(std::filesystem::exists(book));
    QVERIFY(!d.f.dialogs.shown.empty());
    QCOMPARE(d.f.dialogs.shown.back().text, book.string() + "を作成しました。");
  }

  // The graph window on the mitigation graphs can switch between them.
  void graphWindowOpensAndZooms() {
    OpenDemo d;
    d.f.frame->actions().graphs[0]->trigger();  // 4要素
    auto* g = d.f.frame->clientArea()->activeSubWindow()->widget();
    auto* form = qobject_cast<qn::ui::DspForm2*>(g);
    QVERIFY(form);
    QCOMPARE(form->kind(), GraphKind::Elements);
    form->enlarge(QRectF(0, 0, 100, 80));
    QVERIFY(form->region().has_value());
    form->toolbar()->actions()[2]->trigger();  // 全表示
    QVERIFY(!form->region().has_value());
  }

  // The break-even form: the default lists, a multiplier edit moving the
  // fixed cost by the row's set value, and sheet 19 from its preview key.
  void breakEvenFormFollowsItsLists() {
    OpenDemo d;
    d.f.frame->actions().breakEven->trigger();
    auto* form =
        dynamic_cast<qn::ui::Form財務分析*>(d.f.frame->clientArea()->activeSubWindow()->widget());
    QVERIFY(form);
    QVERIFY(form->result().has_value());
    const auto fixed = qn::finance::BreakEvenFigure::固定費;
    const double before = form->result()->value(fixed);
    QTableWidget* list = form->list(0);
    int row = -1;
    for (int r = 0; r < list->rowCount(); ++r)
      if (qobject_cast<QComboBox*>(list->cellWidget(r, 0))->currentText() == "経費") row = r;
    QVERIFY(row >= 0);
    const double setValue = qn::parseAmount(list->item(row, 3)->text().toStdString());
    QVERIFY(setValue > 0);
    list->item(row, 2)->setText("0");
    QCOMPARE(list->item(row, 3)->text(), QStringLiteral("0"));
    form->button(0)->click();  // 表示
    QCOMPARE(form->result()->value(fixed), before - setValue);
    form->button(1)->click();  // プレビュー
    auto* preview = qobject_cast<DapForm*>(d.f.frame->clientArea()->activeSubWindow()->widget());
    QVERIFY(preview);
    QCOMPARE(preview->sheet(), SheetId::BreakEven);
  }

  // Without sales the break-even form and the diagnosis refuse to open.
  void noSalesRefusesTheAnalyses() {
    OpenDemo d;
    auto ds = d.f.session.dataSet();
    ds.pl[0].完成工事高 = 0;
    ds.pl[0].兼業売上高 = 0;
    d.f.session.replaceDataSet(ds);
    QVERIFY(!d.reports().breakEven());
    QVERIFY(!d.reports().diagnosis(SheetId::DiagnosisPl));
    QCOMPARE(d.f.dialogs.shown.back().text, std::string("売上高がありません。"));
  }
};

QTEST_MAIN(ReportFlowTest)
#include "report_flow_test.moc"
