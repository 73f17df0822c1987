// DspForm2, "経営戦略グラフ表示": one analysis graph of the open data set,
// redrawn to the window's size; in zoom mode ("拡大表示") a rectangle
// dragged with the mouse is enlarged to the whole window, "全表示" shows the
// whole graph again. "印刷" prints the graph on one page.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include "reports/canvas/sheet_canvas.h"
#include "reports/sheet_id.h"
#endif

namespace qn::ui {

class GraphPicture;

struct GraphServices {
  // The drawer of a graph of the open data set, its series prepared once.
  std::function<reports::PageDrawer(reports::GraphKind)> graphOf;
  std::function<void(const std::vector<reports::PageDrawer>&)> print;
  QString logoFile;
};

class DspForm2 : public QWidget {
  Q_OBJECT
 public:
  // `choices`: the kinds the window may switch between (the mitigation
  // graphs); empty for a single graph.
  DspForm2(GraphServices services, reports::GraphKind kind,
           std::vector<reports::GraphKind> choices = {}, QWidget* parent = nullptr);
  ~DspForm2() override;

  void showGraph(reports::GraphKind kind);
  reports::GraphKind kind() const { return kind_; }
  // Zoom mode: the next dragged rectangle is enlarged.
  void setZoomMode(bool on);
  bool zoomMode() const { return zoomMode_; }
  // The part of the picture (its own pixels at the whole view) on show;
  // none for the whole graph.
  void enlarge(const QRectF& region);
  const std::optional<QRectF>& region() const { return region_; }
  void printGraph();

  QToolBar* toolbar() const { return toolbar_; }
  QWidget* picture() const;

 private:
  void redraw();

  GraphServices s_;
  reports::GraphKind kind_;
  reports::PageDrawer drawer_;
  bool zoomMode_ = false;
  std::optional<QRectF> region_;
  QToolBar* toolbar_ = nullptr;
  QStatusBar* status_ = nullptr;
  GraphPicture* picture_ = nullptr;
  friend class GraphPicture;
};

}  // namespace qn::ui
