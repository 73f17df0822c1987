// DapForm, "プレビュー": one sheet at a time as it will print, at 100 % (the
// page twice the window's width) or 50 % (the page the window's width), with
// scroll bars, the sheet keys of the toolbar and printing of the sheet on
// show. The journal-slip list shows its next page after the user's OK.
#pragma once

#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#ifndef Q_MOC_RUN
#include "app/dialogs.h"
#include "app/settings.h"
#include "reports/qt/sheet_render.h"
#include "reports/sheet_id.h"
#endif

namespace qn::ui {

class PreviewPicture;

struct PreviewServices {
  // The pages of a sheet of the open data set, their inputs prepared once.
  std::function<std::vector<reports::PageDrawer>(reports::SheetId)> pagesOf;
  // Prints pages as the print menu does (the frame's print sequence).
  std::function<void(const std::vector<reports::PageDrawer>&)> print;
  UserDialogs& dialogs;
  SettingsStore& settings;
  QString logoFile;
  bool realData = true;  // no journal slips: "SIWAKE" is off
  bool jvOpen = false;   // the joint-venture form is open: four sheet keys off
};

class DapForm : public QWidget {
  Q_OBJECT
 public:
  DapForm(PreviewServices services, reports::SheetId first, QWidget* parent = nullptr);
  ~DapForm() override;

  // A sheet key: the sheet becomes current and is drawn (its first page).
  void showSheet(reports::SheetId id);
  // "100%" is 2, "50%" is 1.
  void setZoom(int zoom);
  int zoom() const { return zoom_; }
  reports::SheetId sheet() const { return sheet_; }
  int page() const { return page_; }
  int pageCount() const { return int(pages_.size()); }
  // "PRN": the current sheet, every page of it.
  void printSheet();

  QToolBar* toolbar() const { return toolbar_; }
  QScrollArea* container() const { return container_; }
  QWidget* picture() const;
  // The window state stored when it last closed ("DapForm", "WindowState";
  // maximised unless it was not).
  static bool startsMaximized(const SettingsStore& settings);
  QAction* key(const char* name) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildToolbar();
  // Sizes the picture to the container and the zoom, and draws the page.
  void redraw();
  // After a page of a multi-page sheet: the next one after the user's OK.
  void offerNextPage();

  PreviewServices s_;
  reports::SheetId sheet_;
  int zoom_ = 2;
  int page_ = 0;
  std::vector<reports::PageDrawer> pages_;
  QToolBar* toolbar_ = nullptr;
  QScrollArea* container_ = nullptr;
  PreviewPicture* picture_ = nullptr;
  std::map<std::string, QAction*> keys_;
  bool loading_ = true;
  bool redrawPending_ = false;
};

}  // namespace qn::ui
