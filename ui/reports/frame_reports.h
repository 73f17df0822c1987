// The frame's report commands: the preview and print menus, print-all, the
// screen print, the printer set-up, the analysis graphs, the diagnosis
// sheets and the keishin proposal's workbook. Every sheet comes through the
// one sheet dispatcher; printing goes to the chosen printer, or to a PDF
// file when the machine has no printer.
#pragma once

#include <QMdiArea>
#include <QObject>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#ifndef Q_MOC_RUN
#include "app/clock.h"
#include "app/dialogs.h"
#include "app/settings.h"
#include "keishin/jv_evaluation.h"
#include "keishin/score_tables.h"
#include "reports/qt/print_job.h"
#include "reports/sheet_dispatcher.h"
#include "session/grid_sheet.h"
#include "session/session.h"
#include "ui/frame/child_windows.h"
#endif

namespace qn::ui {

class DapForm;
class DspForm2;

struct ReportServices {
  session::Session& session;
  SettingsStore& settings;
  UserDialogs& dialogs;
  const keishin::Class経審Tables_Serach& tables;
  QMdiArea* client;     // where the preview and graph windows open
  QWidget* mainWindow;  // what the screen print copies
  std::filesystem::path programFolder;
  bool extendedItems = false;
  // Saves the workspace's edits first; false when that failed.
  std::function<bool()> saveFirst;
};

class FrameReports : public QObject {
  Q_OBJECT
 public:
  explicit FrameReports(ReportServices services, QObject* parent = nullptr);
  ~FrameReports() override;

  // The previews, graphs and break-even forms open: they show the data set
  // on show, so they close before another opens or it closes.
  void closeWindows() { windows_.closeAll(); }
  int openWindows() { return windows_.count(); }

  // "プレビュー" items: save, then the preview window on the sheet.
  DapForm* preview(reports::SheetId id);
  // "(&G)JV 計算": the preview window on the venture's notice (sheet 21),
  // on the X1 scale it was evaluated on. The data set's own sheets are
  // off there; "経審結果" shows the venture's notice.
  DapForm* previewJv(const keishin::JvEvaluation& venture, bool newStandard);
  // The previews of ventures close with the joint-venture window.
  void closeJvWindows() { jvWindows_.closeAll(); }
  int openJvWindows() { return jvWindows_.count(); }
  // "印刷" items: save, then one page per sheet page in this order. Nothing
  // when nothing went to the printer (the save failed, no page, no PDF
  // file chosen).
  std::optional<reports::PrintOutcome> print(const std::vector<reports::SheetId>& ids);
  // "全表印刷(&A)": the analysis statements, the cash flow, the tax table and
  // the keishin notice.
  void printAll();
  // "画面印刷(&D)": a copy of the program's window, under header P.
  void screenPrint();
  // "プリンターの設定(&T)": the printer dialog when printers exist.
  void printerSetup();
  // The graph window on a graph (the mitigation graphs with a choice).
  DspForm2* graph(reports::GraphKind kind, std::vector<reports::GraphKind> choices = {});
  // "ケルダ式診断": refused without sales, otherwise the preview at 50 %.
  DapForm* diagnosis(reports::SheetId id);
  // "損益分岐点分析(&U)" and the workspace's "財務分析": the break-even form,
  // refused without sales.
  QWidget* breakEven();
  // "エクセル保存": the keishin summary grid as a workbook.
  void exportKeishinWorkbook(const session::GridSheet& grid);

  // The print sequence on the program's printer (a PDF file chosen by the
  // user when there is no printer).
  std::optional<reports::PrintOutcome> printPages(const std::vector<reports::PageDrawer>& pages);

  QPrinter& printer() { return *printer_; }
  // Where a print goes when no printer exists, and where the workbook is
  // saved: the user's choice by default, replaceable in tests. An empty
  // answer cancels.
  std::function<QString()> choosePdfFile;
  std::function<QString()> chooseWorkbookFile;

  reports::SheetSources sources();
  QString logoFile() const;

 private:
  // The analyses' check: false, after its message, when the base period has
  // no sales.
  bool refuseWithoutSales(reports::SheetId id);
  std::vector<reports::PageDrawer> pagesOf(reports::SheetId id);
  QMdiSubWindow* addWindow(QWidget* w, bool maximised, ChildWindows& list);
  QMdiSubWindow* addWindow(QWidget* w, bool maximised) { return addWindow(w, maximised, windows_); }

  ReportServices s_;
  ChildWindows windows_;
  ChildWindows jvWindows_;
  SystemClock clock_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace qn::ui
