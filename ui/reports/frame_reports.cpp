/*
 * Opens the frame's report windows and sends pages to one printer object that lives as long as
 * this object does. Each window reaches its pages through callbacks into this object. pagesOf
 * builds a sheet's drawers from the session's current data set, and printPages sends drawers to
 * the printer or, when the printer writes PDF, to a file the user picks. preview, diagnosis and
 * breakEven first let saveFirst refuse, and addWindow puts every form in the frame's window area,
 * sized and made active. The file choosers are members set in the constructor and checked before
 * each use, so an empty one acts as a cancel.
 */
#include "ui/reports/frame_reports.h"

#include <QApplication>
#include <algorithm>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "reports/canvas/sheet_heading.h"
#include "reports/grid_workbook.h"
#include "reports/qt/print_job.h"
#include "reports/qt/qt_canvas.h"
#include "reports/qt/sheet_render.h"
#include "session/period_statements.h"
#include "reports/sheets/break_even_sheet.h"
#include "ui/reports/break_even_form.h"
#include "ui/reports/preview_window.h"
#include "ui/reports/graph_window.h"

namespace qn::ui {

namespace {

constexpr const char* kWorkbookTitle = "経審のご提案エクセル保存";
constexpr const char* kScreenTitle = "画面の印刷";

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

FrameReports::FrameReports(ReportServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)), printer_(std::make_unique<QPrinter>()) {
  printer_->setPageOrientation(QPageLayout::Landscape);
  // With no printer installed, output switches to PDF on JIS B4 paper, and printPages then asks
  // for a file each time.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // No printer on the machine: a print goes to a PDF file on B4 paper.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageSize(QPageSize(QPageSize::JisB4));
    printer_->setPageOrientation(QPageLayout::Landscape);
  }
  choosePdfFile = [this] {
    return QFileDialog::getSaveFileName(s_.mainWindow, QStringLiteral("PDFファイルに印刷"),
                                        QStringLiteral("Q-Nordeｻﾏﾘｰ.pdf"),
                                        QStringLiteral("PDF (*.pdf)"));
  };
  chooseWorkbookFile = [this] {
    return QFileDialog::getSaveFileName(s_.mainWindow, QString::fromUtf8(kWorkbookTitle),
                                        QStringLiteral("経審ケルダ式分析"),
                                        QStringLiteral("経審ケルダ式分析(*.xlsx)"));
  };
}

FrameReports::~FrameReports() = default;

reports::SheetSources FrameReports::sources() {
  // Each call builds new sources from the session, the tables and clock_, so a sheet sees the data
  // as it is when it is drawn.
  reports::SheetSources src{s_.session, s_.tables, clock_};
  src.extendedItems = s_.extendedItems;
  return src;
}

QString FrameReports::logoFile() const {
  return reports::logoFileIn(s_.programFolder);
}

std::vector<reports::PageDrawer> FrameReports::pagesOf(reports::SheetId id) {
  // Without a data set there are no pages, and printing then does nothing.
  if (!s_.session.hasDataSet()) return {};
  auto src = sources();
  return reports::sheetPages(id, src);
}

QMdiSubWindow* FrameReports::addWindow(QWidget* w, bool maximised, ChildWindows& list) {
  w->setAttribute(Qt::WA_DeleteOnClose);
  // The size the form asked for; the sub-window would otherwise open at
  // the form's minimal size hint, its texts piled up.
  const QSize asked = w->size();
  QMdiSubWindow* sub = s_.client->addSubWindow(w);
  list.add(sub);
  if (maximised) {
    sub->showMaximized();
  } else {
    sub->show();
    // frame is the sub-window's border and title bar. For example, asked 1180×760 with a frame of
    // 16×38 in a viewport of 1000×700 gives a window of 1000×700.
    const QSize frame = sub->size() - w->size();
    const QSize room = s_.client->viewport()->size();
    sub->resize((asked + frame).boundedTo(room));
    // Cascaded, it stays inside the area as far as it fits.
    sub->move(std::clamp(sub->x(), 0, std::max(0, room.width() - sub->width())),
              std::clamp(sub->y(), 0, std::max(0, room.height() - sub->height())));
  }
  // The new window is made active whether it opens maximised or not.
  s_.client->setActiveSubWindow(sub);
  return sub;
}

DapForm* FrameReports::preview(reports::SheetId id) {
  // When saveFirst refuses, no window opens; an unset saveFirst never blocks.
  if (s_.saveFirst && !s_.saveFirst()) return nullptr;
  PreviewServices ps{[this](reports::SheetId sheet) { return pagesOf(sheet); },
                     [this](const std::vector<reports::PageDrawer>& pages) { printPages(pages); },
                     s_.dialogs,
                     s_.settings,
                     logoFile(),
                     !s_.session.hasDataSet() || !s_.session.dataSet().isSimulation(),
                     false};
  auto* form = new DapForm(std::move(ps), id);
  addWindow(form, DapForm::startsMaximized(s_.settings));
  return form;
}

DapForm* FrameReports::previewJv(const keishin::JvEvaluation& venture, bool newStandard) {
  // The venture is copied into a shared pointer, so the page callback keeps its own copy alive for
  // as long as the preview holds the callback.
  auto shared = std::make_shared<const keishin::JvEvaluation>(venture);
  auto pages = [this, shared, newStandard](reports::SheetId id) {
    // Only the JV notice and the notice give pages, and both draw the JV notice with the venture
    // in the sources; every other sheet is empty.
    if (id != reports::SheetId::JvNotice && id != reports::SheetId::Notice)
      return std::vector<reports::PageDrawer>{};
    auto src = sources();
    src.jointVenture = shared.get();
    src.jointVentureNewStandard = newStandard;
    return reports::sheetPages(reports::SheetId::JvNotice, src);
  };
  // A venture has no journal slips: "SIWAKE" is off as for real data.
  PreviewServices ps{std::move(pages),
                     [this](const std::vector<reports::PageDrawer>& p) { printPages(p); },
                     s_.dialogs,
                     s_.settings,
                     logoFile(),
                     true,
                     true};
  auto* form = new DapForm(std::move(ps), reports::SheetId::JvNotice);
  // Venture previews are kept in their own list, jvWindows_.
  addWindow(form, DapForm::startsMaximized(s_.settings), jvWindows_);
  return form;
}

std::optional<reports::PrintOutcome> FrameReports::print(const std::vector<reports::SheetId>& ids) {
  if (s_.saveFirst && !s_.saveFirst()) return std::nullopt;
  // The wait cursor shows while each sheet's pages are gathered in order, and it is put back
  // before printPages, which sets its own.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<reports::PageDrawer> pages;
  for (reports::SheetId id : ids) {
    auto p = pagesOf(id);
    pages.insert(pages.end(), p.begin(), p.end());
  }
  QApplication::restoreOverrideCursor();
  return printPages(pages);
}

void FrameReports::printAll() {
  // The four sheets go out as one print job, in this order.
  print({reports::SheetId::Analysis, reports::SheetId::CashFlow, reports::SheetId::TaxTable,
         reports::SheetId::Notice});
}

std::optional<reports::PrintOutcome> FrameReports::printPages(
    const std::vector<reports::PageDrawer>& pages) {
  // An empty page list gives nullopt, and so does cancelling the PDF file dialog.
  if (pages.empty()) return std::nullopt;
  if (printer_->outputFormat() == QPrinter::PdfFormat) {
    const QString file = choosePdfFile ? choosePdfFile() : QString();
    if (file.isEmpty()) return std::nullopt;
    printer_->setOutputFileName(file);
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto outcome = reports::printPages(*printer_, pages, s_.dialogs, logoFile());
  QApplication::restoreOverrideCursor();
  return outcome;
}

void FrameReports::printerSetup() {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // Without a printer the setup dialog is not opened, and only the status line reports it.
    s_.dialogs.setStatus(2, "ﾌﾟﾘﾝﾀｰが設定できません。");
    return;
  }
  QPrintDialog dialog(printer_.get(), s_.mainWindow);
  dialog.setWindowTitle(QStringLiteral("プリンターの設定"));
  dialog.exec();
}

void FrameReports::screenPrint() {
  // The window as it is now, kept in the program folder as the bitmap the
  // page shows.
  const QImage shot = s_.mainWindow->grab().toImage();
  // The shot is saved to a fixed file in the program folder and read back, so each screen print
  // overwrites the one before.
  const auto bitmap = s_.programFolder / "QNORDEFG.bmp";
  if (shot.isNull() || !shot.save(qs(bitmap.string()), "BMP")) {
    s_.dialogs.showMessage(kScreenTitle, "画面を保存できません。");
    return;
  }
  reports::SheetHeading heading;
  if (s_.session.hasDataSet()) heading = reports::headingOf(s_.session.dataSet());
  const QImage image(qs(bitmap.string()));
  printPages({[heading, image](reports::SheetCanvas& c) {
    // A failed header ends the page. The picture is drawn only on a Qt canvas; any other canvas
    // gets the header alone.
    if (!reports::drawHeaderP(c, heading)) return false;
    if (auto* qt = dynamic_cast<reports::QtCanvas*>(&c))
      qt->drawPicture(image, 8650, 20850, 19000, 16000);
    return true;
  }});
}

DspForm2* FrameReports::graph(reports::GraphKind kind, std::vector<reports::GraphKind> choices) {
  if (!s_.session.hasDataSet()) return nullptr;
  GraphServices gs{[this](reports::GraphKind k) {
                     auto src = sources();
                     return reports::graphPage(k, src);
                   },
                   [this](const std::vector<reports::PageDrawer>& pages) { printPages(pages); },
                   logoFile()};
  auto* form = new DspForm2(std::move(gs), kind, std::move(choices));
  addWindow(form, false);
  return form;
}

bool FrameReports::refuseWithoutSales(reports::SheetId id) {
  const Result<void> given = reports::checkSheetData(id, s_.session);
  // A failed check is shown under the analysis title, and the result says whether the sheet's data
  // passed.
  if (!given) showFailure(s_.dialogs, given.failure(), "データの解析");
  return given.ok();
}

DapForm* FrameReports::diagnosis(reports::SheetId id) {
  if (!s_.session.hasDataSet()) return nullptr;
  if (s_.saveFirst && !s_.saveFirst()) return nullptr;
  if (!refuseWithoutSales(id)) return nullptr;
  return preview(id);
}

QWidget* FrameReports::breakEven() {
  if (!s_.session.hasDataSet()) return nullptr;
  if (s_.saveFirst && !s_.saveFirst()) return nullptr;
  if (!refuseWithoutSales(reports::SheetId::BreakEven)) return nullptr;
  // Sheet 19 drawn with the form's lists as they stand.
  auto pagesWith = [this](const finance::BreakEvenSettings& settings) {
    auto src = sources();
    src.breakEven = &settings;
    return reports::sheetPages(reports::SheetId::BreakEven, src);
  };
  BreakEvenServices bs{[this, pagesWith](const finance::BreakEvenSettings& settings) {
                         const auto pages = pagesWith(settings);
                         // The preview gets a page list computed once from these settings, and it
                         // returns that list for any sheet it asks for.
                         PreviewServices ps{
                             [pages](reports::SheetId) { return pages; },
                             [this](const std::vector<reports::PageDrawer>& p) { printPages(p); },
                             s_.dialogs,
                             s_.settings,
                             logoFile(),
                             true,
                             false};
                         auto* form = new DapForm(std::move(ps), reports::SheetId::BreakEven);
                         addWindow(form, DapForm::startsMaximized(s_.settings));
                       },
                       [this, pagesWith](const finance::BreakEvenSettings& settings) {
                         printPages(pagesWith(settings));
                       },
                       logoFile()};
  // pl[0] is taken as the base period's statement, and the lists start from breakEvenSettingsFor
  // the session.
  auto* form = new Form財務分析(s_.session.statements().pl[0],
                                 reports::breakEvenSettingsFor(s_.session), std::move(bs));
  addWindow(form, false);
  return form;
}

void FrameReports::exportKeishinWorkbook(const session::GridSheet& grid) {
  QString file = chooseWorkbookFile ? chooseWorkbookFile() : QString();
  if (file.isEmpty()) return;
  // A name without the extension gets ".xlsx" added, matched without regard to case.
  if (!file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) file += QStringLiteral(".xlsx");
  const std::string error =
      reports::writeGridWorkbook(grid, file.toStdString(), s_.programFolder / "ExlLog");
  // An empty error string means the workbook was written; any other value is shown, and the
  // success message is skipped.
  if (!error.empty()) {
    s_.dialogs.showMessage(kWorkbookTitle, error);
    return;
  }
  s_.dialogs.showMessage(kWorkbookTitle, file.toStdString() + "を作成しました。");
}

}  // namespace qn::ui
