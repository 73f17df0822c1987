/*
 * Runs a print on a printer the caller has set up. It checks the paper size, forces landscape and
 * the document name, checks the device, and then hands the pages to paintPages. Each stage is
 * reported through the dialogs' two status panels, and the return value names the step that
 * stopped it.
 */
#include "reports/qt/print_job.h"

#include <QPageLayout>

namespace qn::reports {

bool paperAccepted(const QPageSize& size) {
  switch (size.id()) {
    case QPageSize::A3:
    case QPageSize::A4:
    case QPageSize::A4Small:
    case QPageSize::B4:
    case QPageSize::JisB4:
      return true;
    default:
      return false;
  }
}

bool paperIsB4(const QPageSize& size) {
  return size.id() == QPageSize::B4 || size.id() == QPageSize::JisB4;
}

PrintOutcome printPages(QPrinter& printer, const std::vector<PageDrawer>& pages,
                        UserDialogs& dialogs, const QString& logoFile) {
  dialogs.setStatus(1, "印刷の開始");
  const QPageSize paper = printer.pageLayout().pageSize();
  // A refused size stops before anything reaches the printer, and panel 1 is closed with the
  // normal "印刷の終了" rather than the abnormal-end text.
  if (!paperAccepted(paper)) {
    dialogs.showMessage(kPaperCheckTitle, kPaperCheckMessage);
    dialogs.setStatus(1, "印刷の終了");
    return PrintOutcome::WrongPaper;
  }
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QString::fromUtf8(kPrintDocumentName));
  // Validity is checked only after orientation and name are set, so a printer that rejects them
  // also ends here.
  if (!printer.isValid()) {
    dialogs.setStatus(2, "ﾌﾟﾘﾝﾀｰが設定できません。");
    dialogs.beep();
    dialogs.setStatus(1, "印刷の異常終了");
    return PrintOutcome::NoDevice;
  }
  // The paper read before the orientation change decides the B4 flag that paintPages receives.
  const bool ok = paintPages(printer, pages, paperIsB4(paper), logoFile);
  if (!ok) {
    dialogs.setStatus(2, "印刷完了できません。");
    dialogs.beep();
    dialogs.setStatus(1, "印刷の異常終了");
    return PrintOutcome::Failed;
  }
  dialogs.setStatus(2, "印刷完了。");
  dialogs.setStatus(1, "印刷の終了");
  return PrintOutcome::Printed;
}

}  // namespace qn::reports
